#include "CoreFolder/RenderController/EditRenderSnapshot.h"

#include "TuCommon/StringUtils.h"

#include <cstdint>

namespace velisto {

bool sameGrade(const EditRenderSnapshot& a, const EditRenderSnapshot& b) {
    return a.pipelineType == b.pipelineType && a.filters == b.filters &&
           a.classicFilters == b.classicFilters && a.maskLayers == b.maskLayers &&
           a.drawMaskImages == b.drawMaskImages &&
           a.useLegacyHighlightsShadows == b.useLegacyHighlightsShadows;
}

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
    ImagePtr graded = renderGraded(edit, source, timeSeconds);
    if (!graded)
        return source;
    if (!edit.split.isActive())
        return graded;
    return composeSplit(edit.split, renderBefore(edit, source), graded);
}

ImagePtr EditRenderer::renderGraded(const EditRenderSnapshot& edit, const ImagePtr& source,
                                    std::optional<double> timeSeconds) {
    if (!source || !edit.filters)
        return nullptr;
    const SplitMaskConfiguration unsplit;
    const std::string key = cacheKey(source, unsplit);
    if (m_cacheContextKey != key) {
        m_engine->clearLayerCache();
        m_cacheContextKey = key;
        m_keyedSource = source;
    }
    ImagePtr base =
        m_engine->renderBase(*edit.filters, source, unsplit, timeSeconds, edit.useLegacyHighlightsShadows);
    if (!base)
        return nullptr;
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

ImagePtr EditRenderer::renderBefore(const EditRenderSnapshot& edit, const ImagePtr& source) {
    if (!source || !edit.filters)
        return source;
    ImagePtr cropped = m_engine->applyCrop(*edit.filters, source);
    return cropped ? cropped : source;
}

ImagePtr EditRenderer::composeSplit(const SplitMaskConfiguration& split, const ImagePtr& before,
                                    const ImagePtr& after) {
    if (!split.isActive() || !before || !after)
        return after;
    ImagePtr composed = split.screenFilter().compose(before, after);
    return composed ? composed : after;
}

} // namespace velisto
