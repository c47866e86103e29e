// The Edit and Functions menus: their commands, the alignment menu, the magnet-line submenu and
// the rule that keeps menu shortcuts away from edit fields.
#include "app/main_window.h"

#include "base/settings.h"
#include "base/translation_table.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

namespace velto {
namespace {

// Menu shortcuts are not processed while an edit field of the window has the focus: typing into
// the properties panel and the other side panels must not trigger commands. (Inactive windows
// get no window shortcuts anyway.)
class TShortcutGuard : public QObject {
public:
    explicit TShortcutGuard(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != window_ || !IsEditField(widget)) return false;
        // Accepting the override hands the key to the field instead of the shortcut.
        event->accept();
        return false;
    }

private:
    static bool IsEditField(const QWidget* widget) {
        return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
               qobject_cast<const QPlainTextEdit*>(widget) ||
               qobject_cast<const QAbstractSpinBox*>(widget) ||
               (widget->parentWidget() &&
                (qobject_cast<const QTextEdit*>(widget->parentWidget()) ||
                 qobject_cast<const QPlainTextEdit*>(widget->parentWidget())));
    }

    QWidget* window_;
};

// Tells the duplicate command that a Ctrl+click on a tool button of its action triggered it
// (the shortcut Ctrl+D has Ctrl down as well, and places only once).
class TCtrlClickSpy : public QObject {
public:
    TCtrlClickSpy(QAction* action, bool& flag) : QObject(action), action_(action), flag_(flag) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        auto* button = qobject_cast<QToolButton*>(watched);
        if (button && button->isEnabled() && button->defaultAction() == action_)
            flag_ = static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier;
        return false;
    }

private:
    QAction* action_;
    bool& flag_;
};

} // namespace

void TForm1::BuildEditMenu() {
    qApp->installEventFilter(new TShortcutGuard(this));
    AddCommand(Bearbeiten1, QStringLiteral("Undo"), 1101, QKeySequence(Qt::CTRL | Qt::Key_Z),
               [this] { UndoClick(); });
    AddCommand(Bearbeiten1, QStringLiteral("Redo"), 1102, QKeySequence(Qt::CTRL | Qt::Key_Y),
               [this] { TB_RedoClick(); });
    Bearbeiten1->addSeparator();
    AddCommand(Bearbeiten1, QStringLiteral("Ausschneiden1"), 1103,
               QKeySequence(Qt::CTRL | Qt::Key_X), [this] { Ausschneiden1Click(); });
    AddCommand(Bearbeiten1, QStringLiteral("Kopieren1"), 1104, QKeySequence(Qt::CTRL | Qt::Key_C),
               [this] { Kopieren1Click(); });
    AddCommand(Bearbeiten1, QStringLiteral("Einfuegen1"), 1105, QKeySequence(Qt::CTRL | Qt::Key_V),
               [this] { Einfuegen1Click(); });
    // Checkable: its tool button stays down while a Ctrl+click repeats the placing.
    QAction* duplicate =
        AddCommand(Bearbeiten1, QStringLiteral("Duplizieren1"), 1106,
                   QKeySequence(Qt::CTRL | Qt::Key_D), [this] { Duplizieren1Click(); });
    duplicate->setCheckable(true);
    new TCtrlClickSpy(duplicate, duplicateCtrlClick_);
    Bearbeiten1->addSeparator();
    // The only handler of the Delete key on a page: the shortcut takes the key before the page
    // editor sees it.
    AddCommand(Bearbeiten1, QStringLiteral("Loeschen1"), 1107, QKeySequence(Qt::Key_Delete),
               [this] { Loeschen1Click(); });
    Bearbeiten1->addSeparator();
    AddCommand(Bearbeiten1, QStringLiteral("Allesmarkieren1"), 1108,
               QKeySequence(Qt::CTRL | Qt::Key_A), [this] { Allesmarkieren1Click(); });
    connect(Bearbeiten1, &QMenu::aboutToShow, this, &TForm1::Bearbeiten1Click);
    // Paste follows what the clipboard offers.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TForm1::UpdateCommandStates);
    BuildPlanPopup();
}

void TForm1::Bearbeiten1Click() {
    UpdateUndoStates();
}

