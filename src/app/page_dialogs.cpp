/*
 * Builds two small page dialogs: one asks where pages are inserted or copied and how many copies
 * to make, the other reorders pages by dragging selected entries in a list. The insert dialog is
 * reused: Prepare sets the mode, the page count and the current page before each showing, and
 * TargetIndex and Copies read the answer. The sort dialog keeps its order in entries_, whose Page
 * values index names_, so SetPages must run first. Entries merges the list's selection into that
 * order, and the viewport's event filter turns mouse moves into DragStep calls that redraw the
 * list.
 */
#include "app/page_dialogs.h"

#include "base/translation_table.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velto {
namespace {

// Text ids passed to GetText for the captions, labels and Cancel buttons of both dialogs.
constexpr int kMsgInsertCaption = 6100;
constexpr int kMsgPosition = 6101;
constexpr int kMsgFirst = 6102;
constexpr int kMsgLast = 6103;
constexpr int kMsgBefore = 6104;
constexpr int kMsgAfter = 6105;
constexpr int kMsgCopies = 6107;
constexpr int kMsgInsertCancel = 6108;
constexpr int kMsgCopyCaption = 6109;
constexpr int kMsgSortCaption = 6200;
constexpr int kMsgSortLabel = 6201;
constexpr int kMsgSortCancel = 6202;
// Upper bound of the copies spin box; its lower bound is 1.
constexpr int kMaxCopies = 99;

// Returns the same pointer, so creating, naming and storing a widget fit in one expression.
template <class T> T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Hands the two buttons back through the out-pointers and wires them to accept and reject; the
// caller adds the box to its layout.
QDialogButtonBox* okCancel(QDialog* dialog, QPushButton** ok, QPushButton** cancel) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    *ok = named(buttons->button(QDialogButtonBox::Ok), "B_OK");
    *cancel = named(buttons->button(QDialogButtonBox::Cancel), "B_Cancel");
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace

// ---- insert position ------------------------------------------------------------------------

TBlattEinfuegenDlg::TBlattEinfuegenDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BlattEinfuegenDlg"));
    auto* layout = new QVBoxLayout(this);
    // With a fixed size, hiding GB_Anzahl and calling adjustSize in Prepare shrinks the dialog.
    layout->setSizeConstraint(QLayout::SetFixedSize); // the height follows the visible boxes

    GB_Position = named(new QGroupBox(this), "GB_Position");
    auto* grid = new QGridLayout(GB_Position);
    RB_Anfang = named(new QRadioButton(GB_Position), "RB_Anfang");
    RB_Ende = named(new QRadioButton(GB_Position), "RB_Ende");
    RB_Vor = named(new QRadioButton(GB_Position), "RB_Vor");
    RB_Nach = named(new QRadioButton(GB_Position), "RB_Nach");
    SE_Blatt = named(new QSpinBox(GB_Position), "SE_Blatt");
    grid->addWidget(RB_Anfang, 0, 0);
    grid->addWidget(RB_Ende, 1, 0);
    grid->addWidget(RB_Vor, 2, 0);
    grid->addWidget(RB_Nach, 3, 0);
    // The page number spans rows 2 and 3, so it sits beside both "before" and "after".
    grid->addWidget(SE_Blatt, 2, 1, 2, 1);
    layout->addWidget(GB_Position);
    // toggled fires for the button being unchecked as well as the one being checked, so the page
    // number's state follows every change.
    for (QRadioButton* button : {RB_Anfang, RB_Ende, RB_Vor, RB_Nach})
        connect(button, &QRadioButton::toggled, this, [this] { UpdatePageNumberState(); });

    GB_Anzahl = named(new QGroupBox(this), "GB_Anzahl");
    auto* countLayout = new QVBoxLayout(GB_Anzahl);
    SE_Anzahl = named(new QSpinBox(GB_Anzahl), "SE_Anzahl");
    SE_Anzahl->setRange(1, kMaxCopies);
    countLayout->addWidget(SE_Anzahl);
    layout->addWidget(GB_Anzahl);

    Buttons = okCancel(this, &B_OK, &B_Cancel);
    layout->addWidget(Buttons);
    ApplyLanguage();
    // Leaves the dialog in insert mode with one page until the caller's own Prepare.
    Prepare(false, 1, 1);
}

void TBlattEinfuegenDlg::ApplyLanguage() {
    // The caption depends on copying_, so Prepare calls this again after changing the mode.
    setWindowTitle(GetText(copying_ ? kMsgCopyCaption : kMsgInsertCaption));
    GB_Position->setTitle(GetText(kMsgPosition));
    RB_Anfang->setText(GetText(kMsgFirst));
    RB_Ende->setText(GetText(kMsgLast));
    RB_Vor->setText(GetText(kMsgBefore));
    RB_Nach->setText(GetText(kMsgAfter));
    GB_Anzahl->setTitle(GetText(kMsgCopies));
    B_Cancel->setText(GetText(kMsgInsertCancel));
}

void TBlattEinfuegenDlg::Prepare(bool copying, int pageCount, int currentPageNumber) {
    copying_ = copying;
    // At least one page, so the spin range is never empty: Prepare(true, 0, 5) gives range 1..1
    // and value 1.
    pageCount_ = std::max(1, pageCount);
    SE_Blatt->setRange(1, pageCount_);
    // For example 3 pages and current page 7 give 3.
    SE_Blatt->setValue(std::clamp(currentPageNumber, 1, pageCount_));
    SE_Anzahl->setValue(1);
    GB_Anzahl->setVisible(copying);
    RB_Ende->setChecked(true);
    // Called directly because setChecked emits no toggled when RB_Ende was already checked.
    UpdatePageNumberState();
    ApplyLanguage();
    adjustSize();
}

