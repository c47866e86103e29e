#pragma once
// Cutting lines to boxes: the part of a segment inside a box, and the cut of one-pixel lines to
// the area around the device that QPainter's line walker makes before it walks them (lines
// written directly must be cut the same way to land on the same pixels).
#include <QRectF>
#include <algorithm>

namespace velto {

// The parameters t0 .. t1 of the part of the segment from (ax, ay) to (bx, by) that lies inside
// the box (Liang-Barsky); false when no part does.
inline bool SegmentRangeInBox(double ax, double ay, double bx, double by, const QRectF& box,
                              double& t0, double& t1) {
    const double dx = bx - ax, dy = by - ay;
    t0 = 0;
    t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - box.left(), box.right() - ax, ay - box.top(), box.bottom() - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// Cuts the line from (x1, y1) to (x2, y2) to the box b one side after the other, as QPainter
// cuts one-pixel lines; false when nothing of it is left. endCut tells whether the end was moved
// (or nothing is left).
inline bool CutLineToBox(const QRectF& b, double& x1, double& y1, double& x2, double& y2,
                         bool& endCut) {
    endCut = true;
    const double xmin = b.left(), xmax = b.right(), ymin = b.top(), ymax = b.bottom();
    if (x1 < xmin) {
        if (x2 <= xmin) return false;
        y1 += (y2 - y1) / (x2 - x1) * (xmin - x1);
        x1 = xmin;
    } else if (x1 > xmax) {
        if (x2 >= xmax) return false;
        y1 += (y2 - y1) / (x2 - x1) * (xmax - x1);
        x1 = xmax;
    }
    bool cut = false;
    if (x2 < xmin) {
        cut = true;
        y2 += (y2 - y1) / (x2 - x1) * (xmin - x2);
        x2 = xmin;
    } else if (x2 > xmax) {
        cut = true;
        y2 += (y2 - y1) / (x2 - x1) * (xmax - x2);
        x2 = xmax;
    }
    if (y1 < ymin) {
        if (y2 <= ymin) return false;
        x1 += (x2 - x1) / (y2 - y1) * (ymin - y1);
        y1 = ymin;
    } else if (y1 > ymax) {
        if (y2 >= ymax) return false;
        x1 += (x2 - x1) / (y2 - y1) * (ymax - y1);
        y1 = ymax;
    }
    if (y2 < ymin) {
        cut = true;
        x2 += (x2 - x1) / (y2 - y1) * (ymin - y2);
        y2 = ymin;
    } else if (y2 > ymax) {
        cut = true;
        x2 += (x2 - x1) / (y2 - y1) * (ymax - y2);
        y2 = ymax;
    }
    endCut = cut;
    return true;
}

} // namespace velto
