/*
 * Builds tables as groups of drawing elements. Each non-empty cell becomes a laid-out text, and
 * the measured width of that text sets its column's width; rows are one text height apart, and the
 * first cell's top-left lies at the origin. BuildTable measures the texts first, then derives
 * column starts and row tops, adds the background boxes (shadow, frame, shading) before the texts
 * and adds the rules after them. RowsPerTable and BreakCount size the blocks. BuildTableBlocks
 * cuts the rows into blocks, repeats the header in each, and sets each block's table against the
 * right edge of the one before.
 */
#include "tools/table_builder.h"

#include "model/gruppe.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/text.h"

#include <algorithm>
#include <cmath>

namespace velto {
namespace {

constexpr int kRuleWidth = 2;     // 0.2 mm
constexpr int kShadowOffset = 5;  // 0.5 mm
constexpr TColor kShading = 0xF4F4F4;

// Narrows the double layout coordinates to the float points the model stores.
TRPoint Point(double x, double y) {
    return {float(x), float(y)};
}

// A two-point polyline at the rule width and line colour 0, used for the header rule and the
// column separators.
TElementPtr Rule(double x1, double y1, double x2, double y2) {
    auto line = std::make_unique<TPolyLine>();
    line->ResetDefaults();
    line->LineWidth = kRuleWidth;
    line->LineColor = 0;
    line->Points = {Point(x1, y1), Point(x2, y2)};
    return line;
}

// A filled rectangle with fill style 0; outline false hides its border, as for the shadow and the
// shaded rows.
TElementPtr Box(double left, double top, double right, double bottom, TColor fill, bool outline) {
    auto box = std::make_unique<TRechteck>(TRRect{float(left), float(top), float(right),
                                                  float(bottom)});
    box->ResetDefaults();
    box->SetRect(TRRect{float(left), float(top), float(right), float(bottom)}, 0);
    box->NoFill = false;
    box->FillStyle = 0;
    box->FillColor = fill;
    box->NoLine = !outline;
    box->LineWidth = kRuleWidth;
    box->LineColor = 0;
    return box;
}

std::unique_ptr<TText> CellText(const QString& text, const TTableStyle& style) {
    auto cell = std::make_unique<TText>();
    TTextFont font;
    // An empty font name in the style falls back to ARIAL.
    font.Name = style.FontName.isEmpty() ? QStringLiteral("ARIAL") : style.FontName;
    cell->SetFont(font);
    cell->TextFill = false;
    cell->Alignment = alignLeft;
    cell->TextHeight = style.TextHeight;
    cell->SetText(text);
    // Laid out here so that BuildTable can read LayoutWidth straight away.
    cell->Layout();
    return cell;
}

} // namespace

TElementPtr BuildTable(const std::vector<QStringList>& rows, const TTableStyle& style) {
    if (rows.empty()) return nullptr;
    // The text height is the grid unit: the row height and the gap between columns, with half of
    // it as the margin round the frame; it is clamped to at least 1.
    const double h = std::max(1, style.TextHeight);
    const double half = h / 2;
    size_t columns = 0;
    for (const QStringList& row : rows) columns = std::max(columns, size_t(row.size()));
    // Rows that are all empty lists give no table.
    if (columns == 0) return nullptr;

    // The texts, measured; their column widths.
    struct TCell {
        std::unique_ptr<TText> Text;
        size_t Row, Column;
    };
    std::vector<TCell> cells;
    std::vector<double> widths(columns, 0);
    for (size_t r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            // An empty cell gets no text but still counts toward the column count.
            if (rows[r][c].isEmpty()) continue;
            auto text = CellText(rows[r][c], style);
            // A column is as wide as its widest rounded text; a column whose cells are all empty
            // stays 0 wide.
            widths[size_t(c)] = std::max(widths[size_t(c)], std::round(text->LayoutWidth()));
            cells.push_back({std::move(text), r, size_t(c)});
        }
    std::vector<double> starts(columns, 0);
    // Widths 40 and 60 with h = 16 give starts 0 and 56, and a table width of 56 + 60 = 116.
    for (size_t c = 1; c < columns; ++c) starts[c] = starts[c - 1] + widths[c - 1] + h;
    const double width = starts.back() + widths.back();
    // The header is followed by an empty line.
    const auto rowTop = [&](size_t r) { return r * h + (style.Header && r > 0 ? h : 0); };
    const double bottom = rowTop(rows.size() - 1) + h;

    TElementList back; // behind the texts, from the bottom up
    // The shadow box (fill 0, no outline) is offset by kShadowOffset and added before the frame,
    // so it sits under the frame box.
    if (style.Frame && style.Shadow)
        back.push_back(Box(-half + kShadowOffset, -half + kShadowOffset, width + half + kShadowOffset,
                           bottom + half + kShadowOffset, 0, false));
    if (style.Frame) back.push_back(Box(-half, -half, width + half, bottom + half, kWhite, true));
    // Shading begins at the second data row: with a header, rows 2, 4 and so on; without one, rows
    // 1, 3 and so on.
    if (style.Alternate) {
        const size_t first = style.Header ? 1 : 0;
        for (size_t r = first + 1; r < rows.size(); r += 2)
            back.push_back(Box(-half, rowTop(r), width + half, rowTop(r) + h, kShading, false));
    }

    auto group = std::make_unique<TGruppe>();
    // Background boxes are added before the texts and rules.
    for (TElementPtr& e : back) group->Add(std::move(e));
    for (TCell& cell : cells) {
        cell.Text->PlaceAt(Point(starts[cell.Column], rowTop(cell.Row)));
        group->Add(std::move(cell.Text));
    }
    // The header rule lies at 1.5h, in the middle of the empty line below the header row.
    if (style.Header) group->Add(Rule(-half, h + half, width + half, h + half));
    // Each separator is centred in the h-wide gap after its column; the last column gets none.
    if (style.Lines)
        for (size_t c = 0; c + 1 < columns; ++c)
            group->Add(Rule(starts[c] + widths[c] + half, -half, starts[c] + widths[c] + half,
                            bottom + half));
    group->Recalculate();
    return group;
}

int RowsPerTable(bool maximum, int manualRows, int pageHeightMm, int textHeight) {
    const int rows = maximum
                         ? int(std::lround(double(pageHeightMm) * 10 / std::max(1, textHeight))) - 6
                         : manualRows;
    // A result of zero or less, from a small page or a manual count of 0, becomes 1.
    return std::max(1, rows);
}

int BreakCount(int rows, int perTable) {
    if (rows <= 0) return 0;
    perTable = std::max(1, perTable);
    // 25 rows at 10 per table: (25 + 9) / 10 - 1 = 2 breaks, for three tables; exactly 20 rows
    // give 1.
    return (rows + perTable - 1) / perTable - 1;
}

TElementPtr BuildTableBlocks(const QStringList& header, const std::vector<QStringList>& rows,
                             int perTable, const TTableStyle& style) {
    // Clamped so the block loop below always advances.
    perTable = std::max(1, perTable);
    // Each block gets the header row in front when the style has one, so every table repeats it.
    const auto withHeader = [&](size_t from, size_t to) {
        std::vector<QStringList> block;
        if (style.Header) block.push_back(header);
        block.insert(block.end(), rows.begin() + long(from), rows.begin() + long(to));
        return block;
    };
    // When all rows fit, the single table is returned directly, not wrapped in an outer group.
    if (rows.size() <= size_t(perTable)) return BuildTable(withHeader(0, rows.size()), style);
    auto group = std::make_unique<TGruppe>();
    double right = 0;
    bool first = true;
    for (size_t from = 0; from < rows.size(); from += size_t(perTable)) {
        TElementPtr table = BuildTable(withHeader(from, std::min(rows.size(), from + perTable)), style);
        // A block that builds no table is skipped, and the next table is placed against the last
        // one built.
        if (!table) continue;
        const TRRect bounds = table->GetBounds(TViewContext{});
        // Each later table is moved so that its left bound meets the previous table's right bound;
        // the first stays at the origin.
        if (!first) table->Move(Point(right - bounds.Left, 0));
        right = table->GetBounds(TViewContext{}).Right;
        first = false;
        group->Add(std::move(table));
    }
    group->Recalculate();
    return group;
}

} // namespace velto
