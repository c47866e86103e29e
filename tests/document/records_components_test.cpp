// Records of groups and components.
#include "document/records_support.h"
#include "model/gruppe.h"
#include "model/kontakt.h"
#include "model/kreis.h"
#include "model/polyline.h"
#include "model/bauteil.h"

#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

// Builds a two-node polyline and sets its form-sheet flag through SetFormSheet, the way
// FillRelay's members get theirs.
std::unique_ptr<TPolyLine> Line(TRPoint a, TRPoint b, bool formSheet = false) {
    auto line = std::make_unique<TPolyLine>();
    line->Points = {a, b};
    line->SetFormSheet(formSheet);
    return line;
}

// The label is refitted right after its text is set, just as FillRelay does for the value text.
std::unique_ptr<TText> Label(const QString& text) {
    auto label = std::make_unique<TText>();
    label->SetText(text);
    label->Refit();
    return label;
}

// A relay: a coil outline, a contact, a plain text and a nested group holding a circle.
void FillRelay(TBauteil& relay) {
    // Every field is set away from its default so that a lost or swapped field shows up in the
    // round trip. The symbol mixes a line, a contact, a text and a nested group.
    relay.Symbol.Add(Line({0, 0}, {40, 0}));
    auto contact = std::make_unique<TKontakt>();
    contact->SetText(QStringLiteral("13-14"));
    contact->ContactName = QStringLiteral("NO");
    relay.Symbol.Add(std::move(contact));
    relay.Symbol.Add(Label(QStringLiteral("A1")));
    auto nested = std::make_unique<TGruppe>();
    nested->Add(std::make_unique<TKreis>(TRRect{0, 0, 20, 20}));
    relay.Symbol.Add(std::move(nested));
    relay.ValueText.SetText(QStringLiteral("230V"));
    relay.ValueText.Refit();
    // The library name holds three parts separated by carriage returns, and the round trip has to
    // keep them unchanged.
    relay.LibraryName = QStringLiteral("Relais\rRelay\rRelais");
    relay.SetIdentifier(QStringLiteral("K"));
    relay.SetAutoNumber(true);
    relay.SetNumber(12);
    relay.AskOnInsert = true;
    relay.ValueVisible = false;
    // The third parts-list text is left empty, so an empty string has to survive between the
    // filled ones.
    relay.PartsListTexts = {QStringLiteral("Finder"), QStringLiteral("40.52"), QString(),
                            QStringLiteral("4")};
    relay.AnchorOffset = {2.5f, -7.75f};
    relay.EditorGrid = 5;
    relay.InPartsList = false;
    relay.IsParent = true;
    relay.ComponentId = 4711;
    relay.ParentId = 99;
    relay.FreeSnap = true;
}

// A group record of the given version: count - 1, then kind byte and record per member.
void WriteMembers(TByteWriter& out, const std::vector<std::pair<uint8_t, QByteArray>>& members) {
    // The count is stored minus one, so an empty member list writes -1.
    out.WriteInt32(int32_t(members.size()) - 1);
    for (const auto& [kind, record] : members) {
        out.WriteByte(kind);
        out.WriteBytes(record);
    }
}

// A polyline record of a version below 60 starting at the given point.
QByteArray OldLine(TRPoint start, int version, bool formSheet) {
    TCommonFields common;
    common.FormSheet = formSheet;
    TByteWriter out;
    WriteCommonFields(out, common);
    out.WriteInt32(1);
    out.WritePoint(start);
    out.WritePoint({start.X + 40, start.Y});
    // From version 50 on, the old polyline carries its second colour (255) and its two-colour
    // switch (false).
    if (version >= 50) {
        out.WriteInt32(255);
        out.WriteBool(false);
    }
    return out.TakeData();
}

// An old contact is a text record of the given version followed by the contact name.
QByteArray OldContact(TRPoint position, int version) {
    TTextFixture f;
    f.Position = position;
    f.Source = QStringLiteral("13-14");
    f.Common.FormSheet = false;
    TByteWriter out;
    out.WriteBytes(TextRecord(version, f));
    // The layout of the string depends on the version, so the name is written with the same
    // version as the record.
    WriteString(out, QStringLiteral("NO"), version);
    return out.TakeData();
}

