#pragma once
// The next free number of an identifier prefix on a page: what a component with automatic
// numbering takes when it is placed from the library or switched to automatic numbering.
#include "model/element.h"
#include "model/view_context.h"

#include <QString>
#include <cstdint>

namespace velto {

class TBauteil;

// The largest number among the components of the list (also inside groups and inside
// components) that carry prefix: a component with automatic numbering counts its number when
// its base (variables expanded) equals prefix; any other component splits its identifier into
// prefix and trailing digits and counts the digits when the prefix matches. 0 when none does;
// negative numbers never count.
int32_t NextFreeNumber(const TElementList& elements, const QString& prefix,
                       const TTextVariableResolver& resolve = {});

// The number after largest, held at the largest 32-bit value instead of wrapping round.
int32_t NumberAfter(int32_t largest);

// Numbers a component just put onto the list (it must be in it): when it has automatic
// numbering its number becomes the next free one of its base, not counting itself; then every
// component nested in its symbol with automatic numbering is numbered the same way, one after
// the other (each counts those numbered before it).
void NumberPlacedComponent(const TElementList& elements, TBauteil& component,
                           const TTextVariableResolver& resolve = {});

} // namespace velto
