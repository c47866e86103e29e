#pragma once
// Paths and ink measures shared by the stroke tests.
#include <QImage>
#include <QPainterPath>
#include <initializer_list>

namespace velto::test {

// Ink of a pixel on white: 0 (white) .. 255 (black), from the red channel.
inline int Ink(const QImage& image, int x, int y) {
    return 255 - qRed(image.pixel(x, y));
}

inline long TotalInk(const QImage& image) {
    long sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += Ink(image, x, y);
    return sum;
}

// Pixels that differ between two images of the same size.
inline int DifferentPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

inline QPainterPath Polyline(std::initializer_list<QPointF> points, bool closed = false) {
    QPainterPath path;
    for (const QPointF& p : points)
        path.elementCount() == 0 ? path.moveTo(p) : path.lineTo(p);
    if (closed) path.closeSubpath();
    return path;
}

inline QPainterPath Ellipse(QPointF centre, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

} // namespace velto::test
