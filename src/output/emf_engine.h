#pragma once
// An enhanced metafile as a paint device: QPainter draws on it with the elements' own drawing
// code, and its paint engine turns what arrives into EMF records (filled poly-polygons, stroked
// polylines and polygons with geometric pens, clip paths and pictures). Coordinates are device
// pixels of the reference device.
#include "output/emf_records.h"

#include <QBrush>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <memory>

namespace velto {

class TEmfPaintEngine;

class TEmfDevice : public QPaintDevice {
public:
    // A device of the size in pixels at the resolution (pixels per inch).
    TEmfDevice(QSize pixels, int dpi);
    ~TEmfDevice() override;

    QPaintEngine* paintEngine() const override;
    // The file: the header with frame, then every record painted so far.
    QByteArray File(const TEmfFrame& frame) const;
    int RecordCount() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize pixels_;
    int dpi_;
    std::unique_ptr<TEmfPaintEngine> engine_;
};

class TEmfPaintEngine : public QPaintEngine {
public:
    TEmfPaintEngine();

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;
    Type type() const override { return QPaintEngine::User; }

    TEmfRecorder& Recorder() { return recorder_; }
    const TEmfRecorder& Recorder() const { return recorder_; }

private:
    // The outline of the path in device pixels (transform applied), as closed or open polygons.
    void Fill(const QPainterPath& devicePath, const QColor& colour);
    void Stroke(const QPainterPath& userPath);
    void SelectPen(const QColor& colour, int width, uint32_t style);
    void SelectNoPen();
    void SelectBrush(const QColor& colour);
    void SelectNoBrush();
    void ApplyClip();

    TEmfRecorder recorder_;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    bool clipEnabled_ = false;
    QPainterPath clip_; // device pixels
    bool clipDirty_ = false;
    bool saved_ = false; // a SaveDC holds the state before the clip
    // The selected objects: handle, and what they were made of.
    uint32_t penHandle_ = 0, brushHandle_ = 0;
    QColor penColour_, brushColour_;
    int penWidth_ = -1;
    uint32_t penStyle_ = 0;
    uint32_t nextPenSlot_ = 1, nextBrushSlot_ = 3;
};

} // namespace velto
