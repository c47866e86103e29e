/*
 * Checks loading and saving of the program settings through a TMemIniFile. TSettingsEnvironment
 * supplies the settings and documents folders, screen resolution, language index and callbacks for
 * the child-list section. The fixture creates both folders in a temporary root; loadAll runs
 * LoadSettings and then LoadPanelSettings, and saved runs SaveSettings into a fresh file and
 * requires it to succeed. The tests cover defaults, range limits, section and key order, full
 * round trips, resolution scaling of panel widths, recent files, hot keys, last used characters
 * and sections owned by others. EffectiveScreenPPI and FindPaperFormat are checked at the end.
 */
#include "base/ini_file.h"
#include "base/paper_formats.h"
#include "base/settings.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velto;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    TSettingsEnvironment env;

    // Both folders end in '/' because defaults append subfolders directly, as in SettingsFolder +
    // "Forms/".
    void SetUp() override {
        QDir(root.path()).mkpath("settings");
        QDir(root.path()).mkpath("docs");
        env.SettingsFolder = root.filePath("settings") + "/";
        env.DocumentsFolder = root.filePath("docs") + "/";
    }

    // Both loaders run on the same settings object, general settings first, then the panel
    // settings.
    TSettings loadAll(const TMemIniFile& ini) const {
        TSettings s;
        LoadSettings(ini, s, env);
        LoadPanelSettings(ini, s, env);
        return s;
    }
    static TMemIniFile iniOf(const QStringList& lines) {
        TMemIniFile ini;
        ini.SetStrings(lines);
        return ini;
    }
    // A refused save fails the current test but the helper still returns the file so later checks
    // can run.
    TMemIniFile saved(const TSettings& s) const {
        TMemIniFile ini;
        EXPECT_TRUE(SaveSettings(ini, s, env));
        return ini;
    }
};

// With nothing stored, every field takes its default, and the folder defaults are built from the
// environment's folders.
TEST_F(SettingsTest, EmptyFileGivesEveryDefault) {
    const TSettings s = loadAll(TMemIniFile());
    const TGeneralSettings& g = s.General;
    EXPECT_TRUE(g.WindowMax);
    EXPECT_EQ((std::array{g.WindowX, g.WindowY, g.WindowW, g.WindowH}),
              (std::array{10, 10, 600, 400}));
    EXPECT_FALSE(g.Autospeichern);
    EXPECT_EQ(g.AutospeichernMin, 300000);
    EXPECT_EQ(g.DrehWinkelFang, 150);
    EXPECT_TRUE(g.UseD2D);
    EXPECT_EQ(g.SPL_Verz_Vorgabe, "");
    EXPECT_EQ(g.Formblatt_Verz_Vorgabe, env.SettingsFolder + "Forms/");
    EXPECT_EQ(g.Formblatt_Verz, env.SettingsFolder + "Forms/");
    EXPECT_EQ(g.BiboBackupDir, env.SettingsFolder);
    // No "Velto80" subfolder exists in the documents folder here, so the drawings folder falls
    // back to the documents folder itself.
    EXPECT_EQ(g.SPL_Verz, env.DocumentsFolder);
    EXPECT_EQ(g.Export_Verz, env.DocumentsFolder);
    EXPECT_EQ(g.Bitmap_Verz, env.DocumentsFolder);
    EXPECT_EQ(g.Vorlagen_Verz, env.SettingsFolder + "Templates/");
    EXPECT_EQ(s.Bibo.BiboDir, env.SettingsFolder + "BIBO/");
    EXPECT_EQ(s.Bibo.BiboW, 190);
    EXPECT_TRUE(s.MRU.isEmpty());
    EXPECT_EQ(s.Presets.TextKontakt.Height, 18);
    EXPECT_EQ(s.Presets.Area.FillDistance, 20);
    EXPECT_EQ(s.BlattDefault.Breite, 297);
    EXPECT_EQ(s.Panels.Eigenschaften_Width, 330);
    EXPECT_EQ(s.BiboSearch.Width, 380);
    EXPECT_EQ(s.BiboTree.Width, 300);
    EXPECT_EQ(s.SList.FontName, "Courier New");
    EXPECT_TRUE(s.Update.AutoUpdate);
    EXPECT_TRUE(s.LastUsedUniCode.isEmpty());
    // These match the hot keys the language test below expects for language index 0.
    EXPECT_EQ(s.Hotkeys[int(THotkey::Circle)], "K");
    EXPECT_EQ(s.Hotkeys[int(THotkey::Dimension)], "B");
    EXPECT_EQ(s.Hotkeys[int(THotkey::Contact)], "-");
}

