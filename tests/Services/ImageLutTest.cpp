/*
 * Follows a LUT stored as a picture from recognition to render. The first tests work on numbers
 * and names alone: which sizes fit a layout, and how kind, shape and file name decide between
 * them. The next decode pictures whose entries carry known colours, and the last write pictures to
 * disk, load them through the colour cube filter and compare the rendered lattice with the look
 * that made them. Cube entries are ordered as r + g * n + b * n * n, four floats each, and the
 * helpers that place or read pixels must keep to that order.
 */
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/RenderContext.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Services/Luts/CubeLoader.h"
#include "Services/Luts/ImageLutLayout.h"
#include "TuCommon/AppErrors.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace velisto {
namespace {

TEST(ImageLutLayout, SizesOfEachLayout) {
    struct Case {
        ImageLutLayout layout;
        int width;
        int height;
        std::optional<int> size;
    };
    // A strip needs a long side of n * n, a square picture a side whose square is n * n * n: 512 *
    // 512 = 64 * 64 * 64. So 100 fits no cube, and 1089 works as the long side of a 33-point strip
    // but not as a square. 4913 would mean 289 points and 66049 would mean 257, both above 256,
    // the largest size accepted here; a single pixel is refused too.
    const Case cases[] = {
        {ImageLutLayout::HaldClut, 512, 512, 64},
        {ImageLutLayout::HaldClut, 8, 8, 4},
        {ImageLutLayout::HaldClut, 100, 100, {}},
        {ImageLutLayout::HaldClut, 4096, 4096, 256},
        {ImageLutLayout::HaldClut, 4913, 4913, {}},
        {ImageLutLayout::SquareTiles, 512, 512, 64},
        {ImageLutLayout::SquareTiles, 8, 8, 4},
        {ImageLutLayout::SquareTiles, 1089, 1089, {}},
        {ImageLutLayout::HorizontalStrip, 4096, 64, 64},
        {ImageLutLayout::HorizontalStrip, 1089, 33, 33},
        {ImageLutLayout::HorizontalStrip, 1000, 33, {}},
        {ImageLutLayout::HorizontalStrip, 1, 1, {}},
        {ImageLutLayout::HorizontalStrip, 66049, 257, {}},
        {ImageLutLayout::VerticalStrip, 33, 1089, 33},
        {ImageLutLayout::VerticalStrip, 0, 0, {}},
        {ImageLutLayout::HaldClut, -8, -8, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(imageLutSize(c.layout, c.width, c.height), c.size);
    }
    // These values are the cube root of the pixel count, rounded down, with no test of the shape:
    // 7 x 1 gives 1 because 2 * 2 * 2 is already 8.
    EXPECT_EQ(imageLutDimension(512, 512), 64);
    EXPECT_EQ(imageLutDimension(4096, 64), 64);
    EXPECT_EQ(imageLutDimension(7, 1), 1);
    EXPECT_EQ(imageLutDimension(0, 5), 0);
}

TEST(ImageLutLayout, KindPicksTheSquareLayoutAndStripsGoByShape) {
    // The dimensions alone cannot settle a square: Hald and tiles both fill 512 x 512 with 64
    // points. Here the kind decides, Square giving tiles and Horizontal giving the Hald order.
    EXPECT_EQ(*imageLutGeometry(ImageLutKind::Square, 512, 512),
              (ImageLutGeometry{ImageLutLayout::SquareTiles, 64}));
    EXPECT_EQ(*imageLutGeometry(ImageLutKind::Horizontal, 512, 512),
              (ImageLutGeometry{ImageLutLayout::HaldClut, 64}));
    // Real strips under either kind (the kind's own square reading would swap
    // green and blue or refuse them).
    for (const auto kind : {ImageLutKind::Square, ImageLutKind::Horizontal}) {
        EXPECT_EQ(*imageLutGeometry(kind, 4096, 64), (ImageLutGeometry{ImageLutLayout::HorizontalStrip, 64}));
        EXPECT_EQ(*imageLutGeometry(kind, 33, 1089), (ImageLutGeometry{ImageLutLayout::VerticalStrip, 33}));
    }
    // A 125 x 125 Hald CLUT (level 5) is no square of tiles only when read as
    // "Horizontal"; as "Square" it is 5 x 5 tiles of 25.
    EXPECT_EQ(*imageLutGeometry(ImageLutKind::Square, 125, 125),
              (ImageLutGeometry{ImageLutLayout::SquareTiles, 25}));
    auto photo = imageLutGeometry(ImageLutKind::Square, 4032, 3024);
    ASSERT_FALSE(photo);
    EXPECT_EQ(photo.error().domain, VelistoError(VelistoError::Kind::InvalidLUT).toError().domain);
    EXPECT_EQ(photo.error().code, VelistoError(VelistoError::Kind::InvalidLUT).toError().code);
}

TEST(ImageLutLayout, FileNameNamesLayoutAndSize) {
    // The pattern is LUT_, the layout word in capitals, an underscore, a title that may be empty,
    // a space and the number, with or without an extension.
    EXPECT_EQ(imageLutNameHint("LUT_STRIP_Warm look 33.png"),
              (ImageLutNameHint{ImageLutLayout::HorizontalStrip, 33}));
    EXPECT_EQ(imageLutNameHint("LUT_HALD_Portra 64.png"), (ImageLutNameHint{ImageLutLayout::HaldClut, 64}));
    EXPECT_EQ(imageLutNameHint("LUT_SQUARE_x 64"), (ImageLutNameHint{ImageLutLayout::SquareTiles, 64}));
    EXPECT_EQ(imageLutNameHint("LUT_VSTRIP_ 16.jpg"), (ImageLutNameHint{ImageLutLayout::VerticalStrip, 16}));
    // These names break the pattern: lower case, no space before the number, a letter after it, an
    // unknown or empty layout word, a missing prefix or no number.
    for (const char* name : {"LUT_strip_Warm 33.png", "LUT_STRIP_Warm33.png", "LUT_STRIP_Warm 33x.png",
                             "LUT_WIGGLE_Warm 33.png", "Warm 33.png", "LUT__Warm 33.png", "LUT_STRIP", ""})
        EXPECT_EQ(imageLutNameHint(name), std::nullopt) << name;
    // The name must agree with the picture.
    auto mismatch =
        imageLutGeometry(ImageLutKind::Square, 512, 512, ImageLutNameHint{ImageLutLayout::HaldClut, 33});
    ASSERT_FALSE(mismatch);
    EXPECT_NE(mismatch.error().detail.find("says 33 points"), std::string::npos);
    // The 64 agrees with the picture, but a 64-point strip measures 4096 x 64, so the layout word
    // alone is enough to refuse it.
    auto wrongShape = imageLutGeometry(ImageLutKind::Square, 512, 512,
                                       ImageLutNameHint{ImageLutLayout::HorizontalStrip, 64});
    EXPECT_FALSE(wrongShape);
}

// A synthetic RGBA8 picture of `layout` whose entry (r, g, b) holds the
// bytes (r, g, b, 255), so a decode shows exactly where it read from.
PixelBuffer indexPicture(ImageLutLayout layout, int n) {
    // The indices are stored as bytes, so n may be at most 256, and the two square layouts need n
    // to be a square number: 64 points give 8 tiles a side and 512 pixels. The strips take other
    // sizes, as in the cases with 33 and 17.
    int width = 0, height = 0;
    const int tiles = static_cast<int>(std::lround(std::sqrt(n)));
    switch (layout) {
    case ImageLutLayout::HaldClut:
    case ImageLutLayout::SquareTiles:
        width = height = static_cast<int>(std::lround(std::pow(n, 1.5)));
        break;
    case ImageLutLayout::HorizontalStrip:
        width = n * n, height = n;
        break;
    case ImageLutLayout::VerticalStrip:
        width = n, height = n * n;
        break;
    }
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, width, height);
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r) {
                int x = 0, y = 0;
                // Position in reading order, which a Hald picture lays along its rows without a
                // break. With n = 64 and a width of 512, (0, 1, 0) is entry 64 at x = 64, y = 0,
                // and (0, 0, 1) is entry 4096 at x = 0, y = 8.
                const long i = r + g * n + static_cast<long>(b) * n * n;
                switch (layout) {
                case ImageLutLayout::HaldClut:
                    x = static_cast<int>(i % width), y = static_cast<int>(i / width);
                    break;
                case ImageLutLayout::SquareTiles:
                    // Blue picks the tile, left to right and then down: with 8 tiles a side, b = 9
                    // is column 1, row 1, so its corner is at (64, 64).
                    x = (b % tiles) * n + r, y = (b / tiles) * n + g;
                    break;
                case ImageLutLayout::HorizontalStrip:
                    x = b * n + r, y = g;
                    break;
                case ImageLutLayout::VerticalStrip:
                    x = r, y = b * n + g;
                    break;
                }
                auto* p = buffer->row<std::uint8_t>(y) + 4 * x;
                p[0] = static_cast<std::uint8_t>(r), p[1] = static_cast<std::uint8_t>(g);
                p[2] = static_cast<std::uint8_t>(b), p[3] = 255;
            }
    return std::move(*buffer);
}

