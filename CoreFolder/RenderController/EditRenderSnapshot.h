#pragma once

// Rendering one edit from an immutable snapshot.
//
// The main thread takes an EditRenderSnapshot of the render controller's
// state (RenderController::makeRenderSnapshot); any thread may then render it
// through an EditRenderer of its own. Nothing here reads live stores, so the
// video compositor grades frames on its thread while the user edits.

#include "CoreFolder/Masks/ImageLayers.h"
#include "CoreFolder/Masks/MaskBitmap.h"
#include "CoreFolder/RenderController/RenderPipelineType.h"
#include "CoreFolder/RenderController/SplitMaskConfiguration.h"
#include "GradingTools/Store/FilterSnapshot.h"
#include "Platform/ImageCore/Image.h"
#include "Presets/SavedEdit/ClassicFilters.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velisto {

struct EditRenderSnapshot {
    RenderPipelineType pipelineType = RenderPipelineType::version2;
    std::shared_ptr<const FilterSnapshot> filters;
    std::shared_ptr<const Filters> classicFilters;
    std::vector<ImageLayers::ContainerSnapshot> maskLayers;
    std::optional<std::string> selectedLayerID;
    // The split as the render shows it: `enabled` is already false for
    // renders that ignore the split.
    SplitMaskConfiguration split;
    bool useLegacyHighlightsShadows = false;
    // The drawn masks the layers use, copied on the main thread.
    DrawMaskBitmaps drawMaskImages;
};

// Whether two snapshots grade alike, whatever their splits and selections:
// the same pipeline, the same record snapshots (the same objects), the same
// layers, drawings and highlights and shadows path.
bool sameGrade(const EditRenderSnapshot& a, const EditRenderSnapshot& b);

// The grading stages an EditRenderer drives: the grading pipeline for the
// base grade, the layered pipeline for mask layers, the classic renderer.
// One instance per rendering thread; it may keep caches between renders.
class EditRenderEngine {
public:
    virtual ~EditRenderEngine() = default;
    // The global grade of `source`; null when nothing could be rendered.
    virtual ImagePtr renderBase(const FilterSnapshot& filters, const ImagePtr& source,
                                const SplitMaskConfiguration& split, std::optional<double> timeSeconds,
                                bool useLegacyHighlightsShadows) = 0;
    // The source cut by the global crop, the ground the layers composite on.
    virtual ImagePtr applyCrop(const FilterSnapshot& filters, const ImagePtr& source);
    // Every enabled layer graded and blended through its mask over `base`.
    // `baseKey` names what `base` was made from (the source and the global
    // grade): layers composited over an equal key may be reused.
    virtual ImagePtr renderLayers(const ImagePtr& base, const std::string& baseKey,
                                  const ImagePtr& croppedSource, const EditRenderSnapshot& edit,
                                  std::optional<double> timeSeconds);
    virtual void clearLayerCache() {}
    // Lets the grade fold its leading per-pixel colour steps into one lattice
    // lookup (RenderPipeline::foldColorSteps): for frames that may differ from
    // the step-by-step grade by the fold's tolerance. Off until asked.
    virtual void setFoldsColorSteps(bool) {}
    // How many layer grades this engine has rendered (diagnostics).
    virtual std::size_t layerRenderCount() const { return 0; }
    // Whether the last renderBase() and renderLayers() read only the edit: a
    // grade that left out a LUT still loading shows otherwise once it has
    // loaded, so its picture must not be kept.
    virtual bool lastGradeReadOnlyTheEdit() const { return true; }
    virtual ImagePtr renderClassic(const Filters& filters, const ImagePtr& source, bool splitEnabled,
                                   double splitPosition);
};

using EditRenderEngineFactory = std::function<std::unique_ptr<EditRenderEngine>()>;

// An engine that grades nothing: the source comes back unchanged. Stands in
// where no grading pipeline is installed.
class UngradedRenderEngine final : public EditRenderEngine {
public:
    ImagePtr renderBase(const FilterSnapshot&, const ImagePtr& source, const SplitMaskConfiguration&,
                        std::optional<double>, bool) override {
        return source;
    }
};

// The render of one snapshot through an engine, with the layer cache kept
// while the source object and its size stay the same, and the layers' base
// keyed by the source and the global grade. Not thread-safe: one renderer
// per thread.
//
// The before/after split is drawn once, over the finished picture: the base
// grade and the layers render without it, and the split shows the source
// through the global crop on its before side (composeSplit()). Only the
// after side's pixels are asked of the grade, so a split render grades only
// that side.
class EditRenderer {
public:
    explicit EditRenderer(std::unique_ptr<EditRenderEngine> engine);

    // The graded image with the split; the source itself when nothing could
    // be rendered.
    ImagePtr render(const EditRenderSnapshot& edit, const ImagePtr& source,
                    std::optional<double> timeSeconds);
    // The grade of a version2 edit without the split (the after side); null
    // when nothing could be rendered.
    ImagePtr renderGraded(const EditRenderSnapshot& edit, const ImagePtr& source,
                          std::optional<double> timeSeconds);
    // The before side of a version2 edit: the source through the global crop.
    ImagePtr renderBefore(const EditRenderSnapshot& edit, const ImagePtr& source);
    // `after` split against `before` as `split` says; `after` itself while
    // the split is not active.
    static ImagePtr composeSplit(const SplitMaskConfiguration& split, const ImagePtr& before,
                                 const ImagePtr& after);

    const std::optional<std::string>& cacheContextKey() const { return m_cacheContextKey; }
    EditRenderEngine& engine() { return *m_engine; }

    // "<source identity>|<width>x<height>|split@<position>" or "...|nosplit".
    static std::string cacheKey(const ImagePtr& source, const SplitMaskConfiguration& split);

private:
    // The key of the graded base the layers composite over: the cache key of
    // the source, the global grade's generation and the highlights and
    // shadows path. The generation moves on whenever the grade's snapshot
    // is another object than the last one's.
    std::string baseKey(const EditRenderSnapshot& edit);

    std::unique_ptr<EditRenderEngine> m_engine;
    std::optional<std::string> m_cacheContextKey;
    // Held so that the objects whose addresses the keys name stay alive,
    // and no later object can reuse an address and pass for them.
    ImagePtr m_keyedSource;
    std::shared_ptr<const FilterSnapshot> m_keyedFilters;
    std::uint64_t m_baseGeneration = 0;
};

} // namespace velisto
