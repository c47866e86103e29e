// The library panel's pages: loading and saving them, the library menu of the folder tree,
// stepping through a folder, and the page commands new, copy, rename and delete.
#include "library/library_panel.h"

#include "base/translation_table.h"
#include "document/drawing_file.h"
#include "document/library_file.h"
#include "document/multi_language.h"
#include "library/bibo.h"
#include "library/bibo_search.h"
#include "library/library_entries.h"
#include "ui/message_box.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

namespace velto {
namespace {

// Compares cleaned paths without regard to case, so '/lib/a/../B.x' matches '/LIB/b.x'. An empty
// first path never matches, not even another empty one.
bool SamePath(const QString& a, const QString& b) {
    return !a.isEmpty() && QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

QString Quoted(const QString& path) {
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

// Menu captions show "&" as it is.
QString MenuText(const QString& caption) {
    // Qt reads '&' in a menu caption as a shortcut marker; doubling it, so that 'R&D' becomes
    // 'R&&D', shows the character itself.
    return QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Sets the wait cursor for as long as it lives and restores it on every return path.
struct TWaitCursor {
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

bool TLibraryPanel::LibraryFileExists() const {
    return !currentFile_.isEmpty() && QFileInfo(currentFile_).isFile();
}

bool TLibraryPanel::RootExists() const {
    return !root_.isEmpty() && QFileInfo(root_).isDir();
}

// ---- loading and saving ----

bool TLibraryPanel::EntryInComponentEditor() const {
    // True only when the hook is set, the hook reports an active editor, and bibo_ has entries
    // under edit.
    return ComponentEditorActive && ComponentEditorActive() && !bibo_->EditedEntries().empty();
}

// Every path past the editor check ends with the page shown, the captions and windows updated and
// PageLoaded emitted. A readable file sets currentFile_ to its absolute path. An unreadable one
// offers a repair, a missing one is reported, and an empty path silently gives an empty unnamed
// page with no file.
void TLibraryPanel::LoadLibraryPage(const QString& path) {
    // Another page would free the entry the component editor is working on.
    if (EntryInComponentEditor()) {
        Hooks.Tell(GetText(5464));
        return;
    }
    TWaitCursor wait;
    ScrollBox_Bibo->hide();
    // The old page leaves the cells before anything is read, so a failed load never shows it
    // again.
    bibo_->SetPage(nullptr);
    auto page = std::make_unique<TPage>(QString());
    bool loaded = false;
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        const std::optional<QByteArray> bytes = ReadFileBytes(path);
        loaded = bytes && ReadLibraryFile(*bytes, *page).Succeeded();
        if (loaded) {
            currentFile_ = QFileInfo(path).absoluteFilePath();
        } else {
            currentFile_.clear();
            UpdateCaption();
            const QString question = LibraryLoadErrorQuestion(path, language_);
            if (Hooks.Ask && Hooks.Ask(question, QMessageBox::Warning,
                                       QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
                // The damaged file gives way to an empty page of the name its header shows.
                page = std::make_unique<TPage>(RepairedLibraryPageName(
                    ReadLibraryHeaderFile(path, language_, multiLanguage_).Name, language_));
                // currentFile_ must point at the damaged file before SaveLibraryPage runs, which
                // then writes the empty repaired page over it.
                currentFile_ = QFileInfo(path).absoluteFilePath();
                bibo_->SetPage(std::move(page));
                page = nullptr;
                SaveLibraryPage();
                BuildLibraryMenu();
            }
        }
    } else {
        currentFile_.clear();
        if (!path.isEmpty()) {
            Hooks.Tell(GetText(5016));
            BuildLibraryMenu();
        }
    }
    // page is still held when the file loaded or when the repair was declined; after a repair
    // bibo_ already owns the page and page is null.
    if (page) bibo_->SetPage(std::move(page));
    UpdateCaption();
    bibo_->UpdateExtent();
    ScrollBox_Bibo->show();
    bibo_->UpdateExtent();
    if (searchWindow_) searchWindow_->SetCurrentFile(currentFile_);
    if (treeWindow_) treeWindow_->SetCurrentFile(currentFile_);
    emit PageLoaded();
}

bool TLibraryPanel::SaveLibraryPage() {
    if (currentFile_.isEmpty()) return false;
    if (WriteFileBytes(currentFile_, WriteLibraryFile(bibo_->Page()))) return true;
    Hooks.Tell(JoinMessage(GetText(5804), Quoted(currentFile_)), QMessageBox::Warning);
    return false;
}

// ---- the library menu ----

void TLibraryPanel::BuildLibraryMenu() {
    // tree_ is emptied first, so a missing root leaves the menus with no items; in that case
    // currentFile_ and the path line keep their old values.
    tree_ = {};
    if (!RootExists()) {
        Hooks.Tell(JoinMessage(Quoted(root_), GetText(5020)));
        SB_Bibo->setText(QStringLiteral("---"));
        return;
    }
    TLibraryTreeOptions options;
    options.Language = language_;
    options.MultiLanguageDisplay = multiLanguage_;
    tree_ = ScanLibraryTree(root_, options);
    // A rename of the folder that holds the loaded page moves the page too.
    if (!currentFile_.isEmpty() && !QFileInfo(currentFile_).isFile()) currentFile_.clear();
    UpdateCaption();
}

// Recurses through the tree. Folders become submenus and pages become actions that load them. Both
// are checked when IsOnPathTo puts them on the way to the loaded file, so the folder chain and the
// page show ticks. Each level ends with a separator.
void TLibraryPanel::AddLevelItems(QMenu* menu, const TLibraryItem& level) {
    for (const TLibraryItem& item : level.Children) {
        if (item.IsFolder) {
            QMenu* sub = menu->addMenu(MenuText(item.Caption));
            sub->setToolTipsVisible(true);
            sub->menuAction()->setToolTip(QDir::toNativeSeparators(item.Path));
            sub->menuAction()->setData(item.Path);
            sub->menuAction()->setCheckable(true);
            sub->menuAction()->setChecked(IsOnPathTo(item, currentFile_));
            AddLevelItems(sub, item);
            continue;
        }
        QAction* action = menu->addAction(MenuText(item.Caption));
        action->setToolTip(QDir::toNativeSeparators(item.Path));
        action->setData(item.Path);
        action->setCheckable(true);
        action->setChecked(IsOnPathTo(item, currentFile_));
        // The path is copied into the lambda, because BuildLibraryMenu replaces tree_ and a
        // reference to item would then dangle.
        const QString path = item.Path;
        connect(action, &QAction::triggered, this, [this, path] { LoadLibraryPage(path); });
    }
    menu->addSeparator();
}

// The level is the given folder if tree_ has it, else the loaded page's folder, else the root. A
// '..' entry leading up is added unless the level is the root or the tree has no path.
void TLibraryPanel::FillLevelMenu(const QString& folder) {
    Popup_Bibo->clear();
    const TLibraryItem* level = nullptr;
    if (!folder.isEmpty()) level = FindLibraryFolder(tree_, folder);
    if (!level && LibraryFileExists()) level = FindLibraryLevel(tree_, currentFile_);
    if (!level) level = &tree_;
    levelShown_ = level->Path;
    if (!SamePath(level->Path, tree_.Path) && !tree_.Path.isEmpty()) {
        const QString parent = QFileInfo(level->Path).absolutePath();
        QAction* up = Popup_Bibo->addAction(QStringLiteral(".."));
        up->setObjectName(QStringLiteral("BiboLevelUp"));
        up->setToolTip(QDir::toNativeSeparators(parent));
        up->setData(parent);
        connect(up, &QAction::triggered, this, [this, parent] {
            // The menu drops down again with the parent level.
            QTimer::singleShot(0, this, [this, parent] {
                FillLevelMenu(parent);
                Popup_Bibo->popup(SB_Bibo->mapToGlobal(QPoint(0, SB_Bibo->height())));
            });
        });
        Popup_Bibo->addSeparator();
    }
    AddLevelItems(Popup_Bibo, *level);
}

// With no loaded page, either direction loads the first page of the tree. When StepLibraryFile
// gives an empty result, nothing loads.
void TLibraryPanel::StepLibraryPage(bool forward) {
    if (!LibraryFileExists()) {
        const QString first = FirstLibraryFile(tree_);
        if (!first.isEmpty()) LoadLibraryPage(first);
        return;
    }
    const QString next = StepLibraryFile(tree_, currentFile_, forward);
    if (!next.isEmpty()) LoadLibraryPage(next);
}

void TLibraryPanel::LoadStartPage(const QString& remembered) {
    QString file = remembered;
    // The remembered path is kept only when its text contains the cleaned root, compared without
    // regard to case. Otherwise, or when the file no longer exists, the first page is used, and an
    // empty result loads the empty page without a message.
    if (!file.contains(QDir::cleanPath(root_), Qt::CaseInsensitive)) file.clear();
    if (file.isEmpty() || !QFileInfo(file).isFile()) file = FirstLibraryFile(tree_);
    LoadLibraryPage(file);
}

// ---- page commands ----

bool TLibraryPanel::WriteNewPage(const QString& folder, const QString& name, bool keepEntries) {
    // currentFile_ is pointed at a fresh file name before saving, so the cells (cleared first
    // unless keepEntries) go into the new file while the old file keeps its contents. After the
    // menu rebuild the page is reloaded from disk, or the empty page appears when the save failed.
    const QString file = NewLibraryFileName(folder);
    if (!keepEntries) bibo_->ClearLibrary();
    bibo_->Page().PageName = name;
    currentFile_ = file;
    const bool saved = SaveLibraryPage();
    BuildLibraryMenu();
    LoadLibraryPage(saved ? file : QString());
    return saved;
}

bool TLibraryPanel::NewLibraryPage() {
    // Needs an existing root and the name hook; a nullopt answer ends the command. The new page
    // goes beside the loaded one, or into the root when none is loaded.
    if (!RootExists() || !Hooks.AskPageName) return false;
    const std::optional<QString> name = Hooks.AskPageName(GetText(5017));
    if (!name) return false;
    const QString folder = LibraryFileExists() ? QFileInfo(currentFile_).absolutePath() : root_;
    return WriteNewPage(folder, *name, false);
}

bool TLibraryPanel::CopyLibraryPage() {
    if (!LibraryFileExists() || !Hooks.AskPageName) return false;
    const std::optional<QString> name = Hooks.AskPageName(GetText(5027));
    if (!name) return false;
    return WriteNewPage(QFileInfo(currentFile_).absolutePath(), *name, true);
}

bool TLibraryPanel::RenameLibraryPage() {
    if (!LibraryFileExists() || !Hooks.AskPageName) return false;
    // Unlike the new and copy commands, the hook gets LanguageVariant of the page name for
    // language_ as its argument. Whatever it returns replaces the whole PageName, while the file
    // name stays the same.
    const std::optional<QString> name =
        Hooks.AskPageName(LanguageVariant(bibo_->Page().PageName, language_));
    if (!name) return false;
    bibo_->Page().PageName = *name;
    const bool saved = SaveLibraryPage();
    BuildLibraryMenu();
    LoadLibraryPage(currentFile_);
    return saved;
}

// Asks twice, first as a question and then as a critical warning. The page to load next is picked
// before removal: the next page, else the previous, else none, which leaves the empty page. A
// failed removal is reported, but the command still moves on and returns true.
bool TLibraryPanel::DeleteLibraryPage() {
    if (!LibraryFileExists()) return false;
    const QString name =
        QLatin1Char('"') + LocalizedName(bibo_->Page().PageName, language_, multiLanguage_) +
        QLatin1Char('"');
    const auto yesNo = QMessageBox::Yes | QMessageBox::No;
    if (!Hooks.Confirm(JoinMessage(name, GetText(5019)), QMessageBox::Question, yesNo))
        return false;
    if (!Hooks.Confirm(JoinMessage(name, GetText(5042)), QMessageBox::Critical, yesNo))
        return false;
    const QString doomed = currentFile_;
    bibo_->ClearLibrary();
    SB_Bibo->setText(QStringLiteral("---"));
    QString next = StepLibraryFile(tree_, doomed, true);
    if (next.isEmpty()) next = StepLibraryFile(tree_, doomed, false);
    currentFile_.clear();
    if (!QFile::remove(doomed))
        Hooks.Tell(JoinMessage(GetText(5804), Quoted(doomed)), QMessageBox::Warning);
    BuildLibraryMenu();
    LoadLibraryPage(next);
    return true;
}

int TLibraryPanel::AddToLibrary(const QByteArray& stream) {
    // Without a page the user may create one. Declining, cancelling the name or a failed save
    // still leaves no file, and then nothing is added.
    if (!LibraryFileExists()) {
        const QString question = GetText(5014) + QLatin1Char('\n') + GetText(5015);
        if (!Hooks.Confirm(question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No))
            return 0;
        NewLibraryPage();
        if (!LibraryFileExists()) return 0;
    }
    const int added = bibo_->AppendStream(stream);
    if (added > 0) {
        SaveLibraryPage();
        bibo_->ScrollToEnd();
        bibo_->update();
    }
    return added;
}

void TLibraryPanel::ShowEntry(const QString& path, int index) {
    if (!SamePath(path, currentFile_)) LoadLibraryPage(path);
    // index is a place in the page's element list, not a cell number. Unless that element has a
    // cell, the page stays shown with no selection.
    if (index < 0 || index >= bibo_->Page().ElementCount()) return;
    const auto* component = dynamic_cast<const TBauteil*>(bibo_->Page().ElementAt(index));
    const int cell = bibo_->CellIndexOf(component);
    if (cell < 0) return;
    bibo_->SelectCell(cell);
    bibo_->ScrollToCell(cell);
}

} // namespace velto
