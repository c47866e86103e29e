/*
 * Finds the largest number already used for an identifier prefix and gives newly placed components
 * with automatic numbering the next one. The recursive scans enter every element with members,
 * component symbols included. Numbering handles the placed component first, then the components
 * nested in its symbol in drawing order.
 */
#include "tools/next_free_number.h"

#include "model/bauteil.h"

#include <algorithm>
#include <limits>

namespace velto {
namespace {

void largestNumber(const TElementList& list, const QString& prefix,
                   const TTextVariableResolver& resolve, int32_t& largest) {
    for (const TElementPtr& element : list) {
        if (element->Kind == kindBauteil) {
            if (auto* component = dynamic_cast<TBauteil*>(element.get())) {
                const TIdentifierParts parts = component->IdentifierParts(resolve);
                // largest starts at 0 in NextFreeNumber, so negative numbers never win.
                if (parts.Prefix == prefix) largest = std::max(largest, parts.Number);
            }
        }
        if (const TElementList* members = element->Members())
            largestNumber(*members, prefix, resolve, largest);
    }
}

// Components nested in a symbol (through groups and components), in drawing order.
void nestedComponents(const TElementList& list, std::vector<TBauteil*>& out) {
    for (const TElementPtr& element : list) {
        if (element->Kind == kindBauteil)
            if (auto* component = dynamic_cast<TBauteil*>(element.get()))
                out.push_back(component);
        if (const TElementList* members = element->Members()) nestedComponents(*members, out);
    }
}

void numberOne(const TElementList& elements, TBauteil& component,
               const TTextVariableResolver& resolve) {
    if (!component.AutoNumber) return;
    // Out of the count while its own number is looked for.
    component.Number = -1;
    const QString base = component.IdentifierParts(resolve).Prefix;
    component.SetNumber(NumberAfter(NextFreeNumber(elements, base, resolve)), resolve);
}

} // namespace

int32_t NextFreeNumber(const TElementList& elements, const QString& prefix,
                       const TTextVariableResolver& resolve) {
    int32_t largest = 0;
    largestNumber(elements, prefix, resolve, largest);
    return largest;
}

int32_t NumberAfter(int32_t largest) {
    if (largest >= std::numeric_limits<int32_t>::max()) return largest;
    // Example: 7 gives 8, zero or a negative largest gives 1, and the largest 32-bit value stays
    // as it is.
    return std::max(largest, 0) + 1;
}

void NumberPlacedComponent(const TElementList& elements, TBauteil& component,
                           const TTextVariableResolver& resolve) {
    numberOne(elements, component, resolve);
    // All nested components are collected before any is numbered; each then scans the whole list,
    // which already holds the numbers given before it, so nested components with one base and
    // nothing above in between get consecutive numbers.
    std::vector<TBauteil*> nested;
    nestedComponents(*component.Symbol.Members(), nested);
    for (TBauteil* inner : nested) numberOne(elements, *inner, resolve);
}

} // namespace velto
