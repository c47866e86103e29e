/*
 * Edits a drawing's user variables in a two-column table of names and values. SetRows fills the
 * table, and showing it trims, sorts and drops nameless rows, remembering that state for Cancel.
 * Every move of the current cell runs the duplicate check. OK, Cancel and Esc all pass through
 * done, which commits an open editor and refuses OK while names repeat or an entry is too long. It
 * restores the remembered rows on Cancel and sorts before closing; Rows then reads the result.
 */
#include "ui/user_variables_dlg.h"

#include "base/translation_table.h"
#include "ui/message_box.h"
#include "ui/character_map_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace velto {
namespace {

// Cell editors that cannot take more than one entry may hold, and names without "|" (the file
// separates name and value by it).
class TVariableCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Applies to line edits only: every cell takes at most kMaxUserVariableEntry - 1 characters,
    // and name cells refuse "|" as it is typed; the validator belongs to its editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setMaxLength(kMaxUserVariableEntry - 1);
            if (index.column() == 0)
                edit->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[^|]*")), edit));
        }
        return editor;
    }
};

} // namespace

TAnwenderVariablenDlg::TAnwenderVariablenDlg(QList<int>& recent, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TAnwenderVariablenDlg"));
    setWindowTitle(GetText(5360));
    Label1 = new QLabel(GetText(5364), this);
    SG_UserVar = new QTableWidget(1, 2, this);
    SG_UserVar->setObjectName(QStringLiteral("SG_UserVar"));
    SG_UserVar->setHorizontalHeaderLabels({GetText(5365), GetText(5366)});
    SG_UserVar->horizontalHeader()->setStretchLastSection(true);
    // The name column starts 160 pixels wide; the value column takes the rest.
    SG_UserVar->horizontalHeader()->resizeSection(0, 160);
    SG_UserVar->verticalHeader()->hide();
    SG_UserVar->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The delegate belongs to the table and is deleted with it.
    SG_UserVar->setItemDelegate(new TVariableCellDelegate(SG_UserVar));
    B_Add = new QPushButton(GetText(5362), this);
    B_Add->setObjectName(QStringLiteral("B_Add"));
    B_Delete = new QPushButton(GetText(5361), this);
    B_Delete->setObjectName(QStringLiteral("B_Delete"));
    for (QPushButton* b : {B_Add, B_Delete})
        b->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         Qt::Vertical, this);
    OKBtn = buttons->button(QDialogButtonBox::Ok);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = buttons->button(QDialogButtonBox::Cancel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(B_Add, &QPushButton::clicked, this, &TAnwenderVariablenDlg::B_AddClick);
    connect(B_Delete, &QPushButton::clicked, this, &TAnwenderVariablenDlg::B_DeleteClick);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Moving to another cell tidies the names and reports names given twice.
    connect(SG_UserVar, &QTableWidget::currentCellChanged, this,
            [this](int, int, int previousRow) {
                // previousRow is -1 when the table first gets a current cell, which is no move; a
                // change of column within a row also runs the check.
                if (previousRow >= 0) CheckDuplicates();
            });

    auto* side = new QVBoxLayout;
    side->addWidget(B_Add);
    side->addWidget(B_Delete);
    side->addStretch();
    side->addWidget(buttons);
    auto* body = new QHBoxLayout;
    body->addWidget(SG_UserVar, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(body);
    resize(560, 380);
    AddSpecialCharacterKey(this, recent);
}

QString TAnwenderVariablenDlg::Cell(int row, int column) const {
    const QTableWidgetItem* item = SG_UserVar->item(row, column);
    return item ? item->text() : QString();
}

void TAnwenderVariablenDlg::SetCell(int row, int column, const QString& text) {
    if (QTableWidgetItem* item = SG_UserVar->item(row, column))
        item->setText(text);
    else
        SG_UserVar->setItem(row, column, new QTableWidgetItem(text));
}

void TAnwenderVariablenDlg::Fill(const TUserVariables& rows) {
    // Blocking the table's signals keeps the row count and text changes from running the duplicate
    // check in the middle of a refill.
    const QSignalBlocker block(SG_UserVar);
    // An empty list still leaves one empty row to type into.
    SG_UserVar->setRowCount(std::max<int>(1, int(rows.size())));
    for (int row = 0; row < SG_UserVar->rowCount(); ++row) {
        const bool has = size_t(row) < rows.size();
        // Rows beyond the list are cleared; SetCell reuses items that already exist.
        SetCell(row, 0, has ? rows[size_t(row)].Name : QString());
        SetCell(row, 1, has ? rows[size_t(row)].Value : QString());
    }
}

void TAnwenderVariablenDlg::SetRows(const TUserVariables& rows) {
    Fill(rows);
}

TUserVariables TAnwenderVariablenDlg::Rows() const {
    TUserVariables rows;
    for (int row = 0; row < SG_UserVar->rowCount(); ++row)
        if (!Cell(row, 0).isEmpty()) rows.push_back({Cell(row, 0), Cell(row, 1)});
    return rows;
}

void TAnwenderVariablenDlg::TrimNames() {
    for (int row = 0; row < SG_UserVar->rowCount(); ++row) {
        const QString name = Cell(row, 0);
        if (name != name.trimmed()) SetCell(row, 0, name.trimmed());
    }
}

// By name, then by value (ignoring case), the rows with a blank name dropped.
void TAnwenderVariablenDlg::SortRows() {
    TrimNames();
    TUserVariables rows = Rows();
    std::stable_sort(rows.begin(), rows.end(), [](const TUserVariable& a, const TUserVariable& b) {
        // The "\r" between name and value makes the name decide first. Name "A" with value "z"
        // against name "AB" with value "a" compares "A\rz" with "AB\ra"; "\r" sorts below "B", so
        // "A" comes first. Joined without it, "Az" would sort after "ABa".
        return (a.Name + QLatin1Char('\r') + a.Value)
                   .compare(b.Name + QLatin1Char('\r') + b.Value, Qt::CaseInsensitive) < 0;
    });
    // Refilling from Rows() drops the rows whose name was blank.
    Fill(rows);
}

void TAnwenderVariablenDlg::showEvent(QShowEvent* event) {
    SortRows();
    // The tidied rows, which Cancel restores.
    saved_ = Rows();
    SG_UserVar->verticalHeader()->setDefaultSectionSize(2 * font().pointSize() + 4 + 8);
    QDialog::showEvent(event);
}

void TAnwenderVariablenDlg::B_AddClick() {
    // The open editor's text is committed before rows change, so it lands in the cell it was typed
    // into.
    CommitEditor();
    const int row = SG_UserVar->rowCount();
    SG_UserVar->insertRow(row);
    SetCell(row, 0, QString());
    SetCell(row, 1, QString());
    // Moving to the new row runs the duplicate check on the row left behind.
    SG_UserVar->setCurrentCell(row, 0);
}

void TAnwenderVariablenDlg::B_DeleteClick() {
    CommitEditor();
    const int row = SG_UserVar->currentRow();
    if (row < 0) return;
    // The last row is emptied instead of removed, keeping the one row Fill guarantees.
    if (SG_UserVar->rowCount() <= 1) {
        SetCell(row, 0, QString());
        SetCell(row, 1, QString());
        return;
    }
    SG_UserVar->removeRow(row);
}

void TAnwenderVariablenDlg::CommitEditor() {
    // Closing an open cell editor hands its text to the table.
    QWidget* editor = SG_UserVar->indexWidget(SG_UserVar->currentIndex());
    if (!editor) return;
    // commitData and closeEditor are protected slots of the view, so they are called by name
    // through the meta-object system; NoHint asks for no move to another cell after editing.
    QMetaObject::invokeMethod(SG_UserVar, "commitData", Q_ARG(QWidget*, editor));
    QMetaObject::invokeMethod(SG_UserVar, "closeEditor", Q_ARG(QWidget*, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint,
                                    QAbstractItemDelegate::NoHint));
}

bool TAnwenderVariablenDlg::CheckDuplicates() {
    TrimNames();
    bool found = false;
    const int count = SG_UserVar->rowCount();
    // Each pair is reported once, so a name given three times ("a", "A", "a") shows three
    // messages; rows with an empty name are skipped.
    for (int a = 0; a < count; ++a) {
        const QString name = Cell(a, 0);
        if (name.isEmpty()) continue;
        for (int b = a + 1; b < count; ++b) {
            if (name.compare(Cell(b, 0), Qt::CaseInsensitive) != 0) continue;
            found = true;
            ShowInformation(this, JoinMessage(QLatin1Char('"') + name + QLatin1Char('"'),
                                              GetText(5453) + QLatin1Char('\n') + GetText(5454) +
                                                  QLatin1Char('\n') + GetText(5455)));
        }
    }
    return found;
}

bool TAnwenderVariablenDlg::CheckLengths() {
    for (int row = 0; row < SG_UserVar->rowCount(); ++row) {
        const QString name = Cell(row, 0);
        if (name.isEmpty()) continue;
        // Name, one "|" and value must fit together within kMaxUserVariableEntry characters, so a
        // 10-character name leaves room for kMaxUserVariableEntry - 11 characters of value.
        if (name.size() + 1 + Cell(row, 1).size() <= kMaxUserVariableEntry) continue;
        // The value cell of the offending row becomes current so that it can be shortened; only
        // the first such row is reported.
        SG_UserVar->setCurrentCell(row, 1);
        ShowInformation(this, JoinMessage(QLatin1Char('"') + name + QLatin1Char('"'),
                                          GetText(5367).arg(kMaxUserVariableEntry - 1)));
        return true;
    }
    return false;
}

void TAnwenderVariablenDlg::done(int result) {
    // Committing first means text still in an open editor is checked and kept.
    CommitEditor();
    if (result == QDialog::Accepted) {
        // Returning without QDialog::done keeps the dialog open with the edits. Duplicates are
        // checked before lengths, and each check shows its own messages.
        if (CheckDuplicates() || CheckLengths()) return;
    } else {
        // Cancel always closes: it drops the edits, duplicates included.
        Fill(saved_);
    }
    // On both OK and Cancel the table ends sorted, so Rows() afterwards gives the tidied order.
    SortRows();
    QDialog::done(result);
}

} // namespace velto
