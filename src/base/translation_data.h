#pragma once
// The lines of the built-in translation table, in table order (generated data, see
// translation_data.cpp).
#include <span>

namespace velto {

std::span<const char16_t* const> BuiltInTranslationLines();

} // namespace velto
