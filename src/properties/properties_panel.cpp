/*
 * Properties panel that shows the editor's selection, a preset template or a library element
 * through a column of property categories made from the registry. SetSelection records the
 * selection and mode, and Rebuild then analyses it, sets the banner, lists the element kinds,
 * decides which categories are shown and fills them. Picking rows in the kind list filters the
 * analysis and refills. While updating_ is set, the panel itself is changing widgets, and the kind
 * list's selection handler ignores the change. forced_ makes the next SetSelection rebuild even
 * when nothing differs, and ElementsAlive guards every fill against elements that left the page.
 */
#include "properties/properties_panel.h"

#include "base/translation_table.h"
#include "document/page.h"
#include "document/page_order.h"
#include "editor/editor.h"
#include "model/element.h"
#include "properties/category_registry.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <unordered_set>

namespace velto {
namespace {

const QColor kLibraryBanner(254, 180, 254);
const QColor kBlinkColour(255, 180, 180);
constexpr int kBlinkSteps = 6; // three times marked, three times plain
constexpr int kBlinkMs = 90;

// Whether a contact stands in the list, searching groups.
bool HoldsContact(const TElementList& list) {
    for (const TElementPtr& element : list) {
        if (element->Kind == kindKontakt) return true;
        if (element->Kind == kindGruppe && element->Members() && HoldsContact(*element->Members()))
            return true;
    }
    return false;
}

// Collects every element and, recursively, the members of any element that has them.
void CollectTree(const TElementList& list, std::unordered_set<const TElement*>& out) {
    for (const TElementPtr& element : list) {
        out.insert(element.get());
        if (const auto* members = element->Members()) CollectTree(*members, out);
    }
}

} // namespace

TEigenschaftenPanel::TEigenschaftenPanel(QWidget* parent)
    : QWidget(parent), page_(std::make_unique<TPageProperties>()) {
    setObjectName(QStringLiteral("EigenschaftenPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    P_Defaultwerte = new QLabel(this);
    P_Defaultwerte->setObjectName(QStringLiteral("P_Defaultwerte"));
    P_Defaultwerte->setAlignment(Qt::AlignCenter);
    P_Defaultwerte->setAutoFillBackground(true);
    P_Defaultwerte->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px;"));
    P_Defaultwerte->hide();
    column->addWidget(P_Defaultwerte);

    LB_Multi = new QTreeWidget(this);
    LB_Multi->setObjectName(QStringLiteral("LB_Multi"));
    LB_Multi->setColumnCount(2);
    LB_Multi->setHeaderHidden(true);
    LB_Multi->setRootIsDecorated(false);
    LB_Multi->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LB_Multi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LB_Multi->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    LB_Multi->hide();
    column->addWidget(LB_Multi);
    // The guard keeps FillKindList's own selection of row 0 from starting a filter pass.
    connect(LB_Multi, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!updating_) LB_MultiSelect();
    });
    L_Elemente = new QLabel(this);
    L_Elemente->setObjectName(QStringLiteral("L_Elemente"));
    L_Elemente->hide();
    column->addWidget(L_Elemente);

    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    // The categories take the panel's width; only their height scrolls.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFrameShape(QFrame::NoFrame);
    PG_Eigenschaften = new QWidget(scroll_);
    PG_Eigenschaften->setObjectName(QStringLiteral("PG_Eigenschaften"));
    auto* categories = new QVBoxLayout(PG_Eigenschaften);
    categories->setContentsMargins(0, 0, 0, 0);
    categories->setSpacing(0);
    // categories_ and visible_ are parallel: index i of one belongs to index i of the other. Each
    // category stays hidden until UpdateVisibility shows it.
    for (const TCategoryEntry& entry : CategoryRegistry()) {
        TPropertyCategory* category = entry.Make(*this, PG_Eigenschaften);
        category->hide();
        categories->addWidget(category);
        categories_.push_back(category);
        connect(category, &TPropertyCategory::CommandRequested, this,
                [this](const QString& command, QWidget* source) {
                    // A field a menu of the category filled is applied as if it was left.
                    if (command == QLatin1String("ApplyField")) {
                        // firstChange_ is set before the field is handled through ExitControl,
                        // just as a field left by the user would be.
                        firstChange_ = true;
                        ExitControl(source);
                        return;
                    }
                    // Other commands go to the owner's hook, or are dropped if none is set.
                    if (Hooks.Command) Hooks.Command(command, source);
                });
    }
    categories->addStretch(1);
    scroll_->setWidget(PG_Eigenschaften);
    column->addWidget(scroll_, 1);
    // All false until the first UpdateVisibility, so FillCategories skips every category before
    // that.
    visible_.assign(categories_.size(), false);
    RetranslateCaptions();
    for (TPropertyCategory* category : categories_)
        category->ApplyUnits(scale_);
}

TEigenschaftenPanel::~TEigenschaftenPanel() = default;

void TEigenschaftenPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // If a forced refresh is still waiting when the panel appears, the SelectionGone hook is
    // called, if set.
    if (forced_ && Hooks.SelectionGone) Hooks.SelectionGone();
}

