/*
 * Renders small generated pictures through a RenderPipeline and compares the result with the
 * original by image identity, extent, single pixels or largest channel difference. A test usually
 * edits an EditorFilters store, passes its snapshot to render() with an optional split, time and
 * recording, then reads the pixels or the uniforms the call left in pipeline.filters(). Those
 * uniforms belong to the latest render, so a check on them has to come before the next one.
 */
#include "PipelineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velisto::test {
namespace {

using Type = EditorFilterTypes;

// Working-space pixel (x, y) of a render, y counted from the top row.
std::array<float, 4> pixel(const PixelBuffer& b, int x, int y) {
    // A row holds four floats per pixel, so pixel (5, 5) starts at float 20 of row 5. The
    // coordinates must lie inside the picture.
    const float* p = b.row<float>(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

TEST(RenderPipeline, NeutralStoreRendersTheOriginalItself) {
    EditorFilters store;
    const ImageModel image = modelOf(gradientPicture());
    RenderPipeline pipeline("neutral", {});
    // Compares the image pointers, not pixels: with nothing to apply, render() has to hand back
    // the same image object rather than an equal copy.
    EXPECT_EQ(pipeline.render(*store.snapshot(), image), image.originalImage);
    // A frame time alone must not start any stage either.
    EXPECT_EQ(pipeline.render(*store.snapshot(), image, std::nullopt, 3.0), image.originalImage);
    EXPECT_TRUE(pipeline.lutStack().isEmpty());
}

TEST(RenderPipeline, NullImageRendersNothing) {
    EditorFilters store;
    RenderPipeline pipeline("null", {});
    // A default ImageModel has no original image, and render() answers with null instead of
    // failing.
    EXPECT_EQ(pipeline.render(*store.snapshot(), ImageModel{}), nullptr);
}

TEST(RenderPipeline, ImageModelAndSplitDefaults) {
    const ImagePtr original = Image::fromBuffer(gradientPicture(30, 20));
    const ImagePtr edited = Image::fromBuffer(gradientPicture(10, 5));
    // With no edited picture given, the processed size falls back to that of the original.
    EXPECT_EQ(ImageModel::make(original).processedSize, (ImageSize{30, 20}));
    const ImageModel both = ImageModel::make(original, edited);
    EXPECT_EQ(both.originalSize, (ImageSize{30, 20}));
    EXPECT_EQ(both.processedSize, (ImageSize{10, 5}));

    auto split = SplitMaskConfiguration::make(true, 0.5, std::nullopt, true, 2, {1, 1, 1});
    EXPECT_EQ(split.orientation, SplitMaskConfiguration::Orientation::vertical);
    EXPECT_FALSE(split.ignored);
    // The divider is kept just inside the picture, so 0 becomes 0.0001 and 1 becomes 0.99999. NaN
    // has to end on the upper bound; comparisons with NaN are false, so reordering the operands of
    // the clamp can change which value comes out.
    for (auto [position, clamped] :
         {std::pair{0.0, 0.0001f}, {1.0, 0.99999f}, {0.5, 0.5f}, {NAN, 0.99999f}}) {
        split.position = position;
        EXPECT_FLOAT_EQ(split.clampedPosition(), clamped);
    }
}

TEST(RenderPipeline, ProcessWideSeedAndTimeUniforms) {
    RenderPipeline a("a", {}), b("b", {});
    // Exact equality across two pipelines shows that both values are shared by the process. The
    // values themselves are not fixed, so beyond that only their ranges can be checked, 0 up to
    // 1000 and 0 up to 500.
    EXPECT_EQ(a.stillSeedTime(), b.stillSeedTime());
    EXPECT_EQ(a.timeOffset(), b.timeOffset());
    EXPECT_GE(a.stillSeedTime(), 0);
    EXPECT_LT(a.stillSeedTime(), 1000);
    EXPECT_GE(a.timeOffset(), 0);
    EXPECT_LT(a.timeOffset(), 500);

    EditorFilters store;
    const ImageModel image = modelOf(gradientPicture());
    // The store is neutral, yet the time uniforms are still written: they are set whether or not a
    // stage runs.
    a.render(*store.snapshot(), image, std::nullopt, 12.5);
    // Grain time is the shared offset plus the frame time, wrapped at 10000. An offset of 200
    // would give 212.5; as the offset stays below 500, the wrap is not reached here.
    EXPECT_FLOAT_EQ(a.filters().grainFilter.time, std::fmod(a.timeOffset() + 12.5f, 10000.0f));
    // This filter takes the frame time as it is, without the offset.
    EXPECT_FLOAT_EQ(a.filters().crtEmulationFilter.time, 12.5f);
    a.render(*store.snapshot(), image);
    // Without a time the picture is a still: grain takes the shared seed and the other filter goes
    // back to 0, so nothing of the 12.5 from the previous render remains.
    EXPECT_EQ(a.filters().grainFilter.time, a.stillSeedTime());
    EXPECT_EQ(a.filters().crtEmulationFilter.time, 0);
}

// An edit's own grain seed decides the pattern, stills and video alike, in
// whichever pipeline (or run) renders it; the process-wide draw is only for
// edits without one.
TEST(RenderPipeline, AnEditsGrainSeedFixesItsGrain) {
    const ImageModel image = modelOf(gradientPicture(64, 48));
    // Builds a store with visible grain and the given seed. The intensity has to be above zero, or
    // the seed would make no difference to the pixels.
    const auto seeded = [](double seed) {
        auto store = std::make_unique<EditorFilters>();
        edit<payload::Grain>(*store, Type::grain, [seed](auto& g) {
            g.grainIntensity.currentValue = 0.5;
            g.seed = seed;
        });
        return store;
    };
    // The first two stores are separate but hold the same seed, so equal pixels can only come from
    // the seed and not from a shared store.
    const auto first = seeded(417.25), same = seeded(417.25), other = seeded(12.5);
    for (const std::optional<double> time : {std::optional<double>{}, std::optional<double>{3.0}}) {
        SCOPED_TRACE(time ? "video frame" : "still");
        RenderPipeline a("a", {}), b("b", {});
        const PixelBuffer once = renderWorking(a.render(*first->snapshot(), image, std::nullopt, time));
        // Rendered by the other pipeline on purpose, and compared for a difference of exactly 0:
        // the pattern may not depend on the pipeline's own state.
        const PixelBuffer again = renderWorking(b.render(*same->snapshot(), image, std::nullopt, time));
        const PixelBuffer otherGrain = renderWorking(b.render(*other->snapshot(), image, std::nullopt, time));
        EXPECT_EQ(maxDifference(once, again), 0);
        EXPECT_GT(maxDifference(once, otherGrain), 0.01);
        // Guards the equality above, which would also hold if no grain were drawn at all.
        EXPECT_GT(maxDifference(once, renderWorking(image.originalImage)), 0.01);
    }
    RenderPipeline pipeline("seed", {});
    pipeline.render(*first->snapshot(), image);
    // For a still the edit's seed is used unchanged as the grain time.
    EXPECT_EQ(pipeline.filters().grainFilter.time, 417.25f);
    pipeline.render(*first->snapshot(), image, std::nullopt, 3.0);
    // For a video frame it is half the seed plus the frame time, 208.625 + 3 = 211.625. The
    // process-wide offset has no part in it.
    EXPECT_FLOAT_EQ(pipeline.filters().grainFilter.time, 417.25f * 0.5f + 3.0f);
}

TEST(RenderPipeline, SplitShowsTheOriginalBeforeTheDivider) {
    EditorFilters store;
    setSlider(store, Type::exposure, 0.5);
    const ImageModel image = modelOf(gradientPicture(40, 10));
    RenderPipeline pipeline("split", {});
    auto split = SplitMaskConfiguration::make(true, 1.0, std::nullopt, false, 2, {1, 1, 1});
    pipeline.render(*store.snapshot(), image, split);
    // The filter receives the clamped position, not the 1.0 that was configured.
    EXPECT_FLOAT_EQ(pipeline.filters().splitScreenFilter.position, 0.99999f);

    split.position = 0.5;
    const PixelBuffer out = renderWorking(pipeline.render(*store.snapshot(), image, split));
    const PixelBuffer original = renderWorking(image.originalImage);
    // At position 0.5 the divider of the 40 pixel wide picture lies at x = 20. Column 5 is before
    // it and must equal the original exactly; column 35 is after it and must be brighter through
    // the exposure.
    EXPECT_EQ(pixel(out, 5, 5), pixel(original, 5, 5));
    EXPECT_GT(pixel(out, 35, 5)[1], pixel(original, 35, 5)[1]);

    split.ignored = true;
    const PixelBuffer graded = renderWorking(pipeline.render(*store.snapshot(), image, split));
    // An ignored split no longer protects the left side, so the same pixel at column 5 is now
    // graded.
    EXPECT_GT(pixel(graded, 5, 5)[1], pixel(original, 5, 5)[1]);
}

TEST(RenderPipeline, CropCutsTheSplitPictureToo) {
    EditorFilters store;
    edit<payload::Crop>(store, Type::crop, [](auto& c) { c.normalizedRect = RectF{{0, 0}, {0.5, 1}}; });
    const ImageModel image = modelOf(gradientPicture(40, 10));
    RenderPipeline pipeline("crop", {});
    const ImagePtr out = pipeline.render(
        *store.snapshot(), image, SplitMaskConfiguration::make(true, 0.25, std::nullopt, true, 2, {1, 0, 0}));
    // The split brings the original back in, so that picture must be cut as well. Half of 40
    // columns and the full height leave 20 x 10.
    EXPECT_EQ(out->extent(), (Rect{0, 0, 20, 10}));
}

// The mended stages: hue, vignette and noise reduction now change the picture.
TEST(RenderPipeline, HueVignetteAndNoiseReductionRender) {
    const ImageModel image = modelOf(gradientPicture(64, 48));
    const PixelBuffer original = renderWorking(image.originalImage);
    RenderPipeline pipeline("mended", {});

    EditorFilters hue;
    setSlider(hue, Type::hue, 0.33); // about a sixth of a turn
    const PixelBuffer turned = renderWorking(pipeline.render(*hue.snapshot(), image));
    EXPECT_GT(maxDifference(turned, original), 0.05);

    EditorFilters vignette;
    setSlider(vignette, Type::vignette, 1);
    const PixelBuffer framed = renderWorking(pipeline.render(*vignette.snapshot(), image));
    // The corner has to lose more than a fifth of its green, while (32, 24), the centre of the 64
    // x 48 picture, may move by 2 percent at most.
    EXPECT_LT(pixel(framed, 0, 0)[1], 0.8f * pixel(original, 0, 0)[1]);
    EXPECT_NEAR(pixel(framed, 32, 24)[1], pixel(original, 32, 24)[1], 0.02f * pixel(original, 32, 24)[1]);

    // A fine checker pattern of small contrast loses most of it.
    auto noisy = PixelBuffer::make(PixelFormat::RGBAFloat, 32, 32, ColorSpaceId::SRGB);
    // The parity of x + y picks the value, so each pixel differs from its direct neighbours in
    // both directions by 0.04.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float v = ((x + y) % 2 ? 0.52f : 0.48f);
            float* p = noisy->row<float>(y) + 4 * x;
            p[0] = p[1] = p[2] = v;
            p[3] = 1;
        }
    const ImageModel grain = modelOf(std::make_shared<const PixelBuffer>(std::move(*noisy)));
    EditorFilters reduce;
    setSlider(reduce, Type::noiseReducation, 1);
    const PixelBuffer smooth = renderWorking(pipeline.render(*reduce.snapshot(), grain));
    const PixelBuffer rough = renderWorking(grain.originalImage);
    // Pixels (16, 16) and (17, 16) have opposite parity, so their difference measures the pattern,
    // away from the picture's edges. It is taken in working space, which is why the limit is
    // relative to the unfiltered render and not to 0.04.
    auto contrast = [](const PixelBuffer& b) { return std::abs(pixel(b, 16, 16)[1] - pixel(b, 17, 16)[1]); };
    EXPECT_LT(contrast(smooth), 0.5f * contrast(rough));
}

TEST(RenderPipeline, TransformWithEveryBracketStaysFiniteAndNearTheOriginalWhenNeutralised) {
    // The edit's transform from the picture's own space to itself brackets
    // every display filter; with no filter moved the chain is an identity up
    // to rounding.
    EditorFilters store;
    edit<payload::ColorSpaceTransform>(store, Type::colorSpaceTransform, [](auto& cst) {
        cst.inputColorSpace = payload::ColorSpaceTransform::ColorSpace::rec709;
        cst.inputGamma = payload::ColorSpaceTransform::Gamma::sRGB;
        cst.outputColorSpace = payload::ColorSpaceTransform::ColorSpace::rec709;
        cst.outputGamma = payload::ColorSpaceTransform::Gamma::sRGB;
        // Tone mapping would reshape the values even between equal spaces, so it has to be off for
        // the identity to hold.
        cst.toneMapping = false;
    });
    const ImageModel image = modelOf(gradientPicture());
    RenderPipeline pipeline("transform", {});
    const PixelBuffer out = renderWorking(pipeline.render(*store.snapshot(), image));
    EXPECT_LT(maxDifference(out, renderWorking(image.originalImage)), 1e-4);
}

} // namespace
} // namespace velisto::test

