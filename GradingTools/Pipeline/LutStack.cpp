/*
 * Turns the LUTs of an edit into a list of stages and runs a picture through them in list order. A
 * cube becomes a set of inputs for the colour cube filter, with a partial intensity worked into
 * its table where the mix stays linear; other LUTs are mixed over their input by a masking filter.
 * LutStack::apply only reads the stages, so update or replaceForLutsOnly has to run before it. A
 * LUT that fails to resolve or to pass the checks is logged and left out, and the rest still run.
 */
#include "GradingTools/Pipeline/LutStack.h"

#include "GradingTools/Kernels/CompositingFilters.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "TuCommon/Logger.h"

#include <cmath>
#include <cstring>

namespace velisto {

namespace {

constexpr const char* kDomain = "RenderPipeline";
constexpr const char* kCubeFilter = "CIColorCubeWithColorSpace";
constexpr std::size_t kShaperEntryBytes = 3 * sizeof(float);
constexpr std::size_t kMaxShaperEntries = 65536;

// Four floats per entry: a dimension of 33 needs 33 * 33 * 33 * 16 = 574992 bytes. Widening the
// first factor makes the whole product run in size_t instead of int.
std::size_t cubeBytes(int dimension) {
    return static_cast<std::size_t>(dimension) * dimension * dimension * 4 * sizeof(float);
}

std::size_t shaperEntries(const LutCube& cube) {
    return cube.shaperData ? cube.shaperData->size() / kShaperEntryBytes : 0;
}

// Each axis has to span a finite range that is not empty. A NaN bound already fails the
// comparison; the isfinite tests turn down infinite bounds, which could pass it.
bool isIncreasing(Vec3 min, Vec3 max) {
    return min.x < max.x && min.y < max.y && min.z < max.z && std::isfinite(min.x) && std::isfinite(min.y) &&
           std::isfinite(min.z) && std::isfinite(max.x) && std::isfinite(max.y) && std::isfinite(max.z);
}

// The blending below relies on these checks: it divides by the entry count less one and copies a
// byte count worked out from the dimension, so a size below 2 or a block of another length must
// not get through.
bool isUsable(const LutCube& cube) {
    if (!isIncreasing(cube.domainMin, cube.domainMax) ||
        !isIncreasing(cube.shaperDomainMin, cube.shaperDomainMax))
        return false;
    if (cube.shaperData) {
        const std::size_t m = shaperEntries(cube);
        if (cube.shaperData->size() % kShaperEntryBytes != 0 || m < 2 || m > kMaxShaperEntries)
            return false;
        // A shaper may stand alone, with dimension 0 and no table. In any other case the cube has
        // to pass its own checks as well.
        if (cube.dimension == 0 && !cube.data)
            return true;
    }
    return cube.dimension >= 2 && cube.dimension <= 256 && cube.data &&
           cube.data->size() == cubeBytes(cube.dimension);
}

float component(Vec3 v, int c) {
    return c == 0 ? v.x : (c == 1 ? v.y : v.z);
}

// The cube's entries mixed with the identity over its domain by `intensity`,
// in the cube's own encoding.
ByteBlock blendedEntries(const LutCube& cube, float a) {
    const int n = cube.dimension;
    std::vector<float> entries(cubeBytes(n) / sizeof(float));
    std::memcpy(entries.data(), cube.data->data(), cubeBytes(n));
    // With n = 3 over a domain of 0 to 1 the step is 0.5, so index 1 has the identity 0.5; an
    // entry of 0.7 there at intensity 0.5 becomes 0.6.
    const float step = 1.0f / static_cast<float>(n - 1);
    float span[3], low[3];
    for (int c = 0; c < 3; ++c) {
        low[c] = component(cube.domainMin, c);
        span[c] = component(cube.domainMax, c) - low[c];
    }
    std::size_t i = 0;
    // Red runs fastest, so entry (r, g, b) starts at float 4 * (r + n * (g + n * b)). The loop
    // order must match this layout, as i simply counts up.
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r, i += 4) {
                const int index[3] = {r, g, b};
                for (int c = 0; c < 3; ++c) {
                    const float identity = low[c] + static_cast<float>(index[c]) * step * span[c];
                    entries[i + c] = identity + a * (entries[i + c] - identity);
                }
                // Alpha mixes towards 1, so an entry with alpha 1 keeps it at every intensity.
                entries[i + 3] = 1.0f + a * (entries[i + 3] - 1.0f);
            }
    return makeByteBlock(entries.data(), entries.size() * sizeof(float));
}

// The same for a shaper alone.
ByteBlock blendedShaper(const LutCube& cube, float a) {
    const std::size_t m = shaperEntries(cube);
    std::vector<float> entries(m * 3);
    std::memcpy(entries.data(), cube.shaperData->data(), entries.size() * sizeof(float));
    // Shaper entries hold three floats and no alpha. With m = 5 over 0 to 1, entry 2 has the
    // identity 0.5 in each channel.
    const float step = 1.0f / static_cast<float>(m - 1);
    for (std::size_t i = 0; i < m; ++i)
        for (int c = 0; c < 3; ++c) {
            const float low = component(cube.shaperDomainMin, c);
            const float identity =
                low + static_cast<float>(i) * step * (component(cube.shaperDomainMax, c) - low);
            entries[3 * i + c] = identity + a * (entries[3 * i + c] - identity);
        }
    return makeByteBlock(entries.data(), entries.size() * sizeof(float));
}

FilterInputs cubeInputs(const LutCube& cube, const ByteBlock& data, const ByteBlock& shaper) {
    FilterInputs inputs;
    // A null block leaves its domain unset too, so a LUT made of a shaper alone carries no cube
    // inputs.
    if (data) {
        inputs.set("inputCubeDimension", static_cast<double>(cube.dimension));
        inputs.set("inputCubeData", data);
        inputs.set("inputCubeDomainMin", cube.domainMin);
        inputs.set("inputCubeDomainMax", cube.domainMax);
    }
    if (shaper) {
        inputs.set("inputShaperData", shaper);
        inputs.set("inputShaperDomainMin", cube.shaperDomainMin);
        inputs.set("inputShaperDomainMax", cube.shaperDomainMax);
    }
    inputs.set("inputColorSpace", cube.colorSpace);
    return inputs;
}

// The inputs are taken by value, so setting the picture here does not touch those the stage keeps,
// and a stage can be applied again to another picture.
ImagePtr applyCube(FilterInputs inputs, const ImagePtr& input) {
    inputs.set("inputImage", input);
    auto output = FilterRegistry::shared().apply(kCubeFilter, inputs);
    // The cube was checked when the stage was made, so this cannot fail.
    return output && *output ? *output : input;
}

// A cube with a shaper at full strength, for mixing over its input.
class CubeTransform final : public GradingFilter {
public:
    explicit CubeTransform(FilterInputs inputs) : m_inputs(std::move(inputs)) {}
    ImagePtr apply(const ImagePtr& input) const override {
        return input ? applyCube(m_inputs, input) : nullptr;
    }

private:
    FilterInputs m_inputs;
};

} // namespace