// ---- selection ------------------------------------------------------------------------------

TEditor* TEigenschaftenPanel::Editor() const {
    return editor_;
}

// Setting a different editor clears the selection, so the next SetSelection rebuilds.
void TEigenschaftenPanel::SetEditor(TEditor* editor) {
    if (editor_ == editor) return;
    editor_ = editor;
    ForceRefresh();
}

void TEigenschaftenPanel::SetScale(const TPanelScale& scale) {
    // Does not refill by itself; forced_ makes the next SetSelection rebuild even with the same
    // selection.
    if (scale.Factor == scale_.Factor && scale.Unit == scale_.Unit) return;
    scale_ = scale;
    updating_ = true;
    for (TPropertyCategory* category : categories_)
        category->ApplyUnits(scale_);
    updating_ = false;
    forced_ = true; // every length is shown anew
}

// Copies the page data into the owned page_ and refills only the page categories, whether they are
// shown or not.
void TEigenschaftenPanel::SetPageProperties(const TPageProperties& page) {
    *page_ = page;
    updating_ = true;
    for (TPropertyCategory* category : categories_)
        if (category->IsPageCategory()) category->FillPage(*page_, scale_);
    updating_ = false;
}

void TEigenschaftenPanel::SetSelection(const std::vector<TElement*>& selection,
                                       const TPanelMode& mode) {
    // Rebuild is skipped only when the mode and the list of element pointers are the same and no
    // refresh is forced. An element changed in place does not count as a change here; Refresh
    // refills without analysing again.
    if (!forced_ && mode == mode_ && selection == selection_) return;
    forced_ = false;
    selection_ = selection;
    mode_ = mode;
    // A new selection starts with no kind filter.
    filter_ = 0;
    Rebuild();
}

void TEigenschaftenPanel::ForceRefresh() {
    forced_ = true;
    selection_.clear();
    // Clearing the analysis empties Applicable, so ElementsAlive returns true and no fill reads
    // the old elements.
    analysis_ = {};
}

void TEigenschaftenPanel::Refresh() {
    // Refills without analysing again, but first checks that every applicable element is still on
    // the page; if one is gone, the state is dropped and the owner is told through SelectionGone.
    if (!ElementsAlive()) {
        ForceRefresh();
        if (Hooks.SelectionGone) Hooks.SelectionGone();
        return;
    }
    FillCategories();
}

void TEigenschaftenPanel::Rebuild() {
    // True only for exactly one non-null element of kind group.
    singleGroup_ = selection_.size() == 1 && selection_.front() &&
                   selection_.front()->Kind == kindGruppe;
    // The order matters: the kind list and visibility read analysis_, and FillCategories reads
    // visible_.
    Analyse();
    ShowBanner();
    FillKindList();
    UpdateVisibility();
    FillCategories();
}

void TEigenschaftenPanel::Analyse() {
    analysis_ = AnalyseSelection(selection_, filter_, !mode_.Library);
}

void TEigenschaftenPanel::ShowBanner() {
    if (mode_.Presets) {
        P_Defaultwerte->setText(GetText(mode_.PresetTitle).toUpper() + QStringLiteral("\n- ") +
                                GetText(1503) + QStringLiteral(" -"));
        // Resets the palette, since library mode may have left its banner colour on the label.
        P_Defaultwerte->setPalette(QPalette());
        P_Defaultwerte->show();
    } else if (mode_.Library) {
        P_Defaultwerte->setText(GetText(8840));
        QPalette palette = P_Defaultwerte->palette();
        palette.setColor(QPalette::Window, kLibraryBanner);
        P_Defaultwerte->setPalette(palette);
        P_Defaultwerte->show();
    } else {
        P_Defaultwerte->hide();
    }
}

