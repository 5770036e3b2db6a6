/*
 * Checks how the registry copies, restores, prunes and releases the renderers that hold brush
 * drawings, which it finds by the id of the draw shape. Each test registers small painted
 * canvases, runs registry calls on them and reads single pixels to see which drawings survived.
 */
#include "CoreFolder/Masks/MaskRendererRegistry.h"

#include <gtest/gtest.h>

namespace velisto {

namespace {

// The mask id gets a prefix so that it differs from the draw id. A registry that looked drawings
// up by mask id would then find nothing.
ImageLayers::Container drawLayer(std::vector<std::string> drawIDs) {
    ImageLayers::Container layer;
    layer.id = "layer";
    for (const auto& id : drawIDs) {
        ImageLayers::Value mask;
        mask.id = "mask-" + id;
        mask.value = DrawMaskData{id, {}};
        layer.masks.push_back(mask);
    }
    return layer;
}

// Beginning and ending a stroke without a move leaves a single dab at the point, enough to read
// full coverage there. Points used together in a test lie far enough apart for their dabs not to
// overlap.
std::shared_ptr<Renderer> paintedRenderer(PointF at) {
    auto renderer = std::make_shared<Renderer>(SizeF{50, 50});
    renderer->setBrushSize(10);
    renderer->beginStroke(at);
    renderer->endStroke();
    return renderer;
}

// The id must be registered and its canvas not released, as both pointers are followed without a
// check.
float coverage(const MaskRendererRegistry& registry, const std::string& id, int x, int y) {
    return maskCoverage(*registry.renderer(id)->currentBitmap(), x, y);
}

} // namespace

// Undo and redo put stored drawings back. A drawing whose copy could not be
// made when the entry was recorded is kept, never cleared: it is the only
// copy there is. Drawings the entry does not know are cleared, not dropped.
TEST(MaskRendererRegistry, RestoreKeepsDrawingsWithoutACopy) {
    MaskRendererRegistry registry;
    registry.registerRenderer("a", paintedRenderer({10, 10}));
    registry.registerRenderer("b", paintedRenderer({30, 30}));
    registry.registerRenderer("c", paintedRenderer({40, 40}));
    const DrawMaskBitmaps recorded = registry.drawMaskImages({drawLayer({"a", "b", "c"})});
    ASSERT_EQ(recorded.size(), 3u);

    // Clearing first makes the restore visible, since the dab at (10, 10) can then only come back
    // from the recorded copy.
    registry.renderer("a")->clear();
    DrawMaskBitmaps entry = recorded;
    entry["b"] = nullptr; // its copy failed
    entry.erase("c");     // drawn after the entry was recorded
    registry.restoreRenderers(entry);
    EXPECT_FLOAT_EQ(coverage(registry, "a", 10, 10), 1) << "restored from the entry";
    EXPECT_FLOAT_EQ(coverage(registry, "b", 30, 30), 1) << "no copy: kept as it is";
    EXPECT_FLOAT_EQ(coverage(registry, "c", 40, 40), 0) << "unknown to the entry: cleared";
    EXPECT_TRUE(registry.renderer("c")) << "cleared renderers stay registered";

    // An empty entry knows no drawing, so each one is cleared while its renderer stays.
    registry.restoreRenderers({});
    EXPECT_EQ(registry.renderers().size(), 3u);
    EXPECT_FLOAT_EQ(coverage(registry, "a", 10, 10), 0);

    // The recorded bitmap still holds its dab although "a" has been cleared twice since, so a
    // recorded copy does not follow its renderer.
    registry.restoreRenderers({{"new", recorded.at("a")}});
    ASSERT_TRUE(registry.renderer("new")) << "a missing renderer is made for a stored drawing";
    EXPECT_FLOAT_EQ(coverage(registry, "new", 10, 10), 1);
}

// Two kinds of missing must stay apart: a registered renderer without a canvas is listed with
// null, while an id that has no renderer is left out. On restore the first keeps its drawing and
// the second is cleared.
TEST(MaskRendererRegistry, CopiesFailWithoutACanvas) {
    MaskRendererRegistry registry;
    auto released = paintedRenderer({10, 10});
    released->releaseResources();
    registry.registerRenderer("gone", released);
    const DrawMaskBitmaps images = registry.drawMaskImages({drawLayer({"gone", "never-drawn"})});
    ASSERT_TRUE(images.contains("gone"));
    EXPECT_EQ(images.at("gone"), nullptr) << "listed without a copy";
    EXPECT_FALSE(images.contains("never-drawn"));
}

TEST(MaskRendererRegistry, DuplicatePruneAndRemove) {
    MaskRendererRegistry registry;
    registry.registerRenderer("a", paintedRenderer({10, 10}));
    registry.duplicateRenderer("a", "copy");
    ASSERT_TRUE(registry.renderer("copy"));
    EXPECT_FLOAT_EQ(coverage(registry, "copy", 10, 10), 1);
    registry.renderer("a")->clear();
    EXPECT_FLOAT_EQ(coverage(registry, "copy", 10, 10), 1) << "an independent copy";
    registry.duplicateRenderer("missing", "other");
    EXPECT_FALSE(registry.renderer("other"));

    // Pruning keeps only the drawings used by the layers passed in, so an empty list drops them
    // all. The caller has to pass the whole stack and not just a changed layer.
    registry.pruneRenderers({drawLayer({"copy"})});
    EXPECT_FALSE(registry.renderer("a"));
    EXPECT_TRUE(registry.renderer("copy"));
    registry.pruneRenderers({});
    EXPECT_TRUE(registry.empty());

    registry.removeAll(); // empty: nothing to do
    registry.registerRenderer("x", paintedRenderer({5, 5}));
    // Holding a second pointer keeps the renderer alive past removeAll, so the test can see that
    // the canvas itself is released even while someone still holds the renderer.
    const auto kept = registry.renderer("x");
    registry.removeAll();
    EXPECT_TRUE(registry.empty());
    EXPECT_EQ(kept->currentBitmap(), nullptr) << "removed renderers release their canvas";
}

} // namespace velisto
