// The measure tool: while the button is held a line runs from the press to the snap cursor and
// a box beside the pointer shows the horizontal and vertical distance, the distance and the
// angle against the horizontal in the page's unit. The page itself is not changed.
#include "base/translation_table.h"
#include "document/page.h"
#include "editor/creating_tools.h"
#include "editor/editor.h"
#include "editor/scroll_box.h"
#include "model/view_context.h"

#include <QFontMetrics>
#include <QPainter>
#include <array>
#include <cmath>
#include <numbers>

namespace velto {
namespace {

// Fill colour of the distance box; the two colours below tint its distance line and its angle
// line, while dX and dY stay black.
const QColor kBoxBackground(235, 234, 222);
const QColor kDistanceColour(128, 0, 0); // maroon
const QColor kAngleColour(0, 0, 128);    // navy

// Measuring runs as a creating tool in Measure mode: a left press sets active_ and fixes start_,
// each move updates end_, pointer_ and quadrant_ and repaints, and a left release or Leave clears
// active_. While active_ is false nothing is drawn, and no page data is touched at any point.
class TMeasureTool : public TCreatingTool {
public:
    TMeasureTool(TEditor& editor) : TCreatingTool(editor, TToolMode::Measure) {}

    // Only clears active_; no repaint is asked for here, so the stopped preview vanishes with the
    // next paint of that area.
    void Leave() override { active_ = false; }

    // A right press ends creation only while no measurement runs; during a measurement it is
    // ignored. A left press starts both ends on the same snapped point, so the first box reads
    // zero for every length and an angle of 0.
    void Press(const TPointerInput& in) override {
        if (IsRightPress(in)) {
            if (!active_) editor_.FinishCreation(); // the tool may be gone afterwards
            return;
        }
        // Quadrant 0 is passed as the previous choice because no box has been placed yet.
        if (!IsLeftPress(in)) return;
        start_ = end_ = BeginPress(in);
        pointer_ = ClientPoint(in);
        quadrant_ = ChooseMeasureQuadrant(pointer_, Visible(), 0, BoxSize());
        active_ = true;
        Repaint();
    }

    // SnapCursor runs before the active_ check, so it is called on every move, pressed or not;
    // auto-scroll runs only during a measurement.
    void Move(const TPointerInput& in) override {
        if (active_) editor_.AutoScroll(in.Pixel);
        const TRPoint at = SnapCursor(in);
        if (!active_) return;
        end_ = at;
        pointer_ = ClientPoint(in);
        // The previous quadrant_ is passed in so ChooseMeasureQuadrant can take it into account
        // for the new position.
        quadrant_ = ChooseMeasureQuadrant(pointer_, Visible(), quadrant_, BoxSize());
        Repaint();
    }

    // Any release other than the left button is ignored. The last drawn area is invalidated and
    // shownArea_ emptied, so the next Repaint does not pull in a stale rectangle. SelectionChanged
    // is emitted on every left release, even when no measurement ran.
    void Release(const TPointerInput& in) override {
        if (in.Button != Qt::LeftButton) return;
        editor_.LeftDown = false;
        if (active_) {
            active_ = false;
            editor_.update(shownArea_.translated(-editor_.pos()));
            shownArea_ = QRect();
        }
        emit editor_.SelectionChanged();
    }

    void PaintPreview(TDrawContext& ctx) override {
        if (!active_ || !ctx.Painter) return;
        QPainter& p = *ctx.Painter;
        p.save();
        QPen pen(QColor(0, 0, 0), 1);
        // A cosmetic pen stays one pixel wide whatever transform the painter carries.
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawLine(ctx.View.ToPixel(start_), ctx.View.ToPixel(end_));
        DrawBox(p, MeasureBoxRect(pointer_, quadrant_, BoxSize()));
        p.restore();
    }

private:
    // Adds the editor's position to the event pixel, giving scroll-box client pixels; e.g. pixel
    // (10, 20) with the editor at (5, 30) gives (15, 50).
    QPoint ClientPoint(const TPointerInput& in) const {
        return in.Pixel.toPoint() + editor_.pos();
    }

    QRect Visible() const {
        return QRect(QPoint(0, 0), editor_.ScrollBox().ClientSize());
    }

