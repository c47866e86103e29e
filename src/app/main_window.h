#pragma once
// The main window: owns the document, the settings and the translation table, and lays out
// tool bars, library panel, tool column, drawing area, side panels, sheet tabs and status bar.
#include "app/command_line.h"
#include "app/file_hooks.h"      // file commands
#include "render/page_painter.h"

#include <QIcon>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QKeyEvent;
class QLabel;
class QPushButton;
class QMenu;
class QMenuBar;
class QAction;
class QColor;
class QButtonGroup;
class QKeySequence;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTabBar;
class QTimer;
class QToolBar;
class QToolButton;
class QUrl;

namespace velto {

class TBauteil;
class TClipboardAccess;
class TElement;
class TTextVariables;
class TClipboardDlg;
class TEigenschaftenPanel;
class TChangeTracker;
class TBauteil;
struct TStoredPages;
class TDocument;
class TEditor;
class TExportDlg;
class TLibraryPanel;
class TMemIniFile;
class TOriginButton;
class TPage;
class TPageList;
class TPagesPanel;
class TSchematicTools;
class TSearchPanel;
class TSheetTabs;
enum class TLoadStatus;
enum class TPageListAction;
struct TPageProperties;
struct TPagePropertyChanges;
class TRuler;
class TScrollBoxEx;
class TModeButton;
enum class TToolMode : int;
struct TEditorStatus;
struct TOverlayBuffers;
struct TOptionsValues;
struct TSettings;
struct TSettingsEnvironment;

class TForm1 : public QMainWindow {
    Q_OBJECT
    // The schematic tools reach the menus, the page editors and the panels.
    friend class TSchematicTools;
    friend class TSearchPanel;

public:
    // arguments: the program's arguments, the program name first.
    explicit TForm1(const QStringList& arguments, QWidget* parent = nullptr);
    ~TForm1() override;

    // The delayed start, run once, 2000 ms after the first show.
    void SplashTimerTimer();
    void OpenCommandLineFile();
    void UpdateCaption();

    const QString& SettingsFolder() const { return settingsFolder_; }
    const QString& DocumentsFolder() const { return documentsFolder_; }
    const QString& CurrentFileName() const { return currentFileName_; }
    int LanguageIndex() const { return languageIndex_; }
    bool UsesDirect2D() const { return useDirect2D_; }
    bool DelayedStartDone() const { return delayedStartDone_; }
    const TCommandLine& CommandLine() const { return commandLine_; }
    TSettings& Settings() { return *settings_; }

    // Set while the update window is open: closing is refused.
    void SetClosingAllowed(bool allowed) { closingAllowed_ = allowed; }

    // ---- the document and its pages (one page editor and one sheet tab per page) ----
    TDocument& Document() const { return *document_; }
    int PageCount() const { return int(editors_.size()); }
    TEditor* Editor(int index) const;
    TEditor* CurrentEditor() const;
    // Appends a new page with the presets of new pages and shows it zoomed to the whole page.
    // loadFormSheet: the default form sheet of new pages is read into it when that file exists;
    // componentEditorPage: it is named as the component editor's page; refreshCaptions: tab
    // captions and the page list are refreshed before the new tab is selected.
    void AddPage(bool loadFormSheet = true, bool componentEditorPage = false,
                 bool refreshCaptions = true);
    // Makes the page at index current: its editor is shown with its own scroll positions, and
    // rulers, tabs and status bar follow it.
    void ShowPage(int index);
    // Reads a drawing file (once) and shows its pages in place of the open ones. A drawing
    // damaged inside its pages is offered for repair (the open pages stay); on another failure
    // a message tells why and the window shows one empty page. Returns whether it was read.
    bool LoadDocument(const QString& fileName);
    // The sheet-tab caption of the page at index: two blanks, the display name, two blanks.
    QString TabCaption(int index) const;
    // The drawing settings of all page editors (engine, grid, colours).
    const TSurfaceSettings& SurfaceSettings() const { return surface_; }

    // ---- commands ----
    // The command (menu entry) of that name ("Neu1", "Undo", ...), or null when it does not exist.
    QAction* Command(const QString& name) const;

    // ---- chrome: tool column, status-bar switches, hints, full screen ----
    // Pushes the snapping and text switches of the settings into every page editor.
    void ApplyEditOptions();
    // Presses the tool button of the current page's mode and shows that mode's hints.
    void SyncToolColumn();
    bool FullScreenView() const { return fullScreen_; }
    // Enters or leaves the full-screen view (the command toggles it).
    void SetFullScreenView(bool on);
    // Opens the manual at a topic (0: its contents); dialogs with a help button call it.
    void ShowHelpTopic(int topic);
    // ---- end chrome ----

    // Hooks that later parts of the program fill in.
    std::function<bool()> WillsteNeuHook;  // asks to save changes
    std::function<void()> UpdateCheckHook; // update and news check

