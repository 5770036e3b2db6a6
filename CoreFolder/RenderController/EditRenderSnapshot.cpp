#include "CoreFolder/RenderController/EditRenderSnapshot.h"

#include "TuCommon/StringUtils.h"

#include <cstdint>

namespace velisto {

ImagePtr EditRenderEngine::applyCrop(const FilterSnapshot&, const ImagePtr& source) {
    return source;
}

ImagePtr EditRenderEngine::renderLayers(const ImagePtr& base, const std::string&, const ImagePtr&,
                                        const EditRenderSnapshot&, std::optional<double>) {
    return base;
}

ImagePtr EditRenderEngine::renderClassic(const Filters&, const ImagePtr& source, bool, double) {
    return source;
}

EditRenderer::EditRenderer(std::unique_ptr<EditRenderEngine> engine)
    : m_engine(engine ? std::move(engine) : std::make_unique<UngradedRenderEngine>()) {}

std::string EditRenderer::cacheKey(const ImagePtr& source, const SplitMaskConfiguration& split) {
    const auto identity = reinterpret_cast<std::uintptr_t>(source.get());
    const Rect extent = source ? source->extent() : Rect{};
    std::string key = std::to_string(identity) + "|" + doubleDescription(extent.width) + "x" +
                      doubleDescription(extent.height) + "|";
    key += split.enabled && !split.ignored ? "split@" + doubleDescription(split.position) : "nosplit";
    return key;
}

std::string EditRenderer::baseKey(const EditRenderSnapshot& edit) {
    if (edit.filters != m_keyedFilters) {
        m_keyedFilters = edit.filters;
        ++m_baseGeneration;
    }
    return *m_cacheContextKey + "|grade" + std::to_string(m_baseGeneration) +
           (edit.useLegacyHighlightsShadows ? "|legacy" : "");
}

ImagePtr EditRenderer::render(const EditRenderSnapshot& edit, const ImagePtr& source,
                              std::optional<double> timeSeconds) {
    if (!source)
        return source;
    if (edit.pipelineType == RenderPipelineType::version1) {
        if (!edit.classicFilters)
            return source;
        ImagePtr graded =
            m_engine->renderClassic(*edit.classicFilters, source, edit.split.enabled, edit.split.position);
        return graded ? graded : source;
    }
    if (!edit.filters)
        return source;

    const std::string key = cacheKey(source, edit.split);
    if (m_cacheContextKey != key) {
        m_engine->clearLayerCache();
        m_cacheContextKey = key;
        m_keyedSource = source;
    }
    ImagePtr base =
        m_engine->renderBase(*edit.filters, source, edit.split, timeSeconds, edit.useLegacyHighlightsShadows);
    if (!base)
        return source;
    if (edit.maskLayers.empty())
        return base;
    // Without a selected layer nothing may be reused between renders.
    if (!edit.selectedLayerID)
        m_engine->clearLayerCache();
    const ImagePtr cropped = m_engine->applyCrop(*edit.filters, source);
    ImagePtr composite =
        m_engine->renderLayers(base, baseKey(edit), cropped ? cropped : source, edit, timeSeconds);
    return composite ? composite : base;
}

} // namespace velisto