void TBlattEinfuegenDlg::UpdatePageNumberState() {
    SE_Blatt->setEnabled(RB_Vor->isChecked() || RB_Nach->isChecked());
}

TInsertPosition TBlattEinfuegenDlg::Position() const {
    if (RB_Anfang->isChecked()) return TInsertPosition::First;
    if (RB_Vor->isChecked()) return TInsertPosition::Before;
    if (RB_Nach->isChecked()) return TInsertPosition::After;
    // Also the result when no button is checked.
    return TInsertPosition::Last;
}

int TBlattEinfuegenDlg::TargetIndex() const {
    // The spin box's value is passed whatever the position.
    return InsertTargetIndex(Position(), SE_Blatt->value(), pageCount_);
}

int TBlattEinfuegenDlg::Copies() const {
    // Inserting without copying always counts as one page, whatever the hidden spin box holds.
    return copying_ ? SE_Anzahl->value() : 1;
}

// ---- sort pages -----------------------------------------------------------------------------

TBlattSortierenDlg::TBlattSortierenDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BlattSortierenDlg"));
    auto* layout = new QVBoxLayout(this);
    Label1 = named(new QLabel(this), "Label1");
    layout->addWidget(Label1);
    LB_Blaetter = named(new QListWidget(this), "LB_Blaetter");
    LB_Blaetter->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Mouse events reach the viewport, not the list itself, so the filter sits there.
    LB_Blaetter->viewport()->installEventFilter(this);
    layout->addWidget(LB_Blaetter, 1);
    Buttons = okCancel(this, &B_OK, &B_Cancel);
    layout->addWidget(Buttons);
    ApplyLanguage();
}

void TBlattSortierenDlg::ApplyLanguage() {
    setWindowTitle(GetText(kMsgSortCaption));
    Label1->setText(GetText(kMsgSortLabel));
    B_Cancel->setText(GetText(kMsgSortCancel));
}

void TBlattSortierenDlg::SetPages(const QStringList& names) {
    names_ = names;
    std::vector<TSortEntry> entries;
    for (int i = 0; i < names.size(); ++i)
        entries.push_back({i, false});
    ShowEntries(entries);
}

std::vector<TSortEntry> TBlattSortierenDlg::Entries() const {
    std::vector<TSortEntry> entries = entries_;
    // Row i shows entries_[i], since ShowEntries fills the list from it in order; both counts
    // bound the loop.
    for (int i = 0; i < LB_Blaetter->count() && i < int(entries.size()); ++i)
        entries[size_t(i)].Selected = LB_Blaetter->item(i)->isSelected();
    return entries;
}

void TBlattSortierenDlg::ShowEntries(const std::vector<TSortEntry>& entries) {
    entries_ = entries;
    LB_Blaetter->clear();
    for (const TSortEntry& entry : entries) {
        // QStringList::value gives an empty name for an index outside names_.
        auto* item = new QListWidgetItem(names_.value(entry.Page), LB_Blaetter);
        item->setSelected(entry.Selected);
    }
}

// The original page indices in their new order: moving the third of three pages to the front gives
// {2, 0, 1}.
std::vector<int> TBlattSortierenDlg::Order() const {
    std::vector<int> order;
    for (const TSortEntry& entry : entries_)
        order.push_back(entry.Page);
    return order;
}

bool TBlattSortierenDlg::DragStep(int draggedRow, int rowUnderMouse) {
    if (draggedRow < 0 || rowUnderMouse < 0) return false;
    std::vector<TSortEntry> entries = Entries();
    if (draggedRow >= int(entries.size()) || !entries[size_t(draggedRow)].Selected) return false;
    // The offset is the distance moved: dragging row 1 onto row 3 shifts the selected entries by
    // 2. A refusal leaves the list untouched.
    if (!MoveSelectedEntries(entries, rowUnderMouse - draggedRow)) return false;
    ShowEntries(entries);
    // NoUpdate moves the current row without disturbing the selection that ShowEntries restored.
    LB_Blaetter->setCurrentRow(rowUnderMouse, QItemSelectionModel::NoUpdate);
    return true;
}

// Dragging inside the list: the press picks the dragged entry, every move over another entry
// is one drag step, the release ends the drag.
bool TBlattSortierenDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched != LB_Blaetter->viewport()) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int row = LB_Blaetter->row(LB_Blaetter->itemAt(mouse->position().toPoint()));
        // A press on a selected entry keeps the selection so that the block can be dragged.
        if (mouse->button() == Qt::LeftButton && row >= 0 && LB_Blaetter->item(row)->isSelected() &&
            mouse->modifiers() == Qt::NoModifier) {
            draggedRow_ = row;
            // Swallowing the press keeps the list from reducing the selection to this entry.
            return true;
        }
        draggedRow_ = -1;
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (draggedRow_ < 0 || !(mouse->buttons() & Qt::LeftButton)) break;
        const int row = LB_Blaetter->row(LB_Blaetter->itemAt(mouse->position().toPoint()));
        // draggedRow_ follows the entry, so the next step's offset is measured from its new row; a
        // refused step leaves it where it was.
        if (row >= 0 && row != draggedRow_ && DragStep(draggedRow_, row)) draggedRow_ = row;
        // Moves during a drag are swallowed, so the list does not change the selection as the
        // mouse passes over entries.
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (draggedRow_ >= 0) {
            draggedRow_ = -1;
            // The release of a drag is swallowed too.
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velto
