/*
 * Turns the presets into editable template elements and back again. MakePresetTemplate builds one
 * element of the kind that belongs to a preset group, with fixed sample geometry, and marks it
 * selected. StorePresetTemplate sends the element to the Store helper of the group, which copies
 * its style fields into the matching TPresets section. Each group except Area first checks the
 * element's type, so an element of the wrong kind leaves the presets untouched. PresetTitleMessage
 * gives each group its message number.
 */
#include "properties/preset_templates.h"

#include "base/presets.h"
#include "model/bemassung.h"
#include "model/bezier.h"
#include "model/kontakt.h"
#include "model/lpunkt.h"
#include "model/polygon.h"
#include "model/polyline.h"
#include "model/text.h"
#include "model/text_rect.h"

#include <algorithm>

namespace velto {
namespace {

// ---- line figures (LD_, BEZ_LD_, FREI_LD_) ----

void StoreLine(const TOpenFigure& e, TLinePreset& p) {
    // Line, Bezier and Freehand presets share this layout, so one helper fills whichever section
    // the caller passes.
    p.C1 = e.LineColor;
    p.C2 = e.Color2;
    p.Breite = e.LineWidth;
    p.Stil = e.LineStyle;
    p.Zweifarbig = e.TwoColor;
    p.StartStyle = e.StartStyle;
    p.EndStyle = e.EndStyle;
    p.PfeilGroesse = e.ArrowSize;
    p.Inner = e.InnerLine;
    p.Quer = e.CrossStrokes;
    p.InnerColor = e.InnerLineColor;
    p.QuerColor = e.CrossStrokeColor;
}

// ---- filled elements (FD_) ----

void StoreArea(const TElement& e, TAreaPreset& p) {
    // Every field read here is on TElement, so the Area group needs no cast.
    p.LC = e.LineColor;
    p.FC = e.FillColor;
    p.Breite = e.LineWidth;
    p.Stil = e.ClosedLineStyle;
    p.Penstyle = e.FillStyle;
    p.Zweifarbig = e.TwoColor;
    p.PenColor2 = e.Color2;
    p.NoLine = e.NoLine;
    p.NoFill = e.NoFill;
    p.Inner = e.InnerLine;
    p.Quer = e.CrossStrokes;
    p.InnerColor = e.InnerLineColor;
    p.QuerColor = e.CrossStrokeColor;
    p.FillWidth = e.HatchWidth;
    p.FillDistance = e.HatchDistance;
}

// ---- texts (the five text sections) ----

void StoreText(const TTextFont& font, int height, int alignment, bool fill, TColor fillColour,
               TTextPreset& p) {
    p.Name = font.Name;
    // A height below 1 is stored as 1, so 0 or -5 both become 1.
    p.Height = std::max(1, height);
    p.Bold = font.Bold;
    p.Italic = font.Italic;
    p.Color = font.Color;
    p.Ausrichtung = alignment;
    p.TextFill = fill;
    p.TextFillColor = fillColour;
}

// TextRect has its own path in StorePresetTemplate; Text and any group not listed use
// presets.Text.
TTextPreset& TextSection(TPresetGroup group, TPresets& presets) {
    switch (group) {
    case TPresetGroup::Identifier:
        return presets.TextBez;
    case TPresetGroup::Value:
        return presets.TextWert;
    case TPresetGroup::Contact:
        return presets.TextKontakt;
    default:
        return presets.Text;
    }
}

// ---- dimensions ("Bemassung") ----

void StoreDimension(const TBemassung& d, TDimensionPreset& p) {
    p.Pfeilwinkel = d.Style.ArrowAngle;
    p.Pfeillaenge = d.Style.ArrowLength;
    p.NK = d.Style.DecimalFactor;
    p.Dezimalpunkt = d.Style.DecimalPoint;
    p.Col_Hilfslinie = d.Style.ExtLineColor;
    p.Col_Masslinie = d.Style.DimLineColor;
    p.Col_Text = d.Style.TextColor;
    p.Fontname = d.Style.FontName;
    p.Fonthoehe = d.Style.FontHeight;
    p.Font_Bold = d.Style.Bold;
    p.Font_Italic = d.Style.Italic;
}

// ---- junction points (LP_) ----

void StoreSolderPoint(const TLoetpunkt& e, TSolderPointPreset& p) {
    p.PWIDTH = e.LineWidth;
    p.PCOLOR = e.LineColor;
    // The preset keeps the dot size in a byte.
    p.PStyle = std::clamp(e.DotSize, 1, 255);
    p.BCOLOR = e.FillColor;
}

// Returns the element already selected, converted to the generic element pointer.
template <class T> TElementPtr Selected(std::unique_ptr<T> element) {
    element->SetSelected(true);
    return element;
}

// The text kinds take their own sections in their constructors and ApplyDefaults.
std::unique_ptr<TText> TextTemplate(TPresetGroup group) {
    // Contact texts are TKontakt, and every other text group uses a plain TText.
    std::unique_ptr<TText> text = group == TPresetGroup::Contact ? std::make_unique<TKontakt>()
                                                                 : std::make_unique<TText>();
    // The flags are set before ApplyDefaults, which runs next and applies the text kind's
    // defaults.
    text->IsIdentifierText = group == TPresetGroup::Identifier;
    text->IsValueText = group == TPresetGroup::Value;
    text->ApplyDefaults();
    // The text is laid out before it is placed at the origin.
    text->Layout();
    text->PlaceAt({0, 0});
    return text;
}

} // namespace

int PresetTitleMessage(TPresetGroup group) {
    switch (group) {
    case TPresetGroup::Line:
        return 4101;
    case TPresetGroup::Area:
        return 4115;
    case TPresetGroup::Dimension:
        return 4108;
    case TPresetGroup::Text:
        return 4109;
    case TPresetGroup::TextRect:
        return 4110;
    case TPresetGroup::Identifier:
        return 4116;
    case TPresetGroup::Value:
        return 4117;
    case TPresetGroup::Contact:
        return 4118;
    case TPresetGroup::SolderPoint:
        return 4102;
    case TPresetGroup::Bezier:
        return 4106;
    case TPresetGroup::Freehand:
        return 4120;
    }
    // Values outside the enum fall back to the Line message.
    return 4101;
}

TElementPtr MakePresetTemplate(TPresetGroup group) {
    // Every kind takes the current presets when it is made.
    switch (group) {
    case TPresetGroup::Line:
    case TPresetGroup::Freehand: {
        auto line = std::make_unique<TPolyLine>();
        // Freehand defaults are applied before the two sample points are set.
        if (group == TPresetGroup::Freehand) line->ApplyFreehandDefaults();
        line->Points = {{0, 0}, {100, 0}};
        return Selected(std::move(line));
    }
    case TPresetGroup::Bezier: {
        auto curve = std::make_unique<TBezier>();
        curve->Points = {{0, 0}, {30, -30}, {70, 30}, {100, 0}};
        return Selected(std::move(curve));
    }
    case TPresetGroup::Area: {
        // A polygon: the filled kind without a category of its own.
        auto area = std::make_unique<TPolygon>();
        area->Points = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        return Selected(std::move(area));
    }
    case TPresetGroup::Dimension: {
        auto dimension = std::make_unique<TBemassung>();
        // The first point stays at its default; RecalcDimension runs after the second point is
        // set.
        dimension->DimPoint2 = {100, 0};
        dimension->RecalcDimension();
        return Selected(std::move(dimension));
    }
    case TPresetGroup::TextRect:
        return Selected(std::make_unique<TTextRect>());
    case TPresetGroup::SolderPoint:
        return Selected(std::make_unique<TLoetpunkt>());
    case TPresetGroup::Text:
    case TPresetGroup::Identifier:
    case TPresetGroup::Value:
    case TPresetGroup::Contact:
        return Selected(TextTemplate(group));
    }
    // Only a value outside the enum gives no template.
    return nullptr;
}

void StorePresetTemplate(TPresetGroup group, const TElement& element, TPresets& presets) {
    switch (group) {
    case TPresetGroup::Line:
    case TPresetGroup::Freehand:
    case TPresetGroup::Bezier:
        if (const auto* line = dynamic_cast<const TOpenFigure*>(&element))
            StoreLine(*line, group == TPresetGroup::Line     ? presets.Line
                             : group == TPresetGroup::Bezier ? presets.Bezier
                                                             : presets.Freehand);
        return;
    case TPresetGroup::Area:
        // Stored without a type check, because StoreArea reads only fields of TElement.
        StoreArea(element, presets.Area);
        return;
    case TPresetGroup::Dimension:
        if (const auto* d = dynamic_cast<const TBemassung*>(&element))
            StoreDimension(*d, presets.Dimension);
        return;
    case TPresetGroup::TextRect:
        if (const auto* f = dynamic_cast<const TTextRect*>(&element))
            StoreText(f->Font, f->TextHeight, f->Alignment, f->TextFill, f->TextFillColor,
                      presets.TextRect);
        return;
    case TPresetGroup::SolderPoint:
        if (const auto* j = dynamic_cast<const TLoetpunkt*>(&element))
            StoreSolderPoint(*j, presets.SolderPoint);
        return;
    case TPresetGroup::Text:
    case TPresetGroup::Identifier:
    case TPresetGroup::Value:
    case TPresetGroup::Contact:
        if (const auto* t = dynamic_cast<const TText*>(&element))
            StoreText(t->Font, t->TextHeight, t->Alignment, t->TextFill, t->TextFillColor,
                      TextSection(group, presets));
        return;
    }
}

} // namespace velto
