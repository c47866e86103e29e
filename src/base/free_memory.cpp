/*
 * Asks glibc's malloc_trim to release free heap; elsewhere does nothing.
 */
#include "base/free_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velto {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace velto
