// The properties panel in the main window: docked in P_Eigenschaften (header Panel7 with
// SB_EigenschaftenFree and SB_EigenschaftenX) or floating in a window of its own, switched by
// TB_Eigenschaften; what it shows after every selection change, page switch, undo and redo; the
// hooks through which its changes reach the page (undo steps, repaint, page properties, presets);
// the text tools that end in its text field; "Page properties" from every route; the presets of
// Settings > Presets; the form-sheet generator and the check for elements outside the page.
#include "app/main_window.h"

#include "app/tool_column.h"
#include "base/presets.h"
#include "base/translation_table.h"
#include "document/document.h"
#include "document/page.h"
#include "document/page_order.h"
#include "editor/editor.h"
#include "editor/undo_history.h"
#include "library/bibo.h"
#include "library/library_panel.h"
#include "model/bauteil.h"
#include "model/element.h"
#include "properties/form_sheet_dlg.h"
#include "properties/outside_page.h"
#include "properties/preset_templates.h"
#include "properties/properties_panel.h"
#include "ui/colour_dialog.h"
#include "ui/message_box.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace velto {
namespace {

constexpr int kFloatOffset = 10;

// The preset a tool mode shows while nothing is selected.
std::optional<TPresetGroup> PresetGroupOfMode(TToolMode mode) {
    switch (mode) {
    case TToolMode::Rectangle:
    case TToolMode::Circle:
    case TToolMode::Polygon:
        return TPresetGroup::Area;
    case TToolMode::Line:
        return TPresetGroup::Line;
    case TToolMode::Text:
        return TPresetGroup::Text;
    case TToolMode::Junction:
        return TPresetGroup::SolderPoint;
    case TToolMode::TextFrame:
        return TPresetGroup::TextRect;
    case TToolMode::Bezier:
        return TPresetGroup::Bezier;
    case TToolMode::Dimension:
        return TPresetGroup::Dimension;
    case TToolMode::Freehand:
        return TPresetGroup::Freehand;
    default:
        return std::nullopt;
    }
}

// Clicks on a label of the status bar.
class TClickFilter : public QObject {
public:
    TClickFilter(QObject* parent, std::function<void()> click)
        : QObject(parent), click_(std::move(click)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease ||
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        click_();
        return true;
    }

private:
    std::function<void()> click_;
};

// Mouse and key releases on a page editor: a drag, a nudge or a key command has ended.
class TEditEndWatcher : public QObject {
public:
    TEditEndWatcher(QObject* editor, std::function<void()> ended)
        : QObject(editor), ended_(std::move(ended)) {
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease)
            ended_();
        return false;
    }

private:
    std::function<void()> ended_;
};

} // namespace

struct TForm1::TPropertiesState {
    QWidget* Window = nullptr;         // the floating window (a child of the main window)
    TElementPtr Template;              // the preset template the panel shows
    TPresetGroup Group = TPresetGroup::Line;
    std::optional<TPresetGroup> MenuPreset; // chosen in Settings > Presets
    TElementeAusserhalbDlg* Outside = nullptr;
    bool RefreshPending = false;       // a read of the shown elements' values is queued
};

void TForm1::TPropertiesStateDeleter::operator()(TPropertiesState* state) const {
    delete state;
}

QWidget* TForm1::PropertiesWindow() const {
    return propertiesState_ ? propertiesState_->Window : nullptr;
}

// ---- building ---------------------------------------------------------------------------------

