#pragma once
// TF_Suchen: the search and replace panel. It finds components by identifier and value, or texts
// by content, on the current page or all pages, shows the hits as a tree (all pages, pages,
// elements, lines of text frames), goes to the chosen element and replaces in one element, one
// page or all hits. It sits docked beside the drawing or floats in its own window.
#include "tools/search_replace.h"

#include <QWidget>
#include <cstdint>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace velto {
class TElement;
}

namespace velto {

class TForm1;

// The panel's options kept in the settings file (section "Search").
struct TSearchPanelState {
    int PageIndex = 1; // 1: components (as older files write it), else the tab index
    bool CaseSensitive = false;
    bool Variable = true;
    bool AllPages = true;
    bool ComplistOnly = false;
};
TSearchPanelState LoadSearchPanelState(TForm1& form);
void StoreSearchPanelState(TForm1& form, const TSearchPanelState& state);

class TSearchPanel : public QWidget {
    Q_OBJECT
public:
    explicit TSearchPanel(TForm1& form, QWidget* parent = nullptr);

    // Searches again with the fields as they are (keeps the chosen node where it can).
    void Search();
    TSearchOptions Options() const;
    // The replace command of one of the three buttons.
    void Replace(TReplaceField field);
    void UpdateButtons();
    int ChangedCount() const { return changed_; }
    // Whether every page node still names the page it was made for.
    bool PagesCurrent() const;

    QTabWidget* PageControl1;
    QLineEdit* E_Bez;
    QLineEdit* E_BezReplace;
    QPushButton* B_BezReplace;
    QLineEdit* E_Wert;
    QLineEdit* E_WertReplace;
    QPushButton* B_WertReplace;
    QCheckBox* CB_SList;
    QLineEdit* E_Text;
    QLineEdit* E_Replace;
    QPushButton* B_TextReplace;
    QCheckBox* CB_GrossKlein;
    QCheckBox* CB_Variable;
    QCheckBox* CB_All;
    QPushButton* Button1;
    QTreeWidget* TV;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ItemChosen(QTreeWidgetItem* item);
    // Replaces in the element of a hit node; records the page's undo step before its first change.
    bool ReplaceInNode(QTreeWidgetItem* item, const TReplaceRequest& request,
                       std::vector<int>& pagesTouched);
    TElement* Alive(const QTreeWidgetItem* item) const;

    TForm1& form_;
    int changed_ = 0;
};

} // namespace velto
