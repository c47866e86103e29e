/*
 * Computes the tick layout for one ruler axis. RulerStep picks a round step so that ticks stay at
 * least about 12 pixels apart. ComputeRulerScale then finds the whole tick numbers that fall
 * inside the ruler. It formats a label for each one and picks the sparsest labelling where the
 * widest label still fits. Bad or extreme input, such as a scale that is not positive, an origin
 * that is not a number, or too many ticks, leaves the result without ticks instead of failing.
 */
#include "render/ruler_scale.h"

#include "render/status_texts.h"
#include "model/view_context.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace velto {
namespace {

constexpr double kMinTickPixels = 12;
constexpr double kTenthsFromPixels = 80;
constexpr double kLargestStep = 2000000;
// Tick numbers beyond this would not fit the arithmetic of tick positions.
constexpr double kMaxTickIndex = 1e15;

double SafeScale(double scaleFactor) {
    // A scale that is NaN, infinite, zero or negative is treated as 1.
    return std::isfinite(scaleFactor) && scaleFactor > 0 ? scaleFactor : 1.0;
}

// Pixels of one ruler unit.
double UnitPixels(float zoom, double scaleFactor) {
    // For example, zoom 0.2 with scale 1 gives 2 pixels per ruler unit.
    return zoom * 10.0 / SafeScale(scaleFactor);
}

QString LabelText(double value, int decimals) {
    const double factor = std::pow(10.0, decimals);
    // The sign is dropped because labels show distance from the origin: value -12.34 with one
    // decimal becomes 123.4, rounds to 123, and shows as 12.3.
    const double rounded = std::nearbyint(std::fabs(value) * factor) / factor;
    return QLocale().toString(rounded, 'g', 15);
}

} // namespace

double RulerStep(float zoom, double scaleFactor) {
    const double unitPixels = UnitPixels(zoom, scaleFactor);
    // The negated comparison also catches NaN.
    if (!(unitPixels > 0) || !std::isfinite(unitPixels)) return kLargestStep;
    const double needed = kMinTickPixels / unitPixels;
    double step = kLargestStep;
    // With 2 pixels per unit, 6 units are needed: 1 and 2 fall short and 10 is chosen. If even
    // 2000000 falls short, step keeps its initial value.
    for (double decade = 1; decade <= kLargestStep / 2; decade *= 10) {
        if (decade >= needed) {
            step = decade;
            break;
        }
        if (decade * 2 >= needed) {
            step = decade * 2;
            break;
        }
    }
    // For example, zoom 5 with scale 0.5 gives 100 pixels per unit, so step 1 becomes 0.1, with
    // ticks 10 pixels apart.
    if (step == 1 && SafeScale(scaleFactor) < 1 && unitPixels > kTenthsFromPixels) step = 0.1;
    return step;
}

TRulerScale ComputeRulerScale(const TRulerInput& input) {
    TRulerScale scale;
    scale.Step = RulerStep(input.Zoom, input.ScaleFactor);
    const double unitPixels = UnitPixels(input.Zoom, input.ScaleFactor);
    const double tickPixels = scale.Step * unitPixels;
    if (!(tickPixels > 0) || !std::isfinite(tickPixels) || input.Length <= 0) return scale;

    // Tick k lies at origin + k * step; only those inside the ruler.
    const double originPixel = double(input.Origin) * input.Zoom + input.Offset;
    // These are the smallest and largest k whose pixel lies in 0..Length-1. With the origin at
    // pixel 25, ticks 20 pixels apart and Length 100, k runs from -1 (pixel 5) to 3 (pixel 85).
    const double firstTick = std::ceil((0 - originPixel) / tickPixels);
    const double lastTick = std::floor((input.Length - 1 - originPixel) / tickPixels);
    // A damaged origin far out (or not a number) leaves the ruler without ticks.
    if (!(std::abs(firstTick) < kMaxTickIndex && std::abs(lastTick) < kMaxTickIndex)) return scale;
    const long long first = (long long)firstTick, last = (long long)lastTick;
    // More than 100000 ticks are refused, which bounds both loops and the label vector.
    if (last < first || last - first > 100000) return scale;

    const int decimals = CoordinateDecimals(SafeScale(input.ScaleFactor));
    auto width = [&](const QString& text) {
        return input.TextWidth ? input.TextWidth(text) : 6 * int(text.size());
    };
    std::vector<QString> labels;
    int widest = 0;
    for (long long k = first; k <= last; ++k) {
        labels.push_back(LabelText(double(k) * scale.Step, decimals));
        widest = std::max(widest, width(labels.back()));
    }
    const int needed = widest + 2 * width(QStringLiteral(" "));
    // The widest label plus two space widths must fit between labelled ticks. With ticks 20 pixels
    // apart and 42 pixels needed, 5 is chosen. If even 10 ticks is too little space, LabelEvery
    // stays 0.
    for (int every : {1, 5, 10})
        if (every * tickPixels >= needed) {
            scale.LabelEvery = every;
            break;
        }

    for (long long k = first; k <= last; ++k) {
        TRulerTick tick;
        tick.Pixel = RoundToPixel(originPixel + double(k) * tickPixels);
        // Counting from k, so the origin tick is labelled whenever labels fit; negative multiples
        // give a remainder of 0 too.
        if (scale.LabelEvery > 0 && k % scale.LabelEvery == 0) {
            tick.Level = 2;
            tick.Label = labels[size_t(k - first)];
        } else if (k % 5 == 0) {
            tick.Level = 1;
        }
        scale.Ticks.push_back(tick);
    }
    return scale;
}

} // namespace velto
