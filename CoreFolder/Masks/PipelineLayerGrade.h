#pragma once

// The grade of one mask layer through the grading render pipeline: one
// RenderPipeline per layer, rendering the layer's filter snapshot over the
// composite below it.

#include "CoreFolder/Masks/LayeredRenderPipeline.h"
#include "GradingTools/Pipeline/RenderPipeline.h"

#include <optional>
#include <string>

namespace velisto {

class PipelineLayerGrade final : public LayerGradeRenderer {
public:
    PipelineLayerGrade(std::string layerID, LutFilterResolver lutFilterResolver,
                       OverlayTextureProvider textureProvider);

    bool& useLegacyHighlightsShadows() { return m_pipeline.useLegacyHighlightsShadows; }
    // Whether the last render had every LUT of its edit (none yet: true).
    bool lutsLoaded() const { return !m_rendered || m_pipeline.lutStack().isComplete(); }

    ImagePtr render(const FilterSnapshot& filters, const ImagePtr& image,
                    std::optional<double> time) override;

private:
    RenderPipeline m_pipeline;
    bool m_rendered = false;
};

// A factory making a PipelineLayerGrade per layer id with these resolvers.
LayerGradeRendererFactory pipelineLayerGradeFactory(LutFilterResolver lutFilterResolver,
                                                    OverlayTextureProvider textureProvider);

} // namespace velisto
