/*
 * Sets the pixels QPainter's aliased line drawing sets for diagonal lines, writing straight into
 * the target's rows. A one-pixel line is cut to a box just outside the device, held in 1/64 pixel,
 * and walked one pixel per major step in 16.16 fixed point by StepLine, which StepWindow limits to
 * the steps that may reach the clip. A wider line is cut to the device grown by its half width,
 * turned into four corners snapped to 1/64 pixel, and filled row by row by four FillSegment calls
 * that share the row and the edge positions. TAliasedLineRun carries the last thin line's
 * direction into the next call.
 */
#include "raster/direct_hatch_aliased.h"

#include "raster/line_cut.h"
#include "raster/walk_direction.h"

#include <QLineF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace velto {

namespace {

void SetPixel(const TDirectTarget& target, int x, int y, QRgb colour) {
    if (!target.InClip(x, y)) return;
    // The row offset is computed in qsizetype so that y times Stride does not overflow int on tall
    // images.
    reinterpret_cast<QRgb*>(target.Bits + qsizetype(y) * target.Stride)[x] = colour;
}

// Does no clip test: callers clamp from and to (both inclusive) to the clip first.
void FillSpan(const TDirectTarget& target, int y, int from, int to, QRgb colour) {
    QRgb* pixels = reinterpret_cast<QRgb*>(target.Bits + qsizetype(y) * target.Stride);
    std::fill(pixels + from, pixels + to + 1, colour);
}

// One pixel per step along the major axis from (m1, n1) to (m2, n2), all in 1/64 pixel, m the
// major coordinate; plot(major, minor) sets a pixel.
template <typename TPlot>
void StepLine(const QRect& clip, bool steep, int m1, int n1, int m2, int n2, int forward,
              int backward, int mask, TAliasedLineRun& run, TPlot plot) {
    int direction = forward;
    bool swapped = false;
    // Walks towards increasing major; direction still records which way the line ran before the
    // swap.
    if (m1 > m2) {
        std::swap(m1, m2);
        std::swap(n1, n2);
        swapped = true;
        direction = backward;
    }
    // Minor change per major pixel in 16.16: both differences are in 1/64 pixel, so n from 0 to 64
    // over m from 0 to 128 gives (64 << 16) / 128 = 32768, half a pixel.
    const int64_t step = (int64_t(n2 - n1) << 16) / (m2 - m1);
    int64_t minor = int64_t(n1) << 10;
    // Per the header, a line running against the previous one starts half a pixel (32/64) early:
    // at its far end when swapped, else at m1 with minor moved back half a step.
    if ((run.LastDirection ^ mask) == direction) {
        if (swapped) {
            m2 += 32;
        } else {
            m1 -= 32;
            minor -= step >> 1;
        }
    }
    // Rounds 1/64 positions to the nearest pixel, halves up: m1 = 96 (1.5 px) gives 2; pixels
    // major up to end - 1 are drawn.
    int major = (m1 + 32) >> 6;
    const int end = (m2 + 32) >> 6;
    const int64_t round = step > 0 ? 32 : 0;
    // With no pixel to draw, LastDirection is left as it was.
    if (major == end) return;
    // Moves minor from m1 to the first pixel's sample point, its major position plus half a pixel
    // when step is positive.
    minor += ((int64_t(major) * 64 + round - m1) * step) >> 6;
    run.LastDirection = direction;
    // Only the steps that may reach the clip; the position after k steps is exact.
    int first, last;
    StepWindow(clip, steep, major, minor, step, first, last);
    // Skipping k steps adds step * k, so the pixels drawn match an unclipped walk.
    if (first > major) {
        minor += step * (first - major);
        major = first;
    }
    for (const int stop = std::min(end, last + 1); major < stop; ++major, minor += step)
        plot(major, int(minor >> 16));
}

// Fixed point with 16 fraction bits, truncated, limited to the type.
int64_t Fixed(double v) {
    const double scaled = v * 65536.0;
    // NaN also fails this test and saturates to the maximum; the bound sits just under the int64
    // range so the cast below stays defined.
    if (!(scaled < 9.2e18)) return std::numeric_limits<int64_t>::max();
    if (!(scaled > -9.2e18)) return std::numeric_limits<int64_t>::min();
    return int64_t(scaled);
}

double SafeDivide(double x, double y) {
    // A zero-height edge gets a huge slope, which Fixed then saturates.
    if (y == 0) return x > 0 ? 1e20 : -1e20;
    return x / y;
}

QPointF SnapTo64th(QPointF p) {
    return {std::floor(p.x() * 64) * (1 / 64.0), std::floor(p.y() * 64) * (1 / 64.0)};
}

// Rows first .. last between the left and right edges stepped per row (16.16, pixel
// included from left >> 16 to right >> 16).
void FillSegment(const TDirectTarget& target, int& y, int last, int64_t& left, int64_t& right,
                 int64_t leftStep, int64_t rightStep, QRgb colour) {
    const QRect& clip = target.Clip;
    // Capped at last + 1 so that, with the clip below this segment, y and the edges still end
    // exactly where the next segment continues; y, left and right are shared by reference between
    // the four calls.
    const int firstRow = std::min(last + 1, clip.top());
    if (y < firstRow) {
        left += leftStep * (firstRow - y);
        right += rightStep * (firstRow - y);
        y = firstRow;
    }
    last = std::min(last, clip.bottom());
    for (; y <= last; ++y) {
        // The shift floors, also for negative positions.
        const int x1 = int(std::max<int64_t>(left >> 16, clip.left()));
        const int x2 = int(std::min<int64_t>(right >> 16, clip.right()));
        if (x2 >= x1) FillSpan(target, y, x1, x2, colour);
        left += leftStep;
        right += rightStep;
    }
}

} // namespace

