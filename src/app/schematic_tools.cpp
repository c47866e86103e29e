/*
 * Adds the schematic commands to the main window's menus and ties each one to a handler. A handler
 * picks pages, runs a dialog through the form, and passes any table it builds to PlaceGenerated,
 * which pastes the table into the command editor and starts placing it. The search panel is
 * created on first use and moved between the P_Suchen column and the floating tool window. Each
 * show or hide keeps the TB_Suche check state and the settings' shown flags in step. Renumbering
 * ends in PagesChanged, which invalidates text variables and repaints the pages it touched.
 * BuildCommands must run before any search panel call, because it creates floating_ and P_Suchen's
 * layout.
 */
#include "app/schematic_tools.h"

#include "app/file_hooks.h"
#include "app/main_window.h"
#include "app/page_select_dlg.h"
#include "app/schematic_dialogs.h"
#include "app/search_panel.h"
#include "base/ini_file.h"
#include "base/translation_table.h"
#include "document/document.h"
#include "editor/clipboard.h"
#include "editor/editor.h"
#include "editor/undo_recorder.h"
#include "model/bauteil.h"
#include "tools/next_free_number.h"
#include "tools/text_variables.h"
#include "ui/message_box.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace velto {
namespace {

// The components of a list at every depth, in drawing order.
void CollectComponents(const TElementList& list, std::vector<TBauteil*>& out) {
    for (const TElementPtr& e : list) {
        if (auto* c = dynamic_cast<TBauteil*>(e.get())) out.push_back(c);
        // A component's own members are searched too, right after it is added, so nested
        // components follow their container.
        if (const TElementList* members = e->Members()) CollectComponents(*members, out);
    }
}

} // namespace

TSchematicTools::TSchematicTools(TForm1& form) : QObject(&form), form_(form) {}

void TSchematicTools::Inform(const QString& text) {
    // An empty std::function counts as unset, so assigning {} brings back the message box.
    if (InformHook)
        InformHook(text);
    else
        ShowInformation(&form_, text);
}

void TSchematicTools::Error(const QString& text) {
    if (ErrorHook)
        ErrorHook(text);
    else
        ShowError(&form_, text);
}

int TSchematicTools::Run(QDialog& dialog) {
    return form_.RunDialog(dialog);
}

// ---- menus ------------------------------------------------------------------------------------

