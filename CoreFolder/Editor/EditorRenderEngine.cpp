/*
 * Joins two renderers behind one engine interface. Calls for the base, crop and layers go
 * unchanged to the wrapped pipeline engine, which also keeps the layer cache and its counters,
 * while renderClassic runs the classic filter chain with the shared LUT store. The factory at the
 * end builds such an engine on each call.
 */
#include "CoreFolder/Editor/EditorRenderEngine.h"

#include "CoreFolder/Editor/FilterGapher.h"
#include "CoreFolder/RenderController/PipelineRenderEngine.h"

namespace velisto {

namespace {

class EditorRenderEngine final : public EditRenderEngine {
public:
    EditorRenderEngine(std::unique_ptr<EditRenderEngine> pipeline, std::shared_ptr<LoadedLutsStore> lutsStore)
        : m_pipeline(std::move(pipeline)), m_lutsStore(std::move(lutsStore)) {}

    ImagePtr renderBase(const FilterSnapshot& filters, const ImagePtr& source,
                        const SplitMaskConfiguration& split, std::optional<double> timeSeconds,
                        bool useLegacyHighlightsShadows) override {
        return m_pipeline->renderBase(filters, source, split, timeSeconds, useLegacyHighlightsShadows);
    }
    ImagePtr applyCrop(const FilterSnapshot& filters, const ImagePtr& source) override {
        return m_pipeline->applyCrop(filters, source);
    }
    ImagePtr renderLayers(const ImagePtr& base, const std::string& baseKey, const ImagePtr& croppedSource,
                          const EditRenderSnapshot& edit, std::optional<double> timeSeconds) override {
        return m_pipeline->renderLayers(base, baseKey, croppedSource, edit, timeSeconds);
    }
    void clearLayerCache() override { m_pipeline->clearLayerCache(); }
    void setFoldsColorSteps(bool folds) override { m_pipeline->setFoldsColorSteps(folds); }
    std::size_t layerRenderCount() const override { return m_pipeline->layerRenderCount(); }
    bool lastGradeReadOnlyTheEdit() const override { return m_pipeline->lastGradeReadOnlyTheEdit(); }
    ImagePtr renderClassic(const Filters& filters, const ImagePtr& source, bool splitEnabled,
                           double splitPosition) override {
        // Dereferences the store, so the factory must have been given a non-null one before
        // classic values are rendered.
        return m_classic.render(*m_lutsStore, filters, source, splitEnabled, splitPosition);
    }

private:
    std::unique_ptr<EditRenderEngine> m_pipeline;
    std::shared_ptr<LoadedLutsStore> m_lutsStore;
    // One classic set per engine, and one engine per rendering thread.
    FilterGapher m_classic;
};

} // namespace

EditRenderEngineFactory makeEditorEngineFactory(std::shared_ptr<LoadedLutsStore> lutsStore) {
    // The pipeline factory takes its copy of the pointer first, because the next statement moves
    // `lutsStore` into the lambda.
    EditRenderEngineFactory pipeline = makePipelineEngineFactory(lutsStore);
    return [pipeline = std::move(pipeline), lutsStore = std::move(lutsStore)] {
        // The lambda is not mutable, so it copies the captured store pointer and can be called
        // repeatedly: every engine owns its own pipeline but shares the one LUT store.
        return std::make_unique<EditorRenderEngine>(pipeline(), lutsStore);
    };
}

} // namespace velisto
