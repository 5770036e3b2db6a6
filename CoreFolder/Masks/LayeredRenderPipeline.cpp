/*
 * Stacks the enabled layers over the base image, each one graded from the composite below it and
 * blended back through its combined mask. render walks the layers bottom to top while a key string
 * grows with each layer's signature, so a cached composite is reused only when everything beneath
 * it matches too. m_layerOrder carries the stack order from one render to the next, and
 * invalidateLayers and needsRender depend on it. Masks are built at the origin in the size of the
 * base, then moved to the base's position.
 */
#include "CoreFolder/Masks/LayeredRenderPipeline.h"

#include "CoreFolder/Masks/LuminanceRangeMask.h"
#include "CoreFolder/Masks/MaskCombination.h"
#include "Platform/ImageCore/Compositing.h"

#include <algorithm>
#include <cstdint>

namespace velisto {

namespace {

const Color kMaskColorOpaque{1, 0, 0, 1};
const Color kMaskColorTransparent{0, 0, 0, 0};

bool isGradient(const ImageLayers::Value& mask) {
    const auto kind = mask.value.kind();
    return kind == MaskType::Kind::radial || kind == MaskType::Kind::linear;
}

// An address identifies an object only while that object lives, so whoever stores such a key must
// also hold the object.
std::string identity(const void* object) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(object));
}

Rect canvas(SizeF size) {
    return {0, 0, size.width, size.height};
}

// A missing image or one with an infinite extent counts as having no size.
SizeF sizeOf(const ImagePtr& image) {
    const Rect extent = image ? image->extent() : Rect{};
    return extent.isFinite() ? SizeF{extent.width, extent.height} : SizeF{};
}

// red' = 1 - red over the canvas.
ImagePtr invertedMask(const ImagePtr& mask, SizeF size) {
    // Mask red of 1 selects black and 0 selects red, so a red of 0.25 comes out as 0.75.
    const ImagePtr black = Image::constantColor({0, 0, 0, 1})->cropped(canvas(size));
    const ImagePtr red = Image::constantColor(kMaskColorOpaque)->cropped(canvas(size));
    return blendWithMask(black, red, mask, MaskChannel::Red);
}

} // namespace

LayeredRenderPipeline::LayeredRenderPipeline(LayerGradeRendererFactory gradeFactory,
                                             DrawMaskImageResolver drawMaskImageResolver)
    : m_gradeFactory(std::move(gradeFactory)), m_drawMaskImageResolver(std::move(drawMaskImageResolver)) {}

LayerGradeRenderer& LayeredRenderPipeline::layerPipeline(const std::string& layerID) {
    auto& entry = m_subFilterGraph[layerID];
    // An absent factory, or one that returns null, leads to the ungraded renderer below. That
    // fallback is stored under the id as well, so the factory is not asked again for this layer.
    if (!entry)
        entry = m_gradeFactory ? m_gradeFactory(layerID) : nullptr;
    if (!entry)
        entry = std::make_unique<UngradedLayerRenderer>();
    return *entry;
}

void LayeredRenderPipeline::invalidateLayers(const std::string& layerID) {
    // The order searched is the one left by the latest render. An id that was not part of it drops
    // nothing.
    const auto found = std::ranges::find(m_layerOrder, layerID);
    if (found == m_layerOrder.end())
        return;
    for (auto it = found; it != m_layerOrder.end(); ++it)
        m_layerCache.erase(*it);
}

bool LayeredRenderPipeline::needsRender(const std::string& layerID,
                                        const std::optional<std::string>& editingLayerID) const {
    // Without a usable position in the order, only the presence of a cache entry decides.
    const auto byCache = [&] { return m_layerCache.empty() || !m_layerCache.contains(layerID); };
    if (!editingLayerID)
        return byCache();
    if (layerID == *editingLayerID)
        return true;
    const auto layer = std::ranges::find(m_layerOrder, layerID);
    const auto editing = std::ranges::find(m_layerOrder, *editingLayerID);
    // Both iterators point into the same vector, so comparing them compares stack positions. In
    // the order A, B, C with B being edited, A gives false while B and C give true.
    if (layer != m_layerOrder.end() && editing != m_layerOrder.end())
        return layer >= editing;
    return byCache();
}

std::string LayeredRenderPipeline::layerSignature(const ImageLayers::ContainerSnapshot& layer,
                                                  std::vector<std::shared_ptr<const void>>& inputs) const {
    // The key names objects by address; the cached composite holds each of
    // them so that no later object can take an address the key still names.
    inputs.push_back(layer.filters);
    // The enabled mark is part of the text, so switching a layer off or on also changes the key of
    // every layer above it.
    std::string signature = layer.id + (layer.isEnabled ? "+" : "-") + identity(layer.filters.get());
    for (const ImageLayers::Value& mask : layer.masks) {
        signature += "," + mask.id + ":" + std::to_string(hashValue(mask.value)) + ":" +
                     std::string(ImageLayers::combinationModeName(mask.combinationMode)) +
                     (mask.isInverted ? ":i" : ":n");
        if (const DrawMaskData* draw = mask.value.draw()) {
            // A drawing's pixels are not covered by the hash of the mask value, so the resolved
            // image adds its own identity. A missing drawing is written as a null address, and the
            // key changes once the drawing appears.
            ImagePtr drawing = m_drawMaskImageResolver ? m_drawMaskImageResolver(draw->id) : nullptr;
            signature += ":" + identity(drawing.get());
            inputs.push_back(std::move(drawing));
        }
    }
    return signature;
}

