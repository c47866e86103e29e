/*
 * Draws the page grid and snaps points to it. DrawGrid first checks the contrast, the area, and
 * that the spacing on each axis reaches the minimum. It then turns the pixel area of each axis
 * into grid indexes (IndexRange), and those into pixel positions with major flags (Lines). From
 * these it builds either one pass of dots and crosses or two passes of lines, normal then major.
 * DrawMarks writes the passes straight into the image when the painter maps to it by whole pixels,
 * and otherwise draws them with an aliased cosmetic pen.
 */
#include "render/grid.h"

#include "raster/direct_target.h"
#include "raster/vector_state.h"

#include <QColor>
#include <QLine>
#include <QPainter>
#include <QPoint>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velto {
namespace {

// Grid indexes k (position Origin + k * step) covering the pixel range lo..hi with one step of
// margin on each side.
struct TIndexRange {
    long long First = 0;
    // First 0 and Last -1 make an empty range, so the loops over it run zero times.
    long long Last = -1;
};

// Example: pixels 100..200 at scale 2, offset 0, origin 0 and step 10 give page 50..100, indexes
// 5..10, and with the margin 4..11.
TIndexRange IndexRange(double loPixel, double hiPixel, float scale, int offset, float origin,
                       int step) {
    // A NaN, zero or negative scale, or a step of 0 or less, yields the empty range.
    if (!(scale > 0) || step <= 0) return {};
    const double lo = (loPixel - offset) / scale;
    const double hi = (hiPixel - offset) / scale;
    const double first = std::floor((lo - origin) / step), last = std::ceil((hi - origin) / step);
    // A damaged origin or zoom: no grid rather than indexes beyond the integers.
    constexpr double kMaxIndex = 1e15;
    // NaN fails both comparisons, so it also ends here.
    if (!(std::abs(first) < kMaxIndex && std::abs(last) < kMaxIndex)) return {};
    TIndexRange r;
    r.First = (long long)first - 1;
    r.Last = (long long)last + 1;
    return r;
}

// llabs makes indexes on the negative side of the origin match too; for example k = -10 with
// interval 5 is major. Interval 0 marks nothing.
bool IsMajor(long long k, int interval) {
    return interval > 0 && std::llabs(k) % interval == 0;
}

QColor Grey(int v) {
    return QColor(v, v, v);
}

QColor DotColour(int contrast) {
    switch (contrast) {
    case 1:
        return Grey(192);
    case 2:
        return Grey(128);
    default:
        // Contrast 3 and any other value give black dots.
        return Grey(0);
    }
}

// Line colours (normal, major). The aliased engine draws major lines twice instead of darker.
std::pair<QColor, QColor> LineColours(int contrast, TRenderMode mode, bool componentEditing) {
    // Both colours are equal here; LineGrid doubles major lines instead.
    if (mode == TRenderMode::Aliased) {
        QColor c;
        switch (contrast) {
        case 1:
            c = Grey(componentEditing ? 210 : 230);
            break;
        case 2:
            c = Grey(192);
            break;
        default:
            c = Grey(64);
            break;
        }
        return {c, c};
    }
    switch (contrast) {
    case 1:
        return componentEditing ? std::pair{Grey(214), Grey(180)} : std::pair{Grey(234), Grey(204)};
    case 2:
        return {Grey(204), Grey(140)};
    default:
        return {Grey(164), Grey(10)};
    }
}

struct TGridLines {
    // Positions and Major run in parallel, one entry per grid line at the same index.
    std::vector<int> Positions; // pixels
    std::vector<bool> Major;
};

TGridLines Lines(double loPixel, double hiPixel, float scale, int offset, float origin, int step,
                 int interval) {
    TGridLines lines;
    const TIndexRange r = IndexRange(loPixel, hiPixel, scale, offset, origin, step);
    for (long long k = r.First; k <= r.Last; ++k) {
        // Example: origin 0, k 5, step 10, scale 2 and offset 3 give pixel 103.
        const double pixel = std::nearbyint((double(origin) + double(k) * step) * scale + offset);
        // Dropping these lines, and NaN, keeps the int conversion below in range.
        if (!(std::abs(pixel) < kPixelLimit)) continue; // beyond any view
        lines.Positions.push_back(int(pixel));
        lines.Major.push_back(IsMajor(k, interval));
    }
    return lines;
}

void AddCross(QVector<QLine>& lines, QVector<QPoint>& points, int x, int y, int half) {
    // A half of 0 gives a single point; minor crosses get this whenever the spacing is below 48
    // pixels.
    if (half <= 0) {
        points.append(QPoint(x, y));
        return;
    }
    lines.append(QLine(x - half, y, x + half, y));
    lines.append(QLine(x, y - half, x, y + half));
}

// Points and one-pixel lines (level or upright) of one colour, drawn after the ones before.
struct TGridMarks {
    QColor Colour;
    QVector<QPoint> Points;
    QVector<QLine> Lines;
};

// The marks written straight into the image: the pixels QPainter's aliased cosmetic pen sets
// (both ends of a line included), at a fraction of its cost per point.
void WriteMarks(const TDirectTarget& target, const QRect& clip, const TGridMarks& marks) {
    // DrawMarks calls this only after checking that Dx and Dy are whole numbers, so these casts
    // are exact.
    const int dx = int(target.Dx), dy = int(target.Dy);
    const QRgb colour = marks.Colour.rgb();
    auto row = [&](int y) {
        return reinterpret_cast<QRgb*>(target.Bits + qsizetype(y) * target.Stride);
    };
    TDirectTarget clipped = target;
    // A copy carrying the caller's clip, so InClip tests points against it.
    clipped.Clip = clip;
    for (const QPoint& p : marks.Points) {
        const int x = p.x() + dx, y = p.y() + dy;
        if (clipped.InClip(x, y)) row(y)[x] = colour;
    }
    for (const QLine& line : marks.Lines) {
        // The ends are ordered so either direction works, then clamped to the clip; both ends are
        // drawn.
        const int x1 = std::max(std::min(line.x1(), line.x2()) + dx, clip.left());
        const int x2 = std::min(std::max(line.x1(), line.x2()) + dx, clip.right());
        const int y1 = std::max(std::min(line.y1(), line.y2()) + dy, clip.top());
        const int y2 = std::min(std::max(line.y1(), line.y2()) + dy, clip.bottom());
        if (x1 > x2 || y1 > y2) continue;
        // A level line is one filled run. Any other line is treated as upright, and only column x1
        // is written.
        if (y1 == y2) {
            std::fill(row(y1) + x1, row(y1) + x2 + 1, colour);
        } else {
            for (int y = y1; y <= y2; ++y)
                row(y)[x1] = colour;
        }
    }
}

// Draws the passes in turn, clipped to area: straight into the image when the painter allows
// it (whole-pixel translation only), else with QPainter.
void DrawMarks(QPainter& painter, const QRect& area, const std::vector<TGridMarks>& passes) {
    // The translation must be integral and below 1e9 so that the int casts below are exact.
    auto whole = [](double v) { return std::abs(v) < 1e9 && v == std::trunc(v); };
    TDirectTarget target;
    if (DirectTargetOf(painter, target) && whole(target.Dx) && whole(target.Dy)) {
        // The area is in painter coordinates; it is moved to device pixels and cut to the target's
        // clip.
        const QRect clip = target.Clip & area.translated(int(target.Dx), int(target.Dy));
        if (clip.isEmpty()) return;
        for (const TGridMarks& marks : passes)
            WriteMarks(target, clip, marks);
        return;
    }
    // save and restore undo the antialiasing and clip changes made for the grid.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(area, Qt::IntersectClip);
    for (const TGridMarks& marks : passes) {
        // Width 0 is QPainter's cosmetic pen: one pixel whatever the transform.
        painter.setPen(QPen(marks.Colour, 0));
        if (!marks.Points.isEmpty())
            painter.drawPoints(marks.Points.constData(), int(marks.Points.size()));
        if (!marks.Lines.isEmpty()) painter.drawLines(marks.Lines);
    }
    painter.restore();
}

TGridMarks DotGrid(const TGridLines& columns, const TGridLines& rows, double spacing,
                   int contrast) {
    // (Crosses of a grid wider than a million pixels would lie beyond any view anyway.)
    const int s = int(std::min(spacing, 1e6));
    // Example: s = 48 gives minor half 1 and major half 6; s = 10 gives minor 0 (a point) and
    // major 1, raised to 2.
    const int minorHalf = s / 48;
    int majorHalf = s / 8;
    if (s < 16 && majorHalf < 2) majorHalf = 2;
    TGridMarks marks;
    marks.Colour = DotColour(contrast);
    // Only points are reserved; at small spacing every minor mark is a point.
    marks.Points.reserve(int(columns.Positions.size() * rows.Positions.size()));
    for (size_t j = 0; j < rows.Positions.size(); ++j)
        for (size_t i = 0; i < columns.Positions.size(); ++i) {
            // A cross is major only where both its column and its row are major.
            const bool major = columns.Major[i] && rows.Major[j];
            AddCross(marks.Lines, marks.Points, columns.Positions[i], rows.Positions[j],
                     major ? majorHalf : minorHalf);
        }
    return marks;
}

// The normal lines, then the major ones over them.
std::vector<TGridMarks> LineGrid(const TGridLines& columns, const TGridLines& rows,
                                 const QRect& area, const TGridRequest& request) {
    const auto [normal, major] =
        LineColours(request.Settings.Kontrast, request.Mode, request.ComponentEditing);
    // The aliased engine draws each major line again one pixel to the right or below.
    const bool doubled = request.Mode == TRenderMode::Aliased;
    std::vector<TGridMarks> passes(2);
    passes[0].Colour = normal;
    passes[1].Colour = major;
    for (size_t i = 0; i < columns.Positions.size(); ++i) {
        const int x = columns.Positions[i];
        auto& list = passes[columns.Major[i] ? 1 : 0].Lines;
        // Each line runs the whole height or width of the area.
        list.append(QLine(x, area.top(), x, area.bottom()));
        if (columns.Major[i] && doubled)
            list.append(QLine(x + 1, area.top(), x + 1, area.bottom()));
    }
    for (size_t j = 0; j < rows.Positions.size(); ++j) {
        const int y = rows.Positions[j];
        auto& list = passes[rows.Major[j] ? 1 : 0].Lines;
        list.append(QLine(area.left(), y, area.right(), y));
        if (rows.Major[j] && doubled) list.append(QLine(area.left(), y + 1, area.right(), y + 1));
    }
    return passes;
}

} // namespace