void TForm1::BuildPropertiesPanel() {
    propertiesState_.reset(new TPropertiesState);
    auto* column = new QVBoxLayout(P_Eigenschaften);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Panel7 = new QWidget(P_Eigenschaften);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    Panel7->setAutoFillBackground(true);
    auto* header = new QHBoxLayout(Panel7);
    header->setContentsMargins(4, 2, 2, 2);
    auto* caption = new QLabel(GetText(4031), Panel7);
    caption->setObjectName(QStringLiteral("L_Eigenschaften"));
    SB_EigenschaftenFree = new QToolButton(Panel7);
    SB_EigenschaftenFree->setObjectName(QStringLiteral("SB_EigenschaftenFree"));
    SB_EigenschaftenFree->setText(QStringLiteral("\u2197"));
    SB_EigenschaftenX = new QToolButton(Panel7);
    SB_EigenschaftenX->setObjectName(QStringLiteral("SB_EigenschaftenX"));
    SB_EigenschaftenX->setText(QStringLiteral("X"));
    header->addWidget(caption, 1);
    header->addWidget(SB_EigenschaftenFree);
    header->addWidget(SB_EigenschaftenX);
    column->addWidget(Panel7);
    eigenschaften_ = new TEigenschaftenPanel(P_Eigenschaften);
    column->addWidget(eigenschaften_, 1);
    connect(SB_EigenschaftenX, &QToolButton::clicked, this, &TForm1::SB_EigenschaftenXClick);
    connect(SB_EigenschaftenFree, &QToolButton::clicked, this,
            &TForm1::SB_EigenschaftenFreeClick);

    auto* window = new QWidget(this, Qt::Tool);
    window->setObjectName(QStringLiteral("EigenschaftenFloat"));
    window->setWindowTitle(GetText(4031));
    auto* floating = new QVBoxLayout(window);
    floating->setContentsMargins(0, 0, 0, 0);
    window->hide();
    propertiesState_->Window = window;

    InstallPropertiesHooks();
    // The picture explorer's button waits for the explorer's command.
    if (!Command(QStringLiteral("BitmapExplorer1")))
        if (auto* explorer = eigenschaften_->findChild<QWidget*>(QStringLiteral("B_BitmapExplorer")))
            explorer->hide();
    ShowPagePropertiesHook = [this] { ShowPageProperties(); };
    FormSheetGeneratorHook = [this] { FormblattCreateClick(); };
    // A click on the scale or the unit of the status bar shows the page's scale.
    auto* scaleClick = new TClickFilter(this, [this] {
        ShowPageProperties();
        eigenschaften_->ShowCategory(TCategoryId::Massstab);
        eigenschaften_->BlinkScaleField();
    });
    L_Massstab->installEventFilter(scaleClick);
    L_Einheit->installEventFilter(scaleClick);
}

