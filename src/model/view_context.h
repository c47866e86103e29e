#pragma once
// The view transform and the switches that elements consult while they are drawn, hit-tested
// or measured. They travel with every call instead of living in globals, so exports, printing
// and several page editors never disturb each other.
#include "base/geometry.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace velto {

class TElement;
class TText;

// Expands the text variables of a text element: (element, text) -> displayed text. The main
// window supplies it; an empty resolver shows texts unchanged.
using TTextVariableResolver = std::function<QString(const TText&, const QString&)>;

// Pixels further out than this are clamped to it: far beyond any view, and low enough that
// rectangles of such pixels can still be widened, united and measured within the int range.
inline constexpr int kPixelLimit = 1 << 29;

// A pixel position or length rounded half to even and kept within kPixelLimit; NaN gives 0.
// For computed pixel values that become ints: values from damaged files may lie far outside
// the int range.
int RoundToPixel(double v);

// pixel = coordinate * scale + offset, per axis. Zoom 0.2 means 2 pixels per millimetre.
struct TViewTransform {
    float ScaleX = 0.2f;
    float ScaleY = 0.2f;
    int OffsetX = 0;
    int OffsetY = 0;

    // Rounds half to even, as every float-to-pixel conversion does. A result beyond kPixelLimit
    // is clamped to it (a drawing step then fails visibly instead of crashing).
    int ToPixelX(float x) const;
    int ToPixelY(float y) const;
    QPoint ToPixel(TRPoint p) const { return {ToPixelX(p.X), ToPixelY(p.Y)}; }
    // Unrounded pixel position, for antialiased drawing.
    QPointF ToPixelF(TRPoint p) const { return {p.X * ScaleX + OffsetX, p.Y * ScaleY + OffsetY}; }
    // Pixel back to drawing units.
    TRPoint ToDrawing(QPointF pixel) const;
    // A length in drawing units in pixels: multiplied by the mean of both scale factors.
    double LengthToPixels(double units) const { return units * MeanScale(); }
    double MeanScale() const { return (double(ScaleX) + double(ScaleY)) / 2.0; }
    // Bounds to pixels for invalidation: floor for left/top, ceiling for right/bottom. The
    // result holds the pixel columns left .. right-1 (QRect width = right - left), like a
    // (left, top, right, bottom) rectangle with an exclusive right and bottom edge.
    QRect ToPixelRect(const TRRect& r) const;
};

// Switches that change how every element draws or measures itself.
struct TViewSwitches {
    bool PreviewMode = false;     // drawing the drag preview: outlines thin and solid
    bool Printing = false;        // output goes to a printer or an export, not the screen
    bool GeometricBounds = false; // GetBounds without line widths and line ends
    bool OnlyTextsMoving = false; // every selected element is a text: nothing snaps
    bool EndPointsOnly = false;   // snapping considers end points only
    bool CentreMarksSuppressed = false;
    bool DimensionsShown = true; // dimensions are drawn, hit and selectable
};

// Three selection colours (Windows colour values) that selected elements draw with.
struct TSelectionColours {
    int Colour1 = 0xF028F0; // outlines
    int Colour2 = 0xFEB4FE; // second colours
    int Colour3 = 0xFEF0FE; // inner lines and cross strokes
};

// Antialiased is the default engine; aliased stands for the older engine ("/nod2d").
enum class TRenderMode { Antialiased, Aliased };

// What hit tests, snapping and bounds need: no painter.
struct TViewContext {
    TViewTransform View;
    TViewSwitches Switches;
    TSelectionColours SelectionColours;
    int CatchRadiusSetting = 4; // pixels, fixed at start
    TTextVariableResolver ResolveTextVariables;
};

// What drawing needs in addition: the painter and the render mode.
struct TDrawContext : TViewContext {
    QPainter* Painter = nullptr;
    TRenderMode Mode = TRenderMode::Antialiased;
    bool TextAntiAliasing = true; // smooth glyphs in the aliased mode too (on screen only)
    // The element list of the page being drawn: junction points with automatic size take their
    // size and colour from the lines through them. Null outside a page (drag previews, library
    // pictures); junction points then keep the size they last had.
    const std::vector<std::unique_ptr<TElement>>* PageElements = nullptr;
    // Receives pixel areas that need painting again because an element changed while it was
    // drawn (a junction point that resized itself). Never called while Switches.Printing is on.
    std::function<void(const QRect&)> Invalidate;
};

} // namespace velto
