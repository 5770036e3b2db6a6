// Files of fewer than 16 bits asked to take the smallest colour space that
// holds their pixels: which space the file is written in, and that its
// profile and pixels agree.

#include "ImageTestSupport.h"

#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace velisto {

namespace {

using Rgb = std::array<float, 3>;

constexpr int kWidth = 32;
constexpr int kHeight = 16;

// An RGBA16 picture in `space` whose left half is `colour` (linear light,
// sRGB primaries) and whose right half is mid grey; the left half has
// `leftAlpha`. With `strays`, only that many pixels of the top row take the
// colour and the rest is grey.
PixelBuffer halves(ColorSpaceId space, Rgb colour, float leftAlpha = 1.0f, int strays = 0) {
    const ColorSpaceConverter encode(ColorSpaceId::LinearSRGB, space);
    std::array<float, 8> pair{colour[0], colour[1], colour[2], 1.0f, 0.2f, 0.2f, 0.2f, 1.0f};
    encode.convertRow(pair.data(), 2);
    auto pixels = PixelBuffer::make(PixelFormat::RGBA16, kWidth, kHeight, space);
    EXPECT_TRUE(pixels);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            auto* p = pixels->row<std::uint16_t>(y) + 4 * x;
            const bool coloured = strays > 0 ? y * kWidth + x < strays : x < kWidth / 2;
            const float* from = pair.data() + (coloured ? 0 : 4);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint16_t>(std::lround(std::clamp(from[c], 0.0f, 1.0f) * 65535.0f));
            p[3] = static_cast<std::uint16_t>(std::lround((x < kWidth / 2 ? leftAlpha : 1.0f) * 65535.0f));
        }
    return std::move(*pixels);
}

// Linear sRGB of a colour given in the linear light of `primaries`.
Rgb linearSrgbOf(Primaries primaries, Rgb rgb) {
    const Matrix3 m = primariesConversion(primaries, Primaries::SRGB);
    return {m[0] * rgb[0] + m[1] * rgb[1] + m[2] * rgb[2], m[3] * rgb[0] + m[4] * rgb[1] + m[5] * rgb[2],
            m[6] * rgb[0] + m[7] * rgb[1] + m[8] * rgb[2]};
}

// sRGB-encoded values `levels` (in 1/255, may lie past 0..255) as linear light.
Rgb srgbLevels(float r, float g, float b) {
    const auto linear = [](float level) { return decodeTransfer(TransferFunction::SRGB, level / 255.0f); };
    return {linear(r), linear(g), linear(b)};
}

// The colour at (x, y) of a decoded file, as linear sRGB.
Rgb linearSrgbAt(const PixelBuffer& pixels, int x, int y) {
    const ColorSpaceConverter toLinear(pixels.colorSpace(), ColorSpaceId::LinearSRGB);
    std::array<float, 4> p{test::sample(pixels, x, y, 0), test::sample(pixels, x, y, 1),
                           test::sample(pixels, x, y, 2), 1.0f};
    toLinear.convertRow(p.data(), 1);
    return {p[0], p[1], p[2]};
}

struct FitCase {
    const char* name;
    ColorSpaceId bufferSpace;
    Rgb colour; // linear sRGB
    ImageFileFormat format;
    int bits;
    bool smallest;
    ColorSpaceId fileSpace;
    float leftAlpha = 1.0f;
    int strays = 0;
};

class SmallestSpace : public ::testing::TestWithParam<FitCase> {};

