/*
 * Builds a frameless, translucent splash window holding only a picture label, sized to the picture
 * and centred on the primary screen's available area. The window comes back hidden and fully
 * transparent; showing it, fading it in and freeing it stay with the caller.
 */
#include "app/splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace velto {

QWidget* CreateSplash(const QString& picturePath, QWidget* parent) {
    auto* splash = new QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash->setObjectName(QStringLiteral("AboutBox"));
    splash->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(splash);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(splash);
    picture->setObjectName(QStringLiteral("Image_Titel"));
    const QPixmap pixmap(picturePath);
    if (!pixmap.isNull()) picture->setPixmap(pixmap);
    layout->addWidget(picture);
    // The window is sized to the picture first, so the centring below works with its final frame
    // size.
    splash->adjustSize();
    // With no primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = splash->frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        splash->move(r.topLeft());
    }
    splash->setWindowOpacity(0.0);
    return splash;
}

} // namespace velto
