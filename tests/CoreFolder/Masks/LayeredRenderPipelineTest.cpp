#include "CoreFolder/Masks/LayeredRenderPipeline.h"
#include "CoreFolder/Masks/MaskBitmap.h"
#include "MaskTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

namespace velisto {

using ImageLayers::ContainerSnapshot;
using ImageLayers::MaskCombinationMode;
using ImageLayers::Value;
using test::channel;
using test::renderPixels;

namespace {

constexpr int kW = 40;
constexpr int kH = 20;

// A layer grade that paints its layer's colour over the whole image and
// counts its renders.
class PaintGrade final : public LayerGradeRenderer {
public:
    PaintGrade(float level, int& renders) : m_level(level), m_renders(renders) {}
    ImagePtr render(const FilterSnapshot&, const ImagePtr& image, std::optional<double>) override {
        ++m_renders;
        return Image::constantWorkingColor({m_level, m_level, m_level, 1})->cropped(image->extent());
    }

private:
    float m_level;
    int& m_renders;
};

struct Fixture {
    int renders = 0;
    std::map<std::string, ImagePtr> drawings;
    std::map<std::string, float> levels{{"L1", 0.2f}, {"L2", 0.6f}, {"L3", 1.0f}};
    LayeredRenderPipeline pipeline{
        [this](const std::string& id) { return std::make_unique<PaintGrade>(levels[id], renders); },
        [this](const std::string& id) { return drawings.contains(id) ? drawings[id] : nullptr; }};
    ImagePtr base = Image::constantWorkingColor({0, 0, 0, 1})->cropped({0, 0, kW, kH});
};

std::shared_ptr<const FilterSnapshot> freshFilters() {
    return EditorFilters().snapshot();
}

Value drawMask(const std::string& drawID, bool inverted = false,
               MaskCombinationMode mode = MaskCombinationMode::intersect) {
    Value mask;
    mask.id = "m-" + drawID;
    mask.value = DrawMaskData{drawID, {}};
    mask.isInverted = inverted;
    mask.combinationMode = mode;
    return mask;
}

Value imageMask() {
    Value mask;
    mask.id = "image";
    mask.value = ImageMask{};
    return mask;
}

ContainerSnapshot layer(const std::string& id, std::vector<Value> masks) {
    return {id, std::move(masks), freshFilters(), true};
}

float grey(const ImagePtr& image) {
    return channel(renderPixels(image, kW, kH), 5, 5, 1);
}

} // namespace

// Blending through the mask: out = below + (layer - below) x coverage, with
// an inverted drawing counting 1 - coverage.
TEST(LayeredRenderPipeline, BlendsEachLayerThroughItsMask) {
    Fixture f;
    f.drawings["d"] = test::constantMask(0.25f, kW, kH);
    struct Case {
        const char* name;
        std::vector<ContainerSnapshot> layers;
        float expected;
    };
    const std::vector<Case> cases = {
        {"image layer: unmasked", {layer("L2", {imageMask()})}, 0.6f},
        {"drawn mask at 25 %", {layer("L3", {drawMask("d")})}, 0.25f},
        {"inverted drawn mask", {layer("L3", {drawMask("d", true)})}, 0.75f},
        {"lone subtract: no mask, composite unchanged",
         {layer("L3", {drawMask("d", false, MaskCombinationMode::subtract)})},
         0.0f},
        {"two layers in order",
         {layer("L1", {imageMask()}), layer("L3", {drawMask("d")})},
         0.2f + 0.8f * 0.25f},
        {"a drawing without image is skipped", {layer("L3", {drawMask("missing")})}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.pipeline.clearLayerCache();
        EXPECT_NEAR(grey(f.pipeline.render(f.base, "base", f.base, c.layers, std::nullopt, std::nullopt)),
                    c.expected, 1e-5);
    }
    std::vector<ContainerSnapshot> disabled = {layer("L2", {imageMask()})};
    disabled[0].isEnabled = false;
    EXPECT_NEAR(grey(f.pipeline.render(f.base, "base", f.base, disabled, std::nullopt, std::nullopt)), 0,
                1e-6);
}

TEST(LayeredRenderPipeline, SmallDrawingIsStretchedToTheRender) {
    Fixture f;
    // A 4 x 4 drawing painted on its left half.
    auto made = PixelBuffer::make(PixelFormat::RGBA8, 4, 4, ColorSpaceId::LinearSRGB);
    ASSERT_TRUE(made);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const std::uint8_t v = x < 2 ? 255 : 0;
            std::uint8_t* p = made->row<std::uint8_t>(y) + 4 * x;
            p[0] = v, p[1] = 0, p[2] = 0, p[3] = v;
        }
    f.drawings["d"] = maskImage(std::make_shared<const PixelBuffer>(std::move(*made)));
    const ImagePtr out = f.pipeline.render(f.base, "base", f.base, std::vector{layer("L3", {drawMask("d")})},
                                           std::nullopt, std::nullopt);
    const PixelBuffer pixels = renderPixels(out, kW, kH);
    EXPECT_NEAR(channel(pixels, 2, 10, 1), 1, 1e-5);
    EXPECT_NEAR(channel(pixels, 38, 10, 1), 0, 1e-5);
}

// Editing the second of three layers re-renders the second and third; the
// first comes from the cache.
TEST(LayeredRenderPipeline, EditingALayerRerendersItAndTheLayersAbove) {
    Fixture f;
    std::vector<ContainerSnapshot> layers = {layer("L1", {imageMask()}), layer("L2", {imageMask()}),
                                             layer("L3", {imageMask()})};
    f.pipeline.render(f.base, "base", f.base, layers, std::nullopt, std::nullopt);
    ASSERT_EQ(f.renders, 3);
    f.renders = 0;
    f.pipeline.render(f.base, "base", f.base, layers, "L2", std::nullopt);
    EXPECT_EQ(f.renders, 2);
    f.renders = 0;
    f.pipeline.render(f.base, "base", f.base, layers, std::nullopt, std::nullopt);
    EXPECT_EQ(f.renders, 0) << "nothing changed";

    f.renders = 0;
    f.pipeline.render(f.base, "base", f.base, layers, std::nullopt, 1.5);
    EXPECT_EQ(f.renders, 3) << "video frames never use the cache";
}

// Edits that reach a layer from below re-render it, whoever is selected:
// an edit of an earlier layer while a later one is being edited, and an undo
// of the global grade (a new base key).
TEST(LayeredRenderPipeline, EditsBelowALayerInvalidateIt) {
    Fixture f;
    std::vector<ContainerSnapshot> layers = {layer("L1", {imageMask()}), layer("L2", {drawMask("d")}),
                                             layer("L3", {imageMask()})};
    f.drawings["d"] = test::constantMask(0.5f, kW, kH);
    f.pipeline.render(f.base, "base", f.base, layers, "L3", std::nullopt);
    f.renders = 0;

    layers[0].filters = freshFilters(); // the first layer's values changed
    f.pipeline.render(f.base, "base", f.base, layers, "L3", std::nullopt);
    EXPECT_EQ(f.renders, 3);

    f.renders = 0;
    f.pipeline.render(f.base, "base-after-undo", f.base, layers, "L3", std::nullopt);
    EXPECT_EQ(f.renders, 3);

    f.renders = 0;
    f.drawings["d"] = test::constantMask(0.7f, kW, kH); // a stroke on the second layer's drawing
    const ImagePtr out = f.pipeline.render(f.base, "base-after-undo", f.base, layers, "L3", std::nullopt);
    EXPECT_EQ(f.renders, 2);
    EXPECT_NEAR(grey(out), 1.0f, 1e-5);
}

// A resolver that wraps each drawing in a new image on every call, as one
// made from a bitmap does: a changed drawing must never be taken for the
// one before it, even when its new image lands where the old one was freed.
TEST(LayeredRenderPipeline, AChangedDrawingBehindANewImageEveryCallRendersAgain) {
    Fixture f;
    f.pipeline.setDrawMaskImageResolver([&](const std::string& id) -> ImagePtr {
        return f.drawings.contains(id) ? f.drawings[id]->cropped({0, 0, kW, kH}) : nullptr;
    });
    const std::vector<ContainerSnapshot> layers = {layer("L3", {drawMask("d")})};
    for (const float coverage : {0.25f, 0.5f, 0.75f, 0.1f}) {
        SCOPED_TRACE(coverage);
        f.drawings["d"] = test::constantMask(coverage, kW, kH);
        const ImagePtr out = f.pipeline.render(f.base, "base", f.base, layers, std::nullopt, std::nullopt);
        EXPECT_NEAR(grey(out), coverage, 1e-5);
    }
}

TEST(LayeredRenderPipeline, NeedsRenderAndInvalidation) {
    Fixture f;
    std::vector<ContainerSnapshot> layers = {layer("L1", {imageMask()}), layer("L2", {imageMask()}),
                                             layer("L3", {imageMask()})};
    f.pipeline.render(f.base, "base", f.base, layers, std::nullopt, std::nullopt);
    EXPECT_FALSE(f.pipeline.needsRender("L1", "L2"));
    EXPECT_TRUE(f.pipeline.needsRender("L2", "L2"));
    EXPECT_TRUE(f.pipeline.needsRender("L3", "L2"));
    f.pipeline.invalidateLayers("L2");
    EXPECT_TRUE(f.pipeline.hasCachedLayer("L1"));
    EXPECT_FALSE(f.pipeline.hasCachedLayer("L2"));
    EXPECT_FALSE(f.pipeline.hasCachedLayer("L3"));

    layers[0].isEnabled = false;
    f.pipeline.render(f.base, "base", f.base, layers, std::nullopt, std::nullopt);
    EXPECT_FALSE(f.pipeline.hasCachedLayer("L1")) << "a disabled layer drops its composite";
}

} // namespace velisto
