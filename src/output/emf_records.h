#pragma once
// Records of an enhanced metafile (EMF): the little-endian byte layout of the few record types
// Velto writes, collected into one file with its header and end record.
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

namespace velto {

// Record types.
enum TEmfRecord : uint32_t {
    emrHeader = 1,
    emrPolygon = 3,
    emrPolyline = 4,
    emrPolyPolygon = 8,
    emrEof = 14,
    emrSetMapMode = 17,
    emrSetBkMode = 18,
    emrSetPolyFillMode = 19,
    emrIntersectClipRect = 30,
    emrSaveDc = 33,
    emrRestoreDc = 34,
    emrSelectObject = 37,
    emrCreateBrushIndirect = 39,
    emrDeleteObject = 40,
    emrBeginPath = 59,
    emrEndPath = 60,
    emrSelectClipPath = 67,
    emrStretchDiBits = 81,
    emrExtCreatePen = 95,
};

inline constexpr uint32_t kEmfSignature = 0x464D4520; // " EMF"
inline constexpr uint32_t kEmfVersion = 0x00010000;
inline constexpr uint32_t kEmfHeaderSize = 108;       // with both header extensions
inline constexpr uint32_t kStockNullBrush = 0x80000005;
inline constexpr uint32_t kStockNullPen = 0x80000008;

// Pen style bits of EMR_EXTCREATEPEN.
inline constexpr uint32_t kPenGeometric = 0x00010000;
inline constexpr uint32_t kPenEndCapRound = 0x0000;
inline constexpr uint32_t kPenEndCapSquare = 0x0100;
inline constexpr uint32_t kPenEndCapFlat = 0x0200;
inline constexpr uint32_t kPenJoinRound = 0x0000;
inline constexpr uint32_t kPenJoinBevel = 0x1000;
inline constexpr uint32_t kPenJoinMiter = 0x2000;

// What the header describes.
struct TEmfFrame {
    QRect Bounds;         // device pixels, inclusive
    QRect Frame;          // hundredths of a millimetre, inclusive
    QSize Device;         // reference device in pixels
    QSize Millimetres;    // the same device in millimetres
    QSize Micrometres;    // and in micrometres
};

// Collects records; File() puts the header in front and the end record behind them.
class TEmfRecorder {
public:
    void Add(uint32_t type, const std::vector<uint32_t>& words);
    // A polygon, polyline or poly-polygon record (32-bit points) with its bounds.
    void AddPoints(uint32_t type, const std::vector<QPoint>& points);
    void AddPolyPolygon(const std::vector<std::vector<QPoint>>& polygons);
    // EMR_STRETCHDIBITS of a 24-bit bottom-up picture into the device rectangle.
    void AddStretchDiBits(const QRect& target, int width, int height, const QByteArray& bits);
    // Object handles: the table grows to hold index.
    void UseHandle(uint32_t index);

    int RecordCount() const { return records_; }
    QByteArray File(const TEmfFrame& frame) const;

private:
    QByteArray body_;
    int records_ = 0;
    uint32_t handles_ = 1; // index 0 is reserved
};

} // namespace velto
