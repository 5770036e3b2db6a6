#pragma once

// The overlay texture of the grade (grain, dust, light leaks): the chosen
// texture stretched over the picture and blended in with its blend mode
// ("Add" or "Overlay") at the overlay's strength. Rebuilt only when the
// textures record changes.

#include "GradingTools/Kernels/ShaderFilter.h"
#include "GradingTools/Values/FilterRecords.h"
#include "Platform/ImageCore/Compositing.h"

#include <functional>
#include <optional>

namespace velisto {

// The texture picture of an overlay option; null when there is none. Called
// on the rendering thread, only when the textures record changes.
using OverlayTextureProvider = std::function<ImagePtr(GrainOverlayFiltersOptions)>;

class GrainOverlayNode final : public GradingFilter {
public:
    // Applies `value` unless it equals the value applied last.
    void update(const payload::Textures& value, const OverlayTextureProvider& provider);

    BlendMode blendMode() const { return m_mode; }
    const ImagePtr& texture() const { return m_texture; }
    // 0 when there is no texture picture.
    float intensity() const { return m_intensity; }

    // The picture itself without a texture or at strength 0.
    ImagePtr apply(const ImagePtr& input) const override;

private:
    std::optional<payload::Textures> m_lastValue;
    BlendMode m_mode = BlendMode::Normal;
    ImagePtr m_texture;
    float m_intensity = 0;
};

} // namespace velisto
