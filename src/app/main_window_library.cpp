// The main window's part of the library: the library panel in the layout, its settings, the
// starter library on a first start, placing an entry dragged from the panel onto the page
// (with automatic numbering and the value request), and the commands that copy from the drawing
// into the library.
#include "app/main_window.h"

#include "app/value_dlg.h"
#include "base/byte_stream.h"
#include "base/translation_table.h"
#include "document/document.h"
#include "document/element_stream.h"
#include "document/load_hooks.h"
#include "editor/clipboard.h"
#include "editor/editor.h"
#include "editor/paste_fixups.h"
#include "editor/scroll_box.h"
#include "library/bibo.h"
#include "library/library_drag.h"
#include "library/library_entries.h"
#include "library/library_panel.h"
#include "model/bauteil.h"
#include "properties/properties_panel.h"
#include "tools/next_free_number.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSplitter>

namespace velto {
namespace {

// Non-owning pointers to the pages in document order; they stay valid only while the document
// keeps those pages.
std::vector<TPage*> PagesOf(const TDocument& document) {
    std::vector<TPage*> pages;
    for (const TPagePtr& page : document.Pages()) pages.push_back(page.get());
    return pages;
}

// Components of a list at every depth (groups and symbols entered).
void CollectComponents(const TElementList& list, std::vector<TElement*>& out) {
    // The recursion also enters each component's members, so a component nested in a group or
    // another component is listed too, and always after the element that contains it.
    for (const TElementPtr& e : list) {
        if (e->Kind == kindBauteil) out.push_back(e.get());
        if (const TElementList* members = e->Members()) CollectComponents(*members, out);
    }
}

// Every placed clip gives way to its elements, at its place in the list and selected. Returns
// the placed top-level elements afterwards.
std::vector<TElement*> DissolveClips(TPage& page, const std::vector<TElement*>& placed) {
    // Example: placed = [A, clip C, B] with C at page index 5 holding m1 and m2; C is taken out,
    // m1 goes to index 5 and m2 to 6, and the result is [A, m1, m2, B]. Non-components and
    // non-clips pass through unchanged.
    std::vector<TElement*> result;
    for (TElement* element : placed) {
        auto* component = dynamic_cast<TBauteil*>(element);
        if (!component || !IsLibraryClip(*component)) {
            result.push_back(element);
            continue;
        }
        // The index has to be read before Take, because afterwards the component is no longer on
        // the page.
        int at = page.IndexOf(component);
        TElementPtr clip = page.Take(component);
        // Here `clip` owns the taken component and keeps it alive to the end of this iteration, so
        // its members can still be moved out; if Take yields nothing, the clip is skipped and none
        // of its members reach the result.
        if (!clip) continue;
        for (TElementPtr& member : *component->Symbol.Members()) {
            member->SetSelected(true);
            result.push_back(page.Insert(at++, std::move(member)));
        }
    }
    return result;
}

} // namespace

// ---- layout and settings ----

void TForm1::BuildLibraryPanel() {
    // The form keeps aliases to the panel and its two inner widgets under their old member names.
    library_ = new TLibraryPanel(centralWidget(), Splitter1);
    Bibo_panel = library_;
    ScrollBox_Bibo = library_->ScrollBox_Bibo;
    P_BiboChildren = library_->P_BiboChildren;
    // The defaults have to come first: assigning Hooks afterwards would overwrite the value
    // question set next.
    library_->Hooks = DefaultLibraryHooks(this);
    library_->Hooks.AskValueText = [this](const QString& title,
                                          const QString& text) -> std::optional<QString> {
        // Cancelling gives nullopt; confirming gives the edited text, which may be empty.
        QString value = text;
        if (!AskText(this, title, value)) return std::nullopt;
        return value;
    };
    // True as soon as any open editor is editing a component.
    library_->ComponentEditorActive = [this] {
        for (const TEditor* editor : editors_)
            if (editor->ComponentEditing()) return true;
        return false;
    };
    // Moves delta pixels from the work area to the library pane: sizes [200, 800] with delta 50
    // become [250, 750], and the total stays the same.
    library_->ResizePanel = [this](int delta) {
        QList<int> sizes = Splitter1->sizes();
        if (sizes.size() < 2) return;
        sizes[0] += delta;
        sizes[1] -= delta;
        Splitter1->setSizes(sizes);
    };
    library_->AddDrawingPage = [this](const QString& name, TElementList elements, int width,
                                      int height) {
        AddLibraryDrawingPage(name, std::move(elements), width, height);
    };
    TBibo& bibo = library_->Bibo();
    // Entries under edit are shown in the properties panel's library mode; each change there
    // saves the library page.
    bibo.OnShowProperties = [this](const std::vector<TBauteil*>& entries) {
        if (ShowLibraryPropertiesHook) ShowLibraryPropertiesHook(entries);
        if (!eigenschaften_) return;
        // The panel is docked only when it is neither docked nor floating already.
        if (!PropertiesDocked() && !PropertiesFloating()) ShowPropertiesDocked();
        eigenschaften_->ForceRefresh();
        RefreshPropertiesPanel();
    };
    bibo.OnLeaveEdit = [this] {
        if (LibraryEditEndedHook) LibraryEditEndedHook();
        if (!eigenschaften_) return;
        eigenschaften_->ForceRefresh();
        RefreshPropertiesPanel();
    };
    // The drag asks PageEditorAt for the editor under the pointer, BeginPlacing to paste the
    // dragged stream there, and PlacingDone once the parts have been dropped.
    TLibraryDrag& drag = bibo.Drag();
    drag.PageEditorAt = [this](QPoint global) { return PageEditorAt(global); };
    drag.BeginPlacing = [this](TEditor& editor, const QByteArray& stream) {
        return BeginLibraryPlacing(editor, stream);
    };
    drag.PlacingDone = [this](TEditor& editor) { LibraryPlacingDone(editor); };
}

// ---- commands ----

void TForm1::BuildLibraryCommands() {
    AddCommand(Bauteil1, QStringLiteral("BauteilBiboCopy"), 1604, {},
               [this] { BauteilBiboCopyClick(); });
    if (Plan_Popup) {
        Plan_Popup->addSeparator();
        AddCommand(Plan_Popup, QStringLiteral("BauteilBiboCopy2"), 2031, {},
                   [this] { BauteilBiboCopyClick(); });
        AddCommand(Plan_Popup, QStringLiteral("AlsGruppeKopieren"), 2035, {},
                   [this] { AlsGruppeKopierenClick(); });
    }
}

// Copies the selected components, also those inside groups, as an element stream into the library;
// nothing happens while the editor is placing or editing a component.
void TForm1::BauteilBiboCopyClick() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing || editor->ComponentEditing()) return;
    TElementQuery query;
    query.Kinds = KindSet({kindBauteil});
    query.IntoGroups = true;
    query.SelectedOnly = true;
    std::vector<TElement*> found = editor->Page().ElementsOfKinds(query);
    std::vector<const TElement*> components;
    // A component whose parent stays behind goes without its parent link, which the drawing
    // keeps.
    std::vector<std::pair<TBauteil*, int32_t>> unlinked;
    for (TElement* e : found) {
        // The static cast holds because the query returned only kindBauteil elements.
        auto* component = static_cast<TBauteil*>(e);
        components.push_back(component);
        const TBauteil* parent = component->Parent();
        const bool parentCopied =
            parent && std::find(found.begin(), found.end(), parent) != found.end();
        // Example: a selected child with ParentId 7 whose parent is not selected is written with
        // ParentId 0 and gets 7 back afterwards; if the parent is selected too, the link goes
        // along.
        if (component->ParentId != 0 && !parentCopied) {
            unlinked.emplace_back(component, component->ParentId);
            component->ParentId = 0;
        }
    }
    // Nothing selected means nothing was unlinked either, so returning here leaves the drawing
    // untouched.
    if (components.empty()) return;
    TByteWriter out;
    WriteElementStream(out, components, TWriteContext{});
    // The parent ids go back before the library is touched, so the drawing ends up unchanged.
    for (auto [component, parentId] : unlinked) component->ParentId = parentId;
    library_->AddToLibrary(out.TakeData());
}

