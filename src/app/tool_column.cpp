/*
 * Maps the tool-column buttons to tool modes, status messages and key hints, and implements the
 * tool button with a corner menu. ModeButtons lists the buttons with their tags, and kTagModes
 * links each tag to a mode and status message, so ModeOfTag, TagOfMode and ModeStatusMessage all
 * search that one table. MenuTriangle and InMenuCorner share one DPI scaling: TModeButton paints
 * the triangle with the first and, after a click, uses the second to decide whether to emit
 * MenuRequested.
 */
#include "app/tool_column.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace velto {
namespace {

// Corner triangle leg and the reach of the corner that opens the menu, at 96 pixels per inch.
constexpr double kTriangleLeg = 5.0;
constexpr double kCornerReach = 14.0;

// Converts a length given at 96 pixels per inch to the device: 5 at 144 ppi is 7.5, which rounds
// to 8.
int Scaled(double pixels, double ppi) {
    return int(std::lround(pixels * ppi / 96.0));
}

} // namespace

const std::vector<TModeButtonInfo>& ModeButtons() {
    // Hot-key indexes follow the settings' key order (Line, Rect, Point, Circle, ...).
    static const std::vector<TModeButtonInfo> buttons = {
        {"TB_Standard", 0, 4100, 0, -1},     {"TB_Polyline", 5, 4101, 5, 0},
        {"TB_Loetpunkt", 8, 4102, 8, 2},     {"TB_Rect", 2, 4103, 2, 1},
        {"TB_Circle", 3, 4104, 3, 3},        {"TB_Polygon", 4, 4105, 4, 4},
        {"TB_Bezier", 12, 4106, 13, 5},      {"TB_Freihand", 15, 4120, 21, 6},
        {"TB_Spezialform", 11, 4107, 11, 7}, {"TB_Bemassung", 13, 4108, 14, 8},
        {"TB_Text", 6, 4109, 6, 9},          {"TB_TextRect", 10, 4110, 10, 11},
        {"TB_PixelBitmap", 9, 4111, 9, 10},  {"TB_Zoom", 7, 4112, 7, 12},
        {"TB_Messen", 14, 4113, 18, 13},     {"TB_Kontakt", 16, 4114, 12, 14},
    };
    return buttons;
}

// A linear search that compares names exactly, with case.
const TModeButtonInfo* ModeButtonByName(const QString& name) {
    for (const TModeButtonInfo& info : ModeButtons())
        if (name == QLatin1String(info.Name)) return &info;
    return nullptr;
}

namespace {

// A row linking a button tag to its tool mode and its status message.
struct TTagMode {
    int Tag;
    TToolMode Mode;
    int Status;
};

// clang-format off
constexpr TTagMode kTagModes[] = {
    {0, TToolMode::Select, 5100},      {2, TToolMode::Rectangle, 5102},
    {3, TToolMode::Circle, 5104},      {5, TToolMode::Line, 5108},
    {4, TToolMode::Polygon, 5106},     {6, TToolMode::Text, 5110},
    {7, TToolMode::Zoom, 5112},        {8, TToolMode::Junction, 5114},
    {9, TToolMode::Picture, 5116},     {10, TToolMode::TextFrame, 5118},
    {11, TToolMode::SpecialShape, 5120}, {12, TToolMode::Bezier, 5122},
    {13, TToolMode::Dimension, 5124},  {14, TToolMode::Measure, 5126},
    {15, TToolMode::Freehand, 5127},
};
// clang-format on

} // namespace

// Tags without a row give nothing; for example 1, or 16 from the contact button in ModeButtons.
std::optional<TToolMode> ModeOfTag(int tag) {
    for (const TTagMode& entry : kTagModes)
        if (entry.Tag == tag) return entry.Mode;
    return std::nullopt;
}

// Modes without a row, such as Placing, give nothing.
std::optional<int> TagOfMode(TToolMode mode) {
    for (const TTagMode& entry : kTagModes)
        if (entry.Mode == mode) return entry.Tag;
    return std::nullopt;
}

// Placing has no row and is handled first; any other mode without a row gets the select mode's
// message.
int ModeStatusMessage(TToolMode mode) {
    if (mode == TToolMode::Placing) return 5141;
    for (const TTagMode& entry : kTagModes)
        if (entry.Mode == mode) return entry.Status;
    return 5100;
}

// The numbers are the key-hint numbers that KeyHintMessage takes; the empty result hides all three
// keys.
TKeyHints ModeKeyHints(TToolMode mode) {
    switch (mode) {
    case TToolMode::Select:
    case TToolMode::Zoom:
    case TToolMode::Picture:
    case TToolMode::Placing:
        return {};
    case TToolMode::Rectangle:
    case TToolMode::Circle:
    case TToolMode::SpecialShape:
        return {1, 2, 1};
    case TToolMode::Line:
    case TToolMode::Polygon:
        return {1, 1, 1};
    default:
        return {1, 0, 1};
    }
}

// Example: Ctrl 2 gives 5171, Shift 1 gives 5173, Alt 2 gives 5176; a number out of range or
// another modifier gives 0.
int KeyHintMessage(Qt::KeyboardModifier key, int number) {
    switch (key) {
    case Qt::ControlModifier:
        return number >= 1 && number <= 3 ? 5169 + number : 0;
    case Qt::ShiftModifier:
        return number >= 1 && number <= 2 ? 5172 + number : 0;
    case Qt::AltModifier:
        return number >= 1 && number <= 2 ? 5174 + number : 0;
    default:
        return 0;
    }
}

// Example: a 24 x 24 rect at (0, 0) and 96 ppi gives leg 5 and the corners (16, 22), (22, 16) and
// (22, 22).
QPolygon MenuTriangle(const QRect& rect, double ppi) {
    const int a = Scaled(kTriangleLeg, ppi);
    // The right and bottom edges as the corner formula means them: one past the last pixel.
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    return QPolygon({QPoint(right - a - 3, bottom - 2), QPoint(right - 2, bottom - a - 3),
                     QPoint(right - 2, bottom - 2)});
}

bool InMenuCorner(const QSize& size, const QPoint& at, double ppi) {
    const int c = Scaled(kCornerReach, ppi);
    // The sum measures the distance from the lower right corner along both axes, so the corner
    // area is a triangle: at 96 ppi the sum may be at most 15, so (20, 20) of a 24 x 24 button
    // counts (4 + 4) and (5, 20) does not (19 + 4).
    return (size.width() - at.x()) + (size.height() - at.y()) <= c + 1;
}

TModeButton::TModeButton(const TModeButtonInfo& info, QWidget* parent)
    : QToolButton(parent), tag_(info.Tag) {
    setObjectName(QString::fromLatin1(info.Name));
    setCheckable(true);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(20, 20));
}

void TModeButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    if (!hasMenu_) return;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    // Red only while the pointer is over an enabled button.
    painter.setBrush(underMouse() && isEnabled() ? QColor(Qt::red) : QColor(Qt::gray));
    painter.drawPolygon(MenuTriangle(rect(), logicalDpiX()));
}

void TModeButton::mouseReleaseEvent(QMouseEvent* event) {
    // The release must lie inside the button as well as in the corner. The decision is taken
    // before the base handler runs, since the click it delivers can change the button's state.
    const bool corner = hasMenu_ && isEnabled() && rect().contains(event->position().toPoint()) &&
                        InMenuCorner(size(), event->position().toPoint(), logicalDpiX());
    QToolButton::mouseReleaseEvent(event);
    // The signal comes after the base handler, so the button's normal click happens first and the
    // menu request follows.
    if (corner) emit MenuRequested();
}

} // namespace velto
