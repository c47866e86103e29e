#pragma once
// The measure text of dimensions: the measured value, rounded to the chosen number of decimals,
// written in its shortest decimal form and framed by the diameter sign, prefix and suffix.
#include "base/geometry.h"

#include <QChar>
#include <QString>

namespace velto {

// The diameter sign put in front of the measure.
inline const QString kDiameterSign = QStringLiteral("\u00D8");

// A decimal factor below 1 (damaged records) counts as 1: no decimals.
int UsableDecimalFactor(int decimalFactor);

// Value of a length in drawing units (0.1 mm) on a page of the given scale:
// round(decimalFactor / 10 * length * scaleFactor) / decimalFactor, halves rounded to even like
// every other rounding of the program.
double LengthMeasure(double lengthUnits, double scaleFactor, int decimalFactor);

// Angle in degrees from leg 1 (vertex to end1) to leg 2 (vertex to end2), counter-clockwise on
// the screen, in [0, 360).
double AngleBetweenLegs(TRPoint end1, TRPoint end2, TRPoint vertex);
// round(decimalFactor * degrees) / decimalFactor.
double AngleMeasure(double degrees, int decimalFactor);

// The shortest decimal form of a value (no trailing zeros, no exponent, no group separators)
// with the given decimal separator; with decimalPoint every "," becomes ".". A value that is
// not finite gives an empty text.
QString FormatMeasure(double value, QChar decimalSeparator, bool decimalPoint);

// ("Ø" if diameterSign) + prefix + measure + suffix, without added separators.
QString ComposeMeasureText(bool diameterSign, const QString& prefix, const QString& measure,
                           const QString& suffix);

// The decimal separator of the locale in force (QLocale's default locale).
QChar SystemDecimalSeparator();

} // namespace velto
