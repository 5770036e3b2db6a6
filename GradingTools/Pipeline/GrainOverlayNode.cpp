/*
 * Turns the overlay record into a texture, a blend mode and an intensity in update; apply only
 * reads that state, so without an earlier update the picture passes through as it came.
 */
#include "GradingTools/Pipeline/GrainOverlayNode.h"

#include "GradingTools/Values/OverlayTextures.h"

namespace velisto {

void GrainOverlayNode::update(const payload::Textures& value, const OverlayTextureProvider& provider) {
    if (m_lastValue && *m_lastValue == value)
        return;
    m_lastValue = value;
    m_mode =
        value.selected && velisto::blendMode(*value.selected) == "Add" ? BlendMode::Add : BlendMode::Overlay;
    m_texture = value.selected && provider ? provider(*value.selected) : nullptr;
    // An infinite texture has no finite rectangle to map onto the picture, so it counts as no
    // texture and the intensity below becomes 0.
    if (m_texture && !m_texture->extent().isFinite())
        m_texture = nullptr;
    m_intensity = m_texture ? static_cast<float>(value.intensity.filterValue()) : 0.0f;
}

ImagePtr GrainOverlayNode::apply(const ImagePtr& input) const {
    if (!input || !m_texture || m_intensity == 0 || !input->extent().isFinite())
        return input;
    const Rect target = input->extent();
    const Rect source = m_texture->extent();
    const AffineTransform fit = AffineTransform::mapping(source, target);
    const ImagePtr foreground = m_texture->transformed(fit)->cropped(target);
    return blendImages(foreground, input, m_mode, m_intensity)->cropped(target);
}

} // namespace velisto
