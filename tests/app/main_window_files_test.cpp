// The file commands on the real main window with real files: save and reopen, the older
// extension, failed writes, back-up copies, the unsaved-changes question, templates, the
// automatic save, damaged drawings and form sheets. (The page model and the settings are kept
// apart in sources: settings are given through the settings file here.)
#include "app/main_window.h"
#include "base/ini_file.h"
#include "base/translation_table.h"
#include "document/damaged_file_text.h"
#include "document/drawing_file.h"
#include "document/file_fixtures.h"
#include "document/formsheet_file.h"
#include "drawing_fixture.h"
#include "editor/editor.h"
#include "model/bezier.h"
#include "test_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

// A started main window whose dialogs answer from the test.
class FilesFixture : public testing::Test {
protected:
    // The temporary folder for the drawings must exist before any test writes into it.
    void SetUp() override { ASSERT_TRUE(docs.isValid()); }

    // Settings keys of section "General" written before the window starts.
    void Setting(const QString& key, const QString& value) {
        // Each call reopens the settings file in the temporary settings folder and writes one key,
        // so several calls add up.
        TMemIniFile ini(settings.file("VELTO80.INI"));
        ini.WriteString("General", key, value);
        ASSERT_TRUE(ini.UpdateFile());
    }

    // Each call builds a fresh window, and the assignment destroys any earlier one. The hooks are
    // installed only after the start-up handler has run, and each hook answers from the fixture
    // fields as they stand when it is called.
    TForm1& Start() {
        window = std::make_unique<TForm1>(QStringList{"velto", "/-T"});
        window->SplashTimerTimer();
        // This hook returns openAnswer. An empty name counts as a cancelled dialog, as the picture
        // import test shows.
        window->FileHooks.OpenFileName = [this](const QString&, const QString&) {
            return openAnswer;
        };
        window->FileHooks.SaveFileName = [this](const QString& folder, const QString& proposed,
                                                const QString&) {
            // The start folder and proposed name of every save dialog are kept for the checks.
            saveDialogFolders.append(folder);
            saveDialogProposals.append(proposed);
            return saveAnswer;
        };
        // Every question is recorded and answered with answer, which is Cancel by default.
        window->FileHooks.Ask = [this](const QString& text, QMessageBox::StandardButtons) {
            questions.append(text);
            return answer;
        };
        // The repair question goes into the same list and is accepted only when answer is Ok.
        window->FileHooks.ConfirmRepair = [this](const QString& text) {
            questions.append(text);
            return answer == QMessageBox::Ok;
        };
        window->FileHooks.ChoosePages = [this](const QString& caption,
                                               const std::vector<TPageChoice>& pages, int) {
            // This hook records the caption and the pages offered, then returns chosenPages, which
            // is empty by default.
            chooserCaption = caption;
            offeredPages = pages;
            return chosenPages;
        };
        window->FileHooks.StartProgram = [this](const QString& program, const QStringList& args) {
            // The program and then its arguments go into one list, and the hook reports success,
            // so nothing is started.
            started.append(program);
            started.append(args);
            return true;
        };
        // The exit code is recorded instead of ending the process, so the test goes on after a
        // repair.
        window->FileHooks.ExitProgram = [this](int code) { exitCodes.push_back(code); };
        return *window;
    }

    QString Path(const QString& name) const { return docs.filePath(name); }

    // An edit the user made: one more curve on the current page.
    void Edit() {
        auto curve = std::make_unique<TBezier>();
        curve->LineColor = 0x123456;
        // After ThreePageDrawing is opened, the current page is index 1, and the checks of Page(1)
        // rely on this.
        window->Document().CurrentPage().Append(std::move(curve));
    }

    QStringList RecentFiles() const {
        QStringList paths;
        // Only actions of the Datei1 menu whose object names start with MRU count. Each carries
        // its path as data.
        for (QAction* action : window->findChild<QMenu*>("Datei1")->actions())
            if (action->objectName().startsWith("MRU")) paths.append(action->data().toString());
        return paths;
    }

    // These members are declared before window, so the window is destroyed first, while its
    // settings folder and the drawing folder still exist.
    TemporarySettingsFolder settings;
    QTemporaryDir docs;
    std::unique_ptr<TForm1> window;
    QString openAnswer;
    QString saveAnswer;
    // The answer is Cancel unless a test sets another one.
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    QStringList questions;
    QStringList saveDialogFolders;
    QStringList saveDialogProposals;
    QString chooserCaption;
    std::vector<TPageChoice> offeredPages;
    std::optional<std::vector<int>> chosenPages;
    QStringList started;
    std::vector<int> exitCodes;
};

