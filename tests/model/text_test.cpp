// Texts and contact texts: layout numbers, refit, frame geometry, placing, underline, links,
// variables and the element operations that are particular to texts.
#include "base/presets.h"
#include "model/kontakt.h"
#include "model/text_rect.h"
#include "model/text.h"
#include "model/view_context.h"
#include "test_support.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include <numbers>

using namespace velto;

namespace {

// Arial's design metrics (units per em 2048): ascent 1854, descent 434, "H" advance 1479 and
// side bearings 164 and 164. Liberation Sans has the same metrics.
constexpr double kArialCell = (1854.0 + 434.0) / 2048.0;
// Normalised so that the ascent-plus-descent cell is 100 high: 1479 / 2288 × 100 ≈ 64.6 for the
// advance and 164 / 2288 × 100 ≈ 7.2 for each bearing.
constexpr double kArialAdvanceH = 1479.0 / 2048.0 / kArialCell * 100.0; // at cell height 100
constexpr double kArialBearingH = 164.0 / 2048.0 / kArialCell * 100.0;

// Layout runs before PlaceAt because the frame that PlaceAt builds takes its width from the
// layout. The anchor is (100, 200).
TText MakeText(const QString& s, int height = 100, int32_t alignment = alignLeft) {
    TText t;
    t.Font = TTextFont{};
    t.TextHeight = height;
    t.Alignment = alignment;
    t.SetText(s);
    t.Layout();
    t.PlaceAt({100, 200});
    return t;
}

double Dist(TRPoint a, TRPoint b) {
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

int InkedPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) ++n;
    return n;
}

// Draws into a white 400×300 picture at scale 1. The printing flag selects the printing path
// instead of the screen path.
QImage Render(const TElement& e, bool printing) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TDrawContext ctx;
    ctx.Painter = &painter;
    ctx.View.ScaleX = ctx.View.ScaleY = 1;
    ctx.Switches.Printing = printing;
    e.Draw(ctx);
    return image;
}

} // namespace

TEST(TextLayout, MeasuresAtHeight100WithOverhangs) {
    // Arial must be installed, or the metric comparisons below are meaningless.
    ASSERT_EQ(test::missingFonts({"Arial"}), "");
    const TText h = MakeText(QStringLiteral("H"));
    const TText hh = MakeText(QStringLiteral("HH"));
    EXPECT_DOUBLE_EQ(h.LayoutHeight(), 100.0);
    // The second H adds one advance; the outer overhangs are counted once.
    EXPECT_NEAR(hh.LayoutWidth() - h.LayoutWidth(), kArialAdvanceH, 0.3);
    // A single H is one advance plus both bearings: about 64.6 + 2 × 7.2 ≈ 78.9.
    EXPECT_NEAR(h.LayoutWidth(), kArialAdvanceH + 2 * kArialBearingH, 0.5);
    // The layout scales with the height.
    const TText small = MakeText(QStringLiteral("HH"), 40);
    EXPECT_NEAR(small.LayoutWidth(), hh.LayoutWidth() * 0.4, 1e-6);
    EXPECT_DOUBLE_EQ(small.LayoutHeight(), 40.0);
    EXPECT_NEAR(MeasureTextWidth(TTextFont{}, 40, QStringLiteral("HH")), small.LayoutWidth(), 1e-9);
}

// An empty text takes the width of one space, and the layout sizes never drop below 1, even at
// height 1 or 0.
TEST(TextLayout, EmptyTextIsMeasuredAsSpaceAndSizesAreAtLeastOne) {
    EXPECT_DOUBLE_EQ(MakeText(QString()).LayoutWidth(),
                     MakeText(QStringLiteral(" ")).LayoutWidth());
    const TText tiny = MakeText(QStringLiteral("."), 1);
    EXPECT_EQ(tiny.LayoutWidth(), 1.0);
    EXPECT_EQ(tiny.LayoutHeight(), 1.0);
    const TText zero = MakeText(QStringLiteral("Wide text"), 0);
    EXPECT_EQ(zero.LayoutWidth(), 1.0);
    EXPECT_EQ(zero.LayoutHeight(), 1.0);
}

