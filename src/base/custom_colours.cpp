/*
 * Reads and writes the custom colour lines, with Key building each slot's "ColorA=" to "ColorP="
 * prefix.
 */
#include "base/custom_colours.h"

namespace velto {
namespace {

QString Key(int slot) {
    return QStringLiteral("Color") + QChar(u'A' + slot) + QLatin1Char('=');
}

} // namespace

TCustomColourSlots ParseCustomColours(const QStringList& lines) {
    TCustomColourSlots found;
    for (const QString& line : lines) {
        for (int slot = 0; slot < kCustomColourCount; ++slot) {
            const QString key = Key(slot);
            if (!line.startsWith(key, Qt::CaseInsensitive)) continue;
            const QString digits = line.mid(key.size()).trimmed();
            bool ok = false;
            const uint value = digits.toUInt(&ok, 16);
            // A line counts only with exactly six hex digits. A later good line for the same slot
            // overrides an earlier one, and the first matching key ends the slot search either
            // way.
            if (ok && digits.size() == 6) found[size_t(slot)] = int32_t(value);
            break;
        }
    }
    return found;
}

QStringList CustomColourLines(const std::array<int32_t, kCustomColourCount>& colours) {
    QStringList lines;
    for (int slot = 0; slot < kCustomColourCount; ++slot)
        lines.append(Key(slot) + QStringLiteral("%1").arg(uint(colours[size_t(slot)]) & 0xFFFFFFu,
                                                          6, 16, QLatin1Char('0')).toUpper());
    return lines;
}

} // namespace velto