    // ---- Edit and Functions menus, page popup (main_window_edit_*.cpp) ----
    // The page popup menu (Plan_Popup) of editor at globalPos, its states refreshed first.
    void ShowPlanPopup(TEditor* editor, QPoint globalPos);
    // The alignment menu (Popup_Ausrichten): the drop-down of TB_Ausrichten and of the properties
    // panel's align button. Also reachable as Command("TB_Ausrichten")->menu().
    QMenu* AlignMenu() const { return Popup_Ausrichten; }
    // "Magnetlinien ausblenden" / "Magnetlinien fixieren": one pair for the whole program.
    bool MagnetLinesHidden() const { return magnetLinesHidden_; }
    bool MagnetLinesFixed() const { return magnetLinesFixed_; }
    // Asks for a value (rotate angle, scale percent); tests replace it. Returns false on cancel.
    std::function<bool(const QString& caption, double minimum, double maximum, double& value)>
        AskValueHook;
    // Asks for the colour of "Colorize elements"; tests replace it. Returns false on cancel.
    std::function<bool(QColor& colour)> AskColourHook;
    // The clipboard the edit commands use (null: the system clipboard) and how they wait between
    // attempts to open it (null: the thread sleeps); tests put their own.
    TClipboardAccess* ClipboardAccess = nullptr;
    std::function<void(int milliseconds)> ClipboardSleep;

    // ---- text variables and links (main_window_variables.cpp, main_window_links*.cpp) ----
    // Resolves the texts of the document for the page editors, saving and the schematic tools.
    TTextVariables& TextVariables() const { return *variables_; }
    // Shows the page holding element with only it selected (zoom kept), scrolled into view and
    // out of form-sheet editing; nothing when no page holds it. page: where it lies, when known.
    void GoToElement(TElement* element, int page = -1);
    // Links the components of the current page's selection (also inside groups) to parent, with
    // its contact-th contact (0: none); null removes their links. One undo step.
    void LinkToParent(TBauteil* parent, int contact);
    void LinkFolgen1Click();                      // F8: follows the link of the selected text
    void RunExternalLink(const QString& address); // asks, then opens the address as a URL
    void Textkonstanten1Click();
    void AnwenderVariablen1Click();
    // After the user variables, link data, parents or page names changed: texts shown anew.
    void RefreshResolvedTexts();
    // The question before an external link is opened (caption, text; true: open) and the opening
    // of the URL (false: it failed); tests replace them.
    std::function<bool(const QString& caption, const QString& text)> ConfirmExternalLinkHook;
    std::function<bool(const QUrl& url)> OpenUrlHook;
    QMenu* ParentMenu() const { return SetzeParent1; }
    QMenu* ChildrenMenu() const { return ZeigeChilds; }
    QMenu* TextLinksMenu() const { return Popup_TextLinks; }
    // ---- schematic tools (schematic_tools.cpp): parts list, numbering, search, lists ----
    TSchematicTools& Schematic() const { return *schematic_; }
    // ---- properties panel (main_window_properties.cpp) ----
    TEigenschaftenPanel* PropertiesPanel() const { return eigenschaften_; }
    // The panel shows the selection of the current page again (or, with nothing selected, the
    // preset of the current tool or the page's properties).
    void RefreshPropertiesPanel();
    // "Page properties" from every route: nothing selected, the panel shows the page.
    void ShowPageProperties();
    // Settings > Presets (tags 1 to 9): the template of a preset group in the panel.
    void VorgabenClick(int tag);
    // The form-sheet generator for the current page.
    void FormblattCreateClick();
    // The window listing the elements outside the current page, when there are some.
    void CheckElementsOutsidePage();
    bool PropertiesDocked() const;
    bool PropertiesFloating() const;
    void TB_EigenschaftenClick();     // the docked panel on or off; the floating one goes
    void SB_EigenschaftenXClick();    // hides the docked panel
    void SB_EigenschaftenFreeClick(); // the panel floats

    // ---- file commands and form sheets (main_window_file_menu.cpp, main_window_files*.cpp) ----
    // Dialogs, questions and process calls of the file commands; tests replace them.
    TFileHooks FileHooks;
    enum class TSaveKind {
        Drawing,   // the whole drawing; afterwards it counts as unchanged
        Page,      // the current page as a page file
        FormSheet, // the current page's form-sheet layer
        AutoSave,  // the whole drawing, leaving the change state and the folders alone
    };
    // The unsaved-changes question; true: go on (the changes were saved or may be dropped).
    bool WillsteNeu();
    void Neu1Click();
    void OeffnenClick();
    void MRUListClick(const QString& fileName);
    void SpeichernClick();
    void SpeichernunterClick();
    void Vorlage1Click(); // fills the template list
    void OpenTemplate(const QString& fileName);
    void AlsVorlageSpeichern1Click();
    void Explorer2Click();
    void Datei1Click(); // drops recent files that no longer exist
    void Formblatt1Click();
    void TB_FormblattClick(); // form-sheet editing of the current page on or off
    void Hintergrundladen1Click();
    void Hintergrundspeichern1Click();
    void Formblattentfernen1Click();
    void AutoSaveTimerTimer();
    // The automatic save itself (without the active-window test of the timer).
    void AutoSave();
    // Interval and on/off of the automatic save from the settings.
    void ApplyAutoSaveSettings();
    // Writes the file; a failure shows message 5004 and leaves the old file as it was.
    bool SaveDocument(const QString& fileName, TSaveKind kind);
    // Opens fileName as the current drawing (as Open does once the file is chosen).
    bool OpenAsCurrentFile(const QString& fileName);
    // Whether the document differs from its opened, new or saved state.
    bool DocumentChanged() const;
    // Takes the document as it is now as its unchanged state.
    void MarkDocumentUnchanged();
    QTimer* AutoSaveTimerForTest() const { return AutoSaveTimer; }

