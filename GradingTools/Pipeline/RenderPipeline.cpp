/*
 * Runs a render from a filter snapshot and an image to the final picture. render() first brings
 * the long-lived filters, the LUT stack and the overlay up to date, then sets the times and the
 * split, builds the chain, composes the split and crops last. renderLutsOnly() skips the chain and
 * the crop and applies just the LUT stack and the split. Both change the pipeline's own filter
 * objects and stack, so the order of these steps matters.
 */
#include "GradingTools/Pipeline/RenderPipeline.h"

#include "GradingTools/Pipeline/CropTransformSolver.h"
#include "GradingTools/Pipeline/FilterActivity.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace velisto {

namespace {

using Type = EditorFilterTypes;

struct ProcessTimes {
    float stillSeedTime;
    float timeOffset;
};

// A uniform float in [0, upper): 24 random bits scaled by 2^-24, drawn again
// should rounding give the upper bound itself.
float uniformBelow(std::mt19937& engine, float upper) {
    // Ends only for a positive upper: with zero, no value is below the bound and the loop would
    // not stop.
    for (;;) {
        // The shift leaves 24 bits, which a float holds exactly, so unit is at most 1 - 2^-24 and
        // never 1.
        const float unit = static_cast<float>(engine() >> 8) * 0x1.0p-24f;
        const float value = unit * upper;
        if (value < upper)
            return value;
    }
}

const ProcessTimes& processTimes() {
    // Drawn once, on first use, and shared by the pipelines of the process, so unseeded edits get
    // the same still grain time in each of them.
    static const ProcessTimes times = [] {
        std::random_device device;
        std::mt19937 engine(device());
        const float seed = uniformBelow(engine, 1000);
        return ProcessTimes{seed, uniformBelow(engine, 500)};
    }();
    return times;
}

template <class T>
T payloadOf(const FilterSnapshot& s, Type type) {
    // A record holding another payload type, or none, yields a default-constructed T. The result
    // is a copy and does not depend on the snapshot's lifetime.
    if (const T* held = s.config(type).value.get<T>())
        return *held;
    return T{};
}

void record(StageRecording* recording, std::string_view name) {
    if (recording)
        recording->emplace_back(name);
}

} // namespace

// m_luts takes its id from m_id because the parameter has already been moved from; m_id must
// therefore stay declared ahead of m_luts.
RenderPipeline::RenderPipeline(std::string id, LutFilterResolver lutFilterResolver,
                               OverlayTextureProvider textureProvider)
    : m_id(std::move(id)), m_luts(m_id, std::move(lutFilterResolver)),
      m_textureProvider(std::move(textureProvider)), m_stillSeedTime(processTimes().stillSeedTime),
      m_timeOffset(processTimes().timeOffset) {}

void RenderPipeline::updateFilters(const FilterSnapshot& filters) {
    // The binding leaves out the LUT stack and the overlay texture, which the next two calls bring
    // up to date.
    bindFilters(m_filters, filters);
    m_luts.update(payloadOf<payload::Luts>(filters, Type::luts));
    m_filters.grainOverlayNode.update(payloadOf<payload::Textures>(filters, Type::textures),
                                      m_textureProvider);
}

void RenderPipeline::setTimes(const FilterSnapshot& filters, std::optional<double> time) {
    // An edit's own seed fixes its grain in every run; an edit without one
    // takes the seed drawn for this process.
    const std::optional<double> seed = payloadOf<payload::Grain>(filters, Type::grain).seed;
    const float stillSeed = seed ? static_cast<float>(*seed) : m_stillSeedTime;
    const float timeOffset = seed ? static_cast<float>(*seed) * 0.5f : m_timeOffset;
    if (time) {
        // With a seed of 300 the offset is 150, so time 2.5 gives 152.5 and time 9900 gives 10050,
        // wrapped to 50. The wrap keeps the float small enough to resolve single frames. The CRT
        // filter takes the plain time, without seed or wrap.
        m_filters.grainFilter.time = std::fmod(timeOffset + static_cast<float>(*time), 10000.0f);
        m_filters.crtEmulationFilter.time = static_cast<float>(*time);
    } else {
        m_filters.grainFilter.time = stillSeed;
        m_filters.crtEmulationFilter.time = 0;
    }
}

void RenderPipeline::configureSplit(const std::optional<SplitMaskConfiguration>& split) {
    // An inactive split leaves the previous parameters in the filter; split() makes the same test
    // and does not use them.
    if (!split || !split->isActive())
        return;
    m_filters.splitScreenFilter = split->screenFilter();
}

ImagePtr RenderPipeline::split(const ImagePtr& graded, const ImageModel& image,
                               const std::optional<SplitMaskConfiguration>& split,
                               StageRecording* recording) {
    if (!split || !split->isActive())
        return graded;
    record(recording, "splitScreenFilter");
    // The split filter holds no images between renders: the recipe keeps them.
    ImagePtr composed = m_filters.splitScreenFilter.compose(image.originalImage, graded);
    // A failed composition becomes an empty image, so it is not mistaken for the null that
    // render() returns when the chain gives no image.
    return composed ? composed : Image::empty();
}

ImagePtr RenderPipeline::render(const FilterSnapshot& filters, const ImageModel& image,
                                const std::optional<SplitMaskConfiguration>& splitMask,
                                std::optional<double> time, StageRecording* recording) {
    updateFilters(filters);
    // Follows the binding, so that the times written here are the ones the chain reads.
    setTimes(filters, time);
    configureSplit(splitMask);
    const ChainInputs inputs{m_filters,
                             m_luts,
                             filters,
                             useLegacyHighlightsShadows,
                             image.signalSpace,
                             recording,
                             foldColorSteps ? &m_fold : nullptr};
    ImagePtr graded = buildChain(image.originalImage, inputs);
    if (!graded)
        return nullptr;
    graded = split(graded, image, splitMask, recording);
    if (!isFilterActive(Type::crop, std::nullopt, filters))
        return graded;
    // Cropping after the split cuts both sides and the divider together, and the split position
    // stays a fraction of the uncropped picture.
    ImagePtr cropped = applyCrop(graded, payloadOf<payload::Crop>(filters, Type::crop));
    // A crop that yields nothing falls back to the uncropped picture, and the stage is then not
    // recorded.
    if (!cropped)
        return graded;
    record(recording, "cropFilter");
    return cropped;
}

ImagePtr RenderPipeline::renderLutsOnly(const FilterSnapshot& filters, const ImageModel& image,
                                        const std::optional<SplitMaskConfiguration>& splitMask,
                                        StageRecording* recording) {
    configureSplit(splitMask);
    // Runs before the image check, so the stack is replaced even when the call returns null. The
    // next render() then rebuilds it from its own snapshot.
    m_luts.replaceForLutsOnly(payloadOf<payload::Luts>(filters, Type::luts));
    if (!image.originalImage)
        return nullptr;
    ImagePtr result = image.originalImage;
    // An empty stack passes the original on and records no LUT stage.
    if (!m_luts.isEmpty()) {
        record(recording, "lutsFilters");
        result = m_luts.apply(result);
    }
    return split(result, image, splitMask, recording);
}

} // namespace velisto
