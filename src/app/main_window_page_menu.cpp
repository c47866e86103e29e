// The Page menu, the tab menu, the two buttons left of the sheet tabs and the page commands that
// ask the user first (insert position, copies, sorting, deleting, page files).
#include "app/main_window.h"

#include "ui/message_box.h"
#include "app/page_dialogs.h"
#include "app/sheet_tabs.h"
#include "base/translation_table.h"
#include "document/document.h"
#include "editor/editor.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QToolButton>

namespace velto {

// Builds the Page menu, the sheet-tab context menu and the menus of the go-to and new-page
// buttons, and then the page list. The go-to lists and the copy-from list are rebuilt from the
// current pages each time they open. The handlers ask first: an insert position and count from
// TBlattEinfuegenDlg, a new order from TBlattSortierenDlg, a confirmation before deleting, or a
// file dialog. Only then do they call the page operations of the main window. The tab menu repeats
// five Page menu commands under their own names with the same handlers.
void TForm1::BuildPageMenu() {
    connect(Blatt1, &QMenu::aboutToShow, this, &TForm1::Blatt1Click);
    AddCommand(Blatt1, QStringLiteral("Blatteinrichten1"), 1201, {},
               [this] { Blatteinrichten1Click(); });
    AddCommand(Blatt1, QStringLiteral("NeuesBlatt1"), 1202, {}, [this] { NeuesBlatt1Click(); });
    AddCommand(Blatt1, QStringLiteral("Blattkopieren2"), 1203, {},
               [this] { Blattkopieren1Click(); });
    AddCommand(Blatt1, QStringLiteral("Blattlschen1"), 1204, {}, [this] { Blattlschen1Click(); });
    AddCommand(Blatt1, QStringLiteral("Sortieren2"), 1205, {}, [this] { Sortieren1Click(); });
    Blatt1->addSeparator();
    GehezuBlatt1 = Blatt1->addMenu(GetText(1206));
    GehezuBlatt1->setObjectName(QStringLiteral("GehezuBlatt1"));
    Blatt1->addSeparator();
    AddCommand(Blatt1, QStringLiteral("Blattladen1"), 1207, {}, [this] { Blattladen1Click(); });
    AddCommand(Blatt1, QStringLiteral("Blattspeichernunter1"), 1208, {},
               [this] { Blattspeichernunter1Click(); });

    // The tab menu.
    Popup_Tab = new QMenu(this);
    // The tab menu is opened by ConnectPageControls at the position the tabs report.
    Popup_Tab->setObjectName(QStringLiteral("Popup_Tab"));
    AddCommand(Popup_Tab, QStringLiteral("Blatteinrichten2"), 2100, {},
               [this] { Blatteinrichten1Click(); });
    AddCommand(Popup_Tab, QStringLiteral("NeuesBlatt2"), 2101, {}, [this] { NeuesBlatt1Click(); });
    AddCommand(Popup_Tab, QStringLiteral("Blattkopieren1"), 2102, {},
               [this] { Blattkopieren1Click(); });
    AddCommand(Popup_Tab, QStringLiteral("Blattlschen2"), 2103, {},
               [this] { Blattlschen1Click(); });
    AddCommand(Popup_Tab, QStringLiteral("Sortieren1"), 2104, {}, [this] { Sortieren1Click(); });

    // The menus of the two buttons left of the tabs.
    Popup_Pages = new QMenu(this);
    Popup_Pages->setObjectName(QStringLiteral("Popup_Pages"));
    Popup_NeuesBlatt = new QMenu(this);
    Popup_NeuesBlatt->setObjectName(QStringLiteral("Popup_NeuesBlatt"));
    AddCommand(Popup_NeuesBlatt, QStringLiteral("LeeresBlatt"), 2110, {},
               [this] { LeeresBlattClick(); });
    // Filled only when SB_NeuesBlatt is clicked.
    Kopievon1 = Popup_NeuesBlatt->addMenu(GetText(2111));
    Kopievon1->setObjectName(QStringLiteral("Kopievon1"));

    // The page list: tool button (placed by the tool bar), docked panel and floating window.
    QAction* pages =
        AddCommand(nullptr, QStringLiteral("TB_Pages"), 0, {}, [this] { TB_PagesClick(); });
    // Message 0 gave the action no text in AddCommand, so its text and tooltip are set here.
    pages->setText(GetText(4032));
    pages->setToolTip(GetText(4032));
    // Checkable so that TB_PagesClick can read the new state after a click.
    pages->setCheckable(true);
    // ConnectPageControls opens Popup_Tab, so it must run after that menu is created above.
    ConnectPageControls();
    BuildPageList();
}

// The sheet tabs and the two buttons left of them.
void TForm1::ConnectPageControls() {
    // Without sheet tabs only the two buttons are set up.
    if (TSheetTabs* tabs = SheetTabs()) {
        connect(tabs, &TSheetTabs::TabChanging, this, &TForm1::EndEditInProgress);
        // A dragged tab goes through the same steps as a move in the page list: move, show the
        // current page, then AfterPagesReordered.
        connect(tabs, &TSheetTabs::TabMoveRequested, this, [this](int from, int to) {
            MovePage(from, to);
            ShowPage(document_->CurrentPageIndex());
            AfterPagesReordered();
        });
        connect(tabs, &TSheetTabs::TabMenuRequested, this,
                [this](QPoint globalPos) { Popup_Tab->popup(globalPos); });
    }
    SB_GotoPage->setText(QStringLiteral("\u2261"));
    SB_NeuesBlatt->setText(QStringLiteral("+"));
    SB_GotoPage->setToolTip(GetText(1206));
    SB_NeuesBlatt->setToolTip(GetText(2101));
    connect(SB_GotoPage, &QToolButton::clicked, this, &TForm1::SB_GotoPageClick);
    connect(SB_NeuesBlatt, &QToolButton::clicked, this, &TForm1::SB_NeuesBlattClick);
}

// One entry per page, captioned with its display name, the current page checked. Long lists
// are broken into columns by the menu itself.
void TForm1::FillPageMenu(QMenu* menu) {
    // clear drops the previous entries, so the list always matches the current page count and
    // order.
    menu->clear();
    for (int i = 0; i < PageCount(); ++i) {
        QAction* entry = menu->addAction(PageDisplayName(i));
        entry->setCheckable(true);
        entry->setChecked(i == document_->CurrentPageIndex());
        // The index is captured rather than the page; the menu is rebuilt before each showing, so
        // the index stays valid.
        connect(entry, &QAction::triggered, this, [this, i] { GoToPage(i); });
    }
}

void TForm1::Blatt1Click() {
    FillPageMenu(GehezuBlatt1);
    // Deleting is greyed out only when there are no pages. With one page it stays enabled, and the
    // handler then shows a message instead.
    if (QAction* remove = Command(QStringLiteral("Blattlschen1")))
        remove->setEnabled(PageCount() > 0);
}

void TForm1::SB_GotoPageClick() {
    FillPageMenu(Popup_Pages);
    Popup_Pages->popup(QCursor::pos());
}

void TForm1::SB_NeuesBlattClick() {
    Kopievon1->clear();
    for (int i = 0; i < PageCount(); ++i) {
        QAction* entry = Kopievon1->addAction(PageDisplayName(i));
        // Each entry appends one copy of its page after the last page.
        connect(entry, &QAction::triggered, this, [this, i] { CopyPage(i, PageCount(), 1); });
    }
    Popup_NeuesBlatt->popup(QCursor::pos());
}

// ---- commands -------------------------------------------------------------------------------

void TForm1::NeuesBlatt1Click() {
    TBlattEinfuegenDlg dialog(this);
    // The dialog proposes the slot after the current page: with page 2 current, the default target
    // is 3.
    dialog.Prepare(false, PageCount(), document_->CurrentPageIndex() + 1);
    if (dialog.exec() != QDialog::Accepted) return;
    InsertNewPage(dialog.TargetIndex());
}

void TForm1::LeeresBlattClick() {
    AddPage(true, false, true);
    // Unlike the other insert handlers here, this one sets Modified directly.
    document_->Modified = true;
}

void TForm1::Blattkopieren1Click() {
    TBlattEinfuegenDlg dialog(this);
    const int source = document_->CurrentPageIndex();
    // The source is fixed before the dialog opens; the copies go to the chosen target, by default
    // right after the source.
    dialog.Prepare(true, PageCount(), source + 1);
    if (dialog.exec() != QDialog::Accepted) return;
    CopyPage(source, dialog.TargetIndex(), dialog.Copies());
}

void TForm1::Blattlschen1Click() {
    // Fewer than two pages means nothing is deleted; the list is refreshed in this case too.
    if (PageCount() < 2) {
        ShowInformation(this, GetText(5001));
        RefreshPageList();
        return;
    }
    const int index = document_->CurrentPageIndex();
    const QString question = GetText(5000) + QStringLiteral(" \"") +
                             document_->Page(index).PageName + QStringLiteral("\" ?");
    if (AskQuestion(this, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        // The follow-up work runs only if ClosePage actually lowered the page count.
        const int before = PageCount();
        ClosePage(index, false);
        if (PageCount() < before) {
            if (RecomputeCrossReferencesHook) RecomputeCrossReferencesHook();
            if (TEditor* editor = CurrentEditor()) editor->FullRepaint();
            document_->Modified = true;
        }
    }
    // Runs on every remaining path, including after the user answered No.
    RefreshPageList();
}

void TForm1::Sortieren1Click() {
    TBlattSortierenDlg dialog(this);
    QStringList names;
    // Names are passed in their current order, and the dialog returns the new order for
    // ArrangePages.
    for (int i = 0; i < PageCount(); ++i)
        names.append(PageDisplayName(i));
    dialog.SetPages(names);
    if (dialog.exec() != QDialog::Accepted) return;
    ArrangePages(dialog.Order());
}

void TForm1::Blatteinrichten1Click() {
    if (ShowPagePropertiesHook) ShowPagePropertiesHook();
}

void TForm1::Blattladen1Click() {
    TBlattEinfuegenDlg dialog(this);
    // The insert position is asked for before the file, and cancelling either dialog loads
    // nothing.
    dialog.Prepare(false, PageCount(), document_->CurrentPageIndex() + 1);
    if (dialog.exec() != QDialog::Accepted) return;
    QFileDialog open(this, QString(), PageFileFolder(), PageFileFilter());
    open.setObjectName(QStringLiteral("OpenDialog_Blatt"));
    open.setFileMode(QFileDialog::ExistingFile);
    open.setAcceptMode(QFileDialog::AcceptOpen);
    // An accepted dialog without a selected file is treated like a cancel.
    if (open.exec() != QDialog::Accepted || open.selectedFiles().isEmpty()) return;
    LoadPageFile(open.selectedFiles().constFirst(), dialog.TargetIndex());
}

void TForm1::Blattspeichernunter1Click() {
    QFileDialog save(this, QString(), PageFileFolder(), PageFileFilter());
    save.setObjectName(QStringLiteral("SaveDialog_Blatt"));
    save.setAcceptMode(QFileDialog::AcceptSave);
    // Qt appends .blt when the typed name has no suffix; the current page is the one written.
    save.setDefaultSuffix(QStringLiteral("blt"));
    if (save.exec() != QDialog::Accepted || save.selectedFiles().isEmpty()) return;
    SavePageFile(save.selectedFiles().constFirst(), document_->CurrentPageIndex());
}

} // namespace velto
