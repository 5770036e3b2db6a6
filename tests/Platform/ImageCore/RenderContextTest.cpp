/*
 * Renders small recipes and checks their pixels, the work counted and the memory kept. Test
 * kernels, registered once in the shared registry, are chained with stock filters and geometry;
 * the result is held against a reference render, another context or a value worked out by hand. A
 * test has to call registerTestKernels() before it applies a "test." kernel. The pixel counter is
 * shared by the whole process, so tests that read it set it to zero just before the render they
 * measure.
 */
#include "Platform/ImageCore/RenderContext.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/KernelRegistry.h"
#include "Platform/ImageCore/detail/Evaluation.h"

#include "TestImages.h"
#include "support/ImageCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace velisto {
namespace {

using test::compareImages;

// Pixels run through "test.counted" so far.
std::atomic<std::int64_t> countedPixels{0};

// Registers the test kernels once per process.
void registerTestKernels() {
    static std::once_flag once;
    // The registry refuses a name it already has, and tests may run alone or in any order, so
    // those that need the kernels call this and the flag lets only the first call through.
    std::call_once(once, [] {
        auto& r = KernelRegistry::shared();
        // A failed registration is kept by the registry; the tests below then fail to apply it.
        r.registerColorKernel("test.scale", {{"image", KernelArgType::Image}, {"k", KernelArgType::Float}},
                              [](const KernelArgs& args) -> Expected<ColorRowFunction> {
                                  // Read once, when the kernel is bound; the row function carries
                                  // its own copy and looks nothing up by name while it runs.
                                  const float k = args.get<float>("k");
                                  return [k](const ColorRow& row) {
                                      const float* in = row.inputs[0];
                                      for (int i = 0; i < row.count; ++i) {
                                          for (int c = 0; c < 3; ++c)
                                              row.out[4 * i + c] = in[4 * i + c] * k;
                                          // Alpha passes through unscaled, which lets a test chain
                                          // several of these and still expect the source's alpha.
                                          row.out[4 * i + 3] = in[4 * i + 3];
                                      }
                                  };
                              });
        r.registerColorKernel("test.counted", {{"image", KernelArgType::Image}},
                              [](const KernelArgs&) -> Expected<ColorRowFunction> {
                                  return [](const ColorRow& row) {
                                      // Added a row at a time, and atomic because rows may run on
                                      // several threads at once.
                                      countedPixels += row.count;
                                      std::copy_n(row.inputs[0], 4 * row.count, row.out);
                                  };
                              });
        r.registerColorKernel("test.mean", {{"a", KernelArgType::Image}, {"b", KernelArgType::Image}},
                              [](const KernelArgs&) -> Expected<ColorRowFunction> {
                                  return [](const ColorRow& row) {
                                      // Alpha is averaged like the colours, so one loop covers all
                                      // four channels.
                                      for (int i = 0; i < 4 * row.count; ++i)
                                          row.out[i] = 0.5f * (row.inputs[0][i] + row.inputs[1][i]);
                                  };
                              });
        r.registerColorKernel("test.coords", {}, [](const KernelArgs&) -> Expected<ColorRowFunction> {
            // Takes no image, so the output depends on position alone. row.x and row.y are already
            // pixel centres: a row that begins at x = 10 has row.x = 10.5, and nothing is added
            // here.
            return [](const ColorRow& row) {
                for (int i = 0; i < row.count; ++i)
                    store(row.out + 4 * i, {row.x + i, row.y, 0, 1});
            };
        });
        r.registerWarpKernel(
            "test.shift", {{"image", KernelArgType::Image}, {"offset", KernelArgType::Vec2}},
            [](const KernelArgs& args) -> Expected<WarpRowFunction> {
                const Vec2 o = args.get<Vec2>("offset");
                return [o](const WarpRow& row) {
                    // Gives the point to read for each output pixel, hence the minus sign: with an
                    // offset of 3.25 the pixel centred at 10.5 reads from 7.25, and the picture
                    // moves right by 3.25.
                    for (int i = 0; i < row.count; ++i) {
                        row.coords[2 * i] = row.x + i - o.x;
                        row.coords[2 * i + 1] = row.y - o.y;
                    }
                };
            },
            [](std::size_t, const Rect& r, const KernelArgs& args) {
                // The part of the input that an output rectangle needs. It moves the same way as
                // the coordinates above, then grows by a pixel on each side for the neighbours
                // read at fractional positions. With the offset (3.25, -2.5), a 10 x 10 rectangle
                // at (0, 0) asks for 12 x 12 at (-4.25, 1.5). The two functions must change
                // together, or pixels near tile edges would read outside what was asked for.
                const Vec2 o = args.get<Vec2>("offset");
                return r.offsetBy(-o.x, -o.y).insetBy(-1, -1);
            });
        r.registerGeneralKernel(
            "test.box3", {{"image", KernelArgType::Image}},
            [](const KernelArgs&) -> Expected<GeneralRowFunction> {
                return [](const GeneralRow& row) {
                    const Sampler& s = row.samplers[0];
                    // Samples reach one pixel from the centre in both directions, and the region
                    // function below grows its rectangle by the same one pixel; a wider box needs
                    // a wider region.
                    for (int i = 0; i < row.count; ++i) {
                        Vec4 sum{};
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx)
                                sum += s.sample(row.x + i + dx, row.y + dy);
                        store(row.out + 4 * i, sum * (1.0f / 9.0f));
                    }
                };
            },
            [](std::size_t, const Rect& r, const KernelArgs&) { return r.insetBy(-1, -1); });
    });
}

