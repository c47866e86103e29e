// Records of the text, the contact and the text frame.
#include "document/records_support.h"
#include "model/kontakt.h"
#include "model/text_rect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velto;
using namespace velto::test;

namespace {

// Sets every stored field to a value other than its default and ends with Refit, so the corners
// already fit the text and a writer stores them unchanged.
TText SampleText() {
    TText text;
    SetCommonFields(text);
    text.SetText(QStringLiteral("Schütz K1"));
    TTextFont font = text.Font;
    font.Bold = true;
    font.StrikeOut = true;
    font.Color = 0x00AA00;
    text.SetFont(font);
    text.SetHeight(55);
    text.Alignment = alignCentre;
    text.LinkTargetReleased = true;
    text.ExternalLink = QStringLiteral("C:\\Pläne\\a.pdf");
    text.LinkTargetId = kTargetId;
    text.TextFill = true;
    text.TextFillColor = 0x00FFEE;
    text.ReverseDirection = true;
    text.Refit();
    return text;
}

// Resolver that upper-cases the text and appends "!", so an expanded display text is easy to tell
// from its source: "<a>" becomes "<A>!".
QString Upper(const TText&, const QString& s) {
    return s.toUpper() + QStringLiteral("!");
}

} // namespace

TEST(TextRecordTest, RoundTripKeepsEveryField) {
    const TText text = SampleText();
    const auto read = RoundTrip(text);
    ExpectCommonFields(*read);
    EXPECT_EQ(read->TextCorners, text.TextCorners);
    EXPECT_EQ(read->SourceText, text.SourceText);
    // A plain text read without a resolver has a display text equal to its source text.
    EXPECT_EQ(read->DisplayText, text.SourceText);
    EXPECT_EQ(read->Font, text.Font);
    EXPECT_EQ(read->TextHeight, 55);
    EXPECT_EQ(read->Alignment, alignCentre);
    EXPECT_TRUE(read->LinkTargetReleased);
    EXPECT_EQ(read->ExternalLink, text.ExternalLink);
    EXPECT_EQ(read->LinkId, text.LinkId);
    EXPECT_EQ(read->LinkTargetId, kTargetId);
    EXPECT_TRUE(read->TextFill);
    EXPECT_EQ(read->TextFillColor, 0x00FFEE);
    EXPECT_TRUE(read->ReverseDirection);
    EXPECT_TRUE(read->OldLinkName.isEmpty());
}

TEST(TextRecordTest, DisplayTextIsStoredForVariablesAndIdentifiersOnly) {
    TText plain = SampleText();
    plain.SetText(QStringLiteral("abc"));
    // With "abc" the terms add up to 159 bytes; no display text is written because the text holds
    // no variable.
    const qsizetype plainSize = StoreRecord(plain).size();
    // Common 23, corners 32, text 4 + 6, font name 4 + 1 + 5, style 1, colour 4, height 4,
    // alignment 4, released 1, external link 4 + 2 * 14, two GUIDs 32, fill 1 + 4, reverse 1.
    EXPECT_EQ(plainSize, 23 + 32 + 10 + 10 + 1 + 4 + 4 + 4 + 1 + 32 + 32 + 5 + 1);

    TText variable = SampleText();
    variable.SetText(QStringLiteral("<a>"), Upper);
    // The display text "<A>!" adds a count of 4 bytes and 4 characters of 2 bytes each: 159 + 12 =
    // 171.
    EXPECT_EQ(StoreRecord(variable).size(), plainSize + 4 + 2 * 4); // DisplayText "<A>!"
    EXPECT_EQ(RoundTrip(variable)->DisplayText, QStringLiteral("<A>!"));

    TText identifier = plain;
    identifier.IsIdentifierText = true; // set by the component before reading
    // An identifier text stores its display text even without a variable: "abc" adds 4 + 6, giving
    // 169 bytes.
    EXPECT_EQ(StoreRecord(identifier).size(), plainSize + 4 + 2 * 3);
    auto read = std::make_unique<TText>();
    // The flag is set on the new element before Load, as the component does; with it set, the
    // reader takes the trailing display text and reaches the end.
    read->IsIdentifierText = true;
    const QByteArray stored = StoreRecord(identifier);
    TByteReader in(stored);
    TReadContext ctx;
    read->Load(in, ctx);
    EXPECT_TRUE(in.AtEnd());
}

