/*
 * Keeps the renderers of drawn masks in a map and moves drawings between them and bitmap sets. The
 * layers name the drawings in use; that list drives both the copying of drawings and the pruning
 * of unused renderers. Bitmaps collected from the layers can later be handed back to restore,
 * which clears, keeps or reloads each renderer by its entry. Paths that drop an entry on purpose
 * have the renderer release its resources first or right after, because other holders of the
 * shared pointer may keep the object alive.
 */
#include "CoreFolder/Masks/MaskRendererRegistry.h"

#include "TuCommon/Logger.h"

#include <set>

namespace velisto {

namespace {

SizeF sizeOf(const PixelBuffer& buffer) {
    return {double(buffer.width()), double(buffer.height())};
}

} // namespace

// Ids come out in layer order, then mask order, and an id used twice is listed twice; callers that
// need uniqueness collect them into a set or map.
std::vector<std::string> drawMaskIDs(const std::vector<ImageLayers::Container>& layers) {
    std::vector<std::string> ids;
    for (const auto& layer : layers)
        for (const auto& mask : layer.masks)
            if (const DrawMaskData* draw = mask.value.draw())
                ids.push_back(draw->id);
    return ids;
}

MaskRendererRegistry& MaskRendererRegistry::shared() {
    static MaskRendererRegistry instance;
    return instance;
}

std::shared_ptr<Renderer> MaskRendererRegistry::renderer(const std::string& drawMaskID) const {
    // Uses find because indexing the map would insert a null entry for an unknown id, and the
    // loops over the table call through each pointer without a null check.
    const auto found = m_renderers.find(drawMaskID);
    return found == m_renderers.end() ? nullptr : found->second;
}

void MaskRendererRegistry::registerRenderer(const std::string& drawMaskID,
                                            std::shared_ptr<Renderer> renderer) {
    // Replaces a renderer already stored under the id; the former one lives on only while
    // something else holds it.
    m_renderers[drawMaskID] = std::move(renderer);
}

std::shared_ptr<Renderer> MaskRendererRegistry::rendererFor(const std::string& drawMaskID, SizeF canvasSize) {
    if (auto found = renderer(drawMaskID)) {
        found->prepareCanvas(canvasSize);
        return found;
    }
    auto made = std::make_shared<Renderer>(canvasSize);
    m_renderers[drawMaskID] = made;
    return made;
}

ImagePtr MaskRendererRegistry::drawMaskImage(const std::string& drawMaskID) const {
    const auto found = renderer(drawMaskID);
    return found ? found->currentMaskImage() : nullptr;
}

void MaskRendererRegistry::unregister(const std::string& drawMaskID) {
    const auto found = m_renderers.find(drawMaskID);
    if (found == m_renderers.end())
        return;
    // Holds its own reference, since erasing the entry may drop the last one and the renderer is
    // still needed for the release that follows.
    const std::shared_ptr<Renderer> renderer = found->second;
    m_renderers.erase(found);
    renderer->releaseResources();
    VELISTO_LOG_DEBUG("MaskRendererRegistry: Unregistered renderer for mask ID ", drawMaskID);
}

DrawMaskBitmaps
MaskRendererRegistry::drawMaskImages(const std::vector<ImageLayers::Container>& layers) const {
    DrawMaskBitmaps images;
    for (const std::string& id : drawMaskIDs(layers)) {
        const auto found = renderer(id);
        if (!found)
            continue;
        // The history snapshot is preferred when there is one; otherwise an image is made now. A
        // null result is stored too, and that key is what restoring looks for.
        const MaskBitmap& snapshot = found->historySnapshotImage();
        images[id] = snapshot ? snapshot : found->makeMaskImage();
    }
    return images;
}

void MaskRendererRegistry::restoreRenderers(const DrawMaskBitmaps& images) {
    // The test is for the key, not the bitmap, so an entry holding null protects its renderer from
    // being cleared.
    for (const auto& [id, renderer] : m_renderers)
        if (!images.contains(id))
            renderer->clear();
    for (const auto& [id, image] : images) {
        // No copy was made of this drawing: what it holds is all there is.
        if (!image)
            continue;
        std::shared_ptr<Renderer> target = renderer(id);
        if (!target)
            target = std::make_shared<Renderer>(sizeOf(*image));
        // The drawing is loaded before the renderer goes into the table, so a newly made one is
        // never registered blank.
        target->loadMaskImage(image);
        m_renderers[id] = std::move(target);
    }
}

void MaskRendererRegistry::duplicateRenderer(const std::string& fromID, const std::string& toID) {
    const auto source = renderer(fromID);
    if (!source)
        return;
    // The source is copied before the target is looked up, so a source without an image leaves the
    // target untouched and creates nothing.
    const MaskBitmap copy =
        source->historySnapshotImage() ? source->historySnapshotImage() : source->makeMaskImage();
    if (!copy)
        return;
    std::shared_ptr<Renderer> target = renderer(toID);
    if (!target)
        target = std::make_shared<Renderer>(sizeOf(*copy));
    target->loadMaskImage(copy);
    m_renderers[toID] = std::move(target);
}

void MaskRendererRegistry::pruneRenderers(const std::vector<ImageLayers::Container>& layers) {
    const std::vector<std::string> ids = drawMaskIDs(layers);
    const std::set<std::string> used(ids.begin(), ids.end());
    // The loop header has no increment: a kept entry steps forward itself, and an erased one
    // continues from the iterator erase returns, as its own is no longer valid.
    for (auto it = m_renderers.begin(); it != m_renderers.end();) {
        if (used.contains(it->first)) {
            ++it;
            continue;
        }
        // Release and logging come before the erase because both read the entry through the
        // iterator.
        it->second->releaseResources();
        VELISTO_LOG_DEBUG("MaskRendererRegistry: Unregistered renderer for mask ID ", it->first);
        it = m_renderers.erase(it);
    }
}

void MaskRendererRegistry::removeAll() {
    for (const auto& entry : m_renderers) {
        VELISTO_LOG_DEBUG("MaskRendererRegistry: Dumping all renderers");
        entry.second->releaseResources();
    }
    m_renderers.clear();
}

} // namespace velisto
