// Start-up and shut-down of the main window, run as the program runs them.
#include "app/main_window.h"
#include "base/ini_file.h"
#include "base/settings.h"
#include "base/text_file.h"
#include "base/translation_data.h"
#include "base/translation_table.h"
#include "drawing_fixture.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

QStringList programArgs(const QStringList& params) {
    // Prepends the program name as the first argument, as a real command line has.
    return QStringList{"velto"} + params;
}

} // namespace

TEST(MainWindowTest, FirstStartCreatesTranslationsAndSettingsFiles) {
    TemporarySettingsFolder folder;
    // Even the settings folder is removed, so the constructor must create it.
    QDir(folder.path()).removeRecursively(); // a clean machine: not even the folder exists
    {
        TForm1 window(programArgs({"/-T"}));
        EXPECT_TRUE(QFileInfo(folder.path()).isDir());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Velto 8.0"));
        window.show();
        window.SplashTimerTimer();
        EXPECT_TRUE(window.DelayedStartDone());
        EXPECT_TRUE(window.isMaximized());
        EXPECT_TRUE(window.close());
    }
    const QByteArray translations = readAll(folder.file("Translations.txt"));
    // The file starts with the UTF-16 little-endian byte-order mark.
    ASSERT_TRUE(translations.startsWith("\xFF\xFE"));
    const QStringList lines = DecodeTextLines(translations);
    // The file holds one line per built-in translation line.
    EXPECT_EQ(size_t(lines.size()), BuiltInTranslationLines().size());
    // Lines end in CR LF, encoded in UTF-16 little-endian, so each character is followed by a zero
    // byte.
    EXPECT_TRUE(translations.endsWith(QByteArray("\r\0\n\0", 4)));

    const QByteArray ini = readAll(folder.file("VELTO80.INI"));
    ASSERT_TRUE(ini.startsWith("\xFF\xFE"));
    // Reads the INI file back to check the defaults written for General and Text-Default.
    TMemIniFile stored(folder.file("VELTO80.INI"));
    EXPECT_TRUE(stored.SectionExists("General"));
    EXPECT_EQ(stored.ReadString("General", "WindowMax", ""), "1");
    EXPECT_EQ(stored.ReadString("General", "AutospeichernMin", ""), "300000");
    EXPECT_EQ(stored.ReadString("Text-Default", "Name", ""), "Arial");
}

TEST(MainWindowTest, OwnTranslationSurvivesTheNextStart) {
    TemporarySettingsFolder folder;
    QStringList lines;
    for (const char16_t* l : BuiltInTranslationLines())
        lines.append(QString::fromUtf16(l));
    const int i = FindTextLine(lines, 1002);
    ASSERT_GE(i, 0);
    // Appends an own text after ';' to the line of text 1002.
    lines[i] += QStringLiteral(";Mein Öffnen");
    ASSERT_TRUE(WriteUtf16Lines(folder.file("Translations.txt"), lines));
    {
        TForm1 window(programArgs({"/-T"}));
        // The constructor already reads the file, so GetText returns the own text.
        EXPECT_EQ(GetText(1002), QStringLiteral("Mein Öffnen"));
    }
    // The file is written again without losing the own text.
    const QStringList written = *ReadTextLines(folder.file("Translations.txt"));
    EXPECT_TRUE(written.at(i).endsWith(QStringLiteral(";Mein Öffnen")));
}