// Values the lists and panels index or divide by are brought into their range when a damaged or
// hand-edited file is loaded; values inside the range stay as they are, the ends included.
TEST_F(SettingsTest, LoadedValuesAreKeptInTheirRanges) {
    // Each case stores one value, loads it and reads the field back through the lambda. Kontrast
    // and Markierung are limited to 0 to 3, BiboSpalten to at least 1, and Suche_Width to at least
    // 20; the ends themselves stay unchanged.
    const struct {
        const char* section;
        const char* key;
        int stored;
        int loaded;
        int (*field)(const TSettings&);
    } cases[] = {
        {"General", "Kontrast", 7, 3, [](const TSettings& s) { return s.General.Kontrast; }},
        {"General", "Kontrast", 4, 3, [](const TSettings& s) { return s.General.Kontrast; }},
        {"General", "Kontrast", 3, 3, [](const TSettings& s) { return s.General.Kontrast; }},
        {"General", "Kontrast", 0, 0, [](const TSettings& s) { return s.General.Kontrast; }},
        {"General", "Kontrast", -2, 0, [](const TSettings& s) { return s.General.Kontrast; }},
        {"General", "Markierung", 7, 3, [](const TSettings& s) { return s.General.Markierung; }},
        {"General", "Markierung", 3, 3, [](const TSettings& s) { return s.General.Markierung; }},
        {"General", "Markierung", 0, 0, [](const TSettings& s) { return s.General.Markierung; }},
        {"General", "Markierung", -1, 0, [](const TSettings& s) { return s.General.Markierung; }},
        {"BIBO", "BiboSpalten", 0, 1, [](const TSettings& s) { return s.Bibo.BiboSpalten; }},
        {"BIBO", "BiboSpalten", -3, 1, [](const TSettings& s) { return s.Bibo.BiboSpalten; }},
        {"BIBO", "BiboSpalten", 1, 1, [](const TSettings& s) { return s.Bibo.BiboSpalten; }},
        {"BIBO", "BiboSpalten", 2, 2, [](const TSettings& s) { return s.Bibo.BiboSpalten; }},
        {"Panels", "Suche_Width", 19, 20, [](const TSettings& s) { return s.Panels.Suche_Width; }},
        {"Panels", "Suche_Width", 20, 20, [](const TSettings& s) { return s.Panels.Suche_Width; }},
        {"Panels", "Suche_Width", 21, 21, [](const TSettings& s) { return s.Panels.Suche_Width; }},
        {"Panels", "Suche_Width", -50, 20, [](const TSettings& s) { return s.Panels.Suche_Width; }},
    };
    // At 96 ppi panel widths are not scaled, so the Suche_Width limit shows without a factor.
    env.ScreenPPI = 96;
    for (const auto& c : cases) {
        const TSettings s =
            loadAll(iniOf({QString("[%1]").arg(c.section), QString("%1=%2").arg(c.key).arg(c.stored)}));
        EXPECT_EQ(c.field(s), c.loaded) << c.key << "=" << c.stored;
    }
}

TEST_F(SettingsTest, HotKeyDefaultsDependOnTheLanguage) {
    // Only language index 0 gets "K" and "B"; indexes 1, 2 and 5 get "C" and "D", and the line key
    // is "L" in every language.
    for (int language : {0, 1, 2, 5}) {
        env.LanguageIndex = language;
        const TSettings s = loadAll(TMemIniFile());
        const bool german = language == 0;
        EXPECT_EQ(s.Hotkeys[int(THotkey::Circle)], german ? "K" : "C") << language;
        EXPECT_EQ(s.Hotkeys[int(THotkey::Dimension)], german ? "B" : "D") << language;
        EXPECT_EQ(s.Hotkeys[int(THotkey::Line)], "L") << language;
    }
}

