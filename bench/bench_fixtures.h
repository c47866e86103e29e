#pragma once
// Reproducible pages of mixed figures for the benchmarks. Each element kind contributes a maker;
// circles, rectangles, texts and the other kinds join by adding their makers to the list.
#include "model/bezier.h"
#include "model/polyline.h"
#include "model/element.h"
#include "model/polygon.h"
#include "model/view_context.h"

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace velto::bench {

using TRandom = std::mt19937;
// Makes one figure somewhere inside the area (drawing units).
using TFigureMaker = std::function<TElementPtr(TRandom&, const TRRect& area)>;

// A4 landscape in drawing units.
inline constexpr TRRect kPageArea{0, 0, 2970, 2100};

inline float Uniform(TRandom& random, float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
}

inline int Pick(TRandom& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// Nodes of a small figure the way schematics have them: a few segments of 2 to 20 mm.
inline std::vector<TRPoint> RandomNodes(TRandom& random, const TRRect& area, int count) {
    std::vector<TRPoint> nodes;
    TRPoint p{Uniform(random, area.Left, area.Right), Uniform(random, area.Top, area.Bottom)};
    for (int i = 0; i < count; ++i) {
        nodes.push_back(p);
        p.X = std::clamp(p.X + Uniform(random, -200, 200), area.Left, area.Right);
        p.Y = std::clamp(p.Y + Uniform(random, -200, 200), area.Top, area.Bottom);
    }
    return nodes;
}

inline int RandomWidth(TRandom& random) {
    const int widths[] = {2, 2, 2, 2, 1, 3, 5, 10};
    return widths[Pick(random, 0, 7)];
}

inline TElementPtr MakePolyLine(TRandom& random, const TRRect& area) {
    auto line = std::make_unique<TPolyLine>();
    line->Points = RandomNodes(random, area, Pick(random, 2, 6));
    line->LineWidth = RandomWidth(random);
    line->LineStyle = uint8_t(Pick(random, 0, 3) == 0 ? Pick(random, 1, 6) : 0);
    if (Pick(random, 0, 3) == 0) line->EndStyle = uint8_t(Pick(random, 1, 11));
    if (Pick(random, 0, 7) == 0) line->StartStyle = uint8_t(Pick(random, 1, 11));
    line->ArrowSize = Pick(random, 0, 5);
    line->TwoColor = Pick(random, 0, 9) == 0;
    return line;
}

inline TElementPtr MakePolygon(TRandom& random, const TRRect& area) {
    auto polygon = std::make_unique<TPolygon>();
    polygon->Points = RandomNodes(random, area, Pick(random, 3, 6));
    polygon->LineWidth = RandomWidth(random);
    polygon->NoFill = Pick(random, 0, 1) == 0;
    polygon->FillStyle = uint8_t(Pick(random, 0, 7));
    polygon->FillColor = Pick(random, 0, 1) ? 0xFFFFFF : 0x80C0FF;
    polygon->HatchWidth = 1;
    polygon->HatchDistance = 20;
    return polygon;
}

inline TElementPtr MakeBezier(TRandom& random, const TRRect& area) {
    auto curve = std::make_unique<TBezier>();
    curve->Points = RandomNodes(random, area, Pick(random, 0, 1) ? 4 : 7);
    curve->LineWidth = RandomWidth(random);
    if (Pick(random, 0, 3) == 0) curve->EndStyle = uint8_t(Pick(random, 1, 11));
    return curve;
}

// The makers of the line figures: polylines weigh most, as on real pages.
inline std::vector<TFigureMaker> LineFigureMakers() {
    return {MakePolyLine, MakePolyLine, MakePolyLine, MakePolygon, MakeBezier};
}

// count figures picked from the makers in turn of a seeded random choice.
inline TElementList MakeMixedFigures(int count, const std::vector<TFigureMaker>& makers,
                                     uint32_t seed = 1, const TRRect& area = kPageArea) {
    TRandom random(seed);
    TElementList list;
    list.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const TFigureMaker& maker = makers[size_t(Pick(random, 0, int(makers.size()) - 1))];
        list.push_back(maker(random, area));
    }
    return list;
}

// The view that shows the whole page in a width x height pixel image.
inline TViewTransform FitToPage(int width, int height, const TRRect& page = kPageArea) {
    const float zoom =
        std::min(width / (page.Right - page.Left), height / (page.Bottom - page.Top));
    return {zoom, zoom, 0, 0};
}

} // namespace velto::bench