bool CutThinLineToDevice(double& x1, double& y1, double& x2, double& y2, const QRect& device) {
    // right() and bottom() are the last pixel indices, so the box reaches one pixel past each side
    // of the device.
    const QRectF box(QPointF(device.left() - 1, device.top() - 1),
                     QPointF(device.right() + 2, device.bottom() + 2));
    bool endCut;
    return !CutLineToBox(box, x1, y1, x2, y2, endCut);
}

void StepWindow(const QRect& clip, bool steep, int majorFrom, int64_t minorFrom, int64_t step,
                int& first, int& last) {
    // Defaults to the clip's major range with one step of margin; with step 0 the minor never
    // changes and SetPixel's clip test decides.
    first = (steep ? clip.top() : clip.left()) - 1;
    last = (steep ? clip.bottom() : clip.right()) + 1;
    if (step == 0) return;
    const double minorLow = (steep ? clip.left() : clip.top()) - 2.0;
    const double minorHigh = (steep ? clip.right() : clip.bottom()) + 2.0;
    // Solves minorFrom + k * step = limit for limits two pixels outside the clip; e.g. step 32768,
    // minorFrom 0, majorFrom 0 and a clip from 10 to 20 give a = 16 and b = 44. The clamp keeps
    // the int cast defined for huge quotients.
    const double a = majorFrom + (minorLow * 65536 - double(minorFrom)) / double(step);
    const double b = majorFrom + (minorHigh * 65536 - double(minorFrom)) / double(step);
    first = std::max(first, int(std::clamp(std::floor(std::min(a, b)) - 1, -1e9, 1e9)));
    last = std::min(last, int(std::clamp(std::ceil(std::max(a, b)) + 1, -1e9, 1e9)));
}

void DrawAliasedThinLine(const TDirectTarget& target, const QRect& device, QPointF a, QPointF b,
                         QRgb colour, TAliasedLineRun& run) {
    double rx1 = a.x(), ry1 = a.y(), rx2 = b.x(), ry2 = b.y();
    if (CutThinLineToDevice(rx1, ry1, rx2, ry2, device)) return;
    // Truncates towards zero into 1/64 pixel.
    const int x1 = int(rx1 * 64), y1 = int(ry1 * 64), x2 = int(rx2 * 64), y2 = int(ry2 * 64);
    // Exactly 45 degrees walks along x; a line whose ends meet in 1/64 pixel draws nothing.
    if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
        StepLine(target.Clip, true, y1, x1, y2, x2, kTopToBottom, kBottomToTop, kVerticalMask, run,
                 [&](int y, int x) { SetPixel(target, x, y, colour); });
    } else if (x1 != x2) {
        StepLine(target.Clip, false, x1, y1, x2, y2, kLeftToRight, kRightToLeft, kHorizontalMask,
                 run, [&](int x, int y) { SetPixel(target, x, y, colour); });
    }
}

