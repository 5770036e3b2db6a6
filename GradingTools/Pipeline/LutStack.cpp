#include "GradingTools/Pipeline/LutStack.h"

#include "GradingTools/Kernels/CompositingFilters.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "TuCommon/Logger.h"

#include <cstring>

namespace velisto {

namespace {

constexpr const char* kDomain = "RenderPipeline";

std::size_t cubeBytes(int dimension) {
    return static_cast<std::size_t>(dimension) * dimension * dimension * 4 * sizeof(float);
}

// The entries mixed with the identity cube by `intensity`, in the cube's
// own encoding.
ByteBlock blendedEntries(const LutCube& cube, double intensity) {
    if (intensity == 1)
        return cube.data;
    const int n = cube.dimension;
    std::vector<float> entries(cubeBytes(n) / sizeof(float));
    std::memcpy(entries.data(), cube.data->data(), cubeBytes(n));
    const float a = static_cast<float>(intensity);
    const float step = 1.0f / static_cast<float>(n - 1);
    std::size_t i = 0;
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r, i += 4) {
                const float identity[3] = {r * step, g * step, b * step};
                for (int c = 0; c < 3; ++c)
                    entries[i + c] = identity[c] + a * (entries[i + c] - identity[c]);
                entries[i + 3] = 1.0f + a * (entries[i + 3] - 1.0f);
            }
    return makeByteBlock(entries.data(), entries.size() * sizeof(float));
}

} // namespace

std::shared_ptr<const LutStage> LutStage::make(const ResolvedLut& lut, double intensity) {
    auto stage = std::make_shared<LutStage>();
    if (!(intensity > 0))
        return stage; // nothing of the LUT shows
    if (const auto* cube = std::get_if<std::shared_ptr<const LutCube>>(&lut)) {
        if (!*cube)
            return nullptr;
        const LutCube& c = **cube;
        if (c.dimension < 2 || c.dimension > 256 || !c.data || c.data->size() != cubeBytes(c.dimension))
            return nullptr;
        stage->m_cube =
            Cube{static_cast<double>(c.dimension), blendedEntries(c, std::min(intensity, 1.0)), c.colorSpace};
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
    auto output = FilterRegistry::shared().apply("CIColorCubeWithColorSpace",
                                                 {{"inputImage", input},
                                                  {"inputCubeDimension", m_cube->dimension},
                                                  {"inputCubeData", m_cube->data},
                                                  {"inputColorSpace", m_cube->colorSpace}});
    // The cube was checked when the stage was made, so this cannot fail.
    return output ? *output : input;
}

LutStack::LutStack(std::string pipelineId, LutFilterResolver resolver)
    : m_pipelineId(std::move(pipelineId)), m_resolver(std::move(resolver)) {}

void LutStack::update(const payload::Luts& value) {
    if (m_lastValue && *m_lastValue == value)
        return;
    m_lastValue = value;
    m_stages = build(value, "[RenderPipeline: " + m_pipelineId + "]");
}

void LutStack::replaceForLutsOnly(const payload::Luts& value) {
    m_lastValue.reset();
    m_stages = build(value, "[renderLutsOnly]");
}

LutStack::Stages LutStack::build(const payload::Luts& value, const std::string& prefix) const {
    Stages stages;
    for (const auto& entry : value.luts) {
        Expected<ResolvedLut> resolved =
            m_resolver ? m_resolver(entry.lut)
                       : makeError("RenderPipeline", 1, "The LUT could not be loaded.", "no LUT resolver");
        std::shared_ptr<const LutStage> stage =
            resolved ? LutStage::make(*resolved, entry.intensity.filterValue()) : nullptr;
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

Expected<ResolvedLut> resolvedLutFromColorCubeFilter(const Filter& filter) {
    auto cube = std::make_shared<LutCube>();
    const double dimension = filter.inputs().number("inputCubeDimension", 0);
    cube->dimension = static_cast<int>(dimension);
    cube->data = filter.inputs().data("inputCubeData");
    cube->colorSpace = filter.inputs().colorSpace("inputColorSpace").value_or(ColorSpaceId::SRGB);
    if (filter.name() != "CIColorCubeWithColorSpace" || dimension != cube->dimension || cube->dimension < 2 ||
        cube->dimension > 256 || !cube->data || cube->data->size() != cubeBytes(cube->dimension))
        return makeError(kDomain, 2, "The LUT could not be loaded.",
                         "not a colour cube filter of a supported size: " + filter.name());
    return ResolvedLut{std::shared_ptr<const LutCube>(std::move(cube))};
}

ImagePtr LutStack::apply(const ImagePtr& input) const {
    ImagePtr image = input;
    for (const auto& stage : m_stages)
        image = stage->apply(image);
    return image;
}

} // namespace velisto
