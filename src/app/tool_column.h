#pragma once
// The tool column: which button selects which tool mode, with its hint, picture and hot key, and
// the tool button that carries a small menu in its lower right corner.
#include "editor/tool_mode.h"

#include <QPolygon>
#include <QToolButton>
#include <optional>
#include <vector>

namespace velto {

// One button of the tool column. Tag is what the button reports when clicked; Hotkey is the
// index into the settings' hot keys (-1: the select tool, whose key is always "ESC").
struct TModeButtonInfo {
    const char* Name;
    int Tag;
    int Hint;    // hint message
    int Picture; // image of the tool-column pictures
    int Hotkey;
};

// The buttons from top to bottom. The contact button is made but stays hidden.
const std::vector<TModeButtonInfo>& ModeButtons();
// The button entry of a name, or null.
const TModeButtonInfo* ModeButtonByName(const QString& name);

// The tool mode a button tag selects; nothing for tags no mode belongs to.
std::optional<TToolMode> ModeOfTag(int tag);
// The tag of the button that shows mode; nothing for modes without a button (placing).
std::optional<int> TagOfMode(TToolMode mode);
// The status text of a mode (message number).
int ModeStatusMessage(TToolMode mode);
// The key hints a mode shows when it is chosen (Ctrl, Shift, Alt; 0 hides the key).
struct TKeyHints {
    int Ctrl = 0;
    int Shift = 0;
    int Alt = 0;
};
TKeyHints ModeKeyHints(TToolMode mode);
// The message of a key hint (Ctrl 1..3, Shift 1..2, Alt 1..2), 0 when it hides the key.
int KeyHintMessage(Qt::KeyboardModifier key, int number);

// Pictures of the tool column that follow settings.
inline constexpr int kRectPicture = 2;
inline constexpr int kRectCentredPicture = 20;
inline constexpr int kCirclePicture = 3;
inline constexpr int kCircleCentredPicture = 19;
inline constexpr int kDimensionPicture = 14; // + kind 0..3

// The corner triangle of a button with a menu: its three corners within rect, scaled to ppi.
QPolygon MenuTriangle(const QRect& rect, double ppi);
// Whether a release at pixel at of a button of size opens its menu.
bool InMenuCorner(const QSize& size, const QPoint& at, double ppi);

// A check button of the tool column. With a menu it draws the corner triangle (red under the
// pointer) and a release in that corner asks for the menu; the click itself still happens.
class TModeButton : public QToolButton {
    Q_OBJECT
public:
    TModeButton(const TModeButtonInfo& info, QWidget* parent = nullptr);
    int Tag() const { return tag_; }
    void SetHasMenu(bool on) { hasMenu_ = on; }
    bool HasMenu() const { return hasMenu_; }

signals:
    void MenuRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int tag_;
    bool hasMenu_ = false;
};

} // namespace velto
