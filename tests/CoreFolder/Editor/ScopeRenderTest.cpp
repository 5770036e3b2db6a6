#include "CoreFolder/Editor/ScopeRender.h"

#include "CoreFolder/RenderController/EditorState.h"
#include "EditorTestSupport.h"
#include "Platform/ImageCore/RenderContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

namespace velisto {
namespace {

using Mode = HistogramViewMode;

const std::uint8_t* pixel(const ScopeRender& render, int row, int column) {
    return render.image->row<std::uint8_t>(row) + 4 * column;
}
int alpha(const ScopeRender& render, int row, int column) {
    return pixel(render, row, column)[3];
}
int litCells(const ScopeRender& render) {
    int lit = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            lit += alpha(render, y, x) > 0;
    return lit;
}

ScopeRender renderOf(Mode mode, const PixelBuffer& raster) {
    auto render = ScopeRender::render(mode, raster);
    EXPECT_TRUE(render) << rawValue(mode);
    return render ? *render : ScopeRender{};
}

// A fixed 8 x 8 pattern: a hue sweep over a brightness ramp.
PixelBuffer pattern() {
    PixelBuffer buffer = std::move(*PixelBuffer::make(PixelFormat::RGBA8, 8, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            auto* p = buffer.row<std::uint8_t>(y) + 4 * x;
            p[0] = static_cast<std::uint8_t>(x * 36);
            p[1] = static_cast<std::uint8_t>(y * 36);
            p[2] = static_cast<std::uint8_t>(255 - (x + y) * 18);
            p[3] = 255;
        }
    return buffer;
}

std::uint64_t fnv1a(const ScopeRender& render) {
    std::uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < 256; ++y)
        for (int i = 0; i < 1024; ++i) {
            hash ^= render.image->row<std::uint8_t>(y)[i];
            hash *= 1099511628211ull;
        }
    return hash;
}

TEST(ScopeRenderTest, HistogramModesGiveNoScope) {
    const PixelBuffer grey = test::solidBuffer(8, 8, 100, 100, 100);
    EXPECT_FALSE(ScopeRender::render(Mode::hue, grey));
    EXPECT_FALSE(ScopeRender::render(Mode::rgb, grey));
    RenderContext context;
    EXPECT_FALSE(ScopeRender::render(Mode::luma, nullptr, context));
    EXPECT_FALSE(ScopeRender::render(Mode::luma, PixelBuffer{}));
}

TEST(ScopeRenderTest, TheRenderIsA256SquareOfPremultipliedRows) {
    const ScopeRender render = renderOf(Mode::luma, test::solidBuffer(8, 8, 0, 0, 0));
    ASSERT_TRUE(render.image);
    EXPECT_EQ(render.image->width(), 256);
    EXPECT_EQ(render.image->height(), 256);
    EXPECT_EQ(render.image->rowBytes(), 1024u);
}

TEST(ScopeRenderTest, BlackLightsOnlyTheBottomLumaRow) {
    const ScopeRender render = renderOf(Mode::luma, test::solidBuffer(300, 4, 0, 0, 0));
    for (int x = 0; x < 256; ++x)
        EXPECT_GT(alpha(render, 255, x), 0) << x;
    EXPECT_EQ(litCells(render), 256);
}

TEST(ScopeRenderTest, WhiteLightsParadeRowZeroAndTheVectorscopeCentre) {
    const PixelBuffer white = test::solidBuffer(256, 2, 255, 255, 255);
    const ScopeRender parade = renderOf(Mode::parade, white);
    for (int x = 0; x < 256; ++x) {
        const bool gap = (x >= 82 && x <= 86) || (x >= 169 && x <= 173);
        EXPECT_EQ(alpha(parade, 0, x) > 0, !gap) << x;
    }
    EXPECT_EQ(litCells(parade), 3 * 82);
    // Pure channel colours, premultiplied.
    for (const auto& [column, channel] : {std::pair{0, 0}, std::pair{100, 1}, std::pair{200, 2}})
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(pixel(parade, 0, column)[c], c == channel ? alpha(parade, 0, column) : 0) << column;

    const ScopeRender vectorscope = renderOf(Mode::vectorscope, white);
    EXPECT_EQ(alpha(vectorscope, 128, 128), 255);
    EXPECT_EQ(alpha(vectorscope, 127, 127), 85); // the dot's halo: 255 / 3
    EXPECT_EQ(litCells(vectorscope), 9);
}

TEST(ScopeRenderTest, PureRedSitsAtTheRedTarget) {
    const ScopeRender render = renderOf(Mode::vectorscope, test::solidBuffer(4, 4, 255, 0, 0));
    int bestRow = -1, bestColumn = -1;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if (alpha(render, y, x) == 255) {
                bestRow = y;
                bestColumn = x;
            }
    EXPECT_NEAR(bestColumn, 107, 1);
    EXPECT_NEAR(bestRow, 37, 1);
}

TEST(ScopeRenderTest, DensityIsLogarithmic) {
    ScopeRender::Grid grid(65536, 0);
    EXPECT_TRUE(ScopeRender::densityTable(grid).empty());
    grid[0] = 1;
    grid[1] = 1000;
    const auto table = ScopeRender::densityTable(grid);
    ASSERT_EQ(table.size(), 1001u);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[1], 25);
    EXPECT_EQ(table[1000], 255);
}

TEST(ScopeRenderTest, ParadeGapsStayEmptyOnAnyImage) {
    const ScopeRender render = renderOf(Mode::parade, pattern());
    for (int y = 0; y < 256; ++y)
        for (int x : {82, 84, 86, 169, 171, 173})
            EXPECT_EQ(alpha(render, y, x), 0) << y << "," << x;
}

TEST(ScopeRenderTest, BytesArePremultiplied) {
    ScopeRender::Bytes bytes(262144, 0);
    const std::uint8_t half[] = {200, 100, 50, 128};
    const std::uint8_t clear[] = {200, 100, 50, 0};
    const std::uint8_t full[] = {200, 100, 50, 255};
    std::copy(half, half + 4, bytes.begin());
    std::copy(clear, clear + 4, bytes.begin() + 4);
    std::copy(full, full + 4, bytes.begin() + 8);
    const auto render = ScopeRender::makeImage(bytes);
    ASSERT_TRUE(render);
    const auto* row = render->image->row<std::uint8_t>(0);
    EXPECT_EQ(std::vector<int>(row, row + 12),
              (std::vector<int>{100, 50, 25, 128, 0, 0, 0, 0, 200, 100, 50, 255}));
    EXPECT_FALSE(ScopeRender::makeImage(ScopeRender::Bytes(10)));
}

TEST(ScopeRenderTest, RastersAreAtMost512OnTheLongerSide) {
    RenderContext context;
    struct Case {
        double width, height;
        int expectedWidth, expectedHeight;
    };
    for (const Case& c : {Case{4000, 3000, 512, 384}, Case{1000, 1, 512, 1}, Case{300, 200, 300, 200}}) {
        const ImagePtr image =
            Image::constantWorkingColor(Vec4{0.5f, 0.5f, 0.5f, 1})->cropped(Rect{0, 0, c.width, c.height});
        auto raster = ScopeRender::rasterize(image, context);
        ASSERT_TRUE(raster) << c.width;
        EXPECT_EQ(raster->width(), c.expectedWidth) << c.width;
        EXPECT_EQ(raster->height(), c.expectedHeight) << c.width;
    }
    EXPECT_FALSE(ScopeRender::rasterize(Image::constantWorkingColor(Vec4{0, 0, 0, 1}), context));
}

// Pins the exact integer arithmetic of every builder.
TEST(ScopeRenderTest, GoldenHashesOfAFixedPattern) {
    const PixelBuffer raster = pattern();
    struct Case {
        Mode mode;
        std::uint64_t hash;
    };
    for (const Case& c :
         {Case{Mode::luma, 15084521594938975363ull}, Case{Mode::rgbWaveform, 1703942797942779715ull},
          Case{Mode::parade, 2881355475755627955ull}, Case{Mode::vectorscope, 5933174181590779425ull}})
        EXPECT_EQ(fnv1a(renderOf(c.mode, raster)), c.hash) << rawValue(c.mode);
}

// A noisy raster over ramps: neighbours differ, so a pixel counted twice or
// missed at a band edge shows.
PixelBuffer noisyRaster(int width, int height) {
    PixelBuffer buffer = std::move(*PixelBuffer::make(PixelFormat::RGBA8, width, height));
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto* p = buffer.row<std::uint8_t>(y) + 4 * x;
            for (int c = 0; c < 3; ++c) {
                state = state * 1664525u + 1013904223u;
                p[c] = static_cast<std::uint8_t>((x * 255 / width + y * (c + 1) + (state >> 26)) & 0xff);
            }
            p[3] = static_cast<std::uint8_t>(x * 7);
        }
    return buffer;
}