TEST_F(SettingsTest, SavingDefaultsWritesSectionsAndKeysInOrder) {
    // Fresh default settings are saved to show which sections and keys a first save writes and in
    // what order.
    TMemIniFile ini = saved(DefaultSettings(env));
    // No "Print" or "Bibo-Tree" (their windows were not created), no "ChildList" or "Update"
    // (their owners write them), no empty "MRU", "LastUsedUniCode" or "Prop-Panel-Collapsed".
    EXPECT_EQ(
        ini.ReadSections(),
        (QStringList{"General", "BIBO", "Text-Default", "TextRect-Default", "TextKontakt-Default",
                     "TextWert-Default", "TextBez-Default", "Default", "Bemassung", "SList",
                     "Panels", "Search", "Blatt-Default", "Hotkeys", "Bibo-Search"}));
    const struct {
        // Key counts per section catch a key added to or dropped from the writer.
        const char* section;
        int keys;
    } counts[] = {{"General", 42},      {"BIBO", 5},     {"Text-Default", 8}, {"Default", 55},
                  {"Bemassung", 11},    {"SList", 23},   {"Panels", 21},      {"Search", 5},
                  {"Blatt-Default", 4}, {"Hotkeys", 15}, {"Bibo-Search", 2}};
    for (const auto& c : counts)
        EXPECT_EQ(ini.ReadSection(c.section).size(), c.keys) << c.section;

    const QStringList general = ini.ReadSection("General");
    // Keys 0 to 4 and 12 to 20 of General are checked in their exact written order.
    EXPECT_EQ(general.mid(0, 5),
              (QStringList{"WindowX", "WindowY", "WindowW", "WindowH", "WindowMax"}));
    EXPECT_EQ(general.mid(12, 9),
              (QStringList{"SPL_Verz_Vorgabe", "Export_Verz_Vorgabe", "Formblatt_Verz_Vorgabe",
                           "BiboBackupDir", "SPL_Verz", "Export_Verz", "Bitmap_Verz",
                           "Formblatt_Verz", "Vorlagen_Verz"}));
    EXPECT_EQ(ini.ReadSection("BIBO"),
              (QStringList{"BiboSpalten", "BiboText", "BiboW", "AktLibFile", "BiboDir"}));

    const struct {
        const char* section;
        const char* key;
        QString value;
    } values[] = {
        {"General", "WindowMax", "1"},
        {"General", "Autospeichern", "0"},
        {"General", "AutospeichernMin", "300000"},
        {"General", "Markierung", "2"},
        {"General", "UserScalingPPI", "96"},
        {"General", "Formblatt_Verz_Vorgabe", env.SettingsFolder + "Forms/"},
        {"General", "SPL_Verz", env.DocumentsFolder},
        {"BIBO", "BiboDir", env.SettingsFolder + "BIBO/"},
        {"BIBO", "AktLibFile", ""},
        {"Text-Default", "Name", "Arial"},
        {"Text-Default", "Height", "40"},
        {"TextKontakt-Default", "Height", "18"},
        {"TextBez-Default", "TextFillColor", "16777215"},
        {"Default", "LD_C1", "0"},
        {"Default", "LD_C2", "255"},
        {"Default", "FREI_LD_Breite", "2"},
        {"Default", "BEZ_LD_QuerColor", "16711680"},
        {"Default", "LP_PWIDTH", "2"},
        {"Default", "LP_PStyle", "12"},
        {"Default", "FD_NoFill", "1"},
        {"Default", "FD_InnerColor", "65535"},
        {"Default", "FD_FillDistance", "20"},
        {"Bemassung", "Fontname", "ARIAL"},
        {"Bemassung", "Col_Text", "8421504"},
        {"Bemassung", "Dezimalpunkt", "1"},
        {"SList", "FontName", "Courier New"},
        {"SList", "GEN_Zeilen", "48"},
        {"Panels", "Eigenschaften_Width", "330"},
        {"Panels", "Pages_Visible", "0"},
        {"Panels", "Suchen_H", "600"},
        {"Search", "PageIndex", "1"},
        {"Blatt-Default", "Hoehe", "210"},
        {"Blatt-Default", "Formblatt", ""},
        {"Hotkeys", "Circle", "K"},
        {"Hotkeys", "Contact", "-"},
        {"Bibo-Search", "Height", "380"},
    };
    // The "<missing>" default tells a missing key apart from one written with an empty value.
    for (const auto& v : values)
        EXPECT_EQ(ini.ReadString(v.section, v.key, "<missing>"), v.value)
            << v.section << "/" << v.key;
}

