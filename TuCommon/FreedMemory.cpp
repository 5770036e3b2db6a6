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

void boundRetainedMemory() {
#if defined(__GLIBC__)
    constexpr int kArenas = 4;
    constexpr int kOwnMappingBytes = 1 << 20;
    // mallopt only fails for an unknown option or a value out of range,
    // neither of which these are; the defaults stay if it ever did.
    static_cast<void>(mallopt(M_ARENA_MAX, kArenas));
    static_cast<void>(mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes));
#endif
}

} // namespace velisto
