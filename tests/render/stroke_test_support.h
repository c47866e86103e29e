#pragma once
// Paths and ink measures shared by the stroke tests.
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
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

// Distance of p from the centre line of path.
inline double DistanceFromPath(const QPainterPath& path, QPointF p) {
    double best = 1e300;
    for (const QPolygonF& part : path.toSubpathPolygons()) {
        for (qsizetype i = 0; i + 1 < part.size(); ++i) {
            const QPointF a = part[i], d = part[i + 1] - a;
            const double length2 = QPointF::dotProduct(d, d);
            const double t =
                length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0) : 0;
            const QPointF e = p - (a + t * d);
            best = std::min(best, std::hypot(e.x(), e.y()));
        }
    }
    return best;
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
