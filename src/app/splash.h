#pragma once
// The About window in splash looks: no border, no texts, no button, only the title picture.
#include <QString>

class QWidget;

namespace velto {

// A frameless, stay-on-top window showing the picture; a missing or unreadable picture gives a
// window without picture. The caller shows, fades and frees it.
QWidget* CreateSplash(const QString& picturePath, QWidget* parent);

} // namespace velto
