// The full-screen view, and the keys the main window looks at before its commands do: edit
// fields keep their keys from the menu shortcuts, Esc and Ctrl+Z leave the full-screen view, and
// a single character on the page chooses the tool of that hot key.
#include "app/main_window.h"

#include "app/tool_column.h"
#include "editor/editor.h"
#include "editor/origin_button.h"
#include "editor/ruler.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace velto {
namespace {

// Edit fields: a text edit, a line edit, a spin edit or an editable combo box.
bool IsEditField(const QObject* object) {
    if (qobject_cast<const QLineEdit*>(object) || qobject_cast<const QAbstractSpinBox*>(object))
        return true;
    if (const auto* text = qobject_cast<const QTextEdit*>(object)) return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(object))
        return !plain->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(object)) return combo->isEditable();
    return false;
}

bool LeavesFullScreen(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Escape && mods == Qt::NoModifier) ||
           (key->key() == Qt::Key_Z && mods == Qt::ControlModifier);
}

} // namespace

// ---- full-screen view -----------------------------------------------------------------------

void TForm1::Vollbild1Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowOpacity(0.0);
    if (!fullScreen_)
        EnterFullScreen();
    else
        LeaveFullScreen();
    setWindowOpacity(1.0);
    QApplication::restoreOverrideCursor();
}

void TForm1::SetFullScreenView(bool on) {
    if (on != fullScreen_) Vollbild1Click();
}

void TForm1::EnterFullScreen() {
    // Set first: the panel buttons keep their state while the panels are hidden.
    fullScreen_ = true;
    wasMaximized_ = isMaximized();
    if (!wasMaximized_) normalGeometry_ = geometry();
    // A hidden menu bar also keeps its shortcuts from acting, as a detached menu does.
    MainMenu1->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Panel4, Bibo_panel, P_Modus, SB_Nullpunkt,
                                                      PB_Horz, PB_Vert, Panel_Tabs, LMDStatusBar,
                                                      P_Suchen, P_Eigenschaften, P_Pages})
        w->hide();
    setWindowFlag(Qt::FramelessWindowHint, true);
    showNormal();
    // Without a window manager maximising does nothing: fill the screen ourselves.
    if (const QScreen* s = screen()) setGeometry(s->geometry());
    showMaximized();
    if (QAbstractButton* zoom = modeGroup_->button(*TagOfMode(TToolMode::Zoom))) zoom->click();
}

void TForm1::LeaveFullScreen() {
    MainMenu1->show();
    for (QWidget* w : std::initializer_list<QWidget*>{Panel4, Bibo_panel, P_Modus, SB_Nullpunkt,
                                                      PB_Horz, PB_Vert, LMDStatusBar})
        w->show();
    // The page list takes the place of the tab row.
    Panel_Tabs->setVisible(!(TB_Pages && TB_Pages->isChecked()));
    for (auto [panel, button] :
         {std::pair{P_Suchen, TB_Suche}, {P_Eigenschaften, TB_Eigenschaften}, {P_Pages, TB_Pages}})
        panel->setVisible(button && button->isChecked());
    setWindowFlag(Qt::FramelessWindowHint, false);
    if (wasMaximized_) {
        showMaximized();
    } else {
        showNormal();
        if (normalGeometry_.isValid()) setGeometry(normalGeometry_);
    }
    TB_Standard->click();
    fullScreen_ = false;
}

// ---- keys and visibility seen before the widgets ----------------------------------------------

// Menu shortcuts are not processed while an edit field of this window has the focus.
bool TForm1::ShortcutBlocked(QObject* receiver) const {
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    return widget && widget->window() == this && IsEditField(widget);
}

bool TForm1::ChromeEventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        const auto* widget = qobject_cast<QWidget*>(watched);
        const bool ours = widget && widget->window() == this;
        if ((ours && fullScreen_ && LeavesFullScreen(static_cast<QKeyEvent*>(event))) ||
            ShortcutBlocked(watched)) {
            // Accepted: the key goes to the widget as a key press, not to a shortcut.
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (fullScreen_ && widget && widget->window() == this && LeavesFullScreen(key)) {
            key->accept();
            Vollbild1Click();
            return true;
        }
        auto* editor = qobject_cast<TEditor*>(watched);
        if (editor && std::find(editors_.begin(), editors_.end(), editor) != editors_.end() &&
            EditorKeyPress(editor, key)) {
            key->accept();
            return true;
        }
        return false;
    }
    case QEvent::Show:
    case QEvent::Hide: {
        // The tool column follows the page that is shown.
        if (event->type() == QEvent::Show && watched == CurrentEditor() && watched) {
            SyncToolColumn();
            return false;
        }
        // The panel buttons follow their panels, except while the full-screen view hides them.
        if (fullScreen_) return false;
        for (auto [panel, button] : {std::pair{P_Suchen, TB_Suche},
                                     {P_Eigenschaften, TB_Eigenschaften},
                                     {P_Pages, TB_Pages}})
            if (watched == panel && button) button->setChecked(!panel->isHidden());
        return false;
    }
    default:
        return false;
    }
}

} // namespace velto
