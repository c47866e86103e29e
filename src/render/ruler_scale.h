#pragma once
// Where the rulers put their ticks and labels. Ruler units are millimetres times the page's
// scale factor; ticks are counted from the page origin and labelled with their distance from it.
#include <QString>
#include <functional>
#include <vector>

namespace velto {

struct TRulerInput {
    float Zoom = 0.2f;          // pixels per drawing unit
    double ScaleFactor = 1.0;   // page scale
    float Origin = 0;           // page origin on this axis, drawing units
    int Offset = 0;             // ruler pixel of drawing coordinate 0
    int Length = 0;             // ruler length in pixels
    // Width of a label in pixels; without it labels are measured as 6 pixels per character.
    std::function<int(const QString&)> TextWidth;
};

struct TRulerTick {
    int Pixel = 0;
    int Level = 0;     // 0 plain, 1 every fifth, 2 labelled
    QString Label;     // empty unless labelled
};

struct TRulerScale {
    double Step = 1;       // ruler units between ticks (0.1 when in tenths)
    int LabelEvery = 0;    // labels at every 1st, 5th or 10th tick; 0 none fit
    std::vector<TRulerTick> Ticks;  // the ticks inside the ruler, left to right
};

// The tick step: the first of 1, 2, 10, 20, 100, 200, ... 2000000 ruler units that is not
// smaller than the units covering 12 pixels; tenths when that is 1, the scale is below 1 and a
// unit is wider than 80 pixels.
double RulerStep(float zoom, double scaleFactor);
TRulerScale ComputeRulerScale(const TRulerInput& input);

} // namespace velto
