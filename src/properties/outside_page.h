#pragma once
// The check for elements outside the page, run after the form-sheet generator and after a page
// changed its size: the elements of a page that lie wholly or partly outside it, and the window
// (TElementeAusserhalbDlg) that lists the pages with such elements. Choosing a row shows that
// page with those elements selected; nothing is moved.
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QTableWidget;
class QPushButton;
class QLabel;

namespace velto {

class TElement;
class TPage;
struct TViewContext;

// The top-level elements of page whose bounds leave 0 .. width x 0 .. height (drawing units).
std::vector<TElement*> ElementsOutsidePage(const TPage& page, const TViewContext& ctx);

// One row of the window: a page, its name as the page list shows it, and how many of its
// elements lie outside it.
struct TOutsideRow {
    int PageIndex = 0;
    QString PageName;
    int Count = 0;
};

class TElementeAusserhalbDlg : public QDialog {
    Q_OBJECT
public:
    explicit TElementeAusserhalbDlg(QWidget* parent = nullptr);
    void SetRows(const std::vector<TOutsideRow>& rows);
    int RowCount() const;
    // Shows the page of row with its outside elements selected (as a click on the row does).
    void ChooseRow(int row);

    // Called when a row is chosen: the main window shows that page and selects the elements.
    std::function<void(int pageIndex)> ShowPageHook;

    QLabel* L_Hinweis;
    QTableWidget* SG_Seiten;
    QPushButton* B_Ignorieren;

private:
    std::vector<TOutsideRow> rows_;
};

} // namespace velto
