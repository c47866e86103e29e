// The component editor: a component's symbol on a page of its own, the reduced window around it
// and the way back into the component (on its page or in the library).
#include "app/main_window.h"
#include "app/link_lookups_install.h"
#include "app/tool_column.h"

#include "base/byte_stream.h"
#include "base/translation_table.h"
#include "document/document.h"
#include "document/element_stream.h"
#include "document/page.h"
#include "editor/clipboard.h"
#include "editor/component_editing.h"
#include "editor/editor.h"
#include "editor/scroll_box.h"
#include "editor/undo_history.h"
#include "editor/undo_recorder.h"
#include "library/bibo.h"
#include "library/library_panel.h"
#include "model/bauteil.h"
#include "model/kontakt.h"
#include "properties/properties_panel.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace velto {
namespace {

// Interval of the caption blink: each tick toggles the caption colour once, so one full white and
// blue cycle takes two ticks (2000 ms).
constexpr int kEditorBlinkMs = 1000;
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);

// Removes a component from the list that holds it, at any depth of groups and components.
bool RemoveFromList(TElementList& list, const TElement* element) {
    // The walk is depth-first. Each entry is compared before its members are searched, and the
    // first match ends the search, so only one occurrence is ever erased.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == element) {
            // Erasing invalidates the iterator, which is why the function returns at once instead
            // of going on with the loop.
            list.erase(it);
            return true;
        }
        // Members() is null for elements that hold no list. A hit inside a nested list ends the
        // whole search with true.
        if (TElementList* members = (*it)->Members(); members && RemoveFromList(*members, element))
            return true;
    }
    return false;
}

// Tries the page's own top-level removal first. Only if that fails does it descend into the member
// lists of each top-level element. True when the element was found and erased at any depth.
bool RemoveFromPage(TPage& page, const TElement* element) {
    if (page.Remove(element)) return true;
    for (int i = 0; i < page.ElementCount(); ++i)
        if (TElementList* members = page.ElementAt(i)->Members();
            members && RemoveFromList(*members, element))
            return true;
    return false;
}

// Uses the same depth-first walk as RemoveFromList but only reads. It compares pointers, so a
// different element with equal content is not found.
bool HoldsElement(const TElementList& list, const TElement* element) {
    for (const TElementPtr& e : list) {
        if (e.get() == element) return true;
        if (const TElementList* members = e->Members(); members && HoldsElement(*members, element))
            return true;
    }
    return false;
}

// Hides or shows a widget that sits in a tool bar (the tool bar's action decides).
void SetBarWidgetVisible(QWidget* widget, bool visible) {
    if (!widget) return;
    // A widget whose parent is not a tool bar is shown or hidden directly. Inside a tool bar, the
    // action that carries the widget is switched instead.
    auto* bar = qobject_cast<QToolBar*>(widget->parentWidget());
    if (!bar) {
        widget->setVisible(visible);
        return;
    }
    for (QAction* action : bar->actions())
        if (bar->widgetForAction(action) == widget) action->setVisible(visible);
}

} // namespace