namespace velisto::test {
namespace {

TEST(RenderPipeline, OverlayTextureFollowsItsRecord) {
    // The callback below captures this counter and the texture by reference, so both are declared
    // before the pipeline and outlive it.
    int provided = 0;
    const ImagePtr texture = Image::fromBuffer(gradientPicture(8, 8));
    RenderPipeline pipeline("overlay", {}, [&](GrainOverlayFiltersOptions) {
        ++provided;
        return texture;
    });
    const ImageModel image = modelOf(gradientPicture());
    EditorFilters store;
    // With no texture selected the overlay has intensity 0 and the provider is not even asked.
    pipeline.render(*store.snapshot(), image);
    EXPECT_EQ(pipeline.filters().grainOverlayNode.intensity(), 0);
    EXPECT_EQ(provided, 0);

    edit<payload::Textures>(store, Type::textures,
                            [](auto& t) { t.selected = GrainOverlayFiltersOptions::ripped; });
    StageRecording recording;
    const ImagePtr out = pipeline.render(*store.snapshot(), image, std::nullopt, std::nullopt, &recording);
    EXPECT_EQ(joined(recording), "grainOverlayNode");
    // The blend mode follows the selected option: this one uses Add, mm16 further down uses
    // Overlay.
    EXPECT_EQ(pipeline.filters().grainOverlayNode.blendMode(), BlendMode::Add);
    EXPECT_FLOAT_EQ(pipeline.filters().grainOverlayNode.intensity(), 0.5f);
    // The texture is only 8 x 8, and the overlay must not shrink the 48 x 32 picture to it.
    EXPECT_EQ(out->extent(), image.originalImage->extent());
    EXPECT_GT(maxDifference(renderWorking(out), renderWorking(image.originalImage)), 0.01);

    pipeline.render(*store.snapshot(), image);
    EXPECT_EQ(provided, 1); // unchanged record: the texture is not loaded again

    edit<payload::Textures>(store, Type::textures,
                            [](auto& t) { t.selected = GrainOverlayFiltersOptions::mm16; });
    pipeline.render(*store.snapshot(), image);
    EXPECT_EQ(pipeline.filters().grainOverlayNode.blendMode(), BlendMode::Overlay);
    // A changed selection makes the pipeline ask the provider once more, taking the count from 1
    // to 2.
    EXPECT_EQ(provided, 2);
}

TEST(RenderPipeline, LutInsideTheTransformMatchesTheLutAlone) {
    // With a transform that leaves the picture as it is, the LUT stage sees
    // the same picture as without it.
    CubeLibrary library;
    // The table is keyed by file name alone, so the directory in "/l/warm.cube" plays no part.
    library.cubes["warm.cube"] = warmCube();
    EditorFilters plain;
    addLut(plain, "/l/warm.cube");
    EditorFilters bracketed;
    addLut(bracketed, "/l/warm.cube");
    edit<payload::ColorSpaceTransform>(bracketed, Type::colorSpaceTransform, [](auto& cst) {
        cst.inputColorSpace = cst.outputColorSpace = payload::ColorSpaceTransform::ColorSpace::rec709;
        cst.inputGamma = cst.outputGamma = payload::ColorSpaceTransform::Gamma::sRGB;
        cst.toneMapping = false;
    });
    const ImageModel image = modelOf(gradientPicture());
    // One pipeline renders both stores in turn, so this also shows that the second render is not
    // disturbed by what the first one left behind.
    RenderPipeline pipeline("bracketed-lut", library.resolver());
    const PixelBuffer a = renderWorking(pipeline.render(*plain.snapshot(), image));
    const PixelBuffer b = renderWorking(pipeline.render(*bracketed.snapshot(), image));
    EXPECT_LT(maxDifference(a, b), 1e-4);
}

} // namespace
} // namespace velisto::test

