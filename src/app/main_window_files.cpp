// File commands: new, open, recent files, save, save as, templates, the unsaved-changes question
// and the automatic save.
#include "app/main_window.h"

#include "ui/message_box.h"
#include "base/free_memory.h"
#include "base/translation_table.h"
#include "document/change_tracker.h"
#include "document/document.h"
#include "document/drawing_file.h"
#include "document/file_names.h"
#include "document/formsheet_file.h"
#include "document/page_file.h"
#include "editor/editor.h"
#include "editor/scroll_box.h"
#include "tools/text_variables.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <optional>

namespace velto {
namespace {

// The file name without folder, in double quotes.
QString QuotedFileName(const QString& fileName) {
    return QLatin1Char('"') + QFileInfo(fileName).fileName() + QLatin1Char('"');
}

QString FolderOf(const QString& fileName) {
    return QFileInfo(fileName).absolutePath() + QLatin1Char('/');
}

} // namespace

// ---- change state ----

void TForm1::TChangeTrackerDeleter::operator()(TChangeTracker* tracker) const {
    delete tracker;
}

bool TForm1::DocumentChanged() const {
    return changes_ ? changes_->Changed(*document_) : document_->Modified;
}

void TForm1::MarkDocumentUnchanged() {
    if (!changes_) changes_.reset(new TChangeTracker);
    document_->Modified = false;
    if (justStored_)
        changes_->MarkUnchanged(*document_, *justStored_);
    else
        changes_->MarkUnchanged(*document_);
    justStored_.reset();
}

bool TForm1::WillsteNeu() {
    if (const TEditor* editor = CurrentEditor(); editor && editor->ComponentEditing()) return true;
    if (DocumentChanged()) {
        const QString text = currentFileName_.isEmpty() ? GetText(5012)
                                                        : GetText(5013) + QLatin1Char(' ') +
                                                              QuotedFileName(currentFileName_);
        const QMessageBox::StandardButton answer =
            FileHooks.Ask(text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Yes) {
            // A save that was cancelled or failed keeps the document: nothing is lost.
            if (!Save()) return false;
        } else if (answer != QMessageBox::No) {
            return false;
        }
    }
    document_->Modified = false;
    return true;
}

// ---- new and open ----

void TForm1::LoadDefaultFormSheet(TDocument& document, TPage& page) {
    const QString file = DefaultFormSheetSetting();
    if (file.isEmpty() || !QFileInfo(file).isFile()) return;
    const std::optional<QByteArray> bytes = ReadFileBytes(file);
    // Loading the default form sheet does not count as a change of the drawing. A file that
    // cannot be read leaves the page empty; the user is told once and the setting is cleared,
    // so that later pages do not try it again.
    const TLoadResult result = bytes ? ReadFormSheetFile(*bytes, document, page) : TLoadResult{};
    if (bytes && result.Succeeded()) return;
    ForgetDefaultFormSheet();
    ShowFormSheetLoadError(file, bytes ? result.Status : TLoadStatus::Damaged, result.Version);
}

void TForm1::Neu1Click() {
    if (!WillsteNeu()) return;
    auto fresh = std::make_unique<TDocument>(GetText(5077));
    // The page-number switches are the user's settings, not the drawing's.
    fresh->ComponentPageNumbers = document_->ComponentPageNumbers;
    fresh->ComponentPageNumberPrefix = document_->ComponentPageNumberPrefix;
    fresh->PageNumbersOnTabs = document_->PageNumbersOnTabs;
    ApplyNewPagePresets(fresh->Page(0));
    LoadDefaultFormSheet(*fresh, fresh->Page(0));
    ReplaceDocument(std::move(fresh));
    CurrentEditor()->ZoomPage();
    currentFileName_.clear();
    UpdateCaption();
    ShowFormSheetBar(false);
    MarkDocumentUnchanged();
}

void TForm1::OeffnenClick() {
    if (!WillsteNeu()) return;
    const QString file = FileHooks.OpenFileName(DrawingFolderSetting(), DrawingOpenFilter());
    if (file.isEmpty()) return;
    OpenAsCurrentFile(QFileInfo(file).absoluteFilePath());
    if (TEditor* editor = CurrentEditor()) editor->setFocus();
}

void TForm1::MRUListClick(const QString& fileName) {
    if (!QFileInfo(fileName).isFile()) {
        RemoveFromRecentFiles(fileName);
        return;
    }
    if (!WillsteNeu()) return;
    OpenAsCurrentFile(fileName);
}

bool TForm1::OpenAsCurrentFile(const QString& fileName) {
    currentFileName_ = fileName;
    const bool loaded = OpenDrawing(fileName, BackupOnOpenSetting());
    if (loaded) {
        AddToRecentFiles(fileName);
    } else {
        currentFileName_.clear();
    }
    UpdateCaption();
    // The pages shown now are not in form-sheet editing.
    ShowFormSheetBar(false);
    MarkDocumentUnchanged();
    // The file's bytes and what reading needed only for a while go back to the system.
    ReturnFreedMemory();
    return loaded;
}

bool TForm1::OpenDrawing(const QString& fileName, bool makeBackup) {
    if (!LoadDocument(fileName)) return false;
    DrawingFolderSetting() = FolderOf(fileName);
    if (makeBackup) MakeBackupCopy(fileName);
    return true;
}

// ---- save ----

bool TForm1::SaveDocument(const QString& fileName, TSaveKind kind) {
    // The shown page's scroll position is kept in the page only when another page is shown.
    if (TEditor* editor = CurrentEditor(); editor && ScrollBox_Editor->Content() == editor) {
        const QPoint scroll = ScrollBox_Editor->ScrollPosition();
        editor->Page().ScrollX = scroll.x();
        editor->Page().ScrollY = scroll.y();
    }
    QByteArray data;
    TWriteContext ctx;
    ctx.CompressPictures = CompressPicturesSetting();
    std::vector<TByteRange> pageContents;
    // Texts not shown since they changed are laid out with their variables before writing.
    ctx.ResolveTextVariables = variables_->Resolver();
    switch (kind) {
    case TSaveKind::Drawing:
    case TSaveKind::AutoSave:
        data = WriteDrawing(*document_, ctx, &pageContents);
        break;
    case TSaveKind::Page:
        data = WritePageFile(*document_, document_->CurrentPageIndex(), ctx);
        break;
    case TSaveKind::FormSheet:
        data = WriteFormSheetFile(*document_, document_->CurrentPage(), ctx);
        break;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = WriteFileBytes(fileName, data);
    QApplication::restoreOverrideCursor();
    if (!written) {
        ShowInformation(this, JoinMessage(GetText(5004), QLatin1Char('"') +
                                                             QDir::toNativeSeparators(fileName) +
                                                             QLatin1Char('"')));
        return false;
    }
    switch (kind) {
    case TSaveKind::Drawing:
        justStored_ = std::make_shared<TStoredPages>(TStoredPages{data, std::move(pageContents)});
        MarkDocumentUnchanged();
        DrawingFolderSetting() = FolderOf(fileName);
        break;
    case TSaveKind::FormSheet:
        FormSheetFolderSetting() = FolderOf(fileName);
        break;
    case TSaveKind::Page:
    case TSaveKind::AutoSave:
        break;
    }
    return true;
}

void TForm1::SpeichernClick() {
    Save();
}

void TForm1::SpeichernunterClick() {
    SaveAs();
    if (TEditor* editor = CurrentEditor()) editor->setFocus();
}

bool TForm1::Save() {
    if (currentFileName_.isEmpty()) return SaveAs();
    currentFileName_ = EnsureDrawingExtension(currentFileName_);
    UpdateCaption();
    if (!SaveDocument(currentFileName_, TSaveKind::Drawing)) return false;
    if (!SameFolder(DrawingFolderSetting(), TemplateFolderSetting())) {
        AddToRecentFiles(currentFileName_);
    }
    return true;
}

bool TForm1::SaveAs() {
    const QString chosen = FileHooks.SaveFileName(
        DrawingFolderSetting(), QFileInfo(currentFileName_).fileName(), DrawingSaveFilter());
    if (chosen.isEmpty()) return false;
    const QString previousName = currentFileName_;
    const bool templateFolder = SameFolder(DrawingFolderSetting(), TemplateFolderSetting());
    currentFileName_ = EnsureDrawingExtension(QFileInfo(chosen).absoluteFilePath());
    UpdateCaption();
    if (!SaveDocument(currentFileName_, TSaveKind::Drawing)) {
        // The drawing was not written: it keeps its name.
        currentFileName_ = previousName;
        UpdateCaption();
        return false;
    }
    if (!templateFolder) {
        AddToRecentFiles(currentFileName_);
    }
    return true;
}

// ---- templates ----

void TForm1::OpenTemplate(const QString& fileName) {
    if (!QFileInfo(fileName).isFile() || !WillsteNeu()) return;
    const QString drawingFolder = DrawingFolderSetting();
    // A template opens as a new, untitled drawing, without a back-up copy.
    OpenDrawing(fileName, false);
    currentFileName_.clear();
    UpdateCaption();
    DrawingFolderSetting() = drawingFolder;
    ShowFormSheetBar(false);
    MarkDocumentUnchanged();
}

void TForm1::AlsVorlageSpeichern1Click() {
    const QString name = currentFileName_;
    const QString drawingFolder = DrawingFolderSetting();
    const bool modified = document_->Modified;
    std::optional<TChangeTracker> unchangedState;
    if (changes_) unchangedState = *changes_;
    QDir().mkpath(TemplateFolderSetting());
    currentFileName_.clear();
    DrawingFolderSetting() = TemplateFolderSetting();
    SaveAs();
    DrawingFolderSetting() = drawingFolder;
    currentFileName_ = name;
    UpdateCaption();
    // The drawing's own file was not written: its changes still wait to be saved.
    if (unchangedState) *changes_ = *unchangedState;
    document_->Modified = modified;
}

// ---- automatic save ----

void TForm1::AutoSaveTimerTimer() {
    if (!isActiveWindow()) return;
    AutoSave();
}

void TForm1::AutoSave() {
    if (const TEditor* editor = CurrentEditor(); editor && editor->ComponentEditing()) return;
    if (currentFileName_.isEmpty() || IsAutoSaveFileName(currentFileName_)) return;
    const bool running = AutoSaveTimer->isActive();
    AutoSaveTimer->stop();
    SaveDocument(AutoSaveFileName(currentFileName_), TSaveKind::AutoSave);
    if (running) AutoSaveTimer->start();
}

} // namespace velto
