// The schematic tools on the real main window: the parts-list window and its export file (read
// back, and equal to the batch tool's), tables placed in one group and taken back by one undo,
// the table of contents, renumbering from the Components menu, numbers of pasted components, the
// search panel (Ctrl+F, going to a hit, replacing, floating and docking), the contact mirror with
// its settings kept, the three lists on the clipboard, and the commands while a component is
// edited.
#include "app/file_hooks.h"
#include "app/main_window.h"
#include "app/schematic_dialogs.h"
#include "app/schematic_tools.h"
#include "app/search_panel.h"
#include "base/ini_file.h"
#include "base/paths.h"
#include "document/document.h"
#include "document/drawing_file.h"
#include "editor/clipboard_access.h"
#include "editor/editor.h"
#include "editor/tool_mode.h"
#include "editor/undo_history.h"
#include "model/gruppe.h"
#include "test_support.h"
#include "tools/parent_links.h"
#include "tools/tools_fixture.h"
#include "test_clipboard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTextStream>
#include <QToolButton>
#include <QTreeWidget>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

using TMemoryClipboard = test::TTestClipboard;

// Runs the real main window, with every dialog and file prompt answered by the test. RunDialogHook
// looks up a driver by the dialog's objectName. The file hooks record the page choice they are
// offered and return chosenPages_ and savePath_. Questions are recorded and answered Ok, and
// messages and errors from the schematic tools are collected.
class SchematicWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Close(); }

    void Start() {
        window_ = std::make_unique<TForm1>(QStringList{"velto", "/-T"});
        // The window uses the in-memory clipboard. It is declared before window_ and so outlives
        // the window.
        window_->ClipboardAccess = &clipboard_;
        // Waits between clipboard retries do nothing here.
        window_->ClipboardSleep = [](int) {};
        window_->show();
        window_->SplashTimerTimer();
        // A dialog with no driver fails the test and is rejected. A known one is shown first and
        // then driven, and the driver's return value becomes the dialog's result.
        window_->RunDialogHook = [this](QDialog& dialog) {
            const auto it = drivers_.find(dialog.objectName());
            EXPECT_NE(it, drivers_.end()) << dialog.objectName().toStdString();
            if (it == drivers_.end()) return int(QDialog::Rejected);
            dialog.show();
            return it->second(dialog);
        };
        // Records the pages offered and the preselected index, then returns whatever the test put
        // in chosenPages_ before triggering.
        window_->FileHooks.ChoosePages = [this](const QString&, const std::vector<TPageChoice>& pages,
                                                int preselected) {
            choices_ = pages;
            preselected_ = preselected;
            return chosenPages_;
        };
        window_->FileHooks.SaveFileName = [this](const QString&, const QString&, const QString&) {
            return savePath_;
        };
        window_->FileHooks.Ask = [this](const QString& text, QMessageBox::StandardButtons) {
            questions_ << text;
            return QMessageBox::Ok;
        };
        window_->Schematic().InformHook = [this](const QString& text) { messages_ << text; };
        window_->Schematic().ErrorHook = [this](const QString& text) { errors_ << text; };
    }
    // Returns at once when there is no window, so TearDown after an explicit Close does nothing.
    // The hook is set before close().
    void Close() {
        if (!window_) return;
        window_->WillsteNeuHook = [] { return true; };
        window_->close();
        window_.reset();
    }
    // Always writes to plan.spl8, so a second Open overwrites the first drawing.
    void Open(const TDocument& doc) {
        path_ = dir_.filePath("plan.spl8");
        ASSERT_TRUE(WriteFileBytes(path_, WriteDrawing(doc)));
        ASSERT_TRUE(window_->OpenAsCurrentFile(path_));
    }
    // The command must exist and be enabled; a disabled one fails the test instead of being
    // triggered for nothing.
    void Trigger(const char* name) {
        QAction* a = window_->Command(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    // Registers a driver under the dialog's object name, replacing any earlier one with that name.
    // A dialog of another type fails the test and is rejected.
    template <class T>
    void Drive(const char* name, std::function<int(T&)> drive) {
        drivers_[QString::fromLatin1(name)] = [drive](QDialog& d) {
            auto* typed = qobject_cast<T*>(&d);
            EXPECT_NE(typed, nullptr);
            return typed ? drive(*typed) : int(QDialog::Rejected);
        };
    }
    TEditor& Editor() const { return *window_->CurrentEditor(); }
    TPage& Page() const { return Editor().Page(); }
    // Places the floating table with a click.
    void PlaceWithClick() {
        // After a table dialog the editor holds the table in Placing mode. A click at (80, 80)
        // drops it and returns to Select.
        ASSERT_EQ(Editor().Mode(), TToolMode::Placing);
        QTest::mouseClick(&Editor(), Qt::LeftButton, {}, QPoint(80, 80));
        EXPECT_EQ(Editor().Mode(), TToolMode::Select);
    }

    TemporarySettingsFolder settings_;
    QTemporaryDir dir_;
    TMemoryClipboard clipboard_;
    std::unique_ptr<TForm1> window_;
    std::map<QString, std::function<int(QDialog&)>> drivers_;
    // Set by each test before it triggers a command that asks for pages.
    std::optional<std::vector<int>> chosenPages_;
    std::vector<TPageChoice> choices_;
    int preselected_ = -1;
    QString savePath_;
    QString path_;
    QStringList questions_, messages_, errors_;
};

// R1, R10 (10k), R2 (4k7) and C1 (a value with ";") on two pages.
TToolsDrawing PartsDrawing() {
    // Two pages, with R1 and R10 on page 0 and R2 and C1 on page 1.
    TToolsDrawing d(2);
    d.Component(0, "R1", false, {}, {1000, 1000}, "10k");
    d.Component(0, "R10", false, {}, {1500, 1000}, "10k");
    d.Component(1, "R2", false, {}, {1000, 1000}, "4k7");
    d.Component(1, "C1", false, {}, {1000, 1500}, "100n;50V");
    return d;
}

TEST_F(SchematicWindowTest, PartsListSortsSummarisesAndExportsTheBatchToolsBytes) {
    Open(PartsDrawing().Doc);
    chosenPages_ = std::vector<int>{0, 1};
    savePath_ = dir_.filePath("parts.txt");
    QString plain, summarised, wide;
    // The export options: semicolon separator, field names as a header, no blank lines.
    Drive<TSListExportDlg>("TSListExportDlg", [](TSListExportDlg& d) {
        d.RB_Semikolon->setChecked(true);
        d.CB_Feldnamen->setChecked(true);
        d.CB_Leerzeilen->setChecked(false);
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        return d.result();
    });
    Drive<TSListForm>("TSListForm", [&](TSListForm& w) {
        // With values off no summary is made, and the width slider is hidden.
        w.CB_Werte->setChecked(false);
        plain = w.RichEdit1->toPlainText();
        EXPECT_FALSE(w.TrackBar1->isVisibleTo(&w));
        w.CB_Werte->setChecked(true);
        EXPECT_TRUE(w.TrackBar1->isVisibleTo(&w));
        summarised = w.RichEdit1->toPlainText();
        // A width of 10000 makes the identifier column wide enough to hold "R1, R10" on one line.
        w.TrackBar1->setValue(10000);
        wide = w.RichEdit1->toPlainText();
        EXPECT_EQ(w.L_Status->text(), " Components: 4");
        QTest::mouseClick(w.B_Exportieren, Qt::LeftButton);
        QTest::mouseClick(w.B_Close, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    Trigger("Stcklisteerstellen1");
    // The page choice offered every page, the current one first chosen.
    EXPECT_EQ(choices_.size(), 2u);
    // 0 is the current page, the only one preselected.
    EXPECT_EQ(preselected_, 0);
    const QStringList lines = plain.split('\n');
    const auto r1 = lines.indexOf(QRegularExpression("R1\t.*")),
               r2 = lines.indexOf(QRegularExpression("R2\t.*")),
               r10 = lines.indexOf(QRegularExpression("R10\t.*"));
    ASSERT_GE(r1, 0);
    // Worked example: the identifiers sort by their numbers, R1 before R2 before R10. Plain string
    // order would put R10 before R2.
    EXPECT_TRUE(r1 < r2 && r2 < r10) << plain.toStdString();
    // At first the identifier column is as wide as the widest identifier: the list breaks.
    EXPECT_TRUE(summarised.endsWith("R1,\t2\t10k\nR10\n \t\t")) << summarised.toStdString();
    EXPECT_TRUE(wide.contains("R1, R10\t2\t10k")) << wide.toStdString();

    // The file read back as UTF-16 with byte-order mark: CR LF and the quoted value.
    const QByteArray bytes = readAll(savePath_);
    // FF FE is the byte-order mark of little-endian UTF-16.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    QFile file(savePath_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextStream in(&file);
    in.setAutoDetectUnicode(true);
    const QString text = in.readAll();
    // C1's value holds the ";" separator and so is quoted. R1 and R10 share the value 10k and
    // become one row with a count of 2.
    EXPECT_EQ(text, "Identifier;Number;Value\r\nC1;1;\"100n;50V\"\r\nR2;1;4k7\r\nR1, R10;2;10k\r\n");
    // The batch tool writes the same bytes with the same options.
    const QString cliOut = dir_.filePath("cli.txt");
    // The batch tool is given the same summary and header options.
    const auto r = runCli({"partslist", path_, "-o", cliOut, "--summarize", "--header"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(readAll(cliOut), bytes);
}

TEST_F(SchematicWindowTest, TableOfContentsBreaksIntoBlocksPlacedAsOneGroupThatOneUndoRemoves) {
    TDocument doc;
    // One page already exists, so 39 more make 40. The names carry blanks on both ends to show
    // that the table trims them.
    for (int i = 1; i < 40; ++i) doc.AddPage();
    for (int i = 0; i < 40; ++i) doc.Page(i).PageName = QStringLiteral(" Sheet %1 ").arg(i + 1);
    Open(doc);
    chosenPages_ = std::vector<int>();
    for (int i = 0; i < 40; ++i) chosenPages_->push_back(i);
    QString breaks, oneBlock;
    Drive<TSListGenerateDlg>("TSListGenerateDlg", [&](TSListGenerateDlg& d) {
        d.RB_Umbruch_Manuell->setChecked(true);
        // Worked example: 40 rows fit in one block, so "No break". At 16 rows a block the 40
        // entries make 16, 16 and 8, which is two breaks; that matches the three members of the
        // group below.
        d.SE_Umbruch_Zeilen->setValue(40);
        oneBlock = d.L_Umbruch->text();
        d.SE_Umbruch_Zeilen->setValue(16);
        breaks = d.L_Umbruch->text();
        QTest::mouseClick(d.Button1, Qt::LeftButton);
        return d.result();
    });
    const int before = Page().ElementCount();
    Trigger("Inhaltsverzeichnis1");
    // The table of contents offers every page chosen.
    EXPECT_EQ(preselected_, kPreselectAll);
    EXPECT_EQ(oneBlock, "No break");
    EXPECT_EQ(breaks, "2 breaks");
    PlaceWithClick();
    // The whole table lands as a single element, a group of the blocks.
    ASSERT_EQ(Page().ElementCount(), before + 1);
    TElement* table = Page().ElementAt(Page().ElementCount() - 1);
    ASSERT_EQ(table->Kind, kindGruppe);
    ASSERT_EQ(table->Members()->size(), 3u);
    // Every page with its trimmed name.
    QStringList texts;
    TElementQuery query;
    query.Kinds = KindSet({kindText});
    query.IntoGroups = true;
    // Text elements are gathered from inside nested groups as well.
    for (TElement* e : ElementsOfKinds(*table->Members(), query)) texts << static_cast<TText*>(e)->SourceText;
    for (int i = 1; i <= 40; ++i) EXPECT_TRUE(texts.contains(QStringLiteral("Sheet %1").arg(i))) << i;
    // One undo takes the whole group away again.
    Trigger("Undo");
    EXPECT_EQ(Page().ElementCount(), before);
}

// Four resistors, all automatically numbered and all set to R9. Page 0 has them at x 300, 100 and
// 200, in element order; page 1 has one at x 100.
TToolsDrawing RenumberDrawing() {
    TToolsDrawing d(2);
    for (auto [page, x] : {std::pair{0, 30.f}, {0, 10.f}, {0, 20.f}, {1, 10.f}}) {
        TBauteil* c = d.Component(page, "R", false, {}, {x * 10, 500});
        c->AutoNumber = true;
        c->SetIdentifier("R");
        c->SetNumber(9);
    }
    return d;
}

QStringList Identifiers(const TDocument& doc) {
    QStringList ids;
    for (const auto& page : doc.Pages())
        for (const TElementPtr& e : page->Elements())
            if (auto* c = dynamic_cast<TBauteil*>(e.get())) ids << c->DisplayedIdentifier();
    return ids;
}

TEST_F(SchematicWindowTest, RenumberFromTheComponentsMenuByRowsOverPagesWithOneUndoPerPage) {
    Open(RenumberDrawing().Doc);
    chosenPages_ = std::vector<int>{0, 1};
    Drive<TAutoNumDlg>("TAutoNumDlg", [](TAutoNumDlg& d) {
        // Only-selected is disabled in this state, and the grid step becomes enabled only once
        // left-to-right is chosen.
        EXPECT_FALSE(d.CB_NurMarkierte->isEnabled());
        EXPECT_FALSE(d.SE_Raster->isEnabled());
        d.RB_Links->setChecked(true);
        EXPECT_TRUE(d.SE_Raster->isEnabled());
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        return d.result();
    });
    Trigger("Bauteilenumerieren1");
    // Worked example: left to right on page 0, x 100 becomes R1, 200 R2 and 300 R3. In element
    // order that reads R3, R1, R2, and page 1 goes on with R4.
    EXPECT_EQ(Identifiers(window_->Document()), QStringList({"R3", "R1", "R2", "R4"}));
    // Each page's editor holds its own single undo step.
    EXPECT_EQ(window_->Editor(0)->UndoHistory().UndoCount(), 1);
    EXPECT_EQ(window_->Editor(1)->UndoHistory().UndoCount(), 1);

    // A filter "C" leaves the resistors alone.
    Drive<TAutoNumDlg>("TAutoNumDlg", [](TAutoNumDlg& d) {
        d.E_Bezeichner->setText("C");
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        return d.result();
    });
    Trigger("Bauteilenumerieren1");
    EXPECT_EQ(Identifiers(window_->Document()), QStringList({"R3", "R1", "R2", "R4"}));
    // Undo on the first page brings back its numbers only.
    Trigger("Undo");
    Trigger("Undo");
    EXPECT_EQ(Identifiers(window_->Document()), QStringList({"R9", "R9", "R9", "R4"}));
}

TEST_F(SchematicWindowTest, PastedAutomaticallyNumberedComponentTakesTheNextFreeNumber) {
    TToolsDrawing d = RenumberDrawing();
    TBauteil* first = static_cast<TBauteil*>(d.Doc.Page(0).ElementAt(0));
    // The first resistor becomes R4 and the others stay R9; a fixed R7 is added too. The highest
    // number in use is 9, so the copy gets 10.
    first->SetNumber(4);
    d.Component(0, "R7"); // a fixed R7 counts too
    Open(d.Doc);
    Page().ElementAt(0)->SetSelected(true);
    // Commands update their state on SelectionChanged, and Kopieren1 must be enabled for Trigger.
    emit Editor().SelectionChanged();
    Trigger("Kopieren1");
    Trigger("Einfuegen1");
    auto* pasted = dynamic_cast<TBauteil*>(Page().ElementAt(Page().ElementCount() - 1));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->DisplayedIdentifier(), "R10"); // after R9
}

TEST_F(SchematicWindowTest, SearchPanelFindsGoesReplacesFloatsAndDocks) {
    TToolsDrawing d(2);
    d.Component(0, "R2", false, {}, {1000, 1000}, "4k7");
    d.Text(0, "R1 <PAGENO> 1");
    d.Text(0, "Motor 1");
    TBauteil* r1 = d.Component(1, "R1", false, {}, {1000, 1000}, "10k");
    (void)r1;
    Open(d.Doc);
    // The window must be active for the Ctrl+F key press to reach the editor as a shortcut.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    Editor().setFocus();
    QTest::keyClick(&Editor(), Qt::Key_F, Qt::ControlModifier);
    QWidget* docked = window_->findChild<QWidget*>("P_Suchen");
    ASSERT_TRUE(docked->isVisible());
    TSearchPanel& panel = *window_->Schematic().SearchPanel();
    EXPECT_TRUE(panel.isVisibleTo(docked));
    panel.PageControl1->setCurrentIndex(0);
    QTest::keyClicks(panel.E_Bez, "R");
    QTest::keyClicks(panel.E_Wert, "10k");
    // The tree has a root, one node per page and the hits under each page node.
    QTreeWidgetItem* root = panel.TV->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 1);
    ASSERT_EQ(root->child(0)->childCount(), 1);
    QTreeWidgetItem* hit = root->child(0)->child(0);
    // Only page 2's R1 matches both the identifier "R" and the value "10k". The hit is shown as
    // identifier / value.
    EXPECT_EQ(hit->text(0), "R1 / 10k");
    panel.TV->setCurrentItem(hit);
    // Choosing a hit makes its page current and selects the element there.
    EXPECT_EQ(window_->Document().CurrentPageIndex(), 1);
    EXPECT_EQ(Page().SelectedElements().size(), 1u);
    EXPECT_EQ(panel.B_BezReplace->text(), "Element");

    // Replace "1" by "2" in one text: the variable stays.
    panel.PageControl1->setCurrentIndex(1);
    QTest::keyClicks(panel.E_Text, "1");
    QTest::keyClicks(panel.E_Replace, "2");
    root = panel.TV->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    QTreeWidgetItem* pageNode = root->child(0);
    // Page 0 has two texts with "1": "R1 <PAGENO> 1" and "Motor 1".
    ASSERT_EQ(pageNode->childCount(), 2);
    panel.TV->setCurrentItem(pageNode->child(0));
    // Replacing in the chosen text alone asks nothing.
    panel.B_TextReplace->click();
    EXPECT_TRUE(questions_.isEmpty());
    auto* text = static_cast<TText*>(window_->Document().Page(0).ElementAt(1));
    EXPECT_EQ(text->SourceText, "R2 <PAGENO> 2");
    // All texts: asked first, the count reported.
    panel.TV->setCurrentItem(panel.TV->topLevelItem(0));
    EXPECT_EQ(panel.B_TextReplace->text(), "All pages");
    panel.B_TextReplace->click();
    EXPECT_EQ(questions_, QStringList({"Replace texts on ALL pages?"}));
    // Only "Motor 1" is still left to change, so the report counts 1.
    EXPECT_EQ(messages_, QStringList({"1 Text replaced"}));
    EXPECT_EQ(static_cast<TText*>(window_->Document().Page(0).ElementAt(2))->SourceText, "Motor 2");

    // Floats and docks again.
    window_->findChild<QToolButton*>("SB_SuchenFree")->click();
    EXPECT_FALSE(docked->isVisible());
    EXPECT_TRUE(window_->Schematic().SearchWindow()->isVisible());
    EXPECT_EQ(panel.window(), window_->Schematic().SearchWindow());
    // The search command docks the panel again.
    Trigger("Bauteilesuchen1");
    EXPECT_TRUE(docked->isVisible());
    EXPECT_FALSE(window_->Schematic().SearchWindow()->isVisible());
    EXPECT_EQ(panel.parentWidget(), docked);
}

TEST_F(SchematicWindowTest, ContactMirrorNamesPagesAndZonesPlacesTheTableAndKeepsItsSettings) {
    TToolsDrawing d(3);
    // The coil K1 on page 0 has one NO contact on each of pages 1 and 2, at x 300 and 600. Both
    // pages have a zone grid of 10 by 10 zones, 1000 units each, counted from 1.
    TBauteil* coil = d.Component(0, "K1", true, {}, {1000, 1000}, "24V");
    for (int page : {1, 2}) {
        TZoneGrid& grid = d.Doc.Page(page).ZoneGrid;
        grid.XOffset = 0;
        grid.YOffset = 0;
        grid.ZoneWidth = 1000;
        grid.ZoneHeight = 1000;
        grid.ColumnCount = 10;
        grid.RowCount = 10;
        grid.FirstColumn = 1;
        grid.FirstRow = 1;
        TBauteil* child = d.Component(page, "K", false, {"13-14"}, {300.f * page, 120}, "NO");
        LinkToParent({child}, coil, 0);
    }
    Open(d.Doc);
    Page().ElementAt(0)->SetSelected(true);
    emit Editor().SelectionChanged();
    // The command shows while the coil is selected.
    EXPECT_TRUE(window_->Command("Kontaktspiegel1")->isVisible());
    QString preview;
    Drive<TKontaktspiegelDlg>("TKontaktspiegelDlg", [&](TKontaktspiegelDlg& dlg) {
        // Fresh settings: Contacts, Value, Page.Column and /Page.Coordinate.
        EXPECT_EQ(dlg.Fields(), (std::vector<int>{2, 3, 7, 8}));
        // Worked example: Field[i] stands for field number i + 1. Unchecking Field[2] drops field
        // 3, and checking Field[5] appends field 6, so the next window expects 2, 7, 8, 6.
        dlg.Field[2]->setChecked(false); // Value off
        dlg.Field[5]->setChecked(true);  // Row/Column appended
        preview = dlg.Memo1->toPlainText();
        QTest::mouseClick(dlg.Button1, Qt::LeftButton);
        return dlg.result();
    });
    const int before = Page().ElementCount();
    Trigger("Kontaktspiegel1");
    const QStringList lines = preview.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // Page labels count from 1, so contacts on pages 1 and 2 show as /2 and /3.
    EXPECT_TRUE(lines[0].startsWith("13-14\t/2.")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("13-14\t/3.")) << lines[1].toStdString();
    EXPECT_TRUE(lines[0].contains("\t/2.B")) << lines[0].toStdString(); // row 2 as a letter
    PlaceWithClick();
    EXPECT_EQ(Page().ElementCount(), before + 1);
    EXPECT_EQ(Page().ElementAt(before)->Kind, kindGruppe);

    // Kept in the settings file and shown so by the next window.
    const QString ini = window_->SettingsFolder() + kSettingsFileName;
    // Closing writes the dialog's settings into the settings file, which is read here without a
    // window.
    Close();
    TMemIniFile file(ini);
    EXPECT_EQ(file.ReadInteger("ChildList", "R2", 0), 8);
    EXPECT_EQ(file.ReadInteger("ChildList", "R3", 0), 6);
    // A fresh window that reads the same settings folder.
    Start();
    Open(d.Doc);
    Page().ElementAt(0)->SetSelected(true);
    emit Editor().SelectionChanged();
    Drive<TKontaktspiegelDlg>("TKontaktspiegelDlg", [&](TKontaktspiegelDlg& dlg) {
        EXPECT_EQ(dlg.Fields(), (std::vector<int>{2, 7, 8, 6}));
        return int(QDialog::Rejected);
    });
    Trigger("Kontaktspiegel1");
}

TEST_F(SchematicWindowTest, ListsPutTheirExactTextsOnTheClipboard) {
    TToolsDrawing d(2);
    TBauteil* coil = d.Component(0, "K1", true, {"A1"}, {1000, 1000}, "24V");
    TBauteil* child = d.Component(1, "K", false, {"13-14"}, {1000, 1000}, "NO");
    LinkToParent({child}, coil, 0);
    TText* here = d.Text(1, "Here");
    here->LinkTargetReleased = true;
    d.Text(0, "Go")->LinkTargetId = here->LinkId;
    Open(d.Doc);
    chosenPages_ = std::vector<int>{0, 1};
    // Registers a driver that clicks the given button and accepts the dialog.
    const auto copy = [this](const char* dialog, const char* button) {
        drivers_[dialog] = [button](QDialog& dlg) {
            QTest::mouseClick(dlg.findChild<QPushButton*>(button), Qt::LeftButton);
            return int(QDialog::Accepted);
        };
    };
    copy("TKontaktListeDlg", "Button2");
    Trigger("Kontaktlisteerstellen1");
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "1: P1\tK1\tC1\tA1\r\n2: P2\tK1\tC1\t13-14\r\n");
    copy("TLinkListeDlg", "Button2");
    Trigger("Linklisteerstellen1");
    // The link text "Go" on page 1 points at the released target "Here" on page 2.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1: P1\tGo\t->\t2: P2\tHere\r\n");
    drivers_["TChildlisteDlg"] = [](QDialog& dlg) {
        auto& list = static_cast<TChildlisteDlg&>(dlg);
        list.CB_Kontakte->setChecked(true);
        QTest::mouseClick(list.B_Clipboard, Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    Trigger("ParentChildListeerstellen1");
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "1: P1\tK1\tK1 / NO | on page \"2: P2\"\t13-14\r\n");
    // One message per list, in the order the commands ran.
    EXPECT_EQ(messages_, QStringList({"The contact data is now in the clipboard",
                                      "The link list is now in the clipboard",
                                      "The data is now in the clipboard"}));
}

} // namespace

namespace {

// The schematic commands that are disabled while a component is being edited.
constexpr const char* kSchematicCommands[] = {
    "Bauteilenumerieren1", "Stcklisteerstellen1", "Bauteilesuchen1", "ParentChildListeerstellen1",
    "Kontaktlisteerstellen1", "Linklisteerstellen1", "Inhaltsverzeichnis1"};

TEST_F(SchematicWindowTest, CommandsRestWhileAComponentIsEditedOrAnElementIsDrawn) {
    for (bool editing : {true, false}) {
        // Command state is worked out again on SelectionChanged, so the signal follows each
        // switch.
        Editor().SetComponentEditing(editing);
        emit Editor().SelectionChanged();
        for (const char* name : kSchematicCommands)
            EXPECT_EQ(window_->Command(name)->isEnabled(), !editing) << name << editing;
    }
    // While an element is built by several clicks the menu bar and the tool bar wait.
    QWidget* menuBar = window_->findChild<QWidget*>("MainMenu1");
    QWidget* toolBar = window_->findChild<QWidget*>("ToolBar1");
    for (bool creating : {true, false}) {
        // CreationStarted(true) disables the menu bar and the tool bar, and false enables them
        // again.
        emit Editor().CreationStarted(creating);
        EXPECT_EQ(menuBar->isEnabled(), !creating);
        EXPECT_EQ(toolBar->isEnabled(), !creating);
    }
}

TEST_F(SchematicWindowTest, FullScreenHidesTheDockedSearchPanelAndLeavesAFloatingOneAlone) {
    Trigger("Bauteilesuchen1");
    QWidget* docked = window_->findChild<QWidget*>("P_Suchen");
    ASSERT_TRUE(docked->isVisible());
    // Full screen hides the docked panel, and leaving it shows the panel again.
    window_->SetFullScreenView(true);
    EXPECT_FALSE(docked->isVisible());
    window_->SetFullScreenView(false);
    EXPECT_TRUE(docked->isVisible());
    // Floating: leaving full screen does not show the docked panel beside the window.
    window_->findChild<QToolButton*>("SB_SuchenFree")->click();
    // A floating panel is left alone: leaving full screen does not show the docked place.
    window_->SetFullScreenView(true);
    window_->SetFullScreenView(false);
    EXPECT_FALSE(docked->isVisible());
    EXPECT_TRUE(window_->Schematic().SearchWindow()->isVisible());
    // The X hides the docked panel and its tool button comes up.
    Trigger("Bauteilesuchen1");
    // SB_SuchenX closes the docked panel and unchecks the TB_Suche tool button.
    window_->findChild<QToolButton*>("SB_SuchenX")->click();
    EXPECT_FALSE(docked->isVisible());
    EXPECT_FALSE(window_->Command("TB_Suche")->isChecked());
}

} // namespace

namespace {

TEST_F(SchematicWindowTest, SearchTreeFollowsPagesThatWentAway) {
    TToolsDrawing d(2);
    d.Component(1, "R1", false, {}, {1000, 1000}, "10k");
    Open(d.Doc);
    Trigger("Bauteilesuchen1");
    TSearchPanel& panel = *window_->Schematic().SearchPanel();
    QTest::keyClicks(panel.E_Bez, "R1");
    // The hit's page node reads "2: P2" before the pages are moved.
    ASSERT_EQ(panel.TV->topLevelItem(0)->child(0)->text(0), "2: P2");
    EXPECT_TRUE(panel.PagesCurrent());
    // Moving P2 to the front makes the page labels in the tree out of date.
    window_->Document().MovePage(1, 0);
    EXPECT_FALSE(panel.PagesCurrent());
    // Choosing the stale page node searches again instead of going to the wrong page.
    panel.TV->setCurrentItem(panel.TV->topLevelItem(0)->child(0));
    EXPECT_TRUE(panel.PagesCurrent());
    // The new search gives the same page its new number, "1: P2".
    EXPECT_EQ(panel.TV->topLevelItem(0)->child(0)->text(0), "1: P2");
}

} // namespace

namespace {

TEST(BreakIdentifierList, BreaksAfterTheLastCommaThatFits) {
    // The width of a piece of text is its number of characters, so widths can be worked out by
    // hand.
    const auto chars = [](const QString& s) { return double(s.size()); };
    struct Case {
        QString list;
        double width;
        QStringList parts;
    } cases[] = {
        {"R1, R2, R3", 10, {"R1, R2, R3"}},
        {"R1, R2, R3", 9, {"R1, R2,", "R3"}},
        {"R1, R2, R3", 3, {"R1,", "R2,", "R3"}},
        {"R1, R2, R3", 1, {"R1,", "R2,", "R3"}}, // nothing fits: one identifier a line
        {"R100", 1, {"R100"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BreakIdentifierList(c.list, c.width, chars), c.parts) << c.width;
}

} // namespace

namespace {

TEST_F(SchematicWindowTest, SearchPanelComesBackAsItWasLeft) {
    Trigger("Bauteilesuchen1");
    // Closing stores whether the panel was docked, floating or hidden, and the next Start restores
    // it.
    Close();
    Start();
    EXPECT_TRUE(window_->findChild<QWidget*>("P_Suchen")->isVisible());
    window_->findChild<QToolButton*>("SB_SuchenFree")->click();
    // The floating window's size is restored; only the size is checked, not the position.
    window_->Schematic().SearchWindow()->setGeometry(40, 50, 300, 420);
    Close();
    Start();
    EXPECT_FALSE(window_->findChild<QWidget*>("P_Suchen")->isVisible());
    ASSERT_TRUE(window_->Schematic().SearchWindow()->isVisible());
    EXPECT_EQ(window_->Schematic().SearchWindow()->geometry().size(), QSize(300, 420));
    // Both the docked panel and the floating window are hidden, so the next start shows neither.
    window_->Schematic().HideSearch();
    window_->Schematic().SearchWindow()->hide();
    Close();
    Start();
    EXPECT_FALSE(window_->findChild<QWidget*>("P_Suchen")->isVisible());
    EXPECT_FALSE(window_->Schematic().SearchWindow()->isVisible());
}

} // namespace

namespace {

TEST_F(SchematicWindowTest, PartsListSavedAsRtfOpensAgainAndADamagedFileLeavesTheList) {
    Open(PartsDrawing().Doc);
    chosenPages_ = std::vector<int>{0, 1};
    const QString rtf = dir_.filePath("parts.rtf");
    const QString damaged = dir_.filePath("damaged.rtf");
    ASSERT_TRUE(writeAll(damaged, "not rich text"));
    QString saved, reopened, afterDamage;
    Drive<TSListForm>("TSListForm", [&](TSListForm& w) {
        // The vertical bars are added so the saved text is not plain ASCII.
        w.CB_Vert->setChecked(true); // the vertical bars are not ASCII
        saved = w.RichEdit1->toPlainText();
        savePath_ = rtf;
        QTest::mouseClick(w.B_Save, Qt::LeftButton);
        w.RichEdit1->clear();
        // The form's OpenFileName hook returns the file to open instead of asking.
        w.OpenFileName = [&](const QString&) { return rtf; };
        QTest::mouseClick(w.B_Open, Qt::LeftButton);
        reopened = w.RichEdit1->toPlainText();
        w.OpenFileName = [&](const QString&) { return damaged; };
        QTest::mouseClick(w.B_Open, Qt::LeftButton);
        afterDamage = w.RichEdit1->toPlainText();
        return int(QDialog::Rejected);
    });
    Trigger("Stcklisteerstellen1");
    EXPECT_TRUE(readAll(rtf).startsWith("{\\rtf1"));
    // 0x2502 is the box-drawing vertical bar. It must survive the save to RTF and the reading
    // back.
    EXPECT_TRUE(saved.contains(QChar(0x2502)));
    EXPECT_EQ(reopened, saved);
    // A damaged file leaves the list as it was and reports exactly one error, naming the file.
    EXPECT_EQ(afterDamage, saved);
    ASSERT_EQ(errors_.size(), 1);
    EXPECT_TRUE(errors_[0].startsWith("The file can not be read:")) << errors_[0].toStdString();
    EXPECT_TRUE(errors_[0].contains("damaged.rtf"));
}

} // namespace
