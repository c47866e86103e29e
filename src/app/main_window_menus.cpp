// The main menu: its menus in order, and the registry of named commands the tool bars use.
#include "app/main_window.h"
#include "app/link_lookups_install.h"

#include "app/schematic_tools.h"
#include "base/translation_table.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace velto {

// Builds the menu bar, fills each menu, and keeps a registry of named actions that other code
// looks up by name. BuildMainMenu creates the top-level menus in bar order, calls one builder per
// menu, and then sets up the schematic tools and the properties panel. Each builder adds its
// entries through AddCommand, which creates the action, connects its handler and records it under
// its object name. Command can then find that action later to enable, check or relabel it. Actions
// added without a menu are attached to the window itself, so their shortcuts still fire.
QAction* TForm1::Command(const QString& name) const {
    // An unregistered name yields nullptr, so callers test the result before using it.
    return commands_.value(name, nullptr);
}

QAction* TForm1::AddCommand(QMenu* menu, const QString& name, int message,
                            const QKeySequence& shortcut, std::function<void()> handler) {
    // A message of 0 or less leaves the text empty; the TB_Pages command passes 0 and sets its
    // text afterwards.
    auto* action = new QAction(message > 0 ? GetText(message) : QString(), this);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    // The handler is moved into the slot lambda; without a handler the action can still be
    // triggered but does nothing.
    if (handler) connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    if (menu) {
        menu->addAction(action);
    } else {
        // Hidden commands keep their shortcuts working.
        addAction(action);
    }
    // The registry key is the same name given to setObjectName, whether or not the action sits in
    // a menu.
    commands_.insert(name, action);
    return action;
}

void TForm1::BuildMainMenu() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);
    const auto addMenu = [this](QMenu** menu, const char* name, int message) {
        *menu = MainMenu1->addMenu(GetText(message));
        (*menu)->setObjectName(QString::fromLatin1(name));
    };
    // Every top-level menu must exist before the builders below run, because builders such as
    // BuildSettingsCommands insert into these menus by pointer.
    addMenu(&Datei1, "Datei1", 1000);
    addMenu(&BauteilEditor1, "BauteilEditor1", 5038);
    BauteilEditor1->menuAction()->setVisible(false); // only while a component is edited
    addMenu(&Bearbeiten1, "Bearbeiten1", 1100);
    addMenu(&Blatt1, "Blatt1", 1200);
    addMenu(&Formblatt1, "Formblatt1", 1300);
    addMenu(&Funktionen1, "Funktionen1", 1400);
    addMenu(&Bauteil1, "Bauteil1", 1600);
    addMenu(&Einstellungen1, "Einstellungen1", 1500);
    addMenu(&Hilfe1, "Hilfe1", 1804);
    BuildFileMenu();
    BuildEditMenu();
    BuildPageMenu();
    BuildFormsMenu();
    BuildFunctionsMenu();
    BuildComponentsMenu();
    BuildSettingsMenu();
    BuildHelpMenu();
    // The schematic tools are created only after every menu is filled, and they receive the window
    // itself.
    schematic_ = new TSchematicTools(*this);
    schematic_->BuildCommands();
    BuildPropertiesPanel();
}

// The component commands: the library's, making and splitting components, their inscription.
void TForm1::BuildComponentsMenu() {
    // Enabled states are recomputed each time the menu is about to open rather than kept up to
    // date continuously.
    connect(Bauteil1, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
    BuildComponentCommands();
    BuildLibraryCommands();
    AddCommand(Bauteil1, QStringLiteral("Beschriftung1"), 1605, {}, [this] { Beschriftung1Click(); });
    InstallLinkLookups(*this);
    AddCommand(BauteilEditor1, QStringLiteral("SpeichernundBeenden1"), 5040, {},
               [this] { B_BTEditorOKClick(); });
    AddCommand(BauteilEditor1, QStringLiteral("Abbrechen1"), 5041, {},
               [this] { B_BTEditorCancelClick(); });
}

// Only the presets submenu so far: the dialogs of the general settings, text constants and user
// variables come later. A preset entry shows its template in the properties panel.
void TForm1::BuildSettingsMenu() {
    QMenu* presets = Einstellungen1->addMenu(GetText(1502));
    presets->setObjectName(QStringLiteral("Voreinstellungen1"));
    QAction* title = presets->addAction(GetText(1503));
    // A disabled first entry serves as a heading above the separator.
    title->setEnabled(false);
    presets->addSeparator();
    // Pairs of message number and tag. The tags are not in list order (tag 9 is fourth), so an
    // entry's position says nothing about its tag.
    const std::pair<int, int> entries[] = {{4101, 1}, {4115, 2}, {4108, 3}, {4102, 9}, {4109, 4},
                                           {4110, 5}, {4116, 6}, {4117, 7}, {4118, 8}};
    for (auto [message, tag] : entries) {
        QAction* a = presets->addAction(GetText(message));
        a->setObjectName(QStringLiteral("Vorgabe") + QString::number(tag));
        a->setData(tag);
        // The tag is copied by an init-capture because a C++17 lambda cannot capture a structured
        // binding directly.
        connect(a, &QAction::triggered, this, [this, tag = tag] { VorgabenClick(tag); });
    }
    BuildVariablesMenu();
    BuildSettingsCommands();
}

void TForm1::BuildHelpMenu() {
    // F1 is the only shortcut in this menu.
    AddCommand(Hilfe1, QStringLiteral("Inhalt1"), 1800, QKeySequence(Qt::Key_F1),
               [this] { Inhalt1Click(); });
    AddCommand(Hilfe1, QStringLiteral("InternetUpdate1"), 1801, QKeySequence(),
               [this] { InternetUpdate1Click(); });
    Hilfe1->addSeparator();
    AddCommand(Hilfe1, QStringLiteral("Info1"), 1803, QKeySequence(), [this] { Info1Click(); });
}

} // namespace velto