TEST(MainWindowTest, CommandLineDrawingIsOpenedAndRemembered) {
    TemporarySettingsFolder folder;
    QTemporaryDir docs;
    const QString path = docs.filePath("My Drawing.spl8");
    ASSERT_TRUE(writeAll(path, ThreePageDrawing()));
    // The path arrives unquoted, split at its blank.
    const int blank = path.indexOf(' ');
    // The path's blank splits it into two arguments, and the window must join them back into one
    // path.
    TForm1 window(programArgs({"/nod2d", path.left(blank), path.mid(blank + 1), "/-T"}));
    EXPECT_FALSE(window.UsesDirect2D());
    window.SplashTimerTimer();
    EXPECT_EQ(window.CurrentFileName(), path);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velto 8.0 - [") + path + "]");
    EXPECT_EQ(window.Settings().MRU.value(0), path);
    EXPECT_EQ(window.PageCount(), 3);
    // A second call neither reopens the drawing nor adds a second MRU entry.
    window.SplashTimerTimer(); // the delayed start runs once only
    EXPECT_EQ(window.Settings().MRU.size(), 1);
}

TEST(MainWindowTest, ClosingIsRefusedWhileNotAllowedOrWhenTheUserCancels) {
    TemporarySettingsFolder folder;
    TForm1 window(programArgs({"/-T"}));
    window.show();
    window.SetClosingAllowed(false);
    // While closing is not allowed, close fails. Then the hook answering no refuses it too, and no
    // settings file is written.
    EXPECT_FALSE(window.close());
    window.SetClosingAllowed(true);
    window.WillsteNeuHook = [] { return false; };
    EXPECT_FALSE(window.close());
    EXPECT_FALSE(QFile::exists(folder.file("VELTO80.INI")));
    window.WillsteNeuHook = [] { return true; };
    // Only a close that succeeds writes the settings file.
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(QFile::exists(folder.file("VELTO80.INI")));
}

TEST(MainWindowTest, UnwritableSettingsFileShowsMessage5058AndStillCloses) {
    TemporarySettingsFolder folder;
    // A directory stands where the INI file should be written, so writing it fails.
    ASSERT_TRUE(QDir(folder.path()).mkpath("VELTO80.INI")); // a folder where the file belongs
    MessageBoxWatcher boxes;
    TForm1 window(programArgs({"/-T"}));
    window.show();
    // The window still closes, with exactly one message box that names text 5058 and the file's
    // path.
    EXPECT_TRUE(window.close());
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_TRUE(boxes.Texts().first().startsWith(GetText(5058)));
    EXPECT_TRUE(boxes.Texts().first().contains(folder.file("VELTO80.INI")));
}

TEST(MainWindowTest, DamagedSettingsFilesNeverStopTheProgram) {
    TemporarySettingsFolder folder;
    QByteArray junk;
    // 4096 bytes of varied values, the same on every run. The first 777 of them become the
    // translations file.
    for (int i = 0; i < 4096; ++i)
        junk.append(static_cast<char>((i * 7919) % 256));
    ASSERT_TRUE(writeAll(folder.file("VELTO80.INI"), junk));
    ASSERT_TRUE(writeAll(folder.file("Translations.txt"), junk.left(777)));
    TForm1 window(programArgs({"/-T"}));
    window.show();
    window.SplashTimerTimer();
    EXPECT_EQ(GetText(1002).isEmpty(), false);
    EXPECT_TRUE(window.close());
    // The damaged translations file is replaced by the full built-in set.
    EXPECT_EQ(DecodeTextLines(readAll(folder.file("Translations.txt"))).size(),
              BuiltInTranslationLines().size());
}

TEST(MainWindowTest, StoredWindowFarOutsideTheDesktopComesBackInNormalState) {
    TemporarySettingsFolder folder;
    TMemIniFile ini(folder.file("VELTO80.INI"));
    ini.WriteInteger("General", "WindowX", 50000);
    ini.WriteInteger("General", "WindowY", 50000);
    ini.WriteBool("General", "WindowMax", false);
    ASSERT_TRUE(ini.UpdateFile());
    TForm1 window(programArgs({"/-T"}));
    window.show();
    window.SplashTimerTimer();
    EXPECT_FALSE(window.isMaximized());
    // A stored position of 50000, 50000 lies off the desktop. The window comes back unmaximized
    // and moved left of that position.
    EXPECT_LT(window.x(), 50000);
}
