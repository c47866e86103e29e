#pragma once
// TScrollBoxEx: the scroll box that holds the page editors. One page editor is shown at a time
// as its content, placed at minus the scroll positions; the area right of and below a small
// page shows the grey filler. The wheel over a scroll bar scrolls by a fifth of the view, the
// wheel over the filler goes to the page editor, and in zoom-button mode the arrow and page
// steps of the scroll bars raise zoom events instead of scrolling.
#include <QAbstractScrollArea>
#include <QPoint>
#include <QSize>

namespace velto {

class TScrollBoxEx : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kLineStep = 16;
    explicit TScrollBoxEx(QWidget* parent = nullptr);

    // Shows content (made a child of the view) and hides the previous content; null shows none.
    void SetContent(QWidget* content);
    QWidget* Content() const { return content_; }

    // The visible area in pixels (the client area).
    QSize ClientSize() const;
    // The client area with both scroll bars hidden.
    QSize FullClientSize() const;
    QPoint ScrollPosition() const;
    // Sets both positions, limited to the ranges; raises Scrolled for the axes that moved.
    void SetScrollPosition(QPoint position);
    // Ranges from the content's size; call after the content was resized.
    void UpdateScrollRanges();

    bool ZoomButtonMode() const { return zoomButtons_; }
    void SetZoomButtonMode(bool on) { zoomButtons_ = on; }

signals:
    void Scrolled(bool horizontal, bool vertical);
    void ZoomUp();
    void ZoomDown();
    void ClientResized();

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceContent();
    void OnScrollAction(int action, Qt::Orientation orientation);

    QWidget* content_ = nullptr;
    bool zoomButtons_ = false;
    bool forwardingWheel_ = false;
};

} // namespace velto
