#pragma once

// Gives memory the app has freed back to the system. glibc's allocator keeps
// what a large piece of work freed (an editor session's pictures, an
// export's frames) in its arenas, so the process stays as big as its peak
// long after; the points where such work ends call this. It costs a walk
// over the heap (a few milliseconds), so it is for those ends, not for loops.
// Safe on any thread.

namespace velisto {

void returnFreedMemory();

} // namespace velisto
