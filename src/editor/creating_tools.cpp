// The creating tools (rectangle ... freehand) and placing: the factory, the base they share and
// the geometry rules of drawing.
#include "editor/creating_tools.h"

#include "base/translation_table.h"
#include "document/page.h"
#include "editor/editor.h"
#include "editor/hit_search.h"
#include "editor/snapping.h"
#include "editor/undo_recorder.h"
#include "render/status_texts.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace velto {

// Maps a tool mode to its family's factory; the drag and click families take the mode because each
// serves several shapes. Modes without a creating tool give null, which the caller has to handle.
std::unique_ptr<TEditorTool> MakeCreatingTool(TToolMode mode, TEditor& editor) {
    switch (mode) {
    case TToolMode::Rectangle:
    case TToolMode::Circle:
    case TToolMode::TextFrame:
    case TToolMode::Freehand:
        return MakeDragCreateTool(mode, editor);
    case TToolMode::Line:
    case TToolMode::Polygon:
    case TToolMode::Bezier:
        return MakeClickCreateTool(mode, editor);
    case TToolMode::Text:
        return MakeTextTool(editor);
    case TToolMode::Junction:
        return MakeJunctionTool(editor);
    case TToolMode::Picture:
        return MakePictureTool(editor);
    case TToolMode::Placing:
        return MakePlacingTool(editor);
    case TToolMode::Dimension:
        return MakeDimensionTool(editor);
    case TToolMode::Measure:
        return MakeMeasureTool(editor);
    case TToolMode::SpecialShape:
        return MakeSpecialShapeTool(editor);
    default:
        return nullptr; // select and zoom (not made here)
    }
}

// ---- Geometry ----

TRRect DragFrame(TRPoint press, TRPoint cursor, bool centred, bool square) {
    // Example: press (10, 10) and cursor (4, 13) give dx = -6 and dy = 3. Square makes them (-6,
    // 6), which yields the frame (4, 10, 10, 16); centred with square gives (4, 4, 16, 16).
    float dx = cursor.X - press.X;
    float dy = cursor.Y - press.Y;
    if (square) {
        const float side = std::max(std::fabs(dx), std::fabs(dy));
        dx = std::copysign(side, dx);
        dy = std::copysign(side, dy);
    }
    if (centred) {
        const float ax = std::fabs(dx), ay = std::fabs(dy);
        return {press.X - ax, press.Y - ay, press.X + ax, press.Y + ay};
    }
    return NormalizedRect(TRRect{press.X, press.Y, press.X + dx, press.Y + dy});
}

TAutoCorner AutomaticCorner(TRPoint previous, TRPoint next, int cornerMode) {
    constexpr float kSame = 0.01f;
    TAutoCorner c;
    // Any other mode returns the default: Pending false.
    if (cornerMode != 1 && cornerMode != 2) return c;
    c.Corner = cornerMode == 1 ? TRPoint{next.X, previous.Y} : TRPoint{previous.X, next.Y};
    // A corner is needed only when the segment is neither horizontal nor vertical, within 0.01.
    c.Pending = std::fabs(next.X - previous.X) > kSame && std::fabs(next.Y - previous.Y) > kSame;
    return c;
}

int BezierKeptNodes(int n) {
    if (n <= 3) return 0;
    // Keeps 3k + 1 nodes: 4, 5 and 6 keep 4; 7, 8 and 9 keep 7.
    return n - (n - 4) % 3;
}

double FoldedSegmentAngle(TRPoint from, TRPoint to) {
    const double dx = double(to.X) - from.X;
    const double dy = double(to.Y) - from.Y;
    if (dx == 0 && dy == 0) return 0;
    // Absolute values fold every direction into 0..90: a segment from (0, 0) to (-3, 3) gives 45.
    double a = std::atan2(std::fabs(dy), std::fabs(dx)) * 180.0 / std::numbers::pi;
    return std::clamp(a, 0.0, 90.0);
}

QString PageLengthText(double units, double scaleFactor, const QString& unitName) {
    // Example: 250 units at scale factor 1 give 25 in the page unit, with as many decimals as
    // CoordinateDecimals gives.
    const double value = units * scaleFactor / 10.0;
    QString text = QString::number(value, 'f', CoordinateDecimals(scaleFactor));
    if (!unitName.isEmpty()) text += QLatin1Char(' ') + unitName;
    return text;
}