    // ---- picture export and printing (main_window_export*.cpp, main_window_print*.cpp) ----
    void BitmapExport1Click(); // File > Export...: the export dialog, then the file
    void TB_PrintClick();      // File > Print... (Ctrl+P): the print preview
    // Runs the dialogs of these commands modally; tests put their own, which drives the dialog
    // and returns its result.
    std::function<int(QDialog& dialog)> RunDialogHook;
    int RunDialog(QDialog& dialog);
    // ---- the library (main_window_library.cpp) ----
    TLibraryPanel* Library() const { return library_; }
    // Copies the selected components (with children also selected) into the library page.
    void BauteilBiboCopyClick();
    // Copies the selection into the library page as one clip; the drawing stays unchanged.
    void AlsGruppeKopierenClick();
    // Library mode of the properties panel: the entries under edit are handed over here; after
    // each change the panel calls Library()->Bibo().EntriesEdited(), which saves the page.
    std::function<void(const std::vector<TBauteil*>&)> ShowLibraryPropertiesHook;
    // Library mode ended: the properties panel shows the drawing's selection again.
    std::function<void()> LibraryEditEndedHook;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    // SaveSettings and the settings file written (message 5058 when that fails): at exit, and
    // before the program ends for a repair.
    void WriteSettingsFile();

    void BuildLayout();
    void BuildToolBars();
    void BuildDrawingArea();
    void BuildSheetTabs();
    void BuildStatusBar();
    void BuildOriginMenu();
    void LoadTranslations();
    void RegisterCursors();
    void LoadToolImages();
    void ShowSplash();
    void CloseSplash();
    void PlaceWindow();
    void ApplyLanguage();
    TSettingsEnvironment SettingsEnvironment() const;
    void ApplySurfaceSettings();

    // Main menu: MainMenu1 holds the menus; each Build*Menu fills one of them with commands made
    // by AddCommand. The tool bars and the tool column are built after the menus.
    void BuildMainMenu();
    void BuildFileMenu();       // File (Datei1)
    void BuildEditMenu();       // Edit (Bearbeiten1)
    void BuildPageMenu();       // Page (Blatt1)
    void BuildFormsMenu();      // Forms (Formblatt1)
    void BuildFunctionsMenu();  // Functions (Funktionen1)
    void BuildComponentsMenu(); // Components (Bauteil1)
    void BuildSettingsMenu();   // Settings (Einstellungen1)
    void BuildHelpMenu();       // Help (Hilfe1)
    void BuildToolBarButtons(); // ToolBar1 and ToolBar2
    void BuildToolColumn();     // TB_Modus
    // A menu entry named name with the caption of message (0: no caption), the shortcut and the
    // handler; it is registered for Command(name). menu may be null (hidden commands).
    QAction* AddCommand(QMenu* menu, const QString& name, int message, const QKeySequence& shortcut,
                        std::function<void()> handler);
    // Handlers of commands reached from more than one menu or tool bar.
    void Vollbild1Click();        // full-screen view on or off
    void Zwischenablage1Click();  // copy as picture (clipboard dialog)
    void Bildeinfgen1Click();     // import a picture from a file (picture tool)
    // The page editor's events (tool finished, selection changed, hints...) and its settings.
    void ConnectEditorEvents(TEditor* editor);
    // Enables and disables the commands for the current page's selection.
    void UpdateCommandStates();

