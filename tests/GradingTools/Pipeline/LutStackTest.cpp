// The LUT stack through the caller's resolver, in the full render and the
// LUT-only path.
#include "PipelineTestSupport.h"

#include "Platform/ImageCore/FilterRegistry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velisto::test {
namespace {

using Type = EditorFilterTypes;

// The picture through the cube with the engine's cube filter directly.
ImagePtr throughCube(const ImagePtr& image, const LutCube& cube) {
    // This bypasses the pipeline, its stack and its intensities, and so gives an independent
    // reference for a cube at full strength.
    auto out = FilterRegistry::shared().apply("CIColorCubeWithColorSpace",
                                              {{"inputImage", image},
                                               {"inputCubeDimension", double(cube.dimension)},
                                               {"inputCubeData", cube.data},
                                               {"inputColorSpace", cube.colorSpace}});
    return *out;
}

// GoogleTest builds a new fixture for each test, so cubes added by one test do not reach the next.
// Tests name LUTs by path, but the library is keyed by file name alone: "/a/warm.cube" finds
// "warm.cube".
class LutStackTest : public ::testing::Test {
protected:
    LutStackTest() {
        library.cubes["warm.cube"] = warmCube();
        library.cubes["invert.cube"] = invertCube();
    }
    CubeLibrary library;
    ImageModel image = modelOf(gradientPicture());
};

TEST_F(LutStackTest, AppliesEachLutInOrderAtItsIntensity) {
    EditorFilters store;
    addLut(store, "/a/warm.cube");
    addLut(store, "/a/invert.cube", 0.25);
    RenderPipeline pipeline("luts", library.resolver());
    const ImagePtr out = pipeline.render(*store.snapshot(), image);

    const ImagePtr warm = throughCube(image.originalImage, *warmCube());
    // The inversion takes the warm picture as its input, not the original; with the order swapped
    // the expected values would differ.
    const ImagePtr inverted = throughCube(warm, *invertCube());
    // A quarter of the inversion over the warm picture, in sRGB-encoded values.
    const PixelBuffer a = renderWorking(warm->convertingWorkingSpaceTo(ColorSpaceId::SRGB));
    const PixelBuffer b = renderWorking(inverted->convertingWorkingSpaceTo(ColorSpaceId::SRGB));
    const PixelBuffer got = renderWorking(out->convertingWorkingSpaceTo(ColorSpaceId::SRGB));
    double worst = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int i = 0; i < got.width() * 4; ++i) {
            // For example, a warm value of 0.8 whose inversion is 0.2 must come out as 0.8 + 0.25
            // * (0.2 - 0.8) = 0.65.
            const float expected = a.row<float>(y)[i] + 0.25f * (b.row<float>(y)[i] - a.row<float>(y)[i]);
            worst = std::max(worst, double(std::abs(got.row<float>(y)[i] - expected)));
        }
    EXPECT_LT(worst, 1e-4);
}

// The resolver's call counts show whether a render built the stack or reused it: an incomplete
// stack is built again on each render, a complete one is kept until the LUT list changes.
TEST_F(LutStackTest, AFailingLutIsAskedForAgainUntilItLoads) {
    EditorFilters store;
    addLut(store, "/a/warm.cube");
    addLut(store, "/a/late.cube");
    // "late.cube" is not loadable until `loaded` is set (a LUT still being copied in).
    auto loaded = std::make_shared<bool>(false);
    // The flag is held through a shared pointer, so the test can flip it after the pipeline has
    // taken the resolver.
    RenderPipeline pipeline(
        "luts", [loaded, resolve = library.resolver()](const LUTValue& lut) -> Expected<ResolvedLut> {
            // The library is asked first even when its answer is then replaced, so its counter
            // covers the late LUT in both states.
            Expected<ResolvedLut> resolved = resolve(lut);
            if (*loaded && lut.path.filename() == "late.cube")
                return ResolvedLut{invertCube()};
            return resolved;
        });
    pipeline.render(*store.snapshot(), image);
    pipeline.render(*store.snapshot(), image, std::nullopt, 2.0);
    // The LUT that failed is left out and the other still gets its stage. Two renders asked for
    // both LUTs each time, hence 2 and 2.
    EXPECT_EQ(pipeline.lutStack().stages().size(), 1u);
    EXPECT_EQ((*library.calls)["warm.cube"], 2);
    EXPECT_EQ((*library.calls)["late.cube"], 2);

    // The LUT becomes loadable: the next render of the same store has it, and
    // a complete stack is not built again.
    *loaded = true;
    pipeline.render(*store.snapshot(), image);
    EXPECT_EQ(pipeline.lutStack().stages().size(), 2u);
    pipeline.render(*store.snapshot(), image);
    // Four renders have run, but the count is 3: the third completed the stack and the fourth
    // reused it.
    EXPECT_EQ((*library.calls)["late.cube"], 3);
    EXPECT_EQ((*library.calls)["warm.cube"], 3);

    // Any change of the list (here the sort option) builds the stack again.
    edit<payload::Luts>(store, Type::luts, [](auto& l) { l.sortOption = LUTSortOption::dateNewest; });
    pipeline.render(*store.snapshot(), image);
    EXPECT_EQ((*library.calls)["late.cube"], 4);
}

