/*
 * Turns drawing values into status-bar strings. Each formatter computes its number, chooses the
 * decimals from a rule on either the scale or the value itself, then formats with the current
 * QLocale. Decimal separators therefore follow the user's locale setting.
 */
#include "render/status_texts.h"

#include <QLocale>
#include <cmath>

namespace velto {
namespace {

// Round half to even, like every other rounding of the program.
double RoundEven(double v) { return std::nearbyint(v); }

// Counts integer digits by repeated division: 9 gives 1 and 1000 gives 4. The cap of 400 ends the
// loop for an infinite value, and NaN gives 1.
int DigitCount(double v) {
    v = std::fabs(v);
    int digits = 1;
    while (v >= 10 && digits < 400) {
        v /= 10;
        ++digits;
    }
    return digits;
}

QString Fixed(double v, int decimals) { return QLocale().toString(v, 'f', decimals); }

} // namespace

int CoordinateDecimals(double scaleFactor) {
    if (!std::isfinite(scaleFactor)) return 0;
    // Scale 1 gives round(1000) = 1000, 4 digits, so 1 decimal. Scale 0.1 gives 100, 3 digits, so
    // 2 decimals. Scale 100 gives 100000, 6 digits, which would be -1 and is clamped to 0.
    const int d = 5 - DigitCount(RoundEven(scaleFactor * 1000));
    return d > 0 ? d : 0;
}

QString CoordinateText(float value, float origin, double scaleFactor) {
    const double v = (double(value) - double(origin)) * scaleFactor / 10.0;
    return Fixed(v, CoordinateDecimals(scaleFactor));
}

int GridDecimals(double value) {
    if (!std::isfinite(value)) return 0;
    // 2.54 gives 254 against 10 * 25 = 250, so 2 decimals. 0.5 passes this test (50 = 50) but
    // fails the next, because half to even makes round(0.5) = 0, so 1 decimal.
    if (RoundEven(100 * value) != 10 * RoundEven(10 * value)) return 2;
    if (RoundEven(10 * value) != 10 * RoundEven(value)) return 1;
    return 0;
}

QString GridStepText(int gridStep, double scaleFactor, const QString& unitName) {
    const double v = gridStep / 10.0 * scaleFactor;
    return Fixed(v, GridDecimals(v)) + QLatin1Char(' ') + unitName;
}

QString ZoomFactorText(float zoom) { return Fixed(zoom * kZoomDisplayFactor, 2); }

QString ScaleText(double scaleFactor) {
    return QStringLiteral("1:") + QLocale().toString(scaleFactor, 'g', 15);
}

} // namespace velto
