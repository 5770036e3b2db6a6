#pragma once

// The grading render pipeline against FFmpeg's lut3d alone on the same
// picture and cube, in one run (PipelineBench.cpp).

#include <ostream>

namespace velisto::bench {

// Prints "compare full-grade-preview", "compare full-grade-full" and
// "compare lut-only" lines: our time over lut3d's.
void comparePipeline(std::ostream& out);

} // namespace velisto::bench
