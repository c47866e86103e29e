/*
 * Finds the elements of a page whose geometric bounds leave the page rectangle, and provides a
 * dialog that lists pages with how many such elements each has. ElementsOutsidePage works on a
 * copy of the view context with geometric bounds switched on, so the caller's context is
 * unchanged. The dialog keeps its own copy of the rows given to SetRows. A click on a row, or a
 * call to ChooseRow, passes that row's page index to ShowPageHook, and the Ignore button closes
 * the dialog as rejected.
 */
#include "properties/outside_page.h"

#include "base/translation_table.h"
#include "document/page.h"
#include "model/element.h"
#include "model/view_context.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {
namespace {

// Translation-table message numbers for the dialog's texts.
constexpr int kMsgCaption = 8801;  // "Elements outside the page"
constexpr int kMsgHint = 8802;     // "There are elements outside the page."
constexpr int kMsgIgnore = 8805;   // "Ignore"
constexpr int kMsgPage = 7352;     // "Page"
constexpr int kMsgElements = 8467; // "Elements:"

} // namespace

std::vector<TElement*> ElementsOutsidePage(const TPage& page, const TViewContext& ctx) {
    // Geometric bounds: a line drawn along the page edge does not stick out by its width.
    TViewContext geometric = ctx;
    geometric.Switches.GeometricBounds = true;
    // Page sides times 10 give the limits in drawing units: a width of 210 ends at 2100.
    const double right = double(page.PageWidth) * 10, bottom = double(page.PageHeight) * 10;
    std::vector<TElement*> outside;
    for (const TElementPtr& element : page.Elements()) {
        const TRRect b = element->GetBounds(geometric);
        // Bounds lying exactly on an edge still count as inside. Only bounds that pass below 0 or
        // beyond the far sides count as outside.
        if (b.Left < 0 || b.Top < 0 || b.Right > right || b.Bottom > bottom)
            outside.push_back(element.get());
    }
    return outside;
}

TElementeAusserhalbDlg::TElementeAusserhalbDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ElementeAusserhalbDlg"));
    setWindowTitle(GetText(kMsgCaption));
    auto* column = new QVBoxLayout(this);
    L_Hinweis = new QLabel(GetText(kMsgHint), this);
    L_Hinweis->setObjectName(QStringLiteral("L_Hinweis"));
    column->addWidget(L_Hinweis);
    // Two read-only columns, page name and element count, with single whole-row selection.
    SG_Seiten = new QTableWidget(0, 2, this);
    SG_Seiten->setObjectName(QStringLiteral("SG_Seiten"));
    SG_Seiten->setHorizontalHeaderLabels({GetText(kMsgPage), GetText(kMsgElements)});
    SG_Seiten->verticalHeader()->hide();
    SG_Seiten->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_Seiten->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_Seiten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Seiten->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    column->addWidget(SG_Seiten, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    B_Ignorieren = new QPushButton(GetText(kMsgIgnore), this);
    B_Ignorieren->setObjectName(QStringLiteral("B_Ignorieren"));
    row->addWidget(B_Ignorieren);
    column->addLayout(row);
    // Ignore only rejects the dialog. No element is touched.
    connect(B_Ignorieren, &QPushButton::clicked, this, &QDialog::reject);
    // A click on any cell of a row chooses that row.
    connect(SG_Seiten, &QTableWidget::cellClicked, this, [this](int r, int) { ChooseRow(r); });
    resize(360, 220);
}

void TElementeAusserhalbDlg::SetRows(const std::vector<TOutsideRow>& rows) {
    // The rows are kept so that ChooseRow can map a table row back to its page index.
    rows_ = rows;
    SG_Seiten->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        // The table takes ownership of each new item.
        SG_Seiten->setItem(i, 0, new QTableWidgetItem(rows[size_t(i)].PageName));
        SG_Seiten->setItem(i, 1, new QTableWidgetItem(QString::number(rows[size_t(i)].Count)));
    }
}

int TElementeAusserhalbDlg::RowCount() const {
    return int(rows_.size());
}

void TElementeAusserhalbDlg::ChooseRow(int row) {
    // Out-of-range rows and a missing hook are ignored.
    if (row < 0 || row >= int(rows_.size())) return;
    if (ShowPageHook) ShowPageHook(rows_[size_t(row)].PageIndex);
}

} // namespace velto