void expectIndexCube(const CubeDataLoaderImage::CubeFilterData& cube, int n) {
    ASSERT_EQ(cube.dimension, n);
    ASSERT_EQ(cube.data->size(), static_cast<std::size_t>(n) * n * n * 16);
    const auto* v = reinterpret_cast<const float*>(cube.data->data());
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r) {
                const float* e = v + 4 * (r + g * n + static_cast<std::size_t>(b) * n * n);
                // The table holds the byte over 255, not the index over n - 1, so with 64 points
                // red ends at 63 / 255. The comparison is exact: the decoder has to match this
                // float division to the last bit.
                ASSERT_EQ(e[0], r / 255.0f);
                ASSERT_EQ(e[1], g / 255.0f);
                ASSERT_EQ(e[2], b / 255.0f) << r << " " << g << " " << b;
                ASSERT_EQ(e[3], 1.0f);
            }
}

TEST(ImageLutDecode, DecodesEveryStandardLayout) {
    struct Case {
        ImageLutLayout layout;
        LUTType type;
        int n;
    };
    // The type is a preference and not a description of the file: these squares read as tiles
    // under haldclut and as a Hald under horizontalStrip, while strips go by their shape under
    // both types.
    const Case cases[] = {
        {ImageLutLayout::SquareTiles, LUTType::haldclut, 64},
        {ImageLutLayout::HaldClut, LUTType::horizontalStrip, 64},
        {ImageLutLayout::HorizontalStrip, LUTType::haldclut, 64},
        {ImageLutLayout::HorizontalStrip, LUTType::horizontalStrip, 33},
        {ImageLutLayout::VerticalStrip, LUTType::haldclut, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        const PixelBuffer picture = indexPicture(c.layout, c.n);
        auto cube = CubeDataLoaderImage::cubeFilterData(picture, c.type);
        ASSERT_TRUE(cube) << cube.error().detail;
        expectIndexCube(*cube, c.n);
    }
}

TEST(ImageLutDecode, ReadsFixturesOfAnyChannelCountAndDepth) {
    // Identity tables of 4 points: levels 0, 85, 170, 255.
    struct Case {
        const char* file;
        LUTType type;
        bool grey;
    };
    // The levels are thirds of full scale, which 8 and 16 bits both hold exactly (85 / 255 = 21845
    // / 65535), so one expectation serves both depths.
    const Case cases[] = {
        {"hald_4_rgba.png", LUTType::horizontalStrip, false},
        {"tiles_4_rgb.png", LUTType::haldclut, false},
        {"strip_4_grey.png", LUTType::haldclut, true},
        {"strip_4_rgb16.png", LUTType::horizontalStrip, false},
        {"vstrip_4_rgba.png", LUTType::haldclut, false},
        {"LUT_STRIP_Warm look 4.png", LUTType::haldclut, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto cube = CubeDataLoaderImage::cubeFilterData(test::fixture(std::string("luts/") + c.file), c.type);
        ASSERT_TRUE(cube) << cube.error().description << " " << cube.error().detail;
        ASSERT_EQ(cube->dimension, 4);
        const auto* v = reinterpret_cast<const float*>(cube->data->data());
        for (int b = 0; b < 4; ++b)
            for (int g = 0; g < 4; ++g)
                for (int r = 0; r < 4; ++r) {
                    const float* e = v + 4 * (r + 4 * g + 16 * b);
                    const float red = r * 85 / 255.0f;
                    ASSERT_FLOAT_EQ(e[0], red);
                    ASSERT_FLOAT_EQ(e[1], c.grey ? red : g * 85 / 255.0f);
                    ASSERT_FLOAT_EQ(e[2], c.grey ? red : b * 85 / 255.0f) << r << " " << g << " " << b;
                    ASSERT_FLOAT_EQ(e[3], 1.0f);
                }
    }
}

TEST(ImageLutDecode, RefusesPicturesThatHoldNoLut) {
    const Error invalidLUT = VelistoError(VelistoError::Kind::InvalidLUT).toError();
    const Error notAnImage = VelistoError::invalidLUTImageSize(std::nullopt).toError();
    struct Case {
        const char* file;
        const Error& expected;
    };
    // The mislabelled file asks for a Hald of 8 points, which no square picture can hold, as 512
    // is not a square number. A file that does not decode gets a different error from a picture
    // without a usable layout.
    const Case cases[] = {
        {"broken/photo_10x7.png", invalidLUT},
        {"broken/LUT_HALD_Mislabelled 8.png", invalidLUT},
        {"broken/not_an_image.png", notAnImage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto cube = CubeDataLoaderImage::cubeFilterData(test::fixture(std::string("luts/") + c.file),
                                                        LUTType::haldclut);
        ASSERT_FALSE(cube);
        EXPECT_EQ(cube.error().domain, c.expected.domain);
        EXPECT_EQ(cube.error().code, c.expected.code);
        EXPECT_EQ(cube.error().description, c.expected.description);
    }
}

TEST(ImageLutDecode, ChecksTheViewBeforeReading) {
    std::vector<std::uint8_t> pixels(16 * 4 * 4, 0);
    const ImageLutGeometry strip{ImageLutLayout::HorizontalStrip, 4};
    EXPECT_TRUE(decodeImageLut({pixels.data(), 16, 4, 64}, strip));
    EXPECT_FALSE(decodeImageLut({pixels.data(), 16, 4, 32}, strip)) << "stride shorter than a row";
    EXPECT_FALSE(decodeImageLut(Rgba8View{nullptr, 16, 4, 64}, strip));
    EXPECT_FALSE(decodeImageLut({pixels.data(), 16, 4, 64}, {ImageLutLayout::HorizontalStrip, 5}));
    // 8 x 8 has the same 64 pixels and a matching stride, but its shape is not that of the strip,
    // so an equal pixel count is not enough.
    EXPECT_FALSE(decodeImageLut({pixels.data(), 8, 8, 32}, strip));
}

} // namespace
} // namespace velisto

namespace velisto {
namespace {

using Rgb = std::array<double, 3>;

// (x, y) of entry (r, g, b) in a picture of `layout` and `n` points.
std::pair<int, int> pixelOf(ImageLutLayout layout, int n, int width, int r, int g, int b) {
    // width is read for the Hald layout alone; the tile layout needs n to be a square number. With
    // 16 points there are 4 tiles a side, so b = 5 starts at (16, 16).
    const int tiles = static_cast<int>(std::lround(std::sqrt(n)));
    const long i = r + g * n + static_cast<long>(b) * n * n;
    switch (layout) {
    case ImageLutLayout::HaldClut:
        return {static_cast<int>(i % width), static_cast<int>(i / width)};
    case ImageLutLayout::SquareTiles:
        return {(b % tiles) * n + r, (b / tiles) * n + g};
    case ImageLutLayout::HorizontalStrip:
        return {b * n + r, g};
    case ImageLutLayout::VerticalStrip:
        return {r, b * n + g};
    }
    return {0, 0};
}

// A warm, contrasty look with cross-talk.
Rgb warmLook(Rgb c) {
    auto s = [](double t) { return t * t * (3 - 2 * t); };
    // The weights add up to 1, so grey keeps its level. Sharing l among the channels is the
    // cross-talk that makes swapped axes show.
    const double l = 0.3 * c[0] + 0.6 * c[1] + 0.1 * c[2];
    // White would reach 0.8 + 0.2 + 0.03 = 1.03 in red. The clamp is needed because lookPicture
    // turns the results into unsigned codes without one.
    return {std::clamp(0.8 * s(c[0]) + 0.2 * l + 0.03, 0.0, 1.0),
            std::clamp(0.85 * s(c[1]) + 0.15 * l, 0.0, 1.0),
            std::clamp(0.7 * std::pow(c[2], 1.2) + 0.2 * l, 0.0, 1.0)};
}

// The picture of `look` applied to the identity lattice, in `layout`, at 8 or 16 bits.
PixelBuffer lookPicture(ImageLutLayout layout, int n, int bits, Rgb (*look)(Rgb)) {
    int width = n * n, height = n;
    if (layout == ImageLutLayout::HaldClut || layout == ImageLutLayout::SquareTiles)
        width = height = static_cast<int>(std::lround(std::pow(n, 1.5)));
    else if (layout == ImageLutLayout::VerticalStrip)
        width = n, height = n * n;
    const double top = bits == 16 ? 65535 : 255;
    auto buffer = PixelBuffer::make(bits == 16 ? PixelFormat::RGBA16 : PixelFormat::RGBA8, width, height);
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r) {
                const Rgb v = look({r / double(n - 1), g / double(n - 1), b / double(n - 1)});
                const auto [x, y] = pixelOf(layout, n, width, r, g, b);
                for (int c = 0; c < 4; ++c) {
                    // look has to return 0..1, or the code would not fit its type. The fourth
                    // channel gets 1.0, an opaque alpha; at 8 bits 0.5 becomes 128, as
                    // lround(127.5) rounds away from zero.
                    const auto code = static_cast<std::uint16_t>(std::lround((c < 3 ? v[c] : 1.0) * top));
                    if (bits == 16)
                        buffer->row<std::uint16_t>(y)[4 * x + c] = code;
                    else
                        buffer->row<std::uint8_t>(y)[4 * x + c] = static_cast<std::uint8_t>(code);
                }
            }
    return std::move(*buffer);
}

// The lattice colours i / (n - 1) through the file's filter, as 16-bit values / 65535.
std::vector<double> renderLattice(const std::filesystem::path& file, int n) {
    auto filter = colorCubeFilterFromLUT(file, LUTType::haldclut, ColorSpaceId::SRGB);
    // ASSERT needs a function that returns void, so a failed load is recorded here and answered
    // with an empty vector.
    EXPECT_TRUE(filter) << (filter ? "" : filter.error().description + " " + filter.error().detail);
    if (!filter)
        return {};
    // The input is laid out as a horizontal strip whatever the layout of the file, since it just
    // carries the colours: (r, g, b) sits at x = b * n + r, y = g.
    const int width = n * n, height = n;
    auto buffer = PixelBuffer::make(PixelFormat::RGBA16, width, height, ColorSpaceId::SRGB);
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r) {
                auto* p = buffer->row<std::uint16_t>(g) + 4 * (b * n + r);
                const int index[3] = {r, g, b};
                // Every input colour is a point of the table, up to 16-bit rounding, so the result
                // shows the stored entries with almost no interpolation.
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<std::uint16_t>(std::lround(index[c] * 65535.0 / (n - 1)));
                p[3] = 65535;
            }
    (*filter)->setImage(Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*buffer))));
    RenderContext context;
    auto out = context.render(*(*filter)->output(), Rect{0, 0, double(width), double(height)},
                              PixelFormat::RGBA16, ColorSpaceId::SRGB);
    EXPECT_TRUE(out);
    std::vector<double> values;
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < 3; ++c)
                    values.push_back(out->row<std::uint16_t>(g)[4 * (b * n + r) + c] / 65535.0);
    return values;
}

