/*
 * Grades one layer's image by passing it to a pipeline created for that layer, and supplies a
 * factory that makes such graders by layer id.
 */
#include "CoreFolder/Masks/PipelineLayerGrade.h"

namespace velisto {

PipelineLayerGrade::PipelineLayerGrade(std::string layerID, LutFilterResolver lutFilterResolver,
                                       OverlayTextureProvider textureProvider)
    : m_pipeline(std::move(layerID), std::move(lutFilterResolver), std::move(textureProvider)) {}

ImagePtr PipelineLayerGrade::render(const FilterSnapshot& filters, const ImagePtr& image,
                                    std::optional<double> time) {
    if (!image)
        return nullptr;
    // Set only once there is an image to render, so a call with a null image leaves the flag as it
    // was.
    m_rendered = true;
    return m_pipeline.render(filters, ImageModel::make(image), std::nullopt, time);
}

LayerGradeRendererFactory pipelineLayerGradeFactory(LutFilterResolver lutFilterResolver,
                                                    OverlayTextureProvider textureProvider) {
    // The closure owns the resolver and provider and copies them into each grader, so it can be
    // called again for further layers.
    return [lutFilterResolver = std::move(lutFilterResolver),
            textureProvider = std::move(textureProvider)](const std::string& layerID) {
        return std::make_unique<PipelineLayerGrade>(layerID, lutFilterResolver, textureProvider);
    };
}

} // namespace velisto
