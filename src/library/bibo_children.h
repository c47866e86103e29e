#pragma once
// P_BiboChildren: the view beside a library cell that shows the entry's children (the contacts
// of a relay coil) in a row while the pointer rests on the cell's children marker.
#include <QWidget>
#include <vector>

namespace velto {

class TBauteil;

class TBiboChildrenView : public QWidget {
    Q_OBJECT
public:
    explicit TBiboChildrenView(QWidget* parent = nullptr);

    // Shows children at topLeft (coordinates of the parent widget) with the client height of
    // the cell + 1; the width follows the children. margin is the panel's cell margin.
    void ShowChildren(const std::vector<TBauteil*>& children, QPoint topLeft, int clientHeight,
                      int margin);
    void HideChildren();
    const std::vector<TBauteil*>& Children() const { return children_; }
    double ViewScale() const { return scale_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<TBauteil*> children_;
    std::vector<double> left_; // each child's left edge in drawing units, after the one before
    double scale_ = 100.0;
};

} // namespace velto
