#pragma once
// TBemassung (kind 14): a dimension that measures a length (standard), a radius, a diameter or
// an angle and labels it with a measure text and two optional tolerance texts. The defining
// points are the master; everything else (lines, arrowheads, the texts' frames) is derived by
// RecalcDimension, which runs after every change and before every drawing.
#include "model/dimension_geometry.h"
#include "model/element.h"
#include "model/text.h"

#include <QString>

namespace velto {

struct TDimensionPreset;

// The dimension style a new dimension copies from the dimension defaults. The font fields only
// set the font of new measure texts; afterwards the texts carry their fonts.
struct TDimensionStyle {
    QString FontName = QStringLiteral("Arial");
    int32_t FontHeight = 32;
    bool Bold = false;
    bool Italic = true;
    TColor TextColor = 0x808080;
    int32_t ArrowAngle = 15;  // degrees
    int32_t ArrowLength = 30; // drawing units
    TColor ExtLineColor = 0x808080;
    TColor DimLineColor = 0x808080;
    bool DecimalPoint = true;   // every "," of the measure becomes "."
    int32_t DecimalFactor = 10; // 10 to the number of decimals: 1, 10, 100 or 1000
};

// The built-in dimension defaults, in force before the settings are read (SetDimensionDefaults).
TDimensionStyle BuiltInDimensionStyle();
// The dimension defaults of the presets (settings section "Bemassung").
TDimensionStyle DimensionStyleFromPreset(const TDimensionPreset& preset);

class TBemassung : public TElement {
public:
    // Defining points by kind: standard and diameter: the two measured points; radial: the
    // centre and the point on the circle (it gets the arrow); angular: the ends of the first
    // and the second leg and the vertex (DimPoint3).
    double DimOffset = 0; // signed distance of the dimension line (standard dimensions)
    TRPoint DimPoint1;
    TRPoint DimPoint2;
    TRPoint DimPoint3;
    TText MeasureText;
    TText UpperTolText;
    TText LowerTolText;
    TRPoint DimLinePoint; // handle through which the standard dimension line is dragged
    uint8_t DimKind = dimStandard;
    TDimensionStyle Style;
    bool ShowDiameterSign = false;
    bool AutoMeasure = true; // false: FixedText is shown instead of the measure
    QString Prefix;
    QString FixedText;
    QString Suffix;
    // Not stored: the scale of the page the dimension is on, which lengths are multiplied with.
    // The page sets it on its dimensions (SetDimensionScaleFactor) before they are drawn.
    double PageScaleFactor = 1.0;

    // A standard dimension with the current dimension defaults, all points at (0, 0).
    TBemassung();
    // What the dimension tool makes: the given kind with all defining points at the first
    // click, the diameter sign for diameters and the suffix "°" for angles.
    static std::unique_ptr<TBemassung> NewForTool(int dimKind, TRPoint firstClick);

    // The last formatted measure without sign, prefix and suffix (FixedText when not automatic).
    const QString& MeasureString() const { return measureString_; }
    const TDimensionGeometry& Geometry() const { return geometry_; }
    // The kind used for drawing: unknown kinds from damaged records count as standard.
    int EffectiveKind() const { return DimKind <= dimAngular ? int(DimKind) : int(dimStandard); }

    // Recomputes the measure text, the derived geometry and the text frames. Call it after
    // changing fields directly; every operation of the element does so itself.
    void RecalcDimension(const TTextVariableResolver& resolve = {});
    // Standard dimensions: the dimension line passes through the point (DimOffset follows it).
    void SetDimLineThrough(TRPoint point);
    // After the node editor moved NodePoint(index): the offset follows the dimension-line
    // handle; angular legs are made equal (P2 follows P1 and P3, P1 follows P2).
    void NodeMoved(int index);
    // "Fix dimension": the measure string becomes FixedText and the measure stops following
    // the points; "Unfix dimension" computes it again.
    void FixMeasure();
    void UnfixMeasure();
    // Sets the fonts of the three texts from the style: the measure text gets the style's font,
    // the tolerance texts the same font at half the height.
    void ApplyStyleFonts();
    // Selection honouring the switch: while dimensions are hidden nothing changes.
    void SetSelected(bool on, const TViewContext& ctx);

    // Element operations.
    bool HitPoint(const TViewContext& ctx, QPoint pixel) const override;
    void Draw(TDrawContext& ctx) const override;
    void AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const override {}
    void Move(TRPoint offset) override;
    TRRect GetBounds(const TViewContext& ctx) const override;
    QRect GetScreenRect(const TViewContext& ctx) const override;
    void AddNodeHandles(TNodeList& nodes) override;
    void Scale(TRPoint ref, double fx, double fy) override;
    void Shear(TRPoint ref, double sx, double sy) override;
    void Rotate(TRPoint centre, double radians) override;
    void MirrorH(TRPoint axis) override;
    void MirrorV(TRPoint axis) override;
    // Sets the flag of the dimension and of its three texts.
    void SetSelected(bool on) override;
    TRPoint GetOrigin() const override { return DimPoint1; }
    void ApplyDefaults() override;
    void ResetDefaults() override;
    bool SnapToElement(const TViewContext& ctx, TRPoint& point) const override;
    // Kind 0: P1, P2, E1, E2; radial and diameter: D1', D2'; angular: P1, P2, P3. The caller
    // leaves them out while only texts are moved (no context reaches this operation).
    void CollectSnapPoints(std::vector<TRPoint>& points) const override;
    bool HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const override;
    void ExportSVG(TSvgWriter& svg) const override;
    void Store(TByteWriter& out, const TWriteContext& ctx) const override;
    void Load(TByteReader& in, TReadContext& ctx) override;
    TRPoint* NodePoint(int index) override;
    std::unique_ptr<TElement> Clone() const override;

private:
    void UpdateMeasureText(const TTextVariableResolver& resolve);
    TDimensionInput GeometryInput() const;
    void PlaceTexts(const TDimensionInput& in);
    template <class F> void TransformPoints(F&& f);
    // After Scale, Shear, Rotate and the mirrors: equal legs for angles, then recalculation.
    void AfterTransform();
    // Makes the other leg of an angular dimension as long as the leading one.
    void EqualiseLegs(bool p1Leads);
    // The catch points of CollectSnapPoints.
    std::vector<TRPoint> CatchPoints() const;
    // The texts that take part in drawing, hit tests and bounds: the measure text and the
    // tolerance texts that are not empty.
    std::vector<const TText*> ShownTexts() const;
    // The lines in drawing units: extension lines or legs, and the dimension line or arc.
    std::vector<TRPointArray> LinePaths() const;
    bool ArrowheadsShown() const;
    void DrawLines(TDrawContext& ctx) const;

    QString measureString_;
    TDimensionGeometry geometry_;
};

// Sets the page scale on every dimension of a list, members of groups and components included.
void SetDimensionScaleFactor(TElementList& elements, double scaleFactor);

} // namespace velto
