// Texts read from a file are measured when they are first needed: until then they keep the frame
// their record brings, and afterwards they measure, draw and write as texts measured at once.
#include "document/records_support.h"
#include "model/bauteil.h"
#include "model/kontakt.h"
#include "model/view_context.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

// A text of each kind the reader makes, with a font that shows underline and strike-out.
std::unique_ptr<TText> MadeText(int kind) {
    std::unique_ptr<TText> text;
    if (kind == kindKontakt) {
        auto contact = std::make_unique<TKontakt>();
        contact->ContactName = QStringLiteral("K7");
        text = std::move(contact);
    } else {
        text = std::make_unique<TText>();
    }
    text->SetText(QStringLiteral("Schütz Q12 Wg"));
    TTextFont font = text->Font;
    font.Underline = true;
    font.StrikeOut = true;
    text->SetFont(font);
    text->SetHeight(40);
    text->PlaceAt({150, 120});
    text->Refit();
    return text;
}

// The element as the file reader makes and fills it.
TElementPtr ReadAsTheFileDoes(int kind, const QByteArray& bytes, int version = 80) {
    TElementPtr element = CreateElement(kind);
    TByteReader in(bytes);
    TReadContext ctx = ReadContextOf(version);
    element->Load(in, ctx);
    EXPECT_TRUE(in.AtEnd());
    return element;
}

QImage Drawn(const TElement& element) {
    QImage image(300, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    TDrawContext ctx;
    ctx.View = {0.5f, 0.5f, 0, 0};
    ctx.Painter = &p;
    element.Draw(ctx);
    return image;
}

bool Blank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

} // namespace

TEST(DeferredLayoutTest, ATextReadIsMeasuredWhenFirstNeededAsIfMeasuredAtOnce) {
    for (int kind : {int(kindText), int(kindKontakt)}) {
        SCOPED_TRACE(kind);
        const std::unique_ptr<TText> made = MadeText(kind);
        const QByteArray record = kind == kindKontakt
                                      ? StoreRecord(static_cast<const TKontakt&>(*made))
                                      : StoreRecord(*made);
        // Measured at once (a new element reads the record and is measured straight away) and
        // measured later (as the reader makes it).
        const auto atOnce = kind == kindKontakt ? TElementPtr(LoadRecord<TKontakt>(record, 80))
                                                : TElementPtr(LoadRecord<TText>(record, 80));
        const TElementPtr later = ReadAsTheFileDoes(kind, record);
        const auto& eager = static_cast<const TText&>(*atOnce);
        const auto& lazy = static_cast<const TText&>(*later);
        ASSERT_TRUE(eager.LayoutDeferred());
        ASSERT_TRUE(lazy.LayoutDeferred());
        eager.LayoutWidth();
        EXPECT_FALSE(eager.LayoutDeferred());
        EXPECT_FALSE(lazy.LayoutDirty) << "reading alone asks for no refit";

        // Written again before anything measured it: the same record.
        TByteWriter out;
        later->Store(out, {});
        EXPECT_EQ(out.Data().toHex(), record.toHex());
        EXPECT_TRUE(lazy.LayoutDeferred()) << "writing a fitted text measures nothing";

        // Drawing measures it and draws what the text measured at once draws.
        const QImage picture = Drawn(lazy);
        EXPECT_FALSE(lazy.LayoutDeferred());
        EXPECT_FALSE(Blank(picture));
        EXPECT_EQ(picture, Drawn(eager));
        EXPECT_EQ(lazy.LayoutWidth(), eager.LayoutWidth());
        EXPECT_EQ(lazy.LayoutHeight(), eager.LayoutHeight());
        EXPECT_EQ(lazy.MeasureWidth(), eager.MeasureWidth());
        EXPECT_EQ(lazy.GlyphPath(), eager.GlyphPath());
        EXPECT_EQ(lazy.TextCorners, eager.TextCorners);
    }
}