// The counts by one plain pass over the pixels, as the formulas read.
struct PlainCounts {
    ScopeRender::Grid luma, red, green, blue, parade, vectorscope;
};
PlainCounts plainCounts(const PixelBuffer& raster) {
    const std::size_t cells = 256 * 256;
    PlainCounts counts{ScopeRender::Grid(cells), ScopeRender::Grid(cells), ScopeRender::Grid(cells),
                       ScopeRender::Grid(cells), ScopeRender::Grid(cells), ScopeRender::Grid(cells)};
    const int width = raster.width();
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = raster.row<std::uint8_t>(y) + 4 * x;
            const int r = p[0], g = p[1], b = p[2];
            const int column = std::min(static_cast<int>(256.0 / width * x), 255);
            ++counts.luma[(255 - ((218 * r + 732 * g + 74 * b) >> 10)) * 256 + column];
            ++counts.red[(255 - r) * 256 + column];
            ++counts.green[(255 - g) * 256 + column];
            ++counts.blue[(255 - b) * 256 + column];
            const int s = std::min(static_cast<int>(1.0 / width * x * 82), 81);
            ++counts.parade[(255 - r) * 256 + s];
            ++counts.parade[(255 - g) * 256 + 87 + s];
            ++counts.parade[(255 - b) * 256 + 174 + s];
            double u = 0.836 * (-0.1146 * r - 0.3854 * g + 0.5 * b);
            double v = 0.836 * (0.5 * r - 0.4542 * g - 0.0458 * b);
            if (u * u + v * v > 127.0 * 127.0) {
                const double k = 127 / std::sqrt(u * u + v * v);
                u *= k;
                v *= k;
            }
            const int vx = static_cast<int>(std::clamp(128 + 108.0 / 127.0 * u, 0.0, 255.0));
            const int vy = static_cast<int>(std::clamp(128 - 108.0 / 127.0 * v, 0.0, 255.0));
            ++counts.vectorscope[vy * 256 + vx];
        }
    return counts;
}

