#pragma once

// The table of brush renderers, one per drawn mask, keyed by the id of the
// drawn mask's DrawMaskData. A drawing lives only in its renderer: the
// layered pipeline, the edit history, project saving and the layer stack
// find, copy, restore and drop drawings through this table.
//
// Main thread only. Renders on other threads take the bitmaps with
// drawMaskImages() on the main thread (they are immutable).

#include "CoreFolder/Masks/BrushRenderer.h"
#include "CoreFolder/Masks/ImageLayers.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velisto {

class MaskRendererRegistry {
public:
    // The process-wide table, made on first use and never torn down.
    static MaskRendererRegistry& shared();

    std::shared_ptr<Renderer> renderer(const std::string& drawMaskID) const;
    void registerRenderer(const std::string& drawMaskID, std::shared_ptr<Renderer> renderer);
    // The registered renderer brought to `canvasSize` (content kept), or a
    // new one of that size, registered.
    std::shared_ptr<Renderer> rendererFor(const std::string& drawMaskID, SizeF canvasSize);
    const std::map<std::string, std::shared_ptr<Renderer>>& renderers() const { return m_renderers; }
    bool empty() const { return m_renderers.empty(); }

    // The current mask image of a drawing, or null.
    ImagePtr drawMaskImage(const std::string& drawMaskID) const;

    void unregister(const std::string& drawMaskID);
    // A copy of every drawing the layers use that has a renderer. A drawing
    // whose copy cannot be made is listed with a null bitmap, so restoring
    // the entry keeps it instead of clearing it.
    DrawMaskBitmaps drawMaskImages(const std::vector<ImageLayers::Container>& layers) const;
    // Puts stored drawings back: registered renderers without an entry are
    // cleared (they stay registered), renderers with a null entry are kept as
    // they are, the others get their stored drawing (made when missing).
    void restoreRenderers(const DrawMaskBitmaps& images);
    // The destination gets a copy of the source's drawing; nothing when the
    // source has no renderer or no copy.
    void duplicateRenderer(const std::string& fromID, const std::string& toID);
    // Drops the renderers no drawn mask of the layers uses.
    void pruneRenderers(const std::vector<ImageLayers::Container>& layers);
    void removeAll();

private:
    std::map<std::string, std::shared_ptr<Renderer>> m_renderers;
};

// The drawn-mask ids of every draw mask of the layers.
std::vector<std::string> drawMaskIDs(const std::vector<ImageLayers::Container>& layers);

} // namespace velisto