void DrawAliasedWideLine(const TDirectTarget& target, QPointF a, QPointF b, double width,
                         QRgb colour) {
    if (a == b || !(width > 0) || target.Clip.isEmpty()) return;
    // The line is cut to the whole device, not to the clip: where it starts moves the rounding of
    // its corners, and painting in bands or a part of the view must give the same pixels.
    const QRect& cr = target.Device;
    // The width in lengths of the line, as QPainter carries it.
    double relative = width / QLineF(a, b).length();
    QPointF pa = a, pb = b;
    // The perpendicular half width projected on each axis: a 45 degree line two pixels wide gives
    // about 0.707 on both.
    const QPointF offs = QPointF(std::abs(b.y() - a.y()), std::abs(b.x() - a.x())) * relative * 0.5;
    const QRectF bounds(QPointF(cr.topLeft()) - offs,
                        QPointF(cr.bottomRight() + QPoint(1, 1)) + offs);
    if (!bounds.contains(pa) || !bounds.contains(pb)) {
        double t1 = 0, t2 = 1;
        const double o[2] = {pa.x(), pa.y()};
        const double d[2] = {pb.x() - pa.x(), pb.y() - pa.y()};
        const double low[2] = {bounds.left(), bounds.top()};
        const double high[2] = {bounds.right(), bounds.bottom()};
        for (int i = 0; i < 2; ++i) {
            // A line parallel to this axis that lies on or outside the band leaves nothing.
            if (d[i] == 0) {
                if (o[i] <= low[i] || o[i] >= high[i]) return;
                continue;
            }
            const double inverse = 1 / d[i];
            double tLow = (low[i] - o[i]) * inverse, tHigh = (high[i] - o[i]) * inverse;
            if (tLow > tHigh) std::swap(tLow, tHigh);
            t1 = std::max(t1, tLow);
            t2 = std::min(t2, tHigh);
            if (t1 >= t2) return;
        }
        const QPointF start = pa, span = pb - pa;
        pa = start + span * t1;
        pb = start + span * t2;
    }
    {
        const QPointF d0 = a - b, d = pa - pb;
        const double w0 = d0.x() * d0.x() + d0.y() * d0.y(), w = d.x() * d.x() + d.y() * d.y();
        if (w == 0) return;
        // relative was width per original length; rescaled so that relative times the cut length
        // still gives the same width.
        relative *= std::sqrt(w0 / w);
    }
    if (pa.y() > pb.y()) std::swap(pa, pb);
    const QPointF delta = (pb - pa) * (0.5 * relative);
    // Half the width, turned a quarter turn from the line.
    const QPointF perp(delta.y(), -delta.x());
    QPointF top, left, right, bottom;
    if (pa.x() < pb.x()) {
        top = pa + perp;
        left = pa - perp;
        right = pb + perp;
        bottom = pb - perp;
    } else {
        top = pa - perp;
        left = pb - perp;
        right = pa + perp;
        bottom = pb + perp;
    }
    top = SnapTo64th(top);
    bottom = SnapTo64th(bottom);
    left = SnapTo64th(left);
    right = SnapTo64th(right);
    const double topLeftSlope = SafeDivide(left.x() - top.x(), left.y() - top.y());
    const double bottomLeftSlope = SafeDivide(bottom.x() - left.x(), bottom.y() - left.y());
    const double topRightSlope = SafeDivide(right.x() - top.x(), right.y() - top.y());
    const double bottomRightSlope = SafeDivide(bottom.x() - right.x(), bottom.y() - right.y());
    const int64_t topLeftStep = Fixed(topLeftSlope), topRightStep = Fixed(topRightSlope);
    const int64_t bottomLeftStep = Fixed(bottomLeftSlope);
    const int64_t bottomRightStep = Fixed(bottomRightSlope);
    // Row indices rounded the way QPainter rounds them (towards zero).
    int iTop = int(top.y() + 0.5);
    int iLeft = left.y() < 0.5 ? -1 : int(left.y() - 0.5);
    int iRight = right.y() < 0.5 ? -1 : int(right.y() - 0.5);
    int iBottom = bottom.y() < 0.5 ? -1 : int(bottom.y() - 0.5);
    // The first segment runs down to the higher of the two side corners.
    int iMiddle = std::min(iLeft, iRight);
    // The left edge is offset by plus half a pixel and the right by minus half a pixel before the
    // shift to pixel indices; B edges start at the row below their corner.
    int64_t leftA = Fixed(top.x() + 0.5 + (float(iTop) + 0.5f - top.y()) * topLeftSlope);
    int64_t leftB = Fixed(left.x() + 0.5 + (float(iLeft) + 1.5f - left.y()) * bottomLeftSlope);
    int64_t rightA = Fixed(top.x() - 0.5 + (float(iTop) + 0.5f - top.y()) * topRightSlope);
    int64_t rightB = Fixed(right.x() - 0.5 + (float(iRight) + 1.5f - right.y()) * bottomRightSlope);
    int y = iTop;
    FillSegment(target, y, iMiddle, leftA, rightA, topLeftStep, topRightStep, colour);
    // Only one of the two middle segments fills rows: y has already passed the end of the higher
    // corner's segment.
    FillSegment(target, y, iRight, leftB, rightA, bottomLeftStep, topRightStep, colour);
    FillSegment(target, y, iLeft, leftA, rightB, topLeftStep, bottomRightStep, colour);
    FillSegment(target, y, iBottom, leftB, rightB, bottomLeftStep, bottomRightStep, colour);
}

} // namespace velto