// On failure the test is marked failed and null comes back; a further scaled() call on that null
// fails too, since apply() refuses a null image. The factor has to be a float, as an int is not
// accepted for this argument.
ImagePtr scaled(const ImagePtr& image, float k) {
    auto out = KernelRegistry::shared().apply("test.scale", {image, k});
    EXPECT_TRUE(out.has_value());
    return out ? *out : nullptr;
}

TEST(RenderContextTest, BufferThroughColourKernelChainRendersToFloatAndBytes) {
    registerTestKernels();
    const auto pattern = test::patternBuffer(37, 23);
    auto source = Image::fromBuffer(pattern);
    ImagePtr chain = source;
    for (int i = 0; i < 4; ++i)
        chain = scaled(chain, 0.5f);
    RenderContext context;
    auto floats = context.renderWorking(chain, source->extent());
    ASSERT_TRUE(floats.has_value()) << floats.error().detail;
    const float* p = test::pixelAt(*floats, 5, 7);
    const float* q = test::pixelAt(*pattern, 5, 7);
    // Four halvings make 1/16. Each factor is a power of two, so the chain adds no rounding of its
    // own.
    EXPECT_FLOAT_EQ(p[0], q[0] / 16);
    EXPECT_FLOAT_EQ(p[1], q[1] / 16);
    EXPECT_FLOAT_EQ(p[3], 1);

    // A linear destination applies no transfer curve, so the expected byte is simply the value
    // times 255, rounded by adding a half and cutting off: 0.5 would give 128.
    auto bytes = context.render(source, source->extent(), PixelFormat::RGBA8, ColorSpaceId::LinearSRGB);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->row<std::uint8_t>(7)[4 * 5], static_cast<std::uint8_t>(q[0] * 255 + 0.5f));
}

TEST(RenderContextTest, PixelCoordinatesAreBottomLeftWithHalfIntegerCentres) {
    registerTestKernels();
    auto coords = KernelRegistry::shared().apply("test.coords", {});
    ASSERT_TRUE(coords.has_value());
    RenderContext context;
    // Covers y from 20 to 23, so the three rows have their centres at 22.5, 21.5 and 20.5, from
    // the top of the buffer down.
    auto out = context.renderWorking(*coords, Rect{10, 20, 4, 3});
    ASSERT_TRUE(out.has_value());
    // Buffer row 0 is the top row: y centre 22.5.
    EXPECT_FLOAT_EQ(test::pixelAt(*out, 0, 0)[0], 10.5f);
    EXPECT_FLOAT_EQ(test::pixelAt(*out, 0, 0)[1], 22.5f);
    // The last pixel of the bottom row: x is 10 + 3 + 0.5 and y is 20 + 0.5.
    EXPECT_FLOAT_EQ(test::pixelAt(*out, 3, 2)[0], 13.5f);
    EXPECT_FLOAT_EQ(test::pixelAt(*out, 3, 2)[1], 20.5f);
}

