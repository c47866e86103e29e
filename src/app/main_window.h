#pragma once
// The main window: owns the document, the settings and the translation table, and lays out
// tool bars, library panel, tool column, drawing area, side panels, sheet tabs and status bar.
#include "app/command_line.h"
#include "render/page_painter.h"

#include <QIcon>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QAction;
class QButtonGroup;
class QKeySequence;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTabBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace velto {

class TDocument;
class TEditor;
class TMemIniFile;
class TOriginButton;
class TPage;
class TRuler;
class TScrollBoxEx;
class TModeButton;
enum class TToolMode : int;
struct TEditorStatus;
struct TOverlayBuffers;
struct TSettings;
struct TSettingsEnvironment;

class TForm1 : public QMainWindow {
    Q_OBJECT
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
    void AddPage();
    // Makes the page at index current: its editor is shown with its own scroll positions, and
    // rulers, tabs and status bar follow it.
    void ShowPage(int index);
    // Reads a drawing file and shows its pages in place of the open ones. On failure a message
    // tells why and the window shows one empty page. Returns whether the drawing was read.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();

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

    // Pages.
    TEditor* CreateEditor(TPage& page);
    void ApplyNewPagePresets(TPage& page) const;
    void CreateDocument();
    // Settings the page code reads. The settings and the page model are kept apart in sources:
    // both declare a type named TPrintSettings.
    struct TNewPagePresets {
        int Width = 297;
        int Height = 210;
        int GridStep = 10;
    };
    TNewPagePresets NewPagePresets() const;
    bool GridSnapOn() const;
    void ReplaceDocument(std::unique_ptr<TDocument> document);
    void RefreshTabCaptions();
    void Blatt_TabsChange(int index);

    // Status bar, rulers and origin.
    void EditorStatus(const TEditorStatus& status);
    void EditorScrolled(bool horizontal, bool vertical);
    void UpdateStatusTexts();
    void SetOrigin(TRPoint origin);
    void SB_NullpunktDragStart();
    void SB_NullpunktDragMove(QPoint globalPosition);
    void SB_NullpunktDragEnd();
    void ShowOriginLabels();
    void ConnectDrawingArea();
    void L_ZoomfaktorClick();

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
    void TogglePanel(QWidget* panel, QToolButton* button);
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
};

} // namespace velto
