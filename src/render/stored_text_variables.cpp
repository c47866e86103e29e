/*
 * Builds a resolver that keeps no state: a text with variables and a non-empty stored display text
 * shows that text, and any other text shows the given source.
 */
#include "render/stored_text_variables.h"

#include "model/text.h"

namespace velto {

TTextVariableResolver StoredTextVariables() {
    return [](const TText& text, const QString& source) {
        return text.HasVariables() && !text.DisplayText.isEmpty() ? text.DisplayText : source;
    };
}

} // namespace velto