double FreehandStep(double zoom) {
    // A zoom of 0 or less takes the minimum step. Zoom 0.5 gives 10, and zoom 4 gives 1.25, raised
    // to 2.
    if (zoom <= 0) return 2.0;
    return std::max(5.0 / zoom, 2.0);
}

QSize MeasureBoxSize(const QStringList& lines, const QFont& font) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Padding goes on both sides. The height is one line spacing per line plus 2, so four lines at
    // 15 pixels give 62, the minimum.
    const int width = widest + 2 * kMeasureBoxPadding;
    const int height = int(lines.size()) * metrics.lineSpacing() + 2;
    return {std::max(kMeasureBoxWidth, width), std::max(kMeasureBoxHeight, height)};
}

QRect MeasureBoxRect(QPoint pointer, int quadrant, QSize size) {
    const int w = size.width(), h = size.height(), g = kMeasureBoxGap;
    const bool left = quadrant == 1 || quadrant == 2;
    const bool above = quadrant == 2 || quadrant == 3;
    // The box keeps kMeasureBoxGap pixels from the pointer on both axes. In quadrant 2 with the
    // default size and the pointer at (200, 200), its top-left corner is (78, 118).
    const int x = left ? pointer.x() - g - w : pointer.x() + g;
    const int y = above ? pointer.y() - g - h : pointer.y() + g;
    return QRect(x, y, w, h);
}

int ChooseMeasureQuadrant(QPoint pointer, const QRect& visible, int lastQuadrant, QSize size) {
    auto fits = [&](int q) { return visible.contains(MeasureBoxRect(pointer, q, size)); };
    // While the last quadrant still fits, it is kept, so the box does not jump between sides as
    // the pointer moves.
    if (lastQuadrant >= 0 && lastQuadrant < 4 && fits(lastQuadrant)) return lastQuadrant;
    for (int q = 0; q < 4; ++q)
        if (fits(q)) return q;
    // If none fits, the last quadrant is kept, clamped into 0..3, so -1 becomes 0.
    return std::clamp(lastQuadrant, 0, 3);
}

QString PictureFileFilter() {
    // Both letter cases are listed, so the patterns match on file systems that compare case.
    return GetText(4306) +
           QStringLiteral(" (*.bmp *.jpg *.jpeg *.png *.BMP *.JPG *.JPEG *.PNG)");
}

// ---- TCreatingTool ----

TCreatingTool::TCreatingTool(TEditor& editor, TToolMode mode) : TEditorTool(editor), mode_(mode) {}

void TCreatingTool::Enter() {
    // The snap index is rebuilt for the page as it is now. ForgetSnapCursor captures the editor,
    // not the tool.
    editor_.InvalidateSnapIndex();
    TEditor* editor = &editor_;
    editor_.ForgetSnapCursor = [editor] { editor->SnapCursorState.Shown = false; };
    // Which keys change what the tool does: Ctrl grid snap off; Shift square or angle snap off;
    // Alt connection snap off.
    switch (mode_) {
    case TToolMode::Rectangle:
    case TToolMode::Circle:
        // Only rectangle and circle give their second hint the value 2; line and polygon give 1,
        // and every other tool gives 0.
        editor_.SetKeyHints(1, 2, 1);
        break;
    case TToolMode::Line:
    case TToolMode::Polygon:
        editor_.SetKeyHints(1, 1, 1);
        break;
    default:
        editor_.SetKeyHints(1, 0, 1);
        break;
    }
}

bool TCreatingTool::KeyPress(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return false;
    // Esc is routed through the editor's FinishCreation; other keys return false and stay
    // unhandled.
    editor_.FinishCreation();
    return true;
}

void TCreatingTool::FinishCreation() {
    EndTool();
}

bool TCreatingTool::IsLeftPress(const TPointerInput& in) const {
    // A press counts only while the other button is up, so pressing both buttons starts nothing.
    return in.Button == Qt::LeftButton && !(in.Buttons & Qt::RightButton);
}

bool TCreatingTool::IsRightPress(const TPointerInput& in) const {
    return in.Button == Qt::RightButton && !(in.Buttons & Qt::LeftButton);
}