TEST(ImageLutFiles, HaldClutsTilesAndStripsAtEightAndSixteenBits) {
    const auto folder = test::makeTempDir();
    struct Case {
        ImageLutLayout layout;
        int level; // n = level^2
        int bits;
        const char* extension;
    };
    std::vector<Case> cases;
    for (const auto layout :
         {ImageLutLayout::HaldClut, ImageLutLayout::SquareTiles, ImageLutLayout::HorizontalStrip})
        for (const int level : {4, 8})
            for (const int bits : {8, 16})
                cases.push_back({layout, level, bits, "png"});
    cases.push_back({ImageLutLayout::HaldClut, 8, 16, "tif"});
    cases.push_back({ImageLutLayout::SquareTiles, 4, 16, "tif"});
    for (const auto& c : cases) {
        const int n = c.level * c.level;
        // The name lacks the LUT_ prefix, so it gives no hint and the layout has to come from the
        // picture itself.
        const std::string name = "look_" + std::to_string(static_cast<int>(c.layout)) + "_" +
                                 std::to_string(c.level) + "_" + std::to_string(c.bits) + "." + c.extension;
        SCOPED_TRACE(name);
        const PixelBuffer picture = lookPicture(c.layout, n, c.bits, warmLook);
        ImageWriteOptions options;
        options.format = std::string(c.extension) == "png" ? ImageFileFormat::PNG : ImageFileFormat::TIFF;
        options.bitsPerComponent = c.bits;
        options.embedColorProfile = false;
        ASSERT_TRUE(writeImage(picture, folder / name, options));
        // Every PNG of a linked folder is typed haldclut: the reading must follow the pixels.
        const std::vector<double> rendered = renderLattice(folder / name, n);
        ASSERT_EQ(rendered.size(), static_cast<std::size_t>(n) * n * n * 3);
        const double top = c.bits == 16 ? 65535 : 255;
        double worst = 0;
        std::size_t i = 0;
        for (int b = 0; b < n; ++b)
            for (int g = 0; g < n; ++g)
                for (int r = 0; r < n; ++r) {
                    const Rgb v = warmLook({r / double(n - 1), g / double(n - 1), b / double(n - 1)});
                    // The look is rounded to the file's own depth first, so the loss from storing
                    // 8 bits is not counted as an error of the reader.
                    for (int k = 0; k < 3; ++k, ++i)
                        worst = std::max(worst, std::abs(rendered[i] - std::lround(v[k] * top) / top));
                }
        // One 8-bit step is about four times this limit, so an entry that is a single level off
        // already fails.
        EXPECT_LE(worst, 1.0 / 1024) << "largest difference " << worst * 255 << " / 255";
    }
}

