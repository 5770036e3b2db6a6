#pragma once

// Gives memory the app has freed back to the system. glibc's allocator keeps
// what a large piece of work freed (an editor session's pictures, an
// export's frames) in its arenas, so the process stays as big as its peak
// long after; the points where such work ends call this. It costs a walk
// over the heap (a few milliseconds), so it is for those ends, not for loops.
// Safe on any thread.

namespace velisto {

void returnFreedMemory();

// Sets how the allocator keeps freed memory, once, at the start of the
// process before any thread starts. glibc gives every thread that allocates
// an arena of its own (up to eight per core), and the decode, grade, encode
// and render workers each leave a few scattered blocks in theirs, which pins
// their pages long after the work ended; a handful of shared arenas keeps
// those few in fewer pages. Blocks of a megabyte and more (frames, picture
// planes, encoder buffers) are mapped on their own and go back to the system
// the moment they are freed, instead of glibc's moving threshold, which
// after the first large free keeps pictures of up to 32 MB in the arenas.
void boundRetainedMemory();

} // namespace velisto
