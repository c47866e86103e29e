#include "app/hint_label.h"

#include <QPainter>
#include <QStyle>

namespace velto {

THintLabel::THintLabel(QWidget* parent) : QLabel(parent) {}

QString THintLabel::ShownText(int width) const {
    const QString full = text();
    const QFontMetrics metrics(font());
    if (metrics.horizontalAdvance(full) <= width) return full;
    const QString ellipsis(QChar(0x2026));
    // The longest run of whole words that leaves room for the ellipsis.
    qsizetype end = full.size();
    while (end > 0) {
        end = full.lastIndexOf(QLatin1Char(' '), end - 1);
        if (end < 0) break;
        const QString words = full.left(end).trimmed();
        if (!words.isEmpty() && metrics.horizontalAdvance(words + ellipsis) <= width)
            return words + ellipsis;
    }
    return ellipsis;
}

QSize THintLabel::minimumSizeHint() const {
    // The label gives way to the other parts of the status bar; it never widens the window.
    return {0, QLabel::minimumSizeHint().height()};
}

void THintLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, int(alignment()) | Qt::TextSingleLine, ShownText(area.width()));
}

} // namespace velto