// A tab produces no outline but is measured like a space.
TEST(TextLayout, TabsAndControlCharactersDrawNothing) {
    const TText tab = MakeText(QStringLiteral("\t"));
    EXPECT_TRUE(tab.GlyphPath().isEmpty());
    EXPECT_DOUBLE_EQ(tab.LayoutWidth(), MakeText(QStringLiteral(" ")).LayoutWidth());
}

TEST(TextGeometry, GeometricHeightFollowsTheSkew) {
    // C0-C3 has length 50 and leans by the angle whose cosine is 0.8.
    TText t = MakeText(QStringLiteral("x"));
    // The side C0-C3 is 50 long with a rise of 40 (cosine 40 / 50 = 0.8). The expected height is
    // the 40 between the top and bottom edges, not the side length.
    t.TextCorners = {TRPoint{0, 0}, TRPoint{100, 0}, TRPoint{130, 40}, TRPoint{30, 40}};
    EXPECT_NEAR(t.GeometricHeight(), 40.0, 1e-4);
    t.Rotate({50, 50}, 30 * std::numbers::pi / 180);
    EXPECT_NEAR(t.GeometricHeight(), 40.0, 1e-3);
    t.MirrorH({0, 0});
    EXPECT_NEAR(t.GeometricHeight(), 40.0, 1e-3);
    // A degenerate frame falls back to the minimum height of 1.
    t.TextCorners = {};
    EXPECT_EQ(t.GeometricHeight(), 1.0);
}

TEST(TextGeometry, PlaceAtBuildsTheFrameAboutTheAnchor) {
    struct Case {
        int32_t alignment;
        float left;
    };
    const TText probe = MakeText(QStringLiteral("Probe"), 40);
    const float w = float(probe.LayoutWidth());
    for (const Case& c :
         {Case{alignLeft, 100}, Case{alignCentre, 100 - w / 2}, Case{alignRight, 100 - w}}) {
        SCOPED_TRACE(c.alignment);
        TText t = MakeText(QStringLiteral("Probe"), 40, c.alignment);
        t.PlaceAt({100, 200});
        EXPECT_NEAR(t.TextCorners[0].X, c.left, 1e-3);
        EXPECT_EQ(t.TextCorners[0].Y, 200);
        EXPECT_NEAR(t.TextCorners[1].X, c.left + w, 1e-3);
        EXPECT_EQ(t.TextCorners[2].Y, 240);
        EXPECT_NEAR(t.TextCorners[3].X, c.left, 1e-3);
        EXPECT_NEAR(t.Anchor().X, 100, 1e-3);
    }
}

// After the text grows, Refit resizes both long edges to the new layout width while the anchor
// stays put, and clears LayoutDirty.
TEST(TextRefit, WidthFollowsTheLayoutAboutTheAnchor) {
    for (int32_t alignment : {alignLeft, alignCentre, alignRight}) {
        SCOPED_TRACE(alignment);
        TText t = MakeText(QStringLiteral("Short"), 40, alignment);
        const TRPoint anchor = t.Anchor();
        t.SourceText = QStringLiteral("A much longer text");
        t.DisplayText = t.SourceText;
        t.LayoutDirty = true;
        t.Refit();
        EXPECT_NEAR(Dist(t.TextCorners[0], t.TextCorners[1]), t.LayoutWidth(), 1e-3);
        EXPECT_NEAR(Dist(t.TextCorners[3], t.TextCorners[2]), t.LayoutWidth(), 1e-3);
        EXPECT_NEAR(t.Anchor().X, anchor.X, 1e-3);
        EXPECT_EQ(t.Anchor().Y, anchor.Y);
        EXPECT_FALSE(t.LayoutDirty);
    }
}

