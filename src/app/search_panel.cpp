/*
 * Builds the search panel's two tabs (components by identifier and value, texts by content), the
 * shared option boxes and a hit tree, and keeps the options in the stored panel state. Every edit
 * of a search field, option box or tab reruns Search, which rebuilds the tree from velto::Search
 * as root, page, element and line nodes; each node keeps its level, page index, element address
 * and page address as item data. Choosing a node goes to its page or element. The replace buttons
 * change the element of one node, or every element node under a page or the root, after checking
 * that the stored pages and elements still exist.
 */
#include "app/search_panel.h"

#include "app/file_hooks.h"
#include "app/main_window.h"
#include "app/schematic_tools.h"
#include "app/schematic_widgets.h"
#include "base/translation_table.h"
#include "document/document.h"
#include "editor/editor.h"
#include "editor/undo_recorder.h"
#include "model/element.h"
#include "tools/text_variables.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velto {
namespace {

// Item data roles of tree nodes, whose levels are 0 root, 1 page, 2 element and 3 line of a text
// frame. Elements and pages are kept as plain addresses (quintptr) and are used only after they
// are found again in the document.
enum TNodeRole { roleLevel = Qt::UserRole, rolePage, roleElement, roleLine, rolePageObject };

// Gives -1 for no node, so a null current item never matches any level test.
int Level(const QTreeWidgetItem* item) {
    return item ? item->data(0, roleLevel).toInt() : -1;
}

} // namespace

TSearchPanel::TSearchPanel(TForm1& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("TF_Suchen"));
    // The stored state is read once here to set the boxes and the tab; the connections below write
    // it back on each change.
    const TSearchPanelState s = LoadSearchPanelState(form);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    auto* components = Named(new QWidget, "TS_Bauteile");
    auto* grid = new QGridLayout(components);
    E_Bez = Named(new QLineEdit(components), "E_Bez");
    E_BezReplace = Named(new QLineEdit(components), "E_BezReplace");
    B_BezReplace = Named(new QPushButton(components), "B_BezReplace");
    E_Wert = Named(new QLineEdit(components), "E_Wert");
    E_WertReplace = Named(new QLineEdit(components), "E_WertReplace");
    B_WertReplace = Named(new QPushButton(components), "B_WertReplace");
    CB_SList = Named(new QCheckBox(GetText(7703), components), "CB_SList");
    CB_SList->setChecked(s.ComplistOnly);
    grid->addWidget(new QLabel(GetText(7701), components), 0, 0, 1, 2);
    grid->addWidget(E_Bez, 1, 0, 1, 2);
    grid->addWidget(E_BezReplace, 2, 0);
    grid->addWidget(B_BezReplace, 2, 1);
    grid->addWidget(new QLabel(GetText(7702), components), 3, 0, 1, 2);
    grid->addWidget(E_Wert, 4, 0, 1, 2);
    grid->addWidget(E_WertReplace, 5, 0);
    grid->addWidget(B_WertReplace, 5, 1);
    grid->addWidget(CB_SList, 6, 0, 1, 2);
    auto* texts = Named(new QWidget, "TS_Texte");
    auto* textGrid = new QGridLayout(texts);
    E_Text = Named(new QLineEdit(texts), "E_Text");
    E_Replace = Named(new QLineEdit(texts), "E_Replace");
    B_TextReplace = Named(new QPushButton(texts), "B_TextReplace");
    textGrid->addWidget(new QLabel(GetText(7715), texts), 0, 0, 1, 2);
    textGrid->addWidget(E_Text, 1, 0, 1, 2);
    textGrid->addWidget(new QLabel(GetText(7716), texts), 2, 0, 1, 2);
    textGrid->addWidget(E_Replace, 3, 0);
    textGrid->addWidget(B_TextReplace, 3, 1);
    textGrid->setRowStretch(4, 1);
    PageControl1->addTab(components, GetText(7700));
    PageControl1->addTab(texts, GetText(7708));
    // A stored 1 opens the components tab; any other value is clamped to 0 or 1.
    PageControl1->setCurrentIndex(s.PageIndex == 1 ? 0 : std::clamp(s.PageIndex, 0, 1));
    layout->addWidget(PageControl1);
    CB_GrossKlein = Named(new QCheckBox(GetText(7705), this), "CB_GrossKlein");
    CB_Variable = Named(new QCheckBox(GetText(7704), this), "CB_Variable");
    CB_All = Named(new QCheckBox(GetText(7706), this), "CB_All");
    CB_GrossKlein->setChecked(s.CaseSensitive);
    CB_Variable->setChecked(s.Variable);
    CB_All->setChecked(s.AllPages);
    for (QCheckBox* box : {CB_GrossKlein, CB_Variable, CB_All}) layout->addWidget(box);
    Button1 = Named(new QPushButton(GetText(7707), this), "Button1");
    layout->addWidget(Button1);
    TV = Named(new QTreeWidget(this), "TV");
    TV->setHeaderHidden(true);
    layout->addWidget(TV, 1);

    // Typing in a search field searches at once; typing a replacement only changes which replace
    // buttons are enabled.
    for (QLineEdit* edit : {E_Bez, E_Wert, E_Text})
        connect(edit, &QLineEdit::textChanged, this, &TSearchPanel::Search);
    for (QLineEdit* edit : {E_BezReplace, E_WertReplace, E_Replace})
        connect(edit, &QLineEdit::textChanged, this, &TSearchPanel::UpdateButtons);
    // Each box change reloads the stored state before writing, so the page index kept there stays
    // as it is, then stores all four boxes together and searches again.
    for (QCheckBox* box : {CB_SList, CB_GrossKlein, CB_Variable, CB_All})
        connect(box, &QCheckBox::toggled, this, [this] {
            TSearchPanelState s = LoadSearchPanelState(form_);
            s.ComplistOnly = CB_SList->isChecked();
            s.CaseSensitive = CB_GrossKlein->isChecked();
            s.Variable = CB_Variable->isChecked();
            s.AllPages = CB_All->isChecked();
            StoreSearchPanelState(form_, s);
            Search();
        });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        TSearchPanelState s = LoadSearchPanelState(form_);
        s.PageIndex = index;
        StoreSearchPanelState(form_, s);
        Search();
    });
    connect(Button1, &QPushButton::clicked, this, &TSearchPanel::Search);
    connect(TV, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { ItemChosen(item); });
    // A click on the node that is already current emits no currentItemChanged, so for element
    // nodes it is passed on here: clicking a hit again returns to its element after the view has
    // moved.
    connect(TV, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item == TV->currentItem() && Level(item) == 2) ItemChosen(item);
    });
    connect(B_BezReplace, &QPushButton::clicked, this, [this] { Replace(TReplaceField::Identifier); });
    connect(B_WertReplace, &QPushButton::clicked, this, [this] { Replace(TReplaceField::Value); });
    connect(B_TextReplace, &QPushButton::clicked, this, [this] { Replace(TReplaceField::Text); });
    // Lets eventFilter see the tree's focus-in events.
    TV->installEventFilter(this);
    UpdateButtons();
}

