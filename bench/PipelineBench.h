#pragma once

// The grading render pipeline against FFmpeg's lut3d alone on the same
// picture and cube, in one run (PipelineBench.cpp).

#include "CoreFolder/LUTRender/LoadedLutsStore.h"
#include "GradingTools/Pipeline/RenderPipeline.h"
#include "GradingTools/Store/EditorFilters.h"

#include <filesystem>
#include <memory>
#include <ostream>

namespace velisto::bench {

// Prints "compare full-grade-preview" (with how far the folded colour steps
// are from the unfolded chain), "compare full-grade-full" and "compare
// lut-only" lines: our time over lut3d's; and "compare grade-scaling": the
// typical grade at 48 megapixels over four times the grade at 12.
void comparePipeline(std::ostream& out);

// The typical grade measured here, and the resolver of its bench cube, for
// the other benchmarks that grade through the pipeline.
std::shared_ptr<const FilterSnapshot> benchTypicalGrade();
LutFilterResolver benchLutResolver();
// Reads any LUT as the bench cube, as a LUT file would load into the
// editor's LUT store.
LutFilterReader benchCubeFileReader();
// Writes the bench cube at full strength into an editor's store, named by `lutPath`.
void writeBenchLut(EditorFilters& store, const std::filesystem::path& lutPath);
// What a grade holds besides the LUT, the sliders, the wheels, the glows and
// the grain: nothing, or an overlay texture, a tone curve and a Color Shift
// as well (the grade a user makes of a photo).
enum class BenchGradeLooks { none, textureCurveColorShift };
// Writes the same grade into an editor's store, its LUT named by `lutPath`.
void writeBenchTypicalGrade(EditorFilters& store, const std::filesystem::path& lutPath,
                            BenchGradeLooks looks = BenchGradeLooks::none);

} // namespace velisto::bench
