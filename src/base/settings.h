#pragma once
// The user's settings as kept in "VELTO80.INI": one structure per section, fields named like the
// keys, with the defaults that apply when a key is missing. LoadSettings and LoadPanelSettings
// fill a TSettings from an in-memory INI file, SaveSettings writes it back.
#include "base/presets.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace velto {

class TMemIniFile;

// Section "General". The folder fields hold the folders in use: after loading, a non-empty
// fixed folder ("..._Vorgabe") has replaced the last-used one.
struct TGeneralSettings {
    int WindowX = 10;
    int WindowY = 10;
    int WindowW = 600;
    int WindowH = 400;
    bool WindowMax = true;
    int Kontrast = 2;        // grid contrast 0..3
    int Markierung = 2;      // grid subdivisions, list index 0..3
    bool Punktraster = true; // dot grid, else line grid
    bool Autospeichern = false;
    int AutospeichernMin = 300000; // automatic-save interval in milliseconds, despite the name
    bool CircleZentriert = true;
    bool RectZentriert = false;
    QString SPL_Verz_Vorgabe;       // fixed start folder for drawings (empty: remember the last)
    QString Export_Verz_Vorgabe;    // fixed start folder for exports
    QString Formblatt_Verz_Vorgabe; // fixed form-sheet folder; default settings folder + "Forms/"
    QString BiboBackupDir;          // default settings folder
    QString SPL_Verz;               // drawing folder in use
    QString Export_Verz;            // export folder in use
    QString Bitmap_Verz;            // picture folder in use
    QString Formblatt_Verz;         // form-sheet folder in use
    QString Vorlagen_Verz;          // template folder; default settings folder + "Templates/"
    int DrehWinkelFang = 150;       // rotation snap in tenths of a degree, 0 or less = off
    bool RasterFang = true;
    bool Gummiband = false;
    bool AnschlussFang = true;
    bool WinkelFang = true;
    bool TexteDrehen = true;
    bool TexteSpiegeln = false;
    bool TextAntiAliasing = true;
    bool AlteDialoge = false;
    bool MoveBezWertmitALT = false;
    bool GridOverBK = true;
    bool BKWhite = false;
    bool UseD2D = true;
    bool Dateiinfo = false;
    bool BMPZLib = true;
    bool DateiBackup = true;
    bool GDIPoints = false;
    bool UserScalingAuto = true;
    int UserScalingPPI = 96;
    bool BitmapScaling = true;
    bool ShowParentChild = false;
};

// Section "Print": the print preview window. Written only when PreviewCreated is set.
struct TPrintPreviewSettings {
    int WindowX = 10;
    int WindowY = 10;
    int WindowW = 900;
    int WindowH = 700;
    bool WindowMax = true;
    bool PreviewCreated = false; // not a key: the preview window was created in this run
};

// Section "BIBO".
struct TBiboSettings {
    int BiboW = 190;       // library panel width in pixels
    int BiboSpalten = 2;   // columns, at least 1
    bool BiboText = false; // captions under the cells
    QString BiboDir;       // library root; default settings folder + "BIBO/"
    QString AktLibFile;    // current library page file (read by LoadPanelSettings)
};

// Section "Blatt-Default": presets of new pages.
struct TBlattDefault {
    int Breite = 297;  // mm
    int Hoehe = 210;   // mm
    int Raster = 10;   // grid in tenths of a millimetre
    QString Formblatt; // form-sheet file loaded into every new page
};

// Section "Hotkeys": the captions of the tool-column buttons, in key order.
enum class THotkey {
    Line,
    Rect,
    Point,
    Circle,
    Polygon,
    Bezier,
    Freihand,
    Special,
    Dimension,
    Text,
    Bitmap,
    TextRect,
    Zoom,
    Measure,
    Contact
};
inline constexpr int kHotkeyCount = 15;
inline constexpr std::array<const char*, kHotkeyCount> kHotkeyKeys = {
    "Line",      "Rect", "Point",  "Circle",   "Polygon", "Bezier",  "Freihand", "Special",
    "Dimension", "Text", "Bitmap", "TextRect", "Zoom",    "Measure", "Contact"};
inline constexpr std::array<const char*, kHotkeyCount> kHotkeyButtons = {
    "TB_Polyline",    "TB_Rect",     "TB_Loetpunkt",   "TB_Circle",    "TB_Polygon",
    "TB_Bezier",      "TB_Freihand", "TB_Spezialform", "TB_Bemassung", "TB_Text",
    "TB_PixelBitmap", "TB_TextRect", "TB_Zoom",        "TB_Messen",    "TB_Kontakt"};
using THotkeys = std::array<QString, kHotkeyCount>;
// Defaults: language 0 (German) uses "K" for circles and "B" for dimensions, others "C" and "D".
THotkeys DefaultHotkeys(int languageIndex);