// A resolver at write time replaces the display text and the text is laid out again, so the stored
// corners span the longer resolved value.
TEST(TextRecordTest, TextsWithVariablesAreRefittedBeforeWriting) {
    TText text = SampleText();
    text.Alignment = alignLeft;
    text.SetText(QStringLiteral("<wert>"));
    const TTextCorners before = text.TextCorners;
    TWriteContext ctx;
    ctx.ResolveTextVariables = [](const TText&, const QString&) {
        return QStringLiteral("a much longer value");
    };
    const auto read = LoadRecord<TText>(StoreRecord(text, ctx), 80);
    EXPECT_EQ(read->DisplayText, QStringLiteral("a much longer value"));
    EXPECT_EQ(read->TextCorners[0], before[0]); // left-aligned: the anchor stays
    // The top edge, from corner 0 to corner 1, must equal the laid-out width within 0.01.
    EXPECT_NEAR(Distance(read->TextCorners[0], read->TextCorners[1]), read->LayoutWidth(), 0.01);
    EXPECT_GT(Distance(read->TextCorners[0], read->TextCorners[1]), Distance(before[0], before[1]));

    // Without a resolver the text is written as it stands: its display text is not lost.
    TText unresolved = SampleText();
    unresolved.SetText(QStringLiteral("<wert>"), Upper);
    EXPECT_EQ(LoadRecord<TText>(StoreRecord(unresolved), 80)->DisplayText,
              QStringLiteral("<WERT>!"));
}

// A text whose text changed and that was not drawn since is laid out before it is written, with
// or without variables, with or without a resolver: the stored corners fit the stored text.
TEST(TextRecordTest, ChangedTextsAreRefittedBeforeWritingWithoutBeingDrawn) {
    // One pass uses an identity resolver and the other none, so only the changed text, not
    // variable expansion, can move the corners.
    for (const bool resolver : {false, true}) {
        SCOPED_TRACE(resolver ? "with a resolver" : "without a resolver");
        TWriteContext ctx;
        if (resolver) ctx.ResolveTextVariables = [](const TText&, const QString& s) { return s; };
        TText text = SampleText();
        text.Alignment = alignLeft;
        const TTextCorners before = text.TextCorners;
        text.SetText(QStringLiteral("a much longer text than before"));
        // SetText marks the layout dirty; the writer must see this and refit, because the text was
        // never drawn.
        ASSERT_TRUE(text.LayoutDirty);
        const auto read = LoadRecord<TText>(StoreRecord(text, ctx), 80);
        EXPECT_EQ(read->TextCorners[0], before[0]);
        // The stored top edge equals the width measured for the new source text at height 55, the
        // sample's height.
        EXPECT_NEAR(Distance(read->TextCorners[0], read->TextCorners[1]),
                    MeasureTextWidth(text.Font, 55, text.SourceText), 0.01);
        // An unchanged text is written as it is.
        TText same = SampleText();
        // The unchanged sample is not dirty, so its corners come back exactly as they were.
        EXPECT_EQ(LoadRecord<TText>(StoreRecord(same, ctx), 80)->TextCorners, same.TextCorners);
    }
}