TEST(DeferredLayoutTest, MeasuresAskedForBeforeDrawingLayTheTextOut) {
    const std::unique_ptr<TText> made = MadeText(kindText);
    const QByteArray record = StoreRecord(*made);
    const std::unique_ptr<TText> eager = LoadRecord<TText>(record, 80);
    // Each way of asking lays a deferred text out; a copy of a deferred text is deferred too and
    // is measured on its own.
    const std::function<double(const TText&)> asks[] = {
        [](const TText& t) { return t.LayoutWidth(); },
        [](const TText& t) { return t.LayoutHeight(); },
        [](const TText& t) { return t.MeasureWidth(); },
        [](const TText& t) { return t.GlyphPath().boundingRect().width(); },
    };
    for (size_t i = 0; i < std::size(asks); ++i) {
        SCOPED_TRACE(i);
        const TElementPtr read = ReadAsTheFileDoes(kindText, record);
        const TElementPtr copy = read->Clone();
        auto& lazy = static_cast<TText&>(*read);
        EXPECT_EQ(asks[i](lazy), asks[i](*eager));
        EXPECT_FALSE(lazy.LayoutDeferred());
        EXPECT_TRUE(static_cast<const TText&>(*copy).LayoutDeferred());
        EXPECT_EQ(asks[i](static_cast<const TText&>(*copy)), asks[i](*eager));
    }
}

TEST(DeferredLayoutTest, ATextChangedBeforeItWasMeasuredIsFittedToItsNewText) {
    const QByteArray record = StoreRecord(*MadeText(kindText));
    const TElementPtr read = ReadAsTheFileDoes(kindText, record);
    const std::unique_ptr<TText> eager = LoadRecord<TText>(record, 80);
    auto& lazy = static_cast<TText&>(*read);
    const double before = eager->TextCorners[1].X - eager->TextCorners[0].X;
    for (TText* text : {&lazy, eager.get()}) {
        text->SetText(QStringLiteral("Schütz Q12 Wg and more"));
        EXPECT_TRUE(text->LayoutDirty);
        text->Refit();
    }
    EXPECT_GT(lazy.TextCorners[1].X - lazy.TextCorners[0].X, before * 1.3);
    EXPECT_EQ(lazy.TextCorners, eager->TextCorners);
    EXPECT_EQ(Drawn(lazy), Drawn(*eager));
}

TEST(DeferredLayoutTest, ComponentLabelsReadAreMeasuredWhenFirstNeeded) {
    TBauteil component;
    component.SetIdentifier(QStringLiteral("R"));
    component.SetAutoNumber(true);
    component.SetNumber(12);
    component.ValueText.SetText(QStringLiteral("4k7"));
    component.IdentifierText.PlaceAt({100, 100});
    component.ValueText.PlaceAt({100, 200});
    component.IdentifierText.Refit();
    component.ValueText.Refit();
    const QByteArray record = StoreRecord(component);
    const TElementPtr read = ReadAsTheFileDoes(kindBauteil, record);
    const auto& lazy = static_cast<const TBauteil&>(*read);
    EXPECT_TRUE(lazy.IdentifierText.LayoutDeferred());
    EXPECT_TRUE(lazy.ValueText.LayoutDeferred());
    const std::unique_ptr<TBauteil> eager = LoadRecord<TBauteil>(record, 80);
    EXPECT_EQ(Drawn(lazy), Drawn(*eager));
    EXPECT_FALSE(lazy.IdentifierText.LayoutDeferred());
    EXPECT_EQ(lazy.IdentifierText.LayoutWidth(), eager->IdentifierText.LayoutWidth());
    EXPECT_EQ(lazy.ValueText.LayoutWidth(), eager->ValueText.LayoutWidth());
    // The presets of each label (identifier and value) came with the element, not the text's.
    EXPECT_EQ(lazy.IdentifierText.Font.Name, eager->IdentifierText.Font.Name);
    EXPECT_EQ(lazy.ValueText.TextHeight, eager->ValueText.TextHeight);
}