TEST_P(SmallestSpace, TheFileTakesTheSpaceAndItsProfileShowsTheColours) {
    const FitCase& c = GetParam();
    const auto path =
        test::makeTempDir(c.name) / (std::string("fit.") + std::string(fileExtension(c.format)));
    const PixelBuffer source = halves(c.bufferSpace, c.colour, c.leftAlpha, c.strays);
    const ImageWriteOptions options{
        .format = c.format, .quality = 1.0, .bitsPerComponent = c.bits, .smallestColorSpace = c.smallest};
    ASSERT_TRUE(writeImage(source, path, options));

    auto file = ImageSource::open(path);
    ASSERT_TRUE(file) << file.error().detail;
    // The embedded profile is our own of that space, so the file opens in it.
    EXPECT_EQ(file->info().colorSpace, c.fileSpace);
    EXPECT_FALSE(file->info().colorConverted);
    auto pixels = file->decode({.format = PixelFormat::RGBAFloat});
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->colorSpace(), c.fileSpace);
    // Away from the edge between the halves, which JPEG and HEIC blur.
    const Rgb wanted = linearSrgbAt(source, 4, 8);
    const Rgb shown = linearSrgbAt(*pixels, 4, 8);
    const Rgb grey = linearSrgbAt(*pixels, kWidth - 4, 8);
    const auto level = [](float linear) { return 255.0f * encodeTransfer(TransferFunction::SRGB, linear); };
    for (int i = 0; i < 3; ++i) {
        // Invisible colour is not kept.
        if (c.leftAlpha > 0.0f && c.strays == 0) {
            // Near black an 8-bit step of a wider space spans several sRGB
            // levels, but little light.
            if (std::abs(shown[i] - wanted[i]) > 0.001f) {
                EXPECT_NEAR(level(shown[i]), level(wanted[i]), 2.5f) << "channel " << i;
            }
        }
        EXPECT_NEAR(level(grey[i]), level(0.2f), 1.0f) << "grey, channel " << i;
    }
    if (c.leftAlpha < 1.0f) {
        EXPECT_NEAR(test::sample(*pixels, 4, 8, 3), c.leftAlpha, 1.0f / 255.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmallestSpace,
    ::testing::Values(FitCase{"rec2020OfSrgbColoursInJpeg",
                              ColorSpaceId::Rec2020,
                              {0.6f, 0.05f, 0.02f},
                              ImageFileFormat::JPEG,
                              8,
                              true,
                              ColorSpaceId::SRGB},
                      FitCase{"rec2020OfSrgbColoursInHeic8",
                              ColorSpaceId::Rec2020,
                              {0.02f, 0.3f, 0.6f},
                              ImageFileFormat::HEIC,
                              8,
                              true,
                              ColorSpaceId::SRGB},
                      FitCase{"rec2020OfSrgbColoursInHeic10",
                              ColorSpaceId::Rec2020,
                              {0.02f, 0.3f, 0.6f},
                              ImageFileFormat::HEIC,
                              10,
                              true,
                              ColorSpaceId::SRGB},
                      FitCase{"rec2020OfSrgbColoursInPng8",
                              ColorSpaceId::Rec2020,
                              {0.6f, 0.05f, 0.02f},
                              ImageFileFormat::PNG,
                              8,
                              true,
                              ColorSpaceId::SRGB},
                      FitCase{"rec2020OfSrgbColoursInTiff8",
                              ColorSpaceId::Rec2020,
                              {0.6f, 0.05f, 0.02f},
                              ImageFileFormat::TIFF,
                              8,
                              true,
                              ColorSpaceId::SRGB},
                      FitCase{"p3OfSrgbColours",
                              ColorSpaceId::DisplayP3,
                              {0.6f, 0.05f, 0.02f},
                              ImageFileFormat::JPEG,
                              8,
                              true,
                              ColorSpaceId::SRGB},
                      // A step and a half of 8 bits past sRGB still counts as sRGB; three
                      // do not.
                      FitCase{"justPastSrgb", ColorSpaceId::Rec2020, srgbLevels(-1.2f, 128.0f, 256.2f),
                              ImageFileFormat::PNG, 8, true, ColorSpaceId::SRGB},
                      FitCase{"clearlyPastSrgb", ColorSpaceId::Rec2020, srgbLevels(-3.0f, 128.0f, 200.0f),
                              ImageFileFormat::PNG, 8, true, ColorSpaceId::DisplayP3},
                      // A lossy file's few stray pixels a little further out (two of
                      // 512) are clipped; more of them, or one far out, are colours.
                      FitCase{"fewStrays", ColorSpaceId::Rec2020, srgbLevels(-8.0f, 128.0f, 200.0f),
                              ImageFileFormat::PNG, 8, true, ColorSpaceId::SRGB, 1.0f, 2},
                      FitCase{"manyStrays", ColorSpaceId::Rec2020, srgbLevels(-8.0f, 128.0f, 200.0f),
                              ImageFileFormat::PNG, 8, true, ColorSpaceId::DisplayP3, 1.0f, 3},
                      FitCase{"oneFarOut", ColorSpaceId::Rec2020, srgbLevels(-20.0f, 128.0f, 200.0f),
                              ImageFileFormat::PNG, 8, true, ColorSpaceId::DisplayP3, 1.0f, 1},
                      FitCase{"p3Red", ColorSpaceId::Rec2020,
                              linearSrgbOf(Primaries::DisplayP3, {0.9f, 0.05f, 0.05f}), ImageFileFormat::JPEG,
                              8, true, ColorSpaceId::DisplayP3},
                      FitCase{"rec2020Green", ColorSpaceId::Rec2020,
                              linearSrgbOf(Primaries::Rec2020, {0.05f, 0.8f, 0.05f}), ImageFileFormat::JPEG,
                              8, true, ColorSpaceId::Rec2020},
                      // A P3 picture is never widened.
                      FitCase{"p3OfP3Red", ColorSpaceId::DisplayP3,
                              linearSrgbOf(Primaries::DisplayP3, {0.9f, 0.05f, 0.05f}), ImageFileFormat::JPEG,
                              8, true, ColorSpaceId::DisplayP3},
                      // What cannot be seen does not widen the file.
                      FitCase{"transparentWideColour", ColorSpaceId::Rec2020,
                              linearSrgbOf(Primaries::Rec2020, {0.05f, 0.8f, 0.05f}), ImageFileFormat::PNG, 8,
                              true, ColorSpaceId::SRGB, 0.0f},
                      FitCase{"translucentWideColour", ColorSpaceId::Rec2020,
                              linearSrgbOf(Primaries::Rec2020, {0.05f, 0.8f, 0.05f}), ImageFileFormat::PNG, 8,
                              true, ColorSpaceId::Rec2020, 0.5f},
                      // 16 bits keep the buffer's space, and so does a write not asking.
                      FitCase{"sixteenBitPng",
                              ColorSpaceId::Rec2020,
                              {0.6f, 0.05f, 0.02f},
                              ImageFileFormat::PNG,
                              16,
                              true,
                              ColorSpaceId::Rec2020},
                      FitCase{"sixteenBitTiff",
                              ColorSpaceId::Rec2020,
                              {0.6f, 0.05f, 0.02f},
                              ImageFileFormat::TIFF,
                              16,
                              true,
                              ColorSpaceId::Rec2020},
                      FitCase{"notAsked",
                              ColorSpaceId::Rec2020,
                              {0.6f, 0.05f, 0.02f},
                              ImageFileFormat::JPEG,
                              8,
                              false,
                              ColorSpaceId::Rec2020},
                      // Spaces of video keep theirs.
                      FitCase{"rec709",
                              ColorSpaceId::Rec709,
                              {0.6f, 0.05f, 0.02f},
                              ImageFileFormat::JPEG,
                              8,
                              true,
                              ColorSpaceId::Rec709}),
    [](const auto& info) { return std::string(info.param.name); });

// The same bytes as without asking when the pixels are sRGB already.
TEST(SmallestSpaceWrite, AnSrgbPictureIsWrittenAsIfNotAsked) {
    const auto dir = test::makeTempDir("srgb-same");
    const PixelBuffer source = test::gradient(PixelFormat::RGBA8, 64, 48);
    for (ImageFileFormat format : {ImageFileFormat::JPEG, ImageFileFormat::HEIC, ImageFileFormat::PNG}) {
        const std::string extension(fileExtension(format));
        ImageWriteOptions options{.format = format, .quality = 0.9};
        ASSERT_TRUE(writeImage(source, dir / ("plain." + extension), options));
        options.smallestColorSpace = true;
        ASSERT_TRUE(writeImage(source, dir / ("asked." + extension), options));
        EXPECT_EQ(test::readBytes(dir / ("plain." + extension)),
                  test::readBytes(dir / ("asked." + extension)))
            << extension;
    }
}

} // namespace

} // namespace velisto