// The counts are split over tasks by columns (waveforms, parade) or rows
// (vectorscope); every size must count every pixel once.
TEST(ScopeRenderTest, SplitCountsEqualAPlainPass) {
    for (const auto& [width, height] :
         {std::pair{512, 341}, std::pair{341, 512}, std::pair{512, 1}, std::pair{300, 200},
          std::pair{257, 129}, std::pair{1, 300}, std::pair{3, 2}}) {
        const PixelBuffer raster = noisyRaster(width, height);
        const PlainCounts expected = plainCounts(raster);
        const auto rgb = ScopeRender::rgbCounts(raster);
        EXPECT_EQ(ScopeRender::lumaCounts(raster), expected.luma) << width << " x " << height;
        EXPECT_EQ(rgb[0], expected.red) << width << " x " << height;
        EXPECT_EQ(rgb[1], expected.green) << width << " x " << height;
        EXPECT_EQ(rgb[2], expected.blue) << width << " x " << height;
        EXPECT_EQ(ScopeRender::paradeCounts(raster), expected.parade) << width << " x " << height;
        EXPECT_EQ(ScopeRender::vectorscopeCounts(raster), expected.vectorscope) << width << " x " << height;
    }
}

} // namespace
} // namespace velisto

namespace velisto {
namespace {

// The vectorscope's dots are laid in bands of rows on several tasks; the
// picture must be that of laying every dot in cell order, as written here,
// also where dots meet across the bands' edges.
TEST(ScopeRenderTest, BandedVectorscopeDotsEqualOnePassInCellOrder) {
    const PixelBuffer raster = noisyRaster(512, 341);
    const ScopeRender::Grid grid = ScopeRender::vectorscopeCounts(raster);
    const auto table = ScopeRender::densityTable(grid);
    ScopeRender::Bytes expected(4 * 65536, 0);
    for (int cell = 0; cell < 65536; ++cell) {
        if (grid[cell] == 0)
            continue;
        const int row = cell / 256, column = cell % 256;
        const double crPrime = (128 - row) * 1.4066099, cbPrime = (column - 128) * 1.4066099;
        const auto byte = [](double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0)); };
        const std::uint8_t colour[3] = {byte(200 + 1.402 * crPrime),
                                        byte(200 - 0.344136 * cbPrime - 0.714136 * crPrime),
                                        byte(200 + 1.772 * cbPrime)};
        const std::uint8_t a = std::max<std::uint8_t>(table[grid[cell]], 96);
        for (int y = row - 1; y <= row + 1; ++y)
            for (int x = column - 1; x <= column + 1; ++x) {
                if (y < 0 || y > 255 || x < 0 || x > 255)
                    continue;
                std::uint8_t* p = &expected[4 * (y * 256 + x)];
                const std::uint8_t alpha = y == row && x == column ? a : a / 3;
                if (p[3] < alpha) {
                    std::copy(colour, colour + 3, p);
                    p[3] = alpha;
                }
            }
    }
    // Lit cells on both sides of a band edge (rows 31 and 32, ...).
    int edges = 0;
    for (int row : {31, 63, 95, 127, 159, 191, 223})
        for (int x = 0; x < 256; ++x)
            edges += grid[row * 256 + x] > 0 && grid[(row + 1) * 256 + x] > 0;
    EXPECT_GT(edges, 0);
    EXPECT_EQ(ScopeRender::vectorscope(raster), expected);
}

} // namespace
} // namespace velisto