    // ---- Edit and Functions menus, page popup (main_window_edit_*.cpp) ----
    void ConnectEditCommands(TEditor* editor);
    void BuildAlignMenu();
    void BuildMagnetLinesMenu(QMenu* parent);
    void BuildPlanPopup();
    void Bearbeiten1Click();
    // The current page editor when a command may act on it now (no drag, no element under
    // construction), else null.
    TEditor* CommandEditor() const;
    // After a command changed the current page: repaint, tool state, command states.
    void EditCommandDone(TEditor* editor, bool structureChanged);
    void UndoClick();
    void TB_RedoClick();
    void Ausschneiden1Click();
    void Kopieren1Click();
    void Einfuegen1Click();
    void Duplizieren1Click();
    void Loeschen1Click();
    void Allesmarkieren1Click();
    void StartPlacing(TEditor* editor, bool repeat);
    // Repeat placing: the clipboard is pasted into editor's page again; true when it brought
    // content.
    bool PasteAgainFor(TEditor* editor);
    void Nachvornestellen1Click();
    void Nachhintenstellen1Click();
    void TB_RotierenClick();
    void Rotieren1Click();
    void Skalieren1Click();
    void TB_SpiegelnHClick();
    void TB_SpiegelnVClick();
    void AusrichtenClick(int kind);
    void AmRasterausrichten1Click();
    void Gruppebilden1Click();
    void Gruppeauflsen1Click();
    void Einfrben1Click();
    void NeueHilfslinieClick(bool vertical);
    void Magnetlinienfixieren1Click();
    void Magnetlinienausblenden1Click();
    void M_BemFixierenClick(bool fix);
    void Eigenschaften1Click();
    void UpdateUndoStates();
    // What the clipboard commands need from the settings (picture compression, message parent).
    struct TClipboardSetup {
        bool CompressPictures = true;
    };
    TClipboardSetup ClipboardSetup() const;
    QMenu* Popup_Ausrichten = nullptr;
    QMenu* Plan_Popup = nullptr;
    QMenu* Magnetlinien1 = nullptr;
    bool magnetLinesHidden_ = false;
    bool magnetLinesFixed_ = false;
    double lastRotateAngle_ = 90;    // the rotate dialog offers the last value entered
    double lastScalePercent_ = 100;  // the scale dialog likewise
    bool duplicateCtrlClick_ = false; // a Ctrl+click on the duplicate tool button: repeat placing
    TEditor* undoWatched_ = nullptr;   // the page editor whose undo history enables Undo/Redo
    TClipboardDlg* clipboardDlg_ = nullptr; // made on first use

    // Pages.
    TEditor* CreateEditor(TPage& page);
    void ApplyNewPagePresets(TPage& page) const;
    void CreateDocument();
    // Settings the page code reads.
    struct TNewPagePresets {
        int Width = 297;
        int Height = 210;
        int GridStep = 10;
    };
    TNewPagePresets NewPagePresets() const;
    void ReplaceDocument(std::unique_ptr<TDocument> document);
    void RefreshTabCaptions();
    void Blatt_TabsChange(int index);

    // Status bar, rulers and origin.
    void EditorStatus(const TEditorStatus& status);
    void EditorScrolled(bool horizontal, bool vertical);
    void UpdateStatusTexts();
    void SetOrigin(TRPoint origin);
    void SB_NullpunktDragStart();
    void SB_NullpunktDragMove(QPoint globalPosition, Qt::KeyboardModifiers keys);
    void SB_NullpunktDragEnd();
    void ShowOriginLabels();
    void ConnectDrawingArea();
    void L_ZoomfaktorClick();

    // ---- pages: page commands, sheet tabs and the page list ----
    // Every change keeps the page editors, the sheet tabs, the document's pages and the page list
    // in the same order; undo histories belong to the page editors and move with them.
public:
    // Frees the page editor at index with its page and tab; the tab at the same index (or the one
    // before) becomes selected and, unless quiet, its page is shown. The last page can be closed
    // (New and Open close all pages and add one).
    void ClosePage(int index, bool quiet);
    // The next sheet tab (or the previous one), wrapping around; not while a component is edited.
    void StepPage(bool backwards);
    // The name page index shows in tabs, menus and dialogs.
    QString PageDisplayName(int index) const;
    // Moves page, editor and tab from -> to; the current page stays current.
    void MovePage(int from, int to);
    // A new page (default form sheet) put at target and shown.
    void InsertNewPage(int target);
    // copies copies of page source, each put at target ("Copy of" + name).
    void CopyPage(int source, int target, int copies);
    // Brings the pages into order (order[i] = the page that goes to position i).
    void ArrangePages(const std::vector<int>& order);
    // Reads a page file and puts its page at target; false (with a message) when it fails.
    bool LoadPageFile(const QString& fileName, int target);
    // Writes page index as a page file; false (with a message) when it fails.
    bool SavePageFile(const QString& fileName, int index);
    // Applies properties edited in the properties panel to the current page.
    // crossReferencesChanged: the panel changed data that cross-reference texts show.
    TPagePropertyChanges ApplyPageProperties(const TPageProperties& values,
                                             bool crossReferencesChanged = false);
    // The properties of the current page in panel form.
    TPageProperties CurrentPageProperties() const;
    // "Auto...": the zone grid of the current page fitted to the page.
    void AutoZoneGridClick();
    // The page list (docked or floating) shows the pages again.
    void RefreshPageList();
    TPageList* PageList() const { return pageList_; }
    bool PageListDocked() const;
    bool PageListFloating() const;
    void ShowPageListDocked(); // TB_Pages down; a floating list comes back docked
    void SB_PagesXClick();     // hides the docked list
    void SB_PagesFreeClick();  // the list floats

