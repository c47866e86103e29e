/*
 * Moves, transforms and mirrors the legacy line by applying the same point operation to Start and
 * End. Bounds come from the two endpoints alone, without the line width. ToPolyLine copies the
 * shared style fields onto a freshly reset polyline.
 */
#include "model/linie.h"

#include "model/polyline.h"

#include <numbers>

namespace velto {

TLinie::TLinie() {
    Init();
    Kind = kindLinie;
}

void TLinie::Move(TRPoint offset) {
    Start = {Start.X + offset.X, Start.Y + offset.Y};
    End = {End.X + offset.X, End.Y + offset.Y};
}

TRRect TLinie::GetBounds(const TViewContext& ctx) const {
    return BoundsOfPoints({Start, End});
}

void TLinie::Scale(TRPoint ref, double fx, double fy) {
    Start = ScalePoint(Start, ref, fx, fy);
    End = ScalePoint(End, ref, fx, fy);
}

void TLinie::Shear(TRPoint ref, double sx, double sy) {
    Start = ShearPoint(Start, ref, sx, sy);
    End = ShearPoint(End, ref, sx, sy);
}

void TLinie::Rotate(TRPoint centre, double radians) {
    // RotatePoint takes degrees, so pi / 2 radians becomes 90.
    const double degrees = radians * 180 / std::numbers::pi;
    Start = RotatePoint(Start, centre, degrees);
    End = RotatePoint(End, centre, degrees);
}

void TLinie::MirrorH(TRPoint axis) {
    Start = MirrorPointH(Start, axis);
    End = MirrorPointH(End, axis);
}

void TLinie::MirrorV(TRPoint axis) {
    Start = MirrorPointV(Start, axis);
    End = MirrorPointV(End, axis);
}

std::unique_ptr<TElement> TLinie::Clone() const {
    return std::make_unique<TLinie>(*this);
}

std::unique_ptr<TPolyLine> TLinie::ToPolyLine() const {
    auto line = std::make_unique<TPolyLine>();
    // Resets the polyline first, so every field not copied below keeps the built-in defaults
    // rather than the current presets.
    line->ResetDefaults();
    line->NoLine = NoLine;
    line->NoFill = NoFill;
    line->LineWidth = LineWidth;
    line->LineColor = LineColor;
    line->LineStyle = LineStyle;
    line->FillColor = FillColor;
    line->FillStyle = FillStyle;
    line->SetFormSheet(FormSheet);
    line->Points = {Start, End};
    // Neither end gets a line end, and the arrow size is set to the default size.
    line->StartStyle = lineEndNone;
    line->EndStyle = lineEndNone;
    line->ArrowSize = kDefaultArrowSize;
    return line;
}

} // namespace velto
