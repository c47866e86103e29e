/*
 * Builds the library menu tree from the folder on disk and answers navigation questions on it.
 * TScan enters each folder once and renames language-marker folders through Localise before
 * descending, so the tree holds their new paths. It sorts each level after reading it. The lookups
 * compare cleaned paths without regard to letter case: FindLibraryFolder searches depth first,
 * FindLibraryLevel and StepLibraryFile build on it to reach a page's own level, and
 * LibraryFilesOfLevel lists a folder's direct pages.
 */
#include "library/library_tree.h"

#include "document/library_file.h"
#include "library/library_entries.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace velto {
namespace {

const QString kEnglishMarker = QStringLiteral("_UK=_");
const QString kFrenchMarker = QStringLiteral("_FR=_");
constexpr int kMaxFolderName = 255;

bool SamePath(const QString& a, const QString& b) {
    // cleanPath removes doubled and trailing separators and resolves "." and "..", so "/lib/A/"
    // and "/lib//a" compare equal here.
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

QString FolderOf(const QString& file) {
    return QFileInfo(file).absolutePath();
}

// The path of a folder renamed to name, with "_1", "_2", ... when name is taken.
QString FreeFolderPath(const QDir& parent, const QString& name) {
    QString candidate = parent.filePath(name);
    // Example: when parent holds Motors and Motors_1, the result is parent/Motors_2; any existing
    // entry of that name counts as taken, a file too.
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = parent.filePath(name + QLatin1Char('_') + QString::number(n));
    return candidate;
}

struct TScan {
    const TLibraryTreeOptions& Options;
    QSet<QString> Visited; // canonical paths of the folders entered

    // Renames a language-marker folder; returns the path the folder has afterwards.
    QString Localise(const QDir& parent, const QString& name) {
        const QString path = parent.filePath(name);
        const QString lowerParent = parent.absolutePath().toLower();
        if (lowerParent.contains(QLatin1String("duvrel")) &&
            lowerParent.contains(QLatin1String("kopie")))
            return path;
        const QString localised = LanguageFolderName(name, Options.Language);
        if (localised.isEmpty()) return path;
        const QString target = FreeFolderPath(parent, localised);
        // A false return keeps the old path, so the tree shows the folder under the name it still
        // has.
        const bool moved = Options.RenameFolder ? Options.RenameFolder(path, target)
                                                : QDir().rename(path, target);
        return moved ? target : path;
    }

    void Fill(TLibraryItem& folder) {
        const QString canonical = QFileInfo(folder.Path).canonicalFilePath();
        // A folder that no longer exists has an empty canonical path and stays childless.
        if (canonical.isEmpty() || Visited.contains(canonical)) return;
        Visited.insert(canonical);
        const QDir dir(folder.Path);
        const QFileInfoList entries =
            dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                              QDir::System, QDir::Name);
        for (const QFileInfo& entry : entries) {
            if (entry.fileName().startsWith(QLatin1Char('.'))) continue;
            if (entry.isDir()) {
                TLibraryItem sub;
                sub.IsFolder = true;
                sub.Path = Localise(dir, entry.fileName());
                sub.Caption = QFileInfo(sub.Path).fileName();
                Fill(sub);
                folder.Children.push_back(std::move(sub));
            } else if (entry.isFile() && IsLibraryFileName(entry.fileName())) {
                TLibraryItem page;
                page.Path = entry.absoluteFilePath();
                page.Caption = ReadLibraryHeaderFile(page.Path, Options.Language,
                                                     Options.MultiLanguageDisplay)
                                   .Name +
                               QStringLiteral("   ");
                folder.Children.push_back(std::move(page));
            }
        }
        // QDir::Name already ordered the listing; stable_sort then orders by caption without
        // regard to case and keeps that name order among equal captions, with folders and pages
        // mixed.
        std::stable_sort(folder.Children.begin(), folder.Children.end(),
                         [](const TLibraryItem& a, const TLibraryItem& b) {
                             return a.Caption.compare(b.Caption, Qt::CaseInsensitive) < 0;
                         });
    }
};

// Takes only direct pages; pages inside sub-folders are not collected.
void CollectFiles(const TLibraryItem& folder, QStringList& files) {
    for (const TLibraryItem& child : folder.Children)
        if (!child.IsFolder) files << child.Path;
}

} // namespace

