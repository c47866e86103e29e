/*
 * Draws two kinds of page guides onto a painter, both as one-pixel lines with antialiasing
 * switched off. Magnet line positions come from the page in drawing units, are mapped to pixels
 * through the view, and are drawn only if they fall inside the given area. The zone grid is split
 * evenly into the page's column and row counts, and is drawn only if its far corner lies within
 * the page. Both draw functions save and restore the painter state, so the caller's pen and hints
 * are left as they were.
 */
#include "render/page_guides.h"

#include "document/page.h"

#include <QPainter>
#include <QPen>
#include <QVector>
#include <algorithm>

namespace velto {
namespace {

const QColor kMagnetLine(0, 0, 255);
const QColor kMagnetLineHighlighted(240, 40, 240);
const QColor kMagnetLineFixed(128, 128, 128);
const QColor kZoneGrid(0, 255, 255);

QColor MagnetColour(bool highlighted, bool fixed) {
    // The fixed look overrides highlighting, so a highlighted line is grey too when the lines are
    // fixed.
    if (fixed) return kMagnetLineFixed;
    return highlighted ? kMagnetLineHighlighted : kMagnetLine;
}

void DrawDashedLine(QPainter& painter, const QLine& line, const QColor& colour) {
    // The solid white line goes down first so the gaps in the dash pattern show white over any
    // content; a width of 0 gives a one-pixel cosmetic pen.
    painter.setPen(QPen(Qt::white, 0));
    painter.drawLine(line);
    QPen dashes(colour, 0, Qt::DashLine);
    painter.setPen(dashes);
    painter.drawLine(line);
}

} // namespace

void DrawMagnetLines(QPainter& painter, const TViewTransform& view, const TPage& page,
                     const QRect& area, const TMagnetLineLook& look) {
    // With no lines, the function returns before touching the painter state.
    if (page.MagnetLinesV.empty() && page.MagnetLinesH.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (size_t i = 0; i < page.MagnetLinesV.size(); ++i) {
        const int x = view.ToPixelX(page.MagnetLinesV[i]);
        // The bounds are inclusive because QRect::right() is the last pixel column; an index equal
        // to -1 never matches, so no line is highlighted.
        if (x < area.left() || x > area.right()) continue;
        DrawDashedLine(painter, QLine(x, area.top(), x, area.bottom()),
                       MagnetColour(int(i) == look.HighlightedVertical, look.Fixed));
    }
    for (size_t i = 0; i < page.MagnetLinesH.size(); ++i) {
        const int y = view.ToPixelY(page.MagnetLinesH[i]);
        if (y < area.top() || y > area.bottom()) continue;
        DrawDashedLine(painter, QLine(area.left(), y, area.right(), y),
                       MagnetColour(int(i) == look.HighlightedHorizontal, look.Fixed));
    }
    painter.restore();
}

bool ZoneGridFits(const TPage& page) {
    const TZoneGrid& z = page.ZoneGrid;
    // Page sizes are multiplied by 10 to get drawing units: with PageWidth 210, XOffset 100 and
    // ZoneWidth 2000 the sum is 2100, which is not above 2100, so the grid fits.
    return z.XOffset + z.ZoneWidth <= page.PageWidth * 10.0 &&
           z.YOffset + z.ZoneHeight <= page.PageHeight * 10.0;
}

void DrawZoneGrid(QPainter& painter, const TViewTransform& view, const TPage& page) {
    if (!page.ZoneGridShown || !ZoneGridFits(page)) return;
    const TZoneGrid& z = page.ZoneGrid;
    // Damaged files may hold any count: more lines than pixels show nothing new.
    const int columns = std::clamp(z.ColumnCount, 0, 10000);
    const int rows = std::clamp(z.RowCount, 0, 10000);
    // A count of zero, or a negative count clamped to zero, leaves nothing to divide, so nothing
    // is drawn.
    if (columns < 1 || rows < 1) return;
    const float left = z.XOffset, top = z.YOffset;
    const float right = left + z.ZoneWidth, bottom = top + z.ZoneHeight;
    QVector<QLine> lines;
    for (int i = 0; i <= columns; ++i) {
        // With four columns, i runs from 0 to 4, which gives five vertical lines at 0, 1/4, 2/4,
        // 3/4 and the whole zone width.
        const int x = view.ToPixelX(left + z.ZoneWidth * i / columns);
        lines.append(QLine(x, view.ToPixelY(top), x, view.ToPixelY(bottom)));
    }
    for (int j = 0; j <= rows; ++j) {
        const int y = view.ToPixelY(top + z.ZoneHeight * j / rows);
        lines.append(QLine(view.ToPixelX(left), y, view.ToPixelX(right), y));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kZoneGrid, 0));
    // All the lines are collected first so they go out in a single drawLines call.
    painter.drawLines(lines);
    painter.restore();
}

} // namespace velto