    // Hooks filled by later parts of the program.
    std::function<void()> RecomputeCrossReferencesHook;          // page numbers in references
    std::function<void()> ShowPagePropertiesHook;                // properties panel: the page
    std::function<QString(const QString&)> ResolveVariablesHook; // user variables in names
    std::function<void()> TableOfContentsHook;                   // "Paste Table of contents..."
    std::function<void()> FormSheetGeneratorHook;                // form-sheet generator

    // Page menu and tab handlers.
    void NeuesBlatt1Click();
    void LeeresBlattClick();
    void Blattkopieren1Click();
    void Blattlschen1Click();
    void Sortieren1Click();
    void Blatteinrichten1Click();
    void Blattladen1Click();
    void Blattspeichernunter1Click();
    void Blatt1Click();
    void SB_GotoPageClick();
    void SB_NeuesBlattClick();
    void TB_PagesClick();

private:
    TSheetTabs* SheetTabs() const;
    void ConnectPageControls();
    void BuildPageList();
    void PageListAction(TPageListAction action, int row, int target);
    void GoToPage(int index);
    void FillPageMenu(QMenu* menu);
    void EndEditInProgress();
    void AppendEditorsForNewPages(int firstNew);
    void LoadDefaultFormSheet(TPage& page);
    void AfterPagesReordered();
    void FlashPageListHeader();
    void ShowPageListFloating();
    void PagesPanelClosed();
    // Settings the page code reads (kept apart from the page model, see TNewPagePresets).
    QString PageFileFolder() const;
    QString DefaultFormSheetFile() const;
    // A default form sheet that could not be read is not tried again.
    void ForgetDefaultFormSheet();
    // Message of a form-sheet file that could not be loaded: 5006 and 5007 for a newer one,
    // else the load-error text.
    void ShowFormSheetLoadError(const QString& file, TLoadStatus status, int version);
    QMenu* GehezuBlatt1 = nullptr;
    QMenu* Popup_Tab = nullptr;
    QMenu* Popup_Pages = nullptr;
    QMenu* Popup_NeuesBlatt = nullptr;
    QMenu* Kopievon1 = nullptr;
    QWidget* Panel15 = nullptr; // header of the docked page list
    QToolButton* SB_PagesX = nullptr;
    QToolButton* SB_PagesFree = nullptr;
    TPageList* pageList_ = nullptr;
    TPagesPanel* pagesPanel_ = nullptr; // the floating window
    int flashSteps_ = 0;
    bool inPageListSelect_ = false; // the list itself selected the page
    // ---- end of the page block ----
    // ---- text variables and links (main_window_variables.cpp, main_window_links*.cpp) ----
    void CreateTextVariables();
    void FileNameChangedForTexts();
    QList<int>& LastUsedCharacters(); // of the special-character dialog, kept in the settings
    void BuildVariablesMenu(); // the Settings entries
    void BuildLinkMenus();     // parent and children menus of the page popup, text-links popup
    void ConnectLinkEvents(TEditor* editor);
    TTextVariableResolver EditorResolver(TEditor* editor);
    void FillParentMenu();
    void FillChildrenMenu();
    void FollowLinkMark(TEditor* editor);
    void ShowLinkSources(TEditor* editor);
    void ParentChildSelectionChanged(TEditor* editor);
    void RefreshTabMarks();
    // The selected components of the current page, also inside groups (not inside components).
    std::vector<TBauteil*> SelectedComponents() const;
    QString CurrentFolderForLinks() const;
    std::shared_ptr<TTextVariables> variables_;
    QMenu* SetzeParent1 = nullptr;
    QMenu* ZeigeChilds = nullptr;
    QMenu* Popup_TextLinks = nullptr;
    // ---- end of links ----

    // ---- chrome: tool column, status-bar switches, hints, full screen ----
    void ApplyChromeLanguage(); // captions, hints and pictures that follow settings and language
    void TB_ModeClick(int tag);
    void ApplyToolColumnSettings();
    void ShowModeMenu(TModeButton* button, QMenu* menu);
    void BuildModeMenus();
    void UpdateModePictures();
    void BuildSnapButtons();
    void UpdateSnapButtons();
    void InvertSnapSetting(bool& setting);
    void Popup_WinkelClick(int tag);
    void Popup_WinkelPopup();
    void ShowModeHints(TToolMode mode);
    void SetHints(const QString& caption, const QString& text);
    void SetKeyHints(int ctrl, int shift, int alt);
    void RefreshKeyHints();
    void EditorToolFinished(TEditor* editor);
    void EditorCreationStarted(bool active);
    void EditorModeChanged(TEditor* editor);
    void EditorNextPage(bool backwards);
    bool EditorKeyPress(TEditor* editor, QKeyEvent* event);
    bool ShortcutBlocked(QObject* receiver) const;
    bool ChromeEventFilter(QObject* watched, QEvent* event);
    void EnterFullScreen();
    void LeaveFullScreen();
    void Inhalt1Click();
    void Info1Click();
    void InternetUpdate1Click();
    void TogglePanel(QWidget* panel, QToolButton* button);
    // TB_ShowBemassungen: dimensions shown or hidden (hidden ones are deselected).
    void ShowDimensionsToggled(bool on);
    void BuildGridMenu(QToolButton* button);