// Null means the LUT cannot be used. A stage with neither m_cube nor m_mixed set is valid and
// hands its input through.
std::shared_ptr<const LutStage> LutStage::make(const ResolvedLut& lut, double intensity) {
    auto stage = std::make_shared<LutStage>();
    // Written this way round so that NaN ends here too. The empty stage still counts in the stack,
    // so a LUT at zero does not make LutStack::update rebuild on every call.
    if (!(intensity > 0))
        return stage; // nothing of the LUT shows
    if (const auto* cube = std::get_if<std::shared_ptr<const LutCube>>(&lut)) {
        if (!*cube || !isUsable(**cube))
            return nullptr;
        const LutCube& c = **cube;
        const ByteBlock data = c.dimension > 0 ? c.data : nullptr;
        if (intensity >= 1) {
            stage->m_cube = cubeInputs(c, data, c.shaperData);
        } else if (!c.shaperData) {
            // Without a shaper the lookup interpolates linearly between entries, so inside the
            // domain mixing the table gives the same result as mixing the output, with no second
            // pass.
            stage->m_cube = cubeInputs(c, blendedEntries(c, static_cast<float>(intensity)), nullptr);
        } else if (!data) {
            stage->m_cube = cubeInputs(c, nullptr, blendedShaper(c, static_cast<float>(intensity)));
        } else {
            // A shaper bends the lattice, so the identity is no longer linear in it.
            stage->m_mixed = std::make_shared<const MaskingAlphaFilter>(
                nullptr, std::make_shared<const CubeTransform>(cubeInputs(c, data, c.shaperData)),
                static_cast<float>(intensity));
        }
        return stage;
    }
    const auto& filter = std::get<std::shared_ptr<const GradingFilter>>(lut);
    if (!filter)
        return nullptr;
    if (intensity >= 1)
        stage->m_mixed = filter;
    else
        stage->m_mixed =
            std::make_shared<const MaskingAlphaFilter>(nullptr, filter, static_cast<float>(intensity));
    return stage;
}

