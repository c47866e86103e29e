#pragma once
// The library folder as the library menu shows it: folders and library pages of every level,
// sorted by caption without regard to letter case, folders and pages mixed. Folders whose names
// carry the language markers "_UK=_" and "_FR=_" are renamed on disk to the name of the chosen
// language while the tree is built.
#include <QString>
#include <functional>
#include <vector>

namespace velto {

struct TLibraryItem {
    bool IsFolder = false;
    QString Caption; // a folder's name; a page's name followed by three blanks
    QString Path;    // full path of the folder or file
    std::vector<TLibraryItem> Children; // folders only, in menu order
};

struct TLibraryTreeOptions {
    int Language = 1; // 0 German, 1 English, 2 French
    bool MultiLanguageDisplay = false;
    // Moves a folder on disk; false when that failed. Empty: QDir::rename.
    std::function<bool(const QString& from, const QString& to)> RenameFolder;
};

// The name a language-marker folder takes in the language: German before "_UK=_", English
// between "_UK=_" and "_FR=_", French after "_FR=_", at most 255 characters. Empty when the
// name holds not both markers, or when that variant is unusable as a folder name (empty, "." or
// "..", or holding "/" or "\").
QString LanguageFolderName(const QString& name, int language);

// Scans root recursively (names beginning with "." are skipped, every folder is entered once).
// The returned item is root itself, a folder. Language-marker folders are renamed first (not
// below a master copy of the library: a path holding both "duvrel" and "kopie"); when a folder
// of the new name exists, "_1", "_2", ... is appended; when the rename fails the folder keeps
// its real name and path in the tree.
TLibraryItem ScanLibraryTree(const QString& root, const TLibraryTreeOptions& options);

// The folder item whose path is folder (compared without regard to letter case), or null.
const TLibraryItem* FindLibraryFolder(const TLibraryItem& root, const QString& folder);
// The folder item that holds the page file, or null.
const TLibraryItem* FindLibraryLevel(const TLibraryItem& root, const QString& file);
// Whether item is on the path to file (the file itself or a folder holding it).
bool IsOnPathTo(const TLibraryItem& item, const QString& file);

// The first library page of the tree, depth first in menu order; empty when there is none.
QString FirstLibraryFile(const TLibraryItem& root);
// The next (or previous) page of the level holding current, skipping folders; empty at either
// end (no wrap-around) or when current is not in the tree.
QString StepLibraryFile(const TLibraryItem& root, const QString& current, bool forward);
// All pages of the level of folder, in menu order.
QStringList LibraryFilesOfLevel(const TLibraryItem& root, const QString& folder);

} // namespace velto