void TForm1::InstallPropertiesHooks() {
    TPanelHooks& hooks = eigenschaften_->Hooks;
    hooks.BeforeFirstChange = [this] {
        TEditor* editor = eigenschaften_->Editor();
        if (!editor || editor->Creating) return;
        // A text or text frame just placed already has its step: typing its words adds none.
        if (editor->Mode() == TToolMode::Text || editor->Mode() == TToolMode::TextFrame) return;
        editor->UndoHistory().RecordKeepingSelection(editor->Page(),
                                                     document_->ComponentPageNumbers);
    };
    hooks.ElementsChanged = [this](bool geometry) {
        TEditor* editor = eigenschaften_->Editor();
        if (!editor) return;
        editor->ElementsChanged();
        if (geometry) {
            editor->InvalidateSnapIndex();
            if (editor->Mode() == TToolMode::Select) editor->ShowSelectionHandles();
        }
    };
    hooks.PageChanged = [this](const TPageProperties& page) {
        const TPagePropertyChanges changes = ApplyPageProperties(page);
        if (TEditor* editor = CurrentEditor()) {
            const TPage& shown = editor->Page();
            eigenschaften_->SetScale({shown.ScaleFactor, shown.LengthUnitName()});
        }
        eigenschaften_->SetPageProperties(CurrentPageProperties());
        if (changes.Size) CheckElementsOutsidePage();
    };
    hooks.AfterChange = [this] {
        TPropertiesState& state = *propertiesState_;
        if (eigenschaften_->Mode().Presets) {
            // The template's values become the presets of new elements at once.
            if (state.Template) StorePresetTemplate(state.Group, *state.Template, CurrentPresets());
            return;
        }
        document_->Modified = true;
        UpdateCommandStates();
    };
    hooks.Command = [this](const QString& command, QWidget* source) {
        if (RunComponentPanelCommand(command, source)) return;
        if (command == QLatin1String("Ausrichten")) {
            if (Popup_Ausrichten && source)
                Popup_Ausrichten->popup(source->mapToGlobal(QPoint(0, source->height())));
        } else if (command == QLatin1String("FormblattCreate")) {
            FormblattCreateClick();
        } else if (command == QLatin1String("FormblattAuto")) {
            AutoZoneGridClick();
        } else if (command == QLatin1String("BitmapExplorer")) {
            if (QAction* explorer = Command(QStringLiteral("BitmapExplorer1"))) explorer->trigger();
        }
    };
    // The commands above and those of the component editor's file; a category button of any
    // other command stays hidden until its handler joins them.
    hooks.RunsCommand = [](const QString& command) {
        static const QStringList run = {QStringLiteral("Ausrichten"),
                                        QStringLiteral("FormblattCreate"),
                                        QStringLiteral("FormblattAuto"),
                                        QStringLiteral("BitmapExplorer"),
                                        QStringLiteral("ExText"),
                                        QStringLiteral("ComponentEditor")};
        return run.contains(command);
    };
    hooks.LibraryElements = [this]() -> const TElementList* {
        return library_ ? &library_->Bibo().Page().Elements() : nullptr;
    };
    hooks.ChooseColour = [this](QColor& colour) {
        if (AskColourHook) return AskColourHook(colour);
        return ChooseColour(this, colour, settingsFolder_);
    };
    hooks.TypingFinished = [this] {
        if (TEditor* editor = CurrentEditor()) editor->setFocus();
    };
    hooks.SelectionGone = [this] { RefreshPropertiesPanel(); };
    hooks.LibraryChanged = [this] {
        if (library_) library_->Bibo().EntriesEdited();
    };
}

void TForm1::ConnectPropertiesPanel(TEditor* editor) {
    connect(editor, &TEditor::SelectionChanged, this, [this, editor] {
        if (editor != CurrentEditor()) return;
        propertiesState_->MenuPreset.reset();
        // Selecting in the drawing ends the editing of library entries.
        if (library_ && !editor->Page().SelectedElements().empty()) library_->Bibo().LeaveEdit();
        RefreshPropertiesPanel();
    });
    // A tool chosen with nothing selected shows its presets; the select tool the page.
    connect(editor, &TEditor::ModeChanged, this, [this, editor] {
        if (editor == CurrentEditor()) RefreshPropertiesPanel();
    });
    // A page editor that goes takes its elements along: the panel forgets them first.
    connect(editor, &QObject::destroyed, this, [this] {
        if (eigenschaften_) eigenschaften_->ForceRefresh();
    });
    const auto focusTyping = [this, editor] {
        if (editor != CurrentEditor()) return;
        if (!PropertiesDocked() && !PropertiesFloating()) ShowPropertiesDocked();
        RefreshPropertiesPanel();
        eigenschaften_->FocusTypingField();
    };
    connect(editor, &TEditor::TextInputRequested, this, focusTyping);
    connect(editor, &TEditor::TextFrameInputRequested, this, [this, editor, focusTyping] {
        // The new frame (the last element of the layer being edited) is shown and edited.
        TPage& page = editor->Page();
        const int last = editor->FormSheetEditing() ? page.FormSheetBlockEnd() - 1
                                                    : page.ElementCount() - 1;
        if (last >= 0 && page.ElementAt(last)->Kind == kindTextRect) {
            for (TElement* selected : page.SelectedElements())
                selected->SetSelected(false);
            page.ElementAt(last)->SetSelected(true);
        }
        focusTyping();
    });
    connect(editor, &TEditor::PropertiesRequested, this, [this, editor] { ShowElementProperties(editor); });
    // Elements moved, turned or resized in the page (by the mouse, keys or commands) show their
    // new values once the change is done.
    new TEditEndWatcher(editor, [this, editor] {
        if (editor == CurrentEditor()) SchedulePropertiesRefresh();
    });
}