// Every key that is written is read back into the same field: change every value in a saved file,
// load it and save again; the result must be the changed file.
TEST_F(SettingsTest, EveryChangedKeySurvivesLoadAndSave) {
    // The created flags and the non-empty lists make the otherwise omitted sections appear, so
    // every writer is exercised.
    TSettings s = DefaultSettings(env);
    s.Print.PreviewCreated = true;
    s.BiboTree.Created = true;
    s.MRU = {"/a.spl8", "/b.spl8"};
    s.LastUsedUniCode = {65, 0x2126};
    s.PropPanelCollapsed = {{"CP_Linie", true}, {"CP_Text", false}};
    const TMemIniFile first = saved(s);

    TMemIniFile changed = first;
    // Integers 0 and 1 swap, so boolean keys stay valid, and other integers grow by one; text gets
    // an "x" appended. For example 300000 becomes 300001 and "Arial" becomes "Arialx".
    for (const QString& section : first.ReadSections())
        for (const QString& key : first.ReadSection(section)) {
            const QString value = first.ReadString(section, key, "");
            bool isInt = false;
            const int n = value.toInt(&isInt);
            changed.WriteString(section, key,
                                isInt ? QString::number(n == 0   ? 1
                                                        : n == 1 ? 0
                                                                 : n + 1)
                                      : value + "x");
        }
    // The fixed folders replace the last used ones.
    for (const char* folder : {"SPL_Verz", "Export_Verz", "Formblatt_Verz"})
        changed.WriteString("General", folder,
                            changed.ReadString("General", QString(folder) + "_Vorgabe", ""));

    TSettings loaded = loadAll(changed);
    // The created flags are set again so the second save writes the Print and Bibo-Tree sections,
    // as the first one did.
    loaded.Print.PreviewCreated = true;
    loaded.BiboTree.Created = true;
    // Whole line lists are compared, so section order, key order and every value must match.
    EXPECT_EQ(saved(loaded).GetStrings(), changed.GetStrings());
}

TEST_F(SettingsTest, ATextPresetHeightOfZeroWritesNothing) {
    const QString path = root.filePath("settings/VELTO80.INI");
    TMemIniFile good = saved(DefaultSettings(env));
    // A TextWert preset height of 0 is written into a good file to see how loading and saving
    // treat it.
    good.WriteInteger("TextWert-Default", "Height", 0);
    ASSERT_TRUE(good.SaveToFile(path));
    const QByteArray before = velto::test::readAll(path);

    TMemIniFile ini(path);
    TSettings s = loadAll(ini);
    EXPECT_EQ(s.Presets.TextWert.Height, 0);
    s.General.WindowX = 500;
    s.MRU = {"/new.spl8"};
    const QStringList lines = ini.GetStrings();
    // With that height the save is refused: it returns false, leaves the in-memory lines as they
    // were and does not touch the file on disk.
    EXPECT_FALSE(SaveSettings(ini, s, env));
    EXPECT_EQ(ini.GetStrings(), lines);
    EXPECT_EQ(velto::test::readAll(path), before);

    // A negative height is refused too, while a height of 1 is accepted.
    s.Presets.TextWert.Height = -3;
    EXPECT_FALSE(SaveSettings(ini, s, env));
    s.Presets.TextWert.Height = 1;
    EXPECT_TRUE(SaveSettings(ini, s, env));
}

TEST_F(SettingsTest, RecentFilesKeepTheirOrder) {
    // The keys are out of order, MRU8 lies beyond the read range, MRU4 is empty and MRU3 repeats
    // MRU0.
    TMemIniFile ini = iniOf(
        {"[MRU]", "MRU5=/f", "MRU0=/a", "MRU2=/c", "MRU1=/b", "MRU3=/a", "MRU8=/ignored", "MRU4="});
    TSettings s = loadAll(ini);
    // Read from 7 down to 0, each on top; a repeated path appears once, at its newest place.
    EXPECT_EQ(s.MRU, (QStringList{"/a", "/b", "/c", "/f"}));

    // Adding a path already in the list moves it to the front instead of listing it twice.
    AddRecentFile(s.MRU, "/c");
    EXPECT_EQ(s.MRU, (QStringList{"/c", "/a", "/b", "/f"}));
    ASSERT_TRUE(SaveSettings(ini, s, env));
    // Saved keys are numbered again from MRU0 without gaps, and MRU4 to MRU8 from the old section
    // are gone.
    EXPECT_EQ(ini.ReadSection("MRU"), (QStringList{"MRU0", "MRU1", "MRU2", "MRU3"}));
    EXPECT_EQ(ini.ReadString("MRU", "MRU0", ""), "/c");
    EXPECT_EQ(ini.ReadString("MRU", "MRU3", ""), "/f");
    EXPECT_EQ(loadAll(ini).MRU, s.MRU);

    // Twelve new paths push out older ones; the list keeps /11 down to /4, which is eight entries.
    for (int i = 0; i < 12; ++i)
        AddRecentFile(s.MRU, QString("/%1").arg(i));
    EXPECT_EQ(s.MRU.size(), kMaxRecentFiles);
    EXPECT_EQ(s.MRU.first(), "/11");
    EXPECT_EQ(s.MRU.last(), "/4");
    // A full list is written whole; a longer one stops at the limit.
    s.MRU.append("/beyond");
    ASSERT_TRUE(SaveSettings(ini, s, env));
    EXPECT_EQ(ini.ReadSection("MRU").size(), kMaxRecentFiles);
    EXPECT_EQ(ini.ReadString("MRU", QString("MRU%1").arg(kMaxRecentFiles - 1), ""), "/4");
}

