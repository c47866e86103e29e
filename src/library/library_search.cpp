/*
 * Collects library pages and their top-level components into a flat list, then turns that list
 * into a sorted tree of folders, pages and entries. TScanner walks the folders depth first. It
 * adds one entry per library file and, when components are asked for, one per described component
 * straight after it, so the entries of one file lie together. BuildSearchTree relies on that order
 * to reuse the last page node, finds or makes each passing entry's folder chain below root, and
 * sorts every level at the end.
 */
#include "library/library_search.h"

#include "document/drawing_file.h"
#include "document/library_file.h"
#include "document/multi_language.h"
#include "document/page.h"
#include "library/library_entries.h"
#include "model/bauteil.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace velto {
namespace {

struct TScanner {
    const TLibraryScanOptions& Options;
    std::vector<TSearchListEntry>& Entries;
    // Canonical paths of the folders entered, so a folder reached twice through links is scanned
    // once and a link loop ends.
    QSet<QString> Visited;
    int FilesDone = 0;
    // Set when Progress returns false; both loops of Scan test it before each item, so the whole
    // recursion unwinds without reading more files.
    bool Stopped = false;

    void AddPage(const QString& path) {
        const TLibraryHeader header =
            ReadLibraryHeaderFile(path, Options.Language, Options.MultiLanguageDisplay);
        // The page entry is added before the file body is read, so a page whose contents fail to
        // load still shows with its header name.
        Entries.push_back({QString(), header.Name, path, -1});
        if (!Options.Components) return;
        const std::optional<QByteArray> bytes = ReadFileBytes(path);
        if (!bytes) return;
        TPage page;
        if (!ReadLibraryFile(*bytes, page).Succeeded()) return;
        for (int i = 0; i < page.ElementCount(); ++i) {
            const auto* component = dynamic_cast<const TBauteil*>(page.ElementAt(i));
            // Nested components are skipped, but i still counts every element, so Index is the
            // position in the page's full element list.
            if (!component || component->Parent()) continue;
            const QString description = LocalizedName(component->LibraryName, Options.Language,
                                                      Options.MultiLanguageDisplay);
            if (description.trimmed().isEmpty()) continue;
            Entries.push_back({description, header.Name, path, i});
        }
    }

    void Scan(const QString& folder) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty() || Visited.contains(canonical)) return;
        Visited.insert(canonical);
        const QDir dir(folder);
        const QFileInfoList entries = dir.entryInfoList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
            QDir::Unsorted);
        for (const QFileInfo& e : entries) {
            if (Stopped) return;
            // NoDotAndDotDot drops only "." and ".."; this test also skips every other name
            // beginning with a dot.
            if (e.isDir() && !e.fileName().startsWith(QLatin1Char('.')))
                Scan(e.absoluteFilePath());
        }
        for (const QFileInfo& e : entries) {
            if (Stopped) return;
            if (!e.isFile() || e.fileName().startsWith(QLatin1Char('.')) ||
                !IsLibraryFileName(e.fileName()))
                continue;
            AddPage(e.absoluteFilePath());
            ++FilesDone;
            if (Options.Progress && !Options.Progress(FilesDone)) Stopped = true;
        }
    }
};

void SortTree(TSearchNode& node, const QCollator& collator) {
    for (TSearchNode& child : node.Children) SortTree(child, collator);
    std::stable_sort(node.Children.begin(), node.Children.end(),
                     [&](const TSearchNode& a, const TSearchNode& b) {
                         const bool aParent = !a.Children.empty();
                         const bool bParent = !b.Children.empty();
                         // A node without children sorts before one with children; nodes of the
                         // same kind go by collator order, and stable_sort keeps list order among
                         // captions the collator finds equal.
                         if (aParent != bParent) return !aParent;
                         return collator.compare(a.Caption, b.Caption) < 0;
                     });
}

// The child of node with that caption and kind (folders) or that file (pages); made when missing.
TSearchNode& FolderChild(TSearchNode& node, const QString& caption) {
    for (TSearchNode& child : node.Children)
        if (child.Kind == TSearchNode::Folder && child.Caption == caption) return child;
    node.Children.push_back({TSearchNode::Folder, caption, -1, {}});
    return node.Children.back();
}

} // namespace

std::vector<TSearchListEntry> ScanLibrary(const QString& root, const TLibraryScanOptions& options) {
    std::vector<TSearchListEntry> entries;
    TScanner scanner{options, entries, {}, 0, false};
    scanner.Scan(root);
    return entries;
}

TSearchNode BuildSearchTree(const std::vector<TSearchListEntry>& entries, const QString& root,
                            const QString& searchText, bool treeMode) {
    TSearchNode tree;
    // Lowered once, so each entry needs only its own texts lowered; an empty s makes inDescription
    // false and lets nothing pass in search mode.
    const QString s = searchText.toLower();
    const QDir base(root);
    // The entries of a page follow each other: the last page node is kept for them. (Only a
    // sibling added to its own list could move it, and that happens only for another file.)
    QString lastFile;
    TSearchNode* lastPage = nullptr;
    for (int i = 0; i < int(entries.size()); ++i) {
        const TSearchListEntry& entry = entries[i];
        const bool inDescription = !s.isEmpty() && entry.Description.toLower().contains(s);
        const bool passes =
            treeMode || (!s.isEmpty() && (entry.PageName.toLower().contains(s) || inDescription));
        if (!passes) continue;
        TSearchNode* page = entry.FilePath == lastFile ? lastPage : nullptr;
        if (!page) {
            TSearchNode* folder = &tree;
            const QString relative =
                base.relativeFilePath(QFileInfo(entry.FilePath).absolutePath());
            for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts))
                if (part != QLatin1String(".")) folder = &FolderChild(*folder, part);
            for (TSearchNode& child : folder->Children)
                if (child.Kind == TSearchNode::Page &&
                    entries[child.EntryIndex].FilePath == entry.FilePath)
                    page = &child;
            if (!page) {
                // The page node takes the index of its file's first passing entry, which can be a
                // component entry rather than the page entry; its caption is the page name either
                // way.
                folder->Children.push_back({TSearchNode::Page, entry.PageName, i, {}});
                page = &folder->Children.back();
            }
            lastFile = entry.FilePath;
            lastPage = page;
        }
        // A page entry's description is empty, so only component entries get nodes here, and a
        // page matched by name alone stays childless.
        if (!treeMode && inDescription)
            page->Children.push_back({TSearchNode::Entry, entry.Description, i, {}});
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    SortTree(tree, collator);
    return tree;
}

} // namespace velto
