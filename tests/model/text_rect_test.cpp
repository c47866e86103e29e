// Text frames: word wrap, line alignment, vertical centring and lines that follow the frame
// through rotation, shearing and mirroring.
#include "model/text_rect.h"
#include "model/view_context.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace velto;

// Lets GoogleTest print QString values, including those inside the QStringList comparisons below,
// as quoted text in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Builds an upright frame whose top-left corner is at (100, 100), with the default font and text
// height 40. SetLines comes last because the lines are laid out from the settings made before it;
// VerticalCentring changes a setting afterwards and so has to call RebuildLines.
TTextRect MakeFrame(float width, float height, const QStringList& lines, bool wrap = true,
                    uint8_t alignment = rectAlignLeft) {
    TTextRect r;
    r.Font = TTextFont{};
    r.TextHeight = 40;
    r.WordWrap = wrap;
    r.Alignment = alignment;
    // Corners run top-left, top-right, bottom-right, bottom-left, with y growing downwards.
    r.TextCorners = {TRPoint{100, 100}, TRPoint{100 + width, 100},
                     TRPoint{100 + width, 100 + height}, TRPoint{100, 100 + height}};
    r.SetLines(lines);
    return r;
}

// Collects the DisplayText of each laid-out line, so that wrapping results can be compared as
// plain strings.
QStringList Shown(const TTextRect& r) {
    QStringList lines;
    for (const TText& line : r.LineTexts())
        lines << line.DisplayText;
    return lines;
}

double Width(const QString& s) {
    // Uses the same font and height as MakeFrame, so expected widths match the widths the layout
    // uses.
    return MeasureTextWidth(TTextFont{}, 40, s);
}

// Frame-local coordinates of a point: along the top edge and perpendicular to it.
QPointF Local(const TTextCorners& c, TRPoint p) {
    // Writes d as x * Along + y * Down. The cross product with Along cancels the Along part and
    // yields y, so a sheared frame, whose Down is not perpendicular to Along, is handled. What
    // remains is projected on Along to give x. With Along (1, 0) and Down (0, 1), p (150, 140)
    // gives d (50, 40), y = 40 and x = 50.
    const TFrameAxes a = TFrameAxes::Of(c);
    const QPointF d = QPointF(p.X, p.Y) - a.Origin;
    const double y = (d.x() * -a.Along.y() + d.y() * a.Along.x()) /
                     (a.Down.x() * -a.Along.y() + a.Down.y() * a.Along.x());
    const QPointF rest = d - y * a.Down;
    return {rest.x() * a.Along.x() + rest.y() * a.Along.y(), y};
}

} // namespace