TEST_F(SettingsTest, PanelWidthsAreStoredFor96PixelsPerInch) {
    // At 144 ppi stored widths are multiplied by 1.5: 220 gives 330, 5 is first raised to 20 and
    // gives 30, 1000 gives 1500, the Bibo-Search width 200 gives 300, and the default heights 380
    // and 300 give 570 and 450.
    env.ScreenPPI = 144;
    TSettings s =
        loadAll(iniOf({"[Panels]", "Eigenschaften_Width=220", "Suche_Width=5", "Pages_Width=1000",
                       "Eigenschaften_X=50", "[Bibo-Search]", "Width=200"}));
    EXPECT_EQ(s.Panels.Eigenschaften_Width, 330);
    EXPECT_EQ(s.Panels.Suche_Width, 30);     // raised to 20, then scaled
    EXPECT_EQ(s.Panels.Pages_Width, 1500);   // the panel limits itself; the value is kept
    EXPECT_EQ(s.Panels.Eigenschaften_X, 50); // floating placement is not converted
    EXPECT_EQ(s.BiboSearch.Width, 300);
    EXPECT_EQ(s.BiboSearch.Height, 570);
    EXPECT_EQ(s.BiboTree.Width, 450); // default 300 at 96 ppi

    // Saving divides by 1.5 again: 330 gives 220, and 301 gives 200.67, which is written as 201.
    s.Panels.Suche_Width = 301;
    const TMemIniFile ini = saved(s);
    EXPECT_EQ(ini.ReadInteger("Panels", "Eigenschaften_Width", 0), 220);
    EXPECT_EQ(ini.ReadInteger("Panels", "Suche_Width", 0), 201); // 200.67 rounded
    EXPECT_EQ(ini.ReadInteger("Panels", "Pages_Width", 0), 1000);
    EXPECT_EQ(ini.ReadInteger("Panels", "Eigenschaften_X", 0), 50);
    EXPECT_EQ(ini.ReadInteger("Bibo-Search", "Height", 0), 380);
}

// Widths are scaled with halves rounded away from zero; a screen resolution of 0 or less counts
// as 96 pixels per inch.
TEST_F(SettingsTest, PanelWidthScalingRoundsHalvesUpAndNeedsAResolution) {
    // Each case gives screen ppi, stored width and expected screen width: 41 at 192 ppi doubles to
    // 82, 0 and -5 ppi count as 96 and keep 41, and at 1 ppi 960 becomes 960 / 96 = 10.
    const struct {
        int ppi;
        int stored;
        int screen;
    } cases[] = {
        {144, 41, 62}, // 61.5
        {144, 43, 65}, // 64.5
        {192, 41, 82}, {0, 41, 41}, {-5, 41, 41}, {1, 960, 10},
    };
    for (const auto& c : cases) {
        env.ScreenPPI = c.ppi;
        const TSettings s =
            loadAll(iniOf({"[Panels]", QString("Eigenschaften_Width=%1").arg(c.stored)}));
        EXPECT_EQ(s.Panels.Eigenschaften_Width, c.screen) << c.stored << " at " << c.ppi;
    }
    env.ScreenPPI = 192;
    TSettings s = DefaultSettings(env);
    // Saving at 192 ppi halves 41 to 20.5, which rounds away from zero to 21.
    s.Panels.Eigenschaften_Width = 41; // 20.5 at 96 ppi
    EXPECT_EQ(saved(s).ReadInteger("Panels", "Eigenschaften_Width", 0), 21);
}

