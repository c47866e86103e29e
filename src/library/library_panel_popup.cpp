// The library panel's popup menu (Bibo_Popup) and what it opens: entry and page commands, the
// copy of library pages into the drawing, the backup dialog, and the search and tree windows.
#include "library/library_panel.h"
#include "library/library_panel_actions.h"

#include "base/translation_table.h"
#include "document/multi_language.h"
#include "library/backup_dlg.h"
#include "library/bibo.h"
#include "library/bibo_search.h"
#include "library/library_entries.h"
#include "library/page_placement.h"
#include "model/bauteil.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

namespace velto {


// Defined here, where TPopupActions is a complete type, because destroying popup_ needs the full
// type.
TLibraryPanel::~TLibraryPanel() = default;

namespace {

// BuildPopup's dispatcher reads the tag stored in data. Actions without a tag keep 0 and are
// connected directly instead.
QAction* Named(QAction* action, const char* name, int tag = 0) {
    action->setObjectName(QString::fromLatin1(name));
    action->setData(tag);
    return action;
}

// Measured in a default view context with both scales set to 1.
TRRect BoundsOf(const TElement& element) {
    TViewContext ctx;
    ctx.View.ScaleX = ctx.View.ScaleY = 1;
    return NormalizedRect(element.GetBounds(ctx));
}

} // namespace

// Builds Bibo_Popup and records each entry in popup_ for UpdatePopupStates. Entries given a tag
// from 1 to 5 all go through BiboPopupClick. The duplicate, page, copy, backup and explorer
// entries call their methods directly.
void TLibraryPanel::BuildPopup() {
    popup_ = std::make_unique<TPopupActions>();
    TPopupActions& p = *popup_;
    Bibo_Popup = new QMenu(this);
    Bibo_Popup->setObjectName(QStringLiteral("Bibo_Popup"));
    QMenu* m = Bibo_Popup;
    // Named runs first inside each call, so the tag is already in data when it is read here; the
    // tag is captured by value.
    const auto tagged = [this](QAction* a) {
        const int tag = a->data().toInt();
        connect(a, &QAction::triggered, this, [this, tag] { BiboPopupClick(tag); });
        return a;
    };
    p.Eigenschaften2 = tagged(Named(m->addAction(GetText(2200)), "Eigenschaften2", 2));
    p.Eigenschaften_Alle = tagged(Named(m->addAction(GetText(2201)), "Eigenschaften_Alle", 4));
    m->addSeparator();
    p.Neu2 = tagged(Named(m->addAction(GetText(2202)), "Neu2", 1));
    p.Bauteilkopieren1 = Named(m->addAction(GetText(2203)), "Bauteilkopieren1");
    connect(p.Bauteilkopieren1, &QAction::triggered, this, [this] { bibo_->DuplicateSelected(); });
    p.Loeschen2 = tagged(Named(m->addAction(GetText(2204)), "Loeschen2", 3));
    m->addSeparator();
    p.BibliotheksSeite1 = m->addMenu(GetText(2210));
    p.BibliotheksSeite1->menuAction()->setObjectName(QStringLiteral("BibliotheksSeite1"));
    QMenu* pages = p.BibliotheksSeite1;
    p.NeueBibliotheksseiteerstellen1 =
        Named(pages->addAction(GetText(2211)), "NeueBibliotheksseiteerstellen1");
    connect(p.NeueBibliotheksseiteerstellen1, &QAction::triggered, this, [this] { NewLibraryPage(); });
    p.BibliothekSeitekopieren1 = Named(pages->addAction(GetText(2212)), "BibliothekSeitekopieren1");
    connect(p.BibliothekSeitekopieren1, &QAction::triggered, this, [this] { CopyLibraryPage(); });
    p.Bibliotheksseiteumbenennen1 =
        Named(pages->addAction(GetText(2213)), "Bibliotheksseiteumbenennen1");
    connect(p.Bibliotheksseiteumbenennen1, &QAction::triggered, this, [this] { RenameLibraryPage(); });
    p.Bibliotheksseitelschen1 = Named(pages->addAction(GetText(2214)), "Bibliotheksseitelschen1");
    connect(p.Bibliotheksseitelschen1, &QAction::triggered, this, [this] { DeleteLibraryPage(); });
    p.BiboLeeren1 = tagged(Named(m->addAction(GetText(2222)), "BiboLeeren1", 5));
    m->addSeparator();
    p.BiboAufBlattkopieren1 = m->addMenu(GetText(2215));
    p.BiboAufBlattkopieren1->menuAction()->setObjectName(QStringLiteral("BiboAufBlattkopieren1"));
    p.ErstellealsneuesBlatt1 =
        Named(p.BiboAufBlattkopieren1->addAction(GetText(2216)), "ErstellealsneuesBlatt1");
    connect(p.ErstellealsneuesBlatt1, &QAction::triggered, this, [this] { CopyToPage(false); });
    p.Ebene1 = Named(p.BiboAufBlattkopieren1->addAction(GetText(2217)), "Ebene1");
    connect(p.Ebene1, &QAction::triggered, this, [this] { CopyToPage(true); });
    p.Extras1 = m->addMenu(GetText(2224));
    p.Extras1->menuAction()->setObjectName(QStringLiteral("Extras1"));
    p.BackupErstellen1 = Named(p.Extras1->addAction(GetText(2220)), "BackupErstellen1");
    connect(p.BackupErstellen1, &QAction::triggered, this, [this] { CreateBackup(); });
    p.BackupEinspielen1 = Named(p.Extras1->addAction(GetText(2221)), "BackupEinspielen1");
    connect(p.BackupEinspielen1, &QAction::triggered, this, [this] { RestoreBackup(); });
    p.Extras1->addSeparator();
    p.BiboExplorer1 = Named(p.Extras1->addAction(GetText(6001)), "BiboExplorer1");
    connect(p.BiboExplorer1, &QAction::triggered, this, [this] { ExplorerClick(); });
    // Refreshing on aboutToShow keeps the states right however the menu is opened, not only
    // through bibo_'s OnPopup.
    connect(Bibo_Popup, &QMenu::aboutToShow, this, [this] { UpdatePopupStates(); });
}

// F means a loaded page, D an existing root and S a selected cell. Entry commands need F and S,
// page and copy commands need F, and new page, backup, restore and explorer need only D. With no
// page but a root, just those four stay enabled; the page submenu itself is not disabled here.
void TLibraryPanel::UpdatePopupStates() {
    TPopupActions& p = *popup_;
    const bool F = LibraryFileExists();
    const bool D = RootExists();
    const bool S = bibo_->SelectedCell() >= 0;
    for (QAction* a : {p.Eigenschaften2, p.Bauteilkopieren1, p.Loeschen2}) a->setEnabled(F && S);
    for (QAction* a : {p.Eigenschaften_Alle, p.Neu2, p.BibliothekSeitekopieren1,
                       p.Bibliotheksseiteumbenennen1, p.Bibliotheksseitelschen1, p.BiboLeeren1,
                       p.ErstellealsneuesBlatt1, p.Ebene1})
        a->setEnabled(F);
    p.BiboAufBlattkopieren1->menuAction()->setEnabled(F);
    for (QAction* a : {p.NeueBibliotheksseiteerstellen1, p.BiboExplorer1, p.BackupErstellen1,
                       p.BackupEinspielen1})
        a->setEnabled(D);
}

// The tags match BuildPopup: 1 calls NewComponent, 2 and 4 call ShowProperties with false and
// true, 3 calls DeleteSelected and 5 calls DeleteAll. Any other tag does nothing.
void TLibraryPanel::BiboPopupClick(int tag) {
    switch (tag) {
    case 1:
        bibo_->NewComponent();
        break;
    case 2:
        bibo_->ShowProperties(false);
        break;
    case 3:
        bibo_->DeleteSelected();
        break;
    case 4:
        bibo_->ShowProperties(true);
        break;
    case 5:
        bibo_->DeleteAll();
        break;
    default:
        break;
    }
}

void TLibraryPanel::ExplorerClick() {
    if (Hooks.OpenFolder && RootExists()) Hooks.OpenFolder(root_);
}

// ---- copy to page ----

void TLibraryPanel::CopyToPage(bool wholeLevel) {
    // A single copy uses the loaded page. The whole level loads each page of that folder in turn,
    // copies every one that loaded, and then reloads the original page; with more than one page it
    // asks first, as in '3 ' followed by the question text. Each load runs the full
    // LoadLibraryPage, so PageLoaded fires each time.
    if (!LibraryFileExists() || !AddDrawingPage) return;
    if (!wholeLevel) {
        CopyPageIntoDrawing();
        return;
    }
    const QString previous = currentFile_;
    const QStringList files =
        LibraryFilesOfLevel(tree_, QFileInfo(currentFile_).absolutePath());
    if (files.size() > 1) {
        const QString question =
            QString::number(files.size()) + QLatin1Char(' ') + GetText(2218) +
            QStringLiteral("\n\n") + GetText(2219);
        if (!Hooks.Confirm(question)) return;
    }
    for (const QString& file : files) {
        LoadLibraryPage(file);
        if (LibraryFileExists()) CopyPageIntoDrawing();
    }
    LoadLibraryPage(previous);
}

// Each cell's entry and those of its children on this page are cloned as one block, whose
// rectangle is their united bounds inflated by 10. PlaceEntries returns one offset per rectangle
// and the page size, and each clone is moved by its block's offset. An element for which
// IsLibraryClip holds is dissolved: its symbol's members move onto the page and the element is
// dropped.
void TLibraryPanel::CopyPageIntoDrawing() {
    // Copies of the entries with their children, each laid out as one block.
    std::vector<TElementList> blocks;
    std::vector<TRRect> rects;
    for (int i = 0; i < bibo_->CellCount(); ++i) {
        const TBauteil* entry = bibo_->CellComponent(i);
        TElementList block;
        TRRect bounds = BoundsOf(*entry);
        block.push_back(entry->Clone());
        for (const TBauteil* child : entry->Children()) {
            // Children that belong to other pages are neither cloned nor counted in the bounds.
            if (bibo_->Page().IndexOf(child) < 0) continue;
            bounds = UniteRects(bounds, BoundsOf(*child));
            block.push_back(child->Clone());
        }
        rects.push_back(InflateRect(bounds, 10));
        blocks.push_back(std::move(block));
    }
    const TEntryPlacement placement = PlaceEntries(rects);
    TElementList elements;
    for (size_t i = 0; i < blocks.size(); ++i) {
        for (TElementPtr& e : blocks[i]) {
            e->Move(placement.Offsets[i]);
            auto* component = dynamic_cast<TBauteil*>(e.get());
            if (component && IsLibraryClip(*component)) {
                // A clip gives its elements to the page.
                for (TElementPtr& member : *component->Symbol.Members())
                    elements.push_back(std::move(member));
                continue;
            }
            elements.push_back(std::move(e));
        }
    }
    AddDrawingPage(LocalizedName(bibo_->Page().PageName, language_, multiLanguage_),
                   std::move(elements), placement.Width, placement.Height);
}

// ---- backup ----

void TLibraryPanel::CreateBackup() {
    // The dialog runs in backup mode only when the RunDialog hook is set, and its result is not
    // used.
    TBiboBackupDlg dialog(TBiboBackupDlg::TMode::Backup, root_, BackupFolder, Hooks, {}, window());
    if (Hooks.RunDialog) Hooks.RunDialog(dialog);
}

// After an accepted restore the tree is rescanned and LoadStartPage reloads the current file,
// falling back to the first page when that file is gone.
void TLibraryPanel::RestoreBackup() {
    // Restoring rewrites the library's files, the one under edit included.
    if (EntryInComponentEditor()) {
        Hooks.Tell(GetText(5464));
        return;
    }
    if (!Hooks.ChooseBackupToRestore) return;
    const QString start = QDir(BackupFolder).exists() ? BackupFolder : QString();
    const QString archive = Hooks.ChooseBackupToRestore(start);
    // A cancelled choice, or a path that is not a file, ends the restore here.
    if (archive.isEmpty() || !QFileInfo(archive).isFile()) return;
    TBiboBackupDlg dialog(TBiboBackupDlg::TMode::Restore, root_, BackupFolder, Hooks, archive,
                          window());
    // Without a RunDialog hook the restore counts as rejected.
    const int result = Hooks.RunDialog ? Hooks.RunDialog(dialog) : QDialog::Rejected;
    if (result != QDialog::Accepted) return;
    BuildLibraryMenu();
    LoadStartPage(currentFile_);
}

// ---- search and tree windows ----

void TLibraryPanel::ShowSearchWindow() {
    // The window is created once, parented to the panel, and later calls reuse it. Every show
    // sends the current root, language and file before placing the window.
    if (!searchWindow_) {
        searchWindow_ = new TBiboSuchen(true, this);
        searchWindow_->ShowEntry = [this](const QString& path, int index) { ShowEntry(path, index); };
        // Closing stores the size, so the next show starts from it.
        searchWindow_->Closed = [this] { SearchWindowSize = searchWindow_->size(); };
    }
    searchWindow_->SetRoot(root_);
    searchWindow_->SetLanguage(language_, multiLanguage_);
    searchWindow_->SetCurrentFile(currentFile_);
    // The point is the panel's bottom-right corner, so the window's left side meets the panel's
    // right edge and the two bottoms line up. Both sizes are capped by the panel's: a 250 by 600
    // panel with a 380 by 380 setting gives a 250 by 380 window.
    const QPoint bottomLeft = mapToGlobal(QPoint(width(), height()));
    const int w = std::min(SearchWindowSize.width(), width());
    const int h = std::min(SearchWindowSize.height(), height());
    searchWindow_->ShowWindow(QRect(bottomLeft.x(), bottomLeft.y() - h, w, h));
}

// Created lazily like the search window. This one sits right of the panel, top-aligned, as tall as
// the panel and at most as wide as it.
void TLibraryPanel::ShowTreeWindow() {
    if (!treeWindow_) {
        treeWindow_ = new TBiboSuchen(false, this);
        treeWindow_->ShowEntry = [this](const QString& path, int index) { ShowEntry(path, index); };
        // Only the width is kept on close, since the height always follows the panel.
        treeWindow_->Closed = [this] { TreeWindowWidth = treeWindow_->width(); };
    }
    treeWindow_->SetRoot(root_);
    treeWindow_->SetLanguage(language_, multiLanguage_);
    treeWindow_->SetCurrentFile(currentFile_);
    const QPoint topLeft = mapToGlobal(QPoint(width(), 0));
    treeWindow_->ShowWindow(QRect(topLeft.x(), topLeft.y(), std::min(TreeWindowWidth, width()), height()));
}

} // namespace velto