void TForm1::SchedulePropertiesRefresh() {
    if (!eigenschaften_ || !propertiesState_ || propertiesState_->RefreshPending) return;
    propertiesState_->RefreshPending = true;
    QTimer::singleShot(0, this, [this] {
        propertiesState_->RefreshPending = false;
        if (!eigenschaften_->isVisible()) return;
        const TPanelMode& mode = eigenschaften_->Mode();
        if (mode.Presets || mode.Library) return;
        // The panel's own changes need no read, and reading would disturb the field typed in.
        if (QWidget* focus = QApplication::focusWidget(); focus && eigenschaften_->isAncestorOf(focus))
            return;
        eigenschaften_->Refresh();
    });
}

// ---- what the panel shows -----------------------------------------------------------------------

void TForm1::RefreshPropertiesPanel() {
    if (!eigenschaften_ || !propertiesState_) return;
    TEditor* editor = CurrentEditor();
    if (!editor) {
        eigenschaften_->SetEditor(nullptr);
        eigenschaften_->SetSelection({});
        return;
    }
    // Nothing changes while an element is being built by several clicks.
    if (editor->Creating) return;
    // A hidden panel forgets its elements and asks for them when it is shown again.
    if (!eigenschaften_->isVisible()) {
        eigenschaften_->ForceRefresh();
        return;
    }
    // The component editor's page shows its own elements, also for a library entry.
    if (!editor->ComponentEditing() && ShowLibraryEntries()) return;
    eigenschaften_->SetEditor(editor);
    const TPage& page = editor->Page();
    eigenschaften_->SetScale({page.ScaleFactor, page.LengthUnitName()});
    eigenschaften_->SetPageProperties(PagePropertiesOf(page));
    TPanelMode mode;
    mode.ComponentPage = editor->ComponentEditing();
    TPropertiesState& state = *propertiesState_;
    std::vector<TElement*> selection = page.SelectedElements();
    std::optional<TPresetGroup> preset = state.MenuPreset;
    if (!preset && selection.empty()) preset = PresetGroupOfMode(editor->Mode());
    if (!preset) {
        eigenschaften_->SetSelection(selection, mode);
        state.Template.reset(); // after the panel let go of it
        return;
    }
    // A template made from the presets as they are now; the old one goes after the panel took
    // the new one.
    TElementPtr made = MakePresetTemplate(*preset);
    mode.Presets = true;
    mode.PresetTitle = PresetTitleMessage(*preset);
    eigenschaften_->SetSelection({made.get()}, mode);
    state.Template = std::move(made);
    state.Group = *preset;
}

// The library entries under edit, when there are some, in the panel's library mode.
bool TForm1::ShowLibraryEntries() {
    if (!library_) return false;
    const std::vector<TBauteil*> entries = library_->Bibo().EditedEntries();
    if (entries.empty()) return false;
    TPanelMode mode;
    mode.Library = true;
    eigenschaften_->SetEditor(nullptr);
    eigenschaften_->SetSelection(std::vector<TElement*>(entries.begin(), entries.end()), mode);
    return true;
}

void TForm1::PropertiesElementsReplaced() {
    if (eigenschaften_) eigenschaften_->ForceRefresh();
}

void TForm1::ShowPageProperties() {
    TEditor* editor = CurrentEditor();
    if (!editor || !eigenschaften_) return;
    if (editor->Mode() != TToolMode::Select) TB_Standard->click();
    editor->ClearSelectionAndHandles();
    propertiesState_->MenuPreset.reset();
    if (!PropertiesDocked() && !PropertiesFloating()) ShowPropertiesDocked();
    eigenschaften_->ForceRefresh();
    RefreshPropertiesPanel();
    UpdateCommandStates();
    eigenschaften_->ShowCategory(TCategoryId::Blatt);
}

void TForm1::VorgabenClick(int tag) {
    if (tag < int(TPresetGroup::Line) || tag > int(TPresetGroup::SolderPoint)) return;
    if (!PropertiesDocked() && !PropertiesFloating()) ShowPropertiesDocked();
    propertiesState_->MenuPreset = TPresetGroup(tag);
    RefreshPropertiesPanel();
}

