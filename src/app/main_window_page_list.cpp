// The page list: docked in P_Pages (header Panel15 with SB_PagesFree and SB_PagesX) or floating
// in TPagesPanel, switched by TB_Pages; its actions act on the pages of the main window.
#include "app/main_window.h"

#include "app/pages_panel.h"
#include "base/translation_table.h"
#include "document/document.h"
#include "editor/editor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velto {
namespace {

// Builds the page list and moves it between two hosts: the docked P_Pages panel and the separate
// TPagesPanel window. While P_Pages is shown it replaces the sheet tabs. A single TPageList widget
// is reparented between the hosts, so it lives in one of them at a time. TB_Pages, the header
// buttons and the window's Closed signal switch hosts and keep Panel_Tabs and the command's
// checked state in step. RefreshPageList rebuilds the rows from the document, and PageListAction
// turns a row action into the page commands of the main window.
constexpr int kMsgPageList = 7750;
constexpr int kFlashSteps = 6; // three times coloured, three times white
// Interval between two blink steps, in milliseconds.
constexpr int kFlashMs = 90;
// Pixels by which the floating window is shifted left and down from the docked panel.
constexpr int kFloatOffset = 10;

} // namespace

void TForm1::BuildPageList() {
    // Header on top, with the list below taking all spare height through stretch 1.
    auto* column = new QVBoxLayout(P_Pages);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Panel15 = new QWidget(P_Pages);
    Panel15->setObjectName(QStringLiteral("Panel15"));
    Panel15->setAutoFillBackground(true);
    auto* header = new QHBoxLayout(Panel15);
    header->setContentsMargins(4, 2, 2, 2);
    auto* caption = new QLabel(GetText(kMsgPageList), Panel15);
    caption->setObjectName(QStringLiteral("L_Pages"));
    SB_PagesFree = new QToolButton(Panel15);
    SB_PagesFree->setObjectName(QStringLiteral("SB_PagesFree"));
    SB_PagesFree->setText(QStringLiteral("\u2197"));
    SB_PagesX = new QToolButton(Panel15);
    SB_PagesX->setObjectName(QStringLiteral("SB_PagesX"));
    SB_PagesX->setText(QStringLiteral("X"));
    header->addWidget(caption, 1);
    header->addWidget(SB_PagesFree);
    header->addWidget(SB_PagesX);
    column->addWidget(Panel15);
    pageList_ = new TPageList(P_Pages);
    column->addWidget(pageList_, 1);
    connect(SB_PagesX, &QToolButton::clicked, this, &TForm1::SB_PagesXClick);
    connect(SB_PagesFree, &QToolButton::clicked, this, &TForm1::SB_PagesFreeClick);
    connect(pageList_, &TPageList::ActionRequested, this, &TForm1::PageListAction);

    // Created once and kept hidden; the list moves into it only when it is floated.
    pagesPanel_ = new TPagesPanel(this);
    pagesPanel_->hide();
    // Closing the floating window brings the sheet tabs back. TB_Pages is already unchecked,
    // because floating went through SB_PagesXClick.
    connect(pagesPanel_, &TPagesPanel::Closed, this, &TForm1::PagesPanelClosed);
}

void TForm1::RefreshPageList() {
    // Skipped while a selection made in the list is being applied, so the list is not rebuilt
    // under the user's click.
    if (!pageList_ || inPageListSelect_) return;
    std::vector<TPageListRow> rows;
    for (int i = 0; i < PageCount(); ++i) {
        const TPage& page = document_->Page(i);
        // Each row holds the page name and its memo, with variables resolved when the hook is set.
        rows.push_back(
            {page.PageName, ResolveVariablesHook ? ResolveVariablesHook(page.Memo) : page.Memo});
    }
    pageList_->Refresh(rows, document_->CurrentPageIndex());
}

bool TForm1::PageListDocked() const {
    return P_Pages && !P_Pages->isHidden();
}

bool TForm1::PageListFloating() const {
    return pagesPanel_ && !pagesPanel_->isHidden();
}

void TForm1::TB_PagesClick() {
    QAction* button = Command(QStringLiteral("TB_Pages"));
    // Runs after the checkable action has toggled. Unchecked now means close the docked list;
    // checked, or no registered action, means show it docked.
    if (button && !button->isChecked())
        SB_PagesXClick();
    else
        ShowPageListDocked();
}