// When the tree gets the focus, pages may have been removed or moved since the search.
bool TSearchPanel::eventFilter(QObject* watched, QEvent* event) {
    // Only a stale tree is rebuilt, so focusing the tree normally keeps the current node.
    if (watched == TV && event->type() == QEvent::FocusIn && !PagesCurrent()) Search();
    return QWidget::eventFilter(watched, event);
}

// Each page node stores its page index and the address of the page object at search time. The tree
// is stale when that index is now out of range or another page object sits there, as after
// deleting or moving pages. An empty tree counts as current.
bool TSearchPanel::PagesCurrent() const {
    const QTreeWidgetItem* root = TV->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) {
        const QTreeWidgetItem* node = root->child(i);
        const int page = node->data(0, rolePage).toInt();
        if (page < 0 || page >= form_.Document().PageCount() ||
            node->data(0, rolePageObject).value<quintptr>() != quintptr(&form_.Document().Page(page)))
            return false;
    }
    return true;
}

TSearchOptions TSearchPanel::Options() const {
    TSearchOptions o;
    // Tab 0 searches components, tab 1 texts; all three field texts are passed whatever the tab.
    o.Components = PageControl1->currentIndex() == 0;
    o.Identifier = E_Bez->text();
    o.Value = E_Wert->text();
    o.Text = E_Text->text();
    o.OnlyPartsList = CB_SList->isChecked();
    o.CaseSensitive = CB_GrossKlein->isChecked();
    o.Resolve = CB_Variable->isChecked();
    o.AllPages = CB_All->isChecked();
    return o;
}

// The element of a hit node while it still lies on its page (the document may have changed since
// the search).
TElement* TSearchPanel::Alive(const QTreeWidgetItem* item) const {
    // The stored address is only compared with the page's text, text frame and component elements,
    // groups included, so it is never dereferenced unless found. Page, root and line nodes have no
    // element data and give null.
    auto* element = reinterpret_cast<TElement*>(item->data(0, roleElement).value<quintptr>());
    const int page = item->data(0, rolePage).toInt();
    if (!element || page < 0 || page >= form_.Document().PageCount()) return nullptr;
    TElementQuery query;
    query.Kinds = KindSet({kindText, kindTextRect, kindBauteil});
    query.IntoGroups = true;
    for (TElement* e : form_.Document().Page(page).ElementsOfKinds(query))
        if (e == element) return element;
    return nullptr;
}