TEST_F(LutStackTest, AnUnchangedStoreNeverAsksTheResolverAgain) {
    EditorFilters store;
    addLut(store, "/a/warm.cube");
    RenderPipeline pipeline("luts", library.resolver());
    pipeline.render(*store.snapshot(), image);
    // The stages are copied here, so the second render cannot alter the side it is compared with.
    const auto first = pipeline.lutStack().stages();
    pipeline.render(*store.snapshot(), image);
    EXPECT_EQ(library.callCount(), 1);
    EXPECT_EQ(pipeline.lutStack().stages(), first);
}

TEST_F(LutStackTest, DisabledStackDoesNotRender) {
    EditorFilters store;
    addLut(store, "/a/invert.cube");
    store.setEnabled(false, Type::luts);
    RenderPipeline pipeline("luts", library.resolver());
    // The pointers are compared, not the pixels: with nothing to do, the render hands back the
    // original image itself.
    EXPECT_EQ(pipeline.render(*store.snapshot(), image), image.originalImage);
}

TEST_F(LutStackTest, LutsOnlyRendersNothingButTheLuts) {
    EditorFilters store;
    addLut(store, "/a/warm.cube");
    setSlider(store, Type::exposure, 0.8);
    turnOnColorSpaceTransform(store);
    edit<payload::Crop>(store, Type::crop, [](auto& c) { c.normalizedRect = RectF{{0, 0}, {0.5, 0.5}}; });
    RenderPipeline pipeline("preview", library.resolver());
    StageRecording recording;
    const ImagePtr out = pipeline.renderLutsOnly(*store.snapshot(), image, std::nullopt, &recording);
    EXPECT_EQ(joined(recording), "lutsFilters");
    // An applied crop would fail here too: the sizes would differ, and maxDifference then returns
    // infinity.
    EXPECT_LT(maxDifference(renderWorking(out), renderWorking(throughCube(image.originalImage, *warmCube()))),
              1e-6);
}

TEST_F(LutStackTest, LutsOnlyWithoutLutsOrResolvableLutsGivesTheOriginal) {
    RenderPipeline pipeline("preview", library.resolver());
    EditorFilters empty;
    EXPECT_EQ(pipeline.renderLutsOnly(*empty.snapshot(), image), image.originalImage);

    EditorFilters missing;
    addLut(missing, "/a/missing.cube");
    addLut(missing, "/a/gone.cube");
    EXPECT_EQ(pipeline.renderLutsOnly(*missing.snapshot(), image), image.originalImage);
    // Each of the two unknown paths was asked for once; the empty store added no calls.
    EXPECT_EQ(library.callCount(), 2);

    // With an active split the original goes through the split filter.
    auto split = SplitMaskConfiguration::make(true, 0, std::nullopt, false, 2, {1, 1, 1});
    StageRecording recording;
    const ImagePtr splitOut = pipeline.renderLutsOnly(*empty.snapshot(), image, split, &recording);
    EXPECT_EQ(joined(recording), "splitScreenFilter");
    EXPECT_FLOAT_EQ(pipeline.filters().splitScreenFilter.position, 0.0001f);
    EXPECT_LT(maxDifference(renderWorking(splitOut), renderWorking(image.originalImage)), 1e-6);
}

// Both paths share one pipeline, so a LUT-only render with another list must not leave its cubes
// in place for the full render.
TEST_F(LutStackTest, LutsOnlyDoesNotLeaveItsStackForTheNextFullRender) {
    EditorFilters full;
    addLut(full, "/a/warm.cube");
    EditorFilters preview;
    addLut(preview, "/a/invert.cube");
    RenderPipeline pipeline("shared", library.resolver());
    const PixelBuffer before = renderWorking(pipeline.render(*full.snapshot(), image));
    pipeline.renderLutsOnly(*preview.snapshot(), image);
    const PixelBuffer after = renderWorking(pipeline.render(*full.snapshot(), image));
    EXPECT_EQ(maxDifference(before, after), 0);
    // The second request shows that the full render built its stack anew after the preview instead
    // of reusing one.
    EXPECT_EQ((*library.calls)["warm.cube"], 2);
}

// A warm cube over -0.2..1.3, a log-like shaper before it, and the shaper alone.
std::shared_ptr<LutCube> domainCube() {
    auto cube = std::make_shared<LutCube>(*warmCube());
    cube->domainMin = {-0.2f, -0.2f, -0.1f};
    cube->domainMax = {1.3f, 1.3f, 1.2f};
    return cube;
}

// Nine RGB entries rise in red from 0.1 at i = 0 to 0.1 + 0.3 * log2(4) = 0.7 at i = 8; green and
// blue lie 0.02 and 0.04 higher. That makes 27 floats, or 108 bytes.
ByteBlock logShaper() {
    std::vector<float> rgb;
    for (int i = 0; i < 9; ++i)
        for (int c = 0; c < 3; ++c)
            rgb.push_back(0.1f + 0.3f * std::log2(1.0f + 3.0f * i / 8.0f) + 0.02f * c);
    return makeByteBlock(rgb.data(), rgb.size() * sizeof(float));
}