// Each row gives a version and the fields its layout carries, following the thresholds in
// TextRecord. Alignment comes from no field below 50 (left), from the RightAligned flag from 50 to
// 69, and from the value 1 from 70 on.
TEST(TextRecordTest, VersionBranches) {
    struct Case {
        int version;
        int32_t alignment;
        bool linkFields;   // released flag (60 on)
        bool oldLink;      // old link name (60 to 79)
        bool externalLink; // 70 on
        bool newLinks;     // GUIDs, fill, reverse (80)
    };
    const Case cases[] = {
        {40, alignLeft, false, false, false, false}, {49, alignLeft, false, false, false, false},
        {50, alignRight, false, false, false, false}, {59, alignRight, false, false, false, false},
        {60, alignRight, true, true, false, false},  {61, alignRight, true, true, false, false},
        {62, alignRight, true, true, false, false},  {63, alignRight, true, true, false, false},
        {69, alignRight, true, true, false, false},  {70, alignCentre, true, true, true, false},
        {79, alignCentre, true, true, true, false},  {80, alignCentre, true, false, true, true},
    };
    // With odd presets, a reader that fell back to presets would fail the alignLeft rows; versions
    // 40 and 49 store no alignment.
    TOddPresets presets; // new texts would be centred
    const TTextVariableResolver resolve = Upper;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TTextFixture f;
        f.Source = QStringLiteral("<v>");
        f.Display = QStringLiteral("stored");
        TReadContext ctx = ReadContextOf(c.version);
        // The resolver matters only where no display text is stored, so rows below 62 expect
        // "<V>!" and later rows expect "stored".
        ctx.ResolveTextVariables = resolve;
        const auto read = LoadRecord<TText>(TextRecord(c.version, f), ctx);
        ExpectCommonFields(*read);
        EXPECT_EQ(read->SourceText, f.Source);
        // Below 62 the display text is expanded, from 62 on it is read.
        EXPECT_EQ(read->DisplayText, c.version >= 62 ? f.Display : QStringLiteral("<V>!"));
        EXPECT_EQ(read->Font.StyleBits(), f.Style);
        EXPECT_EQ(read->Font.Color, 0x00AA00);
        EXPECT_EQ(read->TextHeight, 40);
        EXPECT_EQ(read->Alignment, c.alignment);
        EXPECT_EQ(read->LinkTargetReleased, c.linkFields);
        EXPECT_EQ(read->OldLinkName, c.oldLink ? f.OldLink : QString());
        EXPECT_EQ(read->ExternalLink,
                  c.externalLink ? QStringLiteral("http://example.org") : QString());
        EXPECT_EQ(read->LinkTargetId, c.newLinks ? kTargetId : QUuid());
        // Before version 80 no link id is stored, so the reader must create a non-null one.
        if (c.newLinks)
            EXPECT_EQ(read->LinkId, kLinkId);
        else
            EXPECT_FALSE(read->LinkId.isNull()); // a new one
        EXPECT_EQ(read->TextFill, c.newLinks);
        EXPECT_EQ(read->ReverseDirection, c.newLinks);
        // Below 60 the corners are built from a point and a turn count, which the next test
        // checks.
        if (c.version >= 60) { EXPECT_EQ(read->TextCorners, kCorners); }
        // Older layouts are fitted again at the next refit.
        EXPECT_EQ(read->LayoutDirty, c.version < 63);
    }
}

// Version 55 stores a point and a turn count; the corners are built from that point and the
// laid-out width and height, turning a quarter per step.
TEST(TextRecordTest, OldTextsArePlacedAtTheirPointAndTurnedByQuarterTurns) {
    // 7 and -1 lie outside 0 to 3 and must behave as 3 and 0, as the clamp below expects.
    for (int32_t turns : {0, 1, 2, 3, 7, -1}) {
        SCOPED_TRACE(turns);
        TTextFixture f;
        f.Turns = turns;
        const auto read = LoadRecord<TText>(TextRecord(55, f), 55);
        const float w = float(read->LayoutWidth()), h = float(read->LayoutHeight());
        const TRPoint c0{10, 20}; // (10.5, 20.5) rounded half to even
        TTextCorners expected;
        switch (std::clamp(turns, 0, 3)) {
        case 0:
            expected = {c0, TRPoint{10 + w, 20}, TRPoint{10 + w, 20 + h}, TRPoint{10, 20 + h}};
            break;
        case 1:
            // One quarter turn: the top edge runs along +y by w and the height extends toward -x;
            // for example w 100 and h 40 put corner 2 at (-30, 120).
            expected = {c0, TRPoint{10, 20 + w}, TRPoint{10 - h, 20 + w}, TRPoint{10 - h, 20}};
            break;
        case 2:
            expected = {c0, TRPoint{10 - w, 20}, TRPoint{10 - w, 20 - h}, TRPoint{10, 20 - h}};
            break;
        default:
            expected = {c0, TRPoint{10, 20 - w}, TRPoint{10 + h, 20 - w}, TRPoint{10 + h, 20}};
            break;
        }
        EXPECT_EQ(read->TextCorners, expected);
        // The fixture writes RightAligned true, which a version 55 reader turns into alignRight.
        EXPECT_EQ(read->Alignment, alignRight);
    }
}