// Clones every selected element, clears the selection and form-sheet flags on the clones only, and
// sends them as one clip.
void TForm1::AlsGruppeKopierenClick() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing || editor->ComponentEditing()) return;
    TElementList copies;
    for (const TElement* e : editor->Page().SelectedElements()) {
        TElementPtr copy = e->Clone();
        copy->SetSelected(false);
        copy->SetFormSheet(false);
        copies.push_back(std::move(copy));
    }
    if (copies.empty()) return;
    // The selection goes into the library as one clip; the drawing stays as it is.
    const std::unique_ptr<TBauteil> clip = MakeLibraryClip(std::move(copies));
    TByteWriter out;
    WriteElementStream(out, std::vector<const TElement*>{clip.get()}, TWriteContext{});
    library_->AddToLibrary(out.TakeData());
}

// ---- dragging an entry onto the page ----

TEditor* TForm1::PageEditorAt(QPoint global) const {
    // No target while there is no visible current editor, a mouse button is held in it or it is
    // creating an element.
    TEditor* editor = CurrentEditor();
    if (!editor || !editor->isVisible() || editor->LeftDown || editor->Creating) return nullptr;
    const QWidget* viewport = ScrollBox_Editor->viewport();
    // The point must lie inside the viewport as well as the editor: a point over a part of the
    // editor scrolled out of view fails the first test.
    if (!viewport->rect().contains(viewport->mapFromGlobal(global))) return nullptr;
    if (!editor->rect().contains(editor->mapFromGlobal(global))) return nullptr;
    return editor;
}

