#pragma once
// An icon drawn from an SVG file on demand, at exactly the size asked for, so tool-bar pictures
// stay sharp at any screen scaling and nothing is rendered before a picture is shown. Needs only
// QtSvg, no image or icon plug-in.
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace velto {

// An icon from the SVG at path; a null icon when the file cannot be read as SVG.
QIcon SvgIcon(const QString& path);

// Renders the SVG at path into a transparent square pixmap of size pixels; a null pixmap when
// the file cannot be read as SVG.
QPixmap RenderSvgPixmap(const QString& path, int size);

// The greyed, faded look of a picture on a disabled button (independent of the widget style).
QPixmap DisabledPixmap(const QPixmap& pixmap);

} // namespace velto