void TEigenschaftenPanel::FillKindList() {
    updating_ = true;
    // Row 0 starts selected, so the first view has no filter.
    rows_ = KindRows(analysis_);
    LB_Multi->clear();
    for (const TKindRow& row : rows_) {
        auto* item = new QTreeWidgetItem({QString::number(row.Count), row.Text});
        item->setData(0, Qt::UserRole, row.Entry());
        LB_Multi->addTopLevelItem(item);
    }
    if (!rows_.empty()) LB_Multi->topLevelItem(0)->setSelected(true);
    // As high as its entries.
    const int rowHeight = LB_Multi->sizeHintForRow(0) > 0 ? LB_Multi->sizeHintForRow(0) : 18;
    // The height fits all rows without a scroll bar: with 18-pixel rows, 3 rows and a frame width
    // of 1, it is 18*3 + 2 + 2 = 58.
    LB_Multi->setFixedHeight(rowHeight * int(rows_.size()) + 2 * LB_Multi->frameWidth() + 2);
    LB_Multi->setVisible(rows_.size() > 1);
    // A tool's template is named by the banner instead.
    L_Elemente->setVisible(rows_.size() == 1 && !mode_.Presets);
    if (rows_.size() == 1)
        L_Elemente->setText(QString::number(rows_.front().Count) + QLatin1Char(' ') +
                            rows_.front().Text);
    updating_ = false;
}

void TEigenschaftenPanel::LB_MultiSelect() {
    std::vector<int> chosen;
    // Row 0 is never passed to FilterOfRows; only the selected rows after it are.
    for (int i = 1; i < LB_Multi->topLevelItemCount(); ++i)
        if (LB_Multi->topLevelItem(i)->isSelected()) chosen.push_back(i);
    filter_ = FilterOfRows(rows_, chosen);
    // The check comes before Analyse, so a filter pass never analyses elements that have left the
    // page.
    if (!ElementsAlive()) {
        ForceRefresh();
        if (Hooks.SelectionGone) Hooks.SelectionGone();
        return;
    }
    Analyse();
    UpdateVisibility();
    FillCategories();
}

void TEigenschaftenPanel::UpdateVisibility() {
    TVisibilityInput in;
    in.Mask = analysis_.Mask;
    in.Presets = mode_.Presets;
    in.Library = mode_.Library;
    in.ComponentPage = mode_.ComponentPage;
    in.ComponentCounter = analysis_.Counts[kindBauteil];
    // OneComponentWithContacts is worked out only when the selection is exactly one component;
    // otherwise it keeps its default.
    if (analysis_.Counts[kindBauteil] == 1 && analysis_.Total() == 1) {
        const TElement* component = analysis_.Applicable.front();
        in.OneComponentWithContacts = component->Members() && HoldsContact(*component->Members());
    }
    for (size_t i = 0; i < categories_.size(); ++i) {
        const bool shown = CategoryShown(categories_[i]->Id(), in);
        visible_[i] = shown;
        // setVisible is called only when the shown state really changes.
        if (categories_[i]->isHidden() == shown) categories_[i]->setVisible(shown);
    }
}

TCategoryContext TEigenschaftenPanel::Context() const {
    TCategoryContext ctx;
    ctx.Scale = scale_;
    ctx.Presets = mode_.Presets;
    ctx.Library = mode_.Library;
    if (editor_) {
        ctx.View = editor_->ViewContext();
        const TPage& page = editor_->Page();
        // The page size is multiplied by 10, so a width of 210 gives 2100; without an editor, View
        // and PageArea keep their defaults.
        ctx.PageArea = {0, 0, float(page.PageWidth * 10), float(page.PageHeight * 10)};
    }
    // Points into analysis_, so it is valid only until the next Analyse.
    ctx.Applicable = &analysis_.Applicable;
    ctx.SingleGroup = singleGroup_;
    ctx.Mask = analysis_.Mask;
    return ctx;
}

void TEigenschaftenPanel::FillCategories() {
    updating_ = true;
    const TCategoryContext ctx = Context();
    TFieldFiller filler(scale_);
    for (size_t i = 0; i < categories_.size(); ++i) {
        TPropertyCategory* category = categories_[i];
        if (!visible_[i]) continue;
        if (category->IsPageCategory()) {
            category->FillPage(*page_, scale_);
            category->UpdateCaption();
            continue;
        }
        // For each shown element category, the filler restarts and Counter counts only the
        // elements the category covers, one filler step per element.
        filler.Start();
        category->Counter = 0;
        category->BeginFill(ctx);
        for (TElement* element : analysis_.Applicable) {
            if (!category->Covers(*element)) continue;
            category->FillElement(filler, *element, ctx);
            filler.Next();
            ++category->Counter;
        }
        category->EndFill(filler, ctx);
        category->UpdateCaption();
    }
    updating_ = false;
}