    // The line's end may lie left of or above its start, hence normalized(). The line is grown by
    // 2 pixels and the box by 1, so pen edges fall inside the invalidated area.
    QRect Area() const {
        const TViewTransform view = editor_.View();
        const QRect line = QRect(view.ToPixel(start_), view.ToPixel(end_)).normalized();
        return line.adjusted(-2, -2, 2, 2)
            .united(MeasureBoxRect(pointer_, quadrant_, BoxSize()).adjusted(-1, -1, 1, 1));
    }

    // Invalidates the old area together with the new one, so the previous line and box are erased
    // in the same update that draws the current ones.
    void Repaint() {
        const QRect now = Area();
        editor_.update(shownArea_.united(now).translated(-editor_.pos()));
        shownArea_ = now;
    }

    struct TBoxLine {
        QString Text;
        QColor Colour;
    };

    // The four lines: dX, dY, the distance and the angle, lengths in the page's unit.
    std::array<TBoxLine, 4> BoxLines() const {
        // dx and dy are absolute values, so the angle always lies between 0 and 90 degrees. For dx
        // 3 and dy 4: distance 5, atan2 gives 53.13 degrees, and 'g' with 3 digits shows "53.1". A
        // zero distance shows angle 0.
        const TPage& page = Page();
        const double dx = std::fabs(double(end_.X) - start_.X);
        const double dy = std::fabs(double(end_.Y) - start_.Y);
        const double distance = std::hypot(dx, dy);
        const double angle =
            distance > 0 ? std::atan2(dy, dx) * 180.0 / std::numbers::pi : 0.0;
        const QString unit = page.LengthUnitName();
        auto length = [&](double units) { return PageLengthText(units, page.ScaleFactor, unit); };
        return {{{QStringLiteral("dX: ") + length(dx), QColor(0, 0, 0)},
                 {QStringLiteral("dY: ") + length(dy), QColor(0, 0, 0)},
                 {GetText(5205) + QLatin1Char(' ') + length(distance), kDistanceColour},
                 {GetText(5206) + QLatin1Char(' ') + QString::number(angle, 'g', 3) +
                      QChar(0x00B0),
                  kAngleColour}}};
    }

    // One font serves both sizing and drawing, so the measured box always matches the drawn text.
    static QFont BoxFont() {
        QFont font;
        font.setPixelSize(11);
        return font;
    }

    // The box grows with its lines, so that none is cut off.
    QSize BoxSize() const {
        QStringList texts;
        for (const TBoxLine& line : BoxLines())
            texts.append(line.Text);
        return MeasureBoxSize(texts, BoxFont());
    }

    void DrawBox(QPainter& p, const QRect& box) const {
        p.setPen(QColor(0, 0, 0));
        p.setBrush(kBoxBackground);
        // Shrinking by one pixel keeps the one-pixel outline inside box; drawRect would otherwise
        // paint one pixel past its right and bottom edges.
        p.drawRect(box.adjusted(0, 0, -1, -1));
        const QFont font = BoxFont();
        p.setFont(font);
        const int lineHeight = QFontMetrics(font).lineSpacing();
        // Text starts 1 pixel below the top, inset by the padding on both sides. Each further line
        // sits one lineSpacing lower; with a spacing of 14 the tops are at +1, +15, +29 and +43.
        const QRect first(box.left() + kMeasureBoxPadding, box.top() + 1,
                          box.width() - 2 * kMeasureBoxPadding, lineHeight);
        const std::array<TBoxLine, 4> lines = BoxLines();
        for (int i = 0; i < 4; ++i) {
            p.setPen(lines[size_t(i)].Colour);
            p.drawText(first.translated(0, i * lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       lines[size_t(i)].Text);
        }
    }

    // True only between a left press and the following left release or Leave.
    bool active_ = false;
    TRPoint start_, end_;
    // quadrant_ holds the box side last chosen for pointer_; 0 before the first press.
    QPoint pointer_; // scroll-box client pixels
    int quadrant_ = 0;
};

} // namespace

std::unique_ptr<TEditorTool> MakeMeasureTool(TEditor& editor) {
    return std::make_unique<TMeasureTool>(editor);
}

} // namespace velto