// Section "Panels". Widths are screen pixels here and 96-pixels-per-inch values in the file.
struct TPanelSettings {
    int Eigenschaften_Width = 330;
    int Suche_Width = 230;
    int Pages_Width = 160;
    bool Eigenschaften_Visible = true;
    bool Suchen_Visible = false;
    bool Pages_Visible = false;
    bool Eigenschaften_FreeDlg_Visible = false; // panel shown as a floating window
    bool Suchen_FreeDlg_Visible = false;
    bool Pages_FreeDlg_Visible = false;
    int Eigenschaften_X = 10, Eigenschaften_Y = 10, Eigenschaften_W = 360, Eigenschaften_H = 600;
    int Pages_X = 10, Pages_Y = 10, Pages_W = 360, Pages_H = 600;
    int Suchen_X = 10, Suchen_Y = 10, Suchen_W = 360, Suchen_H = 600;
};

// Section "Search".
struct TSearchSettings {
    int PageIndex = 1;
    bool CaseSensitive = false;
    bool Variable = true;
    bool AllPages = true;
    bool ComplistOnly = false;
};

// Section "SList": parts list.
struct TSListSettings {
    int FontSize = 10;
    QString FontName = QStringLiteral("Courier New");
    bool Werte = false;
    bool Dateidaten = false;
    bool Alphabet = true; // else by count
    int RandOben = 10;
    int RandLinks = 20;
    bool X1 = true;
    bool X2 = false;
    bool X3 = false;
    bool X4 = false;
    bool Vert = false;
    bool Horz = false;
    bool EXP_Separator = true; // semicolon, else tab
    bool EXP_Header = false;
    bool EXP_Lines = false;
    int GEN_FontSize = 16;
    bool GEN_Frame = true;
    bool GEN_Shadow = true;
    bool GEN_Lines = true;
    bool GEN_Alternate = false;
    bool GEN_Umbruch = true; // automatic break, else manual
    int GEN_Zeilen = 48;
};

// Section "Bibo-Search": library search window, screen pixels here, 96 ppi in the file.
struct TBiboSearchSettings {
    int Width = 380;
    int Height = 380;
};

// Section "Bibo-Tree": library tree window width in screen pixels (default 300 at 96 ppi).
// Written only when Created is set.
struct TBiboTreeSettings {
    int Width = 300;
    bool Created = false; // not a key: the tree window was created in this run
};

// Section "Update", owned by the update check: read here, never written here.
struct TUpdateSettings {
    bool AutoUpdate = true;
};

inline constexpr int kMaxRecentFiles = 8;
inline constexpr int kMaxLastUsedUniCode = 20;

struct TSettings {
    TGeneralSettings General;
    TPrintPreviewSettings Print;
    QStringList MRU; // recent files, newest first, at most kMaxRecentFiles
    TBiboSettings Bibo;
    TPresets Presets; // "Default", the five text presets and "Bemassung"
    TBlattDefault BlattDefault;
    THotkeys Hotkeys;
    TPanelSettings Panels;
    QMap<QString, bool> PropPanelCollapsed; // category panel control name -> collapsed
    TSearchSettings Search;
    TSListSettings SList;
    QList<int> LastUsedUniCode; // character codes, newest first, at most kMaxLastUsedUniCode
    TBiboSearchSettings BiboSearch;
    TBiboTreeSettings BiboTree;
    TUpdateSettings Update;
};

// What the settings depend on besides the file.
struct TSettingsEnvironment {
    QString SettingsFolder;  // ends with a separator
    QString DocumentsFolder; // ends with a separator
    int LanguageIndex = 0;
    int ScreenPPI = 96; // the main window's pixels per inch
    // Section "ChildList" belongs to the contact-mirror dialog. When set, these are called where
    // that section is read and written; when not, the section stays in the INI as it was.
    std::function<void(const TMemIniFile&)> ReadChildList;
    std::function<void(TMemIniFile&)> WriteChildList;
};

// The environment of this run: settings and documents folders from the system.
TSettingsEnvironment CurrentSettingsEnvironment(int languageIndex, int screenPPI);

// Sections "General", "MRU", "BIBO" (without AktLibFile), "Default", the text presets,
// "Bemassung", "Blatt-Default" and "Hotkeys". Every key missing from the file gets its default.
void LoadSettings(const TMemIniFile& ini, TSettings& s, const TSettingsEnvironment& env);
// Sections "Panels", "Bibo-Search", "Prop-Panel-Collapsed", "Search", "LastUsedUniCode",
// "SList", "ChildList" (through the environment), "BIBO" AktLibFile, and the window sizes that
// their own windows use later: "Print", "Bibo-Tree"; and "Update".
void LoadPanelSettings(const TMemIniFile& ini, TSettings& s, const TSettingsEnvironment& env);
// Writes every section into the INI (not to disk). Writes nothing and returns false when a text
// preset height is 0 or less, so that damaged settings are not made permanent.
bool SaveSettings(TMemIniFile& ini, const TSettings& s, const TSettingsEnvironment& env);

// All defaults: what loading an empty file gives.
TSettings DefaultSettings(const TSettingsEnvironment& env);

// The screen scaling in force: the system's unless a user scaling of at least 96 is chosen.
int EffectiveScreenPPI(const TGeneralSettings& general, int systemPPI);

// Puts path on top of the recent-file list (an equal entry moves up), keeping at most eight.
void AddRecentFile(QStringList& mru, const QString& path);

// The presets for new elements live in CurrentPresets() while the program runs.
void ApplyPresets(const TSettings& s); // settings -> CurrentPresets()
void CollectPresets(TSettings& s);     // CurrentPresets() -> settings, before saving

} // namespace velto