void TSearchPanel::Search() {
    // Remembered by what the nodes stand for.
    const QTreeWidgetItem* current = TV->currentItem();
    const int currentLevel = Level(current);
    // A page node is keyed by its page index, an element node by its element address; the root and
    // line nodes have no data under the role read, so they match nothing in the new tree.
    const QVariant currentKey = current ? (currentLevel == 1 ? current->data(0, rolePage)
                                                             : current->data(0, roleElement))
                                        : QVariant();
    TV->clear();
    const std::vector<TSearchHit> hits = velto::Search(
        form_.TextVariables(), Options(), form_.Document().CurrentPageIndex(), GetText(7711));
    if (!hits.empty()) {
        auto* root = new QTreeWidgetItem(TV, {GetText(7713)});
        root->setData(0, roleLevel, 0);
        QTreeWidgetItem* pageItem = nullptr;
        int page = -1;
        QTreeWidgetItem* chosen = nullptr;
        for (const TSearchHit& hit : hits) {
            // A new page node starts whenever the page differs from the previous hit, so hits of
            // one page must come together or that page gets one node per run. The caption counts
            // pages from 1: page index 0 named Main reads "1: Main".
            if (hit.Page != page) {
                page = hit.Page;
                pageItem = new QTreeWidgetItem(
                    root, {QString::number(page + 1) + QStringLiteral(": ") +
                           form_.Document().Page(page).PageName});
                pageItem->setData(0, roleLevel, 1);
                pageItem->setData(0, rolePage, page);
                // The page object's address lets PagesCurrent notice later that pages were removed
                // or reordered.
                pageItem->setData(0, rolePageObject,
                                  QVariant::fromValue(quintptr(&form_.Document().Page(page))));
                if (currentLevel == 1 && currentKey.toInt() == page) chosen = pageItem;
            }
            auto* item = new QTreeWidgetItem(pageItem, {hit.Caption});
            item->setData(0, roleLevel, 2);
            item->setData(0, rolePage, page);
            item->setData(0, roleElement, QVariant::fromValue(quintptr(hit.Element)));
            // When several hits share an element, the last node made for it is chosen.
            if (currentLevel >= 2 && currentKey.value<quintptr>() == quintptr(hit.Element))
                chosen = item;
            // One disabled child per reported line of a text frame; LineIndexes gives the count,
            // so Lines needs at least as many entries.
            for (size_t i = 0; i < hit.LineIndexes.size(); ++i) {
                auto* line = new QTreeWidgetItem(item, {hit.Lines[qsizetype(i)]});
                line->setData(0, roleLevel, 3);
                line->setData(0, roleLine, hit.LineIndexes[i]);
                line->setDisabled(true);
            }
        }
        TV->expandAll();
        if (chosen) {
            // Signals are blocked so that restoring the chosen node does not go to its element
            // again; the buttons are updated below instead.
            const QSignalBlocker block(TV);
            TV->setCurrentItem(chosen);
        }
    }
    // Also runs when there were no hits, so the buttons are disabled on an empty tree.
    UpdateButtons();
}

void TSearchPanel::UpdateButtons() {
    const QTreeWidgetItem* item = TV->currentItem();
    const int level = Level(item);
    // The button caption follows the current node: one text for the root, one for a page node, one
    // for element nodes, line nodes and no node.
    const QString caption = level == 0   ? GetText(7713)
                            : level == 1 ? GetText(7712)
                            : level >= 2 ? GetText(7714)
                                         : GetText(7714);
    // A button is enabled only with a current node in a non-empty tree and a non-empty pattern in
    // its own search field; an empty replacement is allowed.
    const bool ready = TV->topLevelItemCount() > 0 && item;
    const std::pair<QPushButton*, QLineEdit*> buttons[] = {
        {B_BezReplace, E_Bez}, {B_WertReplace, E_Wert}, {B_TextReplace, E_Text}};
    for (auto [button, field] : buttons) {
        button->setText(caption);
        button->setEnabled(ready && !field->text().isEmpty());
    }
}

