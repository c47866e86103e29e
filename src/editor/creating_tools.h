#pragma once
// The creating tools of the page editor (rectangle ... freehand) and placing: their common base
// and the geometry rules they share, kept as plain functions so they can be checked alone.
#include "editor/editor_tool.h"
#include "model/element.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class QKeyEvent;

namespace velto {

class TEditor;
class TPage;

// ---- Geometry of the creating tools ----

// The frame of a drag from press to cursor: with centred the press is the centre and the size is
// twice the offset; with square both sides take the larger offset, keeping the drag direction.
TRRect DragFrame(TRPoint press, TRPoint cursor, bool centred, bool square);
// The corner a line gets on its way from previous to next: mode 1 = (next x, previous y),
// mode 2 = (previous x, next y). Pending when both coordinates differ by more than 0.01.
struct TAutoCorner {
    TRPoint Corner;
    bool Pending = false;
};
TAutoCorner AutomaticCorner(TRPoint previous, TRPoint next, int cornerMode);
// Nodes a finished Bezier keeps of n (the trailing rubber-band node already removed): more than
// 3 nodes keep n - (n - 4) mod 3; otherwise 0 (the curve is discarded).
int BezierKeptNodes(int n);
// The angle of a segment folded into 0..90 degrees (a horizontal segment gives 0).
double FoldedSegmentAngle(TRPoint from, TRPoint to);
// A length in the page's unit: units * scaleFactor / 10 with the decimals of coordinates.
QString PageLengthText(double units, double scaleFactor, const QString& unitName);
// Freehand: the distance in x or y beyond which a node is appended, 5 / zoom but at least 2.
double FreehandStep(double zoom);

// The measure tool's information box: at least 102 x 62 pixels, larger when its four lines
// need more in the box's font.
inline constexpr int kMeasureBoxWidth = 102;
inline constexpr int kMeasureBoxHeight = 62;
inline constexpr int kMeasureBoxGap = 20;
inline constexpr int kMeasureBoxPadding = 4; // left and right of the lines, pixels
// The size the lines need in the font (each line a line spacing high), never below 102 x 62.
QSize MeasureBoxSize(const QStringList& lines, const QFont& font);
// Quadrant 0 right below the pointer, 1 left below, 2 left above, 3 right above.
QRect MeasureBoxRect(QPoint pointer, int quadrant,
                     QSize size = QSize(kMeasureBoxWidth, kMeasureBoxHeight));
// Keeps the last quadrant while its box fits into visible; else the first that fits (the last
// one when none does).
int ChooseMeasureQuadrant(QPoint pointer, const QRect& visible, int lastQuadrant,
                          QSize size = QSize(kMeasureBoxWidth, kMeasureBoxHeight));

// The filter of the picture file dialog in Qt's syntax: message 4306 and BMP, JPEG and PNG.
QString PictureFileFilter();

// ---- The base of the creating tools ----

class TCreatingTool : public TEditorTool {
public:
    TCreatingTool(TEditor& editor, TToolMode mode);
    TToolMode Mode() const override { return mode_; }
    void Enter() override;
    bool ShowsSnapCursor() const override { return true; }
    // Esc ends the creation like a right click.
    bool KeyPress(QKeyEvent* event) override;
    // Without an element under construction: the last element this tool added becomes the
    // selection and the tool finishes.
    void FinishCreation() override;

protected:
    bool IsLeftPress(const TPointerInput& in) const;
    bool IsRightPress(const TPointerInput& in) const;
    // The press bookkeeping every tool does: press pixel, grid-snapped press point, the left
    // button state; returns the snap cursor position.
    TRPoint BeginPress(const TPointerInput& in);
    // Recomputes the snap cursor for the pointer and returns its position.
    TRPoint SnapCursor(const TPointerInput& in);
    TPage& Page() const;
    // Appends a new element in the edited layer and remembers it as the tool's last element.
    TElement* AddElement(TElementPtr element);
    void ClearPageSelection();
    // Repaints the area the element covered before and covers now.
    void RepaintElement(const TElement* element);
    QRect ElementArea(const TElement* element) const;
    // A finished element stays: one undo step from the state kept when it was started.
    void KeepElement(TElement* element);
    // A degenerate element goes again and leaves no undo step.
    void DiscardElement(TElement* element);
    // Status of the segment being drawn: its angle folded into 0..90 and its length.
    void EmitSegmentStatus(TRPoint from, TRPoint to);
    // Selects the last element this tool added (when it is still there) and raises tool
    // finished. Nothing of the tool may be touched afterwards: the tool may be gone.
    void EndTool();

    QRect shownArea_; // where the element under construction was last painted

private:
    TToolMode mode_;
    const TElement* lastAdded_ = nullptr;
};

// The tools, one family per source.
std::unique_ptr<TEditorTool> MakeDragCreateTool(TToolMode mode, TEditor& editor);
std::unique_ptr<TEditorTool> MakeClickCreateTool(TToolMode mode, TEditor& editor);
std::unique_ptr<TEditorTool> MakeDimensionTool(TEditor& editor);
std::unique_ptr<TEditorTool> MakeMeasureTool(TEditor& editor);
std::unique_ptr<TEditorTool> MakeTextTool(TEditor& editor);
std::unique_ptr<TEditorTool> MakeJunctionTool(TEditor& editor);
std::unique_ptr<TEditorTool> MakePictureTool(TEditor& editor);
std::unique_ptr<TEditorTool> MakePlacingTool(TEditor& editor);
std::unique_ptr<TEditorTool> MakeSpecialShapeTool(TEditor& editor);

} // namespace velto
