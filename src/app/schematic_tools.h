#pragma once
// The schematic tools in the main window: the menu entries and buttons of the parts list,
// renumbering, search and replace, the contact mirror, the cross-reference lists and the table of
// contents; the search panel docked in P_Suchen or floating; tables handed to the page to place;
// the numbering of pasted components; the contact mirror's settings.
#include "tools/contact_mirror.h"

#include <QObject>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

namespace velto {

class TEditor;
class TForm1;
class TMemIniFile;
class TSearchPanel;
struct TPastedContent;
class TElement;

struct TSListSettings;
// Settings of the schematic tools (schematic_settings.cpp: the settings header cannot meet the
// page header in one source).
TSListSettings& SListSettingsOf(TForm1& form);
void KeepSearchPanelShown(TForm1& form, bool docked, bool floating);
int SearchPanelWidth(TForm1& form);

class TSchematicTools : public QObject {
    Q_OBJECT
public:
    explicit TSchematicTools(TForm1& form);

    // The commands in the Edit, Functions and Components menus, the page popup entry and the
    // search panel; called while the main menu is built.
    void BuildCommands();
    // Enabled states: none while a component is edited.
    void UpdateStates();

    // The commands.
    void TB_SListClick();          // Components > Create component list...
    void TB_AutoNumClick();        // Components > Renumber components...
    void Bauteilesuchen1Click();   // Edit > Search/Replace... (Ctrl+F): the docked panel
    void Kontaktspiegel1Click();   // page popup: the contact mirror of the selected parent
    void ParentChildListe1Click(); // Functions > Create parent-child-list...
    void Kontaktliste1Click();     // Functions > Create contact-list...
    void Linkliste1Click();        // Functions > Create link-list...
    void Inhaltsverzeichnis1Click(); // Functions > Paste Table of contents...

    // The search panel; docked (shown beside the drawing) or floating in its own window.
    TSearchPanel* SearchPanel();
    void ShowSearchDocked();
    void ShowSearchFloating();
    void HideSearch();
    QWidget* SearchWindow() const { return floating_; }

    // A generated table for the current page to place like a pasted object.
    void PlaceGenerated(std::unique_ptr<TElement> table);
    // Pasted components with automatic numbering take the next free number of their prefix.
    void NumberPasted(TEditor& editor, const TPastedContent& content);
    // After a replace or renumbering changed these pages.
    void PagesChanged(const std::vector<int>& pages);

    // Messages with the information icon; tests replace it.
    std::function<void(const QString& text)> InformHook;
    void Inform(const QString& text);
    // Errors with the error icon; tests replace it.
    std::function<void(const QString& text)> ErrorHook;
    void Error(const QString& text);

    TContactMirrorSettings& MirrorSettings() { return mirror_; }
    // The search panel as the settings keep it: shown docked or floating, its width and place.
    void ApplySearchPanelSettings();
    void CollectSearchPanelSettings();
    void ReadChildList(const TMemIniFile& ini);
    void WriteChildList(TMemIniFile& ini) const;

private:
    std::vector<int> ChoosePages(int caption, bool allSelected, bool skipWhenSelection);
    int Run(QDialog& dialog);

    TForm1& form_;
    TSearchPanel* searchPanel_ = nullptr;
    QWidget* floating_ = nullptr;
    TContactMirrorSettings mirror_;
    bool childListRead_ = false;
};

} // namespace velto
