#pragma once
// TBiboSuchen: the library search window (every page and described entry of the library,
// filtered by a search text) and the library tree window (the folders and pages). Both are
// borderless pop-ups beside the library panel; choosing a node with an entry shows that page
// with the entry's cell selected.
#include "library/library_search.h"

#include <QWidget>
#include <functional>
#include <vector>

class QLineEdit;
class QProgressBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velto {

class TBiboSuchen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kResizeZone = 7;
    static inline const QColor kPageColour{0, 99, 177};
    static inline const QColor kEntryColour{90, 121, 210};

    // searchMode: the search window (with the search field); else the tree window.
    TBiboSuchen(bool searchMode, QWidget* parent = nullptr);

    bool SearchMode() const { return searchMode_; }
    void SetRoot(const QString& root);
    void SetLanguage(int language, bool multiLanguageDisplay);
    // Shows the window; the library is scanned on the first showing.
    void ShowWindow(const QRect& geometry);
    // Scans the library folder again (the reload button).
    void Rescan();
    bool Scanned() const { return scanned_; }
    // Builds the tree for the search field's text (search) or all pages (tree); in tree mode
    // the node of currentFile is selected.
    void BuildTree();
    void SetCurrentFile(const QString& file) { currentFile_ = file; }
    const std::vector<TSearchListEntry>& Entries() const { return entries_; }

    // Asked to show a page (file path) with an entry's cell selected (index -1: the page only).
    std::function<void(const QString& path, int index)> ShowEntry;
    // The window was closed (its size is kept by the main window).
    std::function<void()> Closed;

    QTreeWidget* TV1 = nullptr;
    QWidget* Panel3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QToolButton* SB_BiboNeuEinlesen = nullptr;
    QProgressBar* ProgressBar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void AddNodes(QTreeWidgetItem* parent, const TSearchNode& node);
    void NodeChosen(QTreeWidgetItem* item);
    // Which edge a pixel of the window lies on for resizing (0 none, 1 right, 2 top, 3 bottom).
    int ResizeEdge(QPoint pixel) const;

    bool searchMode_;
    QString root_;
    QString currentFile_;
    int language_ = 1;
    bool multiLanguage_ = false;
    bool scanned_ = false;
    bool scanning_ = false;
    bool stopScan_ = false; // the window closed while scanning
    bool building_ = false;
    std::vector<TSearchListEntry> entries_;
    int resizeEdge_ = 0;
    QPoint resizeStart_;
    QRect resizeGeometry_;
};

} // namespace velto
