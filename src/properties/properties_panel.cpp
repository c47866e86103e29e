#include "properties/properties_panel.h"

#include "base/translation_table.h"
#include "document/page.h"
#include "document/page_order.h"
#include "editor/editor.h"
#include "model/element.h"
#include "properties/category_registry.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <unordered_set>

namespace velto {
namespace {

const QColor kFocusColour(255, 255, 208);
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

void CollectTree(const TElementList& list, std::unordered_set<const TElement*>& out) {
    for (const TElementPtr& element : list) {
        out.insert(element.get());
        if (const auto* members = element->Members()) CollectTree(*members, out);
    }
}

void SetBase(QWidget* field, const QColor& colour) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, colour);
    field->setPalette(palette);
}

void SelectAllIn(QWidget* field) {
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        spin->selectAll();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
        memo->selectAll();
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
    for (const TCategoryEntry& entry : CategoryRegistry()) {
        TPropertyCategory* category = entry.Make(*this, PG_Eigenschaften);
        category->hide();
        categories->addWidget(category);
        categories_.push_back(category);
        connect(category, &TPropertyCategory::CommandRequested, this,
                [this](const QString& command, QWidget* source) {
                    // A field a menu of the category filled is applied as if it was left.
                    if (command == QLatin1String("ApplyField")) {
                        firstChange_ = true;
                        ExitControl(source);
                        return;
                    }
                    if (Hooks.Command) Hooks.Command(command, source);
                });
    }
    categories->addStretch(1);
    scroll_->setWidget(PG_Eigenschaften);
    column->addWidget(scroll_, 1);
    visible_.assign(categories_.size(), false);
    RetranslateCaptions();
    for (TPropertyCategory* category : categories_)
        category->ApplyUnits(scale_);
}

TEigenschaftenPanel::~TEigenschaftenPanel() = default;

void TEigenschaftenPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (forced_ && Hooks.SelectionGone) Hooks.SelectionGone();
}

// ---- fields ---------------------------------------------------------------------------------

void TEigenschaftenPanel::RegisterField(QWidget* field, TFieldKind kind, TNumberRule rule) {
    fields_.insert(field, {kind, rule});
    field->installEventFilter(this);
    // The line edit inside a spin edit takes the focus and the keys in its place.
    for (QWidget* inner : field->findChildren<QLineEdit*>())
        inner->installEventFilter(this);
    switch (kind) {
    case TFieldKind::Text:
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            connect(edit, &QLineEdit::textEdited, this, [this, edit] { ApplyChange(edit); });
        break;
    case TFieldKind::Number:
    case TFieldKind::TextOnExit:
        break; // applied when left (ExitControl)
    case TFieldKind::Spin:
        if (auto* spin = qobject_cast<QSpinBox*>(field))
            connect(spin, &QSpinBox::valueChanged, this, [this, spin] { ApplyChange(spin); });
        else if (auto* real = qobject_cast<QDoubleSpinBox*>(field))
            connect(real, &QDoubleSpinBox::valueChanged, this, [this, real] { ApplyChange(real); });
        break;
    case TFieldKind::Check:
        if (auto* box = qobject_cast<QAbstractButton*>(field))
            connect(box, &QAbstractButton::clicked, this, [this, box] { ApplyChange(box); });
        break;
    case TFieldKind::Combo:
        if (auto* combo = qobject_cast<QComboBox*>(field))
            connect(combo, &QComboBox::activated, this, [this, combo] { ApplyChange(combo); });
        break;
    case TFieldKind::Memo:
        if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
            connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { ApplyChange(memo); });
        break;
    case TFieldKind::Button:
    case TFieldKind::Mode:
        if (auto* button = qobject_cast<QAbstractButton*>(field))
            connect(button, &QAbstractButton::clicked, this, [this, button] {
                // Each click of a command or mode button is a change of its own.
                firstChange_ = true;
                ApplyChange(button);
            });
        break;
    }
}

void TEigenschaftenPanel::RegisterColour(TColourBox* box) {
    fields_.insert(box, {TFieldKind::Button, TNumberRule::Plain});
    connect(box, &TColourBox::Clicked, this, [this, box] { P_FarbeMouseDown(box); });
}

