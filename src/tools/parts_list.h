#pragma once
// The parts list: the components of chosen pages grouped by identifier prefix, each group in
// identifier order, optionally with equal components summarised into one line with their count.
// The window shows it as text, the export dialog and `velto-cli partslist` write it as a file with
// field separators, and the table builder puts it into the drawing.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace velto {

class TTextVariables;

// What the list reads of one component, its texts as shown (variables resolved).
struct TPartsListEntry {
    QString Identifier;
    QString Value;
    QString Prefix;
    int32_t Number = 0;
    std::array<QString, 4> Texts; // additional texts 1 to 4
};

// The components with the parts-list flag of the given pages (in page order; reserve pages are
// skipped), also inside groups and inside components, in collection order.
std::vector<TPartsListEntry> CollectPartsList(TTextVariables& variables,
                                              const std::vector<int>& pages);

struct TPartsListOptions {
    bool Summarize = false;
    bool ByQuantity = false;          // group order: largest group first, else alphabetical
    std::array<bool, 4> Texts{};      // additional texts shown as columns X1 to X4
};

// The header texts (in the language of the translation table given by language, -1: current).
struct TPartsListHeader {
    QString Identifier, Number, Value;
};

struct TPartsListGroup {
    QString Prefix;
    std::vector<QStringList> Lines; // cells of each line
};

struct TPartsList {
    QStringList Header;
    std::vector<TPartsListGroup> Groups;
    int ComponentCount = 0;
};

TPartsList BuildPartsList(const std::vector<TPartsListEntry>& entries,
                          const TPartsListOptions& options, const TPartsListHeader& header);

// Whether any entry has a non-empty text in the slot: the window ticks those boxes on show.
std::array<bool, 4> UsedTextSlots(const std::vector<TPartsListEntry>& entries);

// The list as rows of cells for export and tables: the header row first when withHeader, then
// for every group an empty row (only with emptyRows) and its lines. Every row has as many cells
// as the header; a trailing empty row is dropped.
std::vector<QStringList> PartsListRows(const TPartsList& list, bool withHeader, bool emptyRows);

// The list as the window shows it: header and lines, cells joined by tabs, every group preceded
// by a line holding one blank.
QString PartsListText(const TPartsList& list);

enum class TFieldSeparator { Semicolon, Tab };
enum class TTextEncoding { Utf16, Utf8 };

// The export file: every row's cells joined by the separator and ended by CR LF (the last too);
// a cell holding the separator, a double quote or a line break is put in double quotes with inner
// double quotes doubled. UTF-16 little endian with byte-order mark, or UTF-8 without one.
QByteArray PartsListExportBytes(const std::vector<QStringList>& rows, TFieldSeparator separator,
                                TTextEncoding encoding);

} // namespace velto