TEST(RenderContextTest, TopLeftRectanglesConvertInOnePlace) {
    EXPECT_EQ(rectFromTopLeft(Rect{10, 0, 30, 20}, 100), (Rect{10, 80, 30, 20}));
    EXPECT_EQ(pointFromTopLeft(Point{3, 0}, 50), (Point{3, 50}));
}

TEST(RenderContextTest, TilesAndFusionMatchTheUntiledUnfusedReference) {
    registerTestKernels();
    auto source = Image::fromBuffer(test::patternBuffer(301, 157, true));
    auto shifted = KernelRegistry::shared().apply("test.shift", {scaled(source, 1.5f), Vec2{3.25f, -2.5f}});
    ASSERT_TRUE(shifted.has_value());
    auto boxed = KernelRegistry::shared().apply("test.box3", {*shifted});
    ASSERT_TRUE(boxed.has_value());
    // Clamping repeats the edge pixels outwards without end, so the rotated picture still fills
    // the corners of the crop. The crop then gives the recipe a finite extent again.
    ImagePtr recipe =
        scaled(*boxed, 0.75f)
            ->clampedToExtent()
            ->transformed(AffineTransform::rotation(0.3).concatenating(AffineTransform::translation(20, 5)))
            ->cropped(Rect{-40.0, -30.0, 380.0, 240.0});
    // Ten pixels wider than the crop on every side (-50..350 by -40..220 around -40..340 by
    // -30..210), so the empty border is compared as well. Neither 400 nor 260 is a multiple of the
    // 48 x 18 tile, which leaves partial tiles at the ends.
    const Rect region{-50, -40, 400, 260};
    RenderContext tiled(RenderContextOptions{.threadCount = 4, .tileWidth = 48, .tileHeight = 18});
    RenderContext reference(RenderContextOptions{.threadCount = 1, .reference = true});
    auto a = tiled.renderWorking(recipe, region);
    auto b = reference.renderWorking(recipe, region);
    ASSERT_TRUE(a && b);
    const auto diff = compareImages(*b, *a);
    EXPECT_LE(diff.maxDifference, 1e-5) << diff;
}

TEST(RenderContextTest, FusedChainMaterialisesNothing) {
    registerTestKernels();
    auto source = Image::fromBuffer(test::patternBuffer(64, 64));
    ImagePtr chain = source;
    for (int i = 0; i < 8; ++i)
        chain = scaled(chain, 1.01f);
    RenderStatistics stats;
    RenderContext context;
    ASSERT_TRUE(context.renderWorking(chain, source->extent(), {.statistics = &stats}));
    // A count above zero would mean that some stage was given a buffer of its own. The tile count
    // is checked too, because a zero here could also come from statistics that were never filled
    // in.
    EXPECT_EQ(stats.materialisedNodes, 0);
    EXPECT_GT(stats.tiles, 0);
}

// A stack of masked layers reads the picture below each layer twice (its
// grade's input and the ground it blends over): the picture's chain runs
// once per render, not once per path through the stack, and the pixels are
// the reference render's.
TEST(RenderContextTest, ANodeReadTwiceRunsOncePerRender) {
    registerTestKernels();
    auto source = Image::fromBuffer(test::patternBuffer(64, 64));
    auto counted = KernelRegistry::shared().apply("test.counted", {source});
    ASSERT_TRUE(counted);
    ImagePtr stack = *counted;
    // Each round reads the stack twice, so the paths down to the counted kernel double: 16 after
    // four layers. Run once per path it would count 16 * 4096 = 65536 pixels instead of 4096.
    for (int layer = 0; layer < 4; ++layer) {
        auto mixed = KernelRegistry::shared().apply("test.mean", {scaled(stack, 1.1f), stack});
        ASSERT_TRUE(mixed);
        stack = *mixed;
    }
    RenderContext context;
    countedPixels = 0;
    auto fused = context.renderWorking(stack, source->extent());
    ASSERT_TRUE(fused);
    // Equality also shows that no pixel was run twice where tiles meet.
    EXPECT_EQ(countedPixels.load(), 64 * 64);

    // Runs after the count has been read, because this render goes through the counted kernel as
    // well.
    RenderContext reference({.reference = true});
    auto expected = reference.renderWorking(stack, source->extent());
    ASSERT_TRUE(expected);
    const auto diff = compareImages(*fused, *expected);
    EXPECT_EQ(diff.maxDifference, 0) << diff;
}

