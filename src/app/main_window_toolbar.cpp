// The tool bars: ToolBar1 shows the menu commands as picture buttons, with the grid and zoom
// menus; ToolBar2 shows or hides the side panels.
#include "app/main_window.h"

#include "base/settings.h"
#include "base/translation_table.h"
#include "editor/editor.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace velto {
namespace {

// A button of ToolBar1 that gives a menu command: its name, the command's name, the picture of
// the tool-bar image list and the hint message.
struct TCommandButton {
    const char* Name;
    const char* Command;
    int Picture;
    int Hint;
};

// clang-format off
constexpr TCommandButton kCommandButtons[] = {
    {"TB_Neu", "Neu1", 0, 4000},
    {"TB_Open", "Oeffnen", 1, 4002},
    {"TB_Save", "Speichern", 2, 4001},
    {"TB_Print", "Drucken1", 3, 4003},
    {"TB_Undo", "Undo", 18, 4004},
    {"TB_Redo", "Redo", 26, 4005},
    {"TB_Cut", "Ausschneiden1", 4, 4006},
    {"TB_Copy", "Kopieren1", 5, 4007},
    {"TB_Paste", "Einfuegen1", 6, 4008},
    {"TB_Duplizieren", "Duplizieren1", 19, 4009},
    {"TB_Delete", "Loeschen1", 7, 4010},
    {"TB_NachVorn", "Nachvornestellen1", 16, 4011},
    {"TB_NachHinten", "Nachhintenstellen1", 17, 4012},
    {"TB_Rotieren", "Rotieren3", 8, 4013},
    {"TB_SpiegelnH", "Horizontalspiegeln1", 9, 4014},
    {"TB_SpiegelnV", "Vertikalspiegeln1", 10, 4015},
    {"TB_Ausrichten", "TB_Ausrichten", 35, 4016},
    {"TB_GruppEin", "Gruppebilden1", 11, 4017},
    {"TB_GruppAus", "Gruppeauflsen1", 12, 4018},
    {"TB_AutoNum", "Bauteilenumerieren1", 13, 4020},
    {"TB_SList", "Stcklisteerstellen1", 14, 4019},
};
// clang-format on

QToolButton* NewButton(const char* name, QToolBar* bar) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setIconSize(bar->iconSize());
    bar->addWidget(button);
    return button;
}

// The button gives the command: it triggers it, and follows its enabled and checked states.
void BindToCommand(QToolButton* button, QAction* command) {
    button->setCheckable(command->isCheckable());
    const auto follow = [button, command] {
        button->setEnabled(command->isEnabled());
        if (command->isCheckable()) button->setChecked(command->isChecked());
    };
    follow();
    QObject::connect(command, &QAction::changed, button, follow);
    QObject::connect(button, &QToolButton::clicked, command, [command, follow] {
        command->trigger();
        follow();
    });
}

} // namespace

