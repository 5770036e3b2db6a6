#pragma once

// RenderPipeline: the grade as an object. It owns one instance of every
// filter of the chain, the colour space transforms around the filters that
// work in another space, the LUT stack built through the caller's resolver,
// the overlay texture, the before/after split and the crop. A render pushes
// every record of a store snapshot into the filters, builds the fixed chain
// (FilterChain.h) as a lazy recipe of the image engine, splits it against the
// original and crops it; nothing is computed until the caller renders the
// result with its own RenderContext.
//
// Threads: a render mutates the pipeline's filters, so one pipeline serves
// one render at a time; owners that render in parallel (a still, the video
// compositor, the LUT-only engine, each mask layer) keep one pipeline each.
// Renders read only the immutable FilterSnapshot handed to them, never a
// live store. The recipes a render returns and the LUT stages are immutable
// and may be rendered from any thread and shared between pipelines.

#include "GradingTools/Pipeline/FilterChain.h"
#include "GradingTools/Pipeline/GrainOverlayNode.h"
#include "GradingTools/Pipeline/LutStack.h"
#include "GradingTools/Pipeline/PipelineFilters.h"
#include "GradingTools/Pipeline/RenderInputs.h"
#include "GradingTools/Store/FilterSnapshot.h"

#include <optional>
#include <string>

namespace velisto {

class RenderPipeline {
public:
    // `id` names the pipeline in its warnings. The resolver is called on the
    // rendering thread whenever the LUT list changes; the texture provider
    // whenever the overlay texture changes (none: overlays show nothing).
    RenderPipeline(std::string id, LutFilterResolver lutFilterResolver,
                   OverlayTextureProvider textureProvider = {});
    RenderPipeline(const RenderPipeline&) = delete;
    RenderPipeline& operator=(const RenderPipeline&) = delete;

    const std::string& id() const { return m_id; }

    // Selects the legacy highlights and shadows path; set before rendering.
    bool useLegacyHighlightsShadows = false;
    // Folds the chain's leading per-pixel colour steps into one lattice
    // lookup (FilterChain.h, ColorFold.h) for renders that may differ from
    // the direct chain by the fold's tolerance; off (the default, and what
    // exports take) renders every step directly.
    bool foldColorSteps = false;

    // The graded recipe of image.originalImage; `time` is a video frame's
    // presentation time in seconds, none for a still. Null only when the
    // image is null. `recording`, when given, receives the filters that ran.
    ImagePtr render(const FilterSnapshot& filters, const ImageModel& image,
                    const std::optional<SplitMaskConfiguration>& split = std::nullopt,
                    std::optional<double> time = std::nullopt, StageRecording* recording = nullptr);

    // The original through the edit's LUT stack alone (no colour space
    // transform, no other filter, no crop), split when a split is active.
    ImagePtr renderLutsOnly(const FilterSnapshot& filters, const ImageModel& image,
                            const std::optional<SplitMaskConfiguration>& split = std::nullopt,
                            StageRecording* recording = nullptr);

    // Binds every record into the filters; render() calls it first.
    void updateFilters(const FilterSnapshot& filters);

    const PipelineFilters& filters() const { return m_filters; }
    const LutStack& lutStack() const { return m_luts; }

    // Drawn once per process, on the first pipeline, shared by all: the grain
    // seed of stills in [0, 1000) and the time offset of video in [0, 500),
    // taken by edits whose grain has no seed of its own.
    float stillSeedTime() const { return m_stillSeedTime; }
    float timeOffset() const { return m_timeOffset; }

private:
    void setTimes(const FilterSnapshot& filters, std::optional<double> time);
    void configureSplit(const std::optional<SplitMaskConfiguration>& split);
    ImagePtr split(const ImagePtr& graded, const ImageModel& image,
                   const std::optional<SplitMaskConfiguration>& split, StageRecording* recording);

    std::string m_id;
    PipelineFilters m_filters;
    LutStack m_luts;
    ColorFold m_fold;
    OverlayTextureProvider m_textureProvider;
    float m_stillSeedTime = 0;
    float m_timeOffset = 0;
};

} // namespace velisto
