/*
 * Holds helpers the category classes share: reading a number field, moving an element so one
 * coordinate reaches a target, and drawing the small icons that stand for line patterns, line ends
 * and fill styles in icon-only combo boxes. Each icon starts from the same white 64 by 14 pixmap.
 * AddIconEntries uses a matching icon size and adds entries in order, so each entry's index equals
 * the style or code its icon draws.
 */
#include "properties/category_support.h"

#include "model/element.h"
#include "model/line_end.h"
#include "model/stroke.h"
#include "properties/number_entry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace velto {
namespace {

constexpr int kIconWidth = 64;
constexpr int kIconHeight = 14;

QPixmap Blank() {
    QPixmap pixmap(kIconWidth, kIconHeight);
    pixmap.fill(Qt::white);
    return pixmap;
}

} // namespace

std::optional<double> FieldNumber(const QLineEdit* field) {
    // A null field yields no value instead of being dereferenced.
    return field ? ReadNumber(field->text()) : std::nullopt;
}

TWriteResult MoveCoordinate(TElement& element, bool horizontal, double target, TRPoint current) {
    const double delta = target - (horizontal ? current.X : current.Y);
    // Differences under 1e-4 count as no change, so retyping the shown value records nothing. For
    // example, target 12.5 with current.X 10 moves the element by (2.5, 0) and reports Changed and
    // Geometry.
    if (std::abs(delta) < 1e-4) return {};
    element.Move(horizontal ? TRPoint{float(delta), 0} : TRPoint{0, float(delta)});
    return {true, true};
}

QIcon LinePatternIcon(int style) {
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    // The style's dashes at a line width of 2 pixels, as they look on the page.
    QPen pen(Qt::black, 2);
    const std::vector<double> dashes = DashPatternUnits(style, 1);
    if (!dashes.empty()) {
        QList<qreal> pattern;
        for (double d : dashes)
            pattern.append(std::max(d, 0.01));
        pen.setDashPattern(pattern);
        pen.setCapStyle(Qt::FlatCap);
        if (style == 5 || style == 6) pen.setCapStyle(Qt::RoundCap);
    }
    painter.setPen(pen);
    painter.drawLine(QPointF(2, kIconHeight / 2.0), QPointF(kIconWidth - 2, kIconHeight / 2.0));
    return QIcon(pixmap);
}

QIcon LineEndIcon(int style, bool atStart) {
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A line of width 1 (drawing units) with the end drawn at size 2, scaled into the icon.
    const double y = kIconHeight / 2.0;
    // The end sits 8 pixels in from the left or right edge, leaving room for its shape, and the
    // neighbour at the far side gives the line its direction.
    const TRPoint end{float(atStart ? 8 : kIconWidth - 8), float(y)};
    const TRPoint neighbour{float(atStart ? kIconWidth - 2 : 2), float(y)};
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(end.X, end.Y), QPointF(neighbour.X, neighbour.Y));
    const TLineEndShape shape = LineEndGeometry(end, neighbour, style, 1, 2);
    if (!shape.Points.empty()) {
        QPolygonF polygon;
        for (const TRPoint& p : shape.Points)
            polygon << QPointF(p.X, p.Y);
        painter.setBrush(shape.Fill == TLineEndFill::LineColour ? QBrush(Qt::black)
                         : shape.Fill == TLineEndFill::White    ? QBrush(Qt::white)
                                                                : QBrush(Qt::NoBrush));
        if (shape.Closed)
            painter.drawPolygon(polygon);
        else
            painter.drawPolyline(polygon);
    }
    return QIcon(pixmap);
}

QIcon FillStyleIcon(int code) {
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    static const Qt::BrushStyle kBrushes[] = {Qt::SolidPattern,    Qt::NoBrush,
                                              Qt::HorPattern,      Qt::VerPattern,
                                              Qt::FDiagPattern,    Qt::BDiagPattern,
                                              Qt::CrossPattern,    Qt::DiagCrossPattern};
    // Codes outside 0..7 draw an empty rectangle.
    const Qt::BrushStyle brush = code >= 0 && code < 8 ? kBrushes[code] : Qt::NoBrush;
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QBrush(code == 0 ? Qt::gray : Qt::black, brush));
    painter.drawRect(QRect(2, 1, kIconWidth - 5, kIconHeight - 3));
    return QIcon(pixmap);
}

void AddIconEntries(QComboBox* combo, int count, const std::function<QIcon(int)>& icon) {
    // Matching the icon size to the pixmap keeps the icons from being scaled, and the empty text
    // leaves each entry's index as its only value.
    combo->setIconSize(QSize(kIconWidth, kIconHeight));
    for (int i = 0; i < count; ++i)
        combo->addItem(icon(i), QString());
}

} // namespace velto