void TForm1::ShowPageListDocked() {
    if (PageListDocked()) {
        FlashPageListHeader();
        return;
    }
    if (PageListFloating()) {
        // Signals are blocked so that hiding the window does not emit Closed, whose handler would
        // show the tabs that this method hides.
        const QSignalBlocker block(pagesPanel_);
        pagesPanel_->hide();
    }
    // Reparenting is needed only when the list sits in the floating window.
    if (pageList_->parentWidget() != P_Pages) {
        pageList_->setParent(P_Pages);
        static_cast<QVBoxLayout*>(P_Pages->layout())->addWidget(pageList_, 1);
        pageList_->show();
    }
    P_Pages->show();
    Panel_Tabs->hide();
    if (QAction* button = Command(QStringLiteral("TB_Pages"))) button->setChecked(true);
    RefreshPageList();
}

void TForm1::SB_PagesXClick() {
    P_Pages->hide();
    Panel_Tabs->show();
    if (QAction* button = Command(QStringLiteral("TB_Pages"))) button->setChecked(false);
}

// The list leaves the docked panel for its own window, placed over the panel's position moved
// 10 pixels left and down, with the panel's size.
void TForm1::SB_PagesFreeClick() {
    // Position and size are read before SB_PagesXClick hides the panel.
    const QPoint at = P_Pages->mapToGlobal(QPoint(0, 0)) + QPoint(-kFloatOffset, kFloatOffset);
    const QSize size = P_Pages->size();
    pageList_->setParent(pagesPanel_);
    pagesPanel_->layout()->addWidget(pageList_);
    pageList_->show();
    // Hides the docked panel, shows the tabs and unchecks TB_Pages; the floating window then
    // stands in for the docked list.
    SB_PagesXClick();
    pagesPanel_->move(at);
    pagesPanel_->resize(size);
    pagesPanel_->show();
    RefreshPageList();
}

void TForm1::PagesPanelClosed() {
    Panel_Tabs->show();
}

// The header of the docked list blinks three times (coloured, then white, 90 ms each).
void TForm1::FlashPageListHeader() {
    // A blink that is already running is not restarted.
    if (flashSteps_ > 0) return;
    flashSteps_ = kFlashSteps;
    const QPalette normal = Panel15->palette();
    // The lambda receives itself, so each timer step can schedule the next one.
    const auto step = [this, normal](const auto& self) -> void {
        QPalette palette = normal;
        if (flashSteps_ == 0) {
            Panel15->setPalette(normal);
            return;
        }
        palette.setColor(QPalette::Window,
                         flashSteps_ % 2 == 0 ? QColor(0xFF, 0xA0, 0xA0) : QColor(Qt::white));
        Panel15->setPalette(palette);
        --flashSteps_;
        QTimer::singleShot(kFlashMs, this, [self] { self(self); });
    };
    step(step);
}

void TForm1::PageListAction(TPageListAction action, int row, int target) {
    // A row outside the pages, such as -1, falls back to the current page.
    if (row < 0 || row >= PageCount()) row = document_->CurrentPageIndex();
    switch (action) {
    case TPageListAction::Select: {
        EndEditInProgress();
        inPageListSelect_ = true; // the list shows the selection already
        GoToPage(row);
        inPageListSelect_ = false;
        break;
    }
    case TPageListAction::Move:
        // Moving a page onto its own position does nothing.
        if (target == row) break;
        MovePage(row, target);
        ShowPage(document_->CurrentPageIndex());
        AfterPagesReordered();
        break;
    case TPageListAction::Delete:
        // Delete works on the current page, so the row is made current first.
        GoToPage(row);
        Blattlschen1Click();
        break;
    case TPageListAction::NewHere:
        // Inserts after the row: row 2 gives a new page at index 3.
        InsertNewPage(row + 1);
        break;
    case TPageListAction::NewFirst:
        InsertNewPage(0);
        break;
    case TPageListAction::NewLast:
        InsertNewPage(PageCount());
        break;
    case TPageListAction::CopyHere:
        // One copy of the row's page, placed right after it.
        CopyPage(row, row + 1, 1);
        break;
    case TPageListAction::CopyLast:
        CopyPage(row, PageCount(), 1);
        break;
    case TPageListAction::CopyMore:
        GoToPage(row);
        Blattkopieren1Click();
        break;
    case TPageListAction::Contents:
        if (TableOfContentsHook) TableOfContentsHook();
        break;
    case TPageListAction::Properties:
        // Properties also act on the current page, so the row is made current first.
        GoToPage(row);
        Blatteinrichten1Click();
        break;
    }
    // The commands that change pages mark the drawing changed themselves; choosing a row or
    // looking at a page's properties changes nothing.
}

} // namespace velto
