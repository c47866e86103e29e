/*
 * Holds the page model and the element queries that run over its lists. Insert, Take,
 * ClearElements, TakeElements and AppendAll each bump one counter shared by all pages, so two
 * values of PageListChanges differ when any of these ran in between. Insert and AppendAll keep
 * elements with FormSheet set in a block at the start; Append, MoveTo and Remove are built on
 * Insert and Take. The print settings stay opaque bytes.
 */
#include "document/page.h"
#include "document/page_changes.h"

#include <atomic>

#include "model/record_context.h"
#include "document/page_format.h"

#include <algorithm>
#include <cstring>

namespace velto {

namespace {

// One counter for the whole program, not one per page; a new value tells only that some list
// changed, not which one.
std::atomic<uint64_t> pageListChanges{0};

} // namespace

uint64_t PageListChanges() {
    return pageListChanges.load(std::memory_order_acquire);
}

void CountPageListChange() {
    pageListChanges.fetch_add(1, std::memory_order_acq_rel);
}


// Bytes starts all zero; memcpy puts int32 100 at offset 12 and 1 at offsets 20 and 24 in the
// machine's byte order, giving the layout the header lists.
TPrintSettings TPrintSettings::NewPageDefaults() {
    TPrintSettings settings;
    const int32_t hundred = 100, one = 1;
    std::memcpy(&settings.Bytes[12], &hundred, 4);
    std::memcpy(&settings.Bytes[20], &one, 4);
    std::memcpy(&settings.Bytes[24], &one, 4);
    return settings;
}

// Four floats then four int32, 32 bytes as kSize says; Read expects exactly this order.
void TZoneGrid::Write(TByteWriter& out) const {
    out.WriteFloat(ZoneWidth);
    out.WriteFloat(ZoneHeight);
    out.WriteFloat(XOffset);
    out.WriteFloat(YOffset);
    out.WriteInt32(ColumnCount);
    out.WriteInt32(RowCount);
    out.WriteInt32(FirstColumn);
    out.WriteInt32(FirstRow);
}

void TZoneGrid::Read(TByteReader& in) {
    TZoneGrid read;
    read.ZoneWidth = in.ReadFloat();
    read.ZoneHeight = in.ReadFloat();
    read.XOffset = in.ReadFloat();
    read.YOffset = in.ReadFloat();
    read.ColumnCount = in.ReadInt32();
    read.RowCount = in.ReadInt32();
    read.FirstColumn = in.ReadInt32();
    read.FirstRow = in.ReadInt32();
    *this = read; // all or nothing: a short read leaves the grid unchanged
}

QString LengthUnitName(int32_t unit) {
    switch (unit) {
    case kUnitCentimetre:
        return QStringLiteral("cm");
    case kUnitMetre:
        return QStringLiteral("m");
    case kUnitKilometre:
        return QStringLiteral("km");
    default:
        return QStringLiteral("mm");
    }
}

// Each kind must lie in 0 to 15: std::bitset::set throws std::out_of_range otherwise, and a
// negative kind becomes a huge size_t.
TKindSet KindSet(std::initializer_list<int> kinds) {
    TKindSet set;
    for (int kind : kinds)
        set.set(static_cast<size_t>(kind));
    return set;
}

namespace {

// A selected element is taken whole and not entered, so a selected group yields only the group;
// only unselected groups are searched further.
void collectSelected(const TElementList& list, std::vector<TElement*>& out) {
    for (const auto& element : list) {
        if (element->Selected)
            out.push_back(element.get());
        else if (element->Kind == kindGruppe && element->Members())
            collectSelected(*element->Members(), out);
    }
}

// insideSelected passes selection down, so with SelectedOnly a matching member of a selected group
// or component is taken although its own flag is clear. Kinds at or above the set's size never
// match, and entering a group or component does not depend on its kind matching.
void collectOfKinds(const TElementList& list, const TElementQuery& query, bool insideSelected,
                    std::vector<TElement*>& out) {
    for (const auto& element : list) {
        const bool selected = insideSelected || element->Selected;
        const bool kindMatches =
            element->Kind < query.Kinds.size() && query.Kinds.test(element->Kind);
        if (kindMatches && (selected || !query.SelectedOnly)) out.push_back(element.get());
        const bool enter = (element->Kind == kindGruppe && query.IntoGroups) ||
                           (element->Kind == kindBauteil && query.IntoComponents);
        if (enter && element->Members()) collectOfKinds(*element->Members(), query, selected, out);
    }
}

} // namespace

std::vector<TElement*> SelectedElements(const TElementList& list) {
    std::vector<TElement*> out;
    collectSelected(list, out);
    return out;
}

std::vector<TElement*> ElementsOfKinds(const TElementList& list, const TElementQuery& query) {
    std::vector<TElement*> out;
    collectOfKinds(list, query, false, out);
    return out;
}

TPage::TPage(QString name) : PageName(std::move(name)) {}

TPage::~TPage() = default;

// Copies each property by hand and each element through its own Clone; a field added to TPage is
// missing from copies unless it is added here.
std::unique_ptr<TPage> TPage::Clone() const {
    auto copy = std::make_unique<TPage>(PageName);
    copy->Memo = Memo;
    copy->PageWidth = PageWidth;
    copy->PageHeight = PageHeight;
    copy->GridStep = GridStep;
    copy->Zoom = Zoom;
    copy->ScrollX = ScrollX;
    copy->ScrollY = ScrollY;
    copy->Origin = Origin;
    copy->ScaleFactor = ScaleFactor;
    copy->LengthUnit = LengthUnit;
    copy->Reserve = Reserve;
    copy->PrintSettings = PrintSettings;
    copy->ZoneGrid = ZoneGrid;
    copy->ZoneGridShown = ZoneGridShown;
    copy->MagnetLinesH = MagnetLinesH;
    copy->MagnetLinesV = MagnetLinesV;
    copy->elements_.reserve(elements_.size());
    for (const auto& element : elements_)
        copy->elements_.push_back(element->Clone());
    return copy;
}

int TPage::PageFormatIndex() const {
    return velto::PageFormatIndex(PageWidth, PageHeight);
}

int TPage::IndexOf(const TElement* element) const {
    const auto it = std::find_if(elements_.begin(), elements_.end(),
                                 [element](const TElementPtr& e) { return e.get() == element; });
    return it == elements_.end() ? -1 : static_cast<int>(it - elements_.begin());
}

// Counts only the leading run, so it relies on the block staying together; a form-sheet element
// behind a normal one is not counted.
int TPage::FormSheetBlockEnd() const {
    int end = 0;
    while (end < ElementCount() && elements_[end]->FormSheet)
        ++end;
    return end;
}

// With 3 form-sheet elements among 10, a form-sheet element asked for index 7 goes to 3, a normal
// one asked for index 1 goes to 3, and index 20 becomes 10.
int TPage::clampIntoLayer(int index, bool formSheet) const {
    const int blockEnd = FormSheetBlockEnd();
    return formSheet ? std::clamp(index, 0, blockEnd) : std::clamp(index, blockEnd, ElementCount());
}

TElement* TPage::Append(TElementPtr element) {
    const int index = element->FormSheet ? FormSheetBlockEnd() : ElementCount();
    return Insert(index, std::move(element));
}

void TPage::AppendAll(TElementList elements) {
    CountPageListChange();
    // Set once any incoming element is form sheet; appended normal elements already sit in their
    // layer at the end, so they need no partition.
    bool formSheetAfterBlock = false;
    for (TElementPtr& element : elements) {
        formSheetAfterBlock = formSheetAfterBlock || element->FormSheet;
        elements_.push_back(std::move(element));
    }
    // A stable partition keeps both layers in order, which is what appending one by one gives
    // for a list whose form sheet was together before.
    if (formSheetAfterBlock) RestoreFormSheetBlock();
}

TElement* TPage::Insert(int index, TElementPtr element) {
    CountPageListChange();
    TElement* raw = element.get();
    const int at = clampIntoLayer(index, raw->FormSheet);
    elements_.insert(elements_.begin() + at, std::move(element));
    return raw;
}

// index counts in the list without the element, since Take runs first: in a list of 6, moving the
// element at 1 to index 5 puts it last. The change counter moves twice.
bool TPage::MoveTo(const TElement* element, int index) {
    TElementPtr taken = Take(element);
    if (!taken) return false;
    Insert(index, std::move(taken));
    return true;
}

TElementPtr TPage::Take(const TElement* element) {
    const int index = IndexOf(element);
    if (index < 0) return nullptr;
    CountPageListChange();
    TElementPtr taken = std::move(elements_[index]);
    elements_.erase(elements_.begin() + index);
    return taken;
}

bool TPage::Remove(const TElement* element) {
    return Take(element) != nullptr;
}

void TPage::ClearElements() {
    CountPageListChange();
    elements_.clear();
}

TElementList TPage::TakeElements() {
    CountPageListChange();
    return std::exchange(elements_, {});
}

void TPage::RestoreFormSheetBlock() {
    std::stable_partition(elements_.begin(), elements_.end(),
                          [](const TElementPtr& e) { return e->FormSheet; });
}

} // namespace velto