ImagePtr LutStage::apply(const ImagePtr& input) const {
    if (!input)
        return nullptr;
    if (m_mixed)
        return m_mixed->apply(input);
    if (!m_cube)
        return input;
    return applyCube(*m_cube, input);
}

LutStack::LutStack(std::string pipelineId, LutFilterResolver resolver)
    : m_pipelineId(std::move(pipelineId)), m_resolver(std::move(resolver)) {}

void LutStack::update(const payload::Luts& value) {
    // A stack shorter than its list lacks a LUT that could not be loaded yet
    // (a file still being copied in, a store still reading it): it is built
    // again on every render until every LUT is there.
    if (m_lastValue && *m_lastValue == value && m_stages.size() == value.luts.size())
        return;
    m_lastValue = value;
    m_stages = build(value, "[RenderPipeline: " + m_pipelineId + "]");
}

void LutStack::replaceForLutsOnly(const payload::Luts& value) {
    // Forgetting the last value makes the next update rebuild, even for a record equal to the one
    // it applied last, since the stages no longer come from that record.
    m_lastValue.reset();
    m_stages = build(value, "[renderLutsOnly]");
}

LutStack::Stages LutStack::build(const payload::Luts& value, const std::string& prefix) const {
    Stages stages;
    for (const auto& entry : value.luts) {
        // A missing resolver is treated like a failed load, so it takes the same path of logging
        // and skipping below.
        Expected<ResolvedLut> resolved =
            m_resolver ? m_resolver(entry.lut)
                       : makeError("RenderPipeline", 1, "The LUT could not be loaded.", "no LUT resolver");
        std::shared_ptr<const LutStage> stage =
            resolved ? LutStage::make(*resolved, entry.intensity.filterValue()) : nullptr;
        // Skipping leaves the result shorter than the list, which is what makes update try again.
        if (!stage) {
            VELISTO_LOG_WARNING(
                prefix, " LUT resolver returned nil for: ", entry.lut.path.string(), " (id: ", entry.lut.id(),
                ")", resolved ? std::string(" (unusable cube)") : " (" + resolved.error().detail + ")");
            continue;
        }
        stages.push_back(std::move(stage));
    }
    if (!value.luts.empty() && stages.empty())
        VELISTO_LOG_WARNING(prefix, " ", value.luts.size(),
                            " LUTs requested but 0 filters created — resolver returning nil for all");
    return stages;
}

// The reverse of cubeInputs: reads the cube back from a filter's inputs, with a domain of 0 to 1
// and sRGB where they are not set.
Expected<ResolvedLut> resolvedLutFromColorCubeFilter(const Filter& filter) {
    auto cube = std::make_shared<LutCube>();
    const FilterInputs& inputs = filter.inputs();
    cube->data = inputs.data("inputCubeData");
    // The dimension counts only together with a table. A filter with just a shaper gets 0, the
    // value isUsable asks for in that case.
    const double dimension = cube->data ? inputs.number("inputCubeDimension", 0) : 0;
    cube->dimension = static_cast<int>(dimension);
    cube->colorSpace = inputs.colorSpace("inputColorSpace").value_or(ColorSpaceId::SRGB);
    cube->domainMin = inputs.vec3("inputCubeDomainMin", {0, 0, 0});
    cube->domainMax = inputs.vec3("inputCubeDomainMax", {1, 1, 1});
    cube->shaperData = inputs.data("inputShaperData");
    cube->shaperDomainMin = inputs.vec3("inputShaperDomainMin", {0, 0, 0});
    cube->shaperDomainMax = inputs.vec3("inputShaperDomainMax", {1, 1, 1});
    // Comparing with the truncated value turns down fractional dimensions: 32.5 becomes 32 and no
    // longer matches.
    if (filter.name() != kCubeFilter || dimension != cube->dimension || !isUsable(*cube))
        return makeError(kDomain, 2, "The LUT could not be loaded.",
                         "not a colour cube filter of a supported size: " + filter.name());
    return ResolvedLut{std::shared_ptr<const LutCube>(std::move(cube))};
}

// Each stage works on the output of the one before, so the list order shows in the result. An
// empty stack returns the input itself.
ImagePtr LutStack::apply(const ImagePtr& input) const {
    ImagePtr image = input;
    for (const auto& stage : m_stages)
        image = stage->apply(image);
    return image;
}

} // namespace velisto
