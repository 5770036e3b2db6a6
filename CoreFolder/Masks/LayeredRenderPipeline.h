#pragma once

// LayeredRenderPipeline: the mask layers of an edit rendered over the graded
// base image. Every enabled layer's own grade renders over the composite so
// far and is blended back through the layer's combined mask
// (MaskCombination.h); a layer whose only mask is the whole image applies
// unmasked.
//
// Layer grades come from a LayerGradeRenderer per layer id, made on first
// use by the factory and kept (the grading pipeline's RenderPipeline behind
// an adapter in the app).
//
// Cache: still renders keep the composite after each layer, keyed by
// everything that composite depends on: the caller's base key (which must
// change whenever the base grade or the source changes), and, for that layer
// and every layer below it, the filter snapshot, the masks, the drawings and
// the enabled flag. An edit anywhere below a layer, or an undo of the global
// grade, therefore re-renders it; editing a layer re-renders only it and
// the layers above it. Video frames (a time given) never use the cache.
//
// Threads: one pipeline serves one render at a time; it reads only the
// immutable layer snapshots and images it is handed.

#include "CoreFolder/Masks/GradientGenerator.h"
#include "CoreFolder/Masks/ImageLayers.h"
#include "GradingTools/Store/FilterSnapshot.h"
#include "Platform/ImageCore/Image.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velisto {

// The grade of one layer: `filters` applied on top of `image`.
class LayerGradeRenderer {
public:
    virtual ~LayerGradeRenderer() = default;
    virtual ImagePtr render(const FilterSnapshot& filters, const ImagePtr& image,
                            std::optional<double> time) = 0;
};

using LayerGradeRendererFactory =
    std::function<std::unique_ptr<LayerGradeRenderer>(const std::string& layerID)>;
// A drawn mask's current image by its drawn-mask id; null when none. The
// cache knows a drawing by its image: return the same image while the
// drawing is unchanged, or its layer renders again each time.
using DrawMaskImageResolver = std::function<ImagePtr(const std::string& drawMaskID)>;

class LayeredRenderPipeline {
public:
    LayeredRenderPipeline(LayerGradeRendererFactory gradeFactory,
                          DrawMaskImageResolver drawMaskImageResolver);

    // The composite of `layers` over `base`. `source` is the source image
    // after the global crop (the luminance qualifiers read it); `baseKey`
    // identifies the base grade's inputs (empty: the base image's identity).
    ImagePtr render(const ImagePtr& base, const std::string& baseKey, const ImagePtr& source,
                    std::span<const ImageLayers::ContainerSnapshot> layers,
                    const std::optional<std::string>& editingLayerID, std::optional<double> time);

    // The mask image of one mask at a size (null for an image mask).
    ImagePtr maskImage(const ImageLayers::Value& mask, const ImagePtr& source, SizeF size) const;
    // The combined mask when every mask is linear or radial, else null.
    ImagePtr gradientMaskImage(std::span<const ImageLayers::Value> masks, SizeF size) const;
    // The combined mask of a layer's masks; null when it has none, every mask
    // was skipped or every mask subtracts.
    ImagePtr combinedMaskImage(std::span<const ImageLayers::Value> masks, const ImagePtr& source,
                               SizeF size) const;

    LayerGradeRenderer& layerPipeline(const std::string& layerID);
    // Drops the cached composites of the layer and of every layer after it.
    void invalidateLayers(const std::string& layerID);
    bool needsRender(const std::string& layerID, const std::optional<std::string>& editingLayerID) const;
    void clearLayerCache() { m_layerCache.clear(); }
    bool hasCachedLayer(const std::string& layerID) const { return m_layerCache.contains(layerID); }
    const std::vector<std::string>& layerOrder() const { return m_layerOrder; }
    // Renders of layer grades so far (for tests and diagnostics).
    std::size_t layerRenderCount() const { return m_layerRenderCount; }

    // Used by render() in place of the constructor's resolver when set (a
    // render from a snapshot brings its own drawings).
    void setDrawMaskImageResolver(DrawMaskImageResolver resolver) {
        m_drawMaskImageResolver = std::move(resolver);
    }

private:
    struct CachedComposite {
        std::string key;
        ImagePtr image;
        std::vector<std::shared_ptr<const void>> inputs; // what the key names by address
    };
    std::string layerSignature(const ImageLayers::ContainerSnapshot& layer,
                               std::vector<std::shared_ptr<const void>>& inputs) const;

    LayerGradeRendererFactory m_gradeFactory;
    DrawMaskImageResolver m_drawMaskImageResolver;
    std::map<std::string, std::unique_ptr<LayerGradeRenderer>> m_subFilterGraph;
    std::map<std::string, CachedComposite> m_layerCache;
    std::vector<std::string> m_layerOrder;
    std::size_t m_layerRenderCount = 0;
};

// A grade renderer that changes nothing (where no grading is installed).
class UngradedLayerRenderer final : public LayerGradeRenderer {
public:
    ImagePtr render(const FilterSnapshot&, const ImagePtr& image, std::optional<double>) override {
        return image;
    }
};

} // namespace velisto
