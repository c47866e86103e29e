#include "app/main_window.h"
#include "app/schematic_tools.h"
#include "app/qt_translations.h"

#include "ui/message_box.h"
#include "app/splash.h"
#include "app/tool_images.h"
#include "app/window_placement.h"
#include "base/ini_file.h"
#include "base/language_file.h"
#include "base/paths.h"
#include "base/settings.h"
#include "base/translation_table.h"
#include "base/version.h"
#include "editor/editor.h"
#include "render/interface_colours.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace velto {
namespace {

constexpr int kDelayedStartMs = 2000;
constexpr int kFadeSteps = 6;

} // namespace

TForm1::~TForm1() {
    // The page editors refer to the pages of the document: they go first.
    for (TEditor* editor : editors_)
        delete editor;
    editors_.clear();
}

TForm1::TForm1(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), arguments_(arguments) {
    setObjectName(QStringLiteral("Form1"));
    FormCreate();
}

// The fixed start-up sequence: nothing here may need the other windows, which do not exist yet.
void TForm1::FormCreate() {
    // The settings folder comes first: on a first start the language is written there.
    settingsFolder_ = GetSettingsFolder();
    languageIndex_ = StartLanguageIndex(settingsFolder_, GetProgramDataFolder(), QLocale::system());
    // Fully transparent until the fade-in at the end of the delayed start.
    setWindowOpacity(0.0);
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
    StartLibrary();

    commandLine_ = ParseCommandLine(arguments_.mid(1));
    if (!commandLine_.NoSplash) ShowSplash();

    useDirect2D_ = settings_->General.UseD2D && !commandLine_.NoDirect2D;
    ApplySurfaceSettings();
    overlay_ = std::make_shared<TOverlayBuffers>();
    CreateTextVariables();
    // No page is shown before the delayed start adds the first one.
    CreateDocument();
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
    if (schematic_) {
        env.ReadChildList = [this](const TMemIniFile& ini) { schematic_->ReadChildList(ini); };
        env.WriteChildList = [this](TMemIniFile& ini) { schematic_->WriteChildList(ini); };
    }
    return env;
}

// The colours and the drawing settings of every page editor, fixed from the settings at start.
void TForm1::ApplySurfaceSettings() {
    const auto& g = settings_->General;
    SetInterfaceColours(g.BKWhite);
    surface_.Colours = InterfaceColours();
    surface_.Mode = useDirect2D_ ? TRenderMode::Antialiased : TRenderMode::Aliased;
    surface_.Grid.Kontrast = g.Kontrast;
    surface_.Grid.Markierung = g.Markierung;
    surface_.Grid.Punktraster = g.Punktraster;
    surface_.Grid.GridOverBK = g.GridOverBK;
    surface_.ShowParentChild = g.ShowParentChild;
    surface_.TextAntiAliasing = g.TextAntiAliasing;
}

TForm1::TNewPagePresets TForm1::NewPagePresets() const {
    const TBlattDefault& presets = settings_->BlattDefault;
    TNewPagePresets result;
    if (presets.Breite > 0) result.Width = presets.Breite;
    if (presets.Hoehe > 0) result.Height = presets.Hoehe;
    if (presets.Raster > 0) result.GridStep = presets.Raster;
    return result;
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
    AddPage();
    LoadPanelSettings(*ini_, *settings_, SettingsEnvironment());
    ApplyPropertiesPanelSettings();
    schematic_->ApplySearchPanelSettings();
    PlaceWindow();
    LoadStartLibraryPage();
    CloseSplash();
    FadeForm(this, TFadeDirection::In, kFadeSteps);
    EnsureOnScreen(this, QPoint(settings_->General.WindowX, settings_->General.WindowY));
    OpenCommandLineFile();
    // The first page was zoomed before the window took its place and size: an empty drawing
    // fits its page into the drawing area as it is now.
    QTimer::singleShot(0, this, [this] {
        if (currentFileName_.isEmpty() && PageCount() == 1 && CurrentEditor())
            CurrentEditor()->ZoomPage();
    });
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
    // The first page is the unchanged state of a drawing started empty.
    MarkDocumentUnchanged();
    const QString name = commandLine_.FileName;
    if (name.isEmpty() || !QFileInfo(name).isFile()) return;
    // Opened as the Open command opens a file (repair offer, back-up copy, recent files).
    OpenAsCurrentFile(QFileInfo(name).absoluteFilePath());
}

void TForm1::UpdateCaption() {
    // The file name changes with the caption: the file variables follow it.
    if (variables_) FileNameChangedForTexts();
    QString caption = kProgramCaption;
    if (!currentFileName_.isEmpty())
        caption += QStringLiteral(" - [") + currentFileName_ + QLatin1Char(']');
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
    // An open component editor ends first, as its Cancel does (which may ask and stay open).
    while (ComponentEditorActive()) {
        const size_t open = componentSessions_.size();
        B_BTEditorCancelClick();
        if (componentSessions_.size() == open) return false;
    }
    return !WillsteNeuHook || WillsteNeuHook();
}

void TForm1::FormClose() {
    WriteSettingsFile();
}

void TForm1::WriteSettingsFile() {
    auto& g = settings_->General;
    g.WindowMax = isMaximized();
    if (!g.WindowMax) {
        g.WindowX = x();
        g.WindowY = y();
        g.WindowW = width();
        g.WindowH = height();
    }
    CollectPropertiesPanelSettings();
    schematic_->CollectSearchPanelSettings();
    CollectPresets(*settings_);
    StoreLibrarySettings();
    // A damaged preset height means damaged settings: the file stays as it was.
    if (!SaveSettings(*ini_, *settings_, SettingsEnvironment())) return;
    if (!ini_->UpdateFile())
        ShowInformation(this,
                        JoinMessage(GetText(5058), QDir::toNativeSeparators(ini_->FileName())));
}

void TForm1::ShowSplash() {
    splash_ = CreateSplash(GetProgramDataFolder() + QStringLiteral("velto80.jpg"), this);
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

void TForm1::RegisterCursors() {
    velto::RegisterCursors();
}

QList<int>& TForm1::LastUsedCharacters() {
    return settings_->LastUsedUniCode;
}

void TForm1::LoadToolImages() {
    IL_Tools = velto::LoadToolImages();
    IL_Modi = velto::LoadModeImages();
}

void TForm1::ApplyLanguage() {
    // The key-hint labels get their texts from the tools; here they only become opaque.
    for (QLabel* label : {L_Key_STRG, L_Key_SHIFT, L_Key_ALT})
        label->setAutoFillBackground(true);
    // chrome: tool bars, tool column and status-bar switches (pictures, hints, hot keys)
    ApplyChromeLanguage();
    InstallQtTranslations(languageIndex_);
}

} // namespace velto
