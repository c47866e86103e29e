/*
 * Shows the pages in a two-column table of number and name and keeps a "..." tool button over the
 * right end of the current row that opens the page menu. Selecting a row, choosing a menu entry,
 * clicking the contents button and dragging a number onto another row are each emitted as one
 * ActionRequested signal. The rows themselves change only through Refresh, and refreshing_
 * suppresses the Select signal while Refresh sets the current row. TPagesPanel is a tool window
 * that carries the translated title and reports its closing through Closed.
 */
#include "app/pages_panel.h"

#include "base/translation_table.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace velto {
namespace {

constexpr int kMsgPageList = 7750;
constexpr int kMsgDelete = 7751;
constexpr int kMsgNewPage = 7752;
constexpr int kMsgInsertHere = 7753;
constexpr int kMsgAsFirst = 7754;
constexpr int kMsgAsLast = 7755;
constexpr int kMsgCopyPage = 7756;
constexpr int kMsgMore = 7757;
constexpr int kMsgProperties = 7759;
constexpr int kMsgContents = 1421;
// Column indices of the table: the page number on the left and the page name, which stretches, on
// the right.
constexpr int kNumberColumn = 0;
constexpr int kNameColumn = 1;

} // namespace

TPageList::TPageList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PageList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    SG_Pages = new QTableWidget(0, 2, this);
    SG_Pages->setObjectName(QStringLiteral("SG_Pages"));
    SG_Pages->horizontalHeader()->hide();
    SG_Pages->verticalHeader()->hide();
    SG_Pages->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_Pages->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_Pages->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Wide enough for the text "99999", so page numbers of up to five digits fit.
    SG_Pages->setColumnWidth(kNumberColumn,
                             SG_Pages->fontMetrics().horizontalAdvance(QStringLiteral("99999")));
    SG_Pages->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    // Without mouse tracking the viewport would get MouseMove only while a button is held, and the
    // cursor and tooltip handling in eventFilter would not run.
    SG_Pages->setMouseTracking(true);
    // Mouse events reach the viewport, not the table, so the filter has to sit on the viewport.
    SG_Pages->viewport()->installEventFilter(this);
    layout->addWidget(SG_Pages, 1);
    // Only the first argument, the new current row, is taken. Refresh also triggers this through
    // setCurrentCell; the button still moves, but no Select is sent back to the owner.
    connect(SG_Pages, &QTableWidget::currentCellChanged, this, [this](int row) {
        PlaceButton();
        if (!refreshing_ && row >= 0) emit ActionRequested(TPageListAction::Select, row, -1);
    });
    // Scrolling moves the current row, so the button has to follow it.
    connect(SG_Pages->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { PlaceButton(); });

    Popup_Pages = new QMenu(this);
    Popup_Pages->setObjectName(QStringLiteral("Popup_Pages"));
    AddMenuAction(Popup_Pages, "PL_Delete", kMsgDelete, TPageListAction::Delete);
    // The submenu titles stay empty here; ApplyLanguage sets them from the object names.
    QMenu* newPage = Popup_Pages->addMenu(QString());
    newPage->setObjectName(QStringLiteral("PL_NewPage"));
    AddMenuAction(newPage, "PL_NewHere", kMsgInsertHere, TPageListAction::NewHere);
    AddMenuAction(newPage, "PL_NewFirst", kMsgAsFirst, TPageListAction::NewFirst);
    AddMenuAction(newPage, "PL_NewLast", kMsgAsLast, TPageListAction::NewLast);
    QMenu* copyPage = Popup_Pages->addMenu(QString());
    copyPage->setObjectName(QStringLiteral("PL_CopyPage"));
    AddMenuAction(copyPage, "PL_CopyHere", kMsgInsertHere, TPageListAction::CopyHere);
    AddMenuAction(copyPage, "PL_CopyLast", kMsgAsLast, TPageListAction::CopyLast);
    AddMenuAction(copyPage, "PL_CopyMore", kMsgMore, TPageListAction::CopyMore);
    Popup_Pages->addSeparator();
    AddMenuAction(Popup_Pages, "PL_Properties", kMsgProperties, TPageListAction::Properties);

    // As a child of the viewport the button uses the same coordinates as visualRect, and the
    // viewport clips it.
    SG_Button = new QToolButton(SG_Pages->viewport());
    SG_Button->setObjectName(QStringLiteral("SG_Button"));
    SG_Button->setText(QStringLiteral("..."));
    SG_Button->hide();
    connect(SG_Button, &QToolButton::clicked, this,
            [this] { Popup_Pages->popup(SG_Button->mapToGlobal(QPoint(0, SG_Button->height()))); });

    B_Inhaltsverzeichnis = new QPushButton(this);
    B_Inhaltsverzeichnis->setObjectName(QStringLiteral("B_Inhaltsverzeichnis"));
    connect(B_Inhaltsverzeichnis, &QPushButton::clicked, this,
            [this] { emit ActionRequested(TPageListAction::Contents, SelectedRow(), -1); });
    layout->addWidget(B_Inhaltsverzeichnis);
    ApplyLanguage();
}

void TPageList::AddMenuAction(QMenu* menu, const char* name, int message, TPageListAction action) {
    QAction* entry = menu->addAction(GetText(message));
    entry->setObjectName(QLatin1String(name));
    // The message id stored in the action lets ApplyLanguage translate it again; separators and
    // submenu entries carry no data and are skipped there.
    entry->setData(message);
    connect(entry, &QAction::triggered, this,
            [this, action] { emit ActionRequested(action, SelectedRow(), -1); });
}

