/*
 * Writes small gradient or marker images with writeImage, opens them again with ImageSource and
 * checks that depth, colour space, metadata, orientation and alpha come back. Each test makes its
 * own pixels and works in a directory from makeTempDir, so the tests share only helpers and can
 * run in any order. Checks on the opened file's info come before the decode, which then compares
 * pixels within a tolerance set by the format's rounding or lossy coding.
 */
#include "ImageTestSupport.h"

#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto {

namespace {

// The three times differ from each other, so a reader that takes one date tag for another fails
// the comparison. The negative latitude makes a lost hemisphere show as well.
ImageMetadata sampleMetadata() {
    ImageMetadata md;
    md.dateTimeOriginal = "2023:05:01 10:11:12";
    md.dateTimeDigitized = "2023:05:01 10:11:13";
    md.dateTime = "2023:05:02 08:00:00";
    md.offsetTimeOriginal = "+05:30";
    md.offsetTime = "+05:30";
    md.gps = GpsLocation{-33.8568, 151.2153, 12.5};
    md.make = "Velisto Test Camera";
    md.model = "Model 1";
    return md;
}

// A format may store fewer bits than were asked for: JPEG asked for 16 keeps 8, and HEIC asked for
// 16 keeps 10. The two depths are therefore separate fields, and the reader is checked against
// storedBits.
struct FormatCase {
    // Names both the temporary directory and the generated test, so it must be unique in the list
    // and hold only letters, digits and underscores.
    const char* name;
    ImageFileFormat format;
    int requestedBits;
    int storedBits;
    const char* identifier;
    float tolerance; // largest per-channel difference after the round trip
};

class RoundTrip : public ::testing::TestWithParam<FormatCase> {};

TEST_P(RoundTrip, KeepsPixelsDepthColourSpaceAndMetadata) {
    const FormatCase& c = GetParam();
    const auto dir = test::makeTempDir(c.name);
    const auto path = dir / (std::string("image.") + std::string(fileExtension(c.format)));
    // Display P3 rather than sRGB, because a file without a profile reads as sRGB and a dropped
    // profile would otherwise go unnoticed.
    const PixelBuffer source = test::gradient(PixelFormat::RGBA16, 64, 48, false, ColorSpaceId::DisplayP3);
    ImageWriteOptions options{.format = c.format, .quality = 1.0, .bitsPerComponent = c.requestedBits};
    options.metadata = sampleMetadata();
    ASSERT_TRUE(writeImage(source, path, options)) << c.name;

    auto image = ImageSource::open(path);
    ASSERT_TRUE(image) << image.error().detail;
    const ImageInfo& info = image->info();
    EXPECT_EQ(info.type.identifier, c.identifier);
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    EXPECT_EQ(info.bitsPerComponent, c.storedBits);
    EXPECT_FALSE(info.hasAlpha);
    EXPECT_EQ(info.colorSpace, ColorSpaceId::DisplayP3);
    ImageMetadata expected = sampleMetadata();
    ASSERT_TRUE(info.metadata.gps.has_value());
    // The position is compared by itself with a tolerance, since EXIF holds coordinates as
    // fractions and exact equality of doubles can't be expected. 1e-5 of a degree is about one
    // metre of latitude.
    EXPECT_NEAR(info.metadata.gps->latitude, expected.gps->latitude, 1e-5);
    EXPECT_NEAR(info.metadata.gps->longitude, expected.gps->longitude, 1e-5);
    // A missing altitude counts as 0, which is 12.5 away from the expected value, so it fails the
    // check instead of reading an empty optional.
    EXPECT_NEAR(info.metadata.gps->altitude.value_or(0), *expected.gps->altitude, 1e-3);
    // With the position cleared on both sides, one exact comparison covers the remaining fields,
    // including those sampleMetadata leaves at their defaults.
    ImageMetadata withoutGps = info.metadata;
    withoutGps.gps.reset();
    withoutGps.embedded = {}; // what the file holds besides
    expected.gps.reset();
    EXPECT_EQ(withoutGps, expected);

    auto pixels = image->decode();
    ASSERT_TRUE(pixels) << pixels.error().detail;
    // The default decode follows the stored depth, so the 10-bit HEIC cases come back as RGBA16
    // and the jpeg16 case as RGBA8.
    EXPECT_EQ(pixels->format(), c.storedBits > 8 ? PixelFormat::RGBA16 : PixelFormat::RGBA8);
    EXPECT_EQ(pixels->colorSpace(), ColorSpaceId::DisplayP3);
    EXPECT_LE(test::maxDifference(*pixels, source), c.tolerance);
}

// Rounding to 8 bits moves a value by at most half a step, 0.5 / 255 or about 0.002, and 1e-6 is
// added for float error. One 16-bit step is about 1.5e-5, so 1e-6 lets no 16-bit value change. The
// lossy formats get 0.04, about ten 8-bit steps, even at quality 1.0.
INSTANTIATE_TEST_SUITE_P(
    Formats, RoundTrip,
    ::testing::Values(FormatCase{"jpeg8", ImageFileFormat::JPEG, 8, 8, "public.jpeg", 0.04f},
                      FormatCase{"jpeg16", ImageFileFormat::JPEG, 16, 8, "public.jpeg", 0.04f},
                      FormatCase{"png8", ImageFileFormat::PNG, 8, 8, "public.png", 0.5f / 255 + 1e-6f},
                      FormatCase{"png16", ImageFileFormat::PNG, 16, 16, "public.png", 1e-6f},
                      FormatCase{"tiff8", ImageFileFormat::TIFF, 8, 8, "public.tiff", 0.5f / 255 + 1e-6f},
                      FormatCase{"tiff16", ImageFileFormat::TIFF, 16, 16, "public.tiff", 1e-6f},
                      FormatCase{"heic8", ImageFileFormat::HEIC, 8, 8, "public.heic", 0.04f},
                      FormatCase{"heic10", ImageFileFormat::HEIC, 10, 10, "public.heic", 0.04f},
                      FormatCase{"heic16", ImageFileFormat::HEIC, 16, 10, "public.heic", 0.04f}),
    [](const auto& info) { return std::string(info.param.name); });

struct ColorCase {
    ImageFileFormat format;
    ColorSpaceId space;
};

class ColourSpaceName : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColourSpaceName, IsReadBackFromTheEmbeddedProfile) {
    const auto [format, space] = GetParam();
    const auto path = test::makeTempDir("colour") / (std::string("c.") + std::string(fileExtension(format)));
    ASSERT_TRUE(
        writeImage(test::gradient(PixelFormat::RGBA8, 16, 16, false, space), path, {.format = format}));
    auto image = ImageSource::open(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(colorSpaceName(image->info().colorSpace), colorSpaceName(space));
}

// Four formats times four spaces give 16 cases. There is no name generator, so a failure shows
// only an index with the space varying fastest: index 5 is PNG with Display P3.
INSTANTIATE_TEST_SUITE_P(Spaces, ColourSpaceName, ::testing::ValuesIn([] {
                             std::vector<ColorCase> cases;
                             for (auto f : {ImageFileFormat::JPEG, ImageFileFormat::PNG,
                                            ImageFileFormat::TIFF, ImageFileFormat::HEIC})
                                 for (auto s : {ColorSpaceId::SRGB, ColorSpaceId::DisplayP3,
                                                ColorSpaceId::Rec709, ColorSpaceId::Rec2020})
                                     cases.push_back({f, s});
                             return cases;
                         }()));

// A plain test beside the parameterised ones of the same name; those register under the prefix
// Spaces/, so the two suites don't clash.
TEST(ColourSpaceName, HdrSpacesSurviveInHeicColourBoxes) {
    for (auto space : {ColorSpaceId::Rec2020PQ, ColorSpaceId::Rec2020HLG}) {
        const auto path = test::makeTempDir("hdr") / "hdr.heic";
        ASSERT_TRUE(writeImage(test::gradient(PixelFormat::RGBA16, 16, 16, false, space), path,
                               {.format = ImageFileFormat::HEIC, .bitsPerComponent = 10}));
        EXPECT_EQ(ImageSource::open(path)->info().colorSpace, space);
    }
}

// The source is tagged Display P3, so reading sRGB shows that the profile was left out and the
// reader fell back to its default.
TEST(ColourSpaceName, FileWithoutProfileReadsAsSrgb) {
    const auto path = test::makeTempDir("noprofile") / "plain.png";
    ASSERT_TRUE(writeImage(test::gradient(PixelFormat::RGBA8, 8, 8, false, ColorSpaceId::DisplayP3), path,
                           {.format = ImageFileFormat::PNG, .embedColorProfile = false}));
    EXPECT_EQ(ImageSource::open(path)->info().colorSpace, ColorSpaceId::SRGB);
}

// Where the stored top-left and top-right pixels appear once upright.
struct OrientationCase {
    // The EXIF value, 1 to 8. Values 5 to 8 exchange width and height.
    int orientation;
    bool swapsSides;
    // For orientation 6 the stored top row becomes the right-hand side, read downwards: the stored
    // top-left pixel lands top-right (1) and the stored top-right one bottom-right (2).
    int topLeftCorner; // 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left
    int topRightCorner;
};

// Two differently coloured markers are needed because one corner alone can't tell a turn from a
// mirror image. The width must be at least 8 and the height at least 4, or the blocks overlap or
// are cut off. Alpha stays as the gradient set it.
PixelBuffer markedImage(int width, int height) {
    PixelBuffer b = test::gradient(PixelFormat::RGBA8, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Grey, with a red 4 x 4 block top-left and a green one top-right.
            std::uint8_t* p = b.row<std::uint8_t>(y) + x * 4;
            const bool red = x < 4 && y < 4, green = x >= width - 4 && y < 4;
            p[0] = red ? 255 : 40;
            p[1] = green ? 255 : 40;
            p[2] = 40;
        }
    return b;
}

// Gives a point one pixel in from both edges, inside the 4 x 4 marker but clear of its inner
// border, where lossy coding mixes colours. In an upright 16 x 32 image, corner 2 is (14, 30).
std::pair<int, int> corner(const PixelBuffer& b, int which) {
    const int r = b.width() - 2, d = b.height() - 2;
    constexpr int in = 1;
    switch (which) {
    case 1:
        return {r, in};
    case 2:
        return {r, d};
    case 3:
        return {in, d};
    default:
        return {in, in};
    }
}

class Orientation : public ::testing::TestWithParam<std::tuple<ImageFileFormat, OrientationCase>> {};

TEST_P(Orientation, IsAppliedToDecodedPixels) {
    const auto [format, c] = GetParam();
    const auto path = test::makeTempDir("orient") / (std::string("o.") + std::string(fileExtension(format)));
    ImageMetadata md;
    md.orientation = c.orientation;
    ASSERT_TRUE(writeImage(markedImage(32, 16), path, {.format = format, .quality = 1.0, .metadata = md}));
    auto image = ImageSource::open(path);
    ASSERT_TRUE(image);
    // The info reports the orientation the file holds, while its width and height are already
    // those of the upright image that decode returns.
    EXPECT_EQ(image->info().metadata.orientation, c.orientation);
    EXPECT_EQ(image->info().width, c.swapsSides ? 16 : 32);
    auto pixels = image->decode();
    ASSERT_TRUE(pixels) << pixels.error().detail;
    ASSERT_EQ(pixels->width(), image->info().width);
    ASSERT_EQ(pixels->height(), image->info().height);
    const auto [rx, ry] = corner(*pixels, c.topLeftCorner);
    const auto [gx, gy] = corner(*pixels, c.topRightCorner);
    // The unmarked level is 40 / 255, about 0.16, and each marker is low in the other's channel,
    // so exchanged corners fail too.
    EXPECT_GT(test::sample(*pixels, rx, ry, 0), 0.8f) << "red marker, orientation " << c.orientation;
    EXPECT_GT(test::sample(*pixels, gx, gy, 1), 0.8f) << "green marker, orientation " << c.orientation;
}

INSTANTIATE_TEST_SUITE_P(
    AllOrientations, Orientation,
    ::testing::Combine(::testing::Values(ImageFileFormat::PNG, ImageFileFormat::JPEG, ImageFileFormat::TIFF,
                                         ImageFileFormat::HEIC),
                       ::testing::Values(OrientationCase{1, false, 0, 1}, OrientationCase{2, false, 1, 0},
                                         OrientationCase{3, false, 2, 3}, OrientationCase{4, false, 3, 2},
                                         OrientationCase{5, true, 0, 3}, OrientationCase{6, true, 1, 2},
                                         OrientationCase{7, true, 2, 1}, OrientationCase{8, true, 3, 0})));

class Alpha : public ::testing::TestWithParam<const char*> {};

TEST_P(Alpha, IsKeptWhateverTheExtensionsCase) {
    const std::string name = GetParam();
    const auto path = test::makeTempDir("alpha") / name;
    const auto ext = name.substr(name.find('.') + 1);
    // Whatever matches neither PNG nor TIFF is written as HEIC, so a file name of another format
    // added to the list needs its own branch here.
    const ImageFileFormat format = (ext == "png" || ext == "PNG")   ? ImageFileFormat::PNG
                                   : (ext == "tif" || ext == "TIF") ? ImageFileFormat::TIFF
                                                                    : ImageFileFormat::HEIC;
    const PixelBuffer source = test::gradient(PixelFormat::RGBA8, 32, 8, true);
    ASSERT_TRUE(writeImage(source, path, {.format = format, .quality = 1.0}));
    auto image = ImageSource::open(path);
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->info().hasAlpha);
    auto pixels = image->decode();
    ASSERT_TRUE(pixels);
    const float tolerance = format == ImageFileFormat::HEIC ? 0.06f : 0.5f / 255 + 1e-6f;
    for (int x : {0, 16, 31})
        EXPECT_NEAR(test::sample(*pixels, x, 4, 3), test::sample(source, x, 4, 3), tolerance) << name;
    // Straight alpha: colour is not darkened where the image is translucent.
    EXPECT_NEAR(test::sample(*pixels, 1, 4, 2), 0.5f, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Files, Alpha,
                         ::testing::Values("a.png", "b.PNG", "c.tif", "d.TIF", "e.heic", "f.HEIC"),
                         [](const auto& info) {
                             std::string n = info.param;
                             // Test names can't contain a dot, so a.png becomes a_png.
                             std::replace(n.begin(), n.end(), '.', '_');
                             return n;
                         });

// The source has an alpha ramp, so an opaque first pixel can't simply be the value that was
// written.
TEST(Alpha, JpegHasNoneAndDecodesOpaque) {
    const auto path = test::makeTempDir("jpegalpha") / "x.jpg";
    ASSERT_TRUE(writeImage(test::gradient(PixelFormat::RGBA8, 16, 16, true), path, {}));
    auto image = ImageSource::open(path);
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->info().hasAlpha);
    EXPECT_EQ(test::sample(*image->decode(), 0, 0, 3), 1.0f);
}

TEST(Decode, ConvertsToTheRequestedFormat) {
    const auto path = test::makeTempDir("formats") / "g.png";
    const PixelBuffer source = test::gradient(PixelFormat::RGBA16, 20, 10);
    ASSERT_TRUE(writeImage(source, path, {.format = ImageFileFormat::PNG, .bitsPerComponent = 16}));
    auto image = ImageSource::open(path);
    // One opened source is decoded four times, so a decode must not use it up. Half floats just
    // below 1.0 are about 0.0005 apart, which 1e-3 covers.
    for (auto format :
         {PixelFormat::RGBA8, PixelFormat::RGBA16, PixelFormat::RGBAHalf, PixelFormat::RGBAFloat}) {
        auto pixels = image->decode({.format = format});
        ASSERT_TRUE(pixels);
        EXPECT_EQ(pixels->format(), format);
        EXPECT_LE(test::maxDifference(*pixels, source),
                  format == PixelFormat::RGBA8 ? 0.5f / 255 + 1e-6f : 1e-3f);
    }
    // A format that decode can't deliver must give an error, not pixels in some other layout.
    EXPECT_FALSE(image->decode({.format = PixelFormat::NV12}));
}

} // namespace

} // namespace velisto