void TForm1::BuildComponentEditorBar() {
    // The bar is built only once: L_BTEditor serves as the marker that it exists, so later calls
    // from EditComponent and SetComponentEditorMode return at once.
    if (L_BTEditor) return;
    auto* row = new QHBoxLayout(Panel_BTEditor);
    row->setContentsMargins(4, 2, 4, 2);
    // The caption is padded with three leading spaces; the Cancel message box trims them off again
    // for its title.
    L_BTEditor = new QLabel(QStringLiteral("   ") + GetText(5038), Panel_BTEditor);
    L_BTEditor->setObjectName(QStringLiteral("L_BTEditor"));
    QFont font = L_BTEditor->font();
    font.setBold(true);
    font.setPixelSize(16);
    L_BTEditor->setFont(font);
    // The caption starts in the same sky blue the blink falls back to on every second tick.
    L_BTEditor->setStyleSheet(QStringLiteral("color: %1;").arg(kSkyBlue.name()));
    B_BTEditorOK = new QPushButton(GetText(5040), Panel_BTEditor);
    B_BTEditorOK->setObjectName(QStringLiteral("B_BTEditorOK"));
    B_BTEditorOK->setStyleSheet(QStringLiteral("border: 2px solid #00D900; padding: 2px 10px;"));
    B_BTEditorCancel = new QPushButton(GetText(5041), Panel_BTEditor);
    B_BTEditorCancel->setObjectName(QStringLiteral("B_BTEditorCancel"));
    B_BTEditorCancel->setStyleSheet(QStringLiteral("border: 2px solid #FF4848; padding: 2px 10px;"));
    row->addWidget(L_BTEditor, 1);
    row->addWidget(B_BTEditorOK);
    row->addWidget(B_BTEditorCancel);
    // Each handler checks for itself that the innermost session belongs to the current page, so a
    // click at another moment does nothing.
    connect(B_BTEditorOK, &QPushButton::clicked, this, [this] { B_BTEditorOKClick(); });
    connect(B_BTEditorCancel, &QPushButton::clicked, this, [this] { B_BTEditorCancelClick(); });

    // The bar's caption blinks while it is shown.
    Timer_Editor = new QTimer(this);
    Timer_Editor->setObjectName(QStringLiteral("Timer_Editor"));
    Timer_Editor->setInterval(kEditorBlinkMs);
    connect(Timer_Editor, &QTimer::timeout, this, [this] {
        // The timer stops itself once the bar is hidden, so the blink never outlives the bar.
        // SetComponentEditorMode starts it again.
        if (!Panel_BTEditor->isVisible()) {
            Timer_Editor->stop();
            return;
        }
        // The phase is a function-local static, so it lasts between ticks and across shows of the
        // bar, and the blink resumes from wherever it stopped.
        static bool white = false;
        white = !white;
        L_BTEditor->setStyleSheet(
            QStringLiteral("color: %1;").arg(white ? QStringLiteral("white") : kSkyBlue.name()));
    });

    // The contact button adds a contact instead of choosing a tool.
    if (TB_Kontakt) {
        // Taking the button out of its exclusive group and making it non-checkable turns it into a
        // plain push button, so a click leaves the current tool unchanged.
        if (QButtonGroup* group = TB_Kontakt->group()) group->removeButton(TB_Kontakt);
        TB_Kontakt->setCheckable(false);
        connect(TB_Kontakt, &QAbstractButton::clicked, this, [this] { TB_KontaktClick(); });
    }
    // The protected placeholders and the shown contact names survive undo and redo.
    for (const char* name : {"Undo", "Redo"})
        if (QAction* a = Command(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, [this] {
                // Qt calls the slots of an action in connection order, so this runs after any
                // handler connected to Undo or Redo before the bar was built. It acts only on a
                // component editing page.
                TEditor* editor = CurrentEditor();
                if (!editor || !editor->ComponentEditing()) return;
                // The marks for the current language are applied again to the restored page. The
                // editor is then told its elements changed, so painting and hit tests use the new
                // list.
                RestoreComponentEditorMarks(editor->Page(), languageIndex_);
                editor->ElementsChanged();
            });
}

TBauteil* TForm1::EditedComponent() const {
    // Scans every open session, not only the innermost one. The result is null when the current
    // page is not a component editing page.
    const TEditor* editor = CurrentEditor();
    for (const TComponentSession& session : componentSessions_)
        if (session.Editor == editor) return session.Component;
    return nullptr;
}

// Opens a new editing page for the component and pushes a session for it. Sessions nest, so a
// component on an editing page can itself be edited, and each OK or Cancel pops one level.
void TForm1::EditComponent(TBauteil* component) {
    TEditor* current = CurrentEditor();
    // Ignored while the mouse button is held on the current page, so a drag in progress is never
    // cut off.
    if (!component || !current || current->LeftDown) return;
    BuildComponentEditorBar();
    // A library entry under edit needs no owner page. A session whose Owner stays null marks a
    // library edit, and the OK and Cancel handlers test exactly that.
    const bool library = library_ && library_->Bibo().UnderEdit(component);
    TComponentSession session;
    session.Component = component;
    if (!library) {
        // The component must lie on the current page (at any depth).
        if (!HoldsElement(current->Page().Elements(), component)) return;
        session.Owner = current;
    }
    // Any other tool on the page being left is ended before the new page is added.
    if (current->Mode() != TToolMode::Select) current->SetMode(TToolMode::Select);
    // The return tab is saved only when leaving a normal page. For nested sessions,
    // CloseComponentPage goes back to the previous session's editor instead.
    if (!current->ComponentEditing()) componentReturnTab_ = document_->CurrentPageIndex();

    ScrollBox_Editor->hide();
    AddPage(false, true, true);
    TEditor* editor = CurrentEditor();
    editor->SetComponentEditing(true);
    // The offset and anchor returned here are exactly what WriteBackComponent needs later to map
    // the edited elements back into the component.
    const TComponentLayout layout =
        FillComponentPage(editor->Page(), *component, languageIndex_, editor->ViewContext());
    session.Editor = editor;
    session.EditOffset = layout.EditOffset;
    // The anchor lives on the editor rather than in the session. B_BTEditorOKClick therefore reads
    // it back from the editor when the edit is finished.
    editor->ComponentAnchor = layout.Anchor;
    componentSessions_.push_back(session);
    // The window switches to the reduced menus and bar only after the session is pushed, while the
    // new page is current.
    SetComponentEditorMode(true);
    ScrollBox_Editor->show();
    editor->ElementsChanged();
    editor->ZoomElements();
    emit editor->SelectionChanged();
    editor->setFocus();
}

// Closes the current editing page and shows the page it was opened from.
void TForm1::CloseComponentPage() {
    // Precondition: at least one session. The session is copied before pop_back because the page
    // it names is closed below.
    const TComponentSession session = componentSessions_.back();
    componentSessions_.pop_back();
    ScrollBox_Editor->hide();
    const auto it = std::find(editors_.begin(), editors_.end(), session.Editor);
    // The page is closed by its index in editors_. If its editor is no longer open, nothing is
    // closed.
    if (it != editors_.end()) ClosePage(int(it - editors_.begin()), true);
    // With no session left, the saved return tab is used. Otherwise the outer session's page
    // becomes current, found by its index after the close. Example: editors_ [p0, p1, A, B];
    // closing B leaves [p0, p1, A] and back = 2.
    int back = componentReturnTab_;
    if (!componentSessions_.empty()) {
        const auto outer =
            std::find(editors_.begin(), editors_.end(), componentSessions_.back().Editor);
        back = int(outer - editors_.begin());
    }
    // The clamp keeps the index inside the page list, which may have shrunk. Example: a saved tab
    // 4 with only 4 pages left gives page 3.
    ShowPage(std::clamp(back, 0, PageCount() - 1));
    // The reduced window stays while any outer session remains.
    SetComponentEditorMode(!componentSessions_.empty());
    ScrollBox_Editor->show();
    if (eigenschaften_) eigenschaften_->ForceRefresh();
    RefreshPropertiesPanel();
    UpdateCommandStates();
}

void TForm1::B_BTEditorOKClick() {
    if (componentSessions_.empty()) return;
    // Copied because CloseComponentPage pops this session before its fields are used further down.
    TComponentSession session = componentSessions_.back();
    // Only the innermost session can be finished, only from its own page, and only while no mouse
    // drag is in progress.
    if (session.Editor != CurrentEditor() || session.Editor->LeftDown) return;
    // Content still floating under the placing tool is put down first, so it becomes part of what
    // is written back.
    if (session.Editor->Mode() == TToolMode::Placing) session.Editor->FinishCreation();
    // The owner page may have been closed during the edit. The component is still written back,
    // but no page undo is recorded and no page is refreshed.
    const bool ownerAlive =
        session.Owner &&
        std::find(editors_.begin(), editors_.end(), session.Owner) != editors_.end();
    // The whole edit is one undo step of the page that holds the component.
    if (ownerAlive) RecordUndoFunction(session.Owner->Undo())();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TComponentLayout layout;
    layout.EditOffset = session.EditOffset;
    layout.Anchor = session.Editor->ComponentAnchor;
    TBauteil* component = session.Component;
    WriteBackComponent(session.Editor->Page(), *component, layout, languageIndex_);
    QApplication::restoreOverrideCursor();
    // An empty symbol after the write back means everything was deleted on the editing page. The
    // component is then removed or deleted instead of kept.
    const bool empty = component->Symbol.Members()->empty();
    const bool library = !session.Owner;
    // The editing page closes before the library or owner is updated, so the refreshes below run
    // with the outer page current.
    CloseComponentPage();

    if (library) {
        TBibo& bibo = library_->Bibo();
        // An emptied library entry is deleted, the cells rebuilt and the library page saved, and
        // only then does the library leave its edit. A non-empty entry is only re-laid out and
        // reported as edited.
        if (empty) {
            bibo.DeleteEntry(component);
            bibo.RebuildCells();
            library_->SaveLibraryPage();
            bibo.LeaveEdit();
        } else {
            bibo.RebuildCells();
            bibo.EntriesEdited();
        }
        RefreshPropertiesPanel();
        return;
    }
    if (!ownerAlive) return;
    TEditor* owner = session.Owner;
    if (empty) {
        // RemoveFromPage also searches groups and components, since the component can sit at any
        // depth of the owner page.
        RemoveFromPage(owner->Page(), component);
    } else {
        // On a normal page the component takes the page's form sheet flag. Inside an outer editing
        // page it keeps the flag it had.
        if (!owner->ComponentEditing()) component->SetFormSheet(owner->FormSheetEditing());
        // The selection is replaced by the edited component alone.
        for (TElement* selected : owner->Page().SelectedElements()) selected->SetSelected(false);
        component->SetSelected(true);
    }
    document_->Modified = true;
    owner->ElementsChanged();
    emit owner->SelectionChanged();
    UpdateCommandStates();
}

void TForm1::B_BTEditorCancelClick() {
    if (componentSessions_.empty()) return;
    // A reference is enough here: the library flag is read before CloseComponentPage, which pops
    // the session this reference points to.
    const TComponentSession& session = componentSessions_.back();
    if (session.Editor != CurrentEditor() || session.Editor->LeftDown) return;
    // Only a page with undo steps asks before closing. An unchanged page closes without a
    // question.
    if (session.Editor->UndoHistory().UndoCount() > 0) {
        QMessageBox::StandardButton answer = QMessageBox::Cancel;
        // When a hook is set, it replaces the message box, and its answer is handled the same way.
        if (AskSaveComponentHook) {
            answer = AskSaveComponentHook();
        } else {
            QMessageBox box(QMessageBox::Question,
                            QStringLiteral("Velto - ") + L_BTEditor->text().trimmed(),
                            GetText(5036), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                            this);
            answer = QMessageBox::StandardButton(box.exec());
        }
        // Cancel keeps the editing page open, and Yes writes the component back exactly as OK
        // does. No falls through and closes the page with all its changes discarded.
        if (answer == QMessageBox::Cancel) return;
        if (answer == QMessageBox::Yes) {
            B_BTEditorOKClick();
            return;
        }
    }
    if (session.Editor->Mode() == TToolMode::Placing) session.Editor->FinishCreation();
    const bool library = !session.Owner;
    CloseComponentPage();
    if (library) RefreshPropertiesPanel();
}

void TForm1::TB_KontaktClick() {
    TEditor* editor = CurrentEditor();
    // Acts only on a component editing page, and not during a drag or while content already floats
    // under the placing tool.
    if (!editor || !editor->ComponentEditing() || editor->LeftDown ||
        editor->Mode() == TToolMode::Placing)
        return;
    std::unique_ptr<TKontakt> contact = NewEditorContact(editor->Page(), languageIndex_);
    contact->PlaceAt({-100, -100});
    // The contact is placed as a pasted element would be, without the system clipboard.
    TByteWriter out;
    // The contact is written on its own into a byte stream. Paste reads it back as PendingStream
    // rather than from the clipboard, which is why the clipboard environment passed below is
    // empty.
    WriteElementStream(out, std::vector<const TElement*>{contact.get()}, TWriteContext{});
    TPasteOptions options;
    options.ComponentEditor = true;
    options.Language = languageIndex_;
    options.View = editor->ViewContext();
    options.PendingStream = out.TakeData();
    // Paste adds the contact through the page's undo. The placing tool then carries it under the
    // pointer once, without repeat.
    const TPastedContent content =
        Paste(editor->Page(), editor->Undo(), TClipboardEnv{}, std::move(options));
    if (content.IsEmpty()) return;
    StartPlacing(editor, false);
}

void TForm1::SetComponentEditorMode(bool on) {
    // Builds the bar on first use, so Panel_BTEditor and Timer_Editor exist before they are
    // touched.
    BuildComponentEditorBar();
    Panel_BTEditor->setVisible(on);
    if (on)
        Timer_Editor->start();
    else
        Timer_Editor->stop();
    SetBarWidgetVisible(TB_Kontakt, on);
    // The normal menus are hidden and also disabled, so their shortcuts cannot fire while editing.
    // The editor menu below is switched the opposite way.
    for (QMenu* menu : {Datei1, Blatt1, Formblatt1, Einstellungen1, Bauteil1, Hilfe1}) {
        if (!menu) continue;
        menu->menuAction()->setVisible(!on);
        menu->menuAction()->setEnabled(!on);
    }
    if (BauteilEditor1) {
        BauteilEditor1->menuAction()->setVisible(on);
        BauteilEditor1->menuAction()->setEnabled(on);
    }
    // Commands found by these object names are hidden while editing; a name without a command is
    // skipped.
    for (const char* name : {"Bauteilesuchen1", "Bauteilenumerieren1", "Stcklisteerstellen1",
                             "ParentChildListeerstellen1", "Kontaktlisteerstellen1",
                             "Linklisteerstellen1", "Inhaltsverzeichnis1", "BitmapExplorer1",
                             "SetzeParent1", "ZeigeChilds", "Kontaktspiegel1"})
        if (QAction* a = Command(QString::fromLatin1(name))) a->setVisible(!on);
    // Tool bar buttons are looked up by object name. A name that finds no widget reaches
    // SetBarWidgetVisible as null and is ignored there.
    for (const char* name : {"TB_Neu", "TB_Open", "TB_Save", "TB_Print", "TB_AutoNum",
                             "TB_SList", "TB_Suche", "TB_Pages", "TB_ZoomFunction",
                             "TB_ShowParentChild", "TB_Formblatt", "TB_Update"})
        SetBarWidgetVisible(findChild<QWidget*>(QString::fromLatin1(name)), !on);
    if (Panel_Tabs) Panel_Tabs->setVisible(!on);
    // The page list and the picture explorer are only closed when editing starts; turning the mode
    // off does not show them again.
    if (on && P_Pages) P_Pages->hide();
    if (on && bitmapExplorer_) bitmapExplorer_->close();
    // No other library page may be loaded while a library entry is edited.
    if (library_)
        for (QWidget* button : {static_cast<QWidget*>(library_->SB_Bibo),
                                static_cast<QWidget*>(library_->SB_BiboSeiteUp),
                                static_cast<QWidget*>(library_->SB_BiboSeiteDown),
                                static_cast<QWidget*>(library_->SB_BiboTree),
                                static_cast<QWidget*>(library_->SB_BiboSuchen)})
            if (button) button->setEnabled(!on);
    // The page list is refreshed both when editing starts and when it ends.
    RefreshPageList();
}

void TForm1::ShowElementProperties(TEditor* editor) {
    // Requests for any page other than the current one are ignored.
    if (!editor || editor != CurrentEditor()) return;
    // With the panel already shown, docked or floating, a request for exactly one selected
    // component opens the component editor instead of the panel.
    if (PropertiesDocked() || PropertiesFloating()) {
        const std::vector<TElement*> selected = editor->Page().SelectedElements();
        if (selected.size() == 1 && selected.front()->Kind == kindBauteil) {
            EditComponent(static_cast<TBauteil*>(selected.front()));
            return;
        }
    }
    // Otherwise the panel is docked if it is hidden, refreshed, and its typing field is focused.
    if (!PropertiesDocked() && !PropertiesFloating()) ShowPropertiesDocked();
    RefreshPropertiesPanel();
    eigenschaften_->FocusTypingField();
}

bool TForm1::RunComponentPanelCommand(const QString& command, QWidget* source) {
    // The link panel gets the first chance. The result is false only for commands neither it nor
    // this method handles.
    if (RunLinkPanelCommand(*this, command, source)) return true;
    if (command == QLatin1String("ExText")) {
        // The extended text dialog for a text field of the panel, in the font the panel shows.
        auto* field = qobject_cast<QLineEdit*>(source);
        // The command counts as handled even when there is no field or panel, so nothing else runs
        // it.
        if (!field || !eigenschaften_) return true;
        QString fontName;
        if (auto* font = eigenschaften_->findChild<QComboBox*>(QStringLiteral("CB_Font")))
            fontName = font->currentText();
        QString text = field->text();
        const int selection = int(field->selectedText().size());
        // The dialog receives the selection start and length, or the caret position with length 0
        // when nothing is selected.
        const int caret = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
        if (EditExtendedText(text, caret, selection, fontName))
            eigenschaften_->TypeIntoField(field, text);
        return true;
    }
    if (command != QLatin1String("ComponentEditor")) return false;
    // The first component the panel shows: a library entry under edit, or one of the selection.
    TEditor* editor = CurrentEditor();
    // A library entry under edit wins only when the current page is not itself an editing page.
    if (library_ && !(editor && editor->ComponentEditing())) {
        const std::vector<TBauteil*> entries = library_->Bibo().EditedEntries();
        if (!entries.empty()) {
            EditComponent(entries.front());
            return true;
        }
    }
    if (!editor) return true;
    // Only the first selected component is opened; the rest of the selection is ignored.
    for (TElement* e : editor->Page().SelectedElements())
        if (e->Kind == kindBauteil) {
            EditComponent(static_cast<TBauteil*>(e));
            break;
        }
    return true;
}

} // namespace velto