// A component record as of a version, with a contact first and a polyline second in its
// symbol, so that the old anchor reference (the contact) differs from the origin (the line).
QByteArray ComponentRecord(int v, bool identifierOnFormSheet) {
    TByteWriter out;
    // Below version 60 the symbol holds the contact at (5, 5) and then the line starting at (20,
    // 30). The anchor re-measurement in VersionBranches relies on this order.
    if (v < 60) {
        WriteMembers(out, {{kindKontakt, OldContact({5, 5}, v)},
                           {kindPolyLine, OldLine({20, 30}, v, false)}});
    } else {
        // From version 60 on, the line is built by hand: common fields, nodes, colour, switch, two
        // line-end bytes and arrow size 2. From 80 on, ten zero bytes follow for the two
        // decoration flags and the two decoration colours.
        TByteWriter line;
        TCommonFields common;
        common.FormSheet = false;
        WriteCommonFields(line, common);
        line.WriteInt32(1);
        line.WritePoint({20, 30});
        line.WritePoint({60, 30});
        line.WriteInt32(255);
        line.WriteBool(false);
        line.WriteByte(0);
        line.WriteByte(0);
        line.WriteInt32(2);
        if (v >= 80) line.WriteBytes(QByteArray(10, '\0'));
        WriteMembers(out, {{kindPolyLine, line.Data()}});
    }
    // The identifier label carries the form-sheet flag under test, and that flag decides the flag
    // of the whole component.
    TTextFixture identifier;
    identifier.Source = QStringLiteral("K12");
    identifier.Display = QStringLiteral("K12");
    identifier.Common.FormSheet = identifierOnFormSheet;
    out.WriteBytes(TextRecord(v, identifier));
    TTextFixture value;
    value.Source = QStringLiteral("230V");
    out.WriteBytes(TextRecord(v, value));
    out.WriteBool(true);  // AutoNumber
    out.WriteBool(false); // AskOnInsert
    out.WriteBool(true);  // ValueVisible
    out.WriteBool(false); // IdentifierVisible
    WriteString(out, QStringLiteral("Relais"), v);
    WriteString(out, QStringLiteral("K"), v);
    out.WriteInt32(12);
    // This is the stored anchor offset; records below version 60 have it measured again while
    // reading.
    out.WritePoint({100.5f, 40.4f});
    out.WriteInt32(5);
    out.WriteBool(false); // InPartsList
    // The four parts-list texts are present from version 50 on.
    if (v >= 50)
        for (const char* text : {"a", "b", "c", "d"})
            WriteString(out, QString::fromLatin1(text), v);
    // From version 70 on, the record holds the parent switch, the component identity 4711 and the
    // parent identity 99.
    if (v >= 70) {
        out.WriteBool(true);
        out.WriteInt32(4711);
        out.WriteInt32(99);
    }
    // From version 80 on, the record ends with the free-snap switch.
    if (v >= 80) out.WriteBool(true);
    return out.TakeData();
}

} // namespace

// A group record keeps its members' kinds and order, and it keeps the nested group's own member.
TEST(GroupRecordTest, RoundTripKeepsMembersInOrder) {
    TGruppe group;
    group.Add(Line({0, 0}, {10, 10}));
    group.Add(Label(QStringLiteral("x")));
    auto nested = std::make_unique<TGruppe>();
    nested->Add(Line({5, 5}, {6, 6}));
    group.Add(std::move(nested));
    const auto read = RoundTrip(group);
    const TElementList& members = *read->Members();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0]->Kind, kindPolyLine);
    EXPECT_EQ(members[1]->Kind, kindText);
    EXPECT_EQ(members[2]->Kind, kindGruppe);
    EXPECT_EQ(members[2]->Members()->size(), 1u);
    // int32 count - 1, then per member its kind byte and record: polylines of 2 nodes are 64.
    TGruppe lines;
    lines.Add(Line({0, 0}, {1, 1}));
    lines.Add(Line({0, 0}, {1, 1}));
    // Traced: a 4-byte count, then for each of the two lines a kind byte and a 64-byte record,
    // giving 4 + 130 = 134.
    EXPECT_EQ(StoreRecord(lines).size(), 4 + 2 * (1 + 64));
    // An empty group stores only the count minus one, which is -1.
    EXPECT_EQ(StoreRecord(TGruppe()).toHex(), QByteArray("ffffffff"));
}

