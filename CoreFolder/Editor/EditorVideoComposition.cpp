/*
 * Grades decoded video frames for the player. A frame passes from the hook to compose(), which
 * takes the current edit, resizes the source unless full resolution is set, grades it and renders
 * the result into a buffer of the output size. One mutex guards the edit pointer and another the
 * renderer, so replacing the edit does not wait for a grade.
 */
#include "CoreFolder/Editor/EditorVideoComposition.h"

#include "Platform/Media/MediaError.h"

#include <algorithm>
#include <cmath>

namespace velisto {

namespace {

Expected<PixelBuffer> unavailable(std::string detail) {
    return makeError(kMediaErrorDomain, 0, "The video frame could not be graded.", std::move(detail));
}

// The image moved to the origin and scaled onto exactly `size`.
ImagePtr fitted(const ImagePtr& image, PixelSize size) {
    // Width and height scale separately, so the aspect may change. An extent at (10, 20) of 200 x
    // 100 fitted to 400 x 300 moves by (-10, -20), then scales by 2 and 3.
    const Rect e = image->extent();
    return image->transformed(AffineTransform::translation(-e.x, -e.y))
        ->transformed(AffineTransform::scale(size.width / e.width, size.height / e.height));
}

} // namespace

std::shared_ptr<EditorVideoComposition> EditorVideoComposition::make(
    VideoCompositionSettings settings, std::shared_ptr<const EditRenderSnapshot> edit,
    const EditRenderEngineFactory& engineFactory, std::shared_ptr<RenderContext> context) {
    // An empty factory gives the renderer a null engine.
    return std::make_shared<EditorVideoComposition>(
        settings, std::move(edit), engineFactory ? engineFactory() : nullptr, std::move(context));
}

EditorVideoComposition::EditorVideoComposition(VideoCompositionSettings settings,
                                               std::shared_ptr<const EditRenderSnapshot> edit,
                                               std::unique_ptr<EditRenderEngine> engine,
                                               std::shared_ptr<RenderContext> context)
    : m_settings(settings), m_context(std::move(context)), m_edit(std::move(edit)),
      m_renderer(std::move(engine)) {}

PixelSize EditorVideoComposition::outputSize() const {
    // The lower bound keeps a tiny render size usable: 0.4 rounds to 0 and is raised to 1.
    return {static_cast<int>(std::max(roundHalfAway(m_settings.renderSize.width), 1LL)),
            static_cast<int>(std::max(roundHalfAway(m_settings.renderSize.height), 1LL))};
}

void EditorVideoComposition::setEdit(std::shared_ptr<const EditRenderSnapshot> edit) {
    std::lock_guard lock(m_editMutex);
    m_edit = std::move(edit);
}

std::shared_ptr<const EditRenderSnapshot> EditorVideoComposition::edit() const {
    std::lock_guard lock(m_editMutex);
    return m_edit;
}

Expected<PixelBuffer> EditorVideoComposition::compose(const PixelBuffer& frame, double seconds) {
    // The snapshot is read once, so a setEdit() during this frame takes effect from the next one.
    const auto edit = this->edit();
    if (!edit || !m_context || frame.empty())
        return unavailable("no edit, render context or frame");
    // `frame` is only borrowed for this call, so the image gets a shared buffer of its own.
    ImagePtr source = Image::fromBuffer(std::make_shared<const PixelBuffer>(frame.clone()),
                                        BufferImageOptions{.alphaPremultiplied = true, .opaque = true});
    if (!m_settings.fullResolution) {
        const PixelSize own{frame.width(), frame.height()};
        // Both dimensions must be positive for the set size to count; 1920 x 0 falls back to the
        // capped size.
        const PixelSize target = m_settings.frameSize.width > 0 && m_settings.frameSize.height > 0
                                     ? m_settings.frameSize
                                     : cappedSize(own, false);
        if (target != own)
            source = fitted(source, target);
    }
    ImagePtr graded;
    {
        // The lock covers the grade alone; the render into the output buffer below runs outside
        // it.
        std::lock_guard lock(m_renderMutex);
        graded = m_renderer.render(*edit, source, seconds);
    }
    // An infinite extent has no usable width or height for the scale in fitted().
    if (!graded || !graded->extent().isFinite())
        return unavailable("the grade produced no finite image");
    const PixelSize size = outputSize();
    const ImagePtr output = fitted(graded, size);
    return m_context->render(output,
                             Rect{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)},
                             frame.format(), videoColorProperties(m_settings.hdrOutput).colorSpace);
}

CompositionHook EditorVideoComposition::hook() {
    // weak_from_this() yields a usable pointer only when a shared_ptr owns the composition, as
    // with make(); otherwise every frame would end in the error below.
    std::weak_ptr<EditorVideoComposition> weak = weak_from_this();
    return [weak](const PixelBuffer& frame, double seconds) -> Expected<PixelBuffer> {
        if (auto self = weak.lock())
            return self->compose(frame, seconds);
        return unavailable("the composition is gone");
    };
}

} // namespace velisto
