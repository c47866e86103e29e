#pragma once
// TPixelBitmap: a raster picture drawn into a four-corner frame. The frame follows every
// transform (it may end up turned, sheared or mirrored); the pixels change only through the
// picture operations, each of which draws a new PictureId so that the undo picture cache never
// confuses an old and a new picture.
#include "model/element.h"
#include "model/picture_io.h"

#include <QImage>
#include <QPolygonF>
#include <QSize>
#include <array>

namespace velto {

// What PlaceInView needs to know of the page editor showing the page.
struct TPictureViewport {
    QSize VisiblePixels;   // visible size of the drawing area, each side limited to the scroll range
    TRRect VisiblePage;    // the visible part of the page in drawing units
    double Zoom = 0.2;     // pixels per drawing unit
};

class TPixelBitmap : public TElement {
public:
    enum TCorner { TopLeft = 0, TopRight = 1, BottomRight = 2, BottomLeft = 3 };

    QImage Bitmap;                           // the picture, 24 bits per pixel (RGB888)
    std::array<TRPoint, 4> PictureCorners{}; // C0 top-left, C1 top-right, C2 bottom-right, C3 bottom-left
    int32_t PictureId = 0;                   // random in 0..999999998

    // An empty picture with a new PictureId.
    TPixelBitmap();

    // A random picture id in 0..999999998.
    static int32_t NewPictureId();

    // Picture operations. Messages are left to the caller: on a failure (anything but
    // TPictureError::None) it shows message 5460; the picture is then unchanged.

    // Reads a BMP, PNG or JPEG file (recognised by its content), keeps it at 24 bits per pixel
    // with a new PictureId and places it in the view.
    TPictureError LoadPictureFile(const QString& fileName, const TPictureViewport& view);
    // The clipboard's image becomes the picture, framed (0, 0)-(width, height), then placed in
    // the view. A null image gives UnknownFormat, one above the picture limits TooLarge.
    TPictureError PastePicture(const QImage& clipboardImage, const TPictureViewport& view);
    // An axis-parallel frame that fills half the visible width or height, centred in the
    // visible part of the page.
    void PlaceInView(const TPictureViewport& view);
    // Shrinks the pixels by factor (the properties panel uses 1.414). Returns false when the
    // picture is too small or would hardly change; with apply false it only answers whether it
    // could be reduced.
    bool ReduceResolution(bool apply, double factor);
    // Turns the pixels 90 degrees clockwise; the frame becomes axis-parallel around its old
    // centre with its width and height exchanged.
    void RotatePicture90();
    // Makes the frame axis-parallel around its old centre (kept inside pageArea) with the
    // picture's aspect ratio; the shorter of the top and left edges keeps its length.
    void NormalizePicture(const TRRect& pageArea);
    // Adds amount to red, green and blue of every pixel (limited to 0..255); new PictureId.
    void BrightenPicture(int amount);

    // Replaces the pixels (converted to 24 bits per pixel) and draws a new PictureId.
    void SetPicture(const QImage& image);
    // Intersection of the mid-lines of opposite frame sides.
    TRPoint FrameCentre() const;
    // Lengths of the top edge C0-C1 and the left edge C0-C3 in drawing units.
    double FrameWidth() const;
    double FrameHeight() const;
    // An axis-parallel frame of the given size in drawing units around centre.
    void SetAxisParallelFrame(TRPoint centre, double width, double height);

    bool HitPoint(const TViewContext& ctx, QPoint pixel) const override;
    void Draw(TDrawContext& ctx) const override;
    void AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const override;
    void Move(TRPoint offset) override;
    TRRect GetBounds(const TViewContext& ctx) const override;
    QRect GetScreenRect(const TViewContext& ctx) const override;
    void Scale(TRPoint ref, double fx, double fy) override;
    void Shear(TRPoint ref, double sx, double sy) override;
    void Rotate(TRPoint centre, double radians) override;
    void MirrorH(TRPoint axis) override;
    void MirrorV(TRPoint axis) override;
    TRPoint GetOrigin() const override { return PictureCorners[TopLeft]; }
    void ResetDefaults() override;
    bool SnapToElement(const TViewContext& ctx, TRPoint& point) const override;
    void CollectSnapPoints(std::vector<TRPoint>& points) const override;
    bool HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const override;
    void Store(TByteWriter& out, const TWriteContext& ctx) const override;
    void Load(TByteReader& in, TReadContext& ctx) override;
    std::unique_ptr<TElement> Clone() const override;

private:
    std::vector<TRPoint> Corners() const;
    QPolygonF PixelCorners(const TViewContext& ctx) const;
    // The device quadrilateral the image is mapped onto (see Draw).
    QPolygonF ImageTarget(const TDrawContext& ctx) const;
    void DrawFrame(TDrawContext& ctx, const QPen& pen) const;
};

} // namespace velto