bool TEigenschaftenPanel::eventFilter(QObject* watched, QEvent* event) {
    // The field itself or the line edit inside it.
    auto* field = qobject_cast<QWidget*>(watched);
    auto it = field ? fields_.constFind(field) : fields_.constEnd();
    if (it == fields_.constEnd() && field && field->parentWidget()) {
        field = field->parentWidget();
        it = fields_.constFind(field);
    }
    if (it == fields_.constEnd()) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        FirstEnter(field);
        break;
    case QEvent::FocusOut:
        if (qobject_cast<QLineEdit*>(field) || qobject_cast<QAbstractSpinBox*>(field) ||
            qobject_cast<QPlainTextEdit*>(field))
            SetBase(field, palette().color(QPalette::Base));
        if (it->Kind == TFieldKind::Number || it->Kind == TFieldKind::TextOnExit)
            ExitControl(field);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        // FirstMouseDown: a change by the mouse without a focus change is a change too.
        firstChange_ = true;
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            EscPressed(field);
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (it->Kind == TFieldKind::Number || it->Kind == TFieldKind::TextOnExit)) {
            ExitControl(field);
            SelectAllIn(field);
            return true;
        }
        if (enter && it->Kind == TFieldKind::Text) {
            TPropertyCategory* category = CategoryOf(field);
            if (category && category->TypingField() == field && Hooks.TypingFinished) {
                Hooks.TypingFinished();
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TEigenschaftenPanel::FirstEnter(QWidget* field) {
    firstChange_ = true;
    if (qobject_cast<QLineEdit*>(field) || qobject_cast<QAbstractSpinBox*>(field) ||
        qobject_cast<QPlainTextEdit*>(field))
        SetBase(field, kFocusColour);
    if (qobject_cast<QLineEdit*>(field) || qobject_cast<QAbstractSpinBox*>(field)) {
        // After the click that gave the focus has placed the caret.
        QPointer<QWidget> guard(field);
        QTimer::singleShot(0, this, [guard] {
            if (guard && guard->hasFocus()) SelectAllIn(guard);
        });
    }
}

void TEigenschaftenPanel::ExitControl(QWidget* field) {
    auto* edit = qobject_cast<QLineEdit*>(field);
    // A field left without typing applies nothing (a field of differing values stays so).
    if (!edit || !edit->isModified()) return;
    if (fields_.value(field).Kind == TFieldKind::TextOnExit) {
        edit->setModified(false);
        ApplyChange(edit);
        return;
    }
    const std::optional<double> value = ReadNumber(edit->text());
    if (!value) {
        // Text that is no number: the field shows the value again, nothing is applied.
        Refresh();
        return;
    }
    const double clamped = ClampNumber(*value, fields_.value(field).Rule, scale_.Factor);
    if (clamped != *value) edit->setText(FormatLength(clamped));
    edit->setModified(false);
    ApplyChange(edit);
}

void TEigenschaftenPanel::EscPressed(QWidget* field) {
    Refresh();
    SelectAllIn(field);
}

void TEigenschaftenPanel::P_FarbeMouseDown(TColourBox* box) {
    QColor colour = ToQColor(box->Colour());
    if (Hooks.ChooseColour) {
        if (!Hooks.ChooseColour(colour)) return;
    } else {
        colour = QColorDialog::getColor(colour, this);
        if (!colour.isValid()) return;
    }
    box->SetColour(FromQColor(colour));
    firstChange_ = true;
    ApplyChange(box);
}

// ---- selection ------------------------------------------------------------------------------

TEditor* TEigenschaftenPanel::Editor() const {
    return editor_;
}

void TEigenschaftenPanel::SetEditor(TEditor* editor) {
    if (editor_ == editor) return;
    editor_ = editor;
    ForceRefresh();
}

void TEigenschaftenPanel::SetScale(const TPanelScale& scale) {
    if (scale.Factor == scale_.Factor && scale.Unit == scale_.Unit) return;
    scale_ = scale;
    updating_ = true;
    for (TPropertyCategory* category : categories_)
        category->ApplyUnits(scale_);
    updating_ = false;
    forced_ = true; // every length is shown anew
}

void TEigenschaftenPanel::SetPageProperties(const TPageProperties& page) {
    *page_ = page;
    updating_ = true;
    for (TPropertyCategory* category : categories_)
        if (category->IsPageCategory()) category->FillPage(*page_, scale_);
    updating_ = false;
}

void TEigenschaftenPanel::SetSelection(const std::vector<TElement*>& selection,
                                       const TPanelMode& mode) {
    if (!forced_ && mode == mode_ && selection == selection_) return;
    forced_ = false;
    selection_ = selection;
    mode_ = mode;
    filter_ = 0;
    Rebuild();
}

void TEigenschaftenPanel::ForceRefresh() {
    forced_ = true;
    selection_.clear();
    analysis_ = {};
}

void TEigenschaftenPanel::Refresh() {
    if (!ElementsAlive()) {
        ForceRefresh();
        if (Hooks.SelectionGone) Hooks.SelectionGone();
        return;
    }
    FillCategories();
}

void TEigenschaftenPanel::Rebuild() {
    singleGroup_ = selection_.size() == 1 && selection_.front() &&
                   selection_.front()->Kind == kindGruppe;
    Analyse();
    ShowBanner();
    FillKindList();
    UpdateVisibility();
    FillCategories();
}

void TEigenschaftenPanel::Analyse() {
    analysis_ = AnalyseSelection(selection_, filter_);
}

void TEigenschaftenPanel::ShowBanner() {
    if (mode_.Presets) {
        P_Defaultwerte->setText(GetText(mode_.PresetTitle).toUpper() + QStringLiteral("\n- ") +
                                GetText(1503) + QStringLiteral(" -"));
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
    for (int i = 1; i < LB_Multi->topLevelItemCount(); ++i)
        if (LB_Multi->topLevelItem(i)->isSelected()) chosen.push_back(i);
    filter_ = FilterOfRows(rows_, chosen);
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
    if (analysis_.Counts[kindBauteil] == 1 && analysis_.Total() == 1) {
        const TElement* component = analysis_.Applicable.front();
        in.OneComponentWithContacts = component->Members() && HoldsContact(*component->Members());
    }
    for (size_t i = 0; i < categories_.size(); ++i) {
        const bool shown = CategoryShown(categories_[i]->Id(), in);
        visible_[i] = shown;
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
        ctx.PageArea = {0, 0, float(page.PageWidth * 10), float(page.PageHeight * 10)};
    }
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
    if (analysis_.Applicable.empty() || mode_.Presets || mode_.Library) return true;
    if (!editor_) return false;
    std::unordered_set<const TElement*> onPage;
    onPage.reserve(size_t(editor_->Page().ElementCount()) * 2);
    CollectTree(editor_->Page().Elements(), onPage);
    for (const TElement* element : analysis_.Applicable)
        if (!onPage.count(element)) return false;
    return true;
}

// ---- the edit cycle -------------------------------------------------------------------------

TPropertyCategory* TEigenschaftenPanel::CategoryOf(const QObject* sender) const {
    for (TPropertyCategory* category : categories_)
        if (category->Owns(sender)) return category;
    return nullptr;
}

void TEigenschaftenPanel::RecordUndoStep() {
    if (!mode_.Presets && !mode_.Library && Hooks.BeforeFirstChange) Hooks.BeforeFirstChange();
}

void TEigenschaftenPanel::ApplyChange(QObject* sender) {
    if (updating_) return;
    TPropertyCategory* category = CategoryOf(sender);
    if (!category) return;
    if (category->IsPageCategory()) {
        // The page is edited only while no element is shown.
        if (!analysis_.Applicable.empty()) return;
        firstChange_ = false;
        if (category->WritePage(sender, *page_) && Hooks.PageChanged) Hooks.PageChanged(*page_);
        if (Hooks.AfterChange) Hooks.AfterChange();
        return;
    }
    if (analysis_.Applicable.empty()) return;
    if (!ElementsAlive()) {
        // Never touch elements of an earlier selection.
        ForceRefresh();
        if (Hooks.SelectionGone) Hooks.SelectionGone();
        return;
    }
    if (firstChange_) {
        firstChange_ = false;
        if (category->RecordsUndo(sender)) RecordUndoStep();
    }
    const TCategoryContext ctx = Context();
    category->BeginWrite(sender, ctx);
    TWriteResult result;
    for (TElement* element : analysis_.Applicable)
        if (category->Covers(*element)) result |= category->Write(sender, *element, ctx);
    if (result.Changed) {
        if (Hooks.ElementsChanged) Hooks.ElementsChanged(result.Geometry);
        if (mode_.Library && Hooks.LibraryChanged) Hooks.LibraryChanged();
    }
    if (result.Changed || result.Refill) Refresh();
    if (Hooks.AfterChange) Hooks.AfterChange();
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
    QPointer<QLineEdit> field = findChild<QLineEdit*>(QStringLiteral("E_Massstab"));
    if (!field) return;
    const QColor plain = palette().color(QPalette::Base);
    const auto step = [field, plain](const auto& self, int left) -> void {
        if (!field || field->hasFocus()) return;
        SetBase(field, left % 2 == 0 || left == 0 ? kBlinkColour : plain);
        if (left == 0) return; // stays marked until the field gets the focus
        QTimer::singleShot(kBlinkMs, field, [self, left] { self(self, left - 1); });
    };
    step(step, kBlinkSteps);
}

QMap<QString, bool> TEigenschaftenPanel::CollapsedStates() const {
    QMap<QString, bool> states;
    for (const TPropertyCategory* category : categories_)
        states.insert(category->objectName(), category->Collapsed());
    return states;
}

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
        SetSelection(std::vector<TElement*>(selection_), mode_);
    }
}

} // namespace velto
