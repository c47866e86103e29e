/*
 * Connects the main window to the link lookups of the properties panel and runs the link buttons
 * on the current page's selection. InstallLinkLookups fills the shared lookups with closures that
 * walk every page of the window's document, depth first through VisitAll, to find the page that
 * holds an element, the text a text links to, and the texts that link to it. RunLinkPanelCommand
 * first lets the lookups' own Operation try a command. It then triggers a menu action, writes a
 * property field, or edits the selection through ChangeSelection or ChangeSelectedComponents. Each
 * of these records one undo step before it changes anything.
 */
#include "app/link_lookups_install.h"
#include "tools/identifier_order.h"
#include "tools/parent_links.h"
#include "base/translation_table.h"
#include "ui/message_box.h"

#include "app/main_window.h"
#include "document/document.h"
#include "document/page.h"
#include "editor/editor.h"
#include "editor/undo_recorder.h"
#include "model/bauteil.h"
#include "model/text.h"
#include "properties/link_lookups.h"
#include "properties/properties_panel.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QLineEdit>
#include <functional>

namespace velto {
namespace {

// Every element of a list at every depth, in list order; stops when visit returns true.
bool VisitAll(const TElementList& list, const std::function<bool(const TElement&)>& visit) {
    // An element is visited before its members. A match inside a group stops the walk before the
    // group's later siblings are seen, and the true result is passed up through every level.
    for (const TElementPtr& e : list) {
        if (visit(*e)) return true;
        if (const TElementList* members = e->Members(); members && VisitAll(*members, visit))
            return true;
    }
    return false;
}

template <class Change>
void ChangeSelection(TForm1& window, Change&& change) {
    TEditor* editor = window.CurrentEditor();
    // Nothing changes while placing or when nothing is selected, and then no undo step is recorded
    // either.
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    std::vector<TElement*> selected = editor->Page().SelectedElements();
    if (selected.empty()) return;
    // The undo state is taken once, before any element changes, so a single undo restores the
    // whole selection.
    RecordUndoFunction(editor->Undo())();
    for (TElement* e : selected) change(*e);
    window.Document().Modified = true;
    editor->ElementsChanged();
    emit editor->SelectionChanged();
}

// The selected components of the current page changed together by the link tools: one undo
// step, then every text that names a parent or a child is shown anew.
template <typename Change>
void ChangeSelectedComponents(TForm1& window, Change&& change) {
    TEditor* editor = window.CurrentEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    std::vector<TBauteil*> components;
    // Only component kinds are kept. A selection of texts alone makes the call return before any
    // undo step.
    for (TElement* e : editor->Page().SelectedElements())
        if (e->Kind == kindBauteil) components.push_back(static_cast<TBauteil*>(e));
    if (components.empty()) return;
    RecordUndoFunction(editor->Undo())();
    change(components);
    window.Document().Modified = true;
    window.RefreshResolvedTexts();
    emit editor->SelectionChanged();
}

// The texts of a list published as link targets, also inside groups (not inside components).
void CollectPublished(const TElementList& list, const TText* excluded, std::vector<TText*>& out) {
    for (const TElementPtr& e : list) {
        if (e->Kind == kindText) {
            auto* text = static_cast<TText*>(e.get());
            if (text != excluded && text->LinkTargetReleased) out.push_back(text);
        } else if (e->Kind == kindGruppe) {
            if (const TElementList* members = e->Members()) CollectPublished(*members, excluded, out);
        }
    }
}

// "Select target...": a menu of the published texts page by page under the button; the chosen
// text becomes the target of the selected texts (one undo step).
void ShowTargetMenu(TForm1& window, QWidget* source) {
    TEditor* editor = window.CurrentEditor();
    if (!editor) return;
    std::vector<TText*> linking;
    for (TElement* e : editor->Page().SelectedElements())
        if (e->Kind == kindText) linking.push_back(static_cast<TText*>(e));
    if (linking.empty()) return;
    // With one selected text, that text is left out of the menu so it is not offered as its own
    // target. With two or more selected, every published text is offered, the selected ones
    // included.
    const TText* excluded = linking.size() == 1 ? linking.front() : nullptr;
    // The menu is made once as a child of the window and found again by its object name. clear()
    // empties it before each showing.
    auto* menu = window.findChild<QMenu*>(QStringLiteral("Popup_LinkTarget"));
    if (!menu) {
        menu = new QMenu(&window);
        menu->setObjectName(QStringLiteral("Popup_LinkTarget"));
    }
    menu->clear();
    const TDocument& document = window.Document();
    for (int i = 0; i < document.PageCount(); ++i) {
        std::vector<TText*> targets;
        CollectPublished(document.Page(i).Elements(), excluded, targets);
        // Pages without a published text get no submenu, so an empty menu means there is no
        // published text anywhere in the document.
        if (targets.empty()) continue;
        std::vector<std::pair<QString, TText*>> items;
        for (TText* t : targets) {
            QString caption = t->DisplayText;
            // A text with variables shows its DisplayText and then, after a tab, its SourceText.
            // Targets that display alike can still be told apart.
            if (t->HasVariables()) caption += QStringLiteral("\t | ") + t->SourceText;
            items.emplace_back(caption, t);
        }
        // stable_sort keeps the tree order of captions that IdentifierLess treats as equal.
        std::stable_sort(items.begin(), items.end(),
                         [](const auto& a, const auto& b) { return IdentifierLess(a.first, b.first); });
        QMenu* pageMenu = menu->addMenu(window.PageDisplayName(i));
        for (const auto& [caption, target] : items) {
            // The action keeps the target's LinkId, not the pointer. It applies that id to
            // whatever texts are selected in the current editor when it is triggered.
            const QUuid id = target->LinkId;
            QObject::connect(pageMenu->addAction(caption), &QAction::triggered, &window,
                             [&window, id] {
                                 TEditor* e = window.CurrentEditor();
                                 if (!e) return;
                                 RecordUndoFunction(e->Undo())();
                                 for (TElement* el : e->Page().SelectedElements())
                                     if (el->Kind == kindText) static_cast<TText*>(el)->LinkTargetId = id;
                                 window.Document().Modified = true;
                                 window.RefreshResolvedTexts();
                                 emit e->SelectionChanged();
                             });
        }
    }
    if (menu->isEmpty()) {
        ShowInformation(&window, GetText(7917));
        return;
    }
    // The menu opens at the button's lower left corner, or at the mouse pointer when no button is
    // given.
    menu->popup(source ? source->mapToGlobal(QPoint(0, source->height())) : QCursor::pos());
}

} // namespace

void InstallLinkLookups(TForm1& window) {
    TLinkLookups& lookups = LinkLookups();
    TForm1* w = &window;
    // The closures hold the window's address, so they can be used only while this window exists.
    lookups.PageName = [w](const TElement& element) {
        const TDocument& document = w->Document();
        // Only pages that also have a tab in the window are searched, and elements match by
        // address. An element on no such page gets an empty name.
        for (int i = 0; i < document.PageCount() && i < w->PageCount(); ++i)
            if (VisitAll(document.Page(i).Elements(),
                         [&](const TElement& e) { return &e == &element; }))
                return w->TabCaption(i).trimmed();
        return QString();
    };
    // Returns the first other text, page by page in tree order, whose LinkId equals this text's
    // LinkTargetId. Setting found ends both the walk of the page and the loop over pages.
    lookups.LinkTarget = [w](const TText& text) -> const TText* {
        const TText* found = nullptr;
        const TDocument& document = w->Document();
        for (int i = 0; i < document.PageCount() && !found; ++i)
            VisitAll(document.Page(i).Elements(), [&](const TElement& e) {
                auto* t = dynamic_cast<const TText*>(&e);
                if (t && t != &text && t->LinkId == text.LinkTargetId) found = t;
                return found != nullptr;
            });
        return found;
    };
    lookups.LinkSources = [w](const TText& text) {
        std::vector<const TText*> sources;
        const TDocument& document = w->Document();
        for (int i = 0; i < document.PageCount(); ++i)
            VisitAll(document.Page(i).Elements(), [&](const TElement& e) {
                auto* t = dynamic_cast<const TText*>(&e);
                // A text whose LinkTargetId is null is never counted. Returning false keeps the
                // walk going to the end, so all sources are collected.
                if (t && t != &text && !t->LinkTargetId.isNull() && t->LinkTargetId == text.LinkId)
                    sources.push_back(t);
                return false;
            });
        return sources;
    };
}

bool RunLinkPanelCommand(TForm1& window, const QString& command, QWidget* source) {
    static const QStringList known = {
        QStringLiteral("SetNewParent"),     QStringLiteral("DeleteParent"),
        QStringLiteral("SetParentStatus"),  QStringLiteral("DeleteParentStatus"),
        QStringLiteral("Kontaktspiegel"),   QStringLiteral("SelectLinkTarget"),
        QStringLiteral("DeleteLinkTarget"), QStringLiteral("PublishLinkTarget"),
        QStringLiteral("UnpublishLinkTarget"), QStringLiteral("LinkExternFile")};
    // Names outside this list return false. Every listed name returns true from here on, whether
    // or not anything changed.
    if (!known.contains(command)) return false;
    // The link tools take the operations they know.
    if (LinkLookups().Operation && LinkLookups().Operation(command)) return true;
    // An action is triggered only while it is enabled, so the action's own conditions still
    // decide.
    const auto trigger = [&](const char* name) {
        if (QAction* a = window.Command(QString::fromLatin1(name)); a && a->isEnabled()) a->trigger();
    };
    if (command == QLatin1String("SetNewParent")) {
        trigger("SetzeParent1");
    } else if (command == QLatin1String("Kontaktspiegel")) {
        trigger("Kontaktspiegel1");
    } else if (command == QLatin1String("LinkExternFile")) {
        // The chosen file name goes into the field, which writes it.
        auto* field = window.PropertiesPanel()
                          ? window.PropertiesPanel()->findChild<QLineEdit*>(QStringLiteral("E_LinkExtern"))
                          : nullptr;
        // Without the field or the file hook, the command still counts as handled and does
        // nothing. An empty file name leaves the field as it is.
        if (!field || !window.FileHooks.OpenFileName) return true;
        const QString file = window.FileHooks.OpenFileName(QString(), QString());
        if (!file.isEmpty()) window.PropertiesPanel()->TypeIntoField(field, file);
    } else if (command == QLatin1String("DeleteParent")) {
        window.LinkToParent(nullptr, 0);
    } else if (command == QLatin1String("SetParentStatus")) {
        ChangeSelectedComponents(window, [](const std::vector<TBauteil*>& c) { SetParentStatus(c); });
    } else if (command == QLatin1String("DeleteParentStatus")) {
        // Children would lose their parent: the user confirms first.
        bool children = false;
        // The question appears only when a selected component has children. Answering anything but
        // Yes returns true with nothing changed and no undo step.
        if (TEditor* editor = window.CurrentEditor())
            for (TElement* e : editor->Page().SelectedElements())
                if (e->Kind == kindBauteil && !static_cast<TBauteil*>(e)->Children().empty())
                    children = true;
        if (children && AskQuestion(&window, GetText(8320), QMessageBox::Yes | QMessageBox::No) !=
                            QMessageBox::Yes)
            return true;
        ChangeSelectedComponents(window, [](const std::vector<TBauteil*>& c) { RemoveParentStatus(c); });
    } else if (command == QLatin1String("SelectLinkTarget")) {
        ShowTargetMenu(window, source);
    } else if (command == QLatin1String("DeleteLinkTarget")) {
        // Clearing sets a null QUuid, the value that LinkSources treats as having no target.
        ChangeSelection(window, [](TElement& e) {
            if (e.Kind == kindText) static_cast<TText&>(e).LinkTargetId = QUuid();
        });
    } else if (command == QLatin1String("PublishLinkTarget") ||
               command == QLatin1String("UnpublishLinkTarget")) {
        const bool publish = command == QLatin1String("PublishLinkTarget");
        ChangeSelection(window, [publish](TElement& e) {
            if (e.Kind == kindText) static_cast<TText&>(e).LinkTargetReleased = publish;
        });
    }
    return true;
}

} // namespace velto
