#pragma once
// The numbers the status bar and the rulers show: pointer coordinates, grid step, zoom factor
// and drawing scale, each with the number of decimals its rule gives. Numbers use the local
// decimal separator.
#include "base/geometry.h"

#include <QString>

namespace velto {

// Decimals of coordinates and ruler labels: 5 minus the number of digits of
// round(scaleFactor * 1000), never below 0 (scale 1 gives 1 decimal).
int CoordinateDecimals(double scaleFactor);
// A drawing coordinate as the status bar shows it: (value - origin) * scaleFactor / 10.
QString CoordinateText(float value, float origin, double scaleFactor);

// Decimals of a grid value v: 2 when round(100 v) differs from 10 round(10 v), else 1 when
// round(10 v) differs from 10 round(v), else 0.
int GridDecimals(double value);
// The grid step in the page's unit: gridStep / 10 * scaleFactor with GridDecimals, a blank
// and the unit name ("1 mm", "0.5 mm", "2.54 mm").
QString GridStepText(int gridStep, double scaleFactor, const QString& unitName);

// The zoom as the user sees it: zoom * 3.33 with two decimals (zoom 0.3 shows "1.00").
inline constexpr double kZoomDisplayFactor = 3.33;
QString ZoomFactorText(float zoom);
// "1:" and the scale factor in general number format.
QString ScaleText(double scaleFactor);

} // namespace velto
