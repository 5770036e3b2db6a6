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

    // Handed unchanged to every render; the owner sets it.
    std::optional<SplitMaskConfiguration> split;
    bool& useLegacyHighlightsShadows() { return m_pipeline.useLegacyHighlightsShadows; }

    ImagePtr render(const FilterSnapshot& filters, const ImagePtr& image,
                    std::optional<double> time) override;

private:
    RenderPipeline m_pipeline;
};

// A factory making a PipelineLayerGrade per layer id with these resolvers.
LayerGradeRendererFactory pipelineLayerGradeFactory(LutFilterResolver lutFilterResolver,
                                                    OverlayTextureProvider textureProvider);

} // namespace velisto
