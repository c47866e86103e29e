/*
 * Converts drawing coordinates to integer pixels and back, clamping every rounded pixel into
 * ±kPixelLimit.
 */
#include "model/view_context.h"

#include <climits>
#include <cmath>

namespace velto {

int RoundToPixel(double v) {
    if (std::isnan(v)) return 0;
    // The comparisons run on doubles before the int cast, so infinities and values past the int
    // range are clamped instead of being cast.
    if (v >= double(kPixelLimit)) return kPixelLimit;
    if (v <= double(-kPixelLimit)) return -kPixelLimit;
    return int(std::nearbyint(v));
}

namespace {

int FloorToPixel(double v) {
    return RoundToPixel(std::floor(v));
}
int CeilToPixel(double v) {
    return RoundToPixel(std::ceil(v));
}

} // namespace

int TViewTransform::ToPixelX(float x) const {
    return RoundToPixel(double(x) * ScaleX + OffsetX);
}

int TViewTransform::ToPixelY(float y) const {
    return RoundToPixel(double(y) * ScaleY + OffsetY);
}

TRPoint TViewTransform::ToDrawing(QPointF pixel) const {
    const double sx = ScaleX != 0 ? ScaleX : 1.0;
    const double sy = ScaleY != 0 ? ScaleY : 1.0;
    return {float((pixel.x() - OffsetX) / sx), float((pixel.y() - OffsetY) / sy)};
}

QRect TViewTransform::ToPixelRect(const TRRect& r) const {
    const int left = FloorToPixel(double(r.Left) * ScaleX + OffsetX);
    const int top = FloorToPixel(double(r.Top) * ScaleY + OffsetY);
    const int right = CeilToPixel(double(r.Right) * ScaleX + OffsetX);
    const int bottom = CeilToPixel(double(r.Bottom) * ScaleY + OffsetY);
    // QRect's right and bottom are inclusive, hence the -1: left 0.3 and right 2.4 floor and ceil
    // to 0 and 3, giving columns 0 to 2 and width 3.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace velto