void TForm1::BuildFunctionsMenu() {
    AddCommand(Funktionen1, QStringLiteral("Nachvornestellen1"), 1401,
               QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { Nachvornestellen1Click(); });
    AddCommand(Funktionen1, QStringLiteral("Nachhintenstellen1"), 1402,
               QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { Nachhintenstellen1Click(); });
    Funktionen1->addSeparator();
    // Rotate by 90 degrees: no menu entry, the shortcut and the tool button.
    AddCommand(nullptr, QStringLiteral("Rotieren3"), 4013, QKeySequence(Qt::CTRL | Qt::Key_R),
               [this] { TB_RotierenClick(); });
    AddCommand(Funktionen1, QStringLiteral("Rotieren1"), 1403, {}, [this] { Rotieren1Click(); });
    AddCommand(Funktionen1, QStringLiteral("Skalieren2"), 1404, {}, [this] { Skalieren1Click(); });
    Funktionen1->addSeparator();
    AddCommand(Funktionen1, QStringLiteral("Horizontalspiegeln1"), 1405,
               QKeySequence(Qt::CTRL | Qt::Key_M), [this] { TB_SpiegelnHClick(); });
    AddCommand(Funktionen1, QStringLiteral("Vertikalspiegeln1"), 1406,
               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M), [this] { TB_SpiegelnVClick(); });
    Funktionen1->addSeparator();
    AddCommand(Funktionen1, QStringLiteral("Gruppebilden1"), 1407,
               QKeySequence(Qt::CTRL | Qt::Key_G), [this] { Gruppebilden1Click(); });
    AddCommand(Funktionen1, QStringLiteral("Gruppeauflsen1"), 1408,
               QKeySequence(Qt::CTRL | Qt::Key_U), [this] { Gruppeauflsen1Click(); });
    Funktionen1->addSeparator();
    AddCommand(Funktionen1, QStringLiteral("Einfrben1"), 1419,
               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), [this] { Einfrben1Click(); });
    BuildMagnetLinesMenu(Funktionen1);
    BuildAlignMenu();
    BuildFunctionsCommands();
}

void TForm1::BuildMagnetLinesMenu(QMenu* parent) {
    Magnetlinien1 = parent->addMenu(GetText(1409));
    Magnetlinien1->setObjectName(QStringLiteral("Magnetlinien1"));
    AddCommand(Magnetlinien1, QStringLiteral("NeueHilfslinie1"), 1410, {},
               [this] { NeueHilfslinieClick(true); });
    AddCommand(Magnetlinien1, QStringLiteral("NeueHilfslinieHorizontal1"), 1411, {},
               [this] { NeueHilfslinieClick(false); });
    Magnetlinien1->addSeparator();
    AddCommand(Magnetlinien1, QStringLiteral("Magnetlinienfixieren1"), 1412, {}, [this] {
        Magnetlinienfixieren1Click();
    })->setCheckable(true);
    AddCommand(Magnetlinien1, QStringLiteral("Magnetlinienausblenden1"), 1413, {}, [this] {
        Magnetlinienausblenden1Click();
    })->setCheckable(true);
}

// Popup_Ausrichten: the drop-down of TB_Ausrichten (command "TB_Ausrichten" carries it as its
// menu) and of the properties panel's align button (AlignMenu()).
void TForm1::BuildAlignMenu() {
    Popup_Ausrichten = new QMenu(this);
    Popup_Ausrichten->setObjectName(QStringLiteral("Popup_Ausrichten"));
    struct TEntry {
        const char* name;
        int message;
        int tag;
        int picture; // in IL_Tools
    };
    static constexpr TEntry kEntries[] = {
        {"Obenausrichten1", 2400, 1, 29},       {"Untenausrichten1", 2401, 2, 30},
        {"Linksausrichten1", 2402, 3, 31},      {"Rechtsausrichten1", 2403, 4, 32},
        {"Horizontalzentrieren1", 2404, 5, 33}, {"Vertikalzentrieren1", 2405, 6, 34},
        {"Horizontalverteilen1", 2406, 7, 52},  {"Vertikalverteilen1", 2407, 8, 53},
    };
    for (const TEntry& entry : kEntries) {
        if (entry.tag == 7) Popup_Ausrichten->addSeparator();
        QAction* action =
            AddCommand(Popup_Ausrichten, QString::fromLatin1(entry.name), entry.message, {},
                       [this, tag = entry.tag] { AusrichtenClick(tag); });
        action->setData(entry.picture);
    }
    Popup_Ausrichten->addSeparator();
    QAction* toGrid = AddCommand(Popup_Ausrichten, QStringLiteral("AmRasterausrichten1"), 2013, {},
                                 [this] { AmRasterausrichten1Click(); });
    // The page popup offers it too, before the dimension entries.
    if (Plan_Popup) {
        QAction* before = Command(QStringLiteral("M_BemFixieren"));
        Plan_Popup->insertAction(before, toGrid);
        Plan_Popup->insertSeparator(before);
    }
    // The pictures are loaded after the menus are built: they are set on first opening.
    connect(Popup_Ausrichten, &QMenu::aboutToShow, this, [this] {
        for (QAction* action : Popup_Ausrichten->actions()) {
            bool ok = false;
            const int picture = action->data().toInt(&ok);
            if (ok && action->icon().isNull() && picture < IL_Tools.size())
                action->setIcon(IL_Tools.at(picture));
        }
    });
    QAction* button = AddCommand(nullptr, QStringLiteral("TB_Ausrichten"), 4016, {}, {});
    button->setMenu(Popup_Ausrichten);
}

TForm1::TClipboardSetup TForm1::ClipboardSetup() const {
    TClipboardSetup setup;
    setup.CompressPictures = settings_->General.BMPZLib;
    return setup;
}

} // namespace velto
