#pragma once
// TLibraryPanel (Bibo_panel): the library on the left of the main window. Above the cells the
// button SB_Bibo shows the path and name of the loaded library page and drops down the menu of
// its folder's pages; below them the path line and the buttons for columns, descriptions,
// previous and next page and the search. The panel loads and saves library pages (every change
// is saved at once), builds the library menu from the folder tree, runs the page commands of its
// popup menu, the search and tree windows and the backup dialog. What needs the drawing (placing
// a dragged entry, copying pages into the drawing, the properties panel) goes through hooks the
// main window sets.
#include "model/element.h"
#include "library/library_hooks.h"
#include "library/library_tree.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QScrollArea;
class QToolButton;

namespace velto {

class TBauteil;
class TBibo;
class TBiboChildrenView;
class TBiboSuchen;

class TLibraryPanel : public QWidget {
    Q_OBJECT
public:
    // host: the widget the children view floats in (it reaches beyond the panel).
    TLibraryPanel(QWidget* host, QWidget* parent = nullptr);
    ~TLibraryPanel() override;

    TBibo& Bibo() const { return *bibo_; }
    TLibraryHooks Hooks;

    // ---- settings ----
    QString RootFolder() const { return root_; }
    void SetRootFolder(const QString& root);
    int Language() const { return language_; }
    void SetLanguage(int language);
    bool MultiLanguageDisplay() const { return multiLanguage_; }
    void SetMultiLanguageDisplay(bool on);
    // The folder the last backup went to (setting BiboBackupDir).
    QString BackupFolder;
    // The sizes of the search and tree windows (kept by the settings).
    QSize SearchWindowSize{380, 380};
    int TreeWindowWidth = 300;
    bool TreeWindowCreated() const { return treeWindow_ != nullptr; }

    // ---- library pages ----
    // The file of the loaded page; empty when none is loaded.
    QString CurrentFile() const { return currentFile_; }
    // Loads a library page into the cells (see the failure handling in the source).
    void LoadLibraryPage(const QString& path);
    // Writes the loaded page to its file (replaced only when written completely); a failure
    // says so (5804) and keeps the old file.
    bool SaveLibraryPage();
    // Reads the folder tree again (renaming language folders) and fills the menus.
    void BuildLibraryMenu();
    const TLibraryItem& MenuTree() const { return tree_; }
    // The page before or after the loaded one in its folder; nothing at either end.
    void StepLibraryPage(bool forward);
    // At start: the remembered page when it lies in the library folder and exists, else the
    // first page of the menu.
    void LoadStartPage(const QString& remembered);
    // The caption SB_Bibo shows for the loaded page.
    QString PageCaption() const;

    // ---- page commands (Bibo_Popup, "Library page") ----
    bool NewLibraryPage();
    bool CopyLibraryPage();
    bool RenameLibraryPage();
    bool DeleteLibraryPage();
    // "Copy to page": this page, or every page of its folder (after asking when more than one).
    void CopyToPage(bool wholeLevel);
    // Adds a selection's element stream to the loaded page (asking to make a page when there is
    // none); returns the number of entries added.
    int AddToLibrary(const QByteArray& stream);

    // ---- windows ----
    void ShowSearchWindow();
    void ShowTreeWindow();
    TBiboSuchen* SearchWindow() const { return searchWindow_; }
    TBiboSuchen* TreeWindow() const { return treeWindow_; }
    // Shows a page with the cell of the entry at index (its place in the element list) selected.
    void ShowEntry(const QString& path, int index);
    // The backup dialog in backup or restore mode.
    void CreateBackup();
    void RestoreBackup();

    // ---- hooks into the main window ----
    std::function<bool()> ComponentEditorActive;
    // A library entry is open in the component editor: no other page may be loaded.
    bool EntryInComponentEditor() const;
    // A new drawing page named name holding the elements (placed already), the page size in mm.
    std::function<void(const QString& name, TElementList elements, int width, int height)>
        AddDrawingPage;
    // The panel asks to become wider or narrower by delta pixels (the column buttons).
    std::function<void(int delta)> ResizePanel;

    // ---- controls ----
    QToolButton* SB_Bibo = nullptr;
    QToolButton* SB_BiboTree = nullptr;
    QToolButton* SB_BiboSuchen = nullptr;
    QToolButton* SB_Bibo_Name = nullptr;
    QToolButton* SB_BiboSpaltenMinus = nullptr;
    QToolButton* SB_BiboSpaltenPlus = nullptr;
    QToolButton* SB_Hint = nullptr;
    QToolButton* SB_BiboSeiteUp = nullptr;
    QToolButton* SB_BiboSeiteDown = nullptr;
    QScrollArea* ScrollBox_Bibo = nullptr;
    QWidget* P_BiboChildren = nullptr; // a TBiboChildrenView
    QMenu* Popup_Bibo = nullptr;
    QMenu* Bibo_Popup = nullptr;
    // Fills Popup_Bibo with the level of folder (empty: the level of the loaded page).
    void FillLevelMenu(const QString& folder = {});
    // Bibo_Popup's entries enabled for the state of the library (its OnPopup).
    void UpdatePopupStates();

    // The cells' column count (1 to 10) and whether descriptions show under them.
    int Columns() const;
    void SetColumns(int columns);
    bool ShowDescriptions() const;
    void SetShowDescriptions(bool on);
    // Column minus and plus, descriptions on and off.
    void SB_BiboSpaltenClick(int step);
    void SB_HintClick();

    void ApplyLanguage();

signals:
    void PageLoaded();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // library_panel.cpp
    void BuildControls(QWidget* host);
    void UpdateCaption();
    void UpdateButtons();
    void UpdateHintPicture();
    // library_panel_popup.cpp
    void BuildPopup();
    void BiboPopupClick(int tag);
    void ExplorerClick();
    void CopyPageIntoDrawing();
    // library_panel_pages.cpp
    void AddLevelItems(QMenu* menu, const TLibraryItem& level);
    bool WriteNewPage(const QString& folder, const QString& name, bool keepEntries);
    bool LibraryFileExists() const;
    bool RootExists() const;

    TBibo* bibo_ = nullptr;
    QString root_;
    QString currentFile_;
    int language_ = 1;
    bool multiLanguage_ = false;
    TLibraryItem tree_;
    QString levelShown_; // the folder Popup_Bibo shows after a ".." click
    TBiboSuchen* searchWindow_ = nullptr;
    TBiboSuchen* treeWindow_ = nullptr;
    struct TPopupActions;
    std::unique_ptr<TPopupActions> popup_;
};

} // namespace velto
