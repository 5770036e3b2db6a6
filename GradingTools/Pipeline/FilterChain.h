#pragma once

// The fixed chain of the grade: one stage per filter in a fixed order, each
// run only when the store says it must (FilterActivity.h), as one lazily
// evaluated recipe of the image engine.
//
// Spaces: the chain works on linear light: the engine's working space
// (linear Rec. 709) while the edit's colour space transform is off, and
// DaVinci Wide Gamut linear between the input and output transforms while it
// is on. Filters made for another space (display-encoded, Rec. 709-encoded
// or log) are bracketed into their space and back: while the edit's
// transform is on by the pipeline's pre and post transforms (to linear
// Rec. 709, or to the log space) followed by the engine's encoding; while it
// is off by the engine's encoding alone (or a fixed transform for the log
// space). A pair of transforms that undo each other back to back is dropped,
// as the engine drops its own round trips. The input and output transforms
// start and end on the engine's linear values when the picture's encoding is
// their own transfer function.
//
// Folding: with a fold given, the stages from the start of the chain up to
// the first that depends on position or neighbourhood (noise reduction,
// detail, glows, grain, vignette, geometry), or that changes alpha (fade),
// run over the fold's lattice of colours, and the picture takes one lookup
// into the baked table instead (ColorFold.h). A step whose recipe is not
// per-pixel on the lattice ends the fold before it. The stages after the
// fold run as they are; so does everything over a picture of float samples.
//
// Evaluation: the per-pixel stages and their brackets fuse into one pass of
// the engine over tiles. Only neighbourhood, multi-pass and geometric stages
// materialise buffers; a stage that reads its input more than once (detail)
// gets that input materialised once, so the stages before it are not
// evaluated again for each read. The glows (diffusion, bloom, halation) take
// their levels from a half-size copy of the picture that the chain grades
// alongside it up to the last glow (GlowFilter.h), so the full-size picture
// is never held in a buffer: it goes through the whole chain in one pass,
// the glows' composites included.

#include "GradingTools/Pipeline/ColorFold.h"
#include "GradingTools/Pipeline/LutStack.h"
#include "GradingTools/Pipeline/PipelineFilters.h"

#include <string>
#include <vector>

namespace velisto {

// The names of the filters that ran, in order (brackets included); for tests
// and diagnostics.
using StageRecording = std::vector<std::string>;

struct ChainInputs {
    const PipelineFilters& filters;
    const LutStack& luts;
    const FilterSnapshot& snapshot;
    bool useLegacyHighlightsShadows = false;
    ColorSpaceId signalSpace = ColorSpaceId::SRGB;
    StageRecording* recording = nullptr;
    // When given, the leading run of per-pixel colour steps over a picture
    // read from an integer buffer is folded into one lattice (ColorFold.h);
    // none renders every step as it is.
    ColorFold* fold = nullptr;
};

// The graded recipe of `source`; `source` itself when no stage runs.
ImagePtr buildChain(const ImagePtr& source, const ChainInputs& inputs);

} // namespace velisto