// A picture that keeps its pixels runs its recipe for a region once: later
// renders inside that region, alone or read by another recipe, read the kept
// pixels; a larger region runs it again and is kept instead; a cancelled
// render keeps nothing.
TEST(RenderContextTest, KeptPixelsRunTheRecipeOncePerRegion) {
    registerTestKernels();
    auto source = Image::fromBuffer(test::patternBuffer(64, 64));
    auto counted = KernelRegistry::shared().apply("test.counted", {source});
    ASSERT_TRUE(counted);
    const ImagePtr kept = (*counted)->keepingPixels();
    // Asking an image that already keeps its pixels gives back the same image, not a second layer
    // of keeping.
    EXPECT_EQ(kept->keepingPixels(), kept);
    RenderContext context;
    // Returns how many pixels the counted kernel ran for one render; 0 means that they all came
    // from kept ones. The counter is reset on each call, so the results do not add up.
    const auto render = [&](const ImagePtr& image, const Rect& region) {
        countedPixels = 0;
        auto pixels = context.renderWorking(image, region);
        EXPECT_TRUE(pixels);
        return countedPixels.load();
    };
    // Set before the render begins, and tried first, while nothing is kept yet: the full count of
    // the next render then proves that nothing was left behind.
    std::atomic<bool> cancel{true};
    EXPECT_FALSE(context.renderWorking(kept, source->extent(), {.cancel = &cancel}));

    const Rect left{0, 0, 32, 64};
    EXPECT_EQ(render(kept, left), 32 * 64) << "the cancelled render kept nothing";
    EXPECT_EQ(render(kept, Rect{0, 0, 16, 16}), 0);
    // The whole picture does not lie inside the kept left half, so all 4096 pixels run again and
    // not just the missing 2048.
    EXPECT_EQ(render(kept, source->extent()), 64 * 64);
    EXPECT_EQ(render(kept, left), 0) << "the smaller region did not replace the whole picture";
    // Another recipe on top of the kept picture still finds its pixels, so the counted kernel
    // stays idle.
    EXPECT_EQ(render(scaled(kept, 0.5f), source->extent()), 0);

    auto again = context.renderWorking(kept, source->extent());
    // Renders the image below the keeping one, so the recipe really runs here and the kept pixels
    // have something to be compared with.
    auto fresh = context.renderWorking(*counted, source->extent());
    ASSERT_TRUE(again && fresh);
    const auto diff = compareImages(*again, *fresh);
    EXPECT_EQ(diff.maxDifference, 0) << diff;
    RenderContext reference({.reference = true});
    // The reference context reads through the keeping image while the ordinary one reads the plain
    // recipe, so keeping must not change what a reference render gives either.
    auto expected = reference.renderWorking(scaled(kept, 0.5f), source->extent());
    auto direct = context.renderWorking(scaled(*counted, 0.5f), source->extent());
    ASSERT_TRUE(expected && direct);
    EXPECT_EQ(compareImages(*expected, *direct).maxDifference, 0);
}

TEST(RenderContextTest, BadRequestsAreErrors) {
    registerTestKernels();
    RenderContext context;
    auto source = Image::fromBuffer(test::patternBuffer(8, 8));
    EXPECT_FALSE(context.renderWorking(nullptr, Rect{0, 0, 8, 8}));
    EXPECT_FALSE(context.renderWorking(source, Rect::null()));
    EXPECT_FALSE(context.renderWorking(source, Rect::infinite()));
    // Finite and not empty, but 10^12 pixels: the size alone has to come back as an error.
    EXPECT_FALSE(context.renderWorking(source, Rect{0, 0, 1e6, 1e6}));
    auto& kernels = KernelRegistry::shared();
    EXPECT_FALSE(kernels.apply("no.such.kernel", {source}));
    // In turn, the factor is missing, an int stands where a float is declared, and the image is
    // null. All three are refused when the kernel is applied, before any render.
    EXPECT_FALSE(kernels.apply("test.scale", {source}));
    EXPECT_FALSE(kernels.apply("test.scale", {source, 2}));
    EXPECT_FALSE(kernels.apply("test.scale", {ImagePtr{}, 2.0f}));
    // An argument name outside the signature is refused, both when k is missing and when k is
    // given beside it. The line after those shows the accepted form: images by position, the rest
    // by name.
    EXPECT_FALSE(kernels.applyNamed("test.scale", {source}, {{"q", 1.0f}}));
    EXPECT_FALSE(kernels.applyNamed("test.scale", {source}, {{"k", 1.0f}, {"q", 1.0f}}));
    EXPECT_TRUE(kernels.applyNamed("test.scale", {source}, {{"k", 1.0f}}));
    // The name is already taken by registerTestKernels(), and the binder is empty.
    EXPECT_FALSE(kernels.registerColorKernel("test.scale", {}, {}));
    auto unknown = FilterRegistry::shared().make("CINoSuchFilter");
    ASSERT_FALSE(unknown);
    // The message has to carry the name asked for, so that a mistyped filter can be found from the
    // error alone.
    EXPECT_NE(unknown.error().detail.find("CINoSuchFilter"), std::string::npos);
}

