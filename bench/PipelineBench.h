#pragma once

// The grading render pipeline against FFmpeg's lut3d alone on the same
// picture and cube, in one run (PipelineBench.cpp).

#include "GradingTools/Pipeline/RenderPipeline.h"

#include <memory>
#include <ostream>

namespace velisto::bench {

// Prints "compare full-grade-preview", "compare full-grade-full" and
// "compare lut-only" lines: our time over lut3d's.
void comparePipeline(std::ostream& out);

// The typical grade measured here, and the resolver of its bench cube, for
// the other benchmarks that grade through the pipeline.
std::shared_ptr<const FilterSnapshot> benchTypicalGrade();
LutFilterResolver benchLutResolver();

} // namespace velisto::bench
