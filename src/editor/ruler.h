#pragma once
// TRuler: the horizontal (PB_Horz) or vertical (PB_Vert) ruler beside the page editor. It shows
// the ticks and labels of the current page measured from the page origin, and a blue mark at
// the pointer position. A drag out of it makes a magnet line: the horizontal ruler horizontal
// lines, the vertical one vertical lines.
#include "editor/magnet_lines.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace velto {

class TEditor;

class TRuler : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThickness = 20;
    TRuler(Qt::Orientation orientation, QWidget* parent = nullptr);

    Qt::Orientation Orientation() const { return orientation_; }
    // The page editor whose page is measured; null shows an empty ruler.
    void SetEditor(TEditor* editor);
    // The pointer in page-editor pixels; a position at or left of (above) 0 hides the mark.
    void SetPointer(QPoint editorPixel);
    // Ruler pixel of drawing coordinate 0 (where the page editor's left or top edge lies).
    int PageOffset() const;
    // The ruler pixel of the pointer mark, -1 when there is none.
    int PointerPixel() const { return pointer_; }

    // Shows the message that magnet lines cannot be added now (hidden or fixed). Null: a
    // message box.
    std::function<void(const QString&)> ShowMessage;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Dragging a magnet line out of the ruler: the press makes the line at the pointer, it
    // follows the pointer (grid-snapped unless Ctrl is held) and stays when it is dropped over
    // the visible page; dropped anywhere else it is discarded.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PaintTicks(QPainter& painter);
    void PaintPointer(QPainter& painter);
    // The pointer in pixels of the page editor.
    QPoint EditorPixel(const QMouseEvent& event) const;
    // Whether a drop there lands on the part of the page editor the scroll box shows.
    bool OverVisiblePage(QPoint editorPixel) const;

    Qt::Orientation orientation_;
    QPointer<TEditor> editor_;
    int pointer_ = -1;
    std::optional<TMagnetLineDrag> drag_;
};

} // namespace velto