TRPoint TCreatingTool::BeginPress(const TPointerInput& in) {
    // The hint texts are cleared at every press.
    emit editor_.HintChanged(QString(), QString());
    editor_.DownPixel = in.Pixel.toPoint();
    const TKeyModifiers keys{bool(in.Modifiers & Qt::ShiftModifier),
                             bool(in.Modifiers & Qt::ControlModifier),
                             bool(in.Modifiers & Qt::AltModifier)};
    // The press point is grid-snapped on its own, separately from the returned snap cursor; the
    // modifiers decide whether grid snapping applies.
    editor_.Interaction.DownSnapped =
        SnapToGrid(in.At, TGrid::Of(Page()), GridSnapOn(editor_.Options, keys));
    editor_.LeftDown = true;
    editor_.Interaction.FirstMove = true;
    editor_.Interaction.UndoPending = true;
    return SnapCursor(in);
}

TRPoint TCreatingTool::SnapCursor(const TPointerInput& in) {
    editor_.UpdateSnapCursor(in.Pixel, in.Modifiers);
    return editor_.SnapCursorState.At;
}

TPage& TCreatingTool::Page() const {
    return editor_.Page();
}

TElement* TCreatingTool::AddElement(TElementPtr element) {
    element->SetFormSheet(editor_.FormSheetEditing());
    // shownArea_ is reset, so the first repaint covers only the new element's own area.
    TElement* added = Page().Append(std::move(element));
    lastAdded_ = added;
    shownArea_ = QRect();
    return added;
}

void TCreatingTool::ClearPageSelection() {
    ClearSelection(Page().Elements());
}

QRect TCreatingTool::ElementArea(const TElement* element) const {
    if (!element) return {};
    // Line ends, joins and antialiasing reach a little beyond the element's own rectangle.
    constexpr int kMargin = 4;
    // Null gives an empty rectangle; otherwise the screen rectangle grows by 4 pixels on each
    // side.
    return element->GetScreenRect(editor_.ViewContext()).adjusted(-kMargin, -kMargin, kMargin,
                                                                   kMargin);
}

void TCreatingTool::RepaintElement(const TElement* element) {
    const QRect now = ElementArea(element);
    // The union of the old and new areas, so a shrinking element leaves no stale pixels; the new
    // area is kept for the next call.
    editor_.ElementsChangedIn(shownArea_.united(now));
    shownArea_ = now;
}

void TCreatingTool::KeepElement(TElement* element) {
    element->Recalculate();
    // Recalculated before being recorded as one undo step; shownArea_ is cleared afterwards
    // because the element is no longer under construction.
    editor_.Undo().RecordUndo();
    RepaintElement(element);
    shownArea_ = QRect();
    editor_.InvalidateSnapIndex();
}

void TCreatingTool::DiscardElement(TElement* element) {
    // The area is taken before removal, while the element can still be measured. lastAdded_ is
    // cleared so that EndTool cannot select the removed element, and ClearBeforeState leaves no
    // undo step.
    const QRect area = shownArea_.united(ElementArea(element));
    if (lastAdded_ == element) lastAdded_ = nullptr;
    Page().Remove(element);
    editor_.Undo().ClearBeforeState();
    editor_.ElementsChangedIn(area);
    shownArea_ = QRect();
    editor_.InvalidateSnapIndex();
}

void TCreatingTool::EmitSegmentStatus(TRPoint from, TRPoint to) {
    const TPage& page = Page();
    TEditorStatus status;
    status.X = QStringLiteral("nc");
    status.Y = QStringLiteral("nc");
    status.DX = QString::number(FoldedSegmentAngle(from, to), 'f', 1) + QChar(0x00B0);
    // No coordinates are shown ("nc"); DX holds the folded angle with a degree sign and DY the
    // length in the page's unit.
    status.DY = PageLengthText(Distance(from, to), page.ScaleFactor, page.LengthUnitName());
    status.Pixel = editor_.DrawingToPixel(to);
    status.Zoom = editor_.GetZoom();
    emit editor_.StatusChanged(status);
}

void TCreatingTool::EndTool() {
    TEditor& editor = editor_;
    // IndexOf confirms the element is still on the page before it is selected.
    if (lastAdded_ && Page().IndexOf(lastAdded_) >= 0) {
        ClearPageSelection();
        const_cast<TElement*>(lastAdded_)->SetSelected(true);
        editor.ElementsChanged();
        emit editor.SelectionChanged();
    }
    // Emitted last: a handler may destroy this tool, so nothing may follow, and the editor is held
    // in a local reference.
    emit editor.ToolFinished(); // the main window may replace this tool now
}

} // namespace velto
