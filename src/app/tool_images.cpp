#include "app/tool_images.h"

#include "app/svg_icon_engine.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>

#include <array>
#include <vector>

// The resources are compiled into a static library; nothing else refers to them, so the linker
// would drop them unless they are registered by hand. Must stand outside any namespace.
static void InitVeltoResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(velto);
        return true;
    }();
    (void)done;
}

namespace velto {
namespace {

// Image-index order of the tool bar; the form refers to the pictures by these indexes.
// clang-format off
constexpr std::array<const char*, 55> kToolNames = {
    "NEU", "OPEN", "SAVE_2", "PRINT_2", "CUT",
    "COPY", "PASTE", "DELETE", "ROTIEREN", "SPIEG_H",
    "SPIEG_V", "GRUP_EIN", "GRUP_AUS", "NEUNUM", "SLIST",
    "RASTER", "NACHVORN", "NACHHINT", "RUECKGNG", "DUPLIZ",
    "CANCEL2", "OK", "ZOOM2", "FZOOMELEMENTE", "Zoom2",
    "SUCHEN", "ANTIRUECK", "RASTERFANG", "RASTERFANGAUS", "A_OBEN",
    "A_UNTEN", "A_LINKS", "A_RECHTS", "A_HMITTE", "A_VMITTE",
    "AUSRICHTEN", "GUMMI_EIN", "GUMMI_AUS", "ANSCHLUSS_EIN", "ANSCHLUSS_AUS",
    "KONTAKTLISTE", "SHOWPARENTCHILD", "EIGENSCHAFTEN", "WINKELFANG_EIN", "WINKELFANG_AUS",
    "CHECKAUSSERHALB", "TEXTE_DREHEN_MIT", "TEXTE_DREHEN_OHNE",
    "TEXTE_SPIEGELN_MIT", "TEXTE_SPIEGELN_OHNE",
    "PAGELIST", "UPDATE", "A_HORZ_VERTEILEN", "A_VERT_VERTEILEN", "FORMBLATT",
};

// Image-index order of the tool column.
constexpr std::array<const char*, 22> kModeNames = {
    "PFEIL", "LINE", "RECT", "CIRCLE", "POLYGON", "POLYLINE",
    "TEXT", "ZOOM2", "LPUNKT", "PIXELBITMAP", "TEXTRECT", "VIELECK",
    "KONTAKT", "BEZIER", "BEMASSUNG", "BEM_RADIAL", "BEM_DURCHMESSER", "BEM_WINKEL",
    "MESSEN", "CIRCLE2", "RECT2", "FREIHAND",
};
// clang-format on

struct CursorEntry {
    const char* name;
    int hotX;
    int hotY;
};

// Screen cursor n is entry n - 1. The hot spots match the drawings: the centre of the cross-hair,
// the centre of the lens, the point of the arrow, the centre of the turning and shearing marks.
constexpr std::array<CursorEntry, kScreenCursorCount> kCursors = {{
    {"LUPE", 11, 11},
    {"LINIE", 10, 10},
    {"RECHTECK", 10, 10},
    {"KREIS", 10, 10},
    {"POLYLINE", 10, 10},
    {"POLYGON", 10, 10},
    {"TEXT", 10, 10},
    {"CHANGER", 1, 1},
    {"LOETPUNKT", 10, 10},
    {"PIXELBITMAP", 10, 10},
    {"TEXTRECT", 10, 10},
    {"VIELECK", 10, 10},
    {"DREHEN", 16, 16},
    {"SCHEREN_H", 16, 16},
    {"SCHEREN_V", 16, 16},
    {"LINK", 1, 1},
}};

template <std::size_t N> QStringList ToList(const std::array<const char*, N>& names) {
    QStringList list;
    list.reserve(int(N));
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list;
}

// File name of a picture: its name, with "_alt" appended when an earlier name of the same list
// differs from it only in letter case.
QString FileName(const QStringList& names, const QString& name) {
    const int index = names.indexOf(name);
    if (index < 0) return {};
    for (int i = 0; i < index; ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) return name + QStringLiteral("_alt");
    }
    return name;
}

// Paths are only useful with the resources registered, so asking for one registers them.
QString ResourcePath(const QString& folder, const QStringList& names, const QString& name) {
    InitVeltoResources();
    const QString file = FileName(names, name);
    if (file.isEmpty()) return {};
    return QStringLiteral(":/%1/%2.svg").arg(folder, file);
}

QList<QIcon> LoadIcons(const QString& folder, const QStringList& names) {
    QList<QIcon> icons;
    icons.reserve(names.size());
    for (const QString& name : names)
        icons << SvgIcon(ResourcePath(folder, names, name));
    return icons;
}

bool ValidCursorNumber(int number) {
    return number >= 1 && number <= kScreenCursorCount;
}

std::vector<QCursor>& RegisteredCursors() {
    static std::vector<QCursor> cursors;
    return cursors;
}

// Cursor pixmaps must go before the application does; a later application registers anew.
void ForgetCursors() {
    RegisteredCursors().clear();
}

QCursor BuildCursor(const CursorEntry& entry) {
    const QPixmap pixmap = RenderSvgPixmap(
        QStringLiteral(":/cursors/%1.svg").arg(QLatin1String(entry.name)), kCursorSize);
    if (pixmap.isNull()) return QCursor(Qt::CrossCursor);
    return QCursor(pixmap, entry.hotX, entry.hotY);
}

} // namespace

QStringList ToolImageNames() {
    return ToList(kToolNames);
}

QStringList ModeImageNames() {
    return ToList(kModeNames);
}

QString ToolImagePath(const QString& name) {
    return ResourcePath(QStringLiteral("tools"), ToolImageNames(), name);
}

QString ModeImagePath(const QString& name) {
    return ResourcePath(QStringLiteral("modi"), ModeImageNames(), name);
}

QList<QIcon> LoadToolImages() {
    return LoadIcons(QStringLiteral("tools"), ToolImageNames());
}

QList<QIcon> LoadModeImages() {
    return LoadIcons(QStringLiteral("modi"), ModeImageNames());
}

QString CursorName(int number) {
    if (!ValidCursorNumber(number)) return {};
    return QString::fromLatin1(kCursors[number - 1].name);
}

QPoint CursorHotSpot(int number) {
    if (!ValidCursorNumber(number)) return {};
    const CursorEntry& entry = kCursors[number - 1];
    return {entry.hotX, entry.hotY};
}

void RegisterCursors() {
    std::vector<QCursor>& cursors = RegisteredCursors();
    if (!cursors.empty()) return;
    // Pixmaps need a GUI application; without one every number gives the arrow cursor.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    InitVeltoResources();
    qAddPostRoutine(ForgetCursors);
    cursors.reserve(kCursors.size());
    for (const CursorEntry& entry : kCursors)
        cursors.push_back(BuildCursor(entry));
}

QCursor ScreenCursor(int number) {
    if (!ValidCursorNumber(number)) return QCursor(Qt::ArrowCursor);
    RegisterCursors();
    const std::vector<QCursor>& cursors = RegisteredCursors();
    if (cursors.empty()) return QCursor(Qt::ArrowCursor);
    return cursors[number - 1];
}

} // namespace velto
