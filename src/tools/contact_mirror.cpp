/*
 * Builds a table with one row per child part of a parent, and loads and saves the table's settings
 * in an ini section. ContactMirrorRows asks the shared TTextVariables object for each child's
 * page, zone, identifier, value and shown contact texts. It then emits one cell for each
 * configured field code, in the configured order. The reader and writer store the field list as
 * consecutive keys R0, R1 and so on, and each zone format as a flag where 1 means letters.
 * ContactMirrorPreview flattens the rows into tab-separated lines.
 */
#include "tools/contact_mirror.h"

#include "base/ini_file.h"
#include "document/document.h"
#include "model/bauteil.h"
#include "model/kontakt.h"
#include "tools/text_variables.h"
#include "tools/zones.h"

#include <algorithm>

namespace velto {
namespace {

// Letters are spelled by ZoneNumberAsLetters using the page's grid; any other format gives the
// plain number.
QString ZoneText(int number, TZoneFormat format, const TZoneGrid& grid) {
    return format == TZoneFormat::Letters ? ZoneNumberAsLetters(number, grid)
                                          : QString::number(number);
}

} // namespace

// Valid codes form the contiguous range from mirrorIdentifier to mirrorPageCoordinate; the reader
// drops any code outside it.
bool IsMirrorField(int code) {
    return code >= mirrorIdentifier && code <= mirrorPageCoordinate;
}

std::vector<QStringList> ContactMirrorRows(TTextVariables& variables, const TBauteil& parent,
                                           const TContactMirrorOptions& o,
                                           const QString& pageWord,
                                           const std::function<QString(int page)>& pageName) {
    std::vector<QStringList> rows;
    // The document may be null, and then every child's zone texts stay empty.
    const TDocument* document = variables.WithIndex([](TDocumentIndex& i) { return i.Document(); });
    for (TBauteil* child : parent.Children()) {
        // The page index is checked for >= 0 before it indexes anything, but p is built from it
        // unconditionally and shown one-based.
        const int page = variables.PageOf(child);
        const QString p = QString::number(page + 1);
        QString r, c;
        // Row and column stay empty unless the child has a zone and its page lies inside the
        // document, so mirrorRowColumn can produce just " / ".
        if (const std::optional<TZone> zone = variables.ZoneOf(*child);
            zone && document && page >= 0 && page < document->PageCount()) {
            const TZoneGrid& grid = document->Page(page).ZoneGrid;
            r = ZoneText(zone->Row, o.RowFormat, grid);
            c = ZoneText(zone->Column, o.ColumnFormat, grid);
        }
        QStringList contacts;
        for (TKontakt* k : child->Contacts()) {
            const QString shown = variables.ShownText(*k);
            // Contacts whose shown text is blank are skipped, so no empty slot appears between
            // commas.
            if (!shown.trimmed().isEmpty()) contacts << shown;
        }
        const QString k = contacts.join(QLatin1Char(','));
        const QString identifier = variables.IdentifierOf(*child);
        QStringList cells;
        // Cells follow the order of o.Fields; an unknown code adds no cell, so a row can be
        // shorter than Fields.
        for (int field : o.Fields) {
            switch (field) {
            case mirrorIdentifier: cells << identifier; break;
            case mirrorContacts: cells << k; break;
            case mirrorValue: cells << variables.ValueOf(*child); break;
            case mirrorPageNumber: cells << pageWord + QLatin1Char(' ') + p; break;
            // An empty pageName function or a negative page yields an empty cell.
            case mirrorPageName: cells << (pageName && page >= 0 ? pageName(page) : QString()); break;
            case mirrorRowColumn: cells << r + QStringLiteral(" / ") + c; break;
            case mirrorPageColumn:
                cells << (o.Slash ? QStringLiteral("/") : QString()) + p + QLatin1Char('.') + c;
                break;
            case mirrorPageCoordinate:
                // Page index 2, row "B", column "3", identifier "K1" and contacts "13,14" give
                // "/3.B3-K1:13,14".
                cells << QLatin1Char('/') + p + QLatin1Char('.') + r + c + QLatin1Char('-') +
                             identifier + QLatin1Char(':') + k;
                break;
            default: break;
            }
        }
        rows.push_back(cells);
    }
    return rows;
}

TContactMirrorSettings ReadContactMirrorSettings(const TMemIniFile& ini) {
    TContactMirrorSettings s;
    const QString section = QStringLiteral("ChildList");
    // Without the section, every default comes back unchanged, including the default field list.
    if (!ini.SectionExists(section)) return s;
    s.Options.Fields.clear();
    // Keys are read in order until the first missing one, so a gap ends the list. Invalid and
    // repeated codes are dropped, and the first occurrences keep their order.
    for (int i = 0;; ++i) {
        const QString key = QStringLiteral("R%1").arg(i);
        if (!ini.ValueExists(section, key)) break;
        const int code = ini.ReadInteger(section, key, 0);
        if (IsMirrorField(code) && std::find(s.Options.Fields.begin(), s.Options.Fields.end(),
                                             code) == s.Options.Fields.end())
            s.Options.Fields.push_back(code);
    }
    s.FontName = ini.ReadString(section, QStringLiteral("FontName"), s.FontName);
    // Whatever the file holds, the font size ends up within 6 to 96.
    s.FontSize = std::clamp(ini.ReadInteger(section, QStringLiteral("FontSize"), s.FontSize), 6, 96);
    s.Frame = ini.ReadBool(section, QStringLiteral("Frame"), s.Frame);
    s.Shadow = ini.ReadBool(section, QStringLiteral("Shadow"), s.Shadow);
    s.Lines = ini.ReadBool(section, QStringLiteral("Lines"), s.Lines);
    s.Alternate = ini.ReadBool(section, QStringLiteral("Alternate"), s.Alternate);
    // "ColCharNum" holds the row format and "RowCharNum" the column format.
    s.Options.RowFormat = ini.ReadInteger(section, QStringLiteral("ColCharNum"), 1) == 1
                              ? TZoneFormat::Letters
                              : TZoneFormat::Number;
    // Any stored value other than 1 means numbers. A missing key gives letters for the row format
    // (default 1) but numbers for the column format (default 0).
    s.Options.ColumnFormat = ini.ReadInteger(section, QStringLiteral("RowCharNum"), 0) == 1
                                 ? TZoneFormat::Letters
                                 : TZoneFormat::Number;
    s.Options.Slash = ini.ReadBool(section, QStringLiteral("Slash"), true);
    return s;
}

void WriteContactMirrorSettings(TMemIniFile& ini, const TContactMirrorSettings& s) {
    const QString section = QStringLiteral("ChildList");
    // Erasing first ensures no R key from an earlier, longer field list remains in the section.
    ini.EraseSection(section);
    for (size_t i = 0; i < s.Options.Fields.size(); ++i)
        ini.WriteInteger(section, QStringLiteral("R%1").arg(i), s.Options.Fields[i]);
    ini.WriteString(section, QStringLiteral("FontName"), s.FontName);
    ini.WriteInteger(section, QStringLiteral("FontSize"), s.FontSize);
    ini.WriteBool(section, QStringLiteral("Frame"), s.Frame);
    ini.WriteBool(section, QStringLiteral("Shadow"), s.Shadow);
    ini.WriteBool(section, QStringLiteral("Lines"), s.Lines);
    ini.WriteBool(section, QStringLiteral("Alternate"), s.Alternate);
    ini.WriteInteger(section, QStringLiteral("ColCharNum"),
                     s.Options.RowFormat == TZoneFormat::Letters ? 1 : 0);
    // Numbers are written as 0, which the reader maps back to Number.
    ini.WriteInteger(section, QStringLiteral("RowCharNum"),
                     s.Options.ColumnFormat == TZoneFormat::Letters ? 1 : 0);
    ini.WriteBool(section, QStringLiteral("Slash"), s.Options.Slash);
}

// Every cell, the last included, is followed by a tab, and every row by a newline. No rows give an
// empty string, and a row with no cells gives a bare newline.
QString ContactMirrorPreview(const std::vector<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        for (const QString& cell : row) text += cell + QLatin1Char('\t');
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace velto
