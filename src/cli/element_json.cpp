// The stored fields of each element kind as JSON members, in record order and under the field
// names of the element records. Only what a file keeps (after the reader's upgrades) is written;
// derived data (arc points, laid-out glyphs, dimension geometry) is left out.
#include "cli/json_dump.h"
#include "cli/json_fields.h"
#include "model/bemassung.h"
#include "model/bezier.h"
#include "model/gruppe.h"
#include "model/kontakt.h"
#include "model/kreis.h"
#include "model/linie.h"
#include "model/pixel_bitmap.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/text_rect.h"
#include "model/bauteil.h"
#include "model/lpunkt.h"
#include "model/polygon.h"
#include "model/text.h"

namespace velto::cli {
namespace {

using TFields = TJsonFields;

// The fields every element record starts with. All kind writers call it first except the component
// and the group, which write none of these fields; WriteElementJson also falls back to it alone
// for kinds it cannot write.
void commonRecord(TFields f, const TElement& e) {
    f.Bool("NoLine", e.NoLine);
    f.Bool("NoFill", e.NoFill);
    f.Int("LineWidth", e.LineWidth);
    f.Int("LineColor", e.LineColor);
    f.Int("LineStyle", e.LineStyle);
    f.Int("FillColor", e.FillColor);
    f.Int("FillStyle", e.FillStyle);
    f.Bool("FormSheet", e.FormSheet);
}

// InnerLine, CrossStrokes and their colours; closed figures add the hatch.
void strokeFields(TFields f, const TElement& e, bool hatch) {
    f.Bool("InnerLine", e.InnerLine);
    f.Bool("CrossStrokes", e.CrossStrokes);
    f.Int("InnerLineColor", e.InnerLineColor);
    f.Int("CrossStrokeColor", e.CrossStrokeColor);
    // Open figures pass false, so their objects have no HatchWidth or HatchDistance keys at all,
    // rather than keys holding zero.
    if (!hatch) return;
    f.Int("HatchWidth", e.HatchWidth);
    f.Int("HatchDistance", e.HatchDistance);
}

// Closed figures store TwoColor before Color2.
void closedOutline(TFields f, const TElement& e) {
    // Shared by polygon, circle and rectangle; open figures write Color2 and TwoColor themselves,
    // in the opposite order.
    f.Bool("TwoColor", e.TwoColor);
    f.Int("Color2", e.Color2);
    f.Int("ClosedLineStyle", e.ClosedLineStyle);
}

void openFigure(TFields f, const TOpenFigure& e) {
    commonRecord(f, e);
    f.Points("Points", e.Points);
    // Color2 comes before TwoColor here, the reverse of closedOutline, because the open-figure
    // record stores them in this order.
    f.Int("Color2", e.Color2);
    f.Bool("TwoColor", e.TwoColor);
    f.Int("StartStyle", e.StartStyle);
    f.Int("EndStyle", e.EndStyle);
    f.Int("ArrowSize", e.ArrowSize);
    strokeFields(f, e, false);
}

void polygon(TFields f, const TPolygon& e) {
    commonRecord(f, e);
    f.Points("Points", e.Points);
    closedOutline(f, e);
    strokeFields(f, e, true);
}

void circle(TFields f, const TKreis& e) {
    commonRecord(f, e);
    f.Points("FramePoints", e.FramePoints);
    f.Point("Centre", e.Centre);
    f.Float("StartAngle", e.StartAngle);
    f.Float("EndAngle", e.EndAngle);
    closedOutline(f, e);
    f.Int("ArcMode", e.ArcMode);
    strokeFields(f, e, true);
}

void rectangle(TFields f, const TRechteck& e) {
    commonRecord(f, e);
    f.Points("Corners", e.Corners);
    f.Point("RadiusHandle", e.RadiusHandle);
    f.Float("CornerRadius", e.CornerRadius);
    closedOutline(f, e);
    f.Int("CornerStyle", e.CornerStyle);
    strokeFields(f, e, true);
}

void fontFields(TFields f, const TTextFont& font, int32_t height) {
    f.String("FontName", font.Name);
    // StyleBits packs the font's style into one integer, so the style is one Int field rather than
    // several Bool fields.
    f.Int("FontStyle", font.StyleBits());
    f.Int("FontColor", font.Color);
    // The height is a separate parameter because TText and TTextRect keep TextHeight beside the
    // font, not inside it.
    f.Int("TextHeight", height);
}

// The text record; a contact adds its name, which follows the record.
void textRecord(TFields f, const TText& e) {
    commonRecord(f, e);
    f.Points("TextCorners", e.TextCorners);
    f.String("SourceText", e.SourceText);
    fontFields(f, e.Font, e.TextHeight);
    f.Int("Alignment", e.Alignment);
    f.Bool("LinkTargetReleased", e.LinkTargetReleased);
    f.String("ExternalLink", e.ExternalLink);
    f.Guid("LinkId", e.LinkId);
    f.Guid("LinkTargetId", e.LinkTargetId);
    f.Bool("TextFill", e.TextFill);
    f.Int("TextFillColor", e.TextFillColor);
    f.Bool("ReverseDirection", e.ReverseDirection);
    f.String("DisplayText", e.DisplayText);
    // ContactName needs both the contact kind and a real TKontakt; a TText marked as a contact but
    // of another type silently gets no ContactName key.
    if (e.Kind == kindKontakt)
        if (auto* contact = dynamic_cast<const TKontakt*>(&e))
            f.String("ContactName", contact->ContactName);
}

// A text held by a component or a dimension: a text record without a kind.
void textObject(TFields f, const char* key, const TText& text) {
    // Unlike WriteElementJson, no "kind" key is written, so these held texts show only their
    // record fields under the given key.
    f.Json.Key(key);
    f.Json.BeginObject();
    textRecord(f, text);
    f.Json.EndObject();
}

void textFrame(TFields f, const TTextRect& e) {
    commonRecord(f, e);
    f.Points("TextCorners", e.TextCorners);
    f.Int("Alignment", e.Alignment);
    fontFields(f, e.Font, e.TextHeight);
    // Lines is copied into a std::vector<QString> because that is the container Strings is given
    // here; the copy keeps the line order.
    const std::vector<QString> lines(e.Lines.begin(), e.Lines.end());
    f.Strings("Lines", lines);
    f.Bool("TextFill", e.TextFill);
    f.Int("TextFillColor", e.TextFillColor);
    f.Bool("WordWrap", e.WordWrap);
    f.Bool("VCentre", e.VCentre);
}

// The "Members" key is always written; a null Members() list gives an empty array. Each member
// goes back through WriteElementJson, so nested groups become nested objects to any depth.
void members(TFields f, const TElement& e) {
    f.Json.Key("Members");
    f.Json.BeginArray();
    if (const TElementList* list = e.Members())
        for (const TElementPtr& member : *list)
            WriteElementJson(f.Json, *member);
    f.Json.EndArray();
}

void component(TFields f, const TBauteil& e) {
    // A component has no common record of its own; its symbol is an object holding only a Members
    // array, followed by its two texts as objects without kind.
    f.Json.Key("Symbol");
    f.Json.BeginObject();
    members(f, e.Symbol);
    f.Json.EndObject();
    textObject(f, "IdentifierText", e.IdentifierText);
    textObject(f, "ValueText", e.ValueText);
    f.Bool("AutoNumber", e.AutoNumber);
    f.Bool("AskOnInsert", e.AskOnInsert);
    f.Bool("ValueVisible", e.ValueVisible);
    f.Bool("IdentifierVisible", e.IdentifierVisible);
    f.String("LibraryName", e.LibraryName);
    f.String("Identifier", e.Identifier);
    f.Int("Number", e.Number);
    f.Point("AnchorOffset", e.AnchorOffset);
    f.Int("EditorGrid", e.EditorGrid);
    f.Bool("InPartsList", e.InPartsList);
    f.Strings("PartsListTexts", e.PartsListTexts);
    f.Bool("IsParent", e.IsParent);
    f.Int("ComponentId", e.ComponentId);
    f.Int("ParentId", e.ParentId);
    f.Bool("FreeSnap", e.FreeSnap);
}

void junction(TFields f, const TLoetpunkt& e) {
    commonRecord(f, e);
    f.Point("Position", e.Position);
    f.Int("DotSize", e.DotSize);
}

void picture(TFields f, const TPixelBitmap& e) {
    commonRecord(f, e);
    f.Points("PictureCorners", e.PictureCorners);
    // Only the bitmap's width and height are written, never its pixels.
    f.Int("BitmapWidth", e.Bitmap.width());
    f.Int("BitmapHeight", e.Bitmap.height());
    f.Int("PictureId", e.PictureId);
}

void dimension(TFields f, const TBemassung& e) {
    commonRecord(f, e);
    textObject(f, "MeasureText", e.MeasureText);
    textObject(f, "UpperTolText", e.UpperTolText);
    textObject(f, "LowerTolText", e.LowerTolText);
    f.Int("DimKind", e.DimKind);
    f.Point("DimPoint1", e.DimPoint1);
    f.Point("DimPoint2", e.DimPoint2);
    f.Point("DimPoint3", e.DimPoint3);
    f.Point("DimLinePoint", e.DimLinePoint);
    f.Double("DimOffset", e.DimOffset);
    f.Bool("ShowDiameterSign", e.ShowDiameterSign);
    f.Bool("AutoMeasure", e.AutoMeasure);
    f.String("Prefix", e.Prefix);
    f.String("FixedText", e.FixedText);
    f.String("Suffix", e.Suffix);
    // The dimension style fields sit directly in the dimension object, not in a nested "Style"
    // object.
    f.Int("ArrowAngle", e.Style.ArrowAngle);
    f.Int("ArrowLength", e.Style.ArrowLength);
    f.Int("ExtLineColor", e.Style.ExtLineColor);
    f.Int("DimLineColor", e.Style.DimLineColor);
    f.Bool("DecimalPoint", e.Style.DecimalPoint);
    f.Int("DecimalFactor", e.Style.DecimalFactor);
}

// The legacy line writes only its two end points after the common fields.
void legacyLine(TFields f, const TLinie& e) {
    commonRecord(f, e);
    f.Point("Start", e.Start);
    f.Point("End", e.End);
}

// The fields of the element's kind; false when the object is not of the type its kind names.
template <typename T, typename Write> bool as(TFields f, const TElement& e, Write write) {
    // The write happens only after the cast succeeds, so a false result means nothing was written
    // and the caller can still write the common fields without duplicate keys.
    const T* typed = dynamic_cast<const T*>(&e);
    if (!typed) return false;
    write(f, *typed);
    return true;
}

// Chooses the writer by the stored kind, not by the object's type; an unknown kind, or an object
// whose type does not match its kind, returns false.
bool kindFields(TFields f, const TElement& e) {
    switch (e.Kind) {
    case kindLinie:
        return as<TLinie>(f, e, legacyLine);
    case kindKreis:
        return as<TKreis>(f, e, circle);
    case kindRechteck:
        return as<TRechteck>(f, e, rectangle);
    case kindText:
    case kindKontakt:
        // Text and contact share the TText writer; textRecord itself adds the contact name.
        return as<TText>(f, e, textRecord);
    case kindPolyLine:
    case kindBezier:
        // Polylines and Béziers have the same record and both go through TOpenFigure.
        return as<TOpenFigure>(f, e, openFigure);
    case kindPolygon:
        return as<TPolygon>(f, e, polygon);
    case kindGruppe:
        // A group is written without a type check and without common fields, so it always
        // succeeds.
        members(f, e);
        return true;
    case kindBauteil:
        return as<TBauteil>(f, e, component);
    case kindLoetpunkt:
        return as<TLoetpunkt>(f, e, junction);
    case kindPixelBitmap:
        return as<TPixelBitmap>(f, e, picture);
    case kindTextRect:
        return as<TTextRect>(f, e, textFrame);
    case kindBemassung:
        return as<TBemassung>(f, e, dimension);
    default:
        return false;
    }
}

} // namespace

void WriteElementJson(TJsonWriter& json, const TElement& element) {
    json.BeginObject();
    json.Key("kind");
    json.Int(element.Kind);
    // An element whose type the dump does not know still shows its common fields.
    if (!kindFields(TFields{json}, element)) commonRecord(TFields{json}, element);
    json.EndObject();
}

} // namespace velto::cli
