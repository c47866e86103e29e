#pragma once
// The main window: owns the document, the settings and the translation table, and lays out
// tool bars, library panel, tool column, drawing area, side panels, sheet tabs and status bar.
#include "app/command_line.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTabBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace velto {

class TMemIniFile;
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

    // Hooks that later parts of the program fill in.
    std::function<void()> AddPageHook;                         // appends the first page
    std::function<bool(const QString&)> LoadDocumentHook;      // opens a drawing
    std::function<bool()> WillsteNeuHook;                      // asks to save changes
    std::function<void()> UpdateCheckHook;                     // update and news check

protected:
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
    void LoadTranslations();
    void RegisterCursors();
    void LoadToolImages();
    void ShowSplash();
    void CloseSplash();
    void PlaceWindow();
    void ApplyLanguage();
    TSettingsEnvironment SettingsEnvironment() const;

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

    QList<QIcon> IL_Tools;  // tool-bar pictures, in the order their indexes refer to
    QList<QIcon> IL_Modi;   // tool-column pictures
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
    QToolButton* SB_Nullpunkt = nullptr;
    QWidget* PB_Horz = nullptr;
    QWidget* PB_Vert = nullptr;
    QScrollArea* ScrollBox_Editor = nullptr;
    QSplitter* Splitter_Panels = nullptr;
    QWidget* P_Suchen = nullptr;
    QWidget* P_Eigenschaften = nullptr;
    QWidget* P_Pages = nullptr;
    QWidget* Panel_Tabs = nullptr;
    QToolButton* SB_GotoPage = nullptr;
    QToolButton* SB_NeuesBlatt = nullptr;
    QTabBar* Blatt_Tabs = nullptr;
    QStatusBar* LMDStatusBar = nullptr;
    QLabel* L_Key_STRG = nullptr;
    QLabel* L_Key_SHIFT = nullptr;
    QLabel* L_Key_ALT = nullptr;
};

} // namespace velto
