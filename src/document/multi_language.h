#pragma once
// Multi-language text: up to three variants (German, English, French) in one string, joined by
// carriage returns. Used for library page names and library descriptions of components.
#include <QString>

namespace velto {

// Variant k (0 German, 1 English, 2 French). A text without a carriage return is the same in
// every language; with one but not two, variants 1 and 2 are empty.
QString LanguageVariant(const QString& text, int language);

// The text with variant k replaced, always stored with both separators.
QString WithLanguageVariant(const QString& text, int language, const QString& variant);

// The display form: the variant of the language, or, while the multi-language display switch is
// on, the whole text with every carriage return shown as " +++ ".
QString LocalizedName(const QString& text, int language, bool multiLanguageDisplay);

} // namespace velto
