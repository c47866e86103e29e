// Settings > General settings...: the options dialog, and what its OK applies to the running
// program. Cancel changes nothing at all.
#include "app/main_window.h"

#include "app/options_dlg.h"
#include "app/tool_column.h"
#include "app/value_dlg.h"
#include "base/settings.h"
#include "base/translation_table.h"
#include "app/document_numbering.h"
#include "editor/editor.h"
#include "editor/ruler.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>
#include <cmath>

namespace velto {
namespace {

// Opens the general settings dialog and, when it is accepted, writes its values back into the
// program settings and the drawing. CurrentOptions takes a snapshot of both.
// Grundeinstellungen1Click hands that snapshot to the dialog, together with an environment
// description and a set of callbacks. On acceptance, ApplyOptions compares the snapshot with the
// dialog's result so that only what changed gets refreshed. The callbacks route folder choice,
// questions and value input through replaceable hooks with fallbacks, and the limits below bound
// the grid value in millimetres.
constexpr double kMinGridMm = 0.1;
constexpr double kMaxGridMm = 20;

// The current folder follows a fixed folder that exists.
void FollowFixedFolder(const QString& fixed, QString& current) {
    // A fixed folder that is empty or is not an existing directory leaves the current folder as it
    // was.
    if (!fixed.isEmpty() && QFileInfo(fixed).isDir()) current = fixed;
}

} // namespace

void TForm1::BuildSettingsCommands() {
    // Registered without a menu, then placed at the top of the settings menu by hand.
    QAction* general = AddCommand(nullptr, QStringLiteral("Grundeinstellungen1"), 1501, {},
                                  [this] { Grundeinstellungen1Click(); });
    const QList<QAction*> entries = Einstellungen1->actions();
    // With an empty menu, insertAction(nullptr) appends. Otherwise the command goes above the
    // first existing entry, and a separator follows it.
    Einstellungen1->insertAction(entries.isEmpty() ? nullptr : entries.first(), general);
    if (!entries.isEmpty()) Einstellungen1->insertSeparator(entries.first());
}

TOptionsValues TForm1::CurrentOptions() const {
    TOptionsValues v;
    v.General = settings_->General;
    v.NewPage = settings_->BlattDefault;
    v.BiboDir = settings_->Bibo.BiboDir;
    v.Hotkeys = settings_->Hotkeys;
    // The page-number settings belong to the drawing, not to the program settings, so they are
    // read from the current document.
    const TDocumentNumbering numbering = ReadDocumentNumbering(*document_);
    v.PageNumbers = numbering.PageNumbers;
    v.ComponentPageNumbers = numbering.ComponentPageNumbers;
    v.ComponentPrefix = numbering.ComponentPrefix;
    return v;
}

void TForm1::Grundeinstellungen1Click(int page) {
    TOptionsEnvironment environment;
    environment.SettingsFolder = settingsFolder_;
    environment.ScreenPPI = SettingsEnvironment().ScreenPPI;
    environment.RunningDirect2D = useDirect2D_;
    environment.RunningBitmapScaling = settings_->General.BitmapScaling;
    // One hotkey row per mode button, captioned with the button's hint text.
    for (const TModeButtonInfo& info : ModeButtons())
        environment.HotkeyRows.push_back({GetText(info.Hint), info.Hotkey});

    TOptionsHooks hooks;
    hooks.ChooseFolder = [this](const QString& title, const QString& start) {
        // ChooseFolderHook, when set, replaces the folder dialog entirely.
        if (ChooseFolderHook) return ChooseFolderHook(title, start);
        return QFileDialog::getExistingDirectory(this, title, start);
    };
    hooks.ChooseFormSheet = [this](const QString& folder) {
        return FileHooks.OpenFileName ? FileHooks.OpenFileName(folder, FormSheetFilter())
                                      : QString();
    };
    hooks.OpenFolder = [this](const QString& folder) {
        if (FileHooks.OpenFolder) FileHooks.OpenFolder(folder);
    };
    hooks.Ask = [this](const QString& text, QMessageBox::StandardButtons buttons) {
        // Without an Ask hook every question is answered No, and Inform shows nothing.
        return FileHooks.Ask ? FileHooks.Ask(text, buttons) : QMessageBox::No;
    };
    hooks.Inform = [this](const QString& text) {
        if (FileHooks.Ask) FileHooks.Ask(text, QMessageBox::Ok);
    };
    hooks.AskGrid = [this](int& tenths) {
        // The grid travels in tenths of a millimetre: 25 becomes 2.5 mm for the prompt, and an
        // answer of 1.26 mm rounds back to 13.
        double mm = tenths / 10.0;
        const bool ok = AskValueHook ? AskValueHook(GetText(5046), kMinGridMm, kMaxGridMm, mm)
                                     : AskValue(this, GetText(5046), kMinGridMm, kMaxGridMm, 1, mm);
        // Only a confirmed answer overwrites tenths, and never with less than 1.
        if (ok) tenths = std::max(1, int(std::lround(mm * 10.0)));
        return ok;
    };

    const TOptionsValues before = CurrentOptions();
    TOptionsDlg dialog(environment, std::move(hooks), this);
    dialog.SetValues(before);
    // A negative page reopens the page that was shown last.
    dialog.ShowPage(page >= 0 ? page : lastOptionsPage_);
    dialog.SelectHotkeyRow(lastHotkeyRow_);
    const int result = RunDialog(dialog);
    // Page and hotkey row are remembered even after Cancel; a row of -1 keeps the previous one.
    lastOptionsPage_ = dialog.CurrentPage();
    if (dialog.SelectedHotkeyRow() >= 0) lastHotkeyRow_ = dialog.SelectedHotkeyRow();
    if (result == QDialog::Accepted) ApplyOptions(before, dialog.Values());
}

void TForm1::ApplyOptions(const TOptionsValues& before, const TOptionsValues& after) {
    // The drawing's page-number settings.
    WriteDocumentNumbering(*document_,
                           {after.PageNumbers, after.ComponentPageNumbers, after.ComponentPrefix});
    // Component numbering counts as changed when either of its two fields differs. That change
    // drives the captions, the cross-references and a repaint.
    const bool componentNumbers = before.ComponentPageNumbers != after.ComponentPageNumbers ||
                                  before.ComponentPrefix != after.ComponentPrefix;
    if (before.PageNumbers != after.PageNumbers || componentNumbers) {
        RefreshTabCaptions();
        RefreshPageList();
    }
    if (componentNumbers && RecomputeCrossReferencesHook) RecomputeCrossReferencesHook();

    // The program's settings; the engine takes effect at the next start.
    TGeneralSettings& g = settings_->General;
    g = after.General;
    // Runs after General has been replaced, so each current folder jumps to its fixed folder
    // whenever that folder is set and exists.
    FollowFixedFolder(g.SPL_Verz_Vorgabe, g.SPL_Verz);
    FollowFixedFolder(g.Export_Verz_Vorgabe, g.Export_Verz);
    FollowFixedFolder(g.Formblatt_Verz_Vorgabe, g.Formblatt_Verz);
    settings_->BlattDefault = after.NewPage;
    settings_->Hotkeys = after.Hotkeys;
    // Compared before the assignment below, because afterwards both sides would be equal.
    const bool libraryMoved = settings_->Bibo.BiboDir != after.BiboDir;
    settings_->Bibo.BiboDir = after.BiboDir;

    ApplySurfaceSettings();
    ApplyEditOptions();
    ApplyAutoSaveSettings();
    ApplyToolColumnSettings();
    const TGeneralSettings& old = before.General;
    // Only these display fields, or changed component numbering, force a full repaint of every
    // editor and an update of PB_Horz and PB_Vert.
    const bool viewChanged = old.Kontrast != g.Kontrast || old.Markierung != g.Markierung ||
                             old.Punktraster != g.Punktraster || old.GridOverBK != g.GridOverBK ||
                             old.BKWhite != g.BKWhite || old.TextAntiAliasing != g.TextAntiAliasing ||
                             old.GDIPoints != g.GDIPoints || componentNumbers;
    if (viewChanged) {
        for (TEditor* editor : editors_)
            editor->FullRepaint();
        PB_Horz->update();
        PB_Vert->update();
    }
    if (libraryMoved && LibraryRootChangedHook) LibraryRootChangedHook();
}

} // namespace velto
