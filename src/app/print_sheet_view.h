#pragma once
// The preview panel of the print preview (P_Seite): the sheets of paper a page prints on, side
// by side, each with its printable area and the part of the drawing it shows. Dragging moves
// the drawing on the paper.
#include "model/view_context.h"

#include <QPoint>
#include <QWidget>
#include <functional>

namespace velto {

class TDruckVorschau;
class TDocument;

class TSheetView : public QWidget {
    Q_OBJECT
public:
    TSheetView(TDruckVorschau& preview, TDocument& document, QWidget* parent = nullptr);

    // Texts with variables are shown through it.
    std::function<TTextVariableResolver(int page)> Resolver;
    // Screen pixels per drawing unit of the last paint (0 before the first).
    double Scale() const { return scale_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TDruckVorschau& preview_;
    TDocument& document_;
    double scale_ = 0;
    bool dragging_ = false;
    QPointF dragLast_;
};

} // namespace velto