// Each case renders the same cube at full strength and at 0.4, then checks that the second lies
// 0.4 of the way from the input to the first.
TEST_F(LutStackTest, DomainsAndShapersMixByTheirIntensity) {
    auto shaped = domainCube();
    shaped->shaperData = logShaper();
    shaped->shaperDomainMax = {1.1f, 1.1f, 1.1f};
    // No table or dimension is set here: the shaper is the whole LUT.
    auto curveOnly = std::make_shared<LutCube>();
    curveOnly->shaperData = logShaper();
    struct Case {
        const char* name;
        std::shared_ptr<const LutCube> cube;
        // Cubes and curves alone mix inside their tables, in the cube's encoding;
        // a shaper with a cube mixes over the picture in the working space.
        bool mixedInEncoding;
    };
    const Case cases[] = {
        {"domain.cube", domainCube(), true}, {"shaped.cube", shaped, false}, {"curve.cube", curveOnly, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cube must be in the library before resolver() is called below, because the resolver
        // works on a copy of the map.
        library.cubes[c.name] = c.cube;
        EditorFilters full, partial;
        addLut(full, std::string("/a/") + c.name);
        addLut(partial, std::string("/a/") + c.name, 0.4);
        RenderPipeline pipeline("luts", library.resolver());
        // A mix is a straight line only in the space where it was made, so the comparison has to
        // use that space.
        const auto encoded = [&](const ImagePtr& picture) {
            return renderWorking(c.mixedInEncoding ? picture->convertingWorkingSpaceTo(ColorSpaceId::SRGB)
                                                   : picture);
        };
        const PixelBuffer input = encoded(image.originalImage);
        const PixelBuffer looked = encoded(pipeline.render(*full.snapshot(), image));
        const PixelBuffer got = encoded(pipeline.render(*partial.snapshot(), image));
        // Without this check a LUT that changed nothing would pass: input, full and partial would
        // be equal and the mix trivially right.
        EXPECT_GT(maxDifference(input, looked), 0.05);
        double worst = 0;
        for (int y = 0; y < got.height(); ++y)
            for (int i = 0; i < got.width() * 4; ++i) {
                const float a = input.row<float>(y)[i], b = looked.row<float>(y)[i];
                // With an input of 0.5 and a full look of 0.75 the partial render must give 0.6.
                worst = std::max(worst, double(std::abs(got.row<float>(y)[i] - (a + 0.4f * (b - a)))));
            }
        EXPECT_LT(worst, 1e-4);
    }
}

TEST_F(LutStackTest, ResolvesTheCubeOfAnEngineCubeFilter) {
    auto filter = FilterRegistry::shared().make("CIColorCubeWithColorSpace");
    ASSERT_TRUE(filter);
    const auto cube = warmCube();
    ASSERT_TRUE((*filter)->setValue("inputCubeDimension", double(cube->dimension)));
    ASSERT_TRUE((*filter)->setValue("inputCubeData", cube->data));
    const auto resolved = resolvedLutFromColorCubeFilter(**filter);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(std::get<std::shared_ptr<const LutCube>>(*resolved)->data, cube->data);

    // Domains and a shaper come along; a shaper alone is a cube of dimension 0.
    const ByteBlock shaper = logShaper();
    ASSERT_TRUE((*filter)->setValue("inputCubeDomainMin", Vec3{-0.1f, 0, 0}));
    ASSERT_TRUE((*filter)->setValue("inputShaperData", shaper));
    ASSERT_TRUE((*filter)->setValue("inputShaperDomainMax", Vec3{2, 2, 2}));
    const auto shaped = std::get<std::shared_ptr<const LutCube>>(*resolvedLutFromColorCubeFilter(**filter));
    EXPECT_EQ(shaped->domainMin, (Vec3{-0.1f, 0, 0}));
    EXPECT_EQ(shaped->shaperData, shaper);
    EXPECT_EQ(shaped->shaperDomainMax, (Vec3{2, 2, 2}));
    auto curve = FilterRegistry::shared().make("CIColorCubeWithColorSpace");
    ASSERT_TRUE((*curve)->setValue("inputShaperData", shaper));
    const auto curveCube = std::get<std::shared_ptr<const LutCube>>(*resolvedLutFromColorCubeFilter(**curve));
    EXPECT_EQ(curveCube->dimension, 0);
    // 13 bytes is not a whole number of 4-byte floats, let alone of RGB entries, so no LUT comes
    // back.
    ASSERT_TRUE((*curve)->setValue("inputShaperData", makeByteBlock(shaper->data(), 13)));
    EXPECT_FALSE(resolvedLutFromColorCubeFilter(**curve)) << "a shaper of a broken size";

    auto blur = FilterRegistry::shared().make("CIGaussianBlur");
    EXPECT_FALSE(resolvedLutFromColorCubeFilter(**blur));
}

} // namespace
} // namespace velisto::test
