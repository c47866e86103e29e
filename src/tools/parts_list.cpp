/*
 * Turns the parts-list components of chosen pages into a grouped, sorted list and renders it as
 * text, as rows of cells or as export bytes. CollectPartsList reads the entries with their
 * variables resolved. BuildPartsList groups the entries by prefix, orders the groups, and builds
 * either one line per entry or summarised lines with counts. PartsListRows, PartsListText and
 * PartsListExportBytes each work from the finished TPartsList. The export bytes come from rows
 * that PartsListRows has already fitted to the header width.
 */
#include "tools/parts_list.h"

#include "document/document.h"
#include "model/bauteil.h"
#include "tools/identifier_order.h"
#include "tools/text_variables.h"

#include <algorithm>
#include <map>

namespace velto {
namespace {

// One line per component: identifier, value and the ticked additional texts.
QStringList PlainLine(const TPartsListEntry& e, const TPartsListOptions& o) {
    // The cells are the identifier, the value and then the ticked texts in slot order, which
    // matches the non-summarised header: Identifier, Value and the X columns.
    QStringList cells{e.Identifier, e.Value};
    for (size_t i = 0; i < 4; ++i)
        if (o.Texts[i]) cells << e.Texts[i];
    return cells;
}

// Sorts in identifier order of what key gives for each item (stable).
template <class T, class Key>
void SortByIdentifier(std::vector<T>& items, Key key) {
    // Each key is computed once and paired with the item's original index; the stable sort keeps
    // equal keys in input order. The items are then moved into their new order, so the caller's
    // vector is wholly replaced.
    std::vector<std::pair<TIdentifierKey, size_t>> keys;
    keys.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) keys.emplace_back(IdentifierKey(key(items[i])), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        return IdentifierKeyLess(a.first, b.first);
    });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const auto& k : keys) sorted.push_back(std::move(items[k.second]));
    items = std::move(sorted);
}

// Lines compare by their text up to the first tab: the first cell.
void SortLines(std::vector<QStringList>& lines) {
    // value(0) gives an empty string for a line with no cells, so such lines sort by an empty key.
    SortByIdentifier(lines, [](const QStringList& line) { return line.value(0); });
}

// Equal value and equal ticked texts make one line: the identifiers in identifier order joined
// by ", ", the count, the value and the texts.
std::vector<QStringList> SummarisedLines(const std::vector<const TPartsListEntry*>& members,
                                         const TPartsListOptions& o) {
    // keys and identifiers are parallel: entry k of identifiers collects the identifiers whose
    // value and ticked texts equal keys[k]. The identifier is not part of the key. For example, R1
    // "10k", R2 "10k" and R3 "4k7" give two lines: "R1, R2", "2", "10k" and "R3", "1", "4k7".
    std::vector<QStringList> keys;
    std::vector<QStringList> identifiers;
    for (const TPartsListEntry* e : members) {
        QStringList key{e->Value};
        for (size_t i = 0; i < 4; ++i)
            if (o.Texts[i]) key << e->Texts[i];
        // The search is linear, so the cost grows with the square of the number of distinct keys.
        const auto found = std::find(keys.begin(), keys.end(), key);
        if (found == keys.end()) {
            keys.push_back(key);
            identifiers.push_back({e->Identifier});
        } else {
            identifiers[size_t(found - keys.begin())] << e->Identifier;
        }
    }
    std::vector<QStringList> lines;
    for (size_t k = 0; k < keys.size(); ++k) {
        QStringList& ids = identifiers[k];
        std::vector<QString> sorted(ids.begin(), ids.end());
        SortByIdentifier(sorted, [](const QString& id) { return id; });
        ids = QStringList(sorted.begin(), sorted.end());
        // The cells are the joined identifiers and the count, followed by the value and ticked
        // texts, which matches the summarised header: Identifier, Number, Value and the X columns.
        QStringList cells{ids.join(QStringLiteral(", ")), QString::number(ids.size())};
        cells << keys[k];
        lines.push_back(cells);
    }
    return lines;
}

// Writes each UTF-16 code unit with its low byte first, so a surrogate pair is written as two
// units.
void AppendUtf16(QByteArray& out, const QString& text) {
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
}

