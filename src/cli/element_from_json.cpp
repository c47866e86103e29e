// The elements of velto-cli make: each kind takes the members its dump writes (element_json.cpp
// is the other direction, under the same names), and afterwards does what reading its record
// does, so the element is complete before it is written.
#include "cli/json_make_context.h"
#include "model/bauteil.h"
#include "model/bemassung.h"
#include "model/bezier.h"
#include "model/gruppe.h"
#include "model/kontakt.h"
#include "model/kreis.h"
#include "model/lpunkt.h"
#include "model/pixel_bitmap.h"
#include "model/polygon.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/text.h"
#include "model/text_rect.h"

#include <QDir>
#include <QImageReader>
#include <algorithm>
#include <array>

namespace velto::cli {
namespace {

// Pairs a kind number with the name a description may give instead; kindOf searches kKindNames by
// name and by number.
struct TKindName {
    int Kind;
    const char* Name;
};

// The names a description may give instead of the kind number.
constexpr TKindName kKindNames[] = {
    {kindKreis, "circle"},     {kindRechteck, "rectangle"}, {kindText, "text"},
    {kindPolyLine, "polyline"}, {kindPolygon, "polygon"},    {kindGruppe, "group"},
    {kindBauteil, "component"}, {kindLoetpunkt, "junction"}, {kindPixelBitmap, "picture"},
    {kindTextRect, "text-frame"}, {kindKontakt, "contact"},  {kindBezier, "bezier"},
    {kindBemassung, "dimension"},
};

// Reads "kind" as either a name from kKindNames or a number from 0 to 255 that must also appear in
// that table. A number in range that no entry carries is refused. Either way, the result is always
// a kind that kindFields handles.
int kindOf(TMembers& m) {
    const TJsonValue* v = m.Take("kind");
    if (!v) ThrowAt(m.Object(), m.Path(), QStringLiteral("an element needs its \"kind\""));
    if (v->IsString()) {
        for (const TKindName& k : kKindNames)
            if (v->Text == QLatin1String(k.Name)) return k.Kind;
        ThrowAt(*v, m.PathOf("kind"), QStringLiteral("unknown kind \"%1\"").arg(v->Text));
    }
    const int kind = int(JsonInteger(*v, m.PathOf("kind"), 0, 255));
    for (const TKindName& k : kKindNames)
        if (k.Kind == kind) return kind;
    ThrowAt(*v, m.PathOf("kind"), QStringLiteral("no element kind has the number %1").arg(kind));
}

// Fills a fixed-size point array only when the key is present; otherwise the element's defaults
// stay. The count must equal N exactly: for N = 4, three or five points are rejected with "4
// points expected", reported at the key itself.
template <size_t N> void fixedPoints(TMembers& m, const char* key, std::array<TRPoint, N>& out) {
    if (!m.Has(key)) return;
    std::vector<TRPoint> points;
    m.Points(key, points);
    if (points.size() != N) ThrowAt(*m.Take(key), m.PathOf(key), QStringLiteral("%1 points expected").arg(N));
    std::copy(points.begin(), points.end(), out.begin());
}

// "Rect": [left, top, right, bottom], which no dump holds: a box written the short way.
std::optional<TRRect> box(TMembers& m) {
    const TJsonValue* v = m.Take("Rect");
    if (!v) return std::nullopt;
    if (!v->IsArray() || v->Items.size() != 4) ThrowAt(*v, m.PathOf("Rect"), QStringLiteral("[left, top, right, bottom] expected"));
    TRRect r;
    r.Left = JsonFloat(v->Items[0], m.PathOf("Rect"));
    r.Top = JsonFloat(v->Items[1], m.PathOf("Rect"));
    r.Right = JsonFloat(v->Items[2], m.PathOf("Rect"));
    r.Bottom = JsonFloat(v->Items[3], m.PathOf("Rect"));
    return NormalizedRect(r);
}

// The error points at the second key, so a description giving both "Corners" and "Rect" is
// reported at "Rect".
void excludes(TMembers& m, const char* key, const char* other) {
    if (m.Has(key) && m.Has(other))
        ThrowAt(*m.Take(other), m.PathOf(other), QStringLiteral("give either \"%1\" or \"%2\"").arg(QLatin1String(key), QLatin1String(other)));
}

// Reads the members shared by every kind that calls it. As the presets in fontFields and
// textRecord rely on, an absent key leaves the field as it was.
void commonRecord(TMembers& m, TElement& e) {
    m.Bool("NoLine", e.NoLine);
    m.Bool("NoFill", e.NoFill);
    m.Int("LineWidth", e.LineWidth);
    m.Colour("LineColor", e.LineColor);
    m.Int("LineStyle", e.LineStyle);
    m.Colour("FillColor", e.FillColor);
    m.Int("FillStyle", e.FillStyle);
    m.Bool("FormSheet", e.FormSheet);
}

// Hatch width and distance are read only for closed shapes (circle, rectangle, polygon); open
// figures pass false.
void strokeFields(TMembers& m, TElement& e, bool hatch) {
    m.Bool("InnerLine", e.InnerLine);
    m.Bool("CrossStrokes", e.CrossStrokes);
    m.Colour("InnerLineColor", e.InnerLineColor);
    m.Colour("CrossStrokeColor", e.CrossStrokeColor);
    if (!hatch) return;
    m.Int("HatchWidth", e.HatchWidth);
    m.Int("HatchDistance", e.HatchDistance);
}

void closedOutline(TMembers& m, TElement& e) {
    m.Bool("TwoColor", e.TwoColor);
    m.Colour("Color2", e.Color2);
    m.Int("ClosedLineStyle", e.ClosedLineStyle);
}

// The least counts used are 2 for a polyline, 3 for a polygon and 4 for a Bezier curve.
void pointList(TMembers& m, std::vector<TRPoint>& points, size_t least, const char* what) {
    m.Points("Points", points);
    if (points.size() < least)
        ThrowAt(m.Object(), m.Path(), QStringLiteral("a %1 needs at least %2 \"Points\"").arg(QLatin1String(what)).arg(least));
}

void openFigure(TMembers& m, TOpenFigure& e, size_t least, const char* what) {
    commonRecord(m, e);
    pointList(m, e.Points, least, what);
    m.Colour("Color2", e.Color2);
    m.Bool("TwoColor", e.TwoColor);
    m.Int("StartStyle", e.StartStyle);
    m.Int("EndStyle", e.EndStyle);
    m.Int("ArrowSize", e.ArrowSize);
    strokeFields(m, e, false);
}

void polygon(TMembers& m, TPolygon& e) {
    commonRecord(m, e);
    pointList(m, e.Points, 3, "polygon");
    closedOutline(m, e);
    strokeFields(m, e, true);
}

// A circle gives its 32 frame points, or (only here) its centre and "Radius": one number, or
// [rx, ry] for an ellipse.
TElementPtr circle(TMembers& m) {
    // Only one way of giving the shape is allowed; giving both "FramePoints" and "Radius" is an
    // error reported at "Radius".
    excludes(m, "FramePoints", "Radius");
    std::unique_ptr<TKreis> e;
    if (const TJsonValue* r = m.Take("Radius")) {
        TRPoint centre;
        if (!m.Has("Centre")) ThrowAt(*r, m.PathOf("Radius"), QStringLiteral("\"Radius\" needs the \"Centre\""));
        m.Point("Centre", centre);
        float rx = 0, ry = 0;
        // A two-number array gives separate radii, for example [30, 10] for a flat ellipse;
        // anything else must be a single number used for both.
        if (r->IsArray() && r->Items.size() == 2) {
            rx = JsonFloat(r->Items[0], m.PathOf("Radius"));
            ry = JsonFloat(r->Items[1], m.PathOf("Radius"));
        } else {
            rx = ry = JsonFloat(*r, m.PathOf("Radius"));
        }
        e = TKreis::FromCentre(centre, rx, ry);
    } else {
        e = std::make_unique<TKreis>();
        if (!m.Has("FramePoints"))
            ThrowAt(m.Object(), m.Path(), QStringLiteral("a circle needs its \"FramePoints\", or its \"Centre\" and \"Radius\""));
        m.Points("FramePoints", e->FramePoints);
        // Exactly kFramePointCount points are required; "Centre" is optional here and keeps its
        // default when left out.
        if (e->FramePoints.size() != TKreis::kFramePointCount)
            ThrowAt(*m.Take("FramePoints"), m.PathOf("FramePoints"), QStringLiteral("%1 points expected").arg(TKreis::kFramePointCount));
        m.Point("Centre", e->Centre);
    }
    commonRecord(m, *e);
    m.Float("StartAngle", e->StartAngle);
    m.Float("EndAngle", e->EndAngle);
    closedOutline(m, *e);
    m.Int("ArcMode", e->ArcMode);
    strokeFields(m, *e, true);
    // Runs last, once the frame, angles and ArcMode are all set.
    e->DeriveArcPoints();
    return e;
}

// Corners and the radius handle as stored, or "Rect" and "CornerRadius".
void rectangle(TMembers& m, TRechteck& e) {
    commonRecord(m, e);
    excludes(m, "Corners", "Rect");
    excludes(m, "RadiusHandle", "Rect");
    // Read before the branch so both "Rect" and stored corners without a handle can use it. When
    // "RadiusHandle" is given, the handle decides and CornerRadius is not applied.
    float radius = 0;
    m.Float("CornerRadius", radius);
    if (const auto r = box(m)) {
        e.SetRect(*r, radius);
    } else {
        fixedPoints(m, "Corners", e.Corners);
        if (m.Has("RadiusHandle")) {
            m.Point("RadiusHandle", e.RadiusHandle);
            e.Recalculate();
        } else {
            e.SetCornerRadius(radius);
        }
    }
    closedOutline(m, e);
    m.Int("CornerStyle", e.CornerStyle);
    strokeFields(m, e, true);
}

// The font of a text or text frame, and its height (at least 1, as reading makes it).
TTextFont fontFields(TMembers& m, TTextFont font, int32_t& height) {
    m.String("FontName", font.Name);
    uint8_t style = font.StyleBits();
    // The style bits pass through a plain integer, so an absent "FontStyle" keeps the font's
    // current bits.
    m.Int("FontStyle", style);
    font.SetStyleBits(style);
    m.Colour("FontColor", font.Color);
    m.Int("TextHeight", height);
    // Clamped as reading does: a "TextHeight" of 0 or -5 becomes 1.
    height = std::max(1, height);
    return font;
}

// The text record; its corners, or (only here) "At", the anchor of the laid-out text: the top
// left, top centre or top right by Alignment.
void textRecord(TMembers& m, TText& e, const TMakeContext& ctx) {
    commonRecord(m, e);
    excludes(m, "TextCorners", "At");
    // Whether corners were given is noted before they are read; at the end it decides whether "At"
    // places the text.
    const bool corners = m.Has("TextCorners");
    fixedPoints(m, "TextCorners", e.TextCorners);
    m.String("SourceText", e.SourceText);
    e.SetFont(fontFields(m, e.Font, e.TextHeight));
    m.Int("Alignment", e.Alignment);
    m.Bool("LinkTargetReleased", e.LinkTargetReleased);
    m.String("ExternalLink", e.ExternalLink);
    // A default identity made from the element's path is set first, so an explicit "LinkId"
    // overrides it.
    e.LinkId = ctx.LinkId(m.Path());
    m.Guid("LinkId", e.LinkId);
    m.Guid("LinkTargetId", e.LinkTargetId);
    m.Bool("TextFill", e.TextFill);
    m.Colour("TextFillColor", e.TextFillColor);
    m.Bool("ReverseDirection", e.ReverseDirection);
    // DisplayText defaults to the source text and is replaced only when given.
    e.DisplayText = e.SourceText;
    m.String("DisplayText", e.DisplayText);
    e.LayoutDirty = true;
    // The layout is rebuilt before PlaceAt, which positions the laid-out text by its anchor;
    // LayoutDirty forces the rebuild.
    e.Layout();
    if (!corners) {
        TRPoint at;
        m.Point("At", at);
        e.PlaceAt(at);
    }
}

// A text held by a component or a dimension: the keys of a text without a kind. Left out, it
// keeps what the holder gave it, with an identity of its own place.
void textObject(TMembers& m, const char* key, TText& text, const TMakeContext& ctx) {
    const TJsonValue* v = m.Take(key);
    // An empty object stands in for a missing key, so inner still carries the path from which the
    // text's own LinkId is made.
    TJsonValue empty;
    empty.Type = TJsonValue::TType::Object;
    TMembers inner(v ? *v : empty, m.PathOf(key));
    if (v) {
        textRecord(inner, text, ctx);
        // The nested object gets its own Finish, separate from the holder's.
        inner.Finish();
    } else {
        text.LinkId = ctx.LinkId(inner.Path());
    }
}

void textFrame(TMembers& m, TTextRect& e) {
    commonRecord(m, e);
    excludes(m, "TextCorners", "Rect");
    // A box becomes four corners in the order top-left, top-right, bottom-right, bottom-left;
    // "TextCorners" cannot also be given.
    if (const auto r = box(m))
        e.TextCorners = {TRPoint{r->Left, r->Top}, TRPoint{r->Right, r->Top}, TRPoint{r->Right, r->Bottom}, TRPoint{r->Left, r->Bottom}};
    fixedPoints(m, "TextCorners", e.TextCorners);
    m.Int("Alignment", e.Alignment);
    e.Font = fontFields(m, e.Font, e.TextHeight);
    m.Strings("Lines", e.Lines);
    // A frame always keeps at least one line: an absent or empty "Lines" gives one empty line.
    if (e.Lines.isEmpty()) e.Lines << QString();
    m.Bool("TextFill", e.TextFill);
    m.Colour("TextFillColor", e.TextFillColor);
    m.Bool("WordWrap", e.WordWrap);
    m.Bool("VCentre", e.VCentre);
    e.RebuildLines();
}

void members(TMembers& m, TElementList& list, const TMakeContext& ctx) {
    const TJsonValue* v = m.Take("Members");
    if (!v) return;
    if (!v->IsArray()) ThrowAt(*v, m.PathOf("Members"), QStringLiteral("an array of elements expected"));
    for (size_t i = 0; i < v->Items.size(); ++i)
        list.push_back(ElementFromJson(v->Items[i], ctx, m.PathOf("Members") + QStringLiteral("[%1]").arg(i)));
}

void group(TMembers& m, TGruppe& e, const TMakeContext& ctx) {
    members(m, *e.Members(), ctx);
    // A non-empty group takes its form-sheet flag from its last member; an empty group keeps its
    // own.
    if (!e.IsEmpty()) e.SetFormSheet(e.Members()->back()->FormSheet);
}

void component(TMembers& m, TBauteil& e, const TMakeContext& ctx) {
    if (const TJsonValue* symbol = m.Take("Symbol")) {
        TMembers inner(*symbol, m.PathOf("Symbol"));
        group(inner, e.Symbol, ctx);
        inner.Finish();
    }
    // Checked before textObject reads the key. Only an IdentifierText with its own "SourceText"
    // keeps its text; otherwise RefreshIdentifierText below fills it from the identifier.
    const bool identifierText = m.Has("IdentifierText") && m.Take("IdentifierText")->Find(QStringLiteral("SourceText"));
    textObject(m, "IdentifierText", e.IdentifierText, ctx);
    textObject(m, "ValueText", e.ValueText, ctx);
    m.Bool("AutoNumber", e.AutoNumber);
    m.Bool("AskOnInsert", e.AskOnInsert);
    m.Bool("ValueVisible", e.ValueVisible);
    m.Bool("IdentifierVisible", e.IdentifierVisible);
    m.String("LibraryName", e.LibraryName);
    m.String("Identifier", e.Identifier);
    m.Int("Number", e.Number);
    m.Point("AnchorOffset", e.AnchorOffset);
    m.Int("EditorGrid", e.EditorGrid);
    m.Bool("InPartsList", e.InPartsList);
    if (const TJsonValue* v = m.Take("PartsListTexts")) {
        // The array must hold exactly as many strings as PartsListTexts has entries.
        if (!v->IsArray() || v->Items.size() != e.PartsListTexts.size())
            ThrowAt(*v, m.PathOf("PartsListTexts"), QStringLiteral("an array of 4 strings expected"));
        for (size_t i = 0; i < e.PartsListTexts.size(); ++i)
            e.PartsListTexts[i] = JsonString(v->Items[i], m.PathOf("PartsListTexts"));
    }
    m.Bool("IsParent", e.IsParent);
    // A default identity from the path is set first, so an explicit "ComponentId" overrides it.
    e.ComponentId = ctx.ComponentId(m.Path());
    m.Int("ComponentId", e.ComponentId);
    m.Int("ParentId", e.ParentId);
    m.Bool("FreeSnap", e.FreeSnap);
    // Without a text of its own the identifier label shows the identifier, as placing a
    // component from the library does.
    if (!identifierText) e.RefreshIdentifierText();
    // SetNumber runs after every field is read and after the identifier text is refreshed, using
    // the number as given or as defaulted.
    e.SetNumber(e.Number);
    // The component's form-sheet flag follows its identifier text.
    e.SetFormSheet(e.IdentifierText.FormSheet);
}

void junction(TMembers& m, TLoetpunkt& e) {
    commonRecord(m, e);
    m.Point("Position", e.Position);
    m.Int("DotSize", e.DotSize);
}

// The pixels are no part of a dump: a picture is read from "PictureFile" (a path relative to the
// description's folder; PNG, JPEG, BMP or SVG), or made blank in the size the dump names.
void picture(TMembers& m, TPixelBitmap& e, const TMakeContext& ctx) {
    commonRecord(m, e);
    excludes(m, "PictureFile", "BitmapWidth");
    excludes(m, "PictureFile", "BitmapHeight");
    if (const TJsonValue* file = m.Take("PictureFile")) {
        const QString name = JsonString(*file, m.PathOf("PictureFile"));
        // Relative names are resolved against ctx.Options.BaseFolder; QDir::filePath leaves an
        // absolute name unchanged.
        const QString path = QDir(ctx.Options.BaseFolder).filePath(name);
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull())
            ThrowAt(*file, m.PathOf("PictureFile"), QStringLiteral("cannot read the picture \"%1\": %2").arg(path, reader.errorString()));
        e.SetPicture(image);
    } else {
        // Without a file, the picture is blank white and 1 by 1 pixel unless sizes are given.
        int32_t width = 1, height = 1;
        m.Int("BitmapWidth", width);
        m.Int("BitmapHeight", height);
        // The area is multiplied in 64 bits, so 50000 x 50000 is refused as 2.5 billion pixels
        // instead of wrapping; the limit is 100 million pixels.
        if (width < 1 || height < 1 || int64_t(width) * height > 100'000'000)
            ThrowAt(m.Object(), m.Path(), QStringLiteral("a picture of %1 x %2 pixels cannot be made").arg(width).arg(height));
        QImage blank(width, height, QImage::Format_RGB888);
        blank.fill(Qt::white);
        e.SetPicture(blank);
    }
    if (m.Has("PictureCorners")) {
        fixedPoints(m, "PictureCorners", e.PictureCorners);
    } else {
        const float w = float(e.Bitmap.width()), h = float(e.Bitmap.height());
        // Without stored corners, the picture spans its own pixel size from the origin: 640 x 480
        // gives (0,0), (640,0), (640,480), (0,480).
        e.PictureCorners = {TRPoint{0, 0}, TRPoint{w, 0}, TRPoint{w, h}, TRPoint{0, h}};
    }
    // A default identity from the path is set first, so an explicit "PictureId" overrides it.
    e.PictureId = ctx.PictureId(m.Path());
    m.Int("PictureId", e.PictureId);
}

void dimension(TMembers& m, TBemassung& e, const TMakeContext& ctx) {
    commonRecord(m, e);
    textObject(m, "MeasureText", e.MeasureText, ctx);
    textObject(m, "UpperTolText", e.UpperTolText, ctx);
    textObject(m, "LowerTolText", e.LowerTolText, ctx);
    m.Int("DimKind", e.DimKind);
    m.Point("DimPoint1", e.DimPoint1);
    m.Point("DimPoint2", e.DimPoint2);
    m.Point("DimPoint3", e.DimPoint3);
    m.Point("DimLinePoint", e.DimLinePoint);
    m.Double("DimOffset", e.DimOffset);
    m.Bool("ShowDiameterSign", e.ShowDiameterSign);
    m.Bool("AutoMeasure", e.AutoMeasure);
    m.String("Prefix", e.Prefix);
    m.String("FixedText", e.FixedText);
    m.String("Suffix", e.Suffix);
    m.Int("ArrowAngle", e.Style.ArrowAngle);
    m.Int("ArrowLength", e.Style.ArrowLength);
    m.Colour("ExtLineColor", e.Style.ExtLineColor);
    m.Colour("DimLineColor", e.Style.DimLineColor);
    m.Bool("DecimalPoint", e.Style.DecimalPoint);
    m.Int("DecimalFactor", e.Style.DecimalFactor);
    // Runs once, after the points, offset, texts and style have all been read.
    e.RecalcDimension();
}

// Installs a fresh element of type T in holder and returns it typed, so each case fills the
// element that kindFields returns.
template <typename T> T& make(TElementPtr& holder) {
    holder = std::make_unique<T>();
    return static_cast<T&>(*holder);
}

TElementPtr kindFields(int kind, TMembers& m, const TMakeContext& ctx) {
    TElementPtr e;
    switch (kind) {
    // A circle builds its own element, because either FromCentre or a plain TKreis is chosen from
    // the keys it finds.
    case kindKreis: return circle(m);
    case kindRechteck: rectangle(m, make<TRechteck>(e)); break;
    case kindText: textRecord(m, make<TText>(e), ctx); break;
    case kindKontakt: {
        TKontakt& contact = make<TKontakt>(e);
        textRecord(m, contact, ctx);
        m.String("ContactName", contact.ContactName);
        // The contact is laid out again once its name is read, and its source text is kept as
        // SavedText.
        contact.Layout();
        contact.SavedText = contact.SourceText;
        break;
    }
    case kindPolyLine: openFigure(m, make<TPolyLine>(e), 2, "polyline"); break;
    case kindBezier: openFigure(m, make<TBezier>(e), 4, "Bezier curve"); break;
    case kindPolygon: polygon(m, make<TPolygon>(e)); break;
    case kindGruppe: group(m, make<TGruppe>(e), ctx); break;
    case kindBauteil: component(m, make<TBauteil>(e), ctx); break;
    case kindLoetpunkt: junction(m, make<TLoetpunkt>(e)); break;
    case kindPixelBitmap: picture(m, make<TPixelBitmap>(e), ctx); break;
    case kindTextRect: textFrame(m, make<TTextRect>(e)); break;
    case kindBemassung: dimension(m, make<TBemassung>(e), ctx); break;
    }
    // e stays null only for a kind missing from kKindNames, which kindOf never returns; each of
    // the 13 listed kinds has a case.
    return e;
}

// Lays over onto base key by key: new keys are appended, two objects merge recursively, and
// anything else is replaced. For example, base {"A":1,"B":{"x":1}} with over {"B":{"y":2},"C":3}
// gives {"A":1,"B":{"x":1,"y":2},"C":3}.
void mergeInto(TJsonValue& base, const TJsonValue& over) {
    for (const auto& [key, value] : over.Members) {
        auto it = std::find_if(base.Members.begin(), base.Members.end(), [&](const auto& member) { return member.first == key; });
        if (it == base.Members.end())
            base.Members.emplace_back(key, value);
        else if (it->second.IsObject() && value.IsObject())
            mergeInto(it->second, value);
        else
            it->second = value;
    }
}

TJsonValue withTemplate(const TJsonValue& element, const TMakeContext& ctx, const QString& path, int depth) {
    const TJsonValue* name = element.IsObject() ? element.Find(QStringLiteral("Template")) : nullptr;
    if (!name) return element;
    const QString templatePath = path + QStringLiteral(".Template");
    const QString key = JsonString(*name, templatePath);
    const auto found = ctx.Templates.find(key);
    if (found == ctx.Templates.end()) ThrowAt(*name, templatePath, QStringLiteral("no template is named \"%1\"").arg(key));
    // depth counts how many templates have been followed; past 32, the chain is taken to loop, as
    // when template a names b and b names a.
    if (depth > 32) ThrowAt(*name, templatePath, QStringLiteral("templates refer to each other in a circle"));
    // The template may itself name a template, so it is resolved first, with its errors reported
    // under "Templates.<name>".
    TJsonValue result = withTemplate(*found->second, ctx, QStringLiteral("Templates.") + key, depth + 1);
    TJsonValue own = element;
    // The "Template" key is dropped, so the element's own members, merged last, override the
    // template's without carrying the reference along.
    own.Members.erase(std::find_if(own.Members.begin(), own.Members.end(), [](const auto& m) { return m.first == QLatin1String("Template"); }));
    mergeInto(result, own);
    // Line and column come from the element, so errors about the merged object as a whole point at
    // the element that used the template.
    result.Line = element.Line;
    result.Column = element.Column;
    return result;
}

} // namespace

TJsonValue WithTemplate(const TJsonValue& element, const TMakeContext& ctx, const QString& path) {
    return withTemplate(element, ctx, path, 0);
}

TElementPtr ElementFromJson(const TJsonValue& value, const TMakeContext& ctx, const QString& path) {
    // The order of steps: the template is merged, the kind is read, the kind's fields are filled,
    // "Move" shifts the finished element, and form-sheet files force the flag before Finish.
    const TJsonValue element = WithTemplate(value, ctx, path);
    TMembers m(element, path);
    const int kind = kindOf(m);
    TElementPtr e = kindFields(kind, m, ctx);
    // "Move": [dx, dy], which no dump holds, moves the finished element as the editor would.
    if (m.Has("Move")) {
        TRPoint offset;
        m.Point("Move", offset);
        e->Move(offset);
    }
    // In a form-sheet file, every element made here is marked as form-sheet, nested members
    // included, whatever the description says.
    if (ctx.Options.Kind == TFileKind::FormSheet) e->SetFormSheet(true);
    // Finish comes last, after every key including "Move" has been read.
    m.Finish();
    return e;
}

} // namespace velto::cli
