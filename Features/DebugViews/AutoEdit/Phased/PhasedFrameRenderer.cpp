/*
 * Turns a source frame into a finished frame of the phased render. The composition time picks a
 * frozen stage, the engine renders that stage's edit, and the result is fitted to the output size
 * before caption, badge and the encoder step are applied. freeze() prepares the stages beforehand,
 * so renderFrame() works only from its settings and the request. One lock covers the engine and
 * both overlay caches, which all frames share.
 */
#include "Features/DebugViews/AutoEdit/Phased/PhasedFrameRenderer.h"

#include "Features/DebugViews/AutoEdit/Phased/PhasedRenderTiming.h"

#include <algorithm>
#include <cmath>

namespace velisto {

namespace {

ImagePtr transparentFrame(RenderSize size) {
    // A constant colour has no bounds of its own, so the crop below supplies them. Sizes below 1
    // become 1, and so does NaN, because std::max keeps its first argument when the comparison is
    // false.
    const double width = std::max(1.0, std::round(size.width));
    const double height = std::max(1.0, std::round(size.height));
    return Image::constantWorkingColor(Vec4{0, 0, 0, 0})->cropped(Rect{0, 0, width, height});
}

// The image moved and scaled onto exactly `target`.
ImagePtr fitted(const ImagePtr& image, const Rect& target) {
    // An image that already lies exactly on the target is returned untouched, without a needless
    // transform.
    const Rect e = image->extent();
    if (e.x == target.x && e.y == target.y && e.width == target.width && e.height == target.height)
        return image;
    return image->transformed(AffineTransform::mapping(e, target));
}

} // namespace

FrozenPhasedState freeze(const PhasedVideoRenderState& state, const DrawMaskBitmaps& drawMaskImages,
                         bool useLegacyHighlightsShadows) {
    auto edit = std::make_shared<EditRenderSnapshot>();
    edit->pipelineType = RenderPipelineType::version2;
    edit->filters = state.filters->snapshot();
    edit->maskLayers = ImageLayers::snapshot(state.masks);
    edit->split.enabled = false;
    edit->useLegacyHighlightsShadows = useLegacyHighlightsShadows;
    // A stage without layers leaves the bitmaps out of its snapshot.
    if (!state.masks.empty())
        edit->drawMaskImages = drawMaskImages;
    return {std::move(edit), state.label};
}

// A null engine is replaced by an UngradedRenderEngine, so m_renderer is made with an engine
// either way.
PhasedFrameRenderer::PhasedFrameRenderer(PhasedFrameRendererSettings settings,
                                         std::unique_ptr<EditRenderEngine> engine)
    : m_settings(std::move(settings)),
      m_renderer(engine ? std::move(engine) : std::make_unique<UngradedRenderEngine>()) {}

std::size_t PhasedFrameRenderer::stateIndex(double time) const {
    return phasedStateIndex(time, m_settings.initialDelay, m_settings.phaseDelay, m_settings.states.size());
}

Expected<ImagePtr> PhasedFrameRenderer::renderFrame(const FrameCompositionRequest& request) {
    const ImagePtr& source = request.sourceImage;
    if (!source || m_settings.states.empty() || !source->extent().isFinite())
        return transparentFrame(request.renderSize);
    const Rect sourceExtent = source->extent();
    RenderSize size = request.renderSize;
    // The test is negated as a whole so that NaN, which fails every comparison, also falls back to
    // the source's size. A 0 x 0 request over a 1920 x 1080 source therefore renders at 1920 x
    // 1080.
    if (!(size.width >= 1 && size.height >= 1 && std::isfinite(size.width) && std::isfinite(size.height)))
        size = {sourceExtent.width, sourceExtent.height};
    size = {std::round(size.width), std::round(size.height)};

    std::lock_guard lock(m_mutex);
    // The index is in range because an empty stage list has already returned above.
    const FrozenPhasedState& state = m_settings.states[stateIndex(request.compositionTime)];
    const ImagePtr graded = m_renderer.render(*state.edit, source, request.compositionTime);
    if (!graded || !graded->extent().isFinite())
        return transparentFrame(request.renderSize);
    ImagePtr frame = fitted(graded, Rect{0, 0, size.width, size.height});
    frame = blendTextOverlay(state.label, frame, m_labelCache, drawCaptionOverlay);
    // The badge is blended last, so it lies over the caption where the two overlap.
    frame = blendTextOverlay(m_settings.badge, frame, m_badgeCache, drawBadgeOverlay);
    return encoderReadyFrame(frame, request);
}

// The filter shares ownership of the renderer, so it stays usable for as long as a composition
// holds it.
FrameFilter makePhasedFrameFilter(std::shared_ptr<PhasedFrameRenderer> renderer) {
    return [renderer = std::move(renderer)](const FrameCompositionRequest& request) {
        return renderer->renderFrame(request);
    };
}

} // namespace velisto
