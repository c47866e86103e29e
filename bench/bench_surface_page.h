/*
 * Builds a reproducible page of mixed schematic elements from one fixed-seed Mersenne Twister.
 * MakeDensePage seeds the generator once and asks MakeFigure for each index, so an element's kind
 * depends only on its index, while its points, sizes and styles depend on every draw made before
 * it. Somewhere, Nodes, Uniform and Pick all draw from that shared generator, so adding, removing
 * or reordering a draw in any maker shifts every later element of the page.
 */
#pragma once
// A dense page for the drawing-surface benchmarks: 5,000 reproducible mixed elements on an A4
// landscape page (polylines, polygons, Bezier curves, circles, rectangles, junction points,
// and 1,000 texts), a few per square centimetre like a crowded schematic.
#include "document/page.h"
#include "model/bezier.h"
#include "model/kreis.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/lpunkt.h"
#include "model/polygon.h"
#include "model/text.h"

#include <algorithm>
#include <memory>
#include <random>

namespace velto::bench {

using TRandom = std::mt19937;

inline float Uniform(TRandom& r, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(r);
}
// Both ends are included, so Pick(r, 0, 1) is true about half the time.
inline int Pick(TRandom& r, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(r);
}

// Keeps a margin of 50 inside the 2970 x 2100 page.
inline TRPoint Somewhere(TRandom& r) {
    return {Uniform(r, 50, 2920), Uniform(r, 50, 2050)};
}

// Each step moves along one axis only, clamped to the page edge; a count of 0 gives no points.
inline std::vector<TRPoint> Nodes(TRandom& r, int count) {
    std::vector<TRPoint> nodes;
    TRPoint p = Somewhere(r);
    for (int i = 0; i < count; ++i) {
        nodes.push_back(p);
        // Schematic wiring: mostly right angles, 2 to 20 mm long.
        if (Pick(r, 0, 1))
            p.X = std::clamp(p.X + Uniform(r, -200, 200), 0.0f, 2970.0f);
        else
            p.Y = std::clamp(p.Y + Uniform(r, -200, 200), 0.0f, 2100.0f);
    }
    return nodes;
}

// Indices divisible by 5 become texts, so cases 0 and 5 below are never reached and default serves
// index 9 only: per ten indices, two texts, three polylines, one rectangle, one ellipse, one
// polygon, one Bezier-or-junction and one two-point line.
inline TElementPtr MakeFigure(TRandom& r, int index) {
    if (index % 5 == 0) { // 1,000 texts
        auto text = std::make_unique<TText>(1);
        const QString captions[] = {"R12",      "4k7",     "K3",    "100nF",
                                    "Motor M1", "L1 230V", "X2:14", "Emergency stop",
                                    "-Q1",      "PE"};
        text->SetText(captions[Pick(r, 0, 9)]);
        text->SetHeight(Pick(r, 25, 50));
        text->PlaceAt(Somewhere(r));
        text->Refit();
        return text;
    }
    switch (index % 10) {
    case 1:
    case 3:
    case 6: {
        auto line = std::make_unique<TPolyLine>();
        line->Points = Nodes(r, Pick(r, 2, 5));
        // Width 2 for three lines in four, otherwise 5.
        line->LineWidth = Pick(r, 0, 3) ? 2 : 5;
        if (Pick(r, 0, 5) == 0) line->EndStyle = uint8_t(Pick(r, 1, 11));
        return line;
    }
    case 2: {
        const TRPoint c = Somewhere(r);
        const float w = Uniform(r, 30, 200), h = Uniform(r, 30, 150);
        auto rect = std::make_unique<TRechteck>(TRRect{c.X, c.Y, c.X + w, c.Y + h});
        rect->NoFill = Pick(r, 0, 2) != 0;
        return rect;
    }
    case 4:
        return TKreis::FromCentre(Somewhere(r), Uniform(r, 10, 80), Uniform(r, 10, 80));
    case 7: {
        auto polygon = std::make_unique<TPolygon>();
        polygon->Points = Nodes(r, Pick(r, 3, 5));
        polygon->NoFill = false;
        polygon->FillColor = 0xE0F0FF;
        polygon->FillStyle = uint8_t(Pick(r, 0, 1) ? 0 : 2);
        polygon->HatchWidth = 1;
        polygon->HatchDistance = 20;
        return polygon;
    }
    case 8: {
        // A quarter of these are Bezier curves, the rest junction points.
        if (Pick(r, 0, 3) == 0) {
            auto curve = std::make_unique<TBezier>();
            curve->Points = Nodes(r, 4);
            return curve;
        }
        return std::make_unique<TLoetpunkt>(Somewhere(r));
    }
    default: {
        auto line = std::make_unique<TPolyLine>();
        line->Points = Nodes(r, 2);
        return line;
    }
    }
}

// The dense page: 5,000 elements, 1,000 of them texts.
inline std::unique_ptr<TPage> MakeDensePage(int count = 5000) {
    auto page = std::make_unique<TPage>();
    TRandom random(20240601);
    for (int i = 0; i < count; ++i)
        page->Append(MakeFigure(random, i));
    return page;
}

} // namespace velto::bench
