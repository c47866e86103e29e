/*
 * Writes EMF records little-endian into a body buffer, counting the records and the highest object
 * handle, and wraps them in a header and an end record when the file is requested. Every record
 * starts with its type and its size in bytes, and the size counts these eight bytes. Point records
 * also carry their bounding rectangle. Records keep the order of the calls, and the header's
 * totals are computed from the body each time File runs.
 */
#include "output/emf_records.h"

#include <QtEndian>
#include <algorithm>

namespace velto {
namespace {

void Put(QByteArray& out, uint32_t v) {
    char bytes[4];
    qToLittleEndian(v, bytes);
    out.append(bytes, 4);
}

void PutRect(QByteArray& out, const QRect& r) {
    // Negative coordinates go out as two's complement, which is what the format's signed 32-bit
    // fields hold.
    Put(out, uint32_t(r.left()));
    Put(out, uint32_t(r.top()));
    Put(out, uint32_t(r.right()));
    Put(out, uint32_t(r.bottom()));
}

QRect BoundsOf(const std::vector<QPoint>& points) {
    // No points give a null QRect, which is written as 0, 0, -1, -1.
    if (points.empty()) return {};
    int l = points[0].x(), r = l, t = points[0].y(), b = t;
    for (const QPoint& p : points) {
        l = std::min(l, p.x());
        r = std::max(r, p.x());
        t = std::min(t, p.y());
        b = std::max(b, p.y());
    }
    // Built from two corners, so right and bottom are the largest coordinates themselves
    // (inclusive bounds).
    return QRect(QPoint(l, t), QPoint(r, b));
}

} // namespace

void TEmfRecorder::Add(uint32_t type, const std::vector<uint32_t>& words) {
    Put(body_, type);
    // The type and size words plus four bytes per parameter: two parameters give 16 bytes.
    Put(body_, uint32_t(8 + 4 * words.size()));
    for (uint32_t w : words)
        Put(body_, w);
    ++records_;
}

void TEmfRecorder::AddPoints(uint32_t type, const std::vector<QPoint>& points) {
    Put(body_, type);
    // Type, size, bounds and count, then eight bytes per point: three points give 52 bytes.
    Put(body_, uint32_t(8 + 16 + 4 + 8 * points.size()));
    PutRect(body_, BoundsOf(points));
    Put(body_, uint32_t(points.size()));
    for (const QPoint& p : points) {
        Put(body_, uint32_t(p.x()));
        Put(body_, uint32_t(p.y()));
    }
    ++records_;
}

void TEmfRecorder::AddPolyPolygon(const std::vector<std::vector<QPoint>>& polygons) {
    std::vector<QPoint> all;
    for (const auto& polygon : polygons)
        all.insert(all.end(), polygon.begin(), polygon.end());
    Put(body_, emrPolyPolygon);
    // Example: polygons of 4 and 3 points give 8+16+8+8+56 = 96 bytes.
    Put(body_, uint32_t(8 + 16 + 8 + 4 * polygons.size() + 8 * all.size()));
    PutRect(body_, BoundsOf(all));
    Put(body_, uint32_t(polygons.size()));
    Put(body_, uint32_t(all.size()));
    // All the per-polygon counts come first, then all the points as one run.
    for (const auto& polygon : polygons)
        Put(body_, uint32_t(polygon.size()));
    for (const QPoint& p : all) {
        Put(body_, uint32_t(p.x()));
        Put(body_, uint32_t(p.y()));
    }
    ++records_;
}

void TEmfRecorder::AddStretchDiBits(const QRect& target, int width, int height,
                                    const QByteArray& bits) {
    // 80 bytes of fixed fields, then the 40-byte BITMAPINFOHEADER, then the pixels. The offsets
    // below count from the start of the record.
    constexpr uint32_t kFixed = 80;
    constexpr uint32_t kInfoHeader = 40;
    Put(body_, emrStretchDiBits);
    Put(body_, kFixed + kInfoHeader + uint32_t(bits.size()));
    PutRect(body_, target.adjusted(0, 0, -1, -1));
    // The destination corner, then source corner 0,0 and the full picture size.
    for (int v : {target.left(), target.top(), 0, 0, width, height})
        Put(body_, uint32_t(v));
    Put(body_, kFixed);              // offBmiSrc
    Put(body_, kInfoHeader);         // cbBmiSrc
    Put(body_, kFixed + kInfoHeader); // offBitsSrc
    Put(body_, uint32_t(bits.size()));
    Put(body_, 0);          // DIB_RGB_COLORS
    Put(body_, 0x00CC0020); // SRCCOPY
    // Destination size in device pixels. Where it differs from the picture size, the reader
    // stretches the picture.
    Put(body_, uint32_t(target.width()));
    Put(body_, uint32_t(target.height()));
    // BITMAPINFOHEADER: bottom-up, one plane, 24 bits, no compression.
    Put(body_, kInfoHeader);
    Put(body_, uint32_t(width));
    Put(body_, uint32_t(height));
    // Planes in the low 16 bits, bit count in the high 16 bits.
    Put(body_, 1u | (24u << 16));
    Put(body_, 0);
    Put(body_, uint32_t(bits.size()));
    Put(body_, 3780); // 96 pixels per inch in pixels per metre
    Put(body_, 3780);
    Put(body_, 0);
    Put(body_, 0);
    body_.append(bits);
    ++records_;
}

void TEmfRecorder::UseHandle(uint32_t index) {
    // The header counts handles as the highest index used plus one.
    handles_ = std::max(handles_, index + 1);
}

QByteArray TEmfRecorder::File(const TEmfFrame& frame) const {
    constexpr uint32_t kEofSize = 20;
    QByteArray file;
    // The file is the header, the body and the 20-byte end record, and its size is known in
    // advance.
    file.reserve(qsizetype(kEmfHeaderSize + body_.size() + kEofSize));
    Put(file, emrHeader);
    Put(file, kEmfHeaderSize);
    PutRect(file, frame.Bounds);
    PutRect(file, frame.Frame);
    Put(file, kEmfSignature);
    Put(file, kEmfVersion);
    Put(file, uint32_t(kEmfHeaderSize + body_.size() + kEofSize));
    Put(file, uint32_t(records_ + 2)); // with the header and the end record
    Put(file, handles_);               // handles (16 bits) and the reserved 16 bits
    Put(file, 0);                      // no description
    Put(file, 0);
    Put(file, 0); // no palette
    Put(file, uint32_t(frame.Device.width()));
    Put(file, uint32_t(frame.Device.height()));
    Put(file, uint32_t(frame.Millimetres.width()));
    Put(file, uint32_t(frame.Millimetres.height()));
    Put(file, 0); // no pixel format, no OpenGL
    Put(file, 0);
    Put(file, 0);
    Put(file, uint32_t(frame.Micrometres.width()));
    Put(file, uint32_t(frame.Micrometres.height()));
    file.append(body_);
    Put(file, emrEof);
    Put(file, kEofSize);
    Put(file, 0);  // no palette entries
    Put(file, 16); // their offset
    // The end record repeats its own size in its last field.
    Put(file, kEofSize);
    return file;
}

} // namespace velto
