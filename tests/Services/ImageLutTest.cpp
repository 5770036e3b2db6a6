#include "Services/Luts/CubeLoader.h"
#include "Services/Luts/ImageLutLayout.h"
#include "TuCommon/AppErrors.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(imageLutDimension(512, 512), 64);
    EXPECT_EQ(imageLutDimension(4096, 64), 64);
    EXPECT_EQ(imageLutDimension(7, 1), 1);
    EXPECT_EQ(imageLutDimension(0, 5), 0);
}

TEST(ImageLutLayout, KindPicksTheSquareLayoutAndStripsGoByShape) {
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
    EXPECT_EQ(imageLutNameHint("LUT_STRIP_Warm look 33.png"),
              (ImageLutNameHint{ImageLutLayout::HorizontalStrip, 33}));
    EXPECT_EQ(imageLutNameHint("LUT_HALD_Portra 64.png"), (ImageLutNameHint{ImageLutLayout::HaldClut, 64}));
    EXPECT_EQ(imageLutNameHint("LUT_SQUARE_x 64"), (ImageLutNameHint{ImageLutLayout::SquareTiles, 64}));
    EXPECT_EQ(imageLutNameHint("LUT_VSTRIP_ 16.jpg"), (ImageLutNameHint{ImageLutLayout::VerticalStrip, 16}));
    for (const char* name : {"LUT_strip_Warm 33.png", "LUT_STRIP_Warm33.png", "LUT_STRIP_Warm 33x.png",
                             "LUT_WIGGLE_Warm 33.png", "Warm 33.png", "LUT__Warm 33.png", "LUT_STRIP", ""})
        EXPECT_EQ(imageLutNameHint(name), std::nullopt) << name;
    // The name must agree with the picture.
    auto mismatch =
        imageLutGeometry(ImageLutKind::Square, 512, 512, ImageLutNameHint{ImageLutLayout::HaldClut, 33});
    ASSERT_FALSE(mismatch);
    EXPECT_NE(mismatch.error().detail.find("says 33 points"), std::string::npos);
    auto wrongShape = imageLutGeometry(ImageLutKind::Square, 512, 512,
                                       ImageLutNameHint{ImageLutLayout::HorizontalStrip, 64});
    EXPECT_FALSE(wrongShape);
}

// A synthetic RGBA8 picture of `layout` whose entry (r, g, b) holds the
// bytes (r, g, b, 255), so a decode shows exactly where it read from.
PixelBuffer indexPicture(ImageLutLayout layout, int n) {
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
                const long i = r + g * n + static_cast<long>(b) * n * n;
                switch (layout) {
                case ImageLutLayout::HaldClut:
                    x = static_cast<int>(i % width), y = static_cast<int>(i / width);
                    break;
                case ImageLutLayout::SquareTiles:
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
    EXPECT_FALSE(decodeImageLut({pixels.data(), 8, 8, 32}, strip));
}

} // namespace
} // namespace velisto