// Group members go through the same reading as page elements: the one-node polyline is dropped and
// the text is recorded in the context's loaded texts.
TEST(GroupRecordTest, MembersAreReadLikePageElements) {
    TGruppe group;
    group.Add(Line({0, 0}, {10, 10}, true));
    auto single = std::make_unique<TPolyLine>();
    single->Points = {{1, 1}}; // dropped while reading
    group.Add(std::move(single));
    group.Add(Label(QStringLiteral("t"))); // recorded in the texts read
    group.Add(Line({0, 0}, {10, 10}, false));
    TReadContext ctx;
    TLoadedElements loaded;
    ctx.Loaded = &loaded;
    // Loading with a context whose Loaded is set lets the test see which texts were recorded.
    const auto read = LoadRecord<TGruppe>(StoreRecord(group), ctx);
    const TElementList& members = *read->Members();
    ASSERT_EQ(members.size(), 3u);
    ASSERT_EQ(loaded.Texts.size(), 1u);
    EXPECT_EQ(loaded.Texts[0], members[1].get());
    // Every member ends with the flag of the last one read.
    for (const TElementPtr& member : members)
        EXPECT_FALSE(member->FormSheet);
    // The group itself ends up with the same flag as its members.
    EXPECT_FALSE(read->FormSheet);
}

// The second member, the last one read, is on the form sheet, so the group and both members come
// back with the flag set.
TEST(GroupRecordTest, LastMembersFormSheetFlagWins) {
    TGruppe group;
    group.Add(Line({0, 0}, {10, 10}, false));
    group.Add(Line({0, 0}, {10, 10}, true));
    const auto read = LoadRecord<TGruppe>(StoreRecord(group), 80);
    EXPECT_TRUE(read->FormSheet);
    for (const TElementPtr& member : *read->Members())
        EXPECT_TRUE(member->FormSheet);
}

// Storing the read component again must give the same bytes as the first store, which checks every
// stored field at once before the fields are checked one by one.
TEST(ComponentRecordTest, RoundTripKeepsEveryField) {
    TBauteil relay;
    FillRelay(relay);
    TReadContext ctx;
    TLoadedElements loaded;
    ctx.Loaded = &loaded;
    const QByteArray bytes = StoreRecord(relay);
    const auto read = LoadRecord<TBauteil>(bytes, ctx);
    EXPECT_EQ(StoreRecord(*read).toHex(), bytes.toHex());
    ASSERT_EQ(read->Symbol.Members()->size(), 4u);
    EXPECT_EQ(read->Contacts().size(), 1u);
    EXPECT_EQ(read->Contacts()[0]->ContactName, QStringLiteral("NO"));
    EXPECT_EQ(loaded.Texts.size(), 1u); // the plain text of the symbol, not the labels
    EXPECT_EQ(read->IdentifierText.DisplayText, QStringLiteral("K12"));
    EXPECT_EQ(read->IdentifierText.TextCorners, relay.IdentifierText.TextCorners);
    EXPECT_EQ(read->ValueText.SourceText, QStringLiteral("230V"));
    EXPECT_TRUE(read->AutoNumber);
    EXPECT_TRUE(read->AskOnInsert);
    EXPECT_FALSE(read->ValueVisible);
    // FillRelay leaves IdentifierVisible untouched, and it comes back true.
    EXPECT_TRUE(read->IdentifierVisible);
    EXPECT_EQ(read->LibraryName, relay.LibraryName);
    EXPECT_EQ(read->Identifier, QStringLiteral("K"));
    EXPECT_EQ(read->Number, 12);
    EXPECT_EQ(read->AnchorOffset, relay.AnchorOffset);
    EXPECT_EQ(read->EditorGrid, 5);
    EXPECT_FALSE(read->InPartsList);
    EXPECT_EQ(read->PartsListTexts, relay.PartsListTexts);
    EXPECT_TRUE(read->IsParent);
    EXPECT_EQ(read->ComponentId, 4711);
    EXPECT_EQ(read->ParentId, 99);
    EXPECT_TRUE(read->FreeSnap);
}

