#pragma once
// TPageSelectDlg: picks several pages from a list (form sheets, table of contents, printing).
// Entries shown as the placeholder "- - - -" cannot be selected, so that list positions always
// equal page positions.
#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace velto {

class TPageSelectDlg : public QDialog {
    Q_OBJECT
public:
    static inline const QString kPlaceholder = QStringLiteral("- - - -");

    explicit TPageSelectDlg(QWidget* parent = nullptr);

    // One entry per page (kPlaceholder for pages that cannot be chosen); the pages in selected
    // are selected at first.
    void SetPages(const QStringList& entries, const QList<int>& selected);
    // The selected pages in page order.
    QList<int> SelectedPages() const;
    void ApplyLanguage();

    QLabel* Label1;
    QListWidget* LB_Seiten;
    QPushButton* B_Alle;
    QPushButton* B_Keine;
    QPushButton* B_OK;
    QPushButton* B_Cancel;
    QLabel* L_Status;

private:
    void SelectionChanged();
    bool adjusting_ = false;
};

} // namespace velto
