/*
 * Reads and writes the program settings held in TSettings to and from a TMemIniFile, mostly
 * through tables of TField entries that bind each key name to a member pointer. readFields and
 * writeFields walk a table and let the member's type choose the int, bool or QString overload.
 * LoadSettings fills the general, recent-file, library, preset, sheet and hotkey settings, and
 * LoadPanelSettings fills the panel and window ones that need the screen's pixels per inch.
 * SaveSettings writes them back into the INI object and leaves saving the file to its caller.
 * Panel and library search sizes are kept at 96 ppi in the file and converted with mulDiv.
 */
#include "base/settings.h"

#include "base/ini_file.h"
#include "base/paths.h"

#include <QDir>
#include <algorithm>
#include <cstdint>
#include <span>
#include <variant>

namespace velto {
namespace {

// One key of a section, bound to the field of its structure. The same table drives reading and
// writing, so both always agree on names, types and order.
template <class S> struct TField {
    // Bare key name; readFields and writeFields put the prefix in front, so "LD_" + "C1" gives
    // "LD_C1".
    const char* Key;
    // The alternative held decides the value type, and with it which readValue and writeValue
    // overload is used.
    std::variant<int S::*, bool S::*, QString S::*> Member;
};

// The overload is picked by the default's type: int reads through ReadInteger, bool through
// ReadBool and QString through ReadString.
int readValue(const TMemIniFile& ini, const QString& sec, const QString& key, int def) {
    return ini.ReadInteger(sec, key, def);
}
bool readValue(const TMemIniFile& ini, const QString& sec, const QString& key, bool def) {
    return ini.ReadBool(sec, key, def);
}
QString readValue(const TMemIniFile& ini, const QString& sec, const QString& key,
                  const QString& def) {
    return ini.ReadString(sec, key, def);
}
void writeValue(TMemIniFile& ini, const QString& sec, const QString& key, int v) {
    ini.WriteInteger(sec, key, v);
}
void writeValue(TMemIniFile& ini, const QString& sec, const QString& key, bool v) {
    ini.WriteBool(sec, key, v);
}
void writeValue(TMemIniFile& ini, const QString& sec, const QString& key, const QString& v) {
    ini.WriteString(sec, key, v);
}

template <class S>
void readFields(const TMemIniFile& ini, const QString& section, std::span<const TField<S>> fields,
                S& target, const S& defaults, const QString& prefix = {}) {
    for (const TField<S>& f : fields) {
        const QString key = prefix + QLatin1String(f.Key);
        // m points to an int, bool or QString member, and defaults.*m gives that field's default
        // from a separately built structure. A missing or unparsable key therefore gets the
        // constructor's value, not the one target held before.
        std::visit([&](auto m) { target.*m = readValue(ini, section, key, defaults.*m); },
                   f.Member);
    }
}

template <class S>
void writeFields(TMemIniFile& ini, const QString& section, std::span<const TField<S>> fields,
                 const S& source, const QString& prefix = {}) {
    for (const TField<S>& f : fields) {
        const QString key = prefix + QLatin1String(f.Key);
        // The write overload follows the same type, so a bool member is written as 1 or 0 and read
        // back by ReadBool.
        std::visit([&](auto m) { writeValue(ini, section, key, source.*m); }, f.Member);
    }
}

// Section names.
const QString kGeneral = QStringLiteral("General");
const QString kPrint = QStringLiteral("Print");
const QString kMRU = QStringLiteral("MRU");
const QString kBibo = QStringLiteral("BIBO");
const QString kDefault = QStringLiteral("Default");
const QString kBemassung = QStringLiteral("Bemassung");
const QString kBlattDefault = QStringLiteral("Blatt-Default");
const QString kHotkeys = QStringLiteral("Hotkeys");
const QString kPanels = QStringLiteral("Panels");
const QString kPropPanelCollapsed = QStringLiteral("Prop-Panel-Collapsed");
const QString kSearch = QStringLiteral("Search");
const QString kSList = QStringLiteral("SList");
const QString kLastUsedUniCode = QStringLiteral("LastUsedUniCode");
const QString kBiboSearch = QStringLiteral("Bibo-Search");
const QString kBiboTree = QStringLiteral("Bibo-Tree");
const QString kUpdate = QStringLiteral("Update");

// Text presets in the order of their sections; their defaults differ only in the height.
struct TTextSection {
    const char* Section;
    TTextPreset TPresets::*Preset;
};
// loadPresets and savePresets both walk this list, so it fixes the order of the five text sections
// in a new file. Each entry also picks the matching default from a default TPresets.
constexpr TTextSection kTextSections[] = {
    {"Text-Default", &TPresets::Text},
    {"TextRect-Default", &TPresets::TextRect},
    {"TextKontakt-Default", &TPresets::TextKontakt},
    {"TextWert-Default", &TPresets::TextWert},
    {"TextBez-Default", &TPresets::TextBez},
};
// Longer font names read from the file are cut to this many characters.
constexpr int kMaxFontNameLength = 255;

using G = TGeneralSettings;
// "General" before and after the folder keys; the folders follow their own reading rules.
const TField<G> kGeneralHead[] = {
    {"WindowX", &G::WindowX},
    {"WindowY", &G::WindowY},
    {"WindowW", &G::WindowW},
    {"WindowH", &G::WindowH},
    {"WindowMax", &G::WindowMax},
    {"Kontrast", &G::Kontrast},
    {"Markierung", &G::Markierung},
    {"Punktraster", &G::Punktraster},
    {"Autospeichern", &G::Autospeichern},
    {"AutospeichernMin", &G::AutospeichernMin},
    {"CircleZentriert", &G::CircleZentriert},
    {"RectZentriert", &G::RectZentriert},
};
// Only written through this table; loadGeneral reads these keys by hand because their defaults and
// fallbacks depend on the environment.
const TField<G> kGeneralFolders[] = {
    {"SPL_Verz_Vorgabe", &G::SPL_Verz_Vorgabe},
    {"Export_Verz_Vorgabe", &G::Export_Verz_Vorgabe},
    {"Formblatt_Verz_Vorgabe", &G::Formblatt_Verz_Vorgabe},
    {"BiboBackupDir", &G::BiboBackupDir},
    {"SPL_Verz", &G::SPL_Verz},
    {"Export_Verz", &G::Export_Verz},
    {"Bitmap_Verz", &G::Bitmap_Verz},
    {"Formblatt_Verz", &G::Formblatt_Verz},
    {"Vorlagen_Verz", &G::Vorlagen_Verz},
};
const TField<G> kGeneralTail[] = {
    {"DrehWinkelFang", &G::DrehWinkelFang},
    {"RasterFang", &G::RasterFang},
    {"Gummiband", &G::Gummiband},
    {"AnschlussFang", &G::AnschlussFang},
    {"WinkelFang", &G::WinkelFang},
    {"TexteDrehen", &G::TexteDrehen},
    {"TexteSpiegeln", &G::TexteSpiegeln},
    {"TextAntiAliasing", &G::TextAntiAliasing},
    {"AlteDialoge", &G::AlteDialoge},
    {"MoveBezWertmitALT", &G::MoveBezWertmitALT},
    {"GridOverBK", &G::GridOverBK},
    {"BKWhite", &G::BKWhite},
    {"UseD2D", &G::UseD2D},
    {"Dateiinfo", &G::Dateiinfo},
    {"BMPZLib", &G::BMPZLib},
    {"DateiBackup", &G::DateiBackup},
    {"GDIPoints", &G::GDIPoints},
    {"UserScalingAuto", &G::UserScalingAuto},
    {"UserScalingPPI", &G::UserScalingPPI},
    {"BitmapScaling", &G::BitmapScaling},
    {"ShowParentChild", &G::ShowParentChild},
};

using P = TPrintPreviewSettings;
const TField<P> kPrintFields[] = {
    {"WindowX", &P::WindowX}, {"WindowY", &P::WindowY},     {"WindowW", &P::WindowW},
    {"WindowH", &P::WindowH}, {"WindowMax", &P::WindowMax},
};

using B = TBiboSettings;
// Written in this order; AktLibFile is read later than the rest.
const TField<B> kBiboFields[] = {
    {"BiboSpalten", &B::BiboSpalten}, {"BiboText", &B::BiboText}, {"BiboW", &B::BiboW},
    {"AktLibFile", &B::AktLibFile},   {"BiboDir", &B::BiboDir},
};

using L = TLinePreset;
// Shared by the three line presets, which the prefix tells apart, as in "LD_Breite",
// "FREI_LD_Breite" and "BEZ_LD_Breite".
const TField<L> kLineFields[] = {
    {"C1", &L::C1},
    {"C2", &L::C2},
    {"Breite", &L::Breite},
    {"Stil", &L::Stil},
    {"Zweifarbig", &L::Zweifarbig},
    {"StartStyle", &L::StartStyle},
    {"EndStyle", &L::EndStyle},
    {"PfeilGroesse", &L::PfeilGroesse},
    {"Inner", &L::Inner},
    {"Quer", &L::Quer},
    {"InnerColor", &L::InnerColor},
    {"QuerColor", &L::QuerColor},
};

using LP = TSolderPointPreset;
const TField<LP> kSolderPointFields[] = {
    {"PWIDTH", &LP::PWIDTH},
    {"PCOLOR", &LP::PCOLOR},
    {"PStyle", &LP::PStyle},
    {"BCOLOR", &LP::BCOLOR},
};

using FD = TAreaPreset;
const TField<FD> kAreaFields[] = {
    {"LC", &FD::LC},
    {"FC", &FD::FC},
    {"Breite", &FD::Breite},
    {"Stil", &FD::Stil},
    {"Penstyle", &FD::Penstyle},
    {"Zweifarbig", &FD::Zweifarbig},
    {"PenColor2", &FD::PenColor2},
    {"NoLine", &FD::NoLine},
    {"NoFill", &FD::NoFill},
    {"Inner", &FD::Inner},
    {"Quer", &FD::Quer},
    {"InnerColor", &FD::InnerColor},
    {"QuerColor", &FD::QuerColor},
    {"FillWidth", &FD::FillWidth},
    {"FillDistance", &FD::FillDistance},
};

using T = TTextPreset;
// Used without prefix, once for each section of kTextSections.
const TField<T> kTextFields[] = {
    {"Name", &T::Name},         {"Height", &T::Height},
    {"Bold", &T::Bold},         {"Italic", &T::Italic},
    {"Color", &T::Color},       {"Ausrichtung", &T::Ausrichtung},
    {"TextFill", &T::TextFill}, {"TextFillColor", &T::TextFillColor},
};

using D = TDimensionPreset;
const TField<D> kDimensionFields[] = {
    {"Pfeilwinkel", &D::Pfeilwinkel},
    {"Pfeillaenge", &D::Pfeillaenge},
    {"NK", &D::NK},
    {"Dezimalpunkt", &D::Dezimalpunkt},
    {"Col_Hilfslinie", &D::Col_Hilfslinie},
    {"Col_Masslinie", &D::Col_Masslinie},
    {"Col_Text", &D::Col_Text},
    {"Fontname", &D::Fontname},
    {"Fonthoehe", &D::Fonthoehe},
    {"Font_Bold", &D::Font_Bold},
    {"Font_Italic", &D::Font_Italic},
};

using BD = TBlattDefault;
const TField<BD> kBlattDefaultFields[] = {
    {"Breite", &BD::Breite},
    {"Hoehe", &BD::Hoehe},
    {"Raster", &BD::Raster},
    {"Formblatt", &BD::Formblatt},
};

using PN = TPanelSettings;
// The three docked widths are converted between screen pixels and 96 ppi; see kPanelWidths.
const TField<PN> kPanelFields[] = {
    {"Eigenschaften_Width", &PN::Eigenschaften_Width},
    {"Suche_Width", &PN::Suche_Width},
    {"Pages_Width", &PN::Pages_Width},
    {"Eigenschaften_Visible", &PN::Eigenschaften_Visible},
    {"Suchen_Visible", &PN::Suchen_Visible},
    {"Pages_Visible", &PN::Pages_Visible},
    {"Eigenschaften_FreeDlg_Visible", &PN::Eigenschaften_FreeDlg_Visible},
    {"Suchen_FreeDlg_Visible", &PN::Suchen_FreeDlg_Visible},
    {"Pages_FreeDlg_Visible", &PN::Pages_FreeDlg_Visible},
    {"Eigenschaften_X", &PN::Eigenschaften_X},
    {"Eigenschaften_Y", &PN::Eigenschaften_Y},
    {"Eigenschaften_W", &PN::Eigenschaften_W},
    {"Eigenschaften_H", &PN::Eigenschaften_H},
    {"Pages_X", &PN::Pages_X},
    {"Pages_Y", &PN::Pages_Y},
    {"Pages_W", &PN::Pages_W},
    {"Pages_H", &PN::Pages_H},
    {"Suchen_X", &PN::Suchen_X},
    {"Suchen_Y", &PN::Suchen_Y},
    {"Suchen_W", &PN::Suchen_W},
    {"Suchen_H", &PN::Suchen_H},
};
// Those fields of kPanelFields that are sizes in pixels; loadPanels and savePanels convert only
// these.
constexpr int PN::*kPanelWidths[] = {&PN::Eigenschaften_Width, &PN::Suche_Width, &PN::Pages_Width};
// Counted in stored 96 ppi units and applied before the conversion to screen pixels.
constexpr int kMinPanelWidth = 20;

using SR = TSearchSettings;
const TField<SR> kSearchFields[] = {
    {"PageIndex", &SR::PageIndex},       {"CaseSensitive", &SR::CaseSensitive},
    {"Variable", &SR::Variable},         {"AllPages", &SR::AllPages},
    {"ComplistOnly", &SR::ComplistOnly},
};

using SL = TSListSettings;
const TField<SL> kSListFields[] = {
    {"FontSize", &SL::FontSize},
    {"FontName", &SL::FontName},
    {"Werte", &SL::Werte},
    {"Dateidaten", &SL::Dateidaten},
    {"Alphabet", &SL::Alphabet},
    {"RandOben", &SL::RandOben},
    {"RandLinks", &SL::RandLinks},
    {"X1", &SL::X1},
    {"X2", &SL::X2},
    {"X3", &SL::X3},
    {"X4", &SL::X4},
    {"Vert", &SL::Vert},
    {"Horz", &SL::Horz},
    {"EXP_Separator", &SL::EXP_Separator},
    {"EXP_Header", &SL::EXP_Header},
    {"EXP_Lines", &SL::EXP_Lines},
    {"GEN_FontSize", &SL::GEN_FontSize},
    {"GEN_Frame", &SL::GEN_Frame},
    {"GEN_Shadow", &SL::GEN_Shadow},
    {"GEN_Lines", &SL::GEN_Lines},
    {"GEN_Alternate", &SL::GEN_Alternate},
    {"GEN_Umbruch", &SL::GEN_Umbruch},
    {"GEN_Zeilen", &SL::GEN_Zeilen},
};

// a * b / c rounded to the nearest integer, halves away from zero.
int mulDiv(int a, int b, int c) {
    // A non-positive divisor leaves a unchanged.
    if (c <= 0) return a;
    // The product is formed in 64 bits, so a large value times a ppi cannot overflow before the
    // division.
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    // Adding or subtracting half the divisor before truncating division rounds halves away from
    // zero. toScreen(25, 144) gives (3600 + 48) / 96 = 38 for 37.5, and toScreen(-25, 144) gives
    // -38.
    const std::int64_t q = (p >= 0 ? p + c / 2 : p - c / 2) / c;
    // Results outside the int range are clamped to its limits.
    return static_cast<int>(std::clamp<std::int64_t>(q, INT32_MIN, INT32_MAX));
}

// With a ppi of 0 or below, the conversions use 96 and so return their input unchanged.
int validPPI(int ppi) {
    return ppi > 0 ? ppi : 96;
}

// Stored sizes are for 96 pixels per inch; in memory they are screen pixels.
int toScreen(int stored, int ppi) {
    return mulDiv(stored, validPPI(ppi), 96);
}
int toStored(int screen, int ppi) {
    return mulDiv(screen, 96, validPPI(ppi));
}

// Position 0 gives the key "MRU0".
QString mruKey(int position) {
    return kMRU + QString::number(position);
}

void loadGeneral(const TMemIniFile& ini, TGeneralSettings& g, const TSettingsEnvironment& env) {
    const TGeneralSettings d;
    readFields<G>(ini, kGeneral, kGeneralHead, g, d);
    readFields<G>(ini, kGeneral, kGeneralTail, g, d);
    // List indices: a damaged value must not index past the lists that show them.
    g.Kontrast = std::clamp(g.Kontrast, 0, 3);
    g.Markierung = std::clamp(g.Markierung, 0, 3);

    const QString docs = env.DocumentsFolder;
    const auto read = [&](const char* key, const QString& def) {
        return ini.ReadString(kGeneral, QLatin1String(key), def);
    };
    g.SPL_Verz_Vorgabe = read("SPL_Verz_Vorgabe", QString());
    g.Export_Verz_Vorgabe = read("Export_Verz_Vorgabe", QString());
    g.Formblatt_Verz_Vorgabe = read("Formblatt_Verz_Vorgabe", env.SettingsFolder + "Forms/");
    g.BiboBackupDir = read("BiboBackupDir", env.SettingsFolder);

    // A fixed folder wins; else the last used one; else the documents folder.
    g.SPL_Verz = g.SPL_Verz_Vorgabe;
    if (g.SPL_Verz.isEmpty()) g.SPL_Verz = read("SPL_Verz", QString());
    // With a documents folder "D/", an existing "D/Velto80" gives "D/Velto80/", otherwise "D/". A
    // stored but empty SPL_Verz also reaches this step, because ReadString returns an existing
    // empty value.
    if (g.SPL_Verz.isEmpty()) {
        const QString own = docs + kSettingsFolderName;
        g.SPL_Verz = QDir(own).exists() ? WithTrailingSeparator(own) : docs;
    }
    g.Export_Verz = g.Export_Verz_Vorgabe;
    // An existing but empty Export_Verz key reads as empty, which the next line replaces by the
    // documents folder.
    if (g.Export_Verz.isEmpty()) g.Export_Verz = read("Export_Verz", docs);
    if (g.Export_Verz.isEmpty()) g.Export_Verz = docs;
    g.Formblatt_Verz = g.Formblatt_Verz_Vorgabe;
    if (g.Formblatt_Verz.isEmpty()) g.Formblatt_Verz = read("Formblatt_Verz", docs);
    if (g.Formblatt_Verz.isEmpty()) g.Formblatt_Verz = docs;
    g.Bitmap_Verz = read("Bitmap_Verz", docs);
    g.Vorlagen_Verz = read("Vorlagen_Verz", env.SettingsFolder + "Templates/");
}

// Positions 7 down to 0, each added on top, so position 0 ends up first.
void loadRecentFiles(const TMemIniFile& ini, QStringList& mru) {
    // AddRecentFile puts each path in front and removes earlier copies, so reading from the
    // highest position down rebuilds the order. For MRU0=a, MRU1=b, MRU2=a the list goes [a], [b,
    // a], then [a, b]. Missing positions are skipped and empty paths ignored, so gaps close up.
    mru.clear();
    for (int i = kMaxRecentFiles - 1; i >= 0; --i)
        if (ini.ValueExists(kMRU, mruKey(i)))
            AddRecentFile(mru, ini.ReadString(kMRU, mruKey(i), {}));
}

void loadPresets(const TMemIniFile& ini, TPresets& p) {
    // Defaults come from a default TPresets, so each text section gets its own default height
    // through the same member pointer.
    const TPresets d;
    readFields<L>(ini, kDefault, kLineFields, p.Line, d.Line, QStringLiteral("LD_"));
    readFields<L>(ini, kDefault, kLineFields, p.Freehand, d.Freehand, QStringLiteral("FREI_LD_"));
    readFields<L>(ini, kDefault, kLineFields, p.Bezier, d.Bezier, QStringLiteral("BEZ_LD_"));
    readFields<LP>(ini, kDefault, kSolderPointFields, p.SolderPoint, d.SolderPoint,
                   QStringLiteral("LP_"));
    readFields<FD>(ini, kDefault, kAreaFields, p.Area, d.Area, QStringLiteral("FD_"));
    for (const TTextSection& t : kTextSections) {
        TTextPreset& preset = p.*t.Preset;
        readFields<T>(ini, QLatin1String(t.Section), kTextFields, preset, d.*t.Preset);
        preset.Name.truncate(kMaxFontNameLength);
    }
    readFields<D>(ini, kBemassung, kDimensionFields, p.Dimension, d.Dimension);
}

void loadHotkeys(const TMemIniFile& ini, THotkeys& keys, int languageIndex) {
    // Missing keys take the language-dependent default, so a German start (index 0) gets "K" and
    // "B" where other languages get "C" and "D".
    const THotkeys d = DefaultHotkeys(languageIndex);
    for (int i = 0; i < kHotkeyCount; ++i)
        keys[i] = ini.ReadString(kHotkeys, QLatin1String(kHotkeyKeys[i]), d[i]);
}

void loadPanels(const TMemIniFile& ini, TPanelSettings& p, int ppi) {
    // Afterwards each width is raised to at least kMinPanelWidth in stored units and then
    // converted. For example, a stored 10 at 144 ppi becomes 20 and is shown as 30 pixels.
    readFields<PN>(ini, kPanels, kPanelFields, p, TPanelSettings{});
    // The panel itself limits its width to 800 pixels; the stored value is kept.
    for (int PN::*w : kPanelWidths)
        p.*w = toScreen(std::max(p.*w, kMinPanelWidth), ppi);
}

void loadLastUsedUniCode(const TMemIniFile& ini, QList<int>& codes) {
    codes.clear();
    // Reading stops at the first key that is missing, zero or no integer, so with keys 1, 2 and 4
    // only the first two codes are kept.
    for (int i = 1; i <= kMaxLastUsedUniCode; ++i) {
        const int code = ini.ReadInteger(kLastUsedUniCode, QString::number(i), 0);
        if (code == 0) break;
        codes.append(code);
    }
}

void loadPropPanelCollapsed(const TMemIniFile& ini, QMap<QString, bool>& collapsed) {
    collapsed.clear();
    // Each key name in the section becomes an entry; a value that is no integer reads as false.
    for (const QString& name : ini.ReadSection(kPropPanelCollapsed))
        collapsed.insert(name, ini.ReadBool(kPropPanelCollapsed, name, false));
}

// SaveSettings refuses to save while any of the five text presets has a height of 0 or less.
bool textHeightsValid(const TPresets& p) {
    return std::all_of(std::begin(kTextSections), std::end(kTextSections),
                       [&](const TTextSection& t) { return (p.*t.Preset).Height > 0; });
}

// In a new section the keys appear in head, folder, tail order; keys already in the INI keep their
// place and only change value.
void saveGeneral(TMemIniFile& ini, const TGeneralSettings& g) {
    writeFields<G>(ini, kGeneral, kGeneralHead, g);
    writeFields<G>(ini, kGeneral, kGeneralFolders, g);
    writeFields<G>(ini, kGeneral, kGeneralTail, g);
}

void saveRecentFiles(TMemIniFile& ini, const QStringList& mru) {
    // Erasing first drops positions beyond the current list, so a shortened list leaves no stale
    // entries behind.
    ini.EraseSection(kMRU);
    const int n = std::min<int>(mru.size(), kMaxRecentFiles);
    for (int i = 0; i < n; ++i)
        ini.WriteString(kMRU, mruKey(i), mru[i]);
}

void savePresets(TMemIniFile& ini, const TPresets& p) {
    for (const TTextSection& t : kTextSections)
        writeFields<T>(ini, QLatin1String(t.Section), kTextFields, p.*t.Preset);
    writeFields<L>(ini, kDefault, kLineFields, p.Line, QStringLiteral("LD_"));
    writeFields<L>(ini, kDefault, kLineFields, p.Freehand, QStringLiteral("FREI_LD_"));
    writeFields<L>(ini, kDefault, kLineFields, p.Bezier, QStringLiteral("BEZ_LD_"));
    writeFields<LP>(ini, kDefault, kSolderPointFields, p.SolderPoint, QStringLiteral("LP_"));
    writeFields<FD>(ini, kDefault, kAreaFields, p.Area, QStringLiteral("FD_"));
    writeFields<D>(ini, kBemassung, kDimensionFields, p.Dimension);
}

void saveLastUsedUniCode(TMemIniFile& ini, const QList<int>& codes) {
    // Keys start at "1" to match loadLastUsedUniCode; erasing first removes entries past the new
    // end.
    ini.EraseSection(kLastUsedUniCode);
    const int n = std::min<int>(codes.size(), kMaxLastUsedUniCode);
    for (int i = 0; i < n; ++i)
        ini.WriteInteger(kLastUsedUniCode, QString::number(i + 1), codes[i]);
}

void savePanels(TMemIniFile& ini, const TPanelSettings& p, int ppi) {
    // A copy is converted so the caller's screen-pixel values stay as they are. As a round trip at
    // 144 ppi, 30 screen pixels store as (2880 + 72) / 144 = 20.
    TPanelSettings stored = p;
    for (int PN::*w : kPanelWidths)
        stored.*w = toStored(p.*w, ppi);
    writeFields<PN>(ini, kPanels, kPanelFields, stored);
}

} // namespace

THotkeys DefaultHotkeys(int languageIndex) {
    const bool german = languageIndex == 0;
    return {
        "L", "R", "P", german ? "K" : "C", "O", "U", "H", "S", german ? "B" : "D", "T", "F", "E",
        "Z", "M", "-"};
}

// GetSettingsFolder creates the settings folder as a side effect. The other members, such as the
// child-list hooks, keep the values a default-constructed TSettingsEnvironment gives them.
TSettingsEnvironment CurrentSettingsEnvironment(int languageIndex, int screenPPI) {
    TSettingsEnvironment env;
    env.SettingsFolder = GetSettingsFolder();
    env.DocumentsFolder = GetDocumentsFolder();
    env.LanguageIndex = languageIndex;
    env.ScreenPPI = screenPPI;
    return env;
}

// UserScalingAuto and UserScalingPPI are read here, so a ppi from EffectiveScreenPPI on these
// settings is available only after this call.
void LoadSettings(const TMemIniFile& ini, TSettings& s, const TSettingsEnvironment& env) {
    loadGeneral(ini, s.General, env);
    loadRecentFiles(ini, s.MRU);

    // The library keys are read one by one rather than through kBiboFields, because BiboDir's
    // default depends on the settings folder and AktLibFile waits for LoadPanelSettings.
    const TBiboSettings bd;
    s.Bibo.BiboW = ini.ReadInteger(kBibo, QStringLiteral("BiboW"), bd.BiboW);
    // The library panel divides its width by the column count.
    s.Bibo.BiboSpalten =
        std::max(1, ini.ReadInteger(kBibo, QStringLiteral("BiboSpalten"), bd.BiboSpalten));
    s.Bibo.BiboText = ini.ReadBool(kBibo, QStringLiteral("BiboText"), bd.BiboText);
    s.Bibo.BiboDir = ini.ReadString(kBibo, QStringLiteral("BiboDir"), env.SettingsFolder + "BIBO/");

    loadPresets(ini, s.Presets);
    readFields<BD>(ini, kBlattDefault, kBlattDefaultFields, s.BlattDefault, TBlattDefault{});
    loadHotkeys(ini, s.Hotkeys, env.LanguageIndex);
}

void LoadPanelSettings(const TMemIniFile& ini, TSettings& s, const TSettingsEnvironment& env) {
    const int ppi = env.ScreenPPI;
    loadPanels(ini, s.Panels, ppi);

    const TBiboSearchSettings sd;
    // Kept at 96 ppi in the file; unlike the panel widths, these get no minimum.
    s.BiboSearch.Width = toScreen(ini.ReadInteger(kBiboSearch, "Width", sd.Width), ppi);
    s.BiboSearch.Height = toScreen(ini.ReadInteger(kBiboSearch, "Height", sd.Height), ppi);

    loadPropPanelCollapsed(ini, s.PropPanelCollapsed);
    readFields<SR>(ini, kSearch, kSearchFields, s.Search, TSearchSettings{});
    loadLastUsedUniCode(ini, s.LastUsedUniCode);
    readFields<SL>(ini, kSList, kSListFields, s.SList, TSListSettings{});
    // The optional hook reads its own keys from the same INI, before AktLibFile is read.
    if (env.ReadChildList) env.ReadChildList(ini);
    s.Bibo.AktLibFile = ini.ReadString(kBibo, QStringLiteral("AktLibFile"), QString());

    // Read now for the windows that open later.
    readFields<P>(ini, kPrint, kPrintFields, s.Print, TPrintPreviewSettings{});
    // Stored as the window had it; only the default is given for 96 ppi.
    s.BiboTree.Width =
        ini.ReadInteger(kBiboTree, "Width", toScreen(TBiboTreeSettings{}.Width, ppi));
    // A missing key means automatic updates are on.
    s.Update.AutoUpdate = ini.ReadBool(kUpdate, QStringLiteral("AutoUpdate"), true);
}

// Changes only the INI object, and writing the file is left to UpdateFile or SaveToFile. Returning
// false happens before anything is written, so the INI is then untouched.
bool SaveSettings(TMemIniFile& ini, const TSettings& s, const TSettingsEnvironment& env) {
    if (!textHeightsValid(s.Presets)) return false;
    const int ppi = env.ScreenPPI;

    saveGeneral(ini, s.General);
    // Without a created preview, the window keys already in the INI stay as they are.
    if (s.Print.PreviewCreated) writeFields<P>(ini, kPrint, kPrintFields, s.Print);
    saveRecentFiles(ini, s.MRU);
    // Erased first, so the section is rewritten in kBiboFields order.
    ini.EraseSection(kBibo);
    writeFields<B>(ini, kBibo, kBiboFields, s.Bibo);
    savePresets(ini, s.Presets);
    writeFields<SL>(ini, kSList, kSListFields, s.SList);
    if (env.WriteChildList) env.WriteChildList(ini);
    saveLastUsedUniCode(ini, s.LastUsedUniCode);
    savePanels(ini, s.Panels, ppi);
    // The section is not erased, so keys in the INI that are absent from the map stay.
    for (auto it = s.PropPanelCollapsed.cbegin(); it != s.PropPanelCollapsed.cend(); ++it)
        ini.WriteBool(kPropPanelCollapsed, it.key(), it.value());
    writeFields<SR>(ini, kSearch, kSearchFields, s.Search);
    writeFields<BD>(ini, kBlattDefault, kBlattDefaultFields, s.BlattDefault);
    for (int i = 0; i < kHotkeyCount; ++i)
        ini.WriteString(kHotkeys, QLatin1String(kHotkeyKeys[i]), s.Hotkeys[i]);
    ini.WriteInteger(kBiboSearch, "Width", toStored(s.BiboSearch.Width, ppi));
    ini.WriteInteger(kBiboSearch, "Height", toStored(s.BiboSearch.Height, ppi));
    // Written in screen pixels as it was read, with no conversion.
    if (s.BiboTree.Created) ini.WriteInteger(kBiboTree, "Width", s.BiboTree.Width);
    return true;
}

// Loading from an empty INI makes every read return its default, so the result holds the defaults
// for this environment's folders, language and ppi. A ReadChildList hook that is set is called
// with the empty INI.
TSettings DefaultSettings(const TSettingsEnvironment& env) {
    TSettings s;
    const TMemIniFile empty;
    LoadSettings(empty, s, env);
    LoadPanelSettings(empty, s, env);
    return s;
}

int EffectiveScreenPPI(const TGeneralSettings& general, int systemPPI) {
    // A user ppi below 96 counts as unset: with UserScalingAuto off, 120 gives 120 but 72 gives
    // systemPPI.
    if (general.UserScalingAuto || general.UserScalingPPI < 96) return systemPPI;
    return general.UserScalingPPI;
}

// Adding a to [b, a] gives [a, b]. The list is then cut from the end to kMaxRecentFiles, dropping
// the oldest entries.
void AddRecentFile(QStringList& mru, const QString& path) {
    if (path.isEmpty()) return;
    mru.removeAll(path);
    mru.prepend(path);
    while (mru.size() > kMaxRecentFiles)
        mru.removeLast();
}

void ApplyPresets(const TSettings& s) {
    // Copies the settings' presets into the global set that element constructors read.
    CurrentPresets() = s.Presets;
}

void CollectPresets(TSettings& s) {
    // Copies the global presets, as the presets dialogs left them, back into the settings before
    // saving.
    s.Presets = CurrentPresets();
}

} // namespace velto
