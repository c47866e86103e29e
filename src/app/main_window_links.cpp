// Parent-child links and text links in the window: the parent and children menus of the page
// popup, going to an element, following links (F8, a double click on a link mark, the sources
// popup), external links, and the parent/child display on the pages and the sheet tabs.
#include "app/main_window.h"

#include "app/sheet_tabs.h"
#include "base/translation_table.h"
#include "document/document.h"
#include "editor/editor.h"
#include "editor/hit_search.h"
#include "editor/parent_child_colouring.h"
#include "editor/scroll_box.h"
#include "editor/undo_recorder.h"
#include "model/bauteil.h"
#include "model/text.h"
#include "tools/parent_links.h"
#include "tools/text_links.h"
#include "tools/text_variables.h"
#include "ui/message_box.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QUrl>

namespace velto {
namespace {

// Keeps only the components, in their original order.
std::vector<TBauteil*> AsComponents(const std::vector<TElement*>& elements) {
    std::vector<TBauteil*> components;
    for (TElement* e : elements)
        if (auto* component = dynamic_cast<TBauteil*>(e)) components.push_back(component);
    return components;
}

// Runs f unless an element was made or freed since the menu was filled: the pointers it holds
// may be gone then.
std::function<void()> WhileUnchanged(std::function<void()> f) {
    // The epoch is read when the menu is filled and read again on the click. Example: filled at
    // epoch 12, an element freed makes it 13, and the click does nothing.
    return [f = std::move(f), epoch = TElementLifetime::Epoch()] {
        if (epoch == TElementLifetime::Epoch()) f();
    };
}

} // namespace

// ---- menus ------------------------------------------------------------------------------------

void TForm1::BuildLinkMenus() {
    // Both submenus are registered in commands_ under their names and refilled every time the page
    // popup is about to show.
    Plan_Popup->addSeparator();
    SetzeParent1 = Plan_Popup->addMenu(GetText(2015));
    SetzeParent1->setObjectName(QStringLiteral("SetzeParent1"));
    commands_.insert(QStringLiteral("SetzeParent1"), SetzeParent1->menuAction());
    ZeigeChilds = Plan_Popup->addMenu(GetText(5030));
    ZeigeChilds->setObjectName(QStringLiteral("ZeigeChilds"));
    commands_.insert(QStringLiteral("ZeigeChilds"), ZeigeChilds->menuAction());
    connect(Plan_Popup, &QMenu::aboutToShow, this, [this] {
        FillParentMenu();
        FillChildrenMenu();
    });
    // The sources popup is filled anew by ShowLinkSources each time it is shown.
    Popup_TextLinks = new QMenu(this);
    Popup_TextLinks->setObjectName(QStringLiteral("Popup_TextLinks"));
    // F8 follows the link of the selected text, wherever the focus is.
    AddCommand(nullptr, QStringLiteral("LinkFolgen1"), 0, QKeySequence(Qt::Key_F8),
               [this] { LinkFolgen1Click(); });
}

// Unlike FillParentMenu's query, this one does not enter components, so nested components are left
// out.
std::vector<TBauteil*> TForm1::SelectedComponents() const {
    const TEditor* editor = CurrentEditor();
    if (!editor) return {};
    TElementQuery query;
    query.Kinds = KindSet({kindBauteil});
    query.IntoGroups = true;
    query.SelectedOnly = true;
    return AsComponents(editor->Page().ElementsOfKinds(query));
}

void TForm1::FillParentMenu() {
    SetzeParent1->clear();
    const TEditor* editor = CurrentEditor();
    if (!editor) return;
    // The reference component: the first selected one, also inside groups and components.
    TElementQuery query;
    query.Kinds = KindSet({kindBauteil});
    query.IntoGroups = true;
    query.IntoComponents = true;
    query.SelectedOnly = true;
    const std::vector<TBauteil*> selected = AsComponents(editor->Page().ElementsOfKinds(query));
    const TBauteil* reference = selected.empty() ? nullptr : selected.front();
    const int currentPage = document_->CurrentPageIndex();

    // When the reference already has a parent, the menu first offers going to it, with an arrow
    // and the page name if it lies on another page, and then unlinking it through a null parent.
    if (reference && reference->Parent()) {
        TBauteil* parent = reference->Parent();
        QString caption =
            GetText(2016) + QLatin1Char(' ') + variables_->IdentifierOf(*parent);
        const int parentPage = variables_->PageOf(parent);
        if (parentPage >= 0 && parentPage != currentPage)
            caption += QStringLiteral(" \u2192 [") + PageDisplayName(parentPage) + QLatin1Char(']');
        connect(SetzeParent1->addAction(caption), &QAction::triggered, this,
                WhileUnchanged([this, parent] { GoToElement(parent); }));
        SetzeParent1->addSeparator();
        connect(SetzeParent1->addAction(GetText(5035)), &QAction::triggered, this,
                WhileUnchanged([this] { LinkToParent(nullptr, 0); }));
        SetzeParent1->addSeparator();
    }
    const std::vector<TParentPage> pages = ParentChoices(*variables_, reference);
    // With no choices the menu holds a single disabled entry, so it never shows up empty.
    if (pages.empty()) {
        SetzeParent1->addAction(GetText(5034))->setEnabled(false);
        return;
    }
    // One submenu per page, checked when it is the current one; a parent without contacts is a
    // plain checkable entry.
    for (const TParentPage& page : pages) {
        QMenu* pageMenu = SetzeParent1->addMenu(PageDisplayName(page.Page));
        pageMenu->menuAction()->setCheckable(true);
        pageMenu->menuAction()->setChecked(page.Current);
        for (const TParentChoice& choice : page.Parents) {
            TBauteil* parent = choice.Parent;
            if (choice.Contacts.isEmpty()) {
                QAction* item = pageMenu->addAction(choice.Caption);
                item->setCheckable(true);
                item->setChecked(choice.Current);
                connect(item, &QAction::triggered, this,
                        WhileUnchanged([this, parent] { LinkToParent(parent, 0); }));
                continue;
            }
            // A parent with contacts gets its own submenu: the first entry links with contact 0,
            // and entry i links with contact i + 1, so the third contact (i = 2) gives contact 3.
            QMenu* contacts = pageMenu->addMenu(choice.Caption);
            contacts->menuAction()->setCheckable(true);
            contacts->menuAction()->setChecked(choice.Current);
            connect(contacts->addAction(GetText(5033)), &QAction::triggered, this,
                    WhileUnchanged([this, parent] { LinkToParent(parent, 0); }));
            contacts->addSeparator();
            for (int i = 0; i < choice.Contacts.size(); ++i)
                connect(contacts->addAction(choice.Contacts[i]), &QAction::triggered, this,
                        WhileUnchanged([this, parent, i] { LinkToParent(parent, i + 1); }));
        }
    }
}

void TForm1::FillChildrenMenu() {
    ZeigeChilds->clear();
    TBauteil* parent = nullptr;
    for (TBauteil* c : SelectedComponents())
        if (c->IsParent) parent = parent ? nullptr : c; // only with exactly one parent
    std::vector<TChildChoice> choices;
    if (parent)
        choices = ChildChoices(*variables_, *parent, document_->CurrentPageIndex(),
                               [this](int page) { return PageDisplayName(page); });
    for (const TChildChoice& choice : choices) {
        TBauteil* child = choice.Child;
        connect(ZeigeChilds->addAction(choice.Caption), &QAction::triggered, this,
                WhileUnchanged([this, child] { GoToElement(child); }));
    }
    // The title carries the number of children, and the submenu is disabled when there are none.
    ZeigeChilds->setTitle(ChildrenCaption(choices.size()));
    ZeigeChilds->menuAction()->setEnabled(!choices.empty());
}

// ---- linking and going to elements --------------------------------------------------------------

void TForm1::LinkToParent(TBauteil* parent, int contact) {
    // Links the selected non-parent components to parent with the given contact; a null parent
    // unlinks them.
    TEditor* editor = CommandEditor();
    if (!editor) return;
    std::vector<TBauteil*> set;
    for (TBauteil* c : SelectedComponents())
        if (!c->IsParent && (c->Parent() || (parent && parent != c))) set.push_back(c);
    if (set.empty()) return;
    // The undo state is recorded before the change, and the variables are invalidated after it
    // because the links they look up have changed.
    editor->Undo().RecordUndo();
    velto::LinkToParent(set, parent, contact, editor->ResolveTextVariables);
    variables_->Invalidate();
    EditCommandDone(editor, false);
    RefreshTabMarks();
}

// A negative page means the element's own page is looked up; a page out of range does nothing.
void TForm1::GoToElement(TElement* element, int page) {
    if (!element) return;
    if (page < 0) page = variables_->PageOf(element);
    if (page < 0 || page >= PageCount()) return;
    // The zoom is read before the page changes so the target page can be shown at the same zoom.
    const float zoom = CurrentEditor() ? CurrentEditor()->GetZoom() : 0;
    if (page != document_->CurrentPageIndex()) GoToPage(page);
    TEditor* editor = CurrentEditor();
    if (!editor) return;
    // Form-sheet editing is left by running its toggle command.
    if (editor->FormSheetEditing()) TB_FormblattClick();
    if (zoom > 0 && editor->GetZoom() != zoom) editor->SetZoom(zoom);
    if (editor->Mode() != TToolMode::Select) editor->SetMode(TToolMode::Select);
    // Afterwards the element is the only selected one, shown in select mode.
    editor->ClearSelectionAndHandles();
    element->SetSelected(true);
    // Scrolled into view only when it is not visible.
    const QRect visible(ScrollBox_Editor->ScrollPosition(), ScrollBox_Editor->ClientSize());
    const QRect pixels = element->GetScreenRect(editor->WidgetContext());
    if (!visible.contains(pixels)) {
        const TRRect bounds = element->GetBounds(editor->ViewContext());
        // Centres on the middle of the bounds: left 10 and right 30 give x 20.
        editor->CenterOn({(bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2});
    }
    editor->ShowSelectionHandles();
    editor->ElementsChanged();
    // Emitting SelectionChanged lets the slot connected in ConnectLinkEvents update the
    // parent-child marks.
    emit editor->SelectionChanged();
    UpdateStatusTexts();
}

// ---- following links --------------------------------------------------------------------------

void TForm1::LinkFolgen1Click() {
    // The selected texts, also those inside groups, go to FollowLink, which gives one of four
    // outcomes: go to a text, not found, external address, or nothing.
    TEditor* editor = CurrentEditor();
    if (!editor) return;
    TElementQuery query;
    query.Kinds = KindSet({kindText});
    query.IntoGroups = true;
    query.SelectedOnly = true;
    std::vector<TText*> texts;
    for (TElement* e : editor->Page().ElementsOfKinds(query))
        if (auto* text = dynamic_cast<TText*>(e)) texts.push_back(text);
    const TFollowLink follow =
        variables_->WithIndex([&](TDocumentIndex& index) { return FollowLink(index, texts); });
    switch (follow.Kind) {
    case TFollowLink::TKind::GoTo:
        GoToElement(follow.Target.Text, follow.Target.Page);
        break;
    case TFollowLink::TKind::NotFound:
        ShowInformation(this, GetText(5025));
        break;
    case TFollowLink::TKind::External:
        RunExternalLink(follow.Address);
        break;
    case TFollowLink::TKind::Nothing:
        break;
    }
}

// Without a hovered link mark this behaves like F8 on the selected text.
void TForm1::FollowLinkMark(TEditor* editor) {
    const THoveredLink link = editor->HoveredLink();
    if (!link) {
        LinkFolgen1Click();
        return;
    }
    const TLinkState state = variables_->WithIndex(
        [&](TDocumentIndex& index) { return LinkStateOf(index, *link.Text); });
    switch (link.Zone) {
    // One source is jumped to directly, several are offered in a popup, and none does nothing.
    case TLinkZone::Sources:
        if (state.Sources.size() == 1)
            GoToElement(state.Sources.front().Text, state.Sources.front().Page);
        else if (state.Sources.size() > 1)
            ShowLinkSources(editor);
        break;
    case TLinkZone::Target:
        if (state.Target) GoToElement(state.Target.Text, state.Target.Page);
        break;
    case TLinkZone::External:
        RunExternalLink(ExternalAddress(*link.Text));
        break;
    case TLinkZone::None:
        break;
    }
}

// The texts linking to the marked text, offered below the right end of its hint box.
void TForm1::ShowLinkSources(TEditor* editor) {
    // Reads the hovered link again and does nothing if there is none.
    const THoveredLink link = editor->HoveredLink();
    if (!link) return;
    const TLinkState state = variables_->WithIndex(
        [&](TDocumentIndex& index) { return LinkStateOf(index, *link.Text); });
    Popup_TextLinks->clear();
    for (const TTextOnPage& source : state.Sources) {
        TText* text = source.Text;
        const QString caption =
            SourceMenuCaption(source, state.OwnPage, variables_->ShownText(*text));
        connect(Popup_TextLinks->addAction(caption), &QAction::triggered, this,
                WhileUnchanged([this, text] { GoToElement(text); }));
    }
    // The popup opens at the editor's top-left unless the hint box is visible; it is then moved
    // left by its width so its right edge meets the hint's bottom-right corner, so corner (500,
    // 300) with width 180 gives (320, 300).
    QPoint at = editor->mapToGlobal(QPoint(0, 0));
    if (const QLabel* hint = editor->LinkHintBox(); hint && hint->isVisible())
        at = hint->mapToGlobal(QPoint(hint->width(), hint->height()));
    Popup_TextLinks->popup(at - QPoint(Popup_TextLinks->sizeHint().width(), 0));
}

QString TForm1::CurrentFolderForLinks() const {
    // Empty for an unsaved document, otherwise the folder of the current file, which
    // ExternalLinkUrl gets along with the address.
    return currentFileName_.isEmpty() ? QString() : QFileInfo(currentFileName_).absolutePath();
}

// A failure message is shown when the address gives no URL or the opener fails; the user has to
// confirm before anything opens, through the hook if it is set or a Yes/No box.
void TForm1::RunExternalLink(const QString& address) {
    const auto url = ExternalLinkUrl(address, CurrentFolderForLinks());
    const auto failed = [this](const QString& what) {
        ShowInformation(this, JoinMessage(GetText(5024), QLatin1Char('"') + what + QLatin1Char('"')));
    };
    if (!url) {
        failed(address);
        return;
    }
    // The question names what will be opened, not only what the text says.
    const QString target = ExternalLinkTarget(*url);
    const QString question = target + QLatin1Char('\n');
    const bool open = ConfirmExternalLinkHook
                          ? ConfirmExternalLinkHook(GetText(5023), question)
                          : QMessageBox::question(this, GetText(5023), question,
                                                  QMessageBox::Yes | QMessageBox::No) ==
                                QMessageBox::Yes;
    if (!open) return;
    // A URL for the desktop's opener: never a command line for a shell.
    const bool opened = OpenUrlHook ? OpenUrlHook(*url) : QDesktopServices::openUrl(*url);
    if (!opened) failed(target);
}

// ---- the page editors' link events ----------------------------------------------------------

void TForm1::ConnectLinkEvents(TEditor* editor) {
    // The link description is worked out on each request from the document index, for the zone the
    // pointer is over.
    editor->ResolveTextVariables = EditorResolver(editor);
    editor->DescribeLink = [this](const TText& text, TLinkZone zone) {
        return variables_->WithIndex([&](TDocumentIndex& index) {
            const TLinkState state = LinkStateOf(index, text);
            TLinkDescription description;
            description.LeadsSomewhere = LinkLeadsSomewhere(zone, state);
            description.Hint = LinkHint(zone, state, text, [this](const TText& other) {
                return variables_->ShownText(other);
            });
            return description;
        });
    };
    // Only the current editor's request is followed.
    connect(editor, &TEditor::FollowLinkRequested, this, [this, editor] {
        if (editor == CurrentEditor()) FollowLinkMark(editor);
    });
    connect(editor, &TEditor::SelectionChanged, this,
            [this, editor] { ParentChildSelectionChanged(editor); });
    // Pasted and dropped components join their families: the looked-up pages are stale.
    connect(editor, &TEditor::ElementsInserted, this, [this] { variables_->Invalidate(); });
}

// Example: with components selected on page 2, only page 2's components are updated, each
// highlighted exactly when selected; with an empty selection the highlight is cleared on every
// page.
void TForm1::ParentChildSelectionChanged(TEditor* editor) {
    if (!surface_.ShowParentChild || editor != CurrentEditor()) return;
    // The components of the page follow their selection; a page whose selection was cleared
    // clears the marks of the whole document.
    const int page = document_->IndexOfPage(&editor->Page());
    const bool cleared = editor->Page().SelectedElements().empty();
    variables_->WithIndex([&](TDocumentIndex& index) {
        for (int i = 0; i < document_->PageCount(); ++i) {
            if (!cleared && i != page) continue;
            for (TBauteil* c : index.ComponentsOn(i))
                c->ParentChildHighlight = !cleared && c->Selected;
        }
        return 0;
    });
    // Families reach across pages: the whole visible page and the tabs show the change.
    editor->FullRepaint();
    RefreshTabMarks();
}

// One colour per page, invalid by default, meaning no mark; with the parent-child display off,
// every mark is cleared.
void TForm1::RefreshTabMarks() {
    TSheetTabs* tabs = SheetTabs();
    if (!tabs) return;
    std::vector<QColor> colours(static_cast<size_t>(PageCount()));
    if (surface_.ShowParentChild) {
        for (const TFamily& family : Families(*variables_)) {
            if (!FamilyHighlighted(*family.Parent)) continue;
            // Child pages take the child colour; the parent's page takes the parent colour only
            // when no child colour is there, so a page holding both a parent and its child shows
            // the child colour.
            for (const TBauteil* child : family.Children)
                if (const int page = variables_->PageOf(child); page >= 0 && page < PageCount())
                    colours[size_t(page)] = kChildColour;
            if (family.Page >= 0 && family.Page < PageCount() && !colours[size_t(family.Page)].isValid())
                colours[size_t(family.Page)] = kParentColour;
        }
    }
    for (int i = 0; i < PageCount(); ++i)
        tabs->SetTabColour(i, colours[size_t(i)]);
}

} // namespace velto
