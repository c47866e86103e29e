#pragma once
// TRuler: the horizontal (PB_Horz) or vertical (PB_Vert) ruler beside the page editor. It shows
// the ticks and labels of the current page measured from the page origin, and a blue mark at
// the pointer position.
#include <QPointer>
#include <QWidget>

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintTicks(QPainter& painter);
    void PaintPointer(QPainter& painter);

    Qt::Orientation orientation_;
    QPointer<TEditor> editor_;
    int pointer_ = -1;
};

} // namespace velto