// A cell is quoted only when it needs to be; for example, with ';' as separator, a;b becomes
// "a;b", and 5" becomes "5""".
QString QuotedCell(const QString& cell, QChar separator) {
    if (!cell.contains(separator) && !cell.contains(QLatin1Char('"')) &&
        !cell.contains(QLatin1Char('\n')) && !cell.contains(QLatin1Char('\r')))
        return cell;
    QString inner = cell;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace

std::vector<TPartsListEntry> CollectPartsList(TTextVariables& variables,
                                              const std::vector<int>& pages) {
    std::vector<TPartsListEntry> entries;
    const TDocument* document = variables.WithIndex([](TDocumentIndex& i) { return i.Document(); });
    if (!document) return entries;
    const TTextVariableResolver resolve = variables.Resolver();
    for (int page : pages) {
        // Page numbers out of range and reserve pages are skipped; a page listed twice is
        // collected twice.
        if (page < 0 || page >= document->PageCount() || document->Page(page).Reserve) continue;
        const std::vector<TBauteil*> components =
            variables.WithIndex([page](TDocumentIndex& i) { return i.ComponentsOn(page); });
        for (TBauteil* c : components) {
            if (!c->InPartsList) continue;
            TPartsListEntry e;
            e.Identifier = variables.IdentifierOf(*c);
            e.Value = variables.ValueOf(*c);
            const TIdentifierParts parts = c->IdentifierParts(resolve);
            e.Prefix = parts.Prefix;
            e.Number = parts.Number;
            // The resolver is called only for texts that hold variables; all other texts are
            // copied as they are.
            for (size_t i = 0; i < 4; ++i)
                e.Texts[i] = HasVariables(c->PartsListTexts[i])
                                 ? variables.Resolve(c->ValueText, c->PartsListTexts[i])
                                 : c->PartsListTexts[i];
            entries.push_back(std::move(e));
        }
    }
    return entries;
}

std::array<bool, 4> UsedTextSlots(const std::vector<TPartsListEntry>& entries) {
    // A slot counts as used as soon as any one entry has text in it.
    std::array<bool, 4> used{};
    for (const TPartsListEntry& e : entries)
        for (size_t i = 0; i < 4; ++i)
            if (!e.Texts[i].isEmpty()) used[i] = true;
    return used;
}

TPartsList BuildPartsList(const std::vector<TPartsListEntry>& entries,
                          const TPartsListOptions& options, const TPartsListHeader& header) {
    TPartsList list;
    // This counts entries, not lines, so summarising does not change it.
    list.ComponentCount = int(entries.size());
    list.Header << header.Identifier;
    // The Number column exists only when summarising; ticked slots add X columns with their slot
    // number, so slots 1 and 3 give X1 and X3.
    if (options.Summarize) list.Header << header.Number;
    list.Header << header.Value;
    for (int i = 0; i < 4; ++i)
        if (options.Texts[size_t(i)]) list.Header << QStringLiteral("X%1").arg(i + 1);

    // Groups by prefix in order of first appearance.
    std::vector<QString> prefixes;
    // The map alone would order prefixes by string comparison, so the prefixes vector records the
    // order in which each prefix first appears.
    std::map<QString, std::vector<const TPartsListEntry*>> members;
    for (const TPartsListEntry& e : entries) {
        auto& m = members[e.Prefix];
        if (m.empty()) prefixes.push_back(e.Prefix);
        m.push_back(&e);
    }
    // By quantity, larger groups come first and groups of equal size keep their first-appearance
    // order; otherwise the prefixes go in identifier order.
    if (options.ByQuantity)
        std::stable_sort(prefixes.begin(), prefixes.end(), [&](const QString& a, const QString& b) {
            return members[a].size() > members[b].size();
        });
    else
        std::stable_sort(prefixes.begin(), prefixes.end(), IdentifierLess);

    for (const QString& prefix : prefixes) {
        TPartsListGroup group;
        group.Prefix = prefix;
        const auto& m = members[prefix];
        if (options.Summarize) {
            group.Lines = SummarisedLines(m, options);
        } else {
            for (const TPartsListEntry* e : m) group.Lines.push_back(PlainLine(*e, options));
        }
        // Lines are sorted by their first cell in both modes; in a summarised line that cell is
        // the joined identifier list.
        SortLines(group.Lines);
        list.Groups.push_back(std::move(group));
    }
    return list;
}

std::vector<QStringList> PartsListRows(const TPartsList& list, bool withHeader, bool emptyRows) {
    std::vector<QStringList> rows;
    const int columns = int(list.Header.size());
    // A line is padded with empty cells or cut down to the header's column count.
    const auto fitted = [columns](QStringList cells) {
        while (cells.size() < columns) cells << QString();
        while (cells.size() > columns) cells.removeLast();
        return cells;
    };
    if (withHeader) rows.push_back(list.Header);
    for (const TPartsListGroup& group : list.Groups) {
        // The separating row comes before each group, so with emptyRows an empty row also sits
        // between the header and the first group.
        if (emptyRows) rows.push_back(fitted({}));
        for (const QStringList& line : group.Lines) rows.push_back(fitted(line));
    }
    // Only the final row is checked; it is dropped when every one of its cells is blank or
    // whitespace.
    if (!rows.empty() && std::all_of(rows.back().begin(), rows.back().end(),
                                     [](const QString& c) { return c.trimmed().isEmpty(); }))
        rows.pop_back();
    return rows;
}

QString PartsListText(const TPartsList& list) {
    QString text = list.Header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const TPartsListGroup& group : list.Groups) {
        // Each group is preceded by a line holding one blank; lines are not fitted to the header
        // width here.
        text += QStringLiteral(" \n");
        for (const QStringList& line : group.Lines)
            text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

QByteArray PartsListExportBytes(const std::vector<QStringList>& rows, TFieldSeparator separator,
                                TTextEncoding encoding) {
    const QChar sep = separator == TFieldSeparator::Tab ? QLatin1Char('\t') : QLatin1Char(';');
    QString text;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0) text += sep;
            text += QuotedCell(row[i], sep);
        }
        // Every row, including the last, ends with CR LF.
        text += QStringLiteral("\r\n");
    }
    QByteArray out;
    // UTF-8 is returned without a byte-order mark; out is used only for UTF-16.
    if (encoding == TTextEncoding::Utf8) return text.toUtf8();
    // Room is reserved for the two-byte byte-order mark plus two bytes per code unit.
    out.reserve(2 + text.size() * 2);
    out.append(char(0xFF));
    out.append(char(0xFE));
    AppendUtf16(out, text);
    return out;
}

} // namespace velto
