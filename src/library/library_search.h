#pragma once
// The library search and tree windows' data: one entry per library page and, for the search, one
// per described top-level entry of each page; and the tree that a search text filters out of
// them (folders, pages, entries).
#include <QString>
#include <functional>
#include <vector>

namespace velto {

struct TSearchListEntry {
    QString Description; // the entry's library description in the language; empty for a page
    QString PageName;    // the page's name from its header
    QString FilePath;    // full path of the library file
    int Index = -1;      // position of the entry in the page's element list; -1 for the page
};

struct TLibraryScanOptions {
    int Language = 1;
    bool MultiLanguageDisplay = false;
    bool Components = true; // search mode: the entries of each page too; tree mode: pages only
    // Called after each library file with the number of files done; false stops the scan.
    std::function<bool(int filesDone)> Progress;
};

// Scans root recursively: names beginning with "." are skipped; in every folder its sub-folders
// come first (in the order the file system gives them), then its library files.
std::vector<TSearchListEntry> ScanLibrary(const QString& root, const TLibraryScanOptions& options);

struct TSearchNode {
    enum TKind { Folder, Page, Entry };
    TKind Kind = Folder;
    QString Caption;
    int EntryIndex = -1; // into the entry list; -1 for folders
    std::vector<TSearchNode> Children;
};

// The tree for a search text (tree mode: every page passes; search mode: entries whose page name
// or description holds the text in any letter case; an empty text finds nothing). Folders of a
// page's path below root are found or made; a page node holds its entry; in search mode a
// component node is added under its page when the description holds the text. Every level is
// sorted: nodes without children first, then those with children, each in the locale's order of
// their captions without regard to letter case.
TSearchNode BuildSearchTree(const std::vector<TSearchListEntry>& entries, const QString& root,
                            const QString& searchText, bool treeMode);

} // namespace velto