    QButtonGroup* modeGroup_ = nullptr;
    TModeButton* TB_Standard = nullptr;
    TModeButton* TB_Rect = nullptr;
    TModeButton* TB_Circle = nullptr;
    TModeButton* TB_Spezialform = nullptr;
    TModeButton* TB_Bemassung = nullptr;
    TModeButton* TB_Kontakt = nullptr;
    QMenu* Pop_Bemassung = nullptr;
    QMenu* Pop_Rectangle = nullptr;
    QMenu* Pop_Circle = nullptr;
    QMenu* Pop_Spezialformen = nullptr;
    QMenu* Popup_Zoom = nullptr;
    QMenu* Popup_Raster = nullptr;
    QToolButton* TB_Suche = nullptr;
    QToolButton* TB_Eigenschaften = nullptr;
    QToolButton* TB_Pages = nullptr;
    QWidget* SCP_5 = nullptr;
    QWidget* SCP_6 = nullptr;
    QWidget* SCP_8 = nullptr;
    QToolButton* SB_Rasterfang = nullptr;
    QToolButton* SB_Winkelfang = nullptr;
    QToolButton* SB_AnschlussFang = nullptr;
    QToolButton* SB_Gummiband = nullptr;
    QToolButton* SB_Drehwinkelfang = nullptr;
    QToolButton* SB_TexteDrehen = nullptr;
    QToolButton* SB_TexteSpiegeln = nullptr;
    QMenu* Popup_Winkel = nullptr;
    QLabel* L_Hint1 = nullptr;
    QLabel* L_Hint2 = nullptr;
    int keyHints_[3] = {0, 0, 0}; // the last key hints asked for (Ctrl, Shift, Alt)
    bool fullScreen_ = false;
    bool wasMaximized_ = false;
    QRect normalGeometry_; // the window before the full-screen view, when it was not maximised
    // ---- end chrome ----

    // ---- properties panel (main_window_properties.cpp) ----
    void BuildPropertiesPanel();
    void ConnectPropertiesPanel(TEditor* editor);
    void ApplyPropertiesPanelSettings();   // delayed start: width, visibility, floating place
    void CollectPropertiesPanelSettings(); // before the settings are saved
    // The elements of the current page were replaced (undo, redo): the panel forgets its own.
    void PropertiesElementsReplaced();
    bool ShowLibraryEntries();
    // After an edit in the page: the panel reads its elements' values again (queued, once).
    void SchedulePropertiesRefresh();
    void ShowPropertiesDocked();
    void InstallPropertiesHooks();
    QWidget* PropertiesWindow() const; // the floating window
    void RememberPropertiesWidth();    // the docked width, for the settings
    TEigenschaftenPanel* eigenschaften_ = nullptr;
    QWidget* Panel7 = nullptr; // header of the docked panel
    QToolButton* SB_EigenschaftenX = nullptr;
    QToolButton* SB_EigenschaftenFree = nullptr;
    struct TPropertiesState; // the floating window, the preset template, the outside window
    struct TPropertiesStateDeleter {
        void operator()(TPropertiesState* state) const;
    };
    std::unique_ptr<TPropertiesState, TPropertiesStateDeleter> propertiesState_;
    // ---- end properties panel ----

    // ---- special shapes, options, pen width, inscription, extended text, component commands,
    // picture explorer (main_window_stock_shapes.cpp, main_window_options.cpp,
    // main_window_dialogs.cpp, main_window_components.cpp, main_window_pictures.cpp) ----
public:
    // A choice of the special-shape menu (tags 1 to 4 ask for their parameters first).
    void Pop_SpezialformClick(int tag);
    // Settings > General settings...: the options dialog on the page last shown (page < 0) or on
    // the given page (0..7; 4 is the grid page that TB_Raster opens).
    void Grundeinstellungen1Click(int page = -1);
    void Strichstaerkeveraendern1Click(); // Functions > Adjust pen width...
    void Beschriftung1Click();            // Components > Inscription...
    void Bauteilerstellen1Click();        // Components > Create component from selection
    void Bauteilauflsen1Click();          // Components > Split selected component(s)
    void BitmapExplorer1Click();          // Functions > Bitmap-Explorer...
    // The extended text dialog for the text of a field: caret and selection say where inserted
    // variables go. True (and the edited text) on OK.
    bool EditExtendedText(QString& text, int caret, int selectionLength, const QString& fontName);
    // What the extended text dialog offers besides the built-in variables: the text constants,
    // and the dialogs that define user variables and text constants (true when confirmed).
    std::function<QStringList()> TextConstantsHook;
    std::function<bool()> EditUserVariablesHook;
    std::function<bool()> EditTextConstantsHook;
    // The library root folder changed in the options: the library menu is built again.
    std::function<void()> LibraryRootChangedHook;
    // Chooses a folder (the options dialog's "..." buttons); tests put their own. Empty: cancelled.
    std::function<QString(const QString& title, const QString& start)> ChooseFolderHook;

private:
    void BuildSpecialShapeMenu();
    void BuildComponentCommands();
    void BuildSettingsCommands();
    void BuildFunctionsCommands();
    void ApplyOptions(const TOptionsValues& before, const TOptionsValues& after);
    TOptionsValues CurrentOptions() const;
    int lastOptionsPage_ = 0;
    int lastHotkeyRow_ = 1;
    QPointer<QDialog> bitmapExplorer_;
    // ---- end of the dialogs block ----