TEST(TextRecordTest, DamagedFontFieldsAreRepaired) {
    TTextFixture f;
    f.FontName = QStringLiteral("No Such Font 4711");
    f.Height = 0;
    // Both the fixed 20-character font name of version 50 and the counted name of version 80 must
    // repair an unknown name to Arial and height 0 to 1.
    for (int version : {50, 80}) {
        const auto read = LoadRecord<TText>(TextRecord(version, f), version);
        EXPECT_EQ(read->Font.Name, QStringLiteral("Arial"));
        EXPECT_EQ(read->TextHeight, 1);
    }
    // The replacement font keeps its spelling whether the system has it or not.
    f.FontName = QStringLiteral("ARIAL");
    EXPECT_EQ(LoadRecord<TText>(TextRecord(80, f), 80)->Font.Name, QStringLiteral("ARIAL"));
}

TEST(ContactRecordTest, RoundTripKeepsTheContactName) {
    TKontakt contact;
    SetCommonFields(contact);
    contact.SetText(QStringLiteral("13-14"));
    contact.ContactName = QStringLiteral("Schließer");
    contact.Refit();
    const auto read = RoundTrip(contact);
    EXPECT_EQ(read->SourceText, QStringLiteral("13-14"));
    // SavedText also equals the source text after reading.
    EXPECT_EQ(read->SavedText, QStringLiteral("13-14"));
    EXPECT_EQ(read->ContactName, contact.ContactName);
    EXPECT_EQ(read->Kind, kindKontakt);
}

TEST(ContactRecordTest, ShownContactNameIsNotWrittenInPlaceOfTheText) {
    TKontakt contact;
    contact.SetText(QStringLiteral("13-14"));
    contact.ContactName = QStringLiteral("a rather long contact name");
    contact.Refit();
    // The copy is taken before the contact name is shown, so plain holds the same state without
    // that flag.
    TKontakt plain = contact;
    contact.SetShowContactName(true);
    contact.Refit();
    // Showing the name changes SourceText but not the record: both byte strings must be identical.
    EXPECT_EQ(StoreRecord(contact).toHex(), StoreRecord(plain).toHex());
    EXPECT_EQ(contact.SourceText, contact.ContactName); // still shown on the page
    const auto read = LoadRecord<TKontakt>(StoreRecord(contact), 80);
    EXPECT_EQ(read->SourceText, QStringLiteral("13-14"));
    EXPECT_EQ(read->ContactName, contact.ContactName);
}

TEST(TextFrameRecordTest, RoundTripKeepsEveryField) {
    TTextRect frame;
    SetCommonFields(frame);
    frame.TextCorners = kCorners;
    // The empty middle line checks that empty lines keep their place in the list and are counted.
    frame.Lines = {QStringLiteral("erste Zeile"), QString(), QStringLiteral("dritte")};
    frame.Alignment = rectAlignCentre;
    frame.Font.Italic = true;
    frame.Font.Color = 0x0000FF;
    frame.TextHeight = 33;
    frame.TextFill = true;
    frame.TextFillColor = 0x00FFEE;
    frame.WordWrap = false;
    frame.VCentre = true;
    frame.RebuildLines();
    const auto read = RoundTrip(frame);
    ExpectCommonFields(*read);
    EXPECT_EQ(read->TextCorners, kCorners);
    EXPECT_EQ(read->Lines, frame.Lines);
    EXPECT_EQ(read->Alignment, rectAlignCentre);
    EXPECT_EQ(read->Font, frame.Font);
    EXPECT_EQ(read->TextHeight, 33);
    EXPECT_TRUE(read->TextFill);
    EXPECT_EQ(read->TextFillColor, 0x00FFEE);
    EXPECT_FALSE(read->WordWrap);
    EXPECT_TRUE(read->VCentre);
    EXPECT_EQ(read->LineTexts().size(), 3u); // laid out after reading
}