TEST(RenderContextTest, CancellationStopsTheRender) {
    registerTestKernels();
    std::atomic<bool> cancel{true};
    RenderContext context;
    auto r = context.renderWorking(Image::fromBuffer(test::patternBuffer(64, 64)), Rect{0, 0, 64, 64},
                                   {.cancel = &cancel});
    ASSERT_FALSE(r);
    // The code is compared as well as the failure, so a render that fails with a different code
    // does not pass for a cancelled one.
    EXPECT_EQ(r.error().code, 2);
}

TEST(RenderContextTest, ReclaimFreesScratch) {
    RenderContext context;
    ASSERT_TRUE(context.render(Image::fromBuffer(test::patternBuffer(300, 300)), Rect{0, 0, 300, 300},
                               PixelFormat::RGBA8, ColorSpaceId::SRGB));
    // Working memory stays with the context after the render has returned, until reclaim() or the
    // end of the context.
    EXPECT_GT(context.scratchBytes(), 0);
    context.reclaim();
    EXPECT_EQ(context.scratchBytes(), 0);
}

// Materialised buffers are kept by the context between renders: a second
// render reuses them (with whatever the first left in them) and must give the
// same pixels; a render of another size still matches a fresh context.
TEST(RenderContextTest, RendersOnOneContextReuseBuffersWithIdenticalPixels) {
    registerTestKernels();
    auto source = Image::fromBuffer(test::patternBuffer(211, 143, true));
    auto boxed = KernelRegistry::shared().apply("test.box3", {scaled(source, 1.25f)});
    ASSERT_TRUE(boxed.has_value());
    auto blurred = (*boxed)->applyingFilter("CIGaussianBlur", {{"inputRadius", 14.0}});
    auto lanczos = source->applyingFilter("CILanczosScaleTransform", {{"inputScale", 0.6}});
    ASSERT_TRUE(blurred && lanczos && *blurred && *lanczos);
    const ImagePtr recipe = scaled(*blurred, 0.9f)->composited(*lanczos);
    const Rect region{-12, -9, 230, 160};

    RenderContext context(RenderContextOptions{.threadCount = 4, .tileWidth = 48, .tileHeight = 18});
    RenderStatistics stats;
    auto first = context.renderWorking(recipe, region, {.statistics = &stats});
    ASSERT_TRUE(first.has_value());
    // Without materialised buffers there would be nothing to reuse, and the comparisons below
    // would prove little.
    ASSERT_GT(stats.materialisedBytes, 0);
    // The tile scratch and at least the buffers the render materialised.
    EXPECT_GT(context.scratchBytes(), stats.materialisedBytes);
    auto second = context.renderWorking(recipe, region);
    ASSERT_TRUE(second.has_value());
    // Exact equality, although four threads may finish their tiles in any order: neither that
    // order nor old buffer contents may reach the pixels.
    EXPECT_EQ(compareImages(*first, *second).maxDifference, 0);

    // Another region on the same context, against a fresh context.
    const Rect other{20, 10, 150, 97};
    // A smaller region at another origin, rendered while the context still holds the buffers of
    // the larger one.
    auto reused = context.render(recipe, other, PixelFormat::RGBA16, ColorSpaceId::SRGB);
    RenderContext fresh(RenderContextOptions{.threadCount = 4, .tileWidth = 48, .tileHeight = 18});
    auto expected = fresh.render(recipe, other, PixelFormat::RGBA16, ColorSpaceId::SRGB);
    ASSERT_TRUE(reused && expected);
    EXPECT_EQ(compareImages(*expected, *reused).maxDifference, 0);

    context.reclaim();
    EXPECT_EQ(context.scratchBytes(), 0);
    // reclaim() only empties the context; it can render again and has to reach the same pixels
    // with new buffers.
    auto afterReclaim = context.renderWorking(recipe, region);
    ASSERT_TRUE(afterReclaim.has_value());
    EXPECT_EQ(compareImages(*first, *afterReclaim).maxDifference, 0);
}

