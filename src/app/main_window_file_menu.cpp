// The File and Forms menus: their entries, the template list, the recent-file list and the
// picture import.
#include "app/main_window.h"

#include "base/settings.h"
#include "base/translation_table.h"
#include "document/file_names.h"
#include "editor/editor.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>

namespace velto {
namespace {

// Lower bound in milliseconds for the autosave timer interval.
constexpr int kMinAutoSaveIntervalMs = 1000;

// Menu captions show "&" literally: file names get no access keys.
QString LiteralCaption(const QString& text) {
    // For example, "A&B.spl" becomes "A&&B.spl", which the menu displays as "A&B.spl".
    QString caption = text;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// FileHooks and WillsteNeuHook are set before any command exists. Datei1Click runs each time the
// File menu opens.
void TForm1::BuildFileMenu() {
    FileHooks = DefaultFileHooks(this);
    WillsteNeuHook = [this] { return WillsteNeu(); };
    connect(Datei1, &QMenu::aboutToShow, this, &TForm1::Datei1Click);

    AddCommand(Datei1, QStringLiteral("Neu1"), 1001, QKeySequence(Qt::CTRL | Qt::Key_N),
               [this] { Neu1Click(); });
    AddCommand(Datei1, QStringLiteral("Oeffnen"), 1002, QKeySequence(Qt::CTRL | Qt::Key_O),
               [this] { OeffnenClick(); });
    AddCommand(Datei1, QStringLiteral("Speichern"), 1003, QKeySequence(Qt::CTRL | Qt::Key_S),
               [this] { SpeichernClick(); });
    AddCommand(Datei1, QStringLiteral("Speichernunter"), 1004, {},
               [this] { SpeichernunterClick(); });
    Datei1->addSeparator();

    // The submenu is not created by AddCommand, so its menu action is put into commands_ by hand
    // under its object name.
    Vorlage1 = Datei1->addMenu(GetText(1005));
    Vorlage1->setObjectName(QStringLiteral("Vorlage1"));
    commands_.insert(QStringLiteral("Vorlage1"), Vorlage1->menuAction());
    connect(Vorlage1, &QMenu::aboutToShow, this, &TForm1::Vorlage1Click);
    // This submenu's entries are rebuilt by Vorlage1Click each time the template menu opens.
    NeuvonVorlage1 = Vorlage1->addMenu(GetText(1006));
    NeuvonVorlage1->setObjectName(QStringLiteral("NeuvonVorlage1"));
    commands_.insert(QStringLiteral("NeuvonVorlage1"), NeuvonVorlage1->menuAction());
    AddCommand(Vorlage1, QStringLiteral("AlsVorlageSpeichern1"), 1007, {},
               [this] { AlsVorlageSpeichern1Click(); });
    AddCommand(Vorlage1, QStringLiteral("Explorer2"), 1008, {}, [this] { Explorer2Click(); });
    Datei1->addSeparator();

    AddCommand(Datei1, QStringLiteral("Bildeinfgen1"), 1009, {}, [this] { Bildeinfgen1Click(); });
    AddCommand(Datei1, QStringLiteral("BitmapExport1"), 1010, {}, [this] { BitmapExport1Click(); });
    AddCommand(Datei1, QStringLiteral("Zwischenablage1"), 1011, QKeySequence(Qt::CTRL | Qt::Key_B),
               [this] { Zwischenablage1Click(); });
    AddCommand(Datei1, QStringLiteral("Vollbild1"), 1014, QKeySequence(Qt::CTRL | Qt::Key_F11),
               [this] { Vollbild1Click(); });
    AddCommand(Datei1, QStringLiteral("Drucken1"), 1012, QKeySequence(Qt::CTRL | Qt::Key_P),
               [this] { TB_PrintClick(); });
    // The recent files go between this separator and "Exit".
    MRUSeparator = Datei1->addSeparator();
    // Beenden1 is kept as the anchor: RebuildRecentFiles inserts the recent entries just before
    // it.
    Beenden1 = AddCommand(Datei1, QStringLiteral("Beenden1"), 1013, {}, [this] { close(); });

    AutoSaveTimer = new QTimer(this);
    AutoSaveTimer->setObjectName(QStringLiteral("AutoSaveTimer"));
    connect(AutoSaveTimer, &QTimer::timeout, this, &TForm1::AutoSaveTimerTimer);
    // The settings are read after the menus are built.
    QTimer::singleShot(0, this, [this] {
        // The zero-delay single shot runs from the event loop after BuildFileMenu has returned,
        // when the settings can be applied.
        ApplyAutoSaveSettings();
        RebuildRecentFiles();
    });
}

// Formblatt1Click refreshes the check mark and the save entry's enabled state each time this menu
// opens.
void TForm1::BuildFormsMenu() {
    connect(Formblatt1, &QMenu::aboutToShow, this, &TForm1::Formblatt1Click);
    QAction* edit = AddCommand(Formblatt1, QStringLiteral("Hintergrundbearbeiten"), 1301, {},
                               [this] { TB_FormblattClick(); });
    // The check mark is set by ShowFormSheetBar and Formblatt1Click to mirror form-sheet editing.
    edit->setCheckable(true);
    Formblatt1->addSeparator();
    AddCommand(Formblatt1, QStringLiteral("Hintergrundladen1"), 1302, {},
               [this] { Hintergrundladen1Click(); });
    AddCommand(Formblatt1, QStringLiteral("Hintergrundspeichern1"), 1303, {},
               [this] { Hintergrundspeichern1Click(); });
    AddCommand(Formblatt1, QStringLiteral("Formblattentfernen1"), 1304, {},
               [this] { Formblattentfernen1Click(); });
}

void TForm1::Bildeinfgen1Click() {
    // Only the current editor's tool changes here; no file is chosen at this point.
    if (TEditor* editor = CurrentEditor()) editor->SetMode(TToolMode::Picture);
}

void TForm1::Datei1Click() {
    // The recent-file menu is rebuilt only when RemoveMissingFiles reports a change.
    if (settings_ && RemoveMissingFiles(settings_->MRU)) RebuildRecentFiles();
}

void TForm1::RebuildRecentFiles() {
    // deleteLater defers destruction to the event loop, so a recent-file action whose trigger is
    // still running is not destroyed under it.
    for (QAction* action : recentFileActions_) {
        Datei1->removeAction(action);
        action->deleteLater();
    }
    recentFileActions_.clear();
    // Without settings or the Beenden1 anchor, the old entries are removed and no new ones are
    // added.
    if (!settings_ || !Beenden1) return;
    // The entries follow the MRU order, and at most kMaxRecentFiles are shown.
    for (int i = 0; i < settings_->MRU.size() && i < kMaxRecentFiles; ++i) {
        const QString path = settings_->MRU.at(i);
        auto* action =
            new QAction(LiteralCaption(ShortenedPath(QDir::toNativeSeparators(path))), this);
        action->setObjectName(QStringLiteral("MRU") + QString::number(i));
        action->setData(path);
        action->setToolTip(QDir::toNativeSeparators(path));
        // The path is captured by value, so each action opens its own file even after the MRU list
        // changes.
        connect(action, &QAction::triggered, this, [this, path] { MRUListClick(path); });
        Datei1->insertAction(Beenden1, action);
        recentFileActions_.append(action);
    }
}

void TForm1::Vorlage1Click() {
    NeuvonVorlage1->clear();
    // The submenu stays disabled unless at least one template file is found.
    NeuvonVorlage1->setEnabled(false);
    const QDir folder(settings_ ? settings_->General.Vorlagen_Verz : QString());
    if (folder.path().isEmpty() || !folder.exists()) return;
    // Only files are listed, sorted by name, whose names match "*.spl*", such as "a.spl" or
    // "a.splx".
    const QStringList names = folder.entryList({QStringLiteral("*.spl*")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QAction* action = NeuvonVorlage1->addAction(LiteralCaption(name));
        action->setData(folder.filePath(name));
        const QString path = folder.filePath(name);
        connect(action, &QAction::triggered, this, [this, path] { OpenTemplate(path); });
    }
    NeuvonVorlage1->setEnabled(!names.isEmpty());
}

void TForm1::Explorer2Click() {
    const QString folder = settings_->General.Vorlagen_Verz;
    // Nothing happens when the folder is missing or no OpenFolder hook is set.
    if (!QDir(folder).exists()) return;
    if (FileHooks.OpenFolder) FileHooks.OpenFolder(folder);
}

void TForm1::ApplyAutoSaveSettings() {
    if (!AutoSaveTimer || !settings_) return;
    const auto& g = settings_->General;
    // The setting goes straight to setInterval, which takes milliseconds: 0 or 500 gives 1000, and
    // 60000 stays 60000.
    AutoSaveTimer->setInterval(std::max(kMinAutoSaveIntervalMs, g.AutospeichernMin));
    if (g.Autospeichern)
        AutoSaveTimer->start();
    else
        AutoSaveTimer->stop();
}

// ---- the settings the file commands use ----

QString& TForm1::DrawingFolderSetting() {
    // These folder accessors return references so the file commands can store the last used
    // folder.
    return settings_->General.SPL_Verz;
}

QString& TForm1::FormSheetFolderSetting() {
    return settings_->General.Formblatt_Verz;
}

bool TForm1::CompressPicturesSetting() const {
    return settings_->General.BMPZLib;
}

QString TForm1::TemplateFolderSetting() const {
    return settings_->General.Vorlagen_Verz;
}

bool TForm1::BackupOnOpenSetting() const {
    return settings_->General.DateiBackup;
}

QString TForm1::DefaultFormSheetSetting() const {
    return settings_->BlattDefault.Formblatt;
}

void TForm1::AddToRecentFiles(const QString& fileName) {
    // The menu is rebuilt right away so it matches the updated list.
    AddRecentFile(settings_->MRU, fileName);
    RebuildRecentFiles();
}

void TForm1::RemoveFromRecentFiles(const QString& fileName) {
    // removeAll drops every copy of the name from the list.
    settings_->MRU.removeAll(fileName);
    RebuildRecentFiles();
}

} // namespace velto