TEST(TextFrameRecordTest, VersionBranches) {
    struct Case {
        int version;
        int32_t direction; // below 60
        TTextCorners corners;
    };
    // Rectangle (10.5, 20.5)-(90.4, 59.5) rounds to (10, 20)-(90, 60).
    const TRPoint tl{10, 20}, tr{90, 20}, br{90, 60}, bl{10, 60};
    // Below 60 the direction picks which corner of the rounded rectangle becomes C0: 1 starts at
    // bottom left, 2 at bottom right, 3 at top right, and 9 must give the same corners as 3.
    const Case cases[] = {
        {50, 0, {tl, tr, br, bl}}, {50, 1, {bl, tl, tr, br}},
        {50, 2, {br, bl, tl, tr}}, // C0 becomes the old C2
        {55, 3, {tr, br, bl, tl}}, {55, 9, {tr, br, bl, tl}},
        {59, 0, {tl, tr, br, bl}}, {60, 0, kCorners},
        {70, 0, kCorners},         {79, 0, kCorners},
        {80, 0, kCorners},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " direction " << c.direction);
        const int v = c.version;
        TByteWriter out;
        WriteCommonFields(out);
        if (v >= 60) {
            for (TRPoint p : kCorners)
                out.WritePoint(p);
        } else {
            // The old layout stores the rectangle as four floats, then the direction.
            out.WriteFloat(10.5f);
            out.WriteFloat(20.5f);
            out.WriteFloat(90.4f);
            out.WriteFloat(59.5f);
            out.WriteInt32(c.direction);
        }
        out.WriteByte(rectAlignRight);
        if (v < 60)
            out.WriteFixedShortString(QStringLiteral("Arial"), 20);
        else
            out.WriteCountedShortString(QStringLiteral("Arial"));
        // Style byte 2 must come back as italic, as the check below expects.
        out.WriteByte(2);
        out.WriteInt32(0x0000FF);
        out.WriteInt32(0); // height 0 becomes 1
        // Line count minus one: 1 means the two lines that follow.
        out.WriteInt32(1);
        WriteString(out, QStringLiteral("eins"), v);
        WriteString(out, QStringLiteral("zwei"), v);
        // From version 80 on: text fill, fill colour, word wrap and vertical centring, all set to
        // true or a value.
        if (v >= 80) {
            out.WriteBool(true);
            out.WriteInt32(0x00FFEE);
            out.WriteBool(true);
            out.WriteBool(true);
        }
        const auto read = LoadRecord<TTextRect>(out.Data(), v);
        ExpectCommonFields(*read);
        EXPECT_EQ(read->TextCorners, c.corners);
        EXPECT_EQ(read->Alignment, rectAlignRight);
        EXPECT_TRUE(read->Font.Italic);
        EXPECT_EQ(read->TextHeight, 1);
        EXPECT_EQ(read->Lines, (QStringList{"eins", "zwei"}));
        EXPECT_EQ(read->WordWrap, v >= 80); // older frames do not wrap
        EXPECT_EQ(read->VCentre, v >= 80);
        if (v >= 80) { EXPECT_TRUE(read->TextFill); }
    }
}

TEST(TextRecordsTest, EveryTruncationIsDamage) {
    TText text = SampleText();
    text.SetText(QStringLiteral("<a>"), Upper);
    // Every proper prefix of a version 80 record with a display text, and of the fixture in each
    // older layout, must throw TFileFormatError.
    ExpectEveryTruncationFails<TText>(StoreRecord(text), 80);
    TTextFixture f;
    f.Display = QStringLiteral("x");
    f.Source = QStringLiteral("<x>");
    for (int version : {49, 50, 59, 61, 62, 63, 69, 70, 79})
        ExpectEveryTruncationFails<TText>(TextRecord(version, f), version);

    TKontakt contact;
    ExpectEveryTruncationFails<TKontakt>(StoreRecord(contact), 80);
    TTextRect frame;
    frame.Lines = {QStringLiteral("a"), QStringLiteral("b")};
    ExpectEveryTruncationFails<TTextRect>(StoreRecord(frame), 80);
}

TEST(TextRecordsTest, LineCountsBeyondTheDataAreDamage) {
    TTextRect frame;
    QByteArray bytes = StoreRecord(frame);
    // The line count sits after common 23, corners 32, alignment 1, font 4 + 1 + 5, style 1,
    // colour 4 and height 4.
    const qsizetype at = 23 + 32 + 1 + 10 + 1 + 4 + 4;
    // The count sits at byte 75. The values give a count of -1, a count of 1001 lines with no data
    // behind them, and INT32_MAX, whose count plus one does not fit in int32.
    for (int32_t countMinusOne : {-2, 1000, INT32_MAX}) {
        QByteArray damaged = bytes;
        // The four bytes are copied over the stored count in the host's byte order.
        damaged.replace(at, 4, QByteArray(reinterpret_cast<const char*>(&countMinusOne), 4));
        TTextRect read;
        TByteReader in(damaged);
        TReadContext ctx;
        EXPECT_THROW(read.Load(in, ctx), TFileFormatError) << countMinusOne;
    }
}
