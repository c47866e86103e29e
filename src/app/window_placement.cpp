/*
 * Brings windows into view: FadeForm steps a window's opacity, repainting between steps, and
 * EnsureOnScreen uses PointOnAnyScreen to pull a window whose stored position is off every monitor
 * onto the primary one.
 */
#include "app/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <cmath>

namespace velto {

void FadeForm(QWidget* window, TFadeDirection direction, int steps) {
    if (!window || steps <= 0) return;
    for (int i = 1; i <= steps; ++i) {
        // With 5 steps the in-fade shows 51, 102, 153, 204 and 255 out of 255; the out-fade shows
        // 204 down to 0.
        const double part = std::round(255.0 / steps * i);
        const double alpha = direction == TFadeDirection::In ? part : 255.0 - part;
        window->setWindowOpacity(alpha / 255.0);
        window->repaint();
        QThread::msleep(1);
    }
    // Blending ends with the window fully shown (in) or fully hidden (out).
    window->setWindowOpacity(direction == TFadeDirection::In ? 1.0 : 0.0);
}

bool PointOnAnyScreen(QPoint point) {
    for (const QScreen* s : QGuiApplication::screens())
        if (s->geometry().contains(point)) return true;
    return false;
}

void EnsureOnScreen(QWidget* window, QPoint point) {
    if (!window || PointOnAnyScreen(point + QPoint(32, 32))) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    window->showNormal();
    const QRect area = screen->availableGeometry();
    // Shrinking to the available area first keeps the whole window on the monitor once it sits at
    // the area's top-left corner.
    window->resize(window->size().boundedTo(area.size()));
    window->move(area.topLeft());
}

} // namespace velto