TEST_F(SettingsTest, FixedFoldersOverrideTheLastUsedOnes) {
    const QString docs = env.DocumentsFolder;
    // A non-empty fixed folder wins over the last used one. An empty fixed folder lets the last
    // used one through. With no keys, drawings go to a "Velto80" subfolder of the documents folder
    // if it exists, while exports always go to the documents folder.
    const struct {
        const char* name;
        QStringList general;
        bool ownFolderExists;
        QString drawings;
        QString exports;
    } cases[] = {
        {"fixed wins",
         {"SPL_Verz_Vorgabe=/fixed/", "SPL_Verz=/last/", "Export_Verz_Vorgabe=/fx/",
          "Export_Verz=/lx/"},
         true,
         "/fixed/",
         "/fx/"},
        {"last used",
         {"SPL_Verz_Vorgabe=", "SPL_Verz=/last/", "Export_Verz=/lx/"},
         true,
         "/last/",
         "/lx/"},
        {"own documents folder", {}, true, docs + "Velto80/", docs},
        {"documents folder", {}, false, docs, docs},
    };
    for (const auto& c : cases) {
        // The subfolder is removed and then created only when the case needs it; removing an
        // absent folder just fails.
        QDir(docs).rmdir("Velto80");
        if (c.ownFolderExists) QDir(docs).mkdir("Velto80");
        const TSettings s = loadAll(iniOf(QStringList{"[General]"} + c.general));
        EXPECT_EQ(s.General.SPL_Verz, c.drawings) << c.name;
        EXPECT_EQ(s.General.Export_Verz, c.exports) << c.name;
        // An empty key list gives an empty first line, and section('=', 1) takes the text after
        // '=', so the expected fixed folder is "" whenever none is stored.
        EXPECT_EQ(s.General.SPL_Verz_Vorgabe, c.general.value(0).section('=', 1)) << c.name;
    }
}

TEST_F(SettingsTest, FreehandHotKeySurvivesARestart) {
    const QString path = root.filePath("settings/VELTO80.INI");
    TSettings s = DefaultSettings(env);
    // An empty hot key must come back empty after the file round trip instead of returning to its
    // default "-".
    s.Hotkeys[int(THotkey::Freihand)] = "X";
    s.Hotkeys[int(THotkey::Contact)] = "";
    TMemIniFile ini(path);
    ASSERT_TRUE(SaveSettings(ini, s, env));
    ASSERT_TRUE(ini.UpdateFile());

    const TSettings back = loadAll(TMemIniFile(path));
    EXPECT_EQ(back.Hotkeys[int(THotkey::Freihand)], "X");
    EXPECT_EQ(back.Hotkeys[int(THotkey::Contact)], "");
    EXPECT_EQ(back.Hotkeys, s.Hotkeys);
}