TEST(TextRefit, SkippedWhenTheFactorRoundsToOne) {
    TText t = MakeText(QStringLiteral("Factor"), 40);
    const float w = float(t.LayoutWidth());
    // 0.04 % too wide: the factor rounds to 1.000 and the frame stays bit-identical.
    t.TextCorners[1].X = t.TextCorners[0].X + w * 1.0004f;
    // Moves the bottom-right corner with the top-right one, so that only the width is off.
    t.TextCorners[2].X = t.TextCorners[1].X;
    const TTextCorners before = t.TextCorners;
    t.LayoutDirty = true;
    t.Refit();
    EXPECT_EQ(t.TextCorners, before);
    // 0.2 % too wide: refitted.
    t.TextCorners[1].X = t.TextCorners[0].X + w * 1.002f;
    t.LayoutDirty = true;
    t.Refit();
    EXPECT_NEAR(t.TextCorners[1].X - t.TextCorners[0].X, w, 1e-3);
}

TEST(TextRefit, ScaledFrameScalesTheFontHeight) {
    TText t = MakeText(QStringLiteral("Scale me"), 40);
    // Scaling the corners only marks the geometry dirty; the font height changes in Refit.
    t.Scale(t.TextCorners[0], 2, 2);
    EXPECT_TRUE(t.GeometryDirty);
    t.Refit();
    EXPECT_EQ(t.TextHeight, 80);
    EXPECT_NEAR(Dist(t.TextCorners[0], t.TextCorners[1]), t.LayoutWidth(), 1e-3);
    // Stretching only the width gives the width back to the text.
    const double width = t.LayoutWidth();
    // A width-only stretch keeps height 80, and Refit shrinks the width back to the layout.
    t.Scale(t.TextCorners[0], 3, 1);
    t.Refit();
    EXPECT_EQ(t.TextHeight, 80);
    EXPECT_NEAR(Dist(t.TextCorners[0], t.TextCorners[1]), width, 1e-3);
}

TEST(TextRefit, SetHeightScalesAboutTheAnchor) {
    TText t = MakeText(QStringLiteral("Height"), 40, alignRight);
    const TRPoint anchor = t.Anchor();
    // The frame is scaled about the anchor, so a right-aligned text keeps its right reference
    // point.
    t.SetHeight(60);
    EXPECT_EQ(t.TextHeight, 60);
    EXPECT_NEAR(t.GeometricHeight(), 60, 1e-3);
    EXPECT_NEAR(t.Anchor().X, anchor.X, 1e-3);
    EXPECT_NEAR(t.Anchor().Y, anchor.Y, 1e-3);
    // A factor that rounds to 1.000 leaves the corners alone.
    const TTextCorners before = t.TextCorners;
    t.TextHeight = 60;
    // A factor of 60 / 60 leaves the corners untouched.
    t.SetHeight(60);
    EXPECT_EQ(t.TextCorners, before);
}

TEST(TextVariables, ResolverFeedsTheDisplayText) {
    // The text contains a variable, so its display text is stored separately from the source.
    TText t = MakeText(QStringLiteral("Page <PAGENO>"), 40);
    EXPECT_TRUE(t.HasVariables());
    EXPECT_TRUE(t.StoresDisplayText());
    EXPECT_EQ(t.DisplayText, QStringLiteral("Page <PAGENO>")); // no resolver: unchanged
    const TTextVariableResolver resolve = [](const TText&, const QString& s) {
        QString r = s;
        return r.replace(QStringLiteral("<PAGENO>"), QStringLiteral("7"));
    };
    // Drawing expands the variables through the context and refits the frame to the result.
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    TDrawContext ctx;
    ctx.Painter = &painter;
    // Draw passes the display text through this resolver and refits the frame to the result.
    ctx.ResolveTextVariables = resolve;
    t.Draw(ctx);
    EXPECT_EQ(t.DisplayText, QStringLiteral("Page 7"));
    EXPECT_NEAR(Dist(t.TextCorners[0], t.TextCorners[1]), t.LayoutWidth(), 1e-3);
    EXPECT_NEAR(t.LayoutWidth(), MeasureTextWidth(t.Font, 40, QStringLiteral("Page 7")), 1e-9);
}

