#pragma once
// Text variables for views that cannot expand them: a text with variables shows what it showed
// when its drawing was saved (the stored display text); every other text shows its own text.
#include "model/view_context.h"

namespace velto {

TTextVariableResolver StoredTextVariables();

} // namespace velto