void TPageList::ApplyLanguage() {
    const auto retext = [](QMenu* menu) {
        for (QAction* entry : menu->actions())
            if (entry->data().isValid()) entry->setText(GetText(entry->data().toInt()));
    };
    retext(Popup_Pages);
    // findChildren searches recursively, and the only menus below Popup_Pages are the two
    // submenus; any menu not named PL_NewPage gets the copy title.
    for (QMenu* sub : Popup_Pages->findChildren<QMenu*>()) {
        sub->setTitle(
            GetText(sub->objectName() == QLatin1String("PL_NewPage") ? kMsgNewPage : kMsgCopyPage));
        retext(sub);
    }
    B_Inhaltsverzeichnis->setText(GetText(kMsgContents));
}

void TPageList::Refresh(const std::vector<TPageListRow>& rows, int current) {
    refreshing_ = true;
    // setRowCount keeps or removes rows at the end, and setItem below replaces both items of every
    // remaining row, so no old text survives.
    SG_Pages->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        auto* number = new QTableWidgetItem(QString::number(i + 1));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* name = new QTableWidgetItem(rows[size_t(i)].Name);
        name->setToolTip(rows[size_t(i)].Hint);
        SG_Pages->setItem(i, kNumberColumn, number);
        SG_Pages->setItem(i, kNameColumn, name);
    }
    // A current index outside the rows leaves the current cell as it is.
    if (current >= 0 && current < int(rows.size())) {
        SG_Pages->setCurrentCell(current, kNameColumn);
        SG_Pages->scrollToItem(SG_Pages->item(current, kNameColumn),
                               QAbstractItemView::PositionAtCenter);
    }
    refreshing_ = false;
    // Called directly because currentCellChanged does not fire when the current row stays the
    // same.
    PlaceButton();
}

int TPageList::SelectedRow() const {
    return SG_Pages->currentRow();
}

int TPageList::RowCount() const {
    return SG_Pages->rowCount();
}

QString TPageList::RowName(int row) const {
    const QTableWidgetItem* item = SG_Pages->item(row, kNameColumn);
    // Rows without an item, including indices out of range, give an empty string.
    return item ? item->text() : QString();
}

// The "..." button: square, one pixel inside the right end of the selected row.
void TPageList::PlaceButton() {
    const int row = SelectedRow();
    if (row < 0) {
        SG_Button->hide();
        return;
    }
    const QRect cell = SG_Pages->visualRect(SG_Pages->model()->index(row, kNameColumn));
    // For example, a 30-pixel row gives a 28-pixel button placed at top + 1, which leaves one
    // pixel above and below.
    const int side = cell.height() - 2;
    // Hidden when the row is too low for a button or has been scrolled out of the visible area.
    if (side <= 0 || !SG_Pages->viewport()->rect().intersects(cell)) {
        SG_Button->hide();
        return;
    }
    // Clamped to the viewport, so the button stays visible when the name cell reaches past it. For
    // example, with a viewport 200 wide and cell.right() 250, right is 199 and the button starts
    // at x = 171.
    const int right = std::min(cell.right(), SG_Pages->viewport()->width() - 1);
    SG_Button->setGeometry(right - side, cell.top() + 1, side, side);
    SG_Button->show();
    SG_Button->raise();
}

// A resize changes the stretched column and the visible rows, so the button is placed again.
void TPageList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceButton();
}

// Rows are dragged by their number; hovering a name shows the page comment.
bool TPageList::eventFilter(QObject* watched, QEvent* event) {
    // Events for any other object go to the default handling.
    if (watched != SG_Pages->viewport()) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        // A drag starts only with the left button in the number column; a press below the last row
        // gives -1 and starts no drag.
        dragRow_ = mouse->button() == Qt::LeftButton && SG_Pages->columnAt(pos.x()) == kNumberColumn
                       ? SG_Pages->rowAt(pos.y())
                       : -1;
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        const bool overNumbers = SG_Pages->columnAt(pos.x()) == kNumberColumn;
        // The split cursor marks the area that can be dragged, and it stays while a drag is under
        // way even after the mouse leaves the numbers.
        SG_Pages->viewport()->setCursor(overNumbers || dragRow_ >= 0 ? Qt::SplitVCursor
                                                                     : Qt::ArrowCursor);
        if (dragRow_ >= 0) return true; // no selection rubber band while a row is dragged
        const QTableWidgetItem* item = SG_Pages->itemAt(pos);
        if (item && SG_Pages->column(item) == kNameColumn && !item->toolTip().isEmpty())
            QToolTip::showText(mouse->globalPosition().toPoint(), item->toolTip(), SG_Pages);
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int from = dragRow_;
        // Every release ends a drag, whichever button it is.
        dragRow_ = -1;
        if (from < 0) break;
        const int to = SG_Pages->rowAt(mouse->position().toPoint().y());
        // A release outside the rows or on the starting row emits nothing and is passed on, so the
        // table handles it as a normal click; only an actual move is consumed.
        if (to >= 0 && to != from) {
            emit ActionRequested(TPageListAction::Move, from, to);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- floating window ------------------------------------------------------------------------

TPagesPanel::TPagesPanel(QWidget* parent) : QWidget(parent, Qt::Tool) {
    // Qt::Tool in the initializer makes this a floating tool window; its layout has no margins.
    setObjectName(QStringLiteral("PagesPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ApplyLanguage();
}

void TPagesPanel::ApplyLanguage() {
    setWindowTitle(GetText(kMsgPageList));
}

void TPagesPanel::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // QWidget::closeEvent accepts the event, so the window closes before Closed is emitted.
    emit Closed();
}

} // namespace velto