TEST_F(FilesFixture, SavingAnOlderFileWritesTheCurrentExtensionInItsPlace) {
    ASSERT_TRUE(writeAll(Path("plan.spl"), ThreePageDrawing()));
    TForm1& w = Start();
    ASSERT_TRUE(w.OpenAsCurrentFile(Path("plan.spl")));
    Edit();
    w.SpeichernClick();
    // The ".spl" file is saved under ".spl8", and the old file is removed.
    EXPECT_EQ(w.CurrentFileName(), Path("plan.spl8"));
    EXPECT_EQ(w.windowTitle(), "Velto 8.0 - [" + Path("plan.spl8") + "]");
    EXPECT_FALSE(QFile::exists(Path("plan.spl")));
    TDocument reread;
    // The file read back has the three pages and the one added curve on page 1.
    ASSERT_TRUE(ReadDrawing(readAll(Path("plan.spl8")), reread).Succeeded());
    EXPECT_EQ(reread.PageCount(), 3);
    EXPECT_EQ(reread.Page(1).ElementCount(), 1);
    EXPECT_FALSE(w.DocumentChanged());
}

TEST_F(FilesFixture, SaveAsWithoutExtensionAndTheRoundTrip) {
    ASSERT_TRUE(writeAll(Path("source.spl8"), ThreePageDrawing()));
    TForm1& w = Start();
    ASSERT_TRUE(w.OpenAsCurrentFile(Path("source.spl8")));
    Edit();
    EXPECT_TRUE(w.DocumentChanged());
    // A name without an extension gets ".spl8".
    saveAnswer = Path("first");
    w.SpeichernunterClick();
    // The save dialog proposes only the current file's name, without its folder.
    EXPECT_EQ(saveDialogProposals, QStringList{"source.spl8"});
    EXPECT_EQ(w.CurrentFileName(), Path("first.spl8"));
    EXPECT_FALSE(w.DocumentChanged());
    const QByteArray first = readAll(Path("first.spl8"));
    ASSERT_FALSE(first.isEmpty());

    // Close the drawing, open the saved file and save it again: the same bytes.
    w.Neu1Click();
    // The drawing was saved, so the new drawing replaces it without a question: one empty page and
    // no file name.
    EXPECT_EQ(w.PageCount(), 1);
    EXPECT_TRUE(w.CurrentFileName().isEmpty());
    ASSERT_TRUE(w.OpenAsCurrentFile(Path("first.spl8")));
    EXPECT_FALSE(w.DocumentChanged());
    saveAnswer = Path("second.spl8");
    w.SpeichernunterClick();
    // Saving an unchanged reopened drawing gives the same bytes.
    EXPECT_EQ(readAll(Path("second.spl8")), first);
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(FilesFixture, FailedWriteShows5004AndKeepsTheOldFileAndTheChanges) {
    ASSERT_TRUE(writeAll(Path("plan.spl8"), ThreePageDrawing()));
    const QByteArray old = readAll(Path("plan.spl8"));
    TForm1& w = Start();
    ASSERT_TRUE(w.OpenAsCurrentFile(Path("plan.spl8")));
    Edit();
    MessageBoxWatcher boxes;

    // Save as onto a folder: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(Path("taken.spl8")));
    // A folder with the target's name makes the write fail.
    saveAnswer = Path("taken.spl8");
    w.SpeichernunterClick();
    ASSERT_EQ(boxes.Texts().size(), 1);
    // The message starts with that text, an empty line and a quote, and then the path.
    EXPECT_TRUE(boxes.Texts().at(0).startsWith(GetText(5004) + "\n\n\""));
    EXPECT_TRUE(boxes.Texts().at(0).contains(Path("taken.spl8")));
    // The failed save keeps the old file name and the changed state.
    EXPECT_EQ(w.CurrentFileName(), Path("plan.spl8"));
    EXPECT_TRUE(w.DocumentChanged());

    // Save into a folder that refuses new files (only where permissions are enforced).
    QFile::setPermissions(docs.path(), QFile::ReadOwner | QFile::ExeOwner);
    // Where permissions are not enforced, as for root, the folder stays writable and this part is
    // skipped.
    if (!QFileInfo(docs.path()).isWritable()) {
        w.SpeichernClick();
        EXPECT_EQ(boxes.Texts().size(), 2);
        EXPECT_TRUE(w.DocumentChanged());
    }
    // Write permission is given back so that the read below and the temporary folder's cleanup
    // work.
    QFile::setPermissions(docs.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Neither failure touched the old file.
    EXPECT_EQ(readAll(Path("plan.spl8")), old);
}

// A disk that fills up in the middle of a save (also for root, unlike a locked folder): the
// drawing, a page file and a form sheet each keep the file as it was, the message names the
// file, nothing is left behind and the drawing still counts as changed.
TEST_F(FilesFixture, AFullDiskKeepsEveryOldFile) {
    const QByteArray old("old"); // shorter than any new file
    ASSERT_TRUE(writeAll(Path("plan.spl8"), ThreePageDrawing()));
    TForm1& w = Start();
    ASSERT_TRUE(w.OpenAsCurrentFile(Path("plan.spl8")));
    Edit();
    // There is one row per file kind: the target name and the save that writes it.
    const struct {
        const char* file;
        std::function<void()> save;
    } cases[] = {
        {"plan.spl8", [&] { w.SpeichernClick(); }},
        {"page.blt", [&] { w.SavePageFile(Path("page.blt"), 1); }},
        {"form.sbk",
         [&] {
             saveAnswer = Path("form.sbk");
             w.Hintergrundspeichern1Click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each target first holds the three bytes "old".
        ASSERT_TRUE(writeAll(Path(c.file), old));
        // Hidden files are listed too, so a leftover temporary file would show up.
        const QStringList filesBefore = QDir(docs.path()).entryList(QDir::Files | QDir::Hidden);
        MessageBoxWatcher boxes;
        {
            // Within this block files may grow to old.size() + 1 = 4 bytes. Every new file is
            // longer, so each save fails partway through. The limit ends with the block.
            FileSizeLimit limit(old.size() + 1);
            ASSERT_TRUE(limit.active());
            c.save();
        }
        // The short wait lets pending events run before the checks.
        QTest::qWait(50);
        EXPECT_EQ(readAll(Path(c.file)), old);
        EXPECT_EQ(QDir(docs.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
        ASSERT_EQ(boxes.Texts().size(), 1);
        EXPECT_TRUE(boxes.Texts().at(0).startsWith(GetText(5004)));
        EXPECT_TRUE(boxes.Texts().at(0).contains(Path(c.file)));
        // After each failure the drawing still counts as changed.
        EXPECT_TRUE(w.DocumentChanged());
    }
    // Without the limit the same saves go through.
    w.SpeichernClick();
    EXPECT_FALSE(w.DocumentChanged());
    TDocument saved;
    ASSERT_TRUE(ReadDrawing(readAll(Path("plan.spl8")), saved).Succeeded());
    EXPECT_EQ(saved.Page(1).ElementCount(), 1);
}

TEST_F(FilesFixture, OpeningMakesABackupCopyAndABackupGetsItsOwn) {
    ASSERT_TRUE(writeAll(Path("plan.spl8"), ThreePageDrawing()));
    TForm1& w = Start();
    ASSERT_TRUE(w.OpenAsCurrentFile(Path("plan.spl8")));
    // The backup copy holds the opened bytes, under the name with the Backup_of_ prefix.
    EXPECT_EQ(readAll(Path("Backup_of_plan.spl8")), ThreePageDrawing());
    ASSERT_TRUE(w.OpenAsCurrentFile(Path("Backup_of_plan.spl8")));
    // Opening a backup gives it a backup of its own, prefixed again, so there are three files in
    // all.
    EXPECT_TRUE(QFile::exists(Path("Backup_of_Backup_of_plan.spl8")));
    EXPECT_EQ(QDir(docs.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(FilesFixture, NoBackupCopyWhenSwitchedOff) {
    // With this setting at 0, opening makes no copy.
    Setting("DateiBackup", "0");
    ASSERT_TRUE(writeAll(Path("plan.spl8"), ThreePageDrawing()));
    TForm1& w = Start();
    ASSERT_TRUE(w.OpenAsCurrentFile(Path("plan.spl8")));
    EXPECT_EQ(QDir(docs.path()).entryList(QDir::Files), QStringList{"plan.spl8"});
}

TEST_F(FilesFixture, UnsavedChangesQuestion) {
    struct Case {
        // There is one row per answer. named tells whether the drawing was opened from plan.spl8
        // or left untitled, goesOn whether the new drawing replaced it, and written whether a file
        // was written.
        const char* what;
        bool named;
        QMessageBox::StandardButton answer;
        QString saveAs; // answer of the save dialog
        bool goesOn;
        bool written;
    };
    const Case cases[] = {
        {"cancel", true, QMessageBox::Cancel, "", false, false},
        {"no", true, QMessageBox::No, "", true, false},
        {"yes saves", true, QMessageBox::Yes, "", true, true},
        {"yes, untitled, save dialog cancelled", false, QMessageBox::Yes, "", false, false},
        {"yes, untitled, saved", false, QMessageBox::Yes, "untitled.spl8", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from a fresh folder. removeRecursively deletes the folder itself, so it
        // is made again.
        QDir(docs.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(docs.path()));
        ASSERT_TRUE(writeAll(Path("plan.spl8"), ThreePageDrawing()));
        questions.clear();
        // Each row gets a fresh window, and the earlier one is destroyed.
        TForm1& w = Start();
        if (c.named) {
            ASSERT_TRUE(w.OpenAsCurrentFile(Path("plan.spl8")));
        }
        Edit();
        answer = c.answer;
        // An empty saveAs becomes an empty name, which the save dialog hook returns as a cancelled
        // dialog.
        saveAnswer = c.saveAs.isEmpty() ? QString() : Path(c.saveAs);
        const int elements = w.Document().CurrentPage().ElementCount();
        w.Neu1Click();
        ASSERT_EQ(questions.size(), 1);
        // The question for a named drawing ends with its file name in quotes, while an untitled
        // one gets the other text.
        EXPECT_EQ(questions.at(0), c.named ? GetText(5013) + " \"plan.spl8\"" : GetText(5012));
        if (c.goesOn) {
            EXPECT_EQ(w.PageCount(), 1);
            EXPECT_EQ(w.Document().CurrentPage().ElementCount(), 0);
        } else {
            EXPECT_EQ(w.Document().CurrentPage().ElementCount(), elements);
            EXPECT_TRUE(w.DocumentChanged());
        }
        const QString target = c.named ? Path("plan.spl8") : Path("untitled.spl8");
        // written means the target exists and no longer holds the fixture bytes. For an untitled
        // drawing the target did not exist before.
        EXPECT_EQ(readAll(target) != ThreePageDrawing() && QFile::exists(target), c.written);
        if (c.goesOn) {
            // The new drawing is closed without a question.
            questions.clear();
            w.Neu1Click();
            // After going on, the new drawing has no changes, so closing it asks nothing.
            EXPECT_TRUE(questions.isEmpty());
        }
    }
}

TEST_F(FilesFixture, TemplatesOpenUntitledAndSavingOneKeepsTheDrawing) {
    const QString templates = Path("Templates");
    // The template folder is given with a trailing slash.
    Setting("Vorlagen_Verz", templates + "/");
    ASSERT_TRUE(writeAll(Path("plan.spl8"), ThreePageDrawing()));
    TForm1& w = Start();
    ASSERT_TRUE(w.OpenAsCurrentFile(Path("plan.spl8")));
    Edit();
    // Saving a template must leave the recent files as they are.
    const QStringList recent = RecentFiles();

    saveAnswer = templates + "/Schaltplan.spl8";
    w.AlsVorlageSpeichern1Click();
    ASSERT_TRUE(QFile::exists(saveAnswer));
    // The template save dialog starts in the template folder and proposes no name.
    EXPECT_TRUE(saveDialogFolders.at(0).startsWith(templates));
    EXPECT_TRUE(saveDialogProposals.at(0).isEmpty());
    EXPECT_EQ(w.CurrentFileName(), Path("plan.spl8"));
    EXPECT_EQ(RecentFiles(), recent);
    // The drawing's own file was not written: the change still waits.
    EXPECT_TRUE(w.DocumentChanged());

    // After this call the template list holds the one saved template under its file name.
    w.Vorlage1Click();
    auto* list = w.findChild<QMenu*>("NeuvonVorlage1");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isEnabled());
    ASSERT_EQ(list->actions().size(), 1);
    EXPECT_EQ(list->actions().at(0)->text(), "Schaltplan.spl8");

    // The drawing still has unsaved changes, so opening the template asks first, and No discards
    // them.
    answer = QMessageBox::No;
    list->actions().at(0)->trigger();
    // The template opens untitled and unchanged, with its three pages and no backup copy in the
    // template folder.
    EXPECT_TRUE(w.CurrentFileName().isEmpty());
    EXPECT_EQ(w.windowTitle(), "Velto 8.0");
    EXPECT_EQ(w.PageCount(), 3);
    EXPECT_FALSE(w.DocumentChanged());
    EXPECT_FALSE(QFile::exists(templates + "/Backup_of_Schaltplan.spl8"));

    // Save asks for a name.
    saveDialogProposals.clear();
    saveAnswer = Path("from-template.spl8");
    // An untitled drawing made from a template makes Save ask for a name.
    w.SpeichernClick();
    EXPECT_EQ(saveDialogProposals.size(), 1);
    EXPECT_EQ(w.CurrentFileName(), Path("from-template.spl8"));
}

TEST_F(FilesFixture, AutomaticSaveWritesBakAndKeepsTheChangeState) {
    ASSERT_TRUE(writeAll(Path("plan.spl8"), ThreePageDrawing()));
    TForm1& w = Start();
    ASSERT_TRUE(w.OpenAsCurrentFile(Path("plan.spl8")));
    Edit();
    // The automatic save writes plan.bak beside the drawing, with the extension replaced by
    // ".bak".
    w.AutoSave();
    TDocument saved;
    ASSERT_TRUE(ReadDrawing(readAll(Path("plan.bak")), saved).Succeeded());
    EXPECT_EQ(saved.Page(1).ElementCount(), 1);
    // The drawing file itself is untouched, and the drawing still counts as changed.
    EXPECT_EQ(readAll(Path("plan.spl8")), ThreePageDrawing());
    EXPECT_EQ(w.CurrentFileName(), Path("plan.spl8"));
    EXPECT_TRUE(w.DocumentChanged());
    answer = QMessageBox::No;
    w.Neu1Click();
    EXPECT_EQ(questions.size(), 1); // still asked on closing

    // An untitled drawing and an opened ".bak" file are not saved automatically.
    QFile::remove(Path("plan.bak"));
    // After Neu1Click the drawing is untitled, so its automatic save writes nothing, as the
    // missing plan.bak shows below.
    Edit();
    w.AutoSave();
    ASSERT_TRUE(writeAll(Path("old.bak"), ThreePageDrawing()));
    ASSERT_TRUE(w.OpenAsCurrentFile(Path("old.bak")));
    Edit();
    // A drawing opened from a ".bak" file is not saved automatically: old.bak keeps its bytes and
    // no old.bak.bak appears.
    w.AutoSave();
    EXPECT_EQ(readAll(Path("old.bak")), ThreePageDrawing());
    EXPECT_FALSE(QFile::exists(Path("plan.bak")));
    EXPECT_FALSE(QFile::exists(Path("old.bak.bak")));
}

// While a component is edited the drawing is not saved automatically; once the editing ends it
// is again.
TEST_F(FilesFixture, NoAutomaticSaveWhileAComponentIsEdited) {
    ASSERT_TRUE(writeAll(Path("plan.spl8"), ThreePageDrawing()));
    TForm1& w = Start();
    ASSERT_TRUE(w.OpenAsCurrentFile(Path("plan.spl8")));
    Edit();
    // Component editing on the current editor holds back the automatic save.
    w.CurrentEditor()->SetComponentEditing(true);
    w.AutoSave();
    EXPECT_FALSE(QFile::exists(Path("plan.bak")));
    w.CurrentEditor()->SetComponentEditing(false);
    w.AutoSave();
    EXPECT_TRUE(QFile::exists(Path("plan.bak")));
}

// The timer saves only while the window is the active one (the user is working in it).
TEST_F(FilesFixture, TheAutomaticSaveTimerSavesOnlyWhileTheWindowIsActive) {
    ASSERT_TRUE(writeAll(Path("plan.spl8"), ThreePageDrawing()));
    TForm1& w = Start();
    ASSERT_TRUE(w.OpenAsCurrentFile(Path("plan.spl8")));
    Edit();
    w.show();
    QWidget other;
    other.show();
    // Another window takes the activation, so the timer handler called next must not save.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The timer's handler is called directly instead of waiting for the timer.
    w.AutoSaveTimerTimer();
    EXPECT_FALSE(QFile::exists(Path("plan.bak")));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.AutoSaveTimerTimer();
    EXPECT_TRUE(QFile::exists(Path("plan.bak")));
}

// A drawing whose third page is damaged; it announces five pages.
QByteArray DamagedDrawing() {
    // The two sound pages share the name "Sound", and the damaged page follows them.
    TFixturePage sound;
    sound.Name = "Sound";
    TFixturePage damaged;
    damaged.Elements = QByteArray("\0\0\0\0\x0D", 5); // an element kind that does not exist
    TFixtureDrawing d;
    d.Pages = {sound, sound, damaged};
    // A stored count minus one of 4 announces five pages.
    d.StoredPageCountMinusOne = 4;
    return FixtureDrawing(d, 80);
}

TEST_F(FilesFixture, DamagedDrawingIsRepairedAndTheProgramRestartsWithTheRecoveryFile) {
    ASSERT_TRUE(writeAll(Path("my plan.spl8"), DamagedDrawing()));
    TForm1& w = Start();
    // Ok accepts the repair question.
    answer = QMessageBox::Ok;
    // Opening fails even when the repair is accepted.
    EXPECT_FALSE(w.OpenAsCurrentFile(Path("my plan.spl8")));
    ASSERT_EQ(questions.size(), 1);
    // The question names the file, the 2 readable pages and the 5 announced ones.
    EXPECT_EQ(questions.at(0), RepairQuestionText(w.LanguageIndex(), Path("my plan.spl8"), 2, 5));
    // The recovery file is the drawing's name with _RECOVER before the extension, with its spaces
    // kept.
    const QString recovery = Path("my plan_RECOVER.spl8");
    TDocument recovered;
    ASSERT_TRUE(ReadDrawing(readAll(recovery), recovered).Succeeded());
    EXPECT_EQ(recovered.PageCount(), 2);
    EXPECT_EQ(recovered.Page(1).PageName, "Sound");
    // The program file with the recovery file as its one argument, then exit code 1.
    EXPECT_EQ(started, (QStringList{QCoreApplication::applicationFilePath(), recovery}));
    EXPECT_EQ(exitCodes, std::vector<int>{1});
    // The damaged file is left as it was, and no backup copy is made of it.
    EXPECT_EQ(readAll(Path("my plan.spl8")), DamagedDrawing());
    EXPECT_FALSE(QFile::exists(Path("Backup_of_my plan.spl8")));
}

TEST_F(FilesFixture, DeclinedRepairEndsTheProgramWithoutWriting) {
    ASSERT_TRUE(writeAll(Path("plan.spl8"), DamagedDrawing()));
    TForm1& w = Start();
    answer = QMessageBox::Cancel;
    EXPECT_FALSE(w.OpenAsCurrentFile(Path("plan.spl8")));
    // Declining also ends the program with code 1, but nothing is started or written and no file
    // becomes current.
    EXPECT_EQ(exitCodes, std::vector<int>{1});
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(QFile::exists(Path("plan_RECOVER.spl8")));
    EXPECT_TRUE(w.CurrentFileName().isEmpty());
}

// ---- form sheets ----

void AddFormSheetElement(TPage& page, uint32_t colour) {
    // The helper appends a curve marked for the form layer, in the given colour, at the end of the
    // page.
    auto frame = std::make_unique<TBezier>();
    frame->FormSheet = true;
    frame->LineColor = colour;
    page.Append(std::move(frame));
}

TEST_F(FilesFixture, FormSheetSavedAndLoadedIntoChosenPages) {
    ASSERT_TRUE(writeAll(Path("plan.spl8"), ThreePageDrawing()));
    TForm1& w = Start();
    ASSERT_TRUE(w.OpenAsCurrentFile(Path("plan.spl8")));
    TDocument& doc = w.Document();
    AddFormSheetElement(doc.Page(1), 0x11);
    AddFormSheetElement(doc.Page(1), 0x22);
    AddFormSheetElement(doc.Page(2), 0x99); // replaced by the loaded one
    // The form sheet is saved from the current page, page 1, which holds 0x11 and 0x22.
    ASSERT_EQ(doc.CurrentPageIndex(), 1);
    // A name without an extension gets ".sbk".
    saveAnswer = Path("frame");
    w.Hintergrundspeichern1Click();
    ASSERT_TRUE(QFile::exists(Path("frame.sbk")));

    openAnswer = Path("frame.sbk");
    // Pages 0 and 2 are chosen from the pages offered.
    chosenPages = std::vector<int>{0, 2};
    w.Hintergrundladen1Click();
    EXPECT_EQ(chooserCaption, GetText(5050));
    // Every page is offered, captioned with its trimmed tab caption.
    ASSERT_EQ(offeredPages.size(), 3u);
    EXPECT_EQ(offeredPages[0].Caption, w.TabCaption(0).trimmed());
    for (int page : {0, 2}) {
        SCOPED_TRACE(page);
        // Each chosen page starts with the two loaded elements in saved order. On page 2 they
        // replace the 0x99 element.
        ASSERT_EQ(doc.Page(page).FormSheetBlockEnd(), 2);
        EXPECT_EQ(doc.Page(page).ElementAt(0)->LineColor, 0x11u);
        EXPECT_EQ(doc.Page(page).ElementAt(1)->LineColor, 0x22u);
    }
    // Loading leaves the current page as it was and marks the drawing changed.
    EXPECT_EQ(doc.CurrentPageIndex(), 1);
    EXPECT_TRUE(w.DocumentChanged());

    // A file that is no form sheet changes nothing.
    MessageBoxWatcher boxes;
    // Three bytes that are no form sheet bring one message and no change to page 0.
    ASSERT_TRUE(writeAll(Path("junk.sbk"), QByteArray("\x01\x02\x03", 3)));
    openAnswer = Path("junk.sbk");
    w.Hintergrundladen1Click();
    EXPECT_EQ(boxes.Texts().size(), 1);
    EXPECT_EQ(doc.Page(0).FormSheetBlockEnd(), 2);
}

TEST_F(FilesFixture, FormSheetVariablesWithAnotherValueAreReplacedOnlyWhenTheUserSaysSo) {
    // No drawing is opened, so the form sheet comes from the untitled drawing's current page and
    // carries the variable Plant = North.
    TForm1& w = Start();
    TDocument& doc = w.Document();
    AddFormSheetElement(doc.CurrentPage(), 0x11);
    doc.UserVariables = {{"Plant", "North"}};
    saveAnswer = Path("frame.sbk");
    w.Hintergrundspeichern1Click();
    openAnswer = Path("frame.sbk");
    // The reply to the question decides the value: No keeps South, and Yes takes North from the
    // file.
    for (auto [reply, expected] :
         {std::pair{QMessageBox::No, "South"}, {QMessageBox::Yes, "North"}}) {
        doc.UserVariables = {{"Plant", "South"}};
        questions.clear();
        answer = reply;
        w.Hintergrundladen1Click();
        ASSERT_EQ(questions.size(), 1);
        // The question quotes the variable's name and the value from the file.
        EXPECT_EQ(questions.at(0),
                  "\"Plant\" : " + GetText(5008) + "\n\n" + GetText(5009) + " (\"North\")");
        EXPECT_EQ(doc.UserVariables.at(0).Value, expected);
    }
}

TEST_F(FilesFixture, RemovingFormSheetsListsPagesWithoutOneAsPlaceholders) {
    ASSERT_TRUE(writeAll(Path("plan.spl8"), ThreePageDrawing()));
    TForm1& w = Start();
    ASSERT_TRUE(w.OpenAsCurrentFile(Path("plan.spl8")));
    MessageBoxWatcher boxes;
    // With no form sheet on any page there is only a message, and no page chooser opens.
    w.Formblattentfernen1Click();
    ASSERT_EQ(boxes.Texts(), QStringList{GetText(5045)});
    EXPECT_TRUE(chooserCaption.isEmpty());

    TDocument& doc = w.Document();
    AddFormSheetElement(doc.Page(1), 0x11);
    // A plain curve placed after the form element must survive the removal.
    doc.Page(1).Append(std::make_unique<TBezier>()); // a drawing element stays
    chosenPages = std::vector<int>{1};
    // No answers the question asked after the page choice.
    answer = QMessageBox::No;
    w.Formblattentfernen1Click();
    EXPECT_EQ(chooserCaption, GetText(5051));
    ASSERT_EQ(offeredPages.size(), 3u);
    // Pages without a form sheet appear as "- - - -" and cannot be chosen. Page 1 shows its
    // trimmed tab caption.
    EXPECT_EQ(offeredPages[0].Caption, "- - - -");
    EXPECT_FALSE(offeredPages[0].Selectable);
    EXPECT_EQ(offeredPages[1].Caption, w.TabCaption(1).trimmed());
    EXPECT_TRUE(offeredPages[1].Selectable);
    EXPECT_FALSE(offeredPages[2].Selectable);
    EXPECT_EQ(questions.last(), GetText(5028));
    // A block end of 1 means the form element is still there.
    EXPECT_EQ(doc.Page(1).FormSheetBlockEnd(), 1); // "No" keeps it

    answer = QMessageBox::Yes;
    w.Formblattentfernen1Click();
    // Yes removes the form element, and the drawing element stays.
    EXPECT_EQ(doc.Page(1).FormSheetBlockEnd(), 0);
    EXPECT_EQ(doc.Page(1).ElementCount(), 1);
}

TEST_F(FilesFixture, FormLayerEditingTogglesWithTheBar) {
    TForm1& w = Start();
    w.show();
    QAction* edit = w.Command("Hintergrundbearbeiten");
    ASSERT_NE(edit, nullptr);
    auto* bar = w.findChild<QWidget*>("Panel_Formblatt");
    ASSERT_NE(bar, nullptr);
    // Triggering the checkable command turns on form layer editing for the current editor and
    // shows the bar.
    edit->trigger();
    EXPECT_TRUE(w.CurrentEditor()->FormSheetEditing());
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(edit->isChecked());
    auto* done = w.findChild<QToolButton*>("B_Formblatt_Beenden");
    ASSERT_NE(done, nullptr);
    // The bar's end button turns editing off, hides the bar and clears the check mark.
    done->click();
    EXPECT_FALSE(w.CurrentEditor()->FormSheetEditing());
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(edit->isChecked());

    // A new drawing starts outside the form layer.
    edit->trigger();
    ASSERT_FALSE(bar->isHidden());
    // The drawing has no changes, so the new drawing replaces it without a question and starts
    // outside the form layer.
    w.Neu1Click();
    EXPECT_FALSE(w.CurrentEditor()->FormSheetEditing());
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(edit->isChecked());

    // The bar and the check mark follow the page shown: each page keeps its own editing state.
    edit->trigger();
    // The added page starts with editing off, while page 0 keeps it on.
    w.AddPage();
    EXPECT_FALSE(w.CurrentEditor()->FormSheetEditing());
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(edit->isChecked());
    w.ShowPage(0);
    EXPECT_TRUE(w.CurrentEditor()->FormSheetEditing());
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(edit->isChecked());
}

// The picture compression setting reaches the saved drawing: a plain picture compresses to a
// fraction of its pixels when it is on, and is stored as it is when it is off.
TEST_F(FilesFixture, PicturesAreCompressedOnlyWhenTheSettingSaysSo) {
    // A single-colour picture of 300 × 200 pixels compresses well.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(Path("photo.png")));
    // The sizes are indexed by the compression switch: sizes[0] with it off, sizes[1] with it on.
    qint64 sizes[2] = {};
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress);
        // The setting is written before each Start, so each window reads its own value.
        Setting("BMPZLib", compress ? "1" : "0");
        // The second pass destroys the first window, whose drawing has already been saved.
        TForm1& w = Start();
        openAnswer = Path("photo.png");
        // The command takes the picture from the open dialog hook.
        w.Command("Bildeinfgen1")->trigger();
        ASSERT_EQ(w.CurrentEditor()->Page().ElementCount(), 1);
        saveAnswer = Path(compress ? "small.spl8" : "large.spl8");
        w.SpeichernunterClick();
        sizes[compress] = QFileInfo(saveAnswer).size();
        TDocument saved;
        ASSERT_TRUE(ReadDrawing(readAll(saveAnswer), saved).Succeeded());
        ASSERT_EQ(saved.Page(0).ElementCount(), 1);
    }
    // Uncompressed, the file holds more than 300 × 200 × 3 = 180000 bytes.
    EXPECT_GT(sizes[false], 300 * 200 * 3); // every pixel's three bytes
    // Compressed, it is under a tenth of the uncompressed size.
    EXPECT_LT(sizes[true], sizes[false] / 10);
}

TEST_F(FilesFixture, PictureImportInsertsThePictureChosenInTheFileDialog) {
    TForm1& w = Start();
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(Path("photo.png")));
    openAnswer = Path("photo.png");
    TEditor* editor = w.CurrentEditor();
    w.Command("Bildeinfgen1")->trigger();
    ASSERT_EQ(editor->Page().ElementCount(), 1);
    // The picture becomes one pixel bitmap element.
    EXPECT_EQ(editor->Page().Elements().front()->Kind, kindPixelBitmap);
    // The picture tool hands back to the select tool once the picture is in.
    QTRY_COMPARE(editor->Mode(), TToolMode::Select);

    // A cancelled dialog inserts nothing.
    openAnswer.clear();
    // An empty openAnswer counts as a cancelled dialog, so no element is added.
    w.Command("Bildeinfgen1")->trigger();
    EXPECT_EQ(editor->Page().ElementCount(), 1);
    QTRY_COMPARE(editor->Mode(), TToolMode::Select);
}

} // namespace
