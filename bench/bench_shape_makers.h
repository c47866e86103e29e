#pragma once
// Makers of circles, arcs, pies, chords and rectangles for the mixed benchmark pages.
#include "bench_fixtures.h"
#include "model/kreis.h"
#include "model/rechteck.h"

#include <numbers>

namespace velto::bench {

// A frame of 2 to 30 mm somewhere inside the area.
inline TRRect RandomFrame(TRandom& random, const TRRect& area) {
    const float w = Uniform(random, 20, 300), h = Uniform(random, 20, 300);
    const float left = Uniform(random, area.Left, std::max(area.Left, area.Right - w));
    const float top = Uniform(random, area.Top, std::max(area.Top, area.Bottom - h));
    return {left, top, left + w, top + h};
}

// Ellipses and circles, a third of them arcs, chords or pies, some turned.
inline TElementPtr MakeKreis(TRandom& random, const TRRect& area) {
    auto circle = std::make_unique<TKreis>(RandomFrame(random, area));
    circle->LineWidth = RandomWidth(random);
    circle->NoFill = Pick(random, 0, 1) == 0;
    circle->FillStyle = uint8_t(Pick(random, 0, 7));
    if (Pick(random, 0, 2) == 0) {
        circle->ArcMode = Pick(random, arcOpen, arcPie);
        circle->SetAngles(Uniform(random, 0, 6.28f), Uniform(random, 0, 6.28f));
    }
    if (Pick(random, 0, 3) == 0)
        circle->Rotate(circle->Centre, Uniform(random, 0, float(std::numbers::pi)));
    return circle;
}

// Rectangles, some with rounded or chamfered corners, some turned.
inline TElementPtr MakeRechteck(TRandom& random, const TRRect& area) {
    auto rect = std::make_unique<TRechteck>(RandomFrame(random, area));
    rect->LineWidth = RandomWidth(random);
    rect->NoFill = Pick(random, 0, 1) == 0;
    rect->FillStyle = uint8_t(Pick(random, 0, 7));
    if (Pick(random, 0, 2) == 0) {
        rect->CornerStyle = Pick(random, cornerRounded, cornerChamfered);
        rect->SetCornerRadius(Uniform(random, 3, rect->MaximumRadius()));
    }
    if (Pick(random, 0, 5) == 0)
        rect->Rotate(rect->Corners[0], Uniform(random, 0, float(std::numbers::pi)));
    return rect;
}

inline std::vector<TFigureMaker> ShapeMakers() {
    return {MakeKreis, MakeRechteck};
}

// Line figures and shapes in the proportions of a schematic page.
inline std::vector<TFigureMaker> LineAndShapeMakers() {
    std::vector<TFigureMaker> makers = LineFigureMakers();
    makers.push_back(MakeKreis);
    makers.push_back(MakeRechteck);
    return makers;
}

} // namespace velto::bench
