/*
 * Turns lengths and angles into measure values rounded to a decimal factor, then writes them in
 * shortest decimal form with a chosen separator and frames them with the diameter sign, prefix and
 * suffix.
 */
#include "model/dimension_text.h"

#include <QLocale>
#include <cmath>
#include <numbers>

namespace velto {

int UsableDecimalFactor(int decimalFactor) {
    return decimalFactor < 1 ? 1 : decimalFactor;
}

double LengthMeasure(double lengthUnits, double scaleFactor, int decimalFactor) {
    const double factor = UsableDecimalFactor(decimalFactor);
    // Example: factor 100, length 123 units, scale 1 gives nearbyint(100 / 10 * 123) / 100 = 1230
    // / 100 = 12.3.
    return std::nearbyint(factor / 10.0 * lengthUnits * scaleFactor) / factor;
}

double AngleBetweenLegs(TRPoint end1, TRPoint end2, TRPoint vertex) {
    double degrees =
        (ScreenAngle(vertex, end2) - ScreenAngle(vertex, end1)) * 180.0 / std::numbers::pi;
    // A negative difference of the two leg angles is raised by one full turn.
    if (degrees < 0) degrees += 360.0;
    return degrees;
}

double AngleMeasure(double degrees, int decimalFactor) {
    const double factor = UsableDecimalFactor(decimalFactor);
    return std::nearbyint(factor * degrees) / factor;
}

QString FormatMeasure(double value, QChar decimalSeparator, bool decimalPoint) {
    if (!std::isfinite(value)) return {};
    if (value == 0) value = 0; // no "-0"
    // 'f' with the shortest precision: no exponent, no trailing zeros, "." as separator.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    text.replace(QLatin1Char('.'), decimalSeparator);
    // Runs after the separator is set, so a "," separator also becomes ".".
    if (decimalPoint) text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

QString ComposeMeasureText(bool diameterSign, const QString& prefix, const QString& measure,
                           const QString& suffix) {
    return (diameterSign ? kDiameterSign : QString()) + prefix + measure + suffix;
}

QChar SystemDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    // An empty locale decimal point falls back to ".".
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

} // namespace velto
