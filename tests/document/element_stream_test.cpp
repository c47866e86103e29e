/*
 * Tests the element stream helpers. It checks which loaded figures count as undrawable and how a
 * legacy line becomes a polyline. Reading must drop undrawable elements while consuming their
 * bytes, and a failing read must throw and leave the target list untouched. Magnet lines are
 * written as a count minus one followed by floats, and reading appends them to the list.
 */
#include "document/element_stream.h"
#include "document/load_hooks.h"
#include "model/bezier.h"
#include "model/kreis.h"
#include "model/linie.h"
#include "model/polyline.h"
#include "model/polygon.h"

#include <gtest/gtest.h>

using namespace velto;

namespace {

// Builds a figure of n points spaced 10 apart on y = 5, so only the node count varies between
// calls.
template <typename T> std::unique_ptr<T> withNodes(int n) {
    auto figure = std::make_unique<T>();
    for (int i = 0; i < n; ++i)
        figure->Points.push_back({float(10 * i), 5});
    return figure;
}

} // namespace

TEST(ElementStreamTest, UndrawableFiguresAreRecognised) {
    // A polyline needs two points and a polygon three; fewer makes either one degenerate.
    EXPECT_TRUE(IsDegenerateAfterLoad(*withNodes<TPolyLine>(1)));
    EXPECT_FALSE(IsDegenerateAfterLoad(*withNodes<TPolyLine>(2)));
    EXPECT_TRUE(IsDegenerateAfterLoad(*withNodes<TPolygon>(2)));
    EXPECT_FALSE(IsDegenerateAfterLoad(*withNodes<TPolygon>(3)));
    EXPECT_FALSE(IsDegenerateAfterLoad(*withNodes<TBezier>(1))); // Bezier curves stay
    EXPECT_TRUE(IsDegenerateAfterLoad(TKreis())); // the factory's circle has no frame points
    EXPECT_FALSE(IsDegenerateAfterLoad(TKreis(TRRect{0, 0, 100, 50})));
}

TEST(ElementStreamTest, LegacyLineIsReplacedByAPolyline) {
    auto line = std::make_unique<TLinie>();
    line->Start = {10, 20};
    line->End = {30, 40};
    line->LineColor = 0xFF;
    // The line's two end points become the two polyline points, and its line colour carries over.
    const TElementPtr replaced = ReplaceLegacyElement(std::move(line));
    ASSERT_EQ(replaced->Kind, kindPolyLine);
    const auto* polyline = dynamic_cast<const TPolyLine*>(replaced.get());
    ASSERT_TRUE(polyline);
    EXPECT_EQ(polyline->Points, (std::vector<TRPoint>{{10, 20}, {30, 40}}));
    EXPECT_EQ(polyline->LineColor, 0xFF);

    auto curve = std::make_unique<TBezier>();
    TElement* raw = curve.get();
    // Any element other than a legacy line is handed back as the same object.
    EXPECT_EQ(ReplaceLegacyElement(std::move(curve)).get(), raw);
}

TEST(ElementStreamTest, OneNodePolylineVanishesOnReading) {
    TElementList elements;
    elements.push_back(withNodes<TPolyLine>(1));
    elements.push_back(std::make_unique<TBezier>());
    TByteWriter out;
    WriteElementStream(out, elements, TWriteContext{});
    TByteReader in(out.Data());
    TReadContext ctx;
    TElementList read;
    ReadElementStream(in, ctx, read);
    // The one-point polyline is dropped on reading, yet its bytes are consumed, so the reader ends
    // exactly at the end of the data.
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->Kind, kindBezier);
    EXPECT_TRUE(in.AtEnd());
}

TEST(ElementStreamTest, DamageLeavesTheListAsItWas) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    TElementList one;
    one.push_back(std::make_unique<TBezier>());
    TByteWriter sound;
    WriteElementStream(sound, one, TWriteContext{});
    QByteArray thenUnknown = sound.Data();
    thenUnknown[0] = 1; // two elements announced, the second has kind 13
    thenUnknown.append('\x0D');
    const Case cases[] = {
        {"kind 13", QByteArray("\0\0\0\0\x0D", 5)},
        {"kind 15", QByteArray("\0\0\0\0\x0F", 5)},
        {"unknown after a sound element", thenUnknown},
        {"count beyond the data", QByteArray("\x05\0\0\0\x0C", 5)},
        {"count below -1", QByteArray("\xFE\xFF\xFF\xFF", 4)},
        {"record cut short", sound.Data().left(sound.Size() - 1)},
    };
    for (const Case& c : cases) {
        TElementList list;
        list.push_back(std::make_unique<TBezier>());
        TByteReader in(c.bytes);
        TReadContext ctx;
        // Each damaged stream must throw the format error rather than return a partial result.
        EXPECT_THROW(ReadElementStream(in, ctx, list), TFileFormatError) << c.name;
        // Whatever the failure, the list still holds only its one earlier element, so reading is
        // all or nothing.
        EXPECT_EQ(list.size(), 1u) << c.name;
    }
}

TEST(ElementStreamTest, MagnetLines) {
    TByteWriter out;
    WriteMagnetLines(out, {});
    WriteMagnetLines(out, {1.5f, -2});
    // The empty list writes -1 and two lines write 1, each count being size minus one, followed by
    // the floats in little-endian order.
    EXPECT_EQ(out.Data().toHex(), QByteArray("ffffffff"
                                             "01000000"
                                             "0000c03f"
                                             "000000c0"));
    TByteReader in(out.Data());
    std::vector<float> lines{9};
    ReadMagnetLines(in, lines);
    ReadMagnetLines(in, lines);
    // Reading appends: the 9 already present stays in front, and the empty block adds nothing.
    EXPECT_EQ(lines, (std::vector<float>{9, 1.5f, -2}));
}