void TSchematicTools::BuildCommands() {
    TForm1& f = form_;
    f.Bearbeiten1->addSeparator();
    // The names given here are the keys that UpdateStates and the search methods later look up
    // with form_.Command.
    f.AddCommand(f.Bearbeiten1, QStringLiteral("Bauteilesuchen1"), 1109,
                 QKeySequence(Qt::CTRL | Qt::Key_F), [this] { Bauteilesuchen1Click(); });
    f.Funktionen1->addSeparator();
    f.AddCommand(f.Funktionen1, QStringLiteral("ParentChildListeerstellen1"), 1416, {},
                 [this] { ParentChildListe1Click(); });
    f.AddCommand(f.Funktionen1, QStringLiteral("Kontaktlisteerstellen1"), 1417, {},
                 [this] { Kontaktliste1Click(); });
    f.AddCommand(f.Funktionen1, QStringLiteral("Linklisteerstellen1"), 1418, {},
                 [this] { Linkliste1Click(); });
    f.Funktionen1->addSeparator();
    f.AddCommand(f.Funktionen1, QStringLiteral("Inhaltsverzeichnis1"), 1421, {},
                 [this] { Inhaltsverzeichnis1Click(); });
    // The Components menu is made visible because it receives entries here.
    f.Bauteil1->menuAction()->setVisible(true);
    f.Bauteil1->addSeparator();
    f.AddCommand(f.Bauteil1, QStringLiteral("Bauteilenumerieren1"), 1414, {},
                 [this] { TB_AutoNumClick(); });
    f.AddCommand(f.Bauteil1, QStringLiteral("Stcklisteerstellen1"), 1415, {},
                 [this] { TB_SListClick(); });
    QAction* mirror = f.AddCommand(nullptr, QStringLiteral("Kontaktspiegel1"), 2036, {},
                                   [this] { Kontaktspiegel1Click(); });
    // The action is taken off the form so that it is reached only through Plan_Popup.
    f.removeAction(mirror);
    f.Plan_Popup->addAction(mirror);
    // It starts hidden; the popup's aboutToShow handler decides each time.
    mirror->setVisible(false);
    // In the popup only while the children entry is there and has children to offer (the
    // children menu is filled first, when the popup opens).
    connect(f.Plan_Popup, &QMenu::aboutToShow, this, [this, mirror] {
        // Without a ZeigeChilds menu there is nothing to compare against, so the entry stays
        // hidden.
        const QAction* children = form_.ZeigeChilds ? form_.ZeigeChilds->menuAction() : nullptr;
        mirror->setVisible(children && children->isVisible() && children->isEnabled());
        // Enabled follows visible, which is the same rule UpdateStates applies.
        mirror->setEnabled(mirror->isVisible());
    });
    f.TableOfContentsHook = [this] { Inhaltsverzeichnis1Click(); };

    // The search panel: a header with "free" and "X", the panel below it.
    auto* column = new QVBoxLayout(f.P_Suchen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget(f.P_Suchen);
    header->setObjectName(QStringLiteral("Panel10"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(4, 2, 2, 2);
    row->addWidget(new QLabel(GetText(7730), header), 1);
    auto* free = new QToolButton(header);
    free->setObjectName(QStringLiteral("SB_SuchenFree"));
    free->setText(QStringLiteral("\u2750"));
    auto* close = new QToolButton(header);
    close->setObjectName(QStringLiteral("SB_SuchenX"));
    close->setText(QStringLiteral("X"));
    row->addWidget(free);
    row->addWidget(close);
    column->addWidget(header);
    // Created once as a Qt::Tool window owned by the form, with an empty layout that receives the
    // panel when it floats.
    floating_ = new QWidget(&form_, Qt::Tool);
    floating_->setObjectName(QStringLiteral("SuchenFloat"));
    floating_->setWindowTitle(GetText(7730));
    auto* floatingColumn = new QVBoxLayout(floating_);
    floatingColumn->setContentsMargins(0, 0, 0, 0);
    connect(free, &QToolButton::clicked, this, &TSchematicTools::ShowSearchFloating);
    connect(close, &QToolButton::clicked, this, &TSchematicTools::HideSearch);
    // The tool button shows the panel docked or hides it.
    QAction* button = f.AddCommand(nullptr, QStringLiteral("TB_Suche"), 4030, {}, {});
    button->setCheckable(true);
    button->setChecked(false);
    connect(button, &QAction::triggered, this, [this](bool on) {
        if (on)
            ShowSearchDocked();
        else
            HideSearch();
    });
}

void TSchematicTools::UpdateStates() {
    const TEditor* editor = form_.CurrentEditor();
    // With no current editor, componentPage is false and the commands stay enabled.
    const bool componentPage = editor && editor->ComponentEditing();
    for (const char* name : {"Bauteilenumerieren1", "Stcklisteerstellen1", "Bauteilesuchen1",
                             "ParentChildListeerstellen1", "Kontaktlisteerstellen1",
                             "Linklisteerstellen1", "Inhaltsverzeichnis1"})
        if (QAction* a = form_.Command(QString::fromLatin1(name))) a->setEnabled(!componentPage);
    // Shown with exactly one selected parent (the selection states decide); usable when shown.
    if (QAction* a = form_.Command(QStringLiteral("Kontaktspiegel1"))) a->setEnabled(a->isVisible());
}

// ---- search panel -----------------------------------------------------------------------------

TSearchPanel* TSchematicTools::SearchPanel() {
    // Made on first use: the settings it shows are read after the menus are built.
    if (!searchPanel_) {
        // Parented to P_Suchen and added to its layout, so the first docked show needs no move.
        searchPanel_ = new TSearchPanel(form_, form_.P_Suchen);
        form_.P_Suchen->layout()->addWidget(searchPanel_);
    }
    return searchPanel_;
}

void TSchematicTools::ShowSearchDocked() {
    SearchPanel();
    // The parent differs only after ShowSearchFloating moved the panel into floating_. Adding it
    // back to P_Suchen's layout reparents it, and the empty floating window is hidden.
    if (searchPanel_->parentWidget() != form_.P_Suchen) {
        form_.P_Suchen->layout()->addWidget(searchPanel_);
        floating_->hide();
    }
    form_.P_Suchen->show();
    // A panel the splitter squeezed to nothing comes back at its kept width.
    QSplitter* splitter = form_.Splitter_Panels;
    const int index = splitter->indexOf(form_.P_Suchen);
    QList<int> sizes = splitter->sizes();
    // Index 0 is excluded because the width is taken from sizes[0]. Example: sizes {900, 20} with
    // a kept width of 300 become {620, 300}. The width is clamped to 150..800 and sizes[0] never
    // goes below 0.
    if (index > 0 && index < sizes.size() && sizes[index] < 100) {
        const int width = std::clamp(SearchPanelWidth(form_), 150, 800);
        sizes[0] = std::max(0, sizes[0] + sizes[index] - width);
        sizes[index] = width;
        splitter->setSizes(sizes);
    }
    if (QAction* a = form_.Command(QStringLiteral("TB_Suche"))) a->setChecked(true);
    KeepSearchPanelShown(form_, true, false);
}

void TSchematicTools::ShowSearchFloating() {
    SearchPanel();
    // Position and size are read before P_Suchen is hidden below. When docked, the window opens 10
    // px left of and below the panel's corner at the panel's size; otherwise it opens at (100,
    // 100) on the form, 260 by 500.
    const QPoint at = form_.P_Suchen->isVisible()
                          ? form_.P_Suchen->mapToGlobal(QPoint(-10, 10))
                          : form_.mapToGlobal(QPoint(100, 100));
    const QSize size = form_.P_Suchen->isVisible() ? form_.P_Suchen->size() : QSize(260, 500);
    floating_->layout()->addWidget(searchPanel_);
    // Reparenting leaves a Qt widget hidden, hence the explicit show.
    searchPanel_->show();
    form_.P_Suchen->hide();
    if (QAction* a = form_.Command(QStringLiteral("TB_Suche"))) a->setChecked(false);
    floating_->resize(size);
    floating_->move(at);
    floating_->show();
    KeepSearchPanelShown(form_, false, true);
}

void TSchematicTools::HideSearch() {
    form_.P_Suchen->hide();
    if (QAction* a = form_.Command(QStringLiteral("TB_Suche"))) a->setChecked(false);
    // Clears both shown flags in the settings.
    KeepSearchPanelShown(form_, false, false);
}

void TSchematicTools::Bauteilesuchen1Click() {
    // ShowSearchDocked also creates the panel, so the calls below never see a null panel.
    ShowSearchDocked();
    TSearchPanel* searchPanel_ = SearchPanel();
    // Focus goes to the field of the current tab (E_Bez on tab 0, otherwise E_Text), and a search
    // runs at once.
    QLineEdit* field = searchPanel_->PageControl1->currentIndex() == 0 ? searchPanel_->E_Bez
                                                                       : searchPanel_->E_Text;
    field->setFocus();
    searchPanel_->Search();
}

// ---- placing and numbering ----------------------------------------------------------------------

void TSchematicTools::PlaceGenerated(std::unique_ptr<TElement> table) {
    TEditor* editor = form_.CommandEditor();
    // Without a table or an editor, or while the editor is already placing, the table is simply
    // destroyed.
    if (!table || !editor || editor->Mode() == TToolMode::Placing) return;
    TPasteOptions options;
    options.FormSheetEditing = editor->FormSheetEditing();
    options.ComponentEditor = editor->ComponentEditing();
    options.Language = form_.LanguageIndex();
    options.View = editor->ViewContext();
    options.PendingGenerated = std::move(table);
    // The table goes through the same paste path as clipboard content, with an empty clipboard
    // environment; an empty result ends without placing.
    TPastedContent content = Paste(editor->Page(), editor->Undo(), TClipboardEnv{}, std::move(options));
    if (content.IsEmpty()) return;
    form_.StartPlacing(editor, false);
}

void TSchematicTools::NumberPasted(TEditor& editor, const TPastedContent& content) {
    std::vector<TBauteil*> components;
    // Top-level components are taken directly, without searching their own members. Any other
    // element with members is searched at every depth.
    for (TElement* e : content.Elements) {
        if (auto* c = dynamic_cast<TBauteil*>(e)) {
            components.push_back(c);
        } else if (const TElementList* members = e->Members()) {
            CollectComponents(*members, components);
        }
    }
    for (TBauteil* c : components)
        NumberPlacedComponent(editor.Page().Elements(), *c, editor.ResolveTextVariables);
    // Text variables are invalidated only when something was numbered.
    if (!components.empty()) form_.TextVariables().Invalidate();
}

void TSchematicTools::PagesChanged(const std::vector<int>& pages) {
    // Invalidated before the repaints, so redrawn text shows the new values. Pages without an
    // editor are skipped.
    form_.TextVariables().Invalidate();
    for (int page : pages)
        if (TEditor* editor = form_.Editor(page)) {
            editor->ElementsChanged();
            editor->FullRepaint();
        }
    form_.UpdateCommandStates();
    form_.RefreshPropertiesPanel();
}

// ---- settings -----------------------------------------------------------------------------------

void TSchematicTools::ReadChildList(const TMemIniFile& ini) {
    mirror_ = ReadContactMirrorSettings(ini);
    childListRead_ = true;
}

void TSchematicTools::WriteChildList(TMemIniFile& ini) const {
    WriteContactMirrorSettings(ini, mirror_);
}

// ---- pages --------------------------------------------------------------------------------------

std::vector<int> TSchematicTools::ChoosePages(int caption, bool allSelected,
                                              bool skipWhenSelection) {
    const TDocument& document = form_.Document();
    const int current = document.CurrentPageIndex();
    // With one page, or with skipWhenSelection, no dialog opens. The skip case always returns the
    // current page. A single reserve page yields an empty list, which callers treat as cancel.
    if (form_.PageCount() == 1 || skipWhenSelection)
        return document.Page(current).Reserve && !skipWhenSelection ? std::vector<int>{}
                                                                    : std::vector<int>{current};
    std::vector<TPageChoice> choices;
    for (int i = 0; i < form_.PageCount(); ++i) {
        const bool reserve = document.Page(i).Reserve;
        // Reserve pages appear under the placeholder caption with the second field false.
        choices.push_back({reserve ? TPageSelectDlg::kPlaceholder : form_.TabCaption(i).trimmed(),
                           !reserve});
    }
    const auto chosen =
        form_.FileHooks.ChoosePages(GetText(caption), choices, allSelected ? kPreselectAll : current);
    // A cancelled dialog returns an empty list. Chosen indices are then filtered to in-range,
    // non-reserve pages.
    if (!chosen) return {};
    std::vector<int> pages;
    for (int page : *chosen)
        if (page >= 0 && page < form_.PageCount() && !document.Page(page).Reserve)
            pages.push_back(page);
    return pages;
}

// ---- parts list and table of contents -----------------------------------------------------------

void TSchematicTools::TB_SListClick() {
    if (!form_.CurrentEditor()) return;
    const std::vector<int> pages = ChoosePages(5010, false, false);
    if (pages.empty()) return;
    TPartsListSource source;
    source.Entries = CollectPartsList(form_.TextVariables(), pages);
    source.FilePath = form_.CurrentFileName();
    for (int page : pages) source.PageNames << form_.Document().Page(page).PageName;
    // The height is taken from the current page, not from the chosen ones.
    source.PageHeightMm = form_.Document().CurrentPage().PageHeight;
    TSListForm window(&form_, std::move(source), SListSettingsOf(form_),
                      [this](QDialog& d) { return Run(d); });
    // The documents folder is captured when the window opens and used by both file callbacks.
    const QString folder = form_.DocumentsFolder();
    window.SaveFileName = [this, folder](const QString& filter, const QString& proposed) {
        return form_.FileHooks.SaveFileName(folder, proposed, filter);
    };
    window.OpenFileName = [this, folder](const QString& filter) {
        return form_.FileHooks.OpenFileName(folder, filter);
    };
    window.Inform = [this](const QString& text) { Inform(text); };
    window.Fail = [this](const QString& text) { Error(text); };
    Run(window);
    // A table is placed only if the window produced one.
    if (TElementPtr table = window.TakeTable()) PlaceGenerated(std::move(table));
}

void TSchematicTools::Inhaltsverzeichnis1Click() {
    if (!form_.CurrentEditor()) return;
    const std::vector<int> pages = ChoosePages(7350, true, false);
    if (pages.empty()) return;
    std::vector<QStringList> rows;
    for (int page : pages)
        rows.push_back({QString::number(page + 1), form_.Document().Page(page).PageName.trimmed()});
    TSListGenerateDlg dialog(&form_, SListSettingsOf(form_), true, int(rows.size()),
                             form_.Document().CurrentPage().PageHeight);
    if (Run(dialog) != QDialog::Accepted) return;
    // The table is split into blocks of the row count the dialog returned.
    PlaceGenerated(BuildTableBlocks({GetText(7352), GetText(7353)}, rows, dialog.RowsPerTable(),
                                    dialog.Style()));
}

// ---- renumbering --------------------------------------------------------------------------------

void TSchematicTools::TB_AutoNumClick() {
    TEditor* editor = form_.CommandEditor();
    if (!editor) return;
    TElementQuery query;
    query.Kinds = KindSet({kindBauteil});
    query.IntoGroups = true;
    query.SelectedOnly = true;
    // Any selected component on the current page, including one inside a group, counts as a
    // selection. ChoosePages then skips its dialog and returns only the current page.
    const bool selection = !editor->Page().ElementsOfKinds(query).empty();
    const std::vector<int> pages = ChoosePages(5700, false, selection);
    if (pages.empty()) return;
    TAutoNumDlg dialog(&form_, selection);
    if (Run(dialog) != QDialog::Accepted) return;
    const TRenumberOptions options = dialog.Options();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // One run object is passed to every page, so whatever it carries continues from page to page.
    TRenumberRun run;
    for (int page : pages) {
        TEditor* pageEditor = form_.Editor(page);
        if (!pageEditor) continue;
        // Undo is recorded on each page before that page is renumbered.
        pageEditor->Undo().RecordUndo();
        RenumberPage(pageEditor->Page(), run, options, pageEditor->ResolveTextVariables);
    }
    // The wait cursor is restored before PagesChanged repaints and refreshes.
    QApplication::restoreOverrideCursor();
    PagesChanged(pages);
}

// ---- contact mirror and lists -------------------------------------------------------------------

void TSchematicTools::Kontaktspiegel1Click() {
    TBauteil* parent = nullptr;
    for (TBauteil* c : form_.SelectedComponents())
        if (c->IsParent) {
            // The command needs exactly one selected parent; with two or more, it returns without
            // a message.
            if (parent) return; // more than one parent
            parent = c;
        }
    if (!parent) return;
    const auto pageName = [this](int page) { return form_.PageDisplayName(page); };
    // The dialog receives mirror_ and a row builder for the given options, so it can rebuild the
    // rows from whatever options it holds.
    TKontaktspiegelDlg dialog(&form_, mirror_, [this, parent, pageName](const TContactMirrorOptions& o) {
        return ContactMirrorRows(form_.TextVariables(), *parent, o, GetText(7445), pageName);
    });
    Run(dialog);
    if (TElementPtr table = dialog.TakeTable()) PlaceGenerated(std::move(table));
}

void TSchematicTools::ParentChildListe1Click() {
    const auto pageName = [this](int page) { return form_.PageDisplayName(page); };
    TChildlisteDlg dialog(
        &form_,
        [this, pageName](bool currentOnly, bool contacts) {
            std::vector<int> pages;
            // Either the current page only or every page, with no page dialog.
            if (currentOnly) {
                pages.push_back(form_.Document().CurrentPageIndex());
            } else {
                for (int i = 0; i < form_.PageCount(); ++i) pages.push_back(i);
            }
            return ParentChildTree(form_.TextVariables(), pages, contacts, CurrentLanguage(),
                                   pageName);
        },
        [this](const QString& text) { Inform(text); });
    Run(dialog);
}

void TSchematicTools::Kontaktliste1Click() {
    const std::vector<int> pages = ChoosePages(5011, false, false);
    if (pages.empty()) return;
    const auto pageName = [this](int page) { return form_.PageDisplayName(page); };
    std::vector<QStringList> rows;
    for (const TContactRow& row : ContactListRows(form_.TextVariables(), pages, pageName))
        rows.push_back({row[0], row[1], row[2], row[3]});
    TRowsListDlg dialog(&form_, QStringLiteral("TKontaktListeDlg"), 6800,
                        {GetText(6803), GetText(6804), GetText(6805), GetText(6806)},
                        std::move(rows), 6801, 6802, 6807, [this](const QString& t) { Inform(t); });
    Run(dialog);
}

void TSchematicTools::Linkliste1Click() {
    std::vector<int> pages;
    // The link list always covers every page, with no page dialog.
    for (int i = 0; i < form_.PageCount(); ++i) pages.push_back(i);
    const auto pageName = [this](int page) { return form_.PageDisplayName(page); };
    std::vector<QStringList> rows;
    for (const TLinkRow& row : LinkListRows(form_.TextVariables(), pages, pageName))
        rows.push_back({row[0], row[1], row[2], row[3], row[4]});
    TRowsListDlg dialog(&form_, QStringLiteral("TLinkListeDlg"), 7000,
                        {GetText(7003), GetText(7004), QStringLiteral("->"), GetText(7003),
                         GetText(7004)},
                        std::move(rows), 7001, 7002, 7005, [this](const QString& t) { Inform(t); });
    Run(dialog);
}

} // namespace velto
