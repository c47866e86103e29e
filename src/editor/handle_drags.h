#pragma once
// Drags of the selection handles: resizing (resize style), shearing and rotating (rotate/shear
// style). Each follows the pointer, previews on copies of the elements, and applies the one
// transform to the elements at the release.
#include "editor/drag_support.h"
#include "editor/selection.h"

#include <QPoint>
#include <QString>

namespace velto {

struct THandleDragSetup {
    TEditTarget Target;
    std::vector<TElement*> Elements; // the selection list
    TRRect Bounds;                   // the selection bounds (the handles' rectangle)
    int Handle = 0;                  // 0..7
    QPoint PressPixel;
    TRecordUndo RecordUndo; // taken at the first change
};

// Resize style. Fixed point: the opposite handle, or with ALT the centre of the bounds (the
// delta then counts twice). The delta is grid-snapped, kept on the page and kept from making a
// side shorter than 1 unit. Side handles scale one axis, corner handles both by the smaller
// factor.
class TResizeDrag {
public:
    explicit TResizeDrag(THandleDragSetup setup);
    // Returns whether the factors changed.
    bool Update(QPoint pointer, TKeyModifiers keys);
    double FactorX() const { return fx_; }
    double FactorY() const { return fy_; }
    TRPoint FixedPoint() const { return fixed_; }
    // The factors x 100 with 2 decimals and " %", for the two status values.
    QString StatusX() const;
    QString StatusY() const;
    void DrawPreview(TDrawContext& ctx) const { preview_.Draw(ctx); }
    // Scales every element once (element Scale). Returns whether anything changed.
    bool Finish();
    // Hint 5147 "Change size" / 5157 "Click and draw".
    static QString HintCaption();
    static QString HintText();

private:
    THandleDragSetup setup_;
    TUndoOnce undo_;
    TTransformPreview preview_;
    TRPoint fixed_;
    double fx_ = 1, fy_ = 1;
};

// Rotate/shear style, shear handles 1, 3, 5, 7: handle 1: sx = -dx / H, 5: sx = dx / H,
// 3: sy = dy / W, 7: sy = -dy / W, about the opposite handle's point.
class TShearDrag {
public:
    explicit TShearDrag(THandleDragSetup setup);
    bool Update(QPoint pointer, TKeyModifiers keys);
    double ShearX() const { return sx_; }
    double ShearY() const { return sy_; }
    TRPoint Reference() const { return ref_; }
    // -atan(factor) in degrees with 2 decimals.
    QString StatusText() const;
    void DrawPreview(TDrawContext& ctx) const { preview_.Draw(ctx); }
    bool Finish();
    // Hint 5149 "Distort" / 5157 "Click and draw".
    static QString HintCaption();
    static QString HintText();

private:
    THandleDragSetup setup_;
    TUndoOnce undo_;
    TTransformPreview preview_;
    TRPoint ref_;
    double sx_ = 0, sy_ = 0;
};

// Rotate/shear style, rotate handles 0, 2, 4, 6: about the grid-snapped centre of the bounds;
// the angle swept since the press, rounded to the rotation snap (DrehWinkelFang tenths of a
// degree; 0.1 degree with Ctrl or when the snap is 0). Clockwise is positive.
class TRotateDrag {
public:
    explicit TRotateDrag(THandleDragSetup setup);
    // Returns whether the angle changed by more than 0.05 degree since the last preview.
    bool Update(QPoint pointer, TKeyModifiers keys);
    double AngleDegrees() const { return angle_; }
    TRPoint Centre() const { return centre_; }
    // 5210 "Rotate:" and the angle in (-180, 180] with 2 decimals.
    QString StatusText() const;
    // The copies and the centre as a blue circle of 7 pixels radius with a dot.
    void DrawPreview(TDrawContext& ctx) const;
    bool Finish();
    // Hint 5148 "Rotate" / 5157 "Click and draw".
    static QString HintCaption();
    static QString HintText();

private:
    THandleDragSetup setup_;
    TUndoOnce undo_;
    TTransformPreview preview_;
    TRPoint centre_;
    double pressAngle_ = 0; // degrees
    double angle_ = 0;
};

// The rotation angle for a sweep: (start - current) folded into (-180, 180] and rounded to the
// snap step (0.1 degree when the step is 0 or less).
double SnappedRotation(double startDegrees, double currentDegrees, double stepDegrees);

} // namespace velto
