/*
 * Library panel widget: it holds the loaded library page, turns its top-level components into grid
 * cells and keeps two mark sets over them. RebuildCells normalises the page and derives cells_,
 * then UpdateExtent lays out rects_ and sizes the widget inside the scroll area; most commands
 * change the page and then run these two in that order. The librarySelected_ and edited_ sets hold
 * raw pointers into the page, so the paths that remove or replace entries prune them, and Changed
 * raises OnChange so the page gets saved. Selection, hover and drop marker are cell indices, with
 * -1 meaning none.
 */
#include "library/bibo.h"

#include "base/byte_stream.h"
#include "base/translation_table.h"
#include "document/element_stream.h"
#include "document/load_hooks.h"
#include "editor/clipboard.h"
#include "library/bibo_children.h"
#include "library/library_drag.h"
#include "model/bauteil.h"
#include "model/rechteck.h"

#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace velto {
namespace {

constexpr float kChildGap = 20; // 2 mm between lined-up children

} // namespace

TBibo::TBibo(QScrollArea& scrollBox, TBiboChildrenView& childrenView, QWidget* parent)
    : QWidget(parent), scrollBox_(scrollBox), childrenView_(childrenView),
      page_(std::make_unique<TPage>(QString())) {
    setObjectName(QStringLiteral("TBibo"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    drag_ = std::make_unique<TLibraryDrag>(*this);
    scrollBox_.setWidget(this);
    // Not resizable, so the scroll area leaves the panel's size to UpdateExtent.
    scrollBox_.setWidgetResizable(false);
    scrollBox_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollBox_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollBox_.verticalScrollBar()->setSingleStep(kScrollStep);
    scrollBox_.viewport()->installEventFilter(this);
}

TBibo::~TBibo() {
    // The destructor reaches into scrollBox_, so the scroll area must still exist when the panel
    // is destroyed.
    scrollBox_.viewport()->removeEventFilter(this);
}

// ---- the loaded page ----

void TBibo::SetPage(std::unique_ptr<TPage> page) {
    HideChildrenView();
    librarySelected_.clear();
    // The properties panel lets go of the entries under edit before they are freed.
    const bool wasEditing = !edited_.empty();
    edited_.clear();
    if (wasEditing && OnLeaveEdit) OnLeaveEdit();
    selected_ = hovered_ = dropMarker_ = -1;
    // A null page is replaced by an empty one.
    page_ = page ? std::move(page) : std::make_unique<TPage>(QString());
    RebuildCells();
    UpdateExtent();
    // A new page always starts scrolled to the top.
    scrollBox_.verticalScrollBar()->setValue(0);
    update();
}

void TBibo::ClearLibrary() {
    HideChildrenView();
    librarySelected_.clear();
    // The properties panel lets go of the entries under edit before they are freed.
    const bool wasEditing = !edited_.empty();
    edited_.clear();
    if (wasEditing && OnLeaveEdit) OnLeaveEdit();
    selected_ = hovered_ = dropMarker_ = -1;
    page_->ClearElements();
    RebuildCells();
}

// ---- cells ----

void TBibo::RebuildCells() {
    TPage& page = *page_;
    // When every element is already a component the page is left as it is.
    const bool onlyComponents =
        std::all_of(page.Elements().begin(), page.Elements().end(),
                    [](const TElementPtr& e) { return e->Kind == kindBauteil; });
    if (!onlyComponents) {
        // Groups give up their members to the end of the list (nested groups in turn), then
        // everything that is no component goes.
        TElementList elements = page.TakeElements();
        // An index loop, because push_back may reallocate the vector, and members appended at the
        // end are visited later, which dissolves nested groups. Example: [G1{A, G2{B}}, C] becomes
        // [G1, C, A, G2] and then [G1, C, A, G2, B]; the erase below leaves [C, A, B].
        for (size_t i = 0; i < elements.size(); ++i) {
            if (elements[i]->Kind != kindGruppe || !elements[i]->Members()) continue;
            TElementList members = std::move(*elements[i]->Members());
            for (TElementPtr& member : members) elements.push_back(std::move(member));
        }
        // The groups themselves go here, together with every other element that is not a
        // component.
        std::erase_if(elements, [](const TElementPtr& e) { return e->Kind != kindBauteil; });
        page.AppendAll(std::move(elements));
    }
    cells_.clear();
    for (const TElementPtr& e : page.Elements()) {
        // At this point every element is a component, which the static_cast relies on.
        auto* component = static_cast<TBauteil*>(e.get());
        // Entries with a parent get no cell.
        if (!component->Parent()) cells_.push_back(component);
    }
    // Only indices past the new count are reset; an index still in range may now point at a
    // different entry.
    if (selected_ >= CellCount()) selected_ = -1;
    if (hovered_ >= CellCount()) hovered_ = -1;
    // Entries that left the page lose their marks.
    QSet<const TBauteil*> present;
    // The present set covers the whole page, children included.
    for (const TElementPtr& e : page.Elements()) present.insert(static_cast<TBauteil*>(e.get()));
    librarySelected_.intersect(present);
    edited_.intersect(present);
}

TRRect TBibo::BoundsOf(const TElement& element) const {
    TViewContext ctx;
    ctx.View.ScaleX = ctx.View.ScaleY = 1;
    // The bounds are measured at scale 1, in drawing units, whatever the zoom.
    return NormalizedRect(element.GetBounds(ctx));
}

double TBibo::MainFontPixels() const {
    const QFont f = window() ? window()->font() : font();
    if (f.pixelSize() > 0) return f.pixelSize();
    // Without a pixel size the point size is converted, for example 9 pt at 96 dpi gives 12 px.
    return f.pointSizeF() * logicalDpiY() / 72.0;
}

int TBibo::Margin() const {
    return CellMargin(width(), columns_);
}

int TBibo::Band() const {
    return DescriptionBand(showDescriptions_, MainFontPixels());
}

void TBibo::LayoutCells() {
    std::vector<TRRect> bounds;
    bounds.reserve(cells_.size());
    for (const TBauteil* c : cells_) bounds.push_back(BoundsOf(*c));
    rects_ = velto::LayoutCells(width(), columns_, Band(), bounds);
}

void TBibo::UpdateExtent() {
    const int clientWidth = scrollBox_.viewport()->width();
    const int clientHeight = scrollBox_.viewport()->height();
    // The width is matched to the viewport first, so that LayoutCells works with the width that is
    // visible.
    if (width() != clientWidth) resize(clientWidth, height());
    LayoutCells();
    const TCellExtent extent = CellExtent(rects_, clientHeight);
    resize(clientWidth, extent.Height);
    // The scroll bar is always shown and is only enabled or disabled, following the extent.
    scrollBox_.verticalScrollBar()->setEnabled(extent.ScrollBar);
    update();
}

TBauteil* TBibo::CellComponent(int index) const {
    // Out of range, including -1, gives nullptr, so callers can pass selected_ without checking
    // it.
    return index >= 0 && index < CellCount() ? cells_[size_t(index)] : nullptr;
}

TCellRect TBibo::CellRect(int index) const {
    return index >= 0 && index < int(rects_.size()) ? rects_[size_t(index)] : TCellRect{};
}

int TBibo::CellIndexOf(const TBauteil* component) const {
    const auto it = std::find(cells_.begin(), cells_.end(), component);
    return it == cells_.end() ? -1 : int(it - cells_.begin());
}

int TBibo::CellAt(QPoint pixel) const {
    for (int i = 0; i < int(rects_.size()); ++i)
        if (rects_[size_t(i)].Contains(pixel.x(), pixel.y())) return i;
    return -1;
}

bool TBibo::OnChildrenMarker(int cell, QPoint pixel) const {
    const TBauteil* component = CellComponent(cell);
    if (!component || component->Children().empty()) return false;
    const TCellRect r = CellRect(cell);
    // The marker is the kMarkerSize square at the cell's bottom-right corner, edges included;
    // cells without children never report a hit.
    return pixel.x() >= r.Right - kMarkerSize && pixel.x() <= r.Right &&
           pixel.y() >= r.Bottom - kMarkerSize && pixel.y() <= r.Bottom;
}

double TBibo::CellScaleOf(int cell) const {
    const TBauteil* component = CellComponent(cell);
    if (!component) return 1;
    const TCellRect r = CellRect(cell);
    // The height left for the drawing excludes the description band.
    return CellScale(BoundsOf(*component), r.Width(), r.Height() - Band(), Margin());
}

void TBibo::SetColumns(int columns) {
    columns_ = std::clamp(columns, kMinColumns, kMaxColumns);
    UpdateExtent();
}

void TBibo::SetShowDescriptions(bool on) {
    showDescriptions_ = on;
    UpdateExtent();
}

void TBibo::SetLanguage(int language, bool multiLanguageDisplay) {
    language_ = language;
    multiLanguage_ = multiLanguageDisplay;
    update();
}

// ---- selection and marks ----

void TBibo::SetLibrarySelection(TBauteil* component, bool on) {
    if (!component) return;
    // Marks the component and its direct children only; grandchildren are not touched.
    const auto mark = [&](const TBauteil* c) {
        if (on)
            librarySelected_.insert(c);
        else
            librarySelected_.remove(c);
    };
    mark(component);
    for (const TBauteil* child : component->Children()) mark(child);
}

void TBibo::SelectCell(int index) {
    // An index out of range counts as no selection.
    if (index < -1 || index >= CellCount()) index = -1;
    const int previous = selected_;
    // The old entry is unmarked before selected_ changes.
    if (TBauteil* old = CellComponent(previous)) SetLibrarySelection(old, false);
    selected_ = index;
    if (TBauteil* now = CellComponent(index)) {
        SetLibrarySelection(now, true);
        // Each selection moves the children on the page, so a drag of the cell carries them in a
        // row.
        LineUpChildren(*now);
    }
    // Both cells are repainted even when the index did not change; the signal is sent only on a
    // change.
    RepaintCell(previous);
    RepaintCell(index);
    if (previous != index) emit SelectedCellChanged(index);
}

// The children stand in a row to the right of their parent, tops level with its top, 2 mm
// apart: so a dragged coil brings its contacts along beside it.
void TBibo::LineUpChildren(TBauteil& parent) {
    const TRRect p = BoundsOf(parent);
    float x = p.Right + kChildGap;
    for (TBauteil* child : parent.Children()) {
        // Children no longer on the page are skipped and take no room in the row.
        if (page_->IndexOf(child) < 0) continue;
        const TRRect c = BoundsOf(*child);
        // Example: with the parent's right edge at 400, a child spanning 100 to 150 moves so its
        // left edge is at 420, and the next child starts at 490.
        child->Move({x - c.Left, p.Top - c.Top});
        x += (c.Right - c.Left) + kChildGap;
    }
}

bool TBibo::LibrarySelected(const TBauteil* component) const {
    return librarySelected_.contains(component);
}

bool TBibo::UnderEdit(const TBauteil* component) const {
    return edited_.contains(component);
}

std::vector<TBauteil*> TBibo::EditedEntries() const {
    std::vector<TBauteil*> entries;
    // The loop walks the page rather than the set so that the result is in list order.
    for (const TElementPtr& e : page_->Elements())
        if (edited_.contains(static_cast<TBauteil*>(e.get())))
            entries.push_back(static_cast<TBauteil*>(e.get()));
    return entries;
}

void TBibo::ScrollToCell(int index) {
    if (index < 0 || index >= int(rects_.size())) return;
    scrollBox_.verticalScrollBar()->setValue(rects_[size_t(index)].Top);
}

void TBibo::ScrollToEnd() {
    scrollBox_.verticalScrollBar()->setValue(scrollBox_.verticalScrollBar()->maximum());
}

void TBibo::RepaintCell(int index) {
    // Enlarged by one pixel on each side so that the cell frame is repainted too.
    if (index >= 0 && index < int(rects_.size())) update(rects_[size_t(index)].ToQRect().adjusted(-1, -1, 1, 1));
}

void TBibo::Changed() {
    update();
    if (OnChange) OnChange();
}

// ---- entry commands ----

void TBibo::ShowProperties(bool all) {
    // While the editor is open the request is refused with a message, and the existing edit marks
    // stay.
    if (ComponentEditorActive && ComponentEditorActive()) {
        if (Inform) Inform(GetText(5464));
        return;
    }
    // With all, every page element gets the mark, children included. With no cell selected the set
    // ends empty and OnShowProperties gets an empty list.
    edited_.clear();
    if (all) {
        for (const TElementPtr& e : page_->Elements()) edited_.insert(static_cast<TBauteil*>(e.get()));
    } else if (TBauteil* entry = CellComponent(selected_)) {
        edited_.insert(entry);
    }
    if (OnShowProperties) OnShowProperties(EditedEntries());
    update();
}

void TBibo::EntriesEdited() {
    Changed();
}

void TBibo::LeaveEdit() {
    if (ComponentEditorActive && ComponentEditorActive()) return;
    if (edited_.isEmpty()) return;
    edited_.clear();
    // OnChange runs before OnLeaveEdit.
    if (OnChange) OnChange();
    if (OnLeaveEdit) OnLeaveEdit();
    update();
}

void TBibo::NewComponent() {
    // Deselecting first takes the library selection off the previous entry.
    SelectCell(-1);
    auto component = std::make_unique<TBauteil>();
    component->Symbol.Add(std::make_unique<TRechteck>(TRRect{200, 200, 400, 400}));
    component->AnchorOffset = {0, 0};
    component->SetIdentifier(QString());
    component->ValueText.SetText(QString());
    component->UpdateOwningReferences();
    page_->Append(std::move(component));
    RebuildCells();
    UpdateExtent();
    Changed();
    // The new component was appended without a parent, so it is the last cell.
    SelectCell(CellCount() - 1);
    ShowProperties(false);
    ScrollToEnd();
}

void TBibo::DuplicateSelected() {
    if (selected_ < 0) return;
    // Nothing is done when no cell was added, for example when the stream could not be read.
    // Children do not get cells, so a copy adds one cell.
    if (AppendStream(DragStream(selected_)) == 0) return;
    Changed();
    SelectCell(CellCount() - 1);
    ShowProperties(false);
    ScrollToEnd();
}

void TBibo::DeleteSelected() {
    TBauteil* entry = CellComponent(selected_);
    if (!entry) return;
    // Without a Confirm hook the entry is deleted without asking.
    if (Confirm && !Confirm(GetText(5462))) return;
    DeleteEntry(entry);
    UpdateExtent();
    Changed();
}

void TBibo::DeleteAll() {
    if (Confirm && !Confirm(GetText(5463))) return;
    // Works on a copy because each DeleteEntry rebuilds cells_.
    const std::vector<TBauteil*> cells = cells_;
    for (TBauteil* entry : cells) DeleteEntry(entry);
    UpdateExtent();
    Changed();
}

void TBibo::DeleteEntry(TBauteil* component) {
    if (!component) return;
    // The children view is hidden first, since it may hold pointers to children about to be
    // removed.
    HideChildrenView();
    // A child's destructor leaves its parent's list: go through a copy.
    const std::vector<TBauteil*> children = component->Children();
    for (TBauteil* child : children) {
        librarySelected_.remove(child);
        edited_.remove(child);
        page_->Remove(child);
    }
    librarySelected_.remove(component);
    edited_.remove(component);
    page_->Remove(component);
    // The selection is reset without SelectedCellChanged and without a repaint.
    selected_ = -1;
    RebuildCells();
}

bool TBibo::MoveEntry(int from, int to) {
    TBauteil* moved = CellComponent(from);
    TBauteil* target = CellComponent(to);
    if (!moved || !target || from == to) return false;
    // The moved entry takes the list index of the target entry; after the rebuild the moved entry
    // is selected at its new cell.
    page_->MoveTo(moved, page_->IndexOf(target));
    RebuildCells();
    UpdateExtent();
    SelectCell(CellIndexOf(moved));
    Changed();
    return true;
}

int TBibo::AppendStream(const QByteArray& stream) {
    const int before = CellCount();
    TElementList elements;
    TLoadedElements loaded;
    TReadContext ctx;
    // loaded collects the components read, which ResolveParentRelations needs below.
    ctx.Loaded = &loaded;
    try {
        TByteReader in(stream);
        ReadElementStream(in, ctx, elements);
    } catch (const TFileFormatError&) {
        // On a format error nothing is appended, and whatever had been read is dropped with the
        // local list.
        return 0;
    }
    for (const TElementPtr& e : elements) {
        // Selection and form-sheet flags taken over from the drawing are cleared.
        e->SetSelected(false);
        e->SetFormSheet(false);
    }
    page_->AppendAll(std::move(elements));
    // Identities taken in the library are renewed; children follow their parents.
    ResolveParentRelations({page_.get()}, loaded.Components);
    RebuildCells();
    UpdateExtent();
    // Only new top-level cells count; children and dropped non-components do not.
    return CellCount() - before;
}

QByteArray TBibo::DragStream(int cell) {
    TBauteil* entry = CellComponent(cell);
    if (!entry) return {};
    // The entry and its children on the page are selected just long enough for SelectionStream to
    // serialise them, then the flags are cleared again.
    std::vector<TElement*> marked;
    marked.push_back(entry);
    for (TBauteil* child : entry->Children())
        if (page_->IndexOf(child) >= 0) marked.push_back(child);
    for (TElement* e : marked) e->SetSelected(true);
    QByteArray stream = SelectionStream(*page_);
    for (TElement* e : marked) e->SetSelected(false);
    return stream;
}

void TBibo::SetDropMarker(int cell) {
    // An unchanged marker costs nothing; otherwise the old and the new cell are repainted.
    if (cell == dropMarker_) return;
    RepaintCell(dropMarker_);
    dropMarker_ = cell;
    RepaintCell(dropMarker_);
}

} // namespace velto
