#pragma once
// Handing memory back to the system.

namespace velto {

// Returns the memory the program freed to the system. After a large drawing was read, its
// file's bytes and the reader's scratch lie free at the top of the heap, where the C library
// keeps them for later unless asked. Does nothing where the C library offers no way.
void ReturnFreedMemory();

} // namespace velto