QString LanguageFolderName(const QString& name, int language) {
    const qsizetype english = name.indexOf(kEnglishMarker);
    const qsizetype french = name.indexOf(kFrenchMarker);
    if (english < 0 || french < 0) return {};
    QString variant;
    // Example: "A_UK=_B_FR=_C" gives A for language 0, B for 1 and C for 2; every language value
    // other than 0 and 2 takes the middle part.
    if (language == 0) {
        variant = name.left(english);
    } else if (language == 2) {
        variant = name.mid(french + kFrenchMarker.size());
    } else {
        const qsizetype start = english + kEnglishMarker.size();
        // If the French marker starts before the English marker ends, the middle part is empty and
        // is rejected below.
        variant = french >= start ? name.mid(start, french - start) : QString();
    }
    variant = variant.left(kMaxFolderName);
    if (variant.isEmpty() || variant == QLatin1String(".") || variant == QLatin1String("..") ||
        variant.contains(QLatin1Char('/')) || variant.contains(QLatin1Char('\\')))
        return {};
    return variant;
}

TLibraryItem ScanLibraryTree(const QString& root, const TLibraryTreeOptions& options) {
    TLibraryItem item;
    item.IsFolder = true;
    item.Path = QDir(root).absolutePath();
    item.Caption = QFileInfo(item.Path).fileName();
    TScan scan{options, {}};
    scan.Fill(item);
    return item;
}

const TLibraryItem* FindLibraryFolder(const TLibraryItem& root, const QString& folder) {
    if (!root.IsFolder) return nullptr;
    if (SamePath(root.Path, folder)) return &root;
    for (const TLibraryItem& child : root.Children)
        if (const TLibraryItem* found = FindLibraryFolder(child, folder)) return found;
    return nullptr;
}

const TLibraryItem* FindLibraryLevel(const TLibraryItem& root, const QString& file) {
    const TLibraryItem* level = FindLibraryFolder(root, FolderOf(file));
    if (!level) return nullptr;
    // The file must also be one of the folder's pages, so a path that is not a page in the tree
    // gives null even when its folder is found.
    for (const TLibraryItem& child : level->Children)
        if (!child.IsFolder && SamePath(child.Path, file)) return level;
    return nullptr;
}

bool IsOnPathTo(const TLibraryItem& item, const QString& file) {
    if (file.isEmpty()) return false;
    if (!item.IsFolder) return SamePath(item.Path, file);
    // The trailing slash keeps a folder from matching a sibling with the same prefix: /lib/Mot/ is
    // not a prefix of /lib/Motors/x.lib.
    const QString folder = QDir::cleanPath(item.Path) + QLatin1Char('/');
    return QDir::cleanPath(file).startsWith(folder, Qt::CaseInsensitive);
}

QString FirstLibraryFile(const TLibraryItem& root) {
    // Folders and pages are mixed in menu order, so a folder sorted before a level's first page is
    // searched through first.
    for (const TLibraryItem& child : root.Children) {
        if (!child.IsFolder) return child.Path;
        const QString inside = FirstLibraryFile(child);
        if (!inside.isEmpty()) return inside;
    }
    return {};
}

QString StepLibraryFile(const TLibraryItem& root, const QString& current, bool forward) {
    const TLibraryItem* level = FindLibraryLevel(root, current);
    if (!level) return {};
    const auto& items = level->Children;
    int at = -1;
    for (int i = 0; i < int(items.size()); ++i)
        if (!items[i].IsFolder && SamePath(items[i].Path, current)) at = i;
    const int step = forward ? 1 : -1;
    // Folders between pages are passed over: with pages at 0 and 2 around a folder at 1, a step
    // goes straight from one page to the other.
    for (int i = at + step; i >= 0 && i < int(items.size()); i += step)
        if (!items[i].IsFolder) return items[i].Path;
    return {};
}

QStringList LibraryFilesOfLevel(const TLibraryItem& root, const QString& folder) {
    QStringList files;
    if (const TLibraryItem* level = FindLibraryFolder(root, folder)) CollectFiles(*level, files);
    return files;
}

} // namespace velto
