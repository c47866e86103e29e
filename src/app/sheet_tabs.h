#pragma once
// TSheetTabs: the sheet tabs below the drawing, one per page. Tabs are drawn as hexagons (white
// for the current page, light grey for the others, grey text for reserve pages), show the page
// comment as hint at once, and can be dragged onto another tab to move the current page there;
// while dragging, a red bar marks the side of the target tab the page will go to.
#include <QColor>
#include <QTabBar>
#include <vector>

namespace velto {

class TSheetTabs : public QTabBar {
    Q_OBJECT
public:
    static constexpr int kTabHeight = 24;
    static constexpr int kDragDistance = 20; // pixels the mouse moves before a drag starts
    static constexpr int kDropBarWidth = 4;

    explicit TSheetTabs(QWidget* parent = nullptr);

    // The page of tab index is a reserve page (grey text).
    void SetTabReserve(int index, bool reserve);
    bool TabReserve(int index) const;
    // The hint of tab index: the page comment, variables resolved.
    void SetTabHint(int index, const QString& hint);
    // The fill of tab index in place of white or grey (the parent/child display marks the pages
    // that hold a highlighted family); an invalid colour gives the usual fill.
    void SetTabColour(int index, const QColor& colour);
    QColor TabColour(int index) const;

    bool Dragging() const { return dragging_; }
    // The tab the drop would go to (-1: none), and whether the bar stands at its left edge.
    int DropTarget() const { return dropTarget_; }
    bool DropBarLeft() const { return dropBarLeft_; }

signals:
    // The current page is to move to the index of the tab it was dropped on.
    void TabMoveRequested(int from, int to);
    // A right click on a tab (made current first): the tab menu is to open at globalPos.
    void TabMenuRequested(QPoint globalPos);
    // The selected tab is about to change: the current page ends its edit in progress.
    void TabChanging();

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PaintTab(QPainter& painter, int index) const;
    void PaintDropBar(QPainter& painter) const;
    void EndDrag();

    std::vector<QColor> colours_;
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressPosition_;
    int dropTarget_ = -1;
    bool dropBarLeft_ = false;
};

} // namespace velto
