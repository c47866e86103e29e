#pragma once
// The user-variable block of drawing, page and form-sheet files: int32 count, then one string
// per variable holding name + "|" + value.
#include "model/record_context.h"
#include "document/document.h"

namespace velto {

inline constexpr int kMaxUserVariables = 30000;
inline constexpr int kMaxUserVariableEntry = 250; // characters of name + "|" + value

// Writes every variable with a non-empty name, in table order. Readers refuse more than 30000
// entries and entries over 250 characters, so the writer keeps within both limits: the first
// 30000 named variables, each entry cut to 250 characters.
void WriteUserVariables(TByteWriter& out, const TUserVariables& variables);

// Reads the block in the layout of ctx.Version (wide strings in 80, short strings before).
// More than 30000 entries or an entry over 250 characters is damage. Entries without "|" are
// skipped; the name is the text before the first "|", the value the text after it.
TUserVariables ReadUserVariables(TByteReader& in, const TReadContext& ctx);

} // namespace velto