bool TEigenschaftenPanel::ElementsAlive() const {
    // Presets and library modes are not checked; with no editor, nothing can be alive.
    if (analysis_.Applicable.empty() || mode_.Presets || mode_.Library) return true;
    if (!editor_) return false;
    std::unordered_set<const TElement*> onPage;
    // Every element on the page, including group members, goes into one set, so each applicable
    // element needs just one lookup.
    onPage.reserve(size_t(editor_->Page().ElementCount()) * 2);
    CollectTree(editor_->Page().Elements(), onPage);
    for (const TElement* element : analysis_.Applicable)
        if (!onPage.count(element)) return false;
    return true;
}

// ---- views of the panel ---------------------------------------------------------------------

TPropertyCategory* TEigenschaftenPanel::Category(TCategoryId id) const {
    for (TPropertyCategory* category : categories_)
        if (category->Id() == id) return category;
    return nullptr;
}

bool TEigenschaftenPanel::CategoryVisible(TCategoryId id) const {
    for (size_t i = 0; i < categories_.size(); ++i)
        if (categories_[i]->Id() == id) return visible_[i];
    return false;
}

// Stops at the first shown category that offers a typing field: it expands the category, scrolls
// the field into view, focuses it and selects its text. Returns false if no category has such a
// field.
bool TEigenschaftenPanel::FocusTypingField() {
    for (size_t i = 0; i < categories_.size(); ++i) {
        if (!visible_[i]) continue;
        QWidget* field = categories_[i]->TypingField();
        if (!field) continue;
        categories_[i]->SetCollapsed(false);
        scroll_->ensureWidgetVisible(field);
        field->setFocus(Qt::OtherFocusReason);
        SelectAllIn(field);
        return true;
    }
    return false;
}

void TEigenschaftenPanel::ShowCategory(TCategoryId id) {
    if (TPropertyCategory* category = Category(id)) {
        category->SetCollapsed(false);
        scroll_->ensureWidgetVisible(category);
    }
}

void TEigenschaftenPanel::BlinkScaleField() {
    // QPointer makes every step stop quietly if the field is destroyed while it blinks.
    QPointer<QLineEdit> field = findChild<QLineEdit*>(QStringLiteral("E_Massstab"));
    if (!field) return;
    const QColor plain = palette().color(QPalette::Base);
    const auto step = [field, plain](const auto& self, int left) -> void {
        if (!field || field->hasFocus()) return;
        // With kBlinkSteps 6, the steps 6, 4, 2 and 0 mark the field and 5, 3 and 1 clear it, 90
        // ms apart. Focus on the field stops the sequence at any step.
        SetFieldBase(field, left % 2 == 0 || left == 0 ? kBlinkColour : plain);
        if (left == 0) return; // stays marked until the field gets the focus
        // Each timer gets a copy of the lambda, which it passes to itself for the next step.
        QTimer::singleShot(kBlinkMs, field, [self, left] { self(self, left - 1); });
    };
    step(step, kBlinkSteps);
}

// Keyed by each category's object name.
QMap<QString, bool> TEigenschaftenPanel::CollapsedStates() const {
    QMap<QString, bool> states;
    for (const TPropertyCategory* category : categories_)
        states.insert(category->objectName(), category->Collapsed());
    return states;
}

// A category missing from the map is expanded.
void TEigenschaftenPanel::SetCollapsedStates(const QMap<QString, bool>& states) {
    for (TPropertyCategory* category : categories_)
        category->SetCollapsed(states.value(category->objectName(), false));
}

void TEigenschaftenPanel::RetranslateCaptions() {
    updating_ = true;
    for (TPropertyCategory* category : categories_)
        category->Retranslate();
    updating_ = false;
    if (!selection_.empty()) {
        forced_ = true;
        // Passes a copy with forced_ set, so the current selection is rebuilt with the new texts.
        SetSelection(std::vector<TElement*>(selection_), mode_);
    }
}

} // namespace velto