TEST_F(SettingsTest, LastUsedCharactersStopAtTheFirstGap) {
    // Keys "1", "2" and so on are read until the first missing key, zero value or value that is no
    // number.
    const struct {
        QStringList lines;
        QList<int> codes;
    } cases[] = {
        {{"[LastUsedUniCode]", "1=65", "2=937", "3=0", "4=66"}, {65, 937}},
        {{"[LastUsedUniCode]", "1=65", "3=67"}, {65}},
        {{"[LastUsedUniCode]", "2=65"}, {}},
        {{"[LastUsedUniCode]", "1=x", "2=65"}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loadAll(iniOf(c.lines)).LastUsedUniCode, c.codes);

    TMemIniFile ini = iniOf({"[LastUsedUniCode]", "1=1", "2=2", "3=3"});
    TSettings s = loadAll(ini);
    s.LastUsedUniCode = {0x3A9};
    ASSERT_TRUE(SaveSettings(ini, s, env));
    // The section is erased before writing, so the old keys 2 and 3 do not survive under the
    // single new key.
    EXPECT_EQ(ini.ReadSection("LastUsedUniCode"), QStringList{"1"}); // erased first

    // At most 20 characters are written and read.
    for (int count : {kMaxLastUsedUniCode, kMaxLastUsedUniCode + 1}) {
        s.LastUsedUniCode.clear();
        for (int i = 0; i < count; ++i)
            s.LastUsedUniCode.append(0x41 + i);
        ASSERT_TRUE(SaveSettings(ini, s, env));
        EXPECT_EQ(ini.ReadSection("LastUsedUniCode").size(), kMaxLastUsedUniCode) << count;
        EXPECT_EQ(loadAll(ini).LastUsedUniCode, s.LastUsedUniCode.mid(0, kMaxLastUsedUniCode));
    }
    // Reading also stops at the limit when the file holds one key more.
    QStringList tooMany{"[LastUsedUniCode]"};
    for (int i = 1; i <= kMaxLastUsedUniCode + 1; ++i)
        tooMany << QString("%1=%2").arg(i).arg(0x40 + i);
    EXPECT_EQ(loadAll(iniOf(tooMany)).LastUsedUniCode.size(), kMaxLastUsedUniCode);
}

TEST_F(SettingsTest, OwnersKeepTheirSections) {
    // ChildList and Update belong to other owners; Print and Bibo-Tree are read but written only
    // for windows created in this run, and neither flag is set here.
    TMemIniFile ini = iniOf({"[ChildList]", "Order=3", "[Update]", "AutoUpdate=0", "[Print]",
                             "WindowW=1234", "[Bibo-Tree]", "Width=77"});
    TSettings s = loadAll(ini);
    EXPECT_FALSE(s.Update.AutoUpdate);
    EXPECT_EQ(s.Print.WindowW, 1234);
    EXPECT_EQ(s.BiboTree.Width, 77);
    s.Print.WindowW = 1;
    s.BiboTree.Width = 2;
    ASSERT_TRUE(SaveSettings(ini, s, env));
    // Windows not created in this run and sections of other owners stay as they were.
    EXPECT_EQ(ini.ReadString("ChildList", "Order", ""), "3");
    EXPECT_EQ(ini.ReadString("Update", "AutoUpdate", ""), "0");
    EXPECT_EQ(ini.ReadInteger("Print", "WindowW", 0), 1234);
    EXPECT_EQ(ini.ReadInteger("Bibo-Tree", "Width", 0), 77);

    // The contact-mirror dialog reads and writes its section at its place in the order.
    QString seen;
    // ReadChildList is handed the file during loading; WriteChildList erases and rewrites its
    // section during saving.
    env.ReadChildList = [&](const TMemIniFile& i) {
        seen = i.ReadString("ChildList", "Order", "");
    };
    env.WriteChildList = [](TMemIniFile& i) {
        i.EraseSection("ChildList");
        i.WriteInteger("ChildList", "Order", 4);
    };
    // Loading the empty file gives settings for the save below; loading the filled file afterwards
    // is what makes the callback capture "3".
    TSettings t = loadAll(TMemIniFile());
    loadAll(ini);
    EXPECT_EQ(seen, "3");
    const QStringList sections = saved(t).ReadSections();
    // The child-list section is written right after SList in the section order.
    EXPECT_EQ(sections.indexOf("ChildList"), sections.indexOf("SList") + 1);
}

TEST(SettingsHelpersTest, ScreenScaling) {
    const struct {
        bool automatic;
        int userPPI;
        int expected;
    } cases[] = {{true, 120, 144}, {false, 120, 120}, {false, 72, 144}, {false, 96, 96}};
    // With automatic scaling the screen's 144 ppi is used. Manual 120 and 96 are used as set,
    // while manual 72 gives the screen's 144.
    for (const auto& c : cases) {
        TGeneralSettings g;
        g.UserScalingAuto = c.automatic;
        g.UserScalingPPI = c.userPPI;
        EXPECT_EQ(EffectiveScreenPPI(g, 144), c.expected);
    }
}

// A format is found whether width and height are given as portrait or landscape. Sizes that match
// no entry, even by one millimetre, give the user-defined entry, as does 0 by 0.
TEST(PaperFormatTest, FindsTheFormatInEitherOrientation) {
    EXPECT_EQ(kPaperFormats[kUserPaperFormat].NameMessage, 8488);
    EXPECT_STREQ(kPaperFormats[FindPaperFormat(210, 297)].Name, "A4");
    EXPECT_STREQ(kPaperFormats[FindPaperFormat(297, 210)].Name, "A4");
    EXPECT_STREQ(kPaperFormats[FindPaperFormat(279, 216)].Name, "Ansi-A (Letter)");
    EXPECT_EQ(FindPaperFormat(210, 298), kUserPaperFormat);
    EXPECT_EQ(FindPaperFormat(0, 0), kUserPaperFormat);
}

} // namespace
