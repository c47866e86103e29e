#pragma once
// Velto's own pictures for the tool bar, the tool column and the mouse cursors. Every picture is
// an SVG drawing in the program's resources, named after the resource name the program uses, so
// an image index or a cursor number leads straight to its drawing:
//   tool bar     ":/tools/<name>.svg"    (image list IL_Tools, 55 pictures)
//   tool column  ":/modi/<name>.svg"     (image list IL_Modi, 22 pictures)
//   cursors      ":/cursors/<name>.svg"  (screen cursors 1 to 16, 32 x 32 pixels)
// The tool bar has two names that differ only in letter case ("ZOOM2" and "Zoom2"). The later one
// is stored with "_alt" appended ("Zoom2_alt.svg"), so both files can live side by side on file
// systems that ignore case.
#include <QCursor>
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace velto {

// Names of the tool-bar pictures in image-index order ("NEU" = 0 ... "FORMBLATT" = 54).
QStringList ToolImageNames();
// Names of the tool-column pictures in image-index order ("PFEIL" = 0 ... "FREIHAND" = 21).
QStringList ModeImageNames();

// Resource path of a named picture; empty for a name that is not in the list (names are
// case-sensitive). Asking for a path makes sure the resources are registered.
QString ToolImagePath(const QString& name);
QString ModeImagePath(const QString& name);

// The image lists: one icon per name, in the order of the names above. Each icon renders its
// drawing when shown, at the size asked for (20 pixels in the lists, 32 on the tool-bar buttons).
QList<QIcon> LoadToolImages();
QList<QIcon> LoadModeImages();

// Screen cursors 1 to 16.
inline constexpr int kScreenCursorCount = 16;
inline constexpr int kCursorSize = 32;

// Resource name of a screen cursor ("LUPE" for 1 ... "LINK" for 16); empty out of range.
QString CursorName(int number);
// Pixel of the 32 x 32 picture that is the pointer's position; (0, 0) out of range.
QPoint CursorHotSpot(int number);

// Builds the sixteen cursors once; later calls do nothing. ScreenCursor builds them on first use,
// so calling this at start only moves the work to a known moment. Without a GUI application
// nothing is built and every number gives the arrow cursor.
void RegisterCursors();
// The registered cursor with this number; 0 and numbers out of range give the arrow cursor.
QCursor ScreenCursor(int number);

} // namespace velto
