#pragma once
// TBibo: the library panel's grid of cells. It holds the loaded library page (a TPage, read and
// written by the library file reader and writer), shows one cell per top-level entry with the
// entry drawn scaled into it, and keeps the two library marks of the entries: the library
// selection (the hovered cell and its children) and the edit mark (entries handed to the
// properties panel). Children (contacts tied to a relay coil) get no cell of their own; they
// are shown in the children view when the pointer rests on a cell's children marker.
#include "document/page.h"
#include "library/cell_layout.h"
#include "model/view_context.h"

#include <QByteArray>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QScrollArea;

namespace velto {

class TBauteil;
class TBiboChildrenView;
class TLibraryDrag;

class TBibo : public QWidget {
    Q_OBJECT
public:
    // Colours (RGB) of the cells.
    static inline const QColor kCellColour{227, 236, 252};
    static inline const QColor kSelectedColour{180, 200, 255};
    static inline const QColor kEditedColour{254, 180, 254};
    static inline const QColor kClipFrameColour{240, 40, 240};
    static inline const QColor kChildrenColour{246, 204, 204};
    static constexpr int kMarkerSize = 16; // the children marker square at a cell's corner
    static constexpr int kScrollStep = 32;

    // The panel lives in scrollBox; the children view is shown beside the panel in childrenView.
    TBibo(QScrollArea& scrollBox, TBiboChildrenView& childrenView, QWidget* parent = nullptr);
    ~TBibo() override;

    // ---- the loaded page ----
    TPage& Page() { return *page_; }
    const TPage& Page() const { return *page_; }
    // Takes a page read from a file (or an empty one): marks are cleared, page numbers reset,
    // cells rebuilt and laid out, the view scrolled to the top.
    void SetPage(std::unique_ptr<TPage> page);
    // Disposes every entry (the page name stays).
    void ClearLibrary();

    // ---- cells ----
    // Groups are dissolved into the list, elements that are no components disposed; the cells
    // are the components without a parent, in list order.
    void RebuildCells();
    void LayoutCells();
    // Lays out the cells, sizes the panel to them and sets the scroll bar.
    void UpdateExtent();
    int CellCount() const { return int(cells_.size()); }
    TBauteil* CellComponent(int index) const;
    TCellRect CellRect(int index) const;
    int CellIndexOf(const TBauteil* component) const;
    // The cell under a panel pixel, or -1.
    int CellAt(QPoint pixel) const;
    // Whether pixel lies in the children marker square of the cell (when it has children).
    bool OnChildrenMarker(int cell, QPoint pixel) const;
    // The scale the entry of a cell is drawn at.
    double CellScaleOf(int cell) const;
    int Margin() const;
    int Band() const;

    int Columns() const { return columns_; }
    void SetColumns(int columns);
    bool ShowDescriptions() const { return showDescriptions_; }
    void SetShowDescriptions(bool on);
    // Language of descriptions and whether all variants are shown at once.
    void SetLanguage(int language, bool multiLanguageDisplay);
    int Language() const { return language_; }

    // ---- selection and marks ----
    // Selects a cell (-1: none): the previous one and its children lose the library selection,
    // the new one and its children get it, and its children are lined up to its right.
    void SelectCell(int index);
    int SelectedCell() const { return selected_; }
    bool LibrarySelected(const TBauteil* component) const;
    bool UnderEdit(const TBauteil* component) const;
    // The entries under edit, in list order.
    std::vector<TBauteil*> EditedEntries() const;
    // Scrolls so that the cell's top is in view.
    void ScrollToCell(int index);
    void ScrollToEnd();

    // ---- entry commands (each ends with OnChange when it changed the page) ----
    // The entry of the selected cell (or all entries) gets the edit mark and is handed to the
    // properties panel (OnShowProperties); refused while the component editor is open.
    void ShowProperties(bool all);
    // The properties panel changed entries under edit: repaint and save (the library hook).
    void EntriesEdited();
    // Ends library mode: edit marks cleared; when any was set, OnChange and OnLeaveEdit.
    void LeaveEdit();
    // A new entry: a component holding a 20 x 20 mm rectangle, appended and shown.
    void NewComponent();
    // A copy of the selected entry (with its children) appended.
    void DuplicateSelected();
    // Removes the selected entry with its children, after asking (5462).
    void DeleteSelected();
    // Removes every entry, after asking (5463).
    void DeleteAll();
    // Removes an entry and its children from the page.
    void DeleteEntry(TBauteil* component);
    // Moves the entry of cell from to the list place of the entry of cell to; the target becomes
    // selected. False (and nothing saved) when from == to.
    bool MoveEntry(int from, int to);
    // Appends the elements of an element stream (a selection of the drawing): parents and
    // children are relinked within the library; what is no component is dropped. Returns the
    // number of cells added.
    int AppendStream(const QByteArray& stream);
    // The element stream of a cell's entry with its children (what a drag carries).
    QByteArray DragStream(int cell);

    // ---- the drag of a cell (onto the drawing, or within the panel to reorder) ----
    TLibraryDrag& Drag() const { return *drag_; }
    // The reorder marker at a cell (-1: none).
    void SetDropMarker(int cell);
    int DropMarker() const { return dropMarker_; }

    // ---- hooks ----
    std::function<void()> OnChange;    // the page changed: the main window saves it
    std::function<void()> OnLeaveEdit; // library mode ended
    std::function<void(const std::vector<TBauteil*>&)> OnShowProperties;
    // True while the component editor is open: properties are refused, the popup is suppressed.
    std::function<bool()> ComponentEditorActive;
    // Questions (OK/Cancel) and messages; the main window sets them (tests answer them).
    std::function<bool(const QString& text)> Confirm;
    std::function<void(const QString& text)> Inform;
    // The right button on a cell: the panel's popup menu at the pointer.
    std::function<void(QPoint globalPos)> OnPopup;
    // Every mouse press first ends library mode; the main window may add to it.
    std::function<void()> OnMouseDown;

signals:
    void SelectedCellChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // bibo_paint.cpp
    void PaintCell(QPainter& painter, int index);
    void PaintDescription(QPainter& painter, const TCellRect& cell, const QString& text);
    void PaintGridLines(QPainter& painter, const QRect& area);
    // bibo_mouse.cpp
    void Hover(QPoint pixel);
    void ShowChildrenView(int cell);
    void HideChildrenView();
    void UpdateHint(int cell);

    TRRect BoundsOf(const TElement& element) const;
    void LineUpChildren(TBauteil& parent);
    void SetLibrarySelection(TBauteil* component, bool on);
    void Changed();
    void RepaintCell(int index);
    double MainFontPixels() const;

    QScrollArea& scrollBox_;
    TBiboChildrenView& childrenView_;
    std::unique_ptr<TPage> page_;
    std::vector<TBauteil*> cells_;
    std::vector<TCellRect> rects_;
    QSet<const TBauteil*> librarySelected_;
    QSet<const TBauteil*> edited_;
    std::unique_ptr<TLibraryDrag> drag_;
    int columns_ = 3;
    bool showDescriptions_ = true;
    int language_ = 1;
    bool multiLanguage_ = false;
    int selected_ = -1;
    int hovered_ = -1;
    int dropMarker_ = -1;
};

} // namespace velto
