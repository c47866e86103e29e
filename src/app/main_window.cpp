#include "app/main_window.h"

#include "app/message_box.h"
#include "app/splash.h"
#include "app/tool_images.h"
#include "app/window_placement.h"
#include "base/ini_file.h"
#include "base/language_file.h"
#include "base/paths.h"
#include "base/settings.h"
#include "base/translation_table.h"
#include "base/version.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace velto {
namespace {

constexpr int kDelayedStartMs = 2000;
constexpr int kFadeSteps = 6;

QWidget* namedWidget(const char* name, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

TForm1::TForm1(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), arguments_(arguments) {
    setObjectName(QStringLiteral("Form1"));
    FormCreate();
}

TForm1::~TForm1() = default;

// The fixed start-up sequence: nothing here may need the other windows, which do not exist yet.
void TForm1::FormCreate() {
    languageIndex_ = ReadLanguageIndex(GetProgramFolder());
    // Fully transparent until the fade-in at the end of the delayed start.
    setWindowOpacity(0.0);
    settingsFolder_ = GetSettingsFolder();
    documentsFolder_ = GetDocumentsFolder();
    if (documentsFolder_.isEmpty()) documentsFolder_ = GetProgramFolder();
    LoadTranslations();
    BuildLayout();
    RegisterCursors();
    LoadToolImages();
    QDir().mkpath(settingsFolder_);
    ini_ = std::make_unique<TMemIniFile>(settingsFolder_ + kSettingsFileName);
    UpdateCaption();
    // Random numbers (component ids, picture ids) come from QRandomGenerator::global(), which
    // the system seeds: nothing to seed here.

    settings_ = std::make_unique<TSettings>();
    LoadSettings(*ini_, *settings_, SettingsEnvironment());
    ApplyPresets(*settings_);

    commandLine_ = ParseCommandLine(arguments_.mid(1));
    if (!commandLine_.NoSplash) ShowSplash();

    useDirect2D_ = settings_->General.UseD2D && !commandLine_.NoDirect2D;
    ApplyLanguage();

    SplashTimer = new QTimer(this);
    SplashTimer->setObjectName(QStringLiteral("SplashTimer"));
    SplashTimer->setSingleShot(true);
    SplashTimer->setInterval(kDelayedStartMs);
    connect(SplashTimer, &QTimer::timeout, this, &TForm1::SplashTimerTimer);
}

TSettingsEnvironment TForm1::SettingsEnvironment() const {
    TSettingsEnvironment env;
    env.SettingsFolder = settingsFolder_;
    env.DocumentsFolder = documentsFolder_;
    env.LanguageIndex = languageIndex_;
    env.ScreenPPI = screen() ? qRound(screen()->logicalDotsPerInch()) : 96;
    return env;
}

void TForm1::LoadTranslations() {
    auto table = TTranslationTable::Build();
    if (!table->Check()) ShowError(this, QStringLiteral("TranslationList-Error!"));
    const QString ownTranslations = settingsFolder_ + kTranslationFileName;
    table->MergeOwnTranslations(ownTranslations);
    table->SaveTranslationFile(ownTranslations);
    SetTranslation(std::move(table), languageIndex_);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormShow();
}

void TForm1::FormShow() {
    if (firstShow_) {
        firstShow_ = false;
        SplashTimer->start();
    }
    if (Panel1) Panel1->setFocus();
}

void TForm1::SplashTimerTimer() {
    if (delayedStartDone_) return;
    SplashTimer->stop();
    delayedStartDone_ = true;
    if (AddPageHook) AddPageHook();
    LoadPanelSettings(*ini_, *settings_, SettingsEnvironment());
    PlaceWindow();
    CloseSplash();
    FadeForm(this, TFadeDirection::In, kFadeSteps);
    EnsureOnScreen(this, QPoint(settings_->General.WindowX, settings_->General.WindowY));
    OpenCommandLineFile();
    if (UpdateCheckHook) UpdateCheckHook();
}

void TForm1::PlaceWindow() {
    const auto& g = settings_->General;
    if (g.WindowMax) {
        move(g.WindowX, g.WindowY);
        // Without a window manager maximising does nothing: fill the screen ourselves.
        if (const QScreen* s = screen()) setGeometry(s->availableGeometry());
        showMaximized();
    } else {
        showNormal();
        setGeometry(g.WindowX, g.WindowY, g.WindowW, g.WindowH);
    }
}

void TForm1::OpenCommandLineFile() {
    const QString name = commandLine_.FileName;
    if (name.isEmpty() || !QFileInfo(name).isFile()) return;
    currentFileName_ = QFileInfo(name).absoluteFilePath();
    const bool loaded = LoadDocumentHook && LoadDocumentHook(currentFileName_);
    if (loaded)
        AddRecentFile(settings_->MRU, currentFileName_);
    else
        currentFileName_.clear();
    UpdateCaption();
}

void TForm1::UpdateCaption() {
    QString caption = kProgramCaption;
    if (!currentFileName_.isEmpty()) caption += QStringLiteral(" - [") + currentFileName_ + QLatin1Char(']');
    setWindowTitle(caption);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TForm1::FormCloseQuery() {
    if (!closingAllowed_) return false;
    return !WillsteNeuHook || WillsteNeuHook();
}

void TForm1::FormClose() {
    auto& g = settings_->General;
    g.WindowMax = isMaximized();
    if (!g.WindowMax) {
        g.WindowX = x();
        g.WindowY = y();
        g.WindowW = width();
        g.WindowH = height();
    }
    CollectPresets(*settings_);
    // A damaged preset height means damaged settings: the file stays as it was.
    if (!SaveSettings(*ini_, *settings_, SettingsEnvironment())) return;
    if (!ini_->UpdateFile())
        ShowInformation(this, JoinMessage(GetText(5058), QDir::toNativeSeparators(ini_->FileName())));
}

void TForm1::ShowSplash() {
    splash_ = CreateSplash(GetProgramFolder() + QStringLiteral("velto80.jpg"), this);
    if (!splash_) return;
    splash_->show();
    FadeForm(splash_, TFadeDirection::In, kFadeSteps);
}

void TForm1::CloseSplash() {
    if (!splash_) return;
    FadeForm(splash_, TFadeDirection::Out, kFadeSteps);
    splash_->deleteLater();
    splash_ = nullptr;
}

void TForm1::RegisterCursors() { velto::RegisterCursors(); }

void TForm1::LoadToolImages() {
    IL_Tools = velto::LoadToolImages();
    IL_Modi = velto::LoadModeImages();
}

void TForm1::ApplyLanguage() {
    // The key-hint labels get their texts from the tools; here they only become opaque.
    for (QLabel* label : {L_Key_STRG, L_Key_SHIFT, L_Key_ALT}) label->setAutoFillBackground(true);
}

// ---- layout ---------------------------------------------------------------------------------

void TForm1::BuildLayout() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);

    BuildToolBars();
    column->addWidget(Panel4);

    Splitter1 = new QSplitter(Qt::Horizontal, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Bibo_panel = namedWidget("Bibo_panel", Splitter1);
    auto* biboLayout = new QVBoxLayout(Bibo_panel);
    biboLayout->setContentsMargins(0, 0, 0, 0);
    ScrollBox_Bibo = new QScrollArea(Bibo_panel);
    ScrollBox_Bibo->setObjectName(QStringLiteral("ScrollBox_Bibo"));
    P_BiboChildren = namedWidget("P_BiboChildren", Bibo_panel);
    biboLayout->addWidget(ScrollBox_Bibo, 1);
    biboLayout->addWidget(P_BiboChildren);
    Splitter1->addWidget(Bibo_panel);

    auto* work = new QWidget(Splitter1);
    auto* workRow = new QHBoxLayout(work);
    workRow->setContentsMargins(0, 0, 0, 0);
    workRow->setSpacing(0);
    P_Modus = namedWidget("P_Modus", work);
    auto* modusLayout = new QVBoxLayout(P_Modus);
    modusLayout->setContentsMargins(0, 0, 0, 0);
    TB_Modus = new QToolBar(P_Modus);
    TB_Modus->setObjectName(QStringLiteral("TB_Modus"));
    TB_Modus->setOrientation(Qt::Vertical);
    modusLayout->addWidget(TB_Modus);
    modusLayout->addStretch(1);
    workRow->addWidget(P_Modus);

    Splitter_Panels = new QSplitter(Qt::Horizontal, work);
    Splitter_Panels->setObjectName(QStringLiteral("Splitter_Panels"));
    BuildDrawingArea();
    Splitter_Panels->addWidget(Panel1);
    for (auto [panel, name] : {std::pair{&P_Suchen, "P_Suchen"}, {&P_Eigenschaften, "P_Eigenschaften"},
                               {&P_Pages, "P_Pages"}}) {
        *panel = namedWidget(name, Splitter_Panels);
        (*panel)->hide();
        Splitter_Panels->addWidget(*panel);
    }
    Splitter_Panels->setStretchFactor(0, 1);
    workRow->addWidget(Splitter_Panels, 1);
    Splitter1->addWidget(work);
    Splitter1->setStretchFactor(1, 1);
    column->addWidget(Splitter1, 1);

    BuildSheetTabs();
    column->addWidget(Panel_Tabs);
    BuildStatusBar();
}

void TForm1::BuildToolBars() {
    Panel4 = namedWidget("Panel4", this);
    auto* row = new QHBoxLayout(Panel4);
    row->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(Panel4);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(32, 32));
    ToolBar2 = new QToolBar(Panel4);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    row->addWidget(ToolBar1);
    row->addStretch(1);
    row->addWidget(ToolBar2);
}

void TForm1::BuildDrawingArea() {
    Panel1 = namedWidget("Panel1", Splitter_Panels);
    Panel1->setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (auto [bar, name] : {std::pair{&Panel_Formblatt, "Panel_Formblatt"}, {&Panel_BTEditor, "Panel_BTEditor"}}) {
        *bar = namedWidget(name, Panel1);
        (*bar)->setStyleSheet(QStringLiteral("background: black; color: white;"));
        (*bar)->hide();
        column->addWidget(*bar);
    }
    Panel8 = namedWidget("Panel8", Panel1);
    auto* grid = new QGridLayout(Panel8);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    SB_Nullpunkt = new QToolButton(Panel8);
    SB_Nullpunkt->setObjectName(QStringLiteral("SB_Nullpunkt"));
    PB_Horz = namedWidget("PB_Horz", Panel8);
    PB_Horz->setFixedHeight(20);
    PB_Vert = namedWidget("PB_Vert", Panel8);
    PB_Vert->setFixedWidth(20);
    SB_Nullpunkt->setFixedSize(20, 20);
    ScrollBox_Editor = new QScrollArea(Panel8);
    ScrollBox_Editor->setObjectName(QStringLiteral("ScrollBox_Editor"));
    ScrollBox_Editor->setBackgroundRole(QPalette::Dark);
    grid->addWidget(SB_Nullpunkt, 0, 0);
    grid->addWidget(PB_Horz, 0, 1);
    grid->addWidget(PB_Vert, 1, 0);
    grid->addWidget(ScrollBox_Editor, 1, 1);
    column->addWidget(Panel8, 1);
}

void TForm1::BuildSheetTabs() {
    Panel_Tabs = namedWidget("Panel_Tabs", centralWidget());
    auto* row = new QHBoxLayout(Panel_Tabs);
    row->setContentsMargins(0, 0, 0, 0);
    SB_GotoPage = new QToolButton(Panel_Tabs);
    SB_GotoPage->setObjectName(QStringLiteral("SB_GotoPage"));
    SB_NeuesBlatt = new QToolButton(Panel_Tabs);
    SB_NeuesBlatt->setObjectName(QStringLiteral("SB_NeuesBlatt"));
    Blatt_Tabs = new QTabBar(Panel_Tabs);
    Blatt_Tabs->setObjectName(QStringLiteral("Blatt_Tabs"));
    row->addWidget(SB_GotoPage);
    row->addWidget(SB_NeuesBlatt);
    row->addWidget(Blatt_Tabs, 1);
}

void TForm1::BuildStatusBar() {
    LMDStatusBar = new QStatusBar(this);
    LMDStatusBar->setObjectName(QStringLiteral("LMDStatusBar"));
    setStatusBar(LMDStatusBar);
    for (auto [label, name] : {std::pair{&L_Key_STRG, "L_Key_STRG"}, {&L_Key_SHIFT, "L_Key_SHIFT"},
                               {&L_Key_ALT, "L_Key_ALT"}}) {
        *label = new QLabel(LMDStatusBar);
        (*label)->setObjectName(QString::fromLatin1(name));
        LMDStatusBar->addPermanentWidget(*label);
    }
}

} // namespace velto
