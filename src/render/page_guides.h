#pragma once
// Guides drawn over a page: the magnet lines and the zone grid of the form sheet.
#include "model/view_context.h"

#include <QRect>

class QPainter;

namespace velto {

class TPage;

// How the magnet lines look: which one is highlighted (index into the page's lists, -1 none)
// and whether they are fixed (all grey).
struct TMagnetLineLook {
    int HighlightedVertical = -1;
    int HighlightedHorizontal = -1;
    bool Fixed = false;
};

// One-pixel dashed lines over a white line across the whole area: first the vertical lines,
// then the horizontal ones.
void DrawMagnetLines(QPainter& painter, const TViewTransform& view, const TPage& page,
                     const QRect& area, const TMagnetLineLook& look = {});

// The zone area lies within the page: its far corner is not beyond the page edges.
bool ZoneGridFits(const TPage& page);
// One-pixel aqua lines dividing the zone area into its columns and rows, both edges included;
// only when the page shows its zone grid and the area fits.
void DrawZoneGrid(QPainter& painter, const TViewTransform& view, const TPage& page);

} // namespace velto