bool TForm1::BeginLibraryPlacing(TEditor& editor, const QByteArray& stream) {
    // Only the current editor takes a drop, and not while it is already placing.
    if (&editor != CurrentEditor() || editor.Mode() == TToolMode::Placing) return false;
    TPasteOptions options;
    options.FormSheetEditing = editor.FormSheetEditing();
    options.ComponentEditor = editor.ComponentEditing();
    options.ComponentPageNumbers = document_->ComponentPageNumbers;
    options.Language = languageIndex_;
    options.View = editor.ViewContext();
    options.PendingStream = stream;
    // The paste carries the editor's editing state, the document's page-number setting, the
    // language and the dragged stream.
    TPastedContent content = Paste(editor.Page(), editor.Undo(), TClipboardEnv{}, std::move(options));
    // An empty paste returns false, so the drag does not turn into placing.
    if (content.IsEmpty()) return false;
    FixUpPastedElements(PagesOf(*document_), content.Loaded, editor.ComponentEditing());
    // libraryPlaced_ keeps the top-level parts with clips dissolved, for LibraryPlacingDone to
    // read.
    libraryPlaced_ = DissolveClips(editor.Page(), content.Elements);
    // Automatically numbered components take the next free number of their prefix on this
    // page, before they follow the pointer.
    for (TElement* element : libraryPlaced_)
        if (auto* component = dynamic_cast<TBauteil*>(element))
            NumberPlacedComponent(editor.Page().Elements(), *component,
                                  editor.ResolveTextVariables);
    StartPlacing(&editor, false);
    return true;
}

// Parts no longer on the page are skipped; the question goes to the first remaining component with
// children, otherwise to the last remaining part if that is a component.
void TForm1::LibraryPlacingDone(TEditor& editor) {
    const TPage& page = editor.Page();
    TBauteil* asking = nullptr;
    TElement* last = nullptr;
    for (TElement* element : libraryPlaced_) {
        if (page.IndexOf(element) < 0) continue;
        last = element;
        auto* component = dynamic_cast<TBauteil*>(element);
        if (component && !component->Children().empty() && !asking) asking = component;
    }
    // Cleared before any question, so no stale pointers stay behind.
    libraryPlaced_.clear();
    if (!asking) asking = dynamic_cast<TBauteil*>(last);
    // Asks only for a component marked AskOnInsert while a value hook is set; the title is message
    // 8200 and the start text is the current source text.
    if (asking && asking->AskOnInsert && library_->Hooks.AskValueText) {
        const std::optional<QString> value =
            library_->Hooks.AskValueText(GetText(8200), asking->ValueText.SourceText);
        if (value) {
            asking->ValueText.SetText(*value, editor.ResolveTextVariables);
            asking->ValueText.Refit(editor.ResolveTextVariables);
            // The children's identifier and value texts are refitted too after the parent's value
            // changed.
            for (TBauteil* child : asking->Children()) {
                child->IdentifierText.Refit(editor.ResolveTextVariables);
                child->ValueText.Refit(editor.ResolveTextVariables);
            }
            editor.ElementsChanged();
            editor.FullRepaint();
        }
    }
    UpdateCommandStates();
    SchedulePropertiesRefresh(); // the panel shows where the parts came to lie
}

// ---- copy to page ----

void TForm1::AddLibraryDrawingPage(const QString& name, TElementList elements, int width,
                                   int height) {
    // The new page is expected to be the current one afterwards; with no current editor the
    // elements are dropped.
    AddPage();
    TEditor* editor = CurrentEditor();
    if (!editor) return;
    TPage& page = editor->Page();
    page.PageName = name;
    page.PageWidth = width;
    page.PageHeight = height;
    std::vector<TElement*> components;
    // The components are collected before the list is moved into the page; the pointers stay valid
    // because the page then owns the elements.
    CollectComponents(elements, components);
    for (TElementPtr& e : elements) {
        e->SetSelected(false);
        e->SetFormSheet(false);
    }
    page.AppendAll(std::move(elements));
    // Parent links are resolved against all pages once the new elements are on theirs.
    ResolveParentRelations(PagesOf(*document_), components);
    RefreshTabCaptions();
    RefreshPageList();
    editor->ElementsChanged();
    editor->ZoomPage();
    editor->FullRepaint();
}

} // namespace velto