namespace velisto {
namespace {

// render() paints the picture premultiplied as it shades, on several tasks:
// it must be the builders' straight bytes, premultiplied.
TEST(ScopeRenderTest, RendersAreTheBuildersBytesPremultiplied) {
    for (const auto& [width, height] : {std::pair{512, 341}, std::pair{257, 129}, std::pair{3, 2}}) {
        const PixelBuffer raster = noisyRaster(width, height);
        for (const auto& [mode, bytes] : {std::pair{Mode::luma, ScopeRender::lumaWaveform(raster)},
                                          std::pair{Mode::rgbWaveform, ScopeRender::rgbWaveform(raster)},
                                          std::pair{Mode::parade, ScopeRender::parade(raster)},
                                          std::pair{Mode::vectorscope, ScopeRender::vectorscope(raster)}}) {
            const auto expected = ScopeRender::makeImage(bytes);
            ASSERT_TRUE(expected);
            EXPECT_EQ(fnv1a(renderOf(mode, raster)), fnv1a(*expected)) << rawValue(mode) << " " << width;
        }
    }
}

// Renders paint over pictures let go before: one still held stays as it
// was while later renders, of every mode, come and go.
TEST(ScopeRenderTest, AHeldPictureStaysAsItWasWhileOthersArePainted) {
    const PixelBuffer raster = noisyRaster(512, 341);
    const ScopeRender held = renderOf(Mode::luma, raster);
    const std::uint64_t expected = fnv1a(held);
    for (int i = 0; i < 3; ++i)
        for (Mode mode : {Mode::vectorscope, Mode::parade, Mode::rgbWaveform, Mode::luma})
            EXPECT_TRUE(ScopeRender::render(mode, noisyRaster(64 + i, 40)));
    EXPECT_EQ(fnv1a(held), expected);
}

// A picture let go is painted over by the next render (its pages stay
// mapped), and the render over it is the same as on fresh memory.
TEST(ScopeRenderTest, ALetGoPictureIsPaintedOverByTheNextRender) {
    const PixelBuffer raster = noisyRaster(512, 341);
    const std::uint8_t* storage = nullptr;
    std::uint64_t first = 0;
    {
        const ScopeRender render = renderOf(Mode::vectorscope, raster);
        storage = render.image->row<std::uint8_t>(0);
        first = fnv1a(render);
    }
    const ScopeRender again = renderOf(Mode::vectorscope, raster);
    EXPECT_EQ(again.image->row<std::uint8_t>(0), storage);
    EXPECT_EQ(fnv1a(again), first);
}

// Renders on several threads at once (each reusing scratch memory of its
// thread's, also where one runs another's task while it waits) agree with
// renders one at a time.
TEST(ScopeRenderTest, RendersAtOnceOnManyThreadsAgree) {
    const PixelBuffer raster = noisyRaster(512, 341);
    const std::vector<Mode> modes{Mode::luma, Mode::rgbWaveform, Mode::parade, Mode::vectorscope};
    std::vector<std::uint64_t> expected;
    for (Mode mode : modes)
        expected.push_back(fnv1a(renderOf(mode, raster)));
    std::vector<int> mismatches(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 12; ++i) {
                const std::size_t m = static_cast<std::size_t>(t + i) % modes.size();
                const auto render = ScopeRender::render(modes[m], raster);
                mismatches[t] += !render || fnv1a(*render) != expected[m];
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(8, 0));
}

} // namespace
} // namespace velisto
