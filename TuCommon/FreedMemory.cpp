#include "TuCommon/FreedMemory.h"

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
