#pragma once
// Lengths and numbers as the properties panel shows and reads them. Elements keep lengths in
// drawing units (0.1 mm on paper); the panel shows them in the page's scale units: 1 mm on paper
// is s units of the page's unit, so shown = internal / 10 * s and internal = shown * 10 / s.
#include <QString>
#include <optional>

namespace velto {

// The page scale the panel shows lengths in.
struct TPanelScale {
    double Factor = 1.0;              // s: 1 mm on paper = s units
    QString Unit = QStringLiteral("mm");
};

double ShownLength(double internal, double scale);
double InternalLength(double shown, double scale);

// A number with two decimals in the local number format.
QString FormatLength(double shown);
// A number in the local format with at most the given decimals (trailing zeros dropped).
QString FormatNumber(double value, int decimals);
// Two shown lengths count as different when they differ after rounding to two decimals.
bool LengthsDiffer(double a, double b);

// Reads a number typed in the local format; a "." or "," is taken as the decimal separator when
// the local format does not read the text. Nothing for text that is no finite number.
std::optional<double> ReadNumber(const QString& text);

// The limits a masked number field puts on what is typed.
enum class TNumberRule {
    Plain,    // taken as typed
    Position, // 0 .. 1200 * s
    Size,     // 0.01 * s .. 1200 * s (diameters, rectangle sides)
    Percent,  // 0 .. 100
};
// value corrected by the rule's limits (s = the page scale factor).
double ClampNumber(double value, TNumberRule rule, double scale);

// The unit label of fields counted in drawing units: " [1/" + n + " " + unit + "]" with
// n = round(1000 / s) / 100.
QString DrawingUnitLabel(const TPanelScale& scale);

} // namespace velto
