#include "tools/contact_mirror.h"

#include "document/document.h"
#include "model/bauteil.h"
#include "model/kontakt.h"
#include "tools/text_variables.h"
#include "tools/zones.h"

namespace velto {
namespace {

QString ZoneText(int number, TZoneFormat format, const TZoneGrid& grid) {
    return format == TZoneFormat::Letters ? ZoneNumberAsLetters(number, grid)
                                          : QString::number(number);
}

} // namespace

bool IsMirrorField(int code) {
    return code >= mirrorIdentifier && code <= mirrorPageCoordinate;
}

std::vector<QStringList> ContactMirrorRows(TTextVariables& variables, const TBauteil& parent,
                                           const TContactMirrorOptions& o,
                                           const QString& pageWord,
                                           const std::function<QString(int page)>& pageName) {
    std::vector<QStringList> rows;
    const TDocument* document = variables.WithIndex([](TDocumentIndex& i) { return i.Document(); });
    for (TBauteil* child : parent.Children()) {
        const int page = variables.PageOf(child);
        const QString p = QString::number(page + 1);
        QString r, c;
        if (const std::optional<TZone> zone = variables.ZoneOf(*child);
            zone && document && page >= 0 && page < document->PageCount()) {
            const TZoneGrid& grid = document->Page(page).ZoneGrid;
            r = ZoneText(zone->Row, o.RowFormat, grid);
            c = ZoneText(zone->Column, o.ColumnFormat, grid);
        }
        QStringList contacts;
        for (TKontakt* k : child->Contacts()) {
            const QString shown = variables.ShownText(*k);
            if (!shown.trimmed().isEmpty()) contacts << shown;
        }
        const QString k = contacts.join(QLatin1Char(','));
        const QString identifier = variables.IdentifierOf(*child);
        QStringList cells;
        for (int field : o.Fields) {
            switch (field) {
            case mirrorIdentifier: cells << identifier; break;
            case mirrorContacts: cells << k; break;
            case mirrorValue: cells << variables.ValueOf(*child); break;
            case mirrorPageNumber: cells << pageWord + QLatin1Char(' ') + p; break;
            case mirrorPageName: cells << (pageName && page >= 0 ? pageName(page) : QString()); break;
            case mirrorRowColumn: cells << r + QStringLiteral(" / ") + c; break;
            case mirrorPageColumn:
                cells << (o.Slash ? QStringLiteral("/") : QString()) + p + QLatin1Char('.') + c;
                break;
            case mirrorPageCoordinate:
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

QString ContactMirrorPreview(const std::vector<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        for (const QString& cell : row) text += cell + QLatin1Char('\t');
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace velto
