#pragma once
// Counts the changes of the page lists of documents and of the element lists of pages (a page
// added, taken or moved; an element put in, taken or moved), from any thread. Lookups that
// remember where elements stand compare the count to learn when to look again.
#include <cstdint>

namespace velto {

uint64_t PageListChanges();
void CountPageListChange();

} // namespace velto
