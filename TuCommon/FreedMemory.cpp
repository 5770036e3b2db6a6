#include "TuCommon/FreedMemory.h"

// Any C library header defines __GLIBC__ (when the library is glibc).
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velisto {

void returnFreedMemory() {
#if defined(__GLIBC__)
    // The result says only whether anything was given back; either is fine.
    static_cast<void>(malloc_trim(0));
#endif
}

} // namespace velisto
