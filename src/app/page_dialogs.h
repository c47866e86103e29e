#pragma once
// The page dialogs: TBlattEinfuegenDlg asks where a new, copied or loaded page goes (and, when
// copying, how many copies), TBlattSortierenDlg sorts the pages by dragging entries of a list.
#include "document/page_order.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace velto {

class TBlattEinfuegenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBlattEinfuegenDlg(QWidget* parent = nullptr);

    // Before every showing: copying shows the number of copies and the copy caption; the page
    // number runs from 1 to pageCount and starts at the current page's number. "Last page" is
    // chosen.
    void Prepare(bool copying, int pageCount, int currentPageNumber);
    TInsertPosition Position() const;
    // Where the page goes: first 0, last pageCount, before page n n - 1, after page n n.
    int TargetIndex() const;
    int Copies() const;
    void ApplyLanguage();

    QGroupBox* GB_Position;
    QRadioButton* RB_Anfang;
    QRadioButton* RB_Ende;
    QRadioButton* RB_Vor;
    QRadioButton* RB_Nach;
    QSpinBox* SE_Blatt;
    QGroupBox* GB_Anzahl;
    QSpinBox* SE_Anzahl;
    QDialogButtonBox* Buttons;
    QPushButton* B_OK;
    QPushButton* B_Cancel;

private:
    void UpdatePageNumberState();
    bool copying_ = false;
    int pageCount_ = 1;
};

class TBlattSortierenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBlattSortierenDlg(QWidget* parent = nullptr);

    // The display names of all pages, in page order.
    void SetPages(const QStringList& names);
    // The pages in the order of the list (order[i] = the page now at position i).
    std::vector<int> Order() const;
    // One drag-over step: the selected entries move by the distance from the dragged row to the
    // row under the mouse. Returns whether they moved.
    bool DragStep(int draggedRow, int rowUnderMouse);
    void ApplyLanguage();

    QLabel* Label1;
    QListWidget* LB_Blaetter;
    QDialogButtonBox* Buttons;
    QPushButton* B_OK;
    QPushButton* B_Cancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The entries with the list's current selection, and back into the list.
    std::vector<TSortEntry> Entries() const;
    void ShowEntries(const std::vector<TSortEntry>& entries);

    QStringList names_;
    std::vector<TSortEntry> entries_;
    int draggedRow_ = -1;
};

} // namespace velto
