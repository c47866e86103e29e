// The page popup menu (Plan_Popup, a right click in the select tool) and the connections of
// every page editor to the edit commands.
#include "app/main_window.h"

#include "base/translation_table.h"
#include "editor/editor.h"
#include "editor/undo_history.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

namespace velto {
namespace {

// Calls back when the watched page editor is shown (another page became current).
class TShowWatcher : public QObject {
public:
    TShowWatcher(QObject* watched, std::function<void()> shown)
        : QObject(watched), shown_(std::move(shown)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) shown_();
        return false;
    }

private:
    std::function<void()> shown_;
};

} // namespace

void TForm1::BuildPlanPopup() {
    Plan_Popup = new QMenu(this);
    Plan_Popup->setObjectName(QStringLiteral("Plan_Popup"));
    QMenu* m = Plan_Popup;
    AddCommand(m, QStringLiteral("Eigenschaften1"), 2000, {}, [this] { Eigenschaften1Click(); });
    m->addSeparator();
    AddCommand(m, QStringLiteral("Ausschneiden2"), 2001, {}, [this] { Ausschneiden1Click(); });
    AddCommand(m, QStringLiteral("Kopieren2"), 2002, {}, [this] { Kopieren1Click(); });
    AddCommand(m, QStringLiteral("Einfgen1"), 2003, {}, [this] { Einfuegen1Click(); });
    AddCommand(m, QStringLiteral("Duplizieren2"), 2004, {}, [this] { Duplizieren1Click(); });
    AddCommand(m, QStringLiteral("Lschen1"), 2005, {}, [this] { Loeschen1Click(); });
    m->addSeparator();
    AddCommand(m, QStringLiteral("Nachvornestellen2"), 2006, {},
               [this] { Nachvornestellen1Click(); });
    AddCommand(m, QStringLiteral("Nachhintenstellen2"), 2007, {},
               [this] { Nachhintenstellen1Click(); });
    m->addSeparator();
    AddCommand(m, QStringLiteral("Rotieren2"), 2008, {}, [this] { Rotieren1Click(); });
    AddCommand(m, QStringLiteral("Skalieren1"), 1404, {}, [this] { Skalieren1Click(); });
    AddCommand(m, QStringLiteral("Horizontalspiegeln2"), 2009, {}, [this] { TB_SpiegelnHClick(); });
    AddCommand(m, QStringLiteral("Vertikalspiegeln2"), 2010, {}, [this] { TB_SpiegelnVClick(); });
    m->addSeparator();
    AddCommand(m, QStringLiteral("Gruppebilden2"), 2011, {}, [this] { Gruppebilden1Click(); });
    AddCommand(m, QStringLiteral("Gruppeauflsen2"), 2012, {}, [this] { Gruppeauflsen1Click(); });
    // AmRasterausrichten1 (one action with Popup_Ausrichten) is inserted here by BuildAlignMenu.
    m->addSeparator();
    AddCommand(m, QStringLiteral("M_BemFixieren"), 2017, {}, [this] { M_BemFixierenClick(true); });
    AddCommand(m, QStringLiteral("M_BemFixierenAufheben"), 2018, {},
               [this] { M_BemFixierenClick(false); });
}

void TForm1::ShowPlanPopup(TEditor* editor, QPoint globalPos) {
    if (!editor || editor != CurrentEditor() || !Plan_Popup) return;
    UpdateCommandStates();
    Plan_Popup->popup(globalPos);
}

void TForm1::ConnectEditCommands(TEditor* editor) {
    connect(editor, &TEditor::PagePopupRequested, this,
            [this, editor](QPoint globalPos) { ShowPlanPopup(editor, globalPos); });
    // Placing ended: a duplicate button held down by Ctrl+click comes up again.
    connect(editor, &TEditor::ToolFinished, this, [this] {
        if (QAction* duplicate = Command(QStringLiteral("Duplizieren1")))
            duplicate->setChecked(false);
        UpdateCommandStates();
        SchedulePropertiesRefresh();
    });
    editor->UndoHistory().OnChanged = [this, editor] {
        if (editor != CurrentEditor()) return;
        UpdateUndoStates();
        // A step is recorded before its change: the panel reads the values after it.
        SchedulePropertiesRefresh();
    };
    new TShowWatcher(editor, [this] { UpdateCommandStates(); });
    editor->MagnetSwitches = {magnetLinesHidden_, magnetLinesFixed_};
    editor->PaintState().MagnetLinesHidden = magnetLinesHidden_;
}

} // namespace velto
