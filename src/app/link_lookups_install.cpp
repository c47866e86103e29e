#include "app/link_lookups_install.h"
#include "tools/parent_links.h"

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
#include <QLineEdit>
#include <functional>

namespace velto {
namespace {

// Every element of a list at every depth, in list order; stops when visit returns true.
bool VisitAll(const TElementList& list, const std::function<bool(const TElement&)>& visit) {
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
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    std::vector<TElement*> selected = editor->Page().SelectedElements();
    if (selected.empty()) return;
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
    for (TElement* e : editor->Page().SelectedElements())
        if (e->Kind == kindBauteil) components.push_back(static_cast<TBauteil*>(e));
    if (components.empty()) return;
    RecordUndoFunction(editor->Undo())();
    change(components);
    window.Document().Modified = true;
    window.RefreshResolvedTexts();
    emit editor->SelectionChanged();
}

} // namespace

void InstallLinkLookups(TForm1& window) {
    TLinkLookups& lookups = LinkLookups();
    TForm1* w = &window;
    lookups.PageName = [w](const TElement& element) {
        const TDocument& document = w->Document();
        for (int i = 0; i < document.PageCount() && i < w->PageCount(); ++i)
            if (VisitAll(document.Page(i).Elements(),
                         [&](const TElement& e) { return &e == &element; }))
                return w->TabCaption(i).trimmed();
        return QString();
    };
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
    if (!known.contains(command)) return false;
    // The link tools take the operations they know.
    if (LinkLookups().Operation && LinkLookups().Operation(command)) return true;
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
        if (!field || !window.FileHooks.OpenFileName) return true;
        const QString file = window.FileHooks.OpenFileName(QString(), QString());
        if (!file.isEmpty()) window.PropertiesPanel()->TypeIntoField(field, file);
    } else if (command == QLatin1String("DeleteParent")) {
        window.LinkToParent(nullptr, 0);
    } else if (command == QLatin1String("SetParentStatus")) {
        ChangeSelectedComponents(window, [](const std::vector<TBauteil*>& c) { SetParentStatus(c); });
    } else if (command == QLatin1String("DeleteParentStatus")) {
        ChangeSelectedComponents(window, [](const std::vector<TBauteil*>& c) { RemoveParentStatus(c); });
    } else if (command == QLatin1String("DeleteLinkTarget")) {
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
    // Choosing a link target has no window yet.
    return true;
}

} // namespace velto