TEST(ImageLutFiles, SixteenBitIdentityRoundTripsExactly) {
    const auto folder = test::makeTempDir();
    for (const auto layout : {ImageLutLayout::HaldClut, ImageLutLayout::SquareTiles}) {
        SCOPED_TRACE(static_cast<int>(layout));
        const auto file = folder / ("identity_" + std::to_string(static_cast<int>(layout)) + ".png");
        ImageWriteOptions options;
        options.format = ImageFileFormat::PNG;
        options.bitsPerComponent = 16;
        ASSERT_TRUE(writeImage(lookPicture(layout, 64, 16, [](Rgb c) { return c; }), file, options));
        auto cube = CubeDataLoaderImage::cubeFilterData(file, LUTType::haldclut);
        ASSERT_TRUE(cube) << cube.error().detail;
        const auto* v = reinterpret_cast<const float*>(cube->data->data());
        // i = 1 is stored as 1040 of 65535, about 0.01587; cut to 8 bits it would be 4 / 255,
        // about 0.01569, and fail the exact comparison.
        for (int i = 0; i < 64; ++i) {
            // Entry (i, 0, 0) holds red i / 63 at full depth.
            ASSERT_EQ(v[4 * i], std::lround(i * 65535.0 / 63) / 65535.0f) << i;
        }
        const std::vector<double> rendered = renderLattice(file, 64);
        std::size_t k = 0;
        double worst = 0;
        for (int b = 0; b < 64; ++b)
            for (int g = 0; g < 64; ++g)
                for (int r = 0; r < 64; ++r) {
                    const int index[3] = {r, g, b};
                    for (int c = 0; c < 3; ++c, ++k)
                        worst = std::max(
                            worst, std::abs(rendered[k] - std::lround(index[c] * 65535.0 / 63) / 65535.0));
                }
        EXPECT_LE(worst, 1.0 / 65535 + 1e-12);
    }
}

