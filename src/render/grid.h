#pragma once
// The page grid: dot or line grid through the origin, with major marks every 4th, 5th or 10th
// step, drawn only where its points lie at least 8 pixels apart.
#include "base/geometry.h"
#include "model/view_context.h"

#include <QRect>

class QPainter;

namespace velto {

// The grid settings of the options (all programs share them).
struct TGridSettings {
    int Kontrast = 2;        // 0 no grid, 1 light, 2 medium, 3 dark
    int Markierung = 2;      // major marks: 0 none, 1 every 4th, 2 every 5th, 3 every 10th step
    bool Punktraster = true; // dot grid, else line grid
    bool GridOverBK = true;  // antialiased engine: grid over the form-sheet layer
};

// A grid closer than this many pixels is not drawn.
inline constexpr double kMinGridSpacingPixels = 8;

// Spacing of the grid in pixels.
inline double GridSpacingPixels(float zoom, int gridStep) {
    return double(zoom) * gridStep;
}
// The grid shows at this zoom: a positive step at least 8 pixels wide.
bool GridVisible(float zoom, int gridStep);
// Every how many steps a major mark falls for a Markierung value; 0 for none.
int MajorInterval(int markierung);

// What to draw: the page's grid step and origin, the area (pixels) to cover and the look.
struct TGridRequest {
    int GridStep = 10;
    TRPoint Origin;
    QRect Area; // pixels of the view, already clipped to the page
    TGridSettings Settings;
    TRenderMode Mode = TRenderMode::Antialiased;
    bool ComponentEditing = false;
};

// Draws the grid aliased (the painter's antialiasing is restored afterwards). Nothing is drawn
// for contrast 0 or when the grid is closer than 8 pixels.
void DrawGrid(QPainter& painter, const TViewTransform& view, const TGridRequest& request);

// The grid point nearest to p: Origin + k * GridStep on each axis. A step below 1 leaves p.
TRPoint SnapToGrid(TRPoint p, TRPoint origin, int gridStep);

} // namespace velto