void TForm1::BuildToolBarButtons() {
    for (const TCommandButton& entry : kCommandButtons) {
        // Commands that do not exist yet give no button.
        QAction* command = Command(QString::fromLatin1(entry.Command));
        if (!command) continue;
        QToolButton* button = NewButton(entry.Name, ToolBar1);
        BindToCommand(button, command);
        // A command with a menu (align) opens it.
        if (QMenu* menu = command->menu()) {
            button->setMenu(menu);
            button->setPopupMode(QToolButton::InstantPopup);
        }
    }

    BuildGridMenu(NewButton("TB_Raster", ToolBar1));

    QToolButton* zoom = NewButton("TB_ZoomFunction", ToolBar1);
    Popup_Zoom = new QMenu(this);
    Popup_Zoom->setObjectName(QStringLiteral("Popup_Zoom"));
    const struct {
        const char* name;
        int message;
        const char* key;
        void (TEditor::*zoom)();
    } zooms[] = {{"ZoomSeite1", 2600, "F5", &TEditor::ZoomPage},
                 {"ZoomElemente1", 2601, "F6", &TEditor::ZoomElements},
                 {"ZoommarkierteElemente1", 2602, "F7", &TEditor::ZoomSelection}};
    for (const auto& z : zooms) {
        // The page editor handles the keys itself; the menu only names them.
        QAction* a = Popup_Zoom->addAction(GetText(z.message) + QLatin1Char('\t') +
                                           QString::fromLatin1(z.key));
        a->setObjectName(QString::fromLatin1(z.name));
        connect(a, &QAction::triggered, this, [this, zoomTo = z.zoom] {
            if (TEditor* editor = CurrentEditor()) (editor->*zoomTo)();
            UpdateStatusTexts();
        });
    }
    zoom->setMenu(Popup_Zoom);
    zoom->setPopupMode(QToolButton::InstantPopup);

    QToolButton* parentChild = NewButton("TB_ShowParentChild", ToolBar1);
    parentChild->setCheckable(true);
    connect(parentChild, &QToolButton::toggled, this, [this](bool on) {
        if (!settings_) return;
        settings_->General.ShowParentChild = on;
        surface_.ShowParentChild = on;
        if (TEditor* editor = CurrentEditor()) editor->FullRepaint();
        Blatt_Tabs->update();
    });
    for (auto [name, command] :
         {std::pair{"TB_Formblatt", "Hintergrundbearbeiten"}, {"TB_Update", "InternetUpdate1"}})
        if (QAction* a = Command(QString::fromLatin1(command)))
            BindToCommand(NewButton(name, ToolBar1), a);

    // ToolBar2: the side panels.
    for (auto [button, name, panel] : {std::tuple{&TB_Suche, "TB_Suche", P_Suchen},
                                       {&TB_Eigenschaften, "TB_Eigenschaften", P_Eigenschaften},
                                       {&TB_Pages, "TB_Pages", P_Pages}}) {
        QToolButton* b = NewButton(name, ToolBar2);
        b->setCheckable(true);
        b->setChecked(panel->isVisibleTo(panel->parentWidget()));
        *button = b;
        // A panel with its own command (the page list docks and floats) is switched by it.
        if (QAction* command = Command(QString::fromLatin1(name))) {
            BindToCommand(b, command);
            continue;
        }
        // The buttons follow the panels, whoever shows or hides them (see ChromeEventFilter).
        connect(b, &QToolButton::clicked, this,
                [this, b, panel = panel] { TogglePanel(panel, b); });
    }
}

void TForm1::TogglePanel(QWidget* panel, QToolButton* button) {
    // The properties panel also floats: its own handler decides.
    if (panel == P_Eigenschaften) {
        TB_EigenschaftenClick();
        return;
    }
    panel->setVisible(button->isChecked());
}

// Pictures and hints of the tool bars; the pictures are loaded after the buttons are made.
void TForm1::ApplyChromeLanguage() {
    const auto picture = [this](const char* name, int index, int hint) {
        if (auto* b = findChild<QToolButton*>(QString::fromLatin1(name))) {
            b->setIcon(IL_Tools.value(index));
            b->setToolTip(GetText(hint));
        }
    };
    for (const TCommandButton& entry : kCommandButtons)
        picture(entry.Name, entry.Picture, entry.Hint);
    picture("TB_Raster", 15, 4021);
    picture("TB_ZoomFunction", 22, 4025);
    picture("TB_ShowParentChild", 41, 4022);
    picture("TB_Formblatt", 54, 4023);
    picture("TB_Update", 51, 4024);
    picture("TB_Suche", 25, 4030);
    picture("TB_Eigenschaften", 42, 4031);
    picture("TB_Pages", 50, 4032);
    if (settings_) {
        auto* parentChild = findChild<QToolButton*>(QStringLiteral("TB_ShowParentChild"));
        parentChild->setChecked(settings_->General.ShowParentChild);
        ApplyToolColumnSettings();
        UpdateSnapButtons();
        RefreshKeyHints();
    }
}

} // namespace velto