    // ---- component editor (main_window_component_editor.cpp) ----
public:
    // Opens the component editor for a component of a page or a library entry under edit: a
    // page of its own with the symbol, placeholders for the labels and the anchor.
    void EditComponent(TBauteil* component);
    void B_BTEditorOKClick();     // "Save and Exit": the page goes back into the component
    void B_BTEditorCancelClick(); // "Cancel": asks when the page was changed
    void TB_KontaktClick();       // a new contact hangs at the pointer until it is placed
    bool ComponentEditorActive() const { return !componentSessions_.empty(); }
    // The component being edited on the current editor page (null: none).
    TBauteil* EditedComponent() const;
    // "Save changes?" when an edited component is cancelled; tests put their own.
    std::function<QMessageBox::StandardButton()> AskSaveComponentHook;

private:
    struct TComponentSession {
        TEditor* Editor = nullptr;    // the component's editing page
        TBauteil* Component = nullptr; // not owned
        TEditor* Owner = nullptr;     // the page holding the component; null for a library entry
        TRPoint EditOffset;           // the component's content moved by it onto the page
    };
    void BuildComponentEditorBar();
    void SetComponentEditorMode(bool on);
    void CloseComponentPage();
    // Double click, "Properties...": the properties panel, or the component editor for a
    // component.
    void ShowElementProperties(TEditor* editor);
    // Commands of the properties panel's buttons that open the component editor or the
    // extended text dialog; false when not one of them.
    bool RunComponentPanelCommand(const QString& command, QWidget* source);
    std::vector<TComponentSession> componentSessions_;
    int componentReturnTab_ = 0;
    QTimer* Timer_Editor = nullptr;
    QLabel* L_BTEditor = nullptr;
    QPushButton* B_BTEditorOK = nullptr;
    QPushButton* B_BTEditorCancel = nullptr;
    // ---- end component editor ----

    QStringList arguments_;
    TCommandLine commandLine_;
    QString settingsFolder_;
    QString documentsFolder_;
    QString currentFileName_;
    int languageIndex_ = 0;
    bool useDirect2D_ = true;
    bool closingAllowed_ = true;
    bool firstShow_ = true;
    bool delayedStartDone_ = false;
    std::unique_ptr<TMemIniFile> ini_;
    TSchematicTools* schematic_ = nullptr; // owned as a child object
    std::unique_ptr<TSettings> settings_;
    // Deleted where the page model is known (see TNewPagePresets).
    struct TDocumentDeleter {
        void operator()(TDocument* document) const;
    };
    std::unique_ptr<TDocument, TDocumentDeleter> document_;
    std::vector<TEditor*> editors_; // owned by the scroll box's view, in page order
    TSurfaceSettings surface_;
    std::shared_ptr<TOverlayBuffers> overlay_;

    QHash<QString, QAction*> commands_;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Datei1 = nullptr;
    QMenu* BauteilEditor1 = nullptr;
    QMenu* Bearbeiten1 = nullptr;
    QMenu* Blatt1 = nullptr;
    QMenu* Formblatt1 = nullptr;
    QMenu* Funktionen1 = nullptr;
    QMenu* Bauteil1 = nullptr;
    QMenu* Einstellungen1 = nullptr;
    QMenu* Hilfe1 = nullptr;

    QList<QIcon> IL_Tools; // tool-bar pictures, in the order their indexes refer to
    QList<QIcon> IL_Modi;  // tool-column pictures
    QTimer* SplashTimer = nullptr;
    QWidget* splash_ = nullptr;