TEST(ImageLutLayout, SmoothnessTellsHaldClutsFromTiles) {
    // Under "Square", a square picture that is both is read the smoother way; a flat one keeps the tiles.
    const auto geometry = [](const PixelBuffer& picture) {
        const Rgba8View view{reinterpret_cast<const std::uint8_t*>(picture.data()), picture.width(),
                             picture.height(), picture.rowBytes()};
        return *imageLutGeometry(ImageLutKind::Square, view);
    };
    // Both pictures are 64 x 64 and fit either reading, so only the pixels can tell them apart:
    // read the wrong way, neighbours in the cube get unrelated colours.
    EXPECT_EQ(geometry(lookPicture(ImageLutLayout::HaldClut, 16, 8, warmLook)),
              (ImageLutGeometry{ImageLutLayout::HaldClut, 16}));
    EXPECT_EQ(geometry(lookPicture(ImageLutLayout::SquareTiles, 16, 8, warmLook)),
              (ImageLutGeometry{ImageLutLayout::SquareTiles, 16}));
    // A constant colour is equally smooth in both readings, and the tie goes to the layout of the
    // Square kind.
    EXPECT_EQ(geometry(lookPicture(ImageLutLayout::HaldClut, 64, 8,
                                   [](Rgb) {
                                       return Rgb{0.5, 0.5, 0.5};
                                   })),
              (ImageLutGeometry{ImageLutLayout::SquareTiles, 64}));
    // "Horizontal" and a file name still say it outright.
    const PixelBuffer tiles = lookPicture(ImageLutLayout::SquareTiles, 16, 8, warmLook);
    const Rgba8View view{reinterpret_cast<const std::uint8_t*>(tiles.data()), tiles.width(), tiles.height(),
                         tiles.rowBytes()};
    // The pixels are smoother as tiles, yet the kind, and below it the name hint, overrule them.
    EXPECT_EQ(*imageLutGeometry(ImageLutKind::Horizontal, view),
              (ImageLutGeometry{ImageLutLayout::HaldClut, 16}));
    EXPECT_EQ(*imageLutGeometry(ImageLutKind::Square, view, ImageLutNameHint{ImageLutLayout::HaldClut, 16}),
              (ImageLutGeometry{ImageLutLayout::HaldClut, 16}));
}

} // namespace
} // namespace velisto