namespace velisto::test {
namespace {

TEST(RenderPipeline, ShadowsLiftDarkTonesOnBothPaths) {
    auto dark = PixelBuffer::make(PixelFormat::RGBAFloat, 8, 8, ColorSpaceId::SRGB);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            float* p = dark->row<float>(y) + 4 * x;
            p[0] = p[1] = p[2] = 0.15f;
            p[3] = 1;
        }
    const ImageModel image = modelOf(std::make_shared<const PixelBuffer>(std::move(*dark)));
    // Index 16 is the red value of pixel 4, at four floats per pixel. The picture is a flat grey,
    // so one sample stands for the whole of it.
    const float before = renderWorking(image.originalImage).row<float>(4)[16];
    EditorFilters store;
    setSlider(store, Type::shadows, 0.8);
    // Highlights and shadows have two implementations, chosen by a flag on the pipeline. Each must
    // brighten the dark grey by more than 5 percent; they are not required to agree with each
    // other.
    for (bool legacy : {false, true}) {
        SCOPED_TRACE(legacy ? "legacy" : "mask table");
        RenderPipeline pipeline("shadows", {});
        pipeline.useLegacyHighlightsShadows = legacy;
        EXPECT_GT(renderWorking(pipeline.render(*store.snapshot(), image)).row<float>(4)[16], before * 1.05f);
    }
}

} // namespace
} // namespace velisto::test
