#pragma once
// The contact mirror: one row per child of a parent component (a relay coil's contacts drawn on
// other pages), with the fields the user ticked in the order the user chose; the rows become a
// table in the drawing.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace velto {

class TBauteil;
class TMemIniFile;
class TTextVariables;

// The fields and the codes the settings file keeps them under.
enum TMirrorField : int {
    mirrorIdentifier = 1,
    mirrorContacts = 2,
    mirrorValue = 3,
    mirrorPageNumber = 4,
    mirrorPageName = 5,
    mirrorRowColumn = 6,
    mirrorPageColumn = 7,
    mirrorPageCoordinate = 8,
};
bool IsMirrorField(int code);

enum class TZoneFormat { Number = 0, Letters = 1 };

struct TContactMirrorOptions {
    std::vector<int> Fields{mirrorContacts, mirrorValue, mirrorPageColumn, mirrorPageCoordinate};
    TZoneFormat RowFormat = TZoneFormat::Letters;
    TZoneFormat ColumnFormat = TZoneFormat::Number;
    bool Slash = true; // "/" before the page of "Page.Column"
};

// The dialog's settings as the settings file keeps them (section "ChildList").
struct TContactMirrorSettings {
    TContactMirrorOptions Options;
    QString FontName = QStringLiteral("ARIAL");
    int FontSize = 18; // 0.1 mm, 6 to 96
    bool Frame = true;
    bool Shadow = false;
    bool Lines = true;
    bool Alternate = true;
};
// Reads the section; a missing section gives the defaults, "R0", "R1", ... stop at the first
// missing key, unknown codes (and repeated ones) are skipped.
TContactMirrorSettings ReadContactMirrorSettings(const TMemIniFile& ini);
// Writes the section anew (erased first), one "R" key per field in order.
void WriteContactMirrorSettings(TMemIniFile& ini, const TContactMirrorSettings& settings);

// The rows of the children of parent in their order: one cell per field.
std::vector<QStringList> ContactMirrorRows(TTextVariables& variables, const TBauteil& parent,
                                           const TContactMirrorOptions& options,
                                           const QString& pageWord,
                                           const std::function<QString(int page)>& pageName);

// The preview: each row's cells each followed by a tab, one line per row.
QString ContactMirrorPreview(const std::vector<QStringList>& rows);

} // namespace velto
