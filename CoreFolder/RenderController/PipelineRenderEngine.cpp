/*
 * Renders an edit in stages: renderBase grades the source, applyCrop cuts a picture to the global
 * crop, and renderLayers composites the mask layers over the base. The stages share the LUT flag:
 * renderBase sets it afresh and renderLayers can only lower it, so the base has to be rendered
 * first for the flag to describe one whole render.
 */
#include "CoreFolder/RenderController/PipelineRenderEngine.h"

#include "CoreFolder/LUTRender/LutResolver.h"
#include "CoreFolder/Masks/PipelineLayerGrade.h"
#include "CoreFolder/VideoFilters/OverlayTextureImages.h"
#include "GradingTools/Pipeline/CropTransformSolver.h"

namespace velisto {

PipelineRenderEngine::PipelineRenderEngine(std::string id, LutFilterResolver resolver,
                                           OverlayTextureProvider textures)
    : m_pipeline(std::move(id), resolver, textures),
      // The drawings come with each snapshot (renderLayers), not from here.
      m_layers(pipelineLayerGradeFactory(resolver, textures), {}) {}

ImagePtr PipelineRenderEngine::renderBase(const FilterSnapshot& filters, const ImagePtr& source,
                                          const SplitMaskConfiguration& split,
                                          std::optional<double> timeSeconds,
                                          bool useLegacyHighlightsShadows) {
    m_pipeline.useLegacyHighlightsShadows = useLegacyHighlightsShadows;
    ImagePtr graded = m_pipeline.render(filters, ImageModel::make(source), split, timeSeconds);
    // Assigned rather than combined, so a LUT that was missing in an earlier render does not keep
    // the flag down.
    m_allLutsLoaded = m_pipeline.lutStack().isComplete();
    return graded;
}

// Without a crop to apply, or when cropping yields no image, the same source pointer comes back,
// so a caller can tell by comparing pointers.
ImagePtr PipelineRenderEngine::applyCrop(const FilterSnapshot& filters, const ImagePtr& source) {
    if (!filters.isEnabled(EditorFilterTypes::crop))
        return source;
    const auto crop = filters.record(FilterProperty::crop).value.cropValue();
    if (!crop.isModified())
        return source;
    // The qualifier is needed because the member of the same name hides the free function.
    ImagePtr cropped = velisto::applyCrop(source, crop);
    return cropped ? cropped : source;
}

ImagePtr PipelineRenderEngine::renderLayers(const ImagePtr& base, const std::string& baseKey,
                                            const ImagePtr& croppedSource, const EditRenderSnapshot& edit,
                                            std::optional<double> timeSeconds) {
    // The drawings come with the snapshot: nothing here reads the live registry.
    // Each bitmap keeps its one image across renders, so an unchanged drawing
    // leaves its layer's cached composite valid.
    std::map<std::string, DrawingImage> drawings;
    for (const auto& [id, bitmap] : edit.drawMaskImages) {
        if (!bitmap)
            continue;
        const auto kept = m_drawingImages.find(id);
        // Reuse needs both the same id and the same bitmap; a changed drawing under a known id
        // gets a new image.
        drawings[id] = kept != m_drawingImages.end() && kept->second.bitmap == bitmap
                           ? kept->second
                           : DrawingImage{bitmap, maskImage(bitmap)};
    }
    // Replacing the whole map lets go of drawings that left the edit. The copy has to come before
    // the next statement moves the local map into the resolver.
    m_drawingImages = drawings;
    m_layers.setDrawMaskImageResolver([drawings = std::move(drawings)](const std::string& drawMaskID) {
        const auto found = drawings.find(drawMaskID);
        return found != drawings.end() ? found->second.image : nullptr;
    });
    // The layers grade without the split: the renderer draws it once over the composite.
    std::vector<PipelineLayerGrade*> grades;
    for (const auto& layer : edit.maskLayers)
        if (auto* grade = dynamic_cast<PipelineLayerGrade*>(&m_layers.layerPipeline(layer.id))) {
            grade->useLegacyHighlightsShadows() = edit.useLegacyHighlightsShadows;
            grades.push_back(grade);
        }
    ImagePtr composite =
        m_layers.render(base, baseKey, croppedSource, edit.maskLayers, edit.selectedLayerID, timeSeconds);
    // Read after the layers have rendered, so the answer covers this render's grades.
    for (const PipelineLayerGrade* grade : grades)
        m_allLutsLoaded = m_allLutsLoaded && grade->lutsLoaded();
    return composite;
}

EditRenderEngineFactory makePipelineEngineFactory(std::shared_ptr<LoadedLutsStore> store) {
    return [store = std::move(store)] {
        return std::make_unique<PipelineRenderEngine>("1", makeLutResolver(store), overlayTextureImage);
    };
}

} // namespace velisto