// A context made for one render and dropped without reclaim() must take the
// blocks of its materialised buffers with it: blurs, Lanczos scales and
// neighbourhood kernels all keep theirs in the context's pool. Each recipe is
// rendered in many fresh contexts, so a leak adds up (and shows under a leak
// checker too).
TEST(RenderContextTest, ContextsDroppedWithoutReclaimFreeEveryBuffer) {
    registerTestKernels();
    const auto source = Image::fromBuffer(test::patternBuffer(48, 40));
    const auto box = KernelRegistry::shared().apply("test.box3", {source});
    ASSERT_TRUE(box.has_value());
    const struct {
        const char* name;
        Expected<ImagePtr> recipe;
    } cases[] = {
        {"gaussian blur", source->applyingFilter("CIGaussianBlur", {{"inputRadius", 4.0}})},
        {"Lanczos scale", source->applyingFilter("CILanczosScaleTransform", {{"inputScale", 0.7}})},
        {"neighbourhood kernel", *box},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.recipe && *c.recipe);
        // The count is static, shared by all pools in the process, so it is compared with its
        // value at the start and not with zero.
        const std::int64_t before = detail::BufferPool::liveBlocks();
        for (int round = 0; round < 100; ++round) {
            RenderContext context(RenderContextOptions{.threadCount = 2});
            RenderStatistics stats;
            ASSERT_TRUE(context.render(*c.recipe, Rect{0, 0, 48, 40}, PixelFormat::RGBA8, ColorSpaceId::SRGB,
                                       {.statistics = &stats}));
            // Both checks make sure that the context really holds memory when it is dropped at the
            // end of the round; otherwise the final count would match without testing anything.
            ASSERT_GT(stats.materialisedNodes, 0);
            ASSERT_GT(context.scratchBytes(), 0);
        }
        EXPECT_EQ(detail::BufferPool::liveBlocks(), before);
    }
}

// A pool frees the blocks it keeps when it goes, and a block still handed out
// then is freed by its last owner instead of returning to the gone pool.
TEST(RenderContextTest, APoolFreesItsBlocksWhenItGoesAndLentOnesWhenTheyAreDropped) {
    const std::int64_t before = detail::BufferPool::liveBlocks();
    // Declared outside the inner block, so that it outlives the pool.
    std::shared_ptr<float[]> lent;
    {
        auto pool = std::make_shared<detail::BufferPool>();
        std::int64_t bytes = 0;
        pool->acquire(1000, bytes); // returned to the pool at once: kept
        // Larger than the 1000 floats just returned, so the kept block cannot serve and a second
        // one is made, which gives the two live blocks counted below.
        lent = pool->acquire(5000, bytes);
        EXPECT_GE(pool->bytes(), 1000 * static_cast<std::int64_t>(sizeof(float)));
        EXPECT_EQ(detail::BufferPool::liveBlocks(), before + 2);
    }
    // The pool has gone and has taken the kept block with it; the one still live is the lent
    // block.
    EXPECT_EQ(detail::BufferPool::liveBlocks(), before + 1);
    lent[4999] = 1; // still the caller's to use
    lent.reset();
    EXPECT_EQ(detail::BufferPool::liveBlocks(), before);
}

