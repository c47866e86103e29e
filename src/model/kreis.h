#pragma once
// TKreis: ellipse, elliptic arc, chord and pie. The outline is kept as 32 points on the ellipse,
// so every affine transform (scale, shear, rotate, mirror) applies exactly and the figure stays
// an editable ellipse afterwards; the arc is given by two screen angles seen from the centre.
#include "model/element.h"

#include <QPolygonF>
#include <utility>

namespace velto {

struct TViewTransform;

// Receives an outline as TKreis traces it: moves, lines, quadratic pieces and closes.
struct TOutlineSink {
    virtual ~TOutlineSink() = default;
    virtual void moveTo(QPointF p) = 0;
    virtual void lineTo(QPointF p) = 0;
    virtual void quadTo(QPointF control, QPointF end) = 0;
    virtual void closeSubpath() = 0;
};

// Values of TKreis::ArcMode.
enum TArcMode : int32_t { arcOpen = 0, arcChord = 1, arcPie = 2 };

class TKreis : public TElement {
public:
    static constexpr int kFramePointCount = 32;

    double AngleRaster = 0.5;    // degrees; Recalculate keeps both angles on this raster
    bool KeepDegenerate = false; // suppresses the minimum-radius repair (while dragging)
    TRPointArray FramePoints;    // 32 points on the outline, counter-clockwise on the screen
    TRPoint Centre;
    TRPoint ArcStart;     // derived from StartAngle, 0.5 % outside the outline
    TRPoint ArcEnd;       // derived from EndAngle, likewise
    float StartAngle = 0; // radians, screen angle seen from the centre
    float EndAngle = 0;
    int32_t ArcMode = arcOpen;

    // A circle as the factory makes it: no frame points yet, the closed-figure presets applied.
    TKreis();
    // The ellipse inscribed in the rectangle (a full ellipse, angles 0).
    explicit TKreis(const TRRect& frame);
    // The ellipse around a centre with the two radii (each at least 0.1).
    static std::unique_ptr<TKreis> FromCentre(TRPoint centre, float rx, float ry);

    // Rebuilds the frame inscribed in the rectangle (L, T, R, B) and recalculates; the angles
    // are taken from the arc points, which start at angle 0.
    void BuildInRect(const TRRect& frame);
    // Sets both angles (radians) and re-derives the arc points.
    void SetAngles(double startAngle, double endAngle);

    // True when the arc closes on itself: the angles differ by less than 0.05 rad.
    bool IsFull() const;
    // A full ellipse whose semi-axes differ by less than 0.5.
    bool IsCircle() const;
    // The two semi-axes: the distances to frame points 0 and 8 while these stand at a right
    // angle (within 2 degrees), else the smallest and the largest distance of a frame point.
    std::pair<double, double> SemiAxes() const;
    double SmallerSemiAxis() const;

    // Where the ray from the centre at the screen angle meets the outline (not pushed out).
    TRPoint ArcPointAt(double angle) const;
    // Re-derives ArcStart and ArcEnd from the angles.
    void DeriveArcPoints();
    // The outline points in drawing units: the 32 frame points of a full ellipse, or the exact
    // arc start point, the frame points within the arc and the exact arc end point.
    TRPointArray OutlinePoints() const;
    // The smoothed outline in pixels (quadratic segments through the outline points, sampled
    // at steps of 0.2, rounded to whole pixels when asked), followed by the centre for a pie.
    QPolygonF OutlineCurve(const TViewTransform& view, bool rounded) const;
    // The same outline as curves (quadratic segments) in unrounded pixels, closed for a full
    // ellipse, a chord and a pie: the smooth path of antialiased drawing and of clipping.
    QPainterPath OutlinePath(const TViewTransform& view) const;
    // The points OutlinePath flattens to (exactly those of its toSubpathPolygons), made without
    // the path; false where the path would treat a piece in its own way (nothing to stroke, a
    // point far out, a piece without extent).
    bool FlattenedOutline(const TViewTransform& view, QPolygonF& points) const;
    // The elements of OutlinePath, made without the path; false where FlattenedOutline is.
    bool OutlineElements(const TViewTransform& view,
                         std::vector<QPainterPath::Element>& elements) const;
    // The pieces of OutlinePath before they become cubic ones, in drawing units.
    void TraceOutlinePieces(TOutlineSink& sink) const;
    // Whether the outline curve is a closed figure (full ellipse, chord or pie).
    bool OutlineClosed() const { return IsFull() || ArcMode == arcChord || ArcMode == arcPie; }

    // The element table.
    bool HitPoint(const TViewContext& ctx, QPoint pixel) const override;
    void Draw(TDrawContext& ctx) const override;
    void AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const override;
    void Move(TRPoint offset) override;
    TRRect GetBounds(const TViewContext& ctx) const override;
    QRect GetFrameBounds() const override;
    QRect GetScreenRect(const TViewContext& ctx) const override;
    void AddNodeHandles(TNodeList& nodes) override;
    void Scale(TRPoint ref, double fx, double fy) override;
    void Shear(TRPoint ref, double sx, double sy) override;
    void Recalculate() override;
    void Rotate(TRPoint centre, double radians) override;
    void MirrorH(TRPoint axis) override;
    void MirrorV(TRPoint axis) override;
    TRPoint GetOrigin() const override;
    TRPoint GetCentre() const override { return Centre; }
    void ApplyDefaults() override;
    void ResetDefaults() override;
    bool SnapToElement(const TViewContext& ctx, TRPoint& point) const override;
    void CollectSnapPoints(std::vector<TRPoint>& points) const override;
    bool HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const override;
    void ExportSVG(TSvgWriter& svg) const override;
    void Store(TByteWriter& out, const TWriteContext& ctx) const override;
    void Load(TByteReader& in, TReadContext& ctx) override;
    TRPoint* NodePoint(int index) override;
    std::unique_ptr<TElement> Clone() const override;

private:
    // Applies a point transform to the frame points, the centre and both arc points.
    template <typename F> void TransformPoints(F&& transform);
    // Bounds of the outline, the arc points and (pie) the centre, scaled about the centre.
    TRRect PointBounds(double factor) const;
    void KeepCounterClockwise();
    void RoundAnglesToRaster();
    void RepairMinimumRadius();
    // The exact semi-axes (major, minor) from the conjugate radii to frame points 0 and 8.
    std::pair<double, double> ConjugateSemiAxes() const;
    // Places the 32 frame points on the ellipse c + a*cos(t)*u + b*sin(t)*v.
    void PlaceFrame(TRPoint centre, double a, double b, QPointF u, QPointF v);
    void DrawCentreMarks(TDrawContext& ctx) const;
    // The outline points in unrounded pixels.
    std::vector<QPointF> OutlinePixels(const TViewTransform& view) const;
};

} // namespace velto
