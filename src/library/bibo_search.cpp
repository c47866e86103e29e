/*
 * Implements one frameless popup that works either as the library search window or as the library
 * tree window. Rescan reads the library into entries_ through ScanLibrary, and BuildTree turns
 * those entries into QTreeWidget items through BuildSearchTree. Each item keeps its index into
 * entries_, and choosing an item passes that entry's file path and index to ShowEntry. SetRoot and
 * SetLanguage only mark the scan as stale, so the next ShowWindow scans again. The right edge and
 * the top or bottom edge resize the window by dragging. Hiding the window stops a running scan and
 * calls Closed.
 */
#include "library/bibo_search.h"

#include "base/translation_table.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velto {
namespace {

// Item data role for the index into entries_; an index outside entries_ marks a node without an
// entry.
constexpr int kEntryRole = Qt::UserRole + 1;
constexpr int kProgressEvery = 16; // files between two looks at the event queue

} // namespace

TBiboSuchen::TBiboSuchen(bool searchMode, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), searchMode_(searchMode) {
    setObjectName(searchMode ? QStringLiteral("TBiboSuchen") : QStringLiteral("TBiboTree"));
    // Mouse tracking lets mouseMoveEvent set the resize cursor while no button is held.
    setMouseTracking(true);
    TV1 = new QTreeWidget(this);
    TV1->setObjectName(QStringLiteral("TV1"));
    TV1->setHeaderHidden(true);
    TV1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TV1->setExpandsOnDoubleClick(false);
    connect(TV1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { NodeChosen(item); });

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Edit1 = new QLineEdit(Panel3);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setPlaceholderText(GetText(6003));
    // Each change of the search text rebuilds the tree from the entries already read, without a
    // new scan.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { BuildTree(); });
    SB_BiboNeuEinlesen = new QToolButton(Panel3);
    SB_BiboNeuEinlesen->setObjectName(QStringLiteral("SB_BiboNeuEinlesen"));
    SB_BiboNeuEinlesen->setText(QStringLiteral("\u21bb"));
    SB_BiboNeuEinlesen->setToolTip(GetText(2223));
    connect(SB_BiboNeuEinlesen, &QToolButton::clicked, this, [this] { Rescan(); });
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->setMaximumHeight(6);
    ProgressBar->hide();
    auto* bar = new QHBoxLayout(Panel3);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->addWidget(Edit1, 1);
    bar->addWidget(SB_BiboNeuEinlesen);
    // The search field and the reload button appear only in search mode.
    Panel3->setVisible(searchMode);

    auto* layout = new QVBoxLayout(this);
    // The free edges are the resize zones: right, and top (search) or bottom (tree).
    layout->setContentsMargins(1, searchMode ? kResizeZone : 1, kResizeZone,
                               searchMode ? 1 : kResizeZone);
    layout->setSpacing(0);
    layout->addWidget(TV1, 1);
    layout->addWidget(ProgressBar);
    layout->addWidget(Panel3);
}

void TBiboSuchen::SetRoot(const QString& root) {
    // Cleaned paths are compared, so the scan is kept when only the spelling of the root changes,
    // e.g. a trailing separator.
    if (QDir::cleanPath(root) != QDir::cleanPath(root_)) scanned_ = false;
    root_ = root;
}

void TBiboSuchen::SetLanguage(int language, bool multiLanguageDisplay) {
    if (language != language_ || multiLanguageDisplay != multiLanguage_) scanned_ = false;
    language_ = language;
    multiLanguage_ = multiLanguageDisplay;
}

void TBiboSuchen::ShowWindow(const QRect& geometry) {
    setGeometry(geometry);
    show();
    raise();
    activateWindow();
    // The first showing, or one after a change of root or language, scans; later showings only
    // rebuild the tree.
    if (!scanned_) Rescan();
    else BuildTree();
    if (searchMode_) Edit1->setFocus();
    else TV1->setFocus();
}

void TBiboSuchen::Rescan() {
    // processEvents in the progress callback can bring a second call here, e.g. another click on
    // reload; the flag makes that call return at once.
    if (scanning_) return;
    scanning_ = true;
    stopScan_ = false;
    entries_.clear();
    TV1->clear();
    // A range of 0..0 shows a busy bar, because the number of files is not known beforehand.
    ProgressBar->setRange(0, 0);
    ProgressBar->show();
    TLibraryScanOptions options;
    options.Language = language_;
    options.MultiLanguageDisplay = multiLanguage_;
    options.Components = searchMode_;
    // The window answers while a large library is read; closing it stops the scan.
    options.Progress = [this](int done) {
        // done counts the files read; on every 16th file the bar is updated and pending events
        // run, so the window repaints and can be closed meanwhile.
        if (done % kProgressEvery == 0) {
            ProgressBar->setValue(done);
            QApplication::processEvents();
        }
        // This returns false once the window has been hidden during the scan.
        return !stopScan_;
    };
    entries_ = ScanLibrary(root_, options);
    ProgressBar->hide();
    scanning_ = false;
    // A stopped scan leaves scanned_ false, so the next ShowWindow scans again; the entries read
    // so far are still shown.
    scanned_ = !stopScan_;
    BuildTree();
}