bool GridVisible(float zoom, int gridStep) {
    return gridStep > 0 && GridSpacingPixels(zoom, gridStep) >= kMinGridSpacingPixels;
}

int MajorInterval(int markierung) {
    switch (markierung) {
    case 1:
        return 4;
    case 2:
        return 5;
    case 3:
        return 10;
    default:
        return 0;
    }
}

void DrawGrid(QPainter& painter, const TViewTransform& view, const TGridRequest& request) {
    // A contrast of 0 or less means no grid.
    if (request.Settings.Kontrast <= 0 || request.Area.isEmpty()) return;
    // The x and y scales are checked separately; either one too small hides the grid.
    if (!GridVisible(view.ScaleX, request.GridStep) || !GridVisible(view.ScaleY, request.GridStep))
        return;
    // The grid is drawn right after the background's fill.
    ClearUpperVectorHalves();
    const int interval = MajorInterval(request.Settings.Markierung);
    const QRect& area = request.Area;
    // The upper bound is right + 1 so that the far edge of the last pixel column is covered.
    const TGridLines columns = Lines(area.left(), area.right() + 1, view.ScaleX, view.OffsetX,
                                     request.Origin.X, request.GridStep, interval);
    const TGridLines rows = Lines(area.top(), area.bottom() + 1, view.ScaleY, view.OffsetY,
                                  request.Origin.Y, request.GridStep, interval);

    if (request.Settings.Punktraster)
        DrawMarks(painter, area,
                  {DotGrid(columns, rows, GridSpacingPixels(view.ScaleX, request.GridStep),
                           request.Settings.Kontrast)});
    else
        DrawMarks(painter, area, LineGrid(columns, rows, area, request));
}

TRPoint SnapToGrid(TRPoint p, TRPoint origin, int gridStep) {
    if (gridStep < 1) return p;
    // Example: origin 5, step 10, v 23 give (23 - 5) / 10 = 1.8, which rounds to 2, so the result
    // is 25. Halves follow the current rounding mode, ties to even by default.
    auto snap = [gridStep](float v, float o) {
        return float(double(o) + std::nearbyint((double(v) - o) / gridStep) * gridStep);
    };
    return {snap(p.X, origin.X), snap(p.Y, origin.Y)};
}

} // namespace velto
