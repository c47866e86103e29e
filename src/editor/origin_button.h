#pragma once
// TOriginButton: the corner button between the rulers (SB_Nullpunkt). Dragging it with the left
// button moves the page origin; the main window follows the drag through the three signals.
#include <QToolButton>

namespace velto {

class TOriginButton : public QToolButton {
    Q_OBJECT
public:
    explicit TOriginButton(QWidget* parent = nullptr);
    bool Dragging() const { return dragging_; }

signals:
    void DragStarted();
    void DragMoved(QPoint globalPosition, Qt::KeyboardModifiers keys);
    void DragEnded();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool dragging_ = false;
};

} // namespace velto
