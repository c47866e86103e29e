/*
 * Converts between drawing units and shown lengths, formats and reads numbers in the local format
 * without group separators, and clamps typed values to limits that grow with the page scale
 * factor. ReadNumber tries the local format first and then the C locale after turning commas into
 * dots, so either separator is accepted. DrawingUnitLabel derives the label of drawing-unit fields
 * from the same factor that ShownLength and InternalLength use.
 */
#include "properties/number_entry.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace velto {
namespace {

// Paper limits in millimetres. ClampNumber multiplies them by the scale factor so that they apply
// to shown values.
constexpr double kMaxPaperMillimetres = 1200;
constexpr double kMinPaperMillimetres = 0.01;

// The local number format without group separators, which would only get in the way of typing
// (and would read "1,2,3" as a number).
QLocale NumberLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

} // namespace

double ShownLength(double internal, double scale) {
    // Example: 250 drawing units at s = 2 show as 250 / 10 * 2 = 50.
    return internal / 10.0 * scale;
}

double InternalLength(double shown, double scale) {
    // A zero scale is treated as 1, which avoids a division by zero.
    return scale != 0 ? shown * 10.0 / scale : shown * 10.0;
}

QString FormatLength(double shown) {
    return NumberLocale().toString(shown, 'f', 2);
}

QString FormatNumber(double value, int decimals) {
    const double power = std::pow(10.0, decimals);
    // Rounds to the given decimals first, then prints with up to 15 significant digits so that
    // trailing zeros vanish: 1.2345 with 2 decimals gives 1.23, and 2.5 stays 2.5.
    return NumberLocale().toString(std::round(value * power) / power, 'g', 15);
}

bool LengthsDiffer(double a, double b) {
    // Compares in hundredths: 1.004 and 1.001 both round to 100 and count as equal.
    return std::llround(a * 100) != std::llround(b * 100);
}

std::optional<double> ReadNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = NumberLocale().toDouble(trimmed, &ok);
    if (!ok) {
        // Fallback for the other separator: in a locale with a decimal point, "1,5" fails above,
        // becomes "1.5" here and is read as 1.5.
        QString c = trimmed;
        c.replace(QLatin1Char(','), QLatin1Char('.'));
        value = QLocale::c().toDouble(c, &ok);
    }
    // Unreadable text and non-finite results both give nothing.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

double ClampNumber(double value, TNumberRule rule, double scale) {
    switch (rule) {
    case TNumberRule::Plain:
        return value;
    case TNumberRule::Position:
        return std::clamp(value, 0.0, kMaxPaperMillimetres * scale);
    case TNumberRule::Size:
        // Size keeps a positive lower bound: at s = 1, 0 becomes 0.01 and 1500 becomes 1200.
        if (value > kMaxPaperMillimetres * scale) return kMaxPaperMillimetres * scale;
        return std::max(value, kMinPaperMillimetres * scale);
    case TNumberRule::Percent:
        return std::clamp(value, 0.0, 100.0);
    }
    // Reached only for a value outside the enum's named cases.
    return value;
}

QString DrawingUnitLabel(const TPanelScale& scale) {
    // Example: s = 4 gives round(1000 / 4) / 100 = 2.5, so the label reads " [1/2.5 mm]". A
    // non-positive factor falls back to 10.
    const double n = scale.Factor > 0 ? std::round(1000.0 / scale.Factor) / 100.0 : 10.0;
    return QStringLiteral(" [1/") + NumberLocale().toString(n, 'g', 15) + QLatin1Char(' ') +
           scale.Unit + QLatin1Char(']');
}

} // namespace velto
