#pragma once
// Line ends of open figures (polylines and Bezier curves): arrowheads, dots, diamonds, squares
// and bars, their geometry in drawing units, drawing, hit tests and bounds.
#include "model/element.h"
#include "model/view_context.h"

#include <QPoint>
#include <QRect>
#include <span>
#include <vector>

namespace velto {

// StartStyle and EndStyle values.
enum TLineEndStyle : int {
    lineEndNone = 0,
    lineEndArrowWhite = 1,
    lineEndArrowFilled = 2,
    lineEndArrowOpen = 3, // two strokes, an open "V"
    lineEndCircleWhite = 4,
    lineEndCircleFilled = 5,
    lineEndDiamondWhite = 6,
    lineEndDiamondFilled = 7,
    lineEndSquareWhite = 8,
    lineEndSquareFilled = 9,
    lineEndBar = 10,       // a bar across the line
    lineEndArrowBack = 11, // filled arrowhead pointing back along the line
};
inline constexpr int kLineEndStyleCount = 12;
// ArrowSize values 0..5 ("XS" .. "XXL"); 2 ("M") is the default.
inline constexpr int kLineEndSizeCount = 6;
inline constexpr int kDefaultArrowSize = 2;

// How a line end is drawn.
enum class TLineEndFill { None, White, LineColour };

// One line end in drawing units: a closed polygon or an open polyline.
struct TLineEndShape {
    int Style = lineEndNone;
    std::vector<TRPoint> Points;
    bool Closed = false;
    TLineEndFill Fill = TLineEndFill::None;
};

// Base size r in drawing units: (2 * lineWidth + 2) times 0.5, 1/1.42, 1, 1.42, 2 or 3 for the
// size indices 0 to 5 (indices outside that range count as the nearest one).
double LineEndBaseSize(int lineWidth, int sizeIndex);

// The shape at end node E whose neighbour on the line is N. Style 0 and unknown styles give an
// empty shape.
TLineEndShape LineEndGeometry(TRPoint end, TRPoint neighbour, int style, int lineWidth,
                              int sizeIndex);

// The shapes at both ends of an open node list: the start at nodes[0] (neighbour nodes[1]), the
// end at the last node (neighbour the one before it). Nothing with fewer than 2 nodes or for
// style 0.
std::vector<TLineEndShape> LineEndShapes(std::span<const TRPoint> nodes, int startStyle,
                                         int endStyle, int lineWidth, int sizeIndex);

// Solid pen of the line width; brush white or in the line colour (selection colour 1 while
// selected).
void DrawLineEnd(TDrawContext& ctx, const TLineEndShape& shape, int lineWidth, TColor lineColor,
                 bool selected);
// Tolerance: the line width in pixels, at least 6. Open shapes hit near their polyline, closed
// ones inside or near their outline.
bool HitLineEnd(const TViewContext& ctx, const TLineEndShape& shape, int lineWidth, QPoint pixel);
// The rubber-band frame test of a line end (a band of the line width, at least 2 x the catch
// radius setting).
bool FrameHitsLineEnd(const TViewContext& ctx, const TLineEndShape& shape, int lineWidth,
                      const QRect& frame, bool enclosedOnly);
// Bounds of the points widened by half the line width.
TRRect LineEndBounds(const TLineEndShape& shape, int lineWidth);

} // namespace velto