void TSearchPanel::ItemChosen(QTreeWidgetItem* item) {
    // A line node stands for its text frame.
    if (Level(item) == 3) {
        // Making the parent current emits currentItemChanged, which calls this again at level 2.
        TV->setCurrentItem(item->parent());
        return;
    }
    // Runs before the null check, so the buttons are also updated when clear left no current node.
    UpdateButtons();
    if (!item) return;
    if (Level(item) == 1) {
        // Going to a stale page index could show the wrong page, so the tree is rebuilt instead.
        if (!PagesCurrent()) {
            Search();
            return;
        }
        form_.GoToPage(item->data(0, rolePage).toInt());
    } else if (Level(item) == 2) {
        if (TElement* element = Alive(item)) {
            form_.GoToElement(element);
        } else {
            Search(); // gone: the tree shows the document as it is
        }
    }
}

bool TSearchPanel::ReplaceInNode(QTreeWidgetItem* item, const TReplaceRequest& request,
                                 std::vector<int>& pagesTouched) {
    TElement* element = Alive(item);
    const int page = item->data(0, rolePage).toInt();
    TEditor* editor = element ? form_.Editor(page) : nullptr;
    // Returns false and changes nothing when the element has left its page or the page has no
    // editor.
    if (!element || !editor) return false;
    // The page's undo step comes before its first change: try on a copy first.
    const QStringList masked = VariableNames(form_.Document().UserVariables);
    const bool firstOnPage =
        std::find(pagesTouched.begin(), pagesTouched.end(), page) == pagesTouched.end();
    // For the first node of a page the replacement is tried on a clone. Only when that succeeds is
    // the page's undo step recorded and the page noted, so a page without matches gets no empty
    // undo step. Later nodes on that page change directly under the same step.
    if (firstOnPage) {
        std::unique_ptr<TElement> probe = element->Clone();
        TTextVariables& variables = form_.TextVariables();
        if (!ReplaceInElement(variables, *probe, page, request, masked)) return false;
        editor->Undo().RecordUndo();
        pagesTouched.push_back(page);
    }
    if (!ReplaceInElement(form_.TextVariables(), *element, page, request, masked)) return false;
    // Counts changed elements over one Replace call, which resets it first.
    ++changed_;
    return true;
}

void TSearchPanel::Replace(TReplaceField field) {
    QTreeWidgetItem* item = TV->currentItem();
    if (!item) return;
    TReplaceRequest request;
    request.Field = field;
    request.CaseSensitive = CB_GrossKlein->isChecked();
    request.Resolve = CB_Variable->isChecked();
    // Each field takes its pattern and replacement from its own pair of edits, whatever tab is
    // shown.
    switch (field) {
    case TReplaceField::Identifier:
        request.Pattern = E_Bez->text();
        request.Replacement = E_BezReplace->text();
        break;
    case TReplaceField::Value:
        request.Pattern = E_Wert->text();
        request.Replacement = E_WertReplace->text();
        break;
    case TReplaceField::Text:
        request.Pattern = E_Text->text();
        request.Replacement = E_Replace->text();
        break;
    }
    if (request.Pattern.isEmpty()) return;
    const bool textMode = PageControl1->currentIndex() == 1;
    const int level = Level(item);
    std::vector<QTreeWidgetItem*> nodes;
    if (level == 0 || level == 1) {
        // Root and page replaces ask first, with a message chosen by scope and tab: a page node on
        // the components tab asks with 7720, the root on the texts tab with 7717. Anything but Ok
        // cancels.
        const int question = level == 0 ? (textMode ? 7717 : 7719) : (textMode ? 7718 : 7720);
        if (form_.FileHooks.Ask(GetText(question), QMessageBox::Ok | QMessageBox::Cancel) !=
            QMessageBox::Ok)
            return;
        // Collects the element nodes of one page node; the root's children are page nodes, so the
        // root is collected page by page.
        const auto addPage = [&nodes](QTreeWidgetItem* page) {
            for (int i = 0; i < page->childCount(); ++i) nodes.push_back(page->child(i));
        };
        if (level == 1) {
            addPage(item);
        } else {
            for (int p = 0; p < item->childCount(); ++p) addPage(item->child(p));
        }
    } else {
        // A single replace uses the element node, or the parent of a line node.
        nodes.push_back(level == 3 ? item->parent() : item);
    }
    changed_ = 0;
    // Gathers each page that got an undo step; it is handed to PagesChanged once after all nodes,
    // even when empty.
    std::vector<int> pages;
    for (QTreeWidgetItem* node : nodes) ReplaceInNode(node, request, pages);
    form_.Schematic().PagesChanged(pages);
    // Only page and root replaces report a count: 1 uses message 7709, any other count 7710.
    if (level == 0 || level == 1)
        form_.Schematic().Inform(QString::number(changed_) + QLatin1Char(' ') +
                                 GetText(changed_ == 1 ? 7709 : 7710));
    // Rebuilds the tree so that it shows the document after the change.
    Search();
}

} // namespace velto
