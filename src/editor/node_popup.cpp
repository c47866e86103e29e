// Knoten_Popup: the node commands of the single selected polyline or polygon, opened by a right
// click on one of its nodes. The captions come from the translation table (2500 to 2506).
#include "editor/editor.h"

#include "base/translation_table.h"
#include "document/page.h"
#include "editor/node_commands.h"
#include "editor/snapping.h"
#include "editor/undo_recorder.h"
#include "model/polyline.h"
#include "ui/message_box.h"

#include <QMenu>
#include <QPointer>
#include <functional>

namespace velto {
namespace {

// The element and node index are looked up again when an entry is chosen: the page may have
// changed while the menu was open.
bool StillOnPage(TPage& page, const TElement* element) {
    // The element counts as present while OwningList finds a list for it on the page.
    return OwningList(page, element) != nullptr;
}

} // namespace

// Returns null when NodeMenuState says the menu does not apply; otherwise the menu, parented to
// the editor, deletes itself when closed.
QMenu* TEditor::ShowNodePopup(QPoint globalPos, TElement& element, int node) {
    const TNodeMenuState state = NodeMenuState(element, node);
    if (!state.Applies) return nullptr;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("Knoten_Popup"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Every entry captures this raw pointer and node index; run checks the element before any
    // command uses it.
    TElement* target = &element;
    // Runs a node command and shows the result.
    auto run = [this, target](const std::function<bool(TRecordUndo)>& command) {
        // Entries chosen during a drag, or after the element left the page, do nothing.
        if (DragActive() || !StillOnPage(page_, target)) return;
        // A command returning false skips the handle refresh and change notifications.
        if (!command(RecordUndoFunction(Undo()))) return;
        ShowSelectionHandles();
        ElementsChanged();
        emit SelectionChanged();
    };
    // Grid and grid option are read when the menu opens, not when an entry is chosen.
    const TGrid grid = TGrid::Of(page_);
    const bool gridOn = Options.RasterFang;

    QAction* remove = menu->addAction(GetText(2500));
    remove->setObjectName(QStringLiteral("Knotenentfernen1"));
    // Removal shows greyed out rather than hidden when not allowed.
    remove->setEnabled(state.CanRemove);
    connect(remove, &QAction::triggered, this, [=, this] {
        run([=, this](TRecordUndo undo) { return RemoveNode(*target, node, undo); });
    });

    QAction* toGrid = menu->addAction(GetText(2501));
    toGrid->setObjectName(QStringLiteral("KnotenamRasterausrichten1"));
    connect(toGrid, &QAction::triggered, this, [=, this] {
        run([=, this](TRecordUndo undo) { return NodeToGrid(*target, node, grid, gridOn, undo); });
    });

    QAction* allToGrid = menu->addAction(GetText(2502));
    allToGrid->setObjectName(QStringLiteral("AlleKnotenamRasterausrichten1"));
    connect(allToGrid, &QAction::triggered, this, [=, this] {
        run([=, this](TRecordUndo undo) { return AllNodesToGrid(*target, grid, gridOn, undo); });
    });

    QAction* straight = menu->addAction(GetText(2506));
    straight->setObjectName(QStringLiteral("Liniebegradigen1"));
    connect(straight, &QAction::triggered, this, [=, this] {
        run([=, this](TRecordUndo undo) { return MakeStraight(*target, undo); });
    });

    if (state.ShowLineEntries) {
        // ShowLineEntries is taken to mean the target is a TPolyLine.
        auto* line = static_cast<TPolyLine*>(target);
        QAction* split = menu->addAction(GetText(2503));
        split->setObjectName(QStringLiteral("Linieauftrennen1"));
        // Split is hidden, not disabled, when it does not apply.
        split->setVisible(state.CanSplit);
        connect(split, &QAction::triggered, this, [=, this] {
            run([=, this](TRecordUndo undo) {
                return SplitLine(page_, *line, node, undo) != nullptr;
            });
        });
        QAction* join = menu->addAction(GetText(2504));
        join->setObjectName(QStringLiteral("Linienverbinden1"));
        connect(join, &QAction::triggered, this, [=, this] {
            run([=, this](TRecordUndo undo) {
                const TJoinResult result = JoinLines(page_, *line, node, undo);
                // A failed join shows its message only when there is one; otherwise it fails
                // silently.
                if (!result.Joined && !result.Message.isEmpty())
                    ShowInformation(this, result.Message);
                return result.Joined;
            });
        });
    }
    // popup does not block, so the menu is returned while still open.
    menu->popup(globalPos);
    return menu;
}

} // namespace velto