// Separators stay attached to the word before them, and a run of them stays together. Tab, space
// and \x01 all split a line, while '!' does not. A leading separator forms a word of its own, and
// an empty line yields no words.
TEST(TextRectWords, SplitAfterSeparatorsBelowCode33) {
    struct Case {
        QString line;
        QStringList words;
    };
    const Case cases[] = {
        {QStringLiteral("ab cd"), {QStringLiteral("ab "), QStringLiteral("cd")}},
        {QStringLiteral("a  b"), {QStringLiteral("a  "), QStringLiteral("b")}},
        {QStringLiteral(" a"), {QStringLiteral(" "), QStringLiteral("a")}},
        {QStringLiteral("a\tb!c"), {QStringLiteral("a\t"), QStringLiteral("b!c")}},
        {QStringLiteral("x\x01y"), {QStringLiteral("x\x01"), QStringLiteral("y")}},
        {QString(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TTextRect::SplitWords(c.line), c.words) << c.line.toStdString();
}

TEST(TextRectLayout, WordWrapFillsLinesUpToTheFrameWidth) {
    // The frame is as wide as the wider of the two expected lines, so each one fits. The extra 0.5
    // absorbs rounding when the width is stored as a float.
    const float width = float(
        std::max(Width(QStringLiteral("alpha beta ")), Width(QStringLiteral("gamma delta"))) + 0.5);
    const TTextRect r =
        MakeFrame(width, 200,
                  {QStringLiteral("alpha beta gamma delta"), QString(), QStringLiteral("epsilon")});
    // The empty source line stays an empty line of its own between the wrapped lines.
    EXPECT_EQ(Shown(r), (QStringList{QStringLiteral("alpha beta "), QStringLiteral("gamma delta"),
                                     QString(), QStringLiteral("epsilon")}));
    // A word wider than the frame still gets a line of its own.
    const TTextRect narrow = MakeFrame(20, 200, {QStringLiteral("long words")});
    // The trailing space stays with the first word even when it is forced onto a line of its own.
    EXPECT_EQ(Shown(narrow), (QStringList{QStringLiteral("long "), QStringLiteral("words")}));
}

TEST(TextRectLayout, WithoutWordWrapLongLinesRunBeyondTheFrame) {
    const TTextRect r =
        MakeFrame(60, 200, {QStringLiteral("a line far wider than the frame")}, false);
    ASSERT_EQ(r.LineTexts().size(), 1u);
    // The frame ends at x = 160, so the line must run at least 100 beyond it.
    EXPECT_GT(r.LineTexts()[0].TextCorners[1].X, 160 + 100);
}

TEST(TextRectLayout, LinesFollowTheAlignment) {
    struct Case {
        uint8_t alignment;
        double expectedLeft; // frame-local x of the line's start, for a line of width w
    };
    const double w = Width(QStringLiteral("short"));
    // Line starts are frame-local. If w were 80, right alignment would start at 220 and centring
    // at 110.
    for (const Case& c : {Case{rectAlignLeft, 0}, Case{rectAlignRight, 300 - w},
                          Case{rectAlignCentre, (300 - w) / 2}}) {
        SCOPED_TRACE(int(c.alignment));
        const TTextRect r = MakeFrame(300, 200, {QStringLiteral("short"), QStringLiteral("short")},
                                      true, c.alignment);
        ASSERT_EQ(r.LineTexts().size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const TText& line = r.LineTexts()[i];
            EXPECT_NEAR(line.TextCorners[0].X, 100 + c.expectedLeft, 1e-3);
            EXPECT_NEAR(line.TextCorners[1].X, 100 + c.expectedLeft + w, 1e-3);
            // Lines stack at the text height: line i spans 100 + 40i to 140 + 40i.
            EXPECT_NEAR(line.TextCorners[0].Y, 100 + 40 * i, 1e-3);
            EXPECT_NEAR(line.TextCorners[3].Y, 140 + 40 * i, 1e-3);
            EXPECT_TRUE(line.IsFrameLine);
        }
    }
}

TEST(TextRectLayout, VerticalCentring) {
    TTextRect r = MakeFrame(300, 200, {QStringLiteral("one"), QStringLiteral("two")});
    // Setting VCentre does not relayout the lines by itself, so RebuildLines follows.
    r.VCentre = true;
    r.RebuildLines();
    // Moved down by half of (200 - 2 x 40).
    EXPECT_NEAR(r.LineTexts()[0].TextCorners[0].Y, 160, 1e-3);
    EXPECT_NEAR(r.LineTexts()[1].TextCorners[3].Y, 240, 1e-3);
    // 140 is the 60 offset plus the 80 of the lines, so the block height is counted from the
    // frame's top edge.
    EXPECT_NEAR(r.TextBlockHeight(), 140, 1e-3);
}

TEST(TextRectGeometry, LinesStayOnTheFrameThroughEveryTransform) {
    struct Step {
        const char* name;
        std::function<void(TTextRect&)> apply;
    };
    const Step steps[] = {
        {"rotate 30",
         [](TTextRect& r) {
             r.Rotate({0, 0}, 30 * std::numbers::pi / 180);
         }},
        {"rotate -90",
         [](TTextRect& r) {
             r.Rotate({50, 80}, -std::numbers::pi / 2);
         }},
        {"mirror h",
         [](TTextRect& r) {
             r.MirrorH({500, 0});
         }},
        {"mirror v",
         [](TTextRect& r) {
             r.MirrorV({0, 500});
         }},
        {"shear",
         [](TTextRect& r) {
             r.Shear({100, 100}, 0.4, 0);
         }},
        {"move",
         [](TTextRect& r) {
             r.Move({-30, 12});
         }},
    };
    // The steps act cumulatively on the same frame, and each step is checked against the result of
    // all steps before it.
    for (uint8_t alignment : {rectAlignLeft, rectAlignRight, rectAlignCentre}) {
        TTextRect r =
            MakeFrame(260, 200, {QStringLiteral("one two three four five six")}, true, alignment);
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << step.name << ", alignment " << int(alignment));
            step.apply(r);
            const int lines = int(r.LineTexts().size());
            ASSERT_GE(lines, 2);
            const double width = TFrameAxes::Of(r.TextCorners).Width;
            for (int i = 0; i < lines; ++i) {
                const TText& line = r.LineTexts()[i];
                for (int k = 0; k < 4; ++k) {
                    const QPointF p = Local(r.TextCorners, line.TextCorners[k]);
                    EXPECT_GT(p.x(), -1e-2);
                    EXPECT_LT(p.x(), width + 1e-2);
                    // In frame-local terms, corners 0 and 1 of line i lie at 40i and corners 2 and
                    // 3 at 40(i + 1). They stay within the frame width under rotation, shear and
                    // mirroring.
                    EXPECT_NEAR(p.y(), 40 * (i + (k >= 2 ? 1 : 0)), 1e-2);
                }
            }
        }
    }
}

TEST(TextRectGeometry, ScalingBothWaysScalesTheFont) {
    TTextRect r = MakeFrame(300, 200, {QStringLiteral("scaled")});
    // Scaling both axes by 2 doubles the text height from 40 to 80.
    r.Scale({100, 100}, 2, 2);
    EXPECT_EQ(r.TextHeight, 80);
    EXPECT_NEAR(r.LineTexts()[0].GeometricHeight(), 80, 1e-3);
    // Stretching only the height leaves the font at 80.
    r.Scale({100, 100}, 1, 3); // more room only
    EXPECT_EQ(r.TextHeight, 80);
}

TEST(TextRectGeometry, HitsAndSelection) {
    TTextRect r = MakeFrame(300, 200, {QStringLiteral("hit")});
    TViewContext ctx;
    ctx.View.ScaleX = ctx.View.ScaleY = 1;
    // The frame spans x 100 to 400 and y 100 to 300. A point far from the short text but inside
    // the frame still hits, while x = 410 is outside.
    EXPECT_TRUE(r.HitPoint(ctx, QPoint(390, 290))); // empty area of the frame hits too
    EXPECT_FALSE(r.HitPoint(ctx, QPoint(410, 290)));
    // Selection and colour set on the frame reach its lines.
    r.SetSelected(true);
    EXPECT_TRUE(r.LineTexts()[0].Selected);
    r.SetColor(0x0000FF);
    EXPECT_EQ(r.LineTexts()[0].Font.Color, 0x0000FF);
    const auto copy = r.Clone();
    // The clone carries the same number of laid-out lines.
    EXPECT_EQ(static_cast<TTextRect&>(*copy).LineTexts().size(), r.LineTexts().size());
}