TEST(TextVariables, DisplayTextIsStoredForVariablesAndIdentifiers) {
    struct Case {
        const char* text;
        bool identifier;
        bool stored;
    };
    // A text is stored when it has both '<' and '>' in either order, or when it is an identifier
    // text. A lone '<' is not enough.
    const Case cases[] = {{"plain", false, false},
                          {"a<b>c", false, true},
                          {"a>b<c", false, true},
                          {"only <", false, false},
                          {"plain", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TText t;
        t.IsIdentifierText = c.identifier;
        t.SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(t.StoresDisplayText(), c.stored);
    }
}

TEST(TextUnderline, WebAddressesAndExternalLinks) {
    struct Case {
        const char* text;
        const char* link;
        bool underlined;
    };
    const Case cases[] = {
        {"www.example.org", "", true},  {"WwW.Example", "", true}, {"http://x", "", true},
        {"HTTPS://x", "", true},        {"wwwx", "", false},       {"see www.x", "", false},
        {"Plain", "C:/file.pdf", true}, {"Plain", "", false},      {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TText t = MakeText(QString::fromLatin1(c.text));
        t.ExternalLink = QString::fromLatin1(c.link);
        EXPECT_EQ(t.IsUnderlined(), c.underlined);
    }
}

TEST(TextDraw, EmptyTextOutlineOnScreenOnly) {
    // A blank text draws a placeholder outline on screen only, never when printing.
    TText empty = MakeText(QStringLiteral("  "), 40);
    EXPECT_GT(InkedPixels(Render(empty, false)), 20);
    EXPECT_EQ(InkedPixels(Render(empty, true)), 0);
    // Labels, frame lines and contacts never show it.
    TText label = empty;
    label.IsValueText = true;
    EXPECT_EQ(InkedPixels(Render(label, false)), 0);
    TKontakt contact;
    contact.SetText(QString());
    contact.Layout();
    contact.PlaceAt({100, 100});
    EXPECT_EQ(InkedPixels(Render(contact, false)), 0);
    // Hidden texts draw nothing.
    TText hidden = MakeText(QStringLiteral("Hidden"), 40);
    hidden.Visible = false;
    EXPECT_EQ(InkedPixels(Render(hidden, false)), 0);
}

TEST(TextLinks, FrameHasSourcePointAndTargetNotch) {
    TText t = MakeText(QStringLiteral("Link"), 40);
    const float left = t.TextCorners[0].X, right = t.TextCorners[1].X, top = t.TextCorners[0].Y;
    EXPECT_FALSE(t.IsLinked());
    t.LinkTargetId = QUuid::createUuid();
    // With a target, at height 40, the frame grows by 10 on each side and gains a point 20 beyond
    // the right edge at mid-height (top + 20).
    auto p = t.LinkFramePoints();
    EXPECT_NEAR(p[0].X, left - 10, 1e-3); // a quarter of the height on each side
    EXPECT_NEAR(p[1].X, right + 10, 1e-3);
    EXPECT_NEAR(p[2].X, right + 30, 1e-3); // the point: half the height beyond the edge
    EXPECT_NEAR(p[2].Y, top + 20, 1e-3);
    EXPECT_NEAR(p[5].X, left - 10, 1e-3); // no notch
    t.LinkTargetId = QUuid();
    // A released target moves the extension to the left, growing it by 40 in all. A notch at p[5]
    // points 20 inwards, and the right side loses its point.
    t.LinkTargetReleased = true;
    p = t.LinkFramePoints();
    EXPECT_NEAR(p[0].X, left - 40, 1e-3); // three quarters more on the left
    EXPECT_NEAR(p[5].X, left - 20, 1e-3); // notch pointing inwards by half the height
    EXPECT_NEAR(p[2].X, right + 10, 1e-3);
    // The repainted area covers the frame.
    TViewContext ctx;
    ctx.View.ScaleX = ctx.View.ScaleY = 1;
    // The repaint rectangle has to include the widened left side.
    EXPECT_LE(t.GetScreenRect(ctx).left(), int(left - 40));
}

TEST(TextOperations, SnapOnlyWhileTextsAreMoved) {
    TText t = MakeText(QStringLiteral("Snap"), 40);
    TViewContext ctx;
    ctx.View.ScaleX = ctx.View.ScaleY = 1;
    // The point is offset (3, −4) from corner 2, which is 5 away and inside the snap radius.
    TRPoint p{t.TextCorners[2].X + 3, t.TextCorners[2].Y - 4};
    EXPECT_FALSE(t.SnapToElement(ctx, p));
    // Snapping happens only while texts alone are being moved.
    ctx.Switches.OnlyTextsMoving = true;
    EXPECT_TRUE(t.SnapToElement(ctx, p));
    EXPECT_EQ(p, t.TextCorners[2]);
    TRPoint far{t.TextCorners[2].X + 12, t.TextCorners[2].Y}; // radius 10 units at scale 1
    EXPECT_FALSE(t.SnapToElement(ctx, far));
    t.Selected = true;
    p = {t.TextCorners[2].X + 1, t.TextCorners[2].Y};
    // A selected text never snaps, even at a distance of 1.
    EXPECT_FALSE(t.SnapToElement(ctx, p));
}

TEST(TextOperations, HitTestsUseTheCornerPolygon) {
    TText t = MakeText(QStringLiteral("Hit me"), 40);
    // Turned a quarter turn about corner 0, the frame lies left of x = 100 and runs down from y =
    // 200.
    t.Rotate(t.TextCorners[0], std::numbers::pi / 2); // now runs downwards from (100, 200)
    TViewContext ctx;
    ctx.View.ScaleX = ctx.View.ScaleY = 1;
    EXPECT_TRUE(t.HitPoint(ctx, QPoint(80, 230)));
    EXPECT_FALSE(t.HitPoint(ctx, QPoint(120, 230)));
    // With true, the rectangle must enclose the whole frame. With false, partial overlap is
    // enough.
    EXPECT_TRUE(t.HitRect(ctx, QRect(QPoint(50, 190), QPoint(110, 400)), true));
    EXPECT_FALSE(t.HitRect(ctx, QRect(QPoint(50, 190), QPoint(110, 220)), true));
    EXPECT_TRUE(t.HitRect(ctx, QRect(QPoint(50, 190), QPoint(110, 220)), false));
}

TEST(TextOperations, ColourCentreAndFormatCopy) {
    TText t = MakeText(QStringLiteral("Colour"), 40, alignCentre);
    // The font and line colour follow, but a white fill stays white.
    t.SetColor(0x123456);
    EXPECT_EQ(t.Font.Color, 0x123456);
    EXPECT_EQ(t.LineColor, 0x123456);
    EXPECT_EQ(t.FillColor, kWhite); // white stays white
    EXPECT_EQ(t.GetCentre().X, (t.TextCorners[0].X + t.TextCorners[1].X) / 2);
    EXPECT_EQ(t.GetOrigin(), t.TextCorners[0]);

    TText target = MakeText(QStringLiteral("Own words"), 20);
    // CopyFormat takes the font, height and alignment, keeps its own words, puts its anchor x at
    // the source's and refits the width.
    target.CopyFormat(t);
    EXPECT_EQ(target.DisplayText, QStringLiteral("Own words"));
    EXPECT_EQ(target.Font, t.Font);
    EXPECT_EQ(target.TextHeight, 40);
    EXPECT_EQ(target.Alignment, alignCentre);
    EXPECT_NEAR(target.Anchor().X, t.Anchor().X, 1e-3);
    EXPECT_NEAR(Dist(target.TextCorners[0], target.TextCorners[1]), target.LayoutWidth(), 1e-3);
}

TEST(TextCreation, PresetsCaptionsAndFactory) {
    // Presets are global. They are saved here and restored at the end, so other tests keep the
    // built-in values.
    TPresets saved = CurrentPresets();
    CurrentPresets().Text.Height = 55;
    CurrentPresets().Text.Bold = true;
    CurrentPresets().Text.Ausrichtung = 2;
    CurrentPresets().TextKontakt.Height = 18;
    // Argument 1 gives the caption "Label" and argument 2 gives "Texte". Ausrichtung 2 maps to
    // alignRight.
    const TText t(1);
    EXPECT_EQ(t.SourceText, QStringLiteral("Label"));
    EXPECT_EQ(t.TextHeight, 55);
    EXPECT_TRUE(t.Font.Bold);
    EXPECT_EQ(t.Alignment, alignRight);
    EXPECT_NEAR(t.GeometricHeight(), 55, 1e-3);
    EXPECT_NE(t.LinkId, TText().LinkId); // a new identifier per text
    EXPECT_TRUE(t.LinkTargetId.isNull());
    EXPECT_EQ(TText(2).SourceText, QStringLiteral("Texte"));
    EXPECT_EQ(TTextRect(1).Lines, QStringList{QStringLiteral("Text")});
    EXPECT_EQ(TTextRect(2).Lines, QStringList{QStringLiteral("Texte")});

    struct Case {
        int code;
        uint8_t kind;
    };
    for (const Case& c : {Case{3, kindText}, Case{10, kindTextRect}, Case{11, kindKontakt},
                          Case{128 + 3, kindText}}) {
        const TElementPtr e = CreateElement(c.code);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Kind, c.kind);
    }
    // A contact made through the factory takes its height from the TextKontakt presets, not from
    // the Text presets.
    const auto contact = CreateElement(kindKontakt);
    EXPECT_EQ(static_cast<TKontakt&>(*contact).TextHeight, 18);
    CurrentPresets() = saved;
}

TEST(TextCreation, ResetDefaultsTakesTheBuiltInValues) {
    TPresets saved = CurrentPresets();
    CurrentPresets().Text.Height = 70;
    TText t;
    EXPECT_EQ(t.TextHeight, 70);
    // ResetDefaults ignores the changed presets and uses the built-in values.
    t.ResetDefaults();
    EXPECT_EQ(t.TextHeight, 40);
    EXPECT_EQ(t.Color2, 255);
    EXPECT_EQ(t.HatchDistance, 20);
    CurrentPresets() = saved;
}

TEST(Kontakt, ShowsItsNameAndGivesTheOwnTextBack) {
    TKontakt k;
    k.ContactName = QStringLiteral("K3");
    k.SetText(QStringLiteral("13-14"));
    // Showing the name swaps it into the display text, keeps the own text in SavedText and marks
    // the layout dirty.
    k.SetShowContactName(true);
    EXPECT_EQ(k.DisplayText, QStringLiteral("K3"));
    EXPECT_EQ(k.SavedText, QStringLiteral("13-14"));
    EXPECT_TRUE(k.LayoutDirty);
    // Hiding the name restores both the source and display text.
    k.SetShowContactName(false);
    EXPECT_EQ(k.SourceText, QStringLiteral("13-14"));
    EXPECT_EQ(k.DisplayText, QStringLiteral("13-14"));
    const auto copy = k.Clone();
    EXPECT_EQ(copy->Kind, kindKontakt);
    EXPECT_EQ(static_cast<TKontakt&>(*copy).ContactName, QStringLiteral("K3"));
}

TEST(Kontakt, NameFrameIsDrawnWhileTheNameIsShown) {
    TKontakt k;
    k.ContactName = QStringLiteral("K1");
    k.SetShowContactName(true);
    k.Refit();
    k.PlaceAt({100, 100});
    const int withFrame = InkedPixels(Render(k, false));
    k.ShowContactName = false;
    // The frame around the shown name adds ink beyond the text alone.
    EXPECT_GT(withFrame, InkedPixels(Render(k, false)));
}

TEST(TextDraw, DamagedGeometryDrawsWithoutHarm) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Infinite, NaN and huge values in corners, anchor and scale factors must draw without
    // crashing. The text height must also stay at least 1.
    for (float bad : {inf, nan, 1e30f}) {
        TText t = MakeText(QStringLiteral("Damaged"), 40);
        t.TextCorners[2] = {bad, bad};
        t.TextCorners[1].X = bad;
        Render(t, false);
        Render(t, true);
        TText huge = MakeText(QStringLiteral("Huge"), 40);
        huge.TextHeight = 2000000000;
        huge.Layout();
        huge.PlaceAt({bad, 0});
        Render(huge, false);
        TTextRect frame;
        frame.TextCorners[1] = {bad, bad};
        frame.SetLines({QStringLiteral("several words in a damaged frame")});
        frame.Scale({0, 0}, bad, bad);
        Render(frame, false);
        EXPECT_GE(frame.TextHeight, 1);
    }
}
