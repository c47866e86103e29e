/*
 * Builds a page picker that allows several pages to be selected at once: a list with one entry per
 * page, buttons to select all or none, OK and Cancel, and a status line that counts the selected
 * entries. SetPages fills the list with rows of a fixed height and selects the given indices. Each
 * change of the selection runs SelectionChanged, which deselects placeholder entries and rewrites
 * the status line. The adjusting_ flag keeps SelectionChanged from reacting while SetPages, or
 * SelectionChanged itself, changes the selection, because each setSelected call emits
 * itemSelectionChanged again.
 */
#include "app/page_select_dlg.h"

#include "base/translation_table.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {
namespace {

constexpr int kMsgCancel = 5601;
constexpr int kMsgSelectPages = 5602;
constexpr int kMsgSelectAll = 5603;
constexpr int kMsgDeselectAll = 5604;
constexpr int kMsgSelected = 5605;

// Sets the object name and returns the same pointer, so a widget can be created and named in one
// expression.
template <class T> T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TPageSelectDlg::TPageSelectDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PageSelectDlg"));
    auto* layout = new QVBoxLayout(this);
    Label1 = named(new QLabel(this), "Label1");
    layout->addWidget(Label1);
    LB_Seiten = named(new QListWidget(this), "LB_Seiten");
    // MultiSelection makes a plain click toggle one entry without a modifier key.
    LB_Seiten->setSelectionMode(QAbstractItemView::MultiSelection);
    connect(LB_Seiten, &QListWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
    layout->addWidget(LB_Seiten, 1);

    auto* row = new QHBoxLayout;
    B_Alle = named(new QPushButton(this), "B_Alle");
    B_Keine = named(new QPushButton(this), "B_Keine");
    row->addWidget(B_Alle);
    row->addWidget(B_Keine);
    row->addStretch(1);
    layout->addLayout(row);
    // selectAll also selects placeholder entries; the itemSelectionChanged signal that follows
    // runs SelectionChanged, which deselects them again.
    connect(B_Alle, &QPushButton::clicked, LB_Seiten, &QListWidget::selectAll);
    connect(B_Keine, &QPushButton::clicked, LB_Seiten, &QListWidget::clearSelection);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    B_OK = named(buttons->button(QDialogButtonBox::Ok), "B_OK");
    B_Cancel = named(buttons->button(QDialogButtonBox::Cancel), "B_Cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    L_Status = named(new QLabel(this), "L_Status");
    layout->addWidget(L_Status);
    // Runs last because ApplyLanguage calls SelectionChanged, which needs LB_Seiten and L_Status
    // to exist.
    ApplyLanguage();
}

void TPageSelectDlg::ApplyLanguage() {
    Label1->setText(GetText(kMsgSelectPages));
    B_Alle->setText(GetText(kMsgSelectAll));
    B_Keine->setText(GetText(kMsgDeselectAll));
    B_Cancel->setText(GetText(kMsgCancel));
    // The status line contains translated text, so it has to be rebuilt after a language change.
    SelectionChanged();
}

void TPageSelectDlg::SetPages(const QStringList& entries, const QList<int>& selected) {
    // Clearing and preselecting would each trigger SelectionChanged; with the flag set it runs
    // only once, at the end.
    adjusting_ = true;
    LB_Seiten->clear();
    // Lines twice as high as the main window's font.
    const QWidget* mainWindow = parentWidget() ? parentWidget()->window() : this;
    // For example, a 13-pixel main window font gives rows 26 pixels high; without a parent the
    // dialog's own font is used.
    const int lineHeight = 2 * QFontInfo(mainWindow->font()).pixelSize();
    for (const QString& entry : entries) {
        auto* item = new QListWidgetItem(entry, LB_Seiten);
        item->setSizeHint(QSize(item->sizeHint().width(), lineHeight));
    }
    for (const int page : selected)
        if (page >= 0 && page < LB_Seiten->count()) LB_Seiten->item(page)->setSelected(true);
    adjusting_ = false;
    SelectionChanged();
}

void TPageSelectDlg::SelectionChanged() {
    // Stops the recursion that the setSelected calls below would cause.
    if (adjusting_) return;
    // Placeholder entries never stay selected.
    adjusting_ = true;
    for (int i = 0; i < LB_Seiten->count(); ++i) {
        QListWidgetItem* item = LB_Seiten->item(i);
        if (item->isSelected() && item->text() == kPlaceholder) item->setSelected(false);
    }
    adjusting_ = false;
    // Shows a space, the translated label, a space, then for example "3 / 10" when three of ten
    // entries are selected; placeholders never count, because they were just deselected.
    L_Status->setText(QLatin1Char(' ') + GetText(kMsgSelected) + QLatin1Char(' ') +
                      QString::number(SelectedPages().size()) + QStringLiteral(" / ") +
                      QString::number(LB_Seiten->count()));
}

// Scans the rows from the top, so the result is in ascending order and row index equals page
// index.
QList<int> TPageSelectDlg::SelectedPages() const {
    QList<int> pages;
    for (int i = 0; i < LB_Seiten->count(); ++i)
        if (LB_Seiten->item(i)->isSelected()) pages.append(i);
    return pages;
}

} // namespace velto