TEST(ComponentRecordTest, VersionBranches) {
    // These versions lie on both sides of each boundary (50, 60, 70, 80) where the record layout
    // changes.
    for (int version : {40, 49, 50, 59, 60, 69, 70, 79, 80}) {
        SCOPED_TRACE(version);
        const auto read = LoadRecord<TBauteil>(ComponentRecord(version, true), version);
        // Below version 60 both the contact and the line are kept; from 60 on the record holds
        // only the line.
        ASSERT_EQ(read->Symbol.Members()->size(), version < 60 ? 2u : 1u);
        EXPECT_EQ(read->IdentifierText.DisplayText, QStringLiteral("K12"));
        EXPECT_FALSE(read->IdentifierVisible);
        EXPECT_EQ(read->Identifier, QStringLiteral("K"));
        EXPECT_EQ(read->Number, 12);
        // Below 60 the anchor is measured again: round(stored) - round(origin - reference),
        // with the line's start (20, 30) as origin and the contact's (5, 5) as reference.
        const TRPoint anchor = version < 60 ? TRPoint{100 - 15, 40 - 25} : TRPoint{100.5f, 40.4f};
        EXPECT_EQ(read->AnchorOffset, anchor);
        using TPartsList = std::array<QString, 4>;
        const TPartsList partsList = version >= 50 ? TPartsList{"a", "b", "c", "d"} : TPartsList();
        EXPECT_EQ(read->PartsListTexts, partsList);
        // Records before version 70 have no parent data, so IsParent is false and ParentId is 0.
        EXPECT_EQ(read->IsParent, version >= 70);
        EXPECT_EQ(read->ParentId, version >= 70 ? 99 : 0);
        if (version >= 70) {
            EXPECT_EQ(read->ComponentId, 4711);
        } else {
            // Without a stored identity, the component gets one in the range 0 to 0x7FFFFFF8, end
            // excluded.
            EXPECT_TRUE(read->ComponentId >= 0 && read->ComponentId < 0x7FFFFFF8);
        }
        EXPECT_EQ(read->FreeSnap, version >= 80);
        // The identifier label's form-sheet flag decides for the whole component.
        EXPECT_TRUE(read->FormSheet);
        for (const TElementPtr& member : *read->Symbol.Members())
            EXPECT_TRUE(member->FormSheet);
        // The value text takes the identifier's form-sheet flag too.
        EXPECT_TRUE(read->ValueText.FormSheet);
    }
}

// A version-60 record has no identity, so each load draws a new one. Five more loads must give at
// least one identity that differs from the first.
TEST(ComponentRecordTest, OlderComponentsGetFreshIdentities) {
    const QByteArray bytes = ComponentRecord(60, false);
    const int32_t first = LoadRecord<TBauteil>(bytes, 60)->ComponentId;
    int32_t differs = 0;
    for (int i = 0; i < 5; ++i)
        differs += LoadRecord<TBauteil>(bytes, 60)->ComponentId != first;
    EXPECT_GT(differs, 0); // random, so five draws equal to the first would be a fault
    // When the identifier label is off the form sheet, the component is too.
    EXPECT_FALSE(LoadRecord<TBauteil>(bytes, 60)->FormSheet);
}

// Cutting the record off at any length short of its end must fail. This is checked for the full
// version-80 relay, the old two-member version-50 layout and a group.
TEST(ComponentRecordsTest, EveryTruncationIsDamage) {
    TBauteil relay;
    FillRelay(relay);
    ExpectEveryTruncationFails<TBauteil>(StoreRecord(relay), 80);
    ExpectEveryTruncationFails<TBauteil>(ComponentRecord(50, true), 50);
    TGruppe group;
    group.Add(Line({0, 0}, {1, 1}));
    ExpectEveryTruncationFails<TGruppe>(StoreRecord(group), 80);
}
