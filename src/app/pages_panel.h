#pragma once
// The page list: TPageList is the grid of pages (number and name) with its "..." button and menu;
// it sits either in the docked panel P_Pages of the main window or in the floating window
// TPagesPanel. Everything the user does in it reaches the main window as one action.
#include <QString>
#include <QWidget>
#include <vector>

class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace velto {

// What the page list asks the main window to do (row = the selected row).
enum class TPageListAction {
    Select = 0,      // a row was selected: that page becomes current
    Move = 1,        // a row was dragged from row to target
    Delete = 2,      // "Delete..."
    NewHere = 3,     // "New page" / "Insert here": a new page after row
    NewFirst = 4,    // "New page" / "As first page"
    NewLast = 5,     // "New page" / "As last page"
    CopyHere = 6,    // "Copy page" / "Insert here": one copy after row
    CopyLast = 7,    // "Copy page" / "As last page"
    CopyMore = 8,    // "Copy page" / "More...": the copy dialog
    Contents = 9,    // "Paste Table of contents..."
    Properties = 10, // "Page properties..."
};

// One row of the list.
struct TPageListRow {
    QString Name; // the raw page name
    QString Hint; // the page comment, variables resolved
};

class TPageList : public QWidget {
    Q_OBJECT
public:
    explicit TPageList(QWidget* parent = nullptr);

    // One row per page; the row of current is selected and scrolled to the middle.
    void Refresh(const std::vector<TPageListRow>& rows, int current);
    int SelectedRow() const;
    int RowCount() const;
    QString RowName(int row) const;
    void ApplyLanguage();

    QTableWidget* SG_Pages;
    QToolButton* SG_Button; // "..." at the right end of the selected row
    QMenu* Popup_Pages;
    QPushButton* B_Inhaltsverzeichnis;

signals:
    // target is the row a dragged row was dropped on (action Move), else -1.
    void ActionRequested(velto::TPageListAction action, int row, int target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceButton();
    void AddMenuAction(QMenu* menu, const char* name, int message, TPageListAction action);

    bool refreshing_ = false;
    int dragRow_ = -1;
};

// The floating page list window.
class TPagesPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPagesPanel(QWidget* parent = nullptr);
    void ApplyLanguage();

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace velto