// ---- docking ----------------------------------------------------------------------------------

bool TForm1::PropertiesDocked() const {
    return P_Eigenschaften && !P_Eigenschaften->isHidden();
}

bool TForm1::PropertiesFloating() const {
    return propertiesState_ && propertiesState_->Window && !propertiesState_->Window->isHidden();
}

void TForm1::TB_EigenschaftenClick() {
    const bool docked = PropertiesDocked();
    propertiesState_->Window->hide();
    if (docked)
        SB_EigenschaftenXClick();
    else
        ShowPropertiesDocked();
}

void TForm1::ShowPropertiesDocked() {
    QWidget* window = propertiesState_->Window;
    window->hide();
    if (eigenschaften_->parentWidget() != P_Eigenschaften) {
        eigenschaften_->setParent(P_Eigenschaften);
        static_cast<QVBoxLayout*>(P_Eigenschaften->layout())->addWidget(eigenschaften_, 1);
        eigenschaften_->show();
    }
    P_Eigenschaften->show();
    if (TB_Eigenschaften) TB_Eigenschaften->setChecked(true);
    eigenschaften_->ForceRefresh();
    RefreshPropertiesPanel();
}

void TForm1::SB_EigenschaftenXClick() {
    RememberPropertiesWidth();
    P_Eigenschaften->hide();
    if (TB_Eigenschaften) TB_Eigenschaften->setChecked(false);
}

// The panel leaves the docked place for its own window, placed over the docked panel moved 10
// pixels left and down, with its size.
void TForm1::SB_EigenschaftenFreeClick() {
    QWidget* window = propertiesState_->Window;
    const QPoint at =
        P_Eigenschaften->mapToGlobal(QPoint(0, 0)) + QPoint(-kFloatOffset, kFloatOffset);
    const QSize size = P_Eigenschaften->size();
    RememberPropertiesWidth();
    eigenschaften_->setParent(window);
    window->layout()->addWidget(eigenschaften_);
    eigenschaften_->show();
    SB_EigenschaftenXClick();
    window->move(at);
    window->resize(size);
    window->show();
}

// ---- form sheet and elements outside the page -------------------------------------------------

void TForm1::FormblattCreateClick() {
    TEditor* editor = CommandEditor();
    if (!editor) return;
    TFormblattCreateDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    const TFormSheetRun run = GenerateFormSheet(*editor, dialog.Options(), [this] {
        return AskQuestion(this, GetText(5060),
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    });
    if (run != TFormSheetRun::Generated) return;
    document_->Modified = true;
    emit editor->SelectionChanged();
    CheckElementsOutsidePage();
}

void TForm1::CheckElementsOutsidePage() {
    TEditor* editor = CurrentEditor();
    if (!editor) return;
    TPropertiesState& state = *propertiesState_;
    const int index = document_->CurrentPageIndex();
    const std::vector<TElement*> outside = ElementsOutsidePage(editor->Page(), editor->ViewContext());
    if (outside.empty()) {
        if (state.Outside) state.Outside->hide();
        return;
    }
    if (!state.Outside) {
        state.Outside = new TElementeAusserhalbDlg(this);
        state.Outside->ShowPageHook = [this](int page) {
            if (page < 0 || page >= PageCount()) return;
            GoToPage(page);
            TEditor* shown = Editor(page);
            if (TB_Standard && shown->Mode() != TToolMode::Select) TB_Standard->click();
            shown->ClearSelectionAndHandles();
            for (TElement* element : ElementsOutsidePage(shown->Page(), shown->ViewContext()))
                element->SetSelected(true);
            shown->ShowSelectionHandles();
            emit shown->SelectionChanged();
        };
    }
    state.Outside->SetRows({{index, PageDisplayName(index), int(outside.size())}});
    state.Outside->show();
    state.Outside->raise();
}

} // namespace velto