void TBiboSuchen::BuildTree() {
    // entries_ is incomplete during a scan; Rescan builds the tree itself once the scan ends.
    if (scanning_) return;
    // building_ silences NodeChosen, because clearing and filling the tree changes the current
    // item and that must not reach ShowEntry.
    building_ = true;
    TV1->clear();
    const TSearchNode tree = BuildSearchTree(entries_, root_, Edit1->text(), !searchMode_);
    for (const TSearchNode& node : tree.Children) AddNodes(nullptr, node);
    TV1->expandAll();
    // The first top-level node is the default. In tree mode, the last node whose entry belongs to
    // the current file is chosen instead.
    QTreeWidgetItem* chosen = TV1->topLevelItemCount() > 0 ? TV1->topLevelItem(0) : nullptr;
    if (!searchMode_ && !currentFile_.isEmpty()) {
        for (QTreeWidgetItemIterator it(TV1); *it; ++it) {
            const int entry = (*it)->data(0, kEntryRole).toInt();
            if (entry >= 0 && entry < int(entries_.size()) &&
                QDir::cleanPath(entries_[size_t(entry)].FilePath) == QDir::cleanPath(currentFile_))
                chosen = *it;
        }
    }
    if (chosen) {
        TV1->setCurrentItem(chosen);
        TV1->scrollToItem(chosen);
    }
    building_ = false;
}

void TBiboSuchen::AddNodes(QTreeWidgetItem* parent, const TSearchNode& node) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TV1);
    item->setText(0, node.Caption);
    item->setData(0, kEntryRole, node.EntryIndex);
    QFont font = TV1->font();
    // Folders are grey italics; pages and any node with children are bold in kPageColour; leaves
    // use kEntryColour.
    if (node.Kind == TSearchNode::Folder) {
        font.setItalic(true);
        item->setForeground(0, QColor(Qt::gray));
    } else if (node.Kind == TSearchNode::Page || !node.Children.empty()) {
        font.setBold(true);
        item->setForeground(0, kPageColour);
    } else {
        item->setForeground(0, kEntryColour);
    }
    item->setFont(0, font);
    for (const TSearchNode& child : node.Children) AddNodes(item, child);
}

void TBiboSuchen::NodeChosen(QTreeWidgetItem* item) {
    if (building_ || !item) return;
    const int entry = item->data(0, kEntryRole).toInt();
    if (entry < 0 || entry >= int(entries_.size())) return;
    if (ShowEntry) ShowEntry(entries_[size_t(entry)].FilePath, entries_[size_t(entry)].Index);
}

void TBiboSuchen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

int TBiboSuchen::ResizeEdge(QPoint pixel) const {
    // The right zone is tested first, so the corner where two zones meet resizes the width.
    if (pixel.x() >= width() - kResizeZone) return 1;
    if (searchMode_ && pixel.y() < kResizeZone) return 2;
    if (!searchMode_ && pixel.y() >= height() - kResizeZone) return 3;
    return 0;
}

void TBiboSuchen::mousePressEvent(QMouseEvent* event) {
    resizeEdge_ = ResizeEdge(event->position().toPoint());
    resizeStart_ = event->globalPosition().toPoint();
    resizeGeometry_ = geometry();
    if (!resizeEdge_) QWidget::mousePressEvent(event);
}

void TBiboSuchen::mouseMoveEvent(QMouseEvent* event) {
    if (!resizeEdge_) {
        const int edge = ResizeEdge(event->position().toPoint());
        setCursor(edge == 1 ? Qt::SizeHorCursor : edge ? Qt::SizeVerCursor : Qt::ArrowCursor);
        return;
    }
    // The new geometry is the one at the press moved by the pointer's travel, held at about 80
    // pixels wide or tall at least; e.g. dragging the right edge of a 250-pixel window 200 pixels
    // left stops with that edge 80 pixels from the left.
    const QPoint d = event->globalPosition().toPoint() - resizeStart_;
    QRect g = resizeGeometry_;
    if (resizeEdge_ == 1) g.setRight(std::max(g.left() + 80, g.right() + d.x()));
    if (resizeEdge_ == 2) g.setTop(std::min(g.bottom() - 80, g.top() + d.y()));
    if (resizeEdge_ == 3) g.setBottom(std::max(g.top() + 80, g.bottom() + d.y()));
    setGeometry(g);
}

void TBiboSuchen::mouseReleaseEvent(QMouseEvent* event) {
    resizeEdge_ = 0;
    QWidget::mouseReleaseEvent(event);
}

void TBiboSuchen::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A hide during a scan, reached through processEvents inside Rescan, sets the flag that the
    // progress callback passes back to the scan.
    if (scanning_) stopScan_ = true;
    if (Closed) Closed();
}

} // namespace velto