ImagePtr LayeredRenderPipeline::render(const ImagePtr& base, const std::string& baseKey,
                                       const ImagePtr& source,
                                       std::span<const ImageLayers::ContainerSnapshot> layers,
                                       const std::optional<std::string>& editingLayerID,
                                       std::optional<double> time) {
    // This must run before m_layerOrder is refilled, because the entries to drop are those above
    // the edited layer in the previous stack.
    if (editingLayerID)
        invalidateLayers(*editingLayerID);
    m_layerOrder.clear();
    for (const auto& layer : layers)
        m_layerOrder.push_back(layer.id);

    const bool still = !time;
    const SizeF size = sizeOf(base);
    ImagePtr composite = base;
    // The key starts from the base, so a new base misses the cache in every layer. When the
    // address stands in for an empty baseKey, the base joins inputs to keep that address taken.
    std::string key = baseKey.empty() ? identity(base.get()) : baseKey;
    std::vector<std::shared_ptr<const void>> inputs;
    if (baseKey.empty())
        inputs.push_back(base);
    for (const auto& layer : layers) {
        // The signature is added before the enabled test, so a disabled layer still marks the keys
        // of the layers above it.
        key += "|" + layerSignature(layer, inputs);
        if (!layer.isEnabled) {
            m_layerCache.erase(layer.id);
            continue;
        }
        // A false answer from needsRender does not promise a cache entry, so the entry and its key
        // are checked again before use. On a hit the cached image already contains all lower
        // layers and simply replaces the composite.
        if (still && !needsRender(layer.id, editingLayerID)) {
            const auto cached = m_layerCache.find(layer.id);
            if (cached != m_layerCache.end() && cached->second.key == key) {
                composite = cached->second.image;
                continue;
            }
        }
        ImagePtr rendered;
        if (layer.filters) {
            rendered = layerPipeline(layer.id).render(*layer.filters, composite, time);
            ++m_layerRenderCount;
        }
        if (layer.isImageEditLayer()) {
            // With no grade result the composite passes through unchanged and nothing is stored
            // for this layer.
            if (!rendered)
                continue;
            composite = rendered;
        } else {
            ImagePtr mask = combinedMaskImage(layer.masks, source, size);
            if (!rendered || !mask)
                continue;
            // The mask covers (0, 0, W, H), while a cropped base may start elsewhere. For a base
            // at (50, 20) the mask moves by that amount to lie over the same pixels.
            if (const Rect extent = base->extent(); extent.x != 0 || extent.y != 0)
                mask = mask->transformed(AffineTransform::translation(extent.x, extent.y));
            composite = blendWithMask(rendered, composite, mask, MaskChannel::Red);
        }
        // inputs holds the objects of this layer and of all layers below it, matching the
        // addresses collected in key so far.
        if (still)
            m_layerCache[layer.id] = {key, composite, inputs};
    }
    return composite;
}

ImagePtr LayeredRenderPipeline::maskImage(const ImageLayers::Value& mask, const ImagePtr& source,
                                          SizeF size) const {
    if (const LuminanceRangeMaskData* range = mask.value.luminanceRange()) {
        if (!source)
            return nullptr;
        // Two set inversion flags cancel out, as they do for gradients.
        return makeLuminanceRangeMaskImage(*range, source, mask.isInverted != range->isInverted, false);
    }
    if (const DrawMaskData* draw = mask.value.draw()) {
        ImagePtr image = m_drawMaskImageResolver ? m_drawMaskImageResolver(draw->id) : nullptr;
        if (!image)
            return nullptr;
        // A drawing of 1000 x 500 for a canvas of 500 x 500 is scaled by 0.5 and 1. Clamping makes
        // the image endless, so the crop is needed to give it a finite extent again.
        const SizeF drawn = sizeOf(image);
        if (drawn.width > 0 && drawn.height > 0 && drawn != size)
            // Stretched, edges held so the border pixels do not fade.
            image = image->clampedToExtent()
                        ->transformed(
                            AffineTransform::scale(size.width / drawn.width, size.height / drawn.height))
                        ->cropped(canvas(size));
        // Inversion follows the stretch because invertedMask works over the canvas of the target
        // size.
        return mask.isInverted ? invertedMask(image, size) : image;
    }
    // What remains here besides gradients is the image kind, which has no mask picture of its own.
    if (!isGradient(mask))
        return nullptr;
    return GradientGenerator::shared().makeGradient({.context = mask.value,
                                                     .size = size,
                                                     .color0 = kMaskColorOpaque,
                                                     .color1 = kMaskColorTransparent,
                                                     .isInverted = mask.isInverted,
                                                     .normalizeBefore = true,
                                                     .originalImageSize = size,
                                                     .previewSize = size});
}

ImagePtr LayeredRenderPipeline::gradientMaskImage(std::span<const ImageLayers::Value> masks,
                                                  SizeF size) const {
    if (masks.empty() || !std::ranges::all_of(masks, isGradient))
        return nullptr;
    std::vector<MaskPart> parts;
    // Gradients never read the source image, so null is passed for it.
    for (const auto& mask : masks)
        parts.push_back({maskImage(mask, nullptr, size), mask.combinationMode});
    return combineMasks(parts, canvas(size));
}

ImagePtr LayeredRenderPipeline::combinedMaskImage(std::span<const ImageLayers::Value> masks,
                                                  const ImagePtr& source, SizeF size) const {
    if (masks.empty())
        return nullptr;
    if (std::ranges::all_of(masks, isGradient))
        return gradientMaskImage(masks, size);
    std::vector<MaskPart> parts;
    // maskImage may give null for a mask, for instance a drawing that was not found; the null goes
    // on to combineMasks as a part, keeping its mode.
    for (const auto& mask : masks)
        parts.push_back({maskImage(mask, source, size), mask.combinationMode});
    return combineMasks(parts, canvas(size));
}

} // namespace velisto
