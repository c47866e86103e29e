/*
 * Splits a multi-language text at its first two carriage returns into three parts; lookup,
 * replacement and the display form all work on that split.
 */
#include "document/multi_language.h"

#include <array>

namespace velto {
namespace {

constexpr QChar kSeparator = u'\r';

// For example, a CR b CR c gives a, b and c, and a CR b gives a and two empty parts; a third
// separator stays inside variant 2.
std::array<QString, 3> variants(const QString& text) {
    const qsizetype first = text.indexOf(kSeparator);
    if (first < 0) return {text, text, text};
    const QString rest = text.mid(first + 1);
    const qsizetype second = rest.indexOf(kSeparator);
    if (second < 0) return {text.left(first), QString(), QString()};
    return {text.left(first), rest.left(second), rest.mid(second + 1)};
}

} // namespace

QString LanguageVariant(const QString& text, int language) {
    if (language < 0 || language > 2) language = 0;
    return variants(text)[language];
}

QString WithLanguageVariant(const QString& text, int language, const QString& variant) {
    std::array<QString, 3> all = variants(text);
    // A language outside 0 to 2 changes nothing, yet a plain text x still comes back as x CR x CR
    // x.
    if (language >= 0 && language <= 2) all[language] = variant;
    return all[0] + kSeparator + all[1] + kSeparator + all[2];
}

QString LocalizedName(const QString& text, int language, bool multiLanguageDisplay) {
    if (multiLanguageDisplay) return QString(text).replace(kSeparator, QStringLiteral(" +++ "));
    return LanguageVariant(text, language);
}

} // namespace velto
