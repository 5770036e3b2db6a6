#pragma once

// The render engine of the editor: the global grade through the grading
// RenderPipeline and the mask layers through the LayeredRenderPipeline,
// LUTs resolved through the loaded-LUT store, overlay textures read from
// the grading module's bundle.

#include "CoreFolder/LUTRender/LoadedLutsStore.h"
#include "CoreFolder/Masks/LayeredRenderPipeline.h"
#include "CoreFolder/Masks/MaskBitmap.h"
#include "CoreFolder/RenderController/EditRenderSnapshot.h"
#include "GradingTools/Pipeline/RenderPipeline.h"

#include <map>
#include <memory>

namespace velisto {

class PipelineRenderEngine final : public EditRenderEngine {
public:
    PipelineRenderEngine(std::string id, LutFilterResolver resolver, OverlayTextureProvider textures);
    ImagePtr renderBase(const FilterSnapshot& filters, const ImagePtr& source,
                        const SplitMaskConfiguration& split, std::optional<double> timeSeconds,
                        bool useLegacyHighlightsShadows) override;
    // The global crop, when it is switched on and differs from no crop.
    ImagePtr applyCrop(const FilterSnapshot& filters, const ImagePtr& source) override;
    ImagePtr renderLayers(const ImagePtr& base, const std::string& baseKey, const ImagePtr& croppedSource,
                          const EditRenderSnapshot& edit, std::optional<double> timeSeconds) override;
    void clearLayerCache() override { m_layers.clearLayerCache(); }
    void setFoldsColorSteps(bool folds) override { m_pipeline.foldColorSteps = folds; }
    std::size_t layerRenderCount() const override { return m_layers.layerRenderCount(); }
    bool lastGradeReadOnlyTheEdit() const override { return m_allLutsLoaded; }

    RenderPipeline& mainRenderPipeline() { return m_pipeline; }
    LayeredRenderPipeline& layerRenderPipeline() { return m_layers; }

private:
    RenderPipeline m_pipeline;
    LayeredRenderPipeline m_layers;
    // Whether the base grade and every layer grade of the last render had all their LUTs.
    bool m_allLutsLoaded = true;
    struct DrawingImage {
        MaskBitmap bitmap;
        ImagePtr image;
    };
    std::map<std::string, DrawingImage> m_drawingImages; // by drawn-mask id, from the last render
};

// Engines of this kind, one per renderer, with the app's LUTs and overlay
// textures.
EditRenderEngineFactory makePipelineEngineFactory(std::shared_ptr<LoadedLutsStore> store);

} // namespace velisto
