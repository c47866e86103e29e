#pragma once
// The lines of the built-in translation table, in table order. The texts live in
// translation_data.cpp, one table line per source line, so they can be edited in place.
#include <span>

namespace velto {

std::span<const char16_t* const> BuiltInTranslationLines();

} // namespace velto