// A region of few nominal tiles is cut into shorter ones when the context
// has more threads than tiles; the pixels are those of a one-thread render,
// which keeps the nominal tiles.
TEST(RenderContextTest, SmallRegionsSplitForAllThreadsWithIdenticalPixels) {
    registerTestKernels();
    auto source = Image::fromBuffer(test::patternBuffer(211, 143, true));
    auto boxed = KernelRegistry::shared().apply("test.box3", {scaled(source, 1.25f)});
    ASSERT_TRUE(boxed.has_value());
    auto blurred = (*boxed)->applyingFilter("CIGaussianBlur", {{"inputRadius", 6.0}});
    ASSERT_TRUE(blurred && *blurred);
    const ImagePtr recipe =
        scaled(*blurred, 0.9f)->composited(source->transformed(AffineTransform::scale(0.5, 0.5)));
    const Rect region{-7, -5, 230, 150};

    RenderContext one(RenderContextOptions{.threadCount = 1});
    RenderContext many(RenderContextOptions{.threadCount = 8});
    // NV12 holds one pair of chroma samples for every 2 x 2 pixels, so it also shows that cutting
    // the tiles shorter does not disturb chroma shared between rows.
    for (PixelFormat format : {PixelFormat::RGBAFloat, PixelFormat::RGBA8, PixelFormat::NV12}) {
        SCOPED_TRACE(static_cast<int>(format));
        RenderStatistics oneStats, manyStats;
        auto expected = one.render(recipe, region, format, ColorSpaceId::SRGB, {.statistics = &oneStats});
        auto split = many.render(recipe, region, format, ColorSpaceId::SRGB, {.statistics = &manyStats});
        ASSERT_TRUE(expected && split);
        // 230 x 150 is 3 tiles of 256 x 64 for the output alone.
        EXPECT_GE(manyStats.tiles, oneStats.tiles + 20);
        EXPECT_EQ(compareImages(*expected, *split).maxDifference, 0);
    }
}

// The space in which a picture's colours are known to lie within 0..1: only
// integer buffers give one, and only nodes that mix their colours keep it.
TEST(ImageTest, BoundedStoredSpaceFollowsIntegerBuffersThroughMixingNodes) {
    // The pixel values do not matter, as nothing is rendered in this test: the cases vary only the
    // format, the colour space and the nodes on top.
    auto buffer = [](PixelFormat format, ColorSpaceId space) {
        return Image::fromBuffer(
            std::make_shared<const PixelBuffer>(*PixelBuffer::make(format, 8, 8, space)));
    };
    const ImagePtr srgb16 = buffer(PixelFormat::RGBA16, ColorSpaceId::SRGB);
    // This local hides the scaled() helper for the rest of the test. A failed apply turns into
    // null, which the assertion below catches.
    const ImagePtr scaled =
        FilterRegistry::shared()
            .apply("CILanczosScaleTransform", {{"inputImage", srgb16}, {"inputScale", 0.5}})
            .value_or(nullptr);
    ASSERT_TRUE(scaled);
    // Cropping, repeating edges and bilinear scaling pick pixels or average them with weights that
    // add up to 1, so 0 and 1 can only mix to something between. Lanczos has negative weights and
    // can overshoot beside an edge. Float and half samples can hold values outside 0..1 from the
    // start, so they give no space.
    const struct {
        const char* name;
        ImagePtr image;
        std::optional<ColorSpaceId> space;
    } cases[] = {
        {"16-bit sRGB", srgb16, ColorSpaceId::SRGB},
        {"8-bit Display P3", buffer(PixelFormat::RGBA8, ColorSpaceId::DisplayP3), ColorSpaceId::DisplayP3},
        {"8-bit BGRA", buffer(PixelFormat::BGRA8, ColorSpaceId::SRGB), ColorSpaceId::SRGB},
        {"8-bit linear", buffer(PixelFormat::RGBA8, ColorSpaceId::LinearSRGB), ColorSpaceId::LinearSRGB},
        {"float samples", buffer(PixelFormat::RGBAFloat, ColorSpaceId::SRGB), std::nullopt},
        {"half samples", buffer(PixelFormat::RGBAHalf, ColorSpaceId::SRGB), std::nullopt},
        {"video-range YUV", buffer(PixelFormat::NV12, ColorSpaceId::Rec709), std::nullopt},
        {"cropped", srgb16->cropped(Rect{1, 1, 4, 4}), ColorSpaceId::SRGB},
        {"edges repeated", srgb16->clampedToExtent(), ColorSpaceId::SRGB},
        {"scaled bilinearly", srgb16->transformed(AffineTransform::scale(0.5, 0.5)), ColorSpaceId::SRGB},
        {"Lanczos, which rings", scaled, std::nullopt},
        {"encoded for another space", srgb16->convertingWorkingSpaceTo(ColorSpaceId::Rec709), std::nullopt},
        {"a constant colour", Image::constantColor({0.5f, 0.5f, 0.5f}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.image->boundedStoredSpace(), c.space);
    }
}

} // namespace
} // namespace velisto
