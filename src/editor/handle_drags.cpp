/*
 * Carries out the resize, shear and rotate drags of the selection handles. Each drag is made from
 * a THandleDragSetup and fixes its reference point at construction. Update turns the pixel delta
 * since the press into factors or an angle; when the value changes, it asks for undo and rebuilds
 * preview copies from the unchanged elements. Finish clears the preview and applies the last
 * transform once to the real elements, doing nothing for an identity transform. Status and hint
 * strings come from the translation table.
 */
#include "editor/handle_drags.h"

#include "base/translation_table.h"
#include "document/page.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace velto {

namespace {

// Pixel delta over the view scale, divided in double: 20 pixels at ScaleX 2 gives 10 units.
TRPoint PointerDelta(const TViewTransform& view, QPoint pointer, QPoint press) {
    return {float((pointer.x() - press.x()) / double(view.ScaleX)),
            float((pointer.y() - press.y()) / double(view.ScaleY))};
}

TRPoint BoundsCentre(const TRRect& r) {
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// Uses the selection handles' own HandlePoint with only Bounds set, so the drag geometry matches
// the drawn handles.
TRPoint HandlePointOf(const TRRect& bounds, int handle) {
    TSelectionHandles h;
    h.Bounds = bounds;
    return h.HandlePoint(handle);
}

// Together with the opposite handle at (k + 4) % 8 and the side handles below, these give 0
// top-left, 1 top, 2 top-right, 3 right, 4 bottom-right, 5 bottom, 6 bottom-left, 7 left.
bool IsLeftHandle(int k) {
    return k == 0 || k == 6 || k == 7;
}
bool IsTopHandle(int k) {
    return k == 0 || k == 1 || k == 2;
}
bool IsCornerHandle(int k) {
    return k % 2 == 0;
}

// A factor of 1.5 reads "150.00 %".
QString Percent(double factor) {
    return QString::number(factor * 100.0, 'f', 2) + QStringLiteral(" %");
}

} // namespace

// ---- Resize ----

TResizeDrag::TResizeDrag(THandleDragSetup setup)
    : setup_(std::move(setup)), undo_(setup_.RecordUndo) {
    // Clamped so that Handle and (Handle + 4) % kHandleCount both stay valid indices.
    setup_.Handle = std::clamp(setup_.Handle, 0, kHandleCount - 1);
    fixed_ = HandlePointOf(setup_.Bounds, (setup_.Handle + 4) % kHandleCount);
}

bool TResizeDrag::Update(QPoint pointer, TKeyModifiers keys) {
    const TEditTarget& t = setup_.Target;
    const TRRect& b = setup_.Bounds;
    const int k = setup_.Handle;
    const double w = double(b.Right) - b.Left, h = double(b.Bottom) - b.Top;
    // Recomputed on every update because Alt may be pressed or released during the drag.
    fixed_ = keys.Alt ? BoundsCentre(b) : HandlePointOf(b, (k + 4) % kHandleCount);

    TRPoint d = PointerDelta(t.View.View, pointer, setup_.PressPixel);
    // The grid snaps the delta, not the pointer position.
    if (GridSnapOn(t.Options, keys)) d = SnapDeltaToGrid(d, TGrid::Of(*t.Page));
    // The dragged handle stays on the page.
    const TRPoint handle = HandlePointOf(b, k);
    // The page extent as the clamp uses it, PageWidth and PageHeight times 10, in the units of the
    // handle point.
    const double pageW = t.Page->PageWidth * 10.0, pageH = t.Page->PageHeight * 10.0;
    // Keeps the dragged handle between 0 and the page edge: a handle at X 50 on a 2100-wide page
    // allows dx from -50 to 2050. The max stops the upper bound falling below the lower one when
    // the handle already lies beyond the page.
    double dx =
        std::clamp(double(d.X), -double(handle.X), std::max(-double(handle.X), pageW - handle.X));
    double dy =
        std::clamp(double(d.Y), -double(handle.Y), std::max(-double(handle.Y), pageH - handle.Y));
    // Against the centre each side moves by the delta, so the size changes by twice the delta.
    if (keys.Alt) {
        dx *= 2;
        dy *= 2;
    }
    // No side shorter than one unit.
    if (w > 0) dx = IsLeftHandle(k) ? std::min(dx, w - 1) : std::max(dx, 1 - w);
    if (h > 0) dy = IsTopHandle(k) ? std::min(dy, h - 1) : std::max(dy, 1 - h);

    // A left handle moved by -20 on a width of 100 gives (100 + 20) / 100 = 1.2; a zero size keeps
    // the factor 1.
    double fx = w > 0 ? (IsLeftHandle(k) ? (w - dx) / w : (w + dx) / w) : 1.0;
    double fy = h > 0 ? (IsTopHandle(k) ? (h - dy) / h : (h + dy) / h) : 1.0;
    if (k == 1 || k == 5) fx = 1;
    if (k == 3 || k == 7) fy = 1;
    // Corners keep the proportions with the smaller factor; with a zero width both factors end up
    // 1.
    if (IsCornerHandle(k)) {
        if (!(w > 0)) fy = 1;
        fx = fy = std::min(fx, fy);
    }
    // Unchanged factors cost no undo and no preview rebuild.
    if (fx == fx_ && fy == fy_) return false;
    fx_ = fx;
    fy_ = fy;
    undo_.Record();
    const TRPoint fixed = fixed_;
    // The copies are rebuilt from the unchanged elements, so each update scales by the total
    // factors since the press, not by increments.
    preview_.Rebuild(setup_.Elements, [&](TElement& e) { e.Scale(fixed, fx, fy); });
    return true;
}

QString TResizeDrag::StatusX() const {
    return Percent(fx_);
}
QString TResizeDrag::StatusY() const {
    return Percent(fy_);
}

// The preview is cleared first, so it is gone whether or not anything is applied.
bool TResizeDrag::Finish() {
    preview_.Clear();
    if (fx_ == 1 && fy_ == 1) return false;
    undo_.Record();
    for (TElement* e : setup_.Elements)
        e->Scale(fixed_, fx_, fy_);
    return true;
}

// The shear and rotate drags share hint text 5157 with this one.
QString TResizeDrag::HintCaption() {
    return GetText(5147);
}
QString TResizeDrag::HintText() {
    return GetText(5157);
}

// ---- Shear ----

TShearDrag::TShearDrag(THandleDragSetup setup)
    : setup_(std::move(setup)), undo_(setup_.RecordUndo) {
    setup_.Handle = std::clamp(setup_.Handle, 0, kHandleCount - 1);
    // The opposite handle stays the reference for the whole shear drag.
    ref_ = HandlePointOf(setup_.Bounds, (setup_.Handle + 4) % kHandleCount);
}

bool TShearDrag::Update(QPoint pointer, TKeyModifiers) {
    const TRRect& b = setup_.Bounds;
    const double w = double(b.Right) - b.Left, h = double(b.Bottom) - b.Top;
    const TRPoint d = PointerDelta(setup_.Target.View.View, pointer, setup_.PressPixel);
    double sx = 0, sy = 0;
    // Only the side handles shear. For handle 1 with h 100, a pointer 20 units right gives sx
    // -0.2. Corner indices leave both factors 0.
    switch (setup_.Handle) {
    case 1:
        sx = h > 0 ? -d.X / h : 0;
        break;
    case 5:
        sx = h > 0 ? d.X / h : 0;
        break;
    case 3:
        sy = w > 0 ? d.Y / w : 0;
        break;
    case 7:
        sy = w > 0 ? -d.Y / w : 0;
        break;
    default:
        break;
    }
    if (sx == sx_ && sy == sy_) return false;
    sx_ = sx;
    sy_ = sy;
    undo_.Record();
    const TRPoint ref = ref_;
    preview_.Rebuild(setup_.Elements, [&](TElement& e) { e.Shear(ref, sx, sy); });
    return true;
}

QString TShearDrag::StatusText() const {
    // Each handle sets at most one factor, so the status shows that one: sx -0.2 reads 11.31.
    const double factor = sx_ != 0 ? sx_ : sy_;
    return QString::number(-std::atan(factor) * 180.0 / std::numbers::pi, 'f', 2);
}

bool TShearDrag::Finish() {
    preview_.Clear();
    if (sx_ == 0 && sy_ == 0) return false;
    undo_.Record();
    for (TElement* e : setup_.Elements)
        e->Shear(ref_, sx_, sy_);
    return true;
}

QString TShearDrag::HintCaption() {
    return GetText(5149);
}
QString TShearDrag::HintText() {
    return GetText(5157);
}

// ---- Rotate ----

double SnappedRotation(double startDegrees, double currentDegrees, double stepDegrees) {
    // fmod keeps the sign, so the result is then folded into (-180, 180]: start 10, current 350
    // gives -340 and then 20.
    double a = std::fmod(startDegrees - currentDegrees, 360.0);
    if (a <= -180) a += 360;
    if (a > 180) a -= 360;
    // A step of zero or below would divide by zero in the rounding.
    const double step = stepDegrees > 0 ? stepDegrees : 0.1;
    // With a step of 15, 20 becomes 15. Rounding can give exactly -180 (for example -179.96 with a
    // 0.1 step), which the next line turns into 180.
    a = std::nearbyint(a / step) * step;
    if (a <= -180) a += 360;
    return a;
}

TRotateDrag::TRotateDrag(THandleDragSetup setup)
    : setup_(std::move(setup)), undo_(setup_.RecordUndo) {
    const TEditTarget& t = setup_.Target;
    // Whether the centre snaps to the grid follows the RasterFang option.
    centre_ = SnapToGrid(BoundsCentre(setup_.Bounds), TGrid::Of(*t.Page), t.Options.RasterFang);
    const TRPoint press = t.View.View.ToDrawing(QPointF(setup_.PressPixel));
    // ScreenAngle's result is turned into degrees, the unit SnappedRotation works in.
    pressAngle_ = ScreenAngle(centre_, press) * 180.0 / std::numbers::pi;
}

bool TRotateDrag::Update(QPoint pointer, TKeyModifiers keys) {
    const TEditTarget& t = setup_.Target;
    const TRPoint at = t.View.View.ToDrawing(QPointF(pointer));
    const double current = ScreenAngle(centre_, at) * 180.0 / std::numbers::pi;
    // DrehWinkelFang counts in tenths of a degree, so 150 gives a 15 degree step.
    const double step =
        keys.Ctrl || t.Options.DrehWinkelFang <= 0 ? 0.1 : t.Options.DrehWinkelFang / 10.0;
    const double angle = SnappedRotation(pressAngle_, current, step);
    // Changes of 0.05 degree or less are ignored; the negated comparison also returns false when
    // the difference is NaN.
    if (!(std::abs(angle - angle_) > 0.05)) return false;
    angle_ = angle;
    undo_.Record();
    const TRPoint centre = centre_;
    const double radians = angle * std::numbers::pi / 180.0;
    preview_.Rebuild(setup_.Elements, [&](TElement& e) { e.Rotate(centre, radians); });
    return true;
}

QString TRotateDrag::StatusText() const {
    // The angle is followed by the degree sign.
    return GetText(5210) + QLatin1Char(' ') + QString::number(angle_, 'f', 2) + QChar(0x00B0);
}

// The centre marker is drawn over the copies and needs a painter.
void TRotateDrag::DrawPreview(TDrawContext& ctx) const {
    preview_.Draw(ctx);
    if (!ctx.Painter) return;
    const QPointF c = ctx.View.ToPixelF(centre_);
    ctx.Painter->save();
    ctx.Painter->setPen(QPen(Qt::blue, 1));
    ctx.Painter->setBrush(Qt::NoBrush);
    ctx.Painter->drawEllipse(c, 7, 7);
    ctx.Painter->drawPoint(c);
    ctx.Painter->restore();
}

bool TRotateDrag::Finish() {
    preview_.Clear();
    // A zero angle applies nothing and records no undo.
    if (angle_ == 0) return false;
    undo_.Record();
    const double radians = angle_ * std::numbers::pi / 180.0;
    for (TElement* e : setup_.Elements)
        e->Rotate(centre_, radians);
    return true;
}

QString TRotateDrag::HintCaption() {
    return GetText(5148);
}
QString TRotateDrag::HintText() {
    return GetText(5157);
}

} // namespace velto
