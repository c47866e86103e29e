#pragma once
// Tables made of drawing elements: the parts list, the table of contents and the contact mirror
// are put into the drawing as one group of texts, lines and rectangles that the page then places
// like a pasted object.
#include "model/element.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace velto {

struct TTableStyle {
    QString FontName = QStringLiteral("ARIAL");
    int TextHeight = 16; // drawing units (0.1 mm)
    bool Header = true;  // the first row is the header, followed by an empty line and a rule
    bool Frame = true;
    bool Shadow = false; // only with Frame
    bool Lines = true;   // vertical lines after every column
    bool Alternate = false;
};

// One table: a group with a text per non-empty cell, the rule under the header, the vertical
// lines, the shading of every second data row, the frame and its shadow. Null for no rows.
TElementPtr BuildTable(const std::vector<QStringList>& rows, const TTableStyle& style);

// Rows per table: "maximum" fits the page height (nearest(page height mm x 10 / text height) - 6),
// else the manual count; never below 1.
int RowsPerTable(bool maximum, int manualRows, int pageHeightMm, int textHeight);
// Breaks of rows cut into tables of perTable rows: ceil(rows / perTable) - 1, never below 0.
int BreakCount(int rows, int perTable);

// The header and the rows cut into blocks of perTable rows, each a table with the header, each
// placed at the right edge of the one before, all in one group (a single table when they fit).
TElementPtr BuildTableBlocks(const QStringList& header, const std::vector<QStringList>& rows,
                             int perTable, const TTableStyle& style);

} // namespace velto
