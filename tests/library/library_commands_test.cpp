// The library commands on the real main window: every edit is saved at once (new entries, library
// mode of the properties panel, a save that fails), deleting a page asks twice, new pages, copying
// components and clips from the drawing into the library, and a library page copied onto a new
// drawing page.
#include "library_fixture.h"

#include "base/translation_table.h"
#include "editor/hit_search.h"
#include "editor/undo_history.h"
#include "library/library_entries.h"
#include "model/text.h"
#include "properties/properties_panel.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

namespace velto {
namespace {

using test::Elements;
using test::LibraryPart;
using test::LibraryWindowTest;
using test::ReadLibraryPage;
using test::WriteLibraryPage;

class LibraryCommandsTest : public LibraryWindowTest {
protected:
    // Looks in the library popup first, then among all actions of the library object; in that
    // fallback the last match wins. A missing action is a non-fatal failure and gives null.
    QAction* PopupAction(const char* name) const {
        auto* a = Library().Bibo_Popup->findChild<QAction*>(QString::fromLatin1(name));
        if (!a) {
            for (QAction* candidate : Library().findChildren<QAction*>())
                if (candidate->objectName() == QLatin1String(name)) a = candidate;
        }
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // Each action triggered this way must be enabled after UpdatePopupStates; a missing action is
    // skipped after PopupAction's failure.
    void Trigger(const char* name) {
        Library().UpdatePopupStates();
        if (QAction* a = PopupAction(name)) {
            EXPECT_TRUE(a->isEnabled()) << name;
            a->trigger();
        }
    }
    // Runs the command-line "info" on the file and reads the number before "elements" from its
    // output. It returns -1 when no such number appears, which fails any count comparison.
    int InfoElementCount(const QString& file) {
        const auto r = test::runCli({"info", file});
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        const QRegularExpression count(QStringLiteral("(\\d+) elements"));
        const auto m = count.match(QString::fromUtf8(r.out));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    QString Loaded() const { return QFileInfo(Library().CurrentFile()).fileName(); }
    // Emitting SelectionChanged after setting the flag lets the commands and the properties panel
    // see the new selection. The part is returned for use in an expression.
    TBauteil* Selected(TBauteil* part) {
        part->SetSelected(true);
        emit Editor().SelectionChanged();
        return part;
    }
};

TEST_F(LibraryCommandsTest, ANewEntryIsInTheFileAtOnce) {
    WriteLibraryPage(InRoot("a.lib"), "A", Elements(LibraryPart("R", "Resistor")));
    Start();
    EXPECT_EQ(InfoElementCount(InRoot("a.lib")), 1);
    Trigger("Neu2");
    // The new entry adds a cell to the one already on the page.
    EXPECT_EQ(Bibo().CellCount(), 2);
    // The file already holds two elements, so the new entry was saved without a separate save
    // step.
    EXPECT_EQ(InfoElementCount(InRoot("a.lib")), 2);
    // The new entry went to the properties panel at once; with nothing selected Duplicate is off.
    Bibo().SelectCell(-1);
    Library().UpdatePopupStates();
    EXPECT_FALSE(PopupAction("Bauteilkopieren1")->isEnabled());
    // Duplicating the selected entry also goes straight to the file, giving three elements.
    Bibo().SelectCell(0);
    Trigger("Bauteilkopieren1");
    EXPECT_EQ(InfoElementCount(InRoot("a.lib")), 3);
}

TEST_F(LibraryCommandsTest, LibraryModeHandsTheEntriesToThePropertiesPanelAndSavesItsEdits) {
    WriteLibraryPage(InRoot("a.lib"), "A",
                     Elements(LibraryPart("R", "Resistor"), LibraryPart("C", "Capacitor")));
    Start();
    std::vector<TBauteil*> handed;
    int ended = 0;
    // The hooks record what is handed over and how often library mode ends, in place of the real
    // panel.
    window_->ShowLibraryPropertiesHook = [&](const std::vector<TBauteil*>& entries) { handed = entries; };
    window_->LibraryEditEndedHook = [&] { ++ended; };
    Bibo().SelectCell(1);
    Trigger("Eigenschaften2");
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0]->Identifier, QStringLiteral("C"));
    // The handed entry is the one of the selected cell, C at index 1, and it is marked as under
    // edit.
    EXPECT_TRUE(Bibo().UnderEdit(handed[0]));
    // The panel edits the entry and calls the library hook: the file holds the edit.
    handed[0]->LibraryName = QStringLiteral("Ceramic capacitor");
    Bibo().EntriesEdited();
    auto page = ReadLibraryPage(InRoot("a.lib"));
    ASSERT_NE(page, nullptr);
    // The page is read from disk, so the rename shows that EntriesEdited saved the file. Elements
    // are in entry order, so index 1 is C.
    EXPECT_EQ(static_cast<TBauteil*>(page->ElementAt(1))->LibraryName, QStringLiteral("Ceramic capacitor"));
    // "Properties (All)" hands over every entry; a press in the panel ends library mode.
    Trigger("Eigenschaften_Alle");
    EXPECT_EQ(handed.size(), 2u);
    // A left click in the middle of cell 0 ends library mode once and clears the edited entries.
    QTest::mouseClick(&Bibo(), Qt::LeftButton, {}, Bibo().CellRect(0).ToQRect().center());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Bibo().EditedEntries().empty());
    // Not while a component is edited.
    Library().ComponentEditorActive = [] { return true; };
    Trigger("Eigenschaften2");
    EXPECT_EQ(asked_.back(), GetText(5464));
    EXPECT_TRUE(Bibo().EditedEntries().empty());
}

TEST_F(LibraryCommandsTest, ThePropertiesPanelEditsLibraryEntriesUntilTheDrawingOrAnotherPageTakesOver) {
    WriteLibraryPage(InRoot("a.lib"), "A", Elements(LibraryPart("R", "Resistor")));
    WriteLibraryPage(InRoot("b.lib"), "B", Elements(LibraryPart("K", "Relay")));
    Start();
    TEigenschaftenPanel& panel = *window_->PropertiesPanel();
    const auto showsLibrary = [&] { return panel.Mode().Library; };

    Bibo().SelectCell(0);
    Trigger("Eigenschaften2");
    ASSERT_TRUE(showsLibrary());
    EXPECT_TRUE(panel.isVisible());
    // The panel's analysis counts the one entry handed over.
    EXPECT_EQ(panel.Analysis().Total(), 1);
    // A change in the panel reaches the file through the library hook.
    Bibo().EditedEntries()[0]->LibraryName = QStringLiteral("Carbon resistor");
    // The hook must be set before it is called, or the call below would have no target.
    ASSERT_TRUE(panel.Hooks.LibraryChanged);
    panel.Hooks.LibraryChanged();
    auto saved = ReadLibraryPage(InRoot("a.lib"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(static_cast<TBauteil*>(saved->ElementAt(0))->LibraryName, QStringLiteral("Carbon resistor"));

    // Selecting in the drawing ends library mode; an empty selection in the drawing does not.
    emit Editor().SelectionChanged();
    EXPECT_TRUE(showsLibrary());
    // Append returns the element now owned by the page. Selecting it ends library mode and
    // releases the edited entries.
    auto* part = static_cast<TBauteil*>(Page().Append(LibraryPart("M", "Motor")));
    Selected(part);
    EXPECT_FALSE(showsLibrary());
    EXPECT_TRUE(Bibo().EditedEntries().empty());

    // Loading another library page frees the entries: the panel lets go of them first.
    part->SetSelected(false);
    emit Editor().SelectionChanged();
    Bibo().SelectCell(0);
    Trigger("Eigenschaften2");
    ASSERT_TRUE(showsLibrary());
    Library().LoadLibraryPage(InRoot("b.lib"));
    EXPECT_EQ(Loaded(), QStringLiteral("b.lib"));
    EXPECT_FALSE(showsLibrary());
    // The panel holds no entries after the load, so none of the freed entries is still in its
    // analysis.
    EXPECT_EQ(panel.Analysis().Total(), 0);
}

TEST_F(LibraryCommandsTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
    // A 3000-character name makes the file large enough that a new entry would pass the limit of
    // its current size plus 100 bytes.
    auto big = LibraryPart("R", QString(3000, u'x'));
    WriteLibraryPage(InRoot("a.lib"), "A", Elements(std::move(big)));
    Start();
    const QByteArray before = test::readAll(InRoot("a.lib"));
    {
        test::FileSizeLimit limit(before.size() + 100);
        ASSERT_TRUE(limit.active());
        Trigger("Neu2"); // the file would grow past the limit
    }
    // The file keeps its old bytes, so the failed save did not truncate it.
    EXPECT_EQ(test::readAll(InRoot("a.lib")), before);
    ASSERT_FALSE(asked_.isEmpty());
    // The message begins with text 5804 and names the file.
    EXPECT_TRUE(asked_.back().startsWith(GetText(5804))) << asked_.back().toStdString();
    EXPECT_TRUE(asked_.back().contains("a.lib"));
    // No temporary or partial file is left in the root.
    EXPECT_EQ(QDir(Root()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.lib"});
}

TEST_F(LibraryCommandsTest, DeletingAPageAsksTwiceThenShowsTheNextPage) {
    for (const char* name : {"a", "b", "c"})
        WriteLibraryPage(InRoot(QStringLiteral("%1.lib").arg(name)), name, Elements(LibraryPart("R", "r")));
    Start();
    Library().LoadLibraryPage(InRoot("b.lib"));
    // No at the second question: the page stays.
    answers_ = {QMessageBox::Yes, QMessageBox::No};
    Trigger("Bibliotheksseitelschen1");
    EXPECT_TRUE(QFileInfo::exists(InRoot("b.lib")));
    EXPECT_EQ(Loaded(), "b.lib");
    ASSERT_EQ(asked_.size(), 2);
    // Each question starts with the quoted page name and a blank line.
    EXPECT_EQ(asked_[0], "\"b\"\n\n" + GetText(5019));
    EXPECT_EQ(asked_[1], "\"b\"\n\n" + GetText(5042));
    // Two yes: gone, and the next page of the folder is shown ...
    answers_ = {QMessageBox::Yes, QMessageBox::Yes};
    Trigger("Bibliotheksseitelschen1");
    EXPECT_FALSE(QFileInfo::exists(InRoot("b.lib")));
    EXPECT_EQ(Loaded(), "c.lib");
    // ... or the one before when it was the last.
    answers_ = {QMessageBox::Yes, QMessageBox::Yes};
    // Now c.lib, the last page of the folder, is deleted, so the one before it, a.lib, is shown.
    Trigger("Bibliotheksseitelschen1");
    EXPECT_EQ(Loaded(), "a.lib");
}

TEST_F(LibraryCommandsTest, NewCopiedAndRenamedPagesAreFilesOfTheFolder) {
    WriteLibraryPage(InRoot("Sub/LIB1.LIB"), "First", Elements(LibraryPart("R", "r")));
    Start();
    Library().LoadLibraryPage(InRoot("Sub/LIB1.LIB"));
    // pageNames_ answers the name prompts in order: new page, copy, rename.
    pageNames_ = {"Second", "Copy", "Renamed"};
    Trigger("NeueBibliotheksseiteerstellen1");
    EXPECT_EQ(presetNames_.back(), GetText(5017));
    // The new page takes the next number in the current page's folder, with the same upper-case
    // name form: LIB2.LIB. Its page is empty.
    EXPECT_EQ(Library().CurrentFile(), QDir(InRoot("Sub/LIB2.LIB")).absolutePath());
    EXPECT_EQ(Bibo().CellCount(), 0);
    Library().LoadLibraryPage(InRoot("Sub/LIB1.LIB"));
    Trigger("BibliothekSeitekopieren1");
    // The copy takes the next free number after LIB1 and LIB2.
    EXPECT_EQ(Loaded(), "LIB3.LIB");
    EXPECT_EQ(Bibo().CellCount(), 1); // a copy of the entries
    Trigger("Bibliotheksseiteumbenennen1");
    // The rename prompt is preset with the current name, "Copy".
    EXPECT_EQ(presetNames_.back(), QStringLiteral("Copy"));
    EXPECT_EQ(ReadLibraryHeaderFile(InRoot("Sub/LIB3.LIB"), 1, false).Name, QStringLiteral("Renamed"));
    // Cancelled: nothing is made.
    Trigger("NeueBibliotheksseiteerstellen1");
    // Only LIB1, LIB2 and LIB3 exist.
    EXPECT_EQ(QDir(InRoot("Sub")).entryList(QDir::Files).size(), 3);
}

TEST_F(LibraryCommandsTest, ADamagedPageMayBeReplacedByAnEmptyOne) {
    QDir().mkpath(Root());
    // The length is given, so the embedded zero bytes are kept in the 19 bytes written.
    ASSERT_TRUE(test::writeAll(InRoot("bad.lib"), QByteArray("\x07VELTO80xyz\0\0\0\0\0\0\0\0", 19)));
    Start();
    // Start loads the damaged page at once, and the first message shown is the load error.
    EXPECT_TRUE(asked_.front().startsWith("*** LOAD ERROR ***")) << asked_.front().toStdString();
    // Yes: an empty page named "New" took the damaged file's place.
    auto page = ReadLibraryPage(InRoot("bad.lib"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PageName, QStringLiteral("New"));
    EXPECT_EQ(Loaded(), "bad.lib");
    // No: the file stays as it is and no page is loaded.
    ASSERT_TRUE(test::writeAll(InRoot("bad.lib"), "broken"));
    answers_ = {QMessageBox::No};
    Library().LoadLibraryPage(InRoot("bad.lib"));
    EXPECT_EQ(test::readAll(InRoot("bad.lib")), QByteArray("broken"));
    // The damaged file is kept and no page is current.
    EXPECT_TRUE(Library().CurrentFile().isEmpty());
}

TEST_F(LibraryCommandsTest, ACoilAndItsContactCopiedTogetherKeepTheirLinkInTheLibrary) {
    WriteLibraryPage(InRoot("a.lib"), "A", Elements(LibraryPart("R", "r")));
    Start();
    auto coil = LibraryPart("K", "");
    coil->IsParent = true;
    auto contact = LibraryPart("K", "");
    TBauteil* coilRaw = static_cast<TBauteil*>(Page().Append(std::move(coil)));
    TBauteil* contactRaw = static_cast<TBauteil*>(Page().Append(std::move(contact)));
    // The contact is linked to the coil in the drawing by pointer.
    contactRaw->SetParent(coilRaw);
    Selected(coilRaw);
    Selected(contactRaw);
    QAction* copy = window_->Command("BauteilBiboCopy");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isEnabled());
    // One component without a selected parent, with children.
    EXPECT_EQ(copy->text(), GetText(2031) + " " + GetText(2033) + " " + GetText(2032));
    copy->trigger();
    // The existing R and the coil have cells; the contact is stored but has none.
    EXPECT_EQ(Bibo().CellCount(), 2); // the contact has no cell of its own
    auto page = ReadLibraryPage(InRoot("a.lib"));
    ASSERT_NE(page, nullptr);
    // The page holds R, the coil and the contact, in that order.
    ASSERT_EQ(page->ElementCount(), 3);
    auto* libCoil = static_cast<TBauteil*>(page->ElementAt(1));
    auto* libContact = static_cast<TBauteil*>(page->ElementAt(2));
    EXPECT_EQ(libContact->Parent(), libCoil);
    // In the library copies the link exists both as a pointer and as the coil's id.
    EXPECT_EQ(libContact->ParentId, libCoil->ComponentId);

    // The contact alone goes without its link; the drawing keeps it.
    coilRaw->SetSelected(false);
    emit Editor().SelectionChanged();
    // Only the contact is still selected, so it is copied alone.
    copy->trigger();
    page = ReadLibraryPage(InRoot("a.lib"));
    ASSERT_EQ(page->ElementCount(), 4);
    // The lone copy has no parent id, while the drawing's contact keeps its link.
    EXPECT_EQ(static_cast<TBauteil*>(page->ElementAt(3))->ParentId, 0);
    EXPECT_EQ(contactRaw->Parent(), coilRaw);
    EXPECT_EQ(contactRaw->ParentId, coilRaw->ComponentId);
}

TEST_F(LibraryCommandsTest, CopyAsAClipAddsOneEntryAndLeavesTheDrawingAsItWas) {
    WriteLibraryPage(InRoot("a.lib"), "A", Elements(LibraryPart("R", "r")));
    Start();
    auto line = std::make_unique<TPolyLine>();
    line->Points = {{100, 100}, {400, 100}};
    auto text = std::make_unique<TText>(1);
    text->SetText("label");
    Page().Append(std::move(line))->SetSelected(true);
    Page().Append(std::move(text))->SetSelected(true);
    emit Editor().SelectionChanged();
    // The drawing is written with the library writer as a byte snapshot, so any change to it shows
    // up in the comparison below.
    const QByteArray drawingBefore = WriteLibraryFile(Page());
    // The undo count is recorded so the copy can be shown to add no undo step.
    const int stepsBefore = Editor().UndoHistory().UndoCount();
    QAction* clip = window_->Command("AlsGruppeKopieren");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isVisible());
    clip->trigger();
    EXPECT_EQ(WriteLibraryFile(Page()), drawingBefore);
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), stepsBefore);
    auto page = ReadLibraryPage(InRoot("a.lib"));
    ASSERT_EQ(page->ElementCount(), 2);
    auto* entry = static_cast<TBauteil*>(page->ElementAt(1));
    EXPECT_TRUE(IsLibraryClip(*entry));
    // The clip holds both selected elements as members of one entry.
    EXPECT_EQ(entry->Symbol.Members()->size(), 2u);
    // Exactly one component selected: no clip command; nothing selected: neither.
    ClearSelection(Page().Elements());
    Selected(static_cast<TBauteil*>(Page().Append(LibraryPart("R", ""))));
    EXPECT_FALSE(clip->isVisible());
    ClearSelection(Page().Elements());
    emit Editor().SelectionChanged();
    // With nothing selected the component copy is disabled as well.
    EXPECT_FALSE(window_->Command("BauteilBiboCopy")->isEnabled());
}

TEST_F(LibraryCommandsTest, CopyingIntoAnEmptyLibraryAsksForANewPage) {
    Start();
    ASSERT_TRUE(Library().CurrentFile().isEmpty());
    Selected(static_cast<TBauteil*>(Page().Append(LibraryPart("R", ""))));
    // The first answer is No, so no page is made and the root stays empty.
    answers_ = {QMessageBox::No};
    window_->Command("BauteilBiboCopy")->trigger();
    // The question joins texts 5014 and 5015 with a newline.
    EXPECT_EQ(asked_.back(), GetText(5014) + "\n" + GetText(5015));
    EXPECT_TRUE(QDir(Root()).entryList(QDir::Files).isEmpty());
    // Yes with the name "Mine" makes LIB1.LIB, and the component lands in it.
    answers_ = {QMessageBox::Yes};
    pageNames_ = {"Mine"};
    window_->Command("BauteilBiboCopy")->trigger();
    EXPECT_EQ(Loaded(), "LIB1.LIB");
    EXPECT_EQ(Bibo().CellCount(), 1);
}

TEST_F(LibraryCommandsTest, ALibraryPageCopiedOntoANewDrawingPage) {
    auto coil = LibraryPart("K", "coil");
    coil->IsParent = true;
    coil->ComponentId = 77;
    auto contact = LibraryPart("K", "contact");
    // The contact is linked to the coil only by id, and the page copy rebuilds the pointer link
    // from it.
    contact->ParentId = 77;
    auto line = std::make_unique<TPolyLine>();
    line->Points = {{0, 0}, {300, 0}};
    TElementList clipMembers;
    clipMembers.push_back(std::move(line));
    // The page name holds three parts separated by carriage returns; the drawing page takes the
    // second one, "Relays".
    WriteLibraryPage(InRoot("a.lib"), QStringLiteral("Relais\rRelays\rRelais"),
                     Elements(std::move(coil), std::move(contact), MakeLibraryClip(std::move(clipMembers))));
    Start();
    const int pages = window_->PageCount();
    Trigger("ErstellealsneuesBlatt1");
    ASSERT_EQ(window_->PageCount(), pages + 1);
    EXPECT_EQ(Page().PageName, QStringLiteral("Relays"));
    // All the entries fit on A4, so the new page is 210 x 297 mm.
    EXPECT_EQ(Page().PageWidth, 210);
    EXPECT_EQ(Page().PageHeight, 297);
    const auto parts = PageComponents();
    // The clip is not put on the page as a component; only its line is, so the two components are
    // the coil and the contact.
    ASSERT_EQ(parts.size(), 2u); // the clip gave its line
    EXPECT_EQ(parts[1]->Parent(), parts[0]);
    int lines = 0;
    for (const auto& e : Page().Elements()) lines += e->Kind == kindPolyLine;
    EXPECT_EQ(lines, 1);
    for (const auto& e : Page().Elements()) {
        // NormalizedRect orders the edges before the check, so every element starts within the
        // page and ends inside A4's 2100 tenths.
        const TRRect b = NormalizedRect(e->GetBounds(Editor().ViewContext()));
        EXPECT_GE(b.Left, 0);
        EXPECT_GE(b.Top, 0);
        EXPECT_LE(b.Right, 2100);
    }
}

} // namespace
} // namespace velto