    // Layout, named as the controls are named everywhere else.
    QWidget* Panel4 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* Bibo_panel = nullptr;
    QScrollArea* ScrollBox_Bibo = nullptr;
    QWidget* P_BiboChildren = nullptr;
    QWidget* P_Modus = nullptr;
    QToolBar* TB_Modus = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* Panel_Formblatt = nullptr;
    QWidget* Panel_BTEditor = nullptr;
    QWidget* Panel8 = nullptr;
    TOriginButton* SB_Nullpunkt = nullptr;
    QMenu* Popup_KoordinatenUrsprung = nullptr;
    QAction* Obenlinks1 = nullptr;
    QAction* Untenlinks1 = nullptr;
    QAction* Obenrechts1 = nullptr;
    QAction* Untenrechts1 = nullptr;
    TRuler* PB_Horz = nullptr;
    TRuler* PB_Vert = nullptr;
    TScrollBoxEx* ScrollBox_Editor = nullptr;
    QSplitter* Splitter_Panels = nullptr;
    QWidget* P_Suchen = nullptr;
    QWidget* P_Eigenschaften = nullptr;
    QWidget* P_Pages = nullptr;
    QWidget* Panel_Tabs = nullptr;
    QToolButton* SB_GotoPage = nullptr;
    QToolButton* SB_NeuesBlatt = nullptr;
    QTabBar* Blatt_Tabs = nullptr;
    QStatusBar* LMDStatusBar = nullptr;
    QWidget* SCP_1 = nullptr;
    QWidget* SCP_2 = nullptr;
    QWidget* SCP_3 = nullptr;
    QWidget* SCP_4 = nullptr;
    QLabel* Label1 = nullptr; // "X:"
    QLabel* Label2 = nullptr; // "Y:"
    QLabel* Label3 = nullptr; // "dX:"
    QLabel* Label4 = nullptr; // "dY:"
    QLabel* L_KX = nullptr;
    QLabel* L_KY = nullptr;
    QLabel* L_DX = nullptr;
    QLabel* L_DY = nullptr;
    QLabel* L_Massstab = nullptr;
    QLabel* L_Einheit = nullptr;
    QLabel* L_Raster = nullptr;
    QLabel* L_Zoomfaktor = nullptr;
    QLabel* L_Key_STRG = nullptr;
    QLabel* L_Key_SHIFT = nullptr;
    QLabel* L_Key_ALT = nullptr;

    // ---- file commands (main_window_file_menu.cpp, main_window_files*.cpp) ----
    bool Save();   // true when the drawing was written
    bool SaveAs(); // false when cancelled or not written
    // Reads a drawing as LoadDocument does and makes the back-up copy when makeBackup is set.
    bool OpenDrawing(const QString& fileName, bool makeBackup);
    void OfferRepair(const QString& fileName, const TDocument& readable, int pagesRead,
                     qint64 pagesInFile);
    // Loads the default form sheet into page; one that cannot be read is reported and the
    // setting cleared.
    void LoadDefaultFormSheet(TDocument& document, TPage& page);
    void RebuildRecentFiles();
    void ShowFormSheetBar(bool on);
    void ClearFormSheetLayer(int pageIndex);
    QMenu* Vorlage1 = nullptr;
    QMenu* NeuvonVorlage1 = nullptr;
    QAction* Beenden1 = nullptr;
    QAction* MRUSeparator = nullptr;
    QList<QAction*> recentFileActions_;
    QTimer* AutoSaveTimer = nullptr;
    QLabel* L_Formblatt = nullptr;
    QToolButton* B_Formblatt_Beenden = nullptr;
    // The page model and the settings are kept apart in sources (see TNewPagePresets): these
    // reach the settings the file commands use.
    QString& DrawingFolderSetting();   // SPL_Verz
    bool CompressPicturesSetting() const; // BMPZLib
    QString& FormSheetFolderSetting(); // Formblatt_Verz
    QString TemplateFolderSetting() const;
    bool BackupOnOpenSetting() const;
    QString DefaultFormSheetSetting() const;
    QString& ExportFolderSetting(); // Export_Verz
    // The print preview's place (settings section "Print"), read when it opens and kept when
    // it closes.
    void PlacePreview(QWidget& preview) const;
    void RememberPreview(const QWidget& preview);
    TExportDlg* exportDlg_ = nullptr; // made on first use, keeps the choices
    void AddToRecentFiles(const QString& fileName);
    void RemoveFromRecentFiles(const QString& fileName);
    struct TChangeTrackerDeleter {
        void operator()(TChangeTracker* tracker) const;
    };
    std::unique_ptr<TChangeTracker, TChangeTrackerDeleter> changes_;

    // ---- the library (main_window_library.cpp) ----
    void BuildLibraryPanel();
    void BuildLibraryCommands();
    void StartLibrary();
    void LoadStartLibraryPage();
    void StoreLibrarySettings();
    TEditor* PageEditorAt(QPoint global) const;
    bool BeginLibraryPlacing(TEditor& editor, const QByteArray& stream);
    void LibraryPlacingDone(TEditor& editor);
    void AddLibraryDrawingPage(const QString& name, std::vector<std::unique_ptr<class TElement>> elements,
                               int width, int height);
    TLibraryPanel* library_ = nullptr;
    std::vector<class TElement*> libraryPlaced_; // a dragged entry's elements while it is placed
    // The drawing as it was just read or written, for the next MarkDocumentUnchanged: the
    // tracker takes its pages' contents from the bytes instead of writing them again.
    std::shared_ptr<TStoredPages> justStored_;
};

} // namespace velto
