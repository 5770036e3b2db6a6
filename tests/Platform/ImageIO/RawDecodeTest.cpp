#include "ImageTestSupport.h"
#include "SyntheticDng.h"

#include "Platform/ImageIO/CaptureDate.h"
#include "Platform/ImageIO/ImageIOError.h"
#include "Platform/ImageIO/ImageSource.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace velisto {

namespace {

using test::DngOptions;
using test::syntheticDng;
constexpr int kWidth = test::kDngWidth;
constexpr int kHeight = test::kDngHeight;
constexpr auto& kPatches = test::kDngPatches;
using Rgb = test::DngRgb;
using Patch = test::DngPatch;

std::filesystem::path writeDng(const std::string& name, const std::string& bytes) {
    const auto path = test::makeTempDir(name) / "mosaic.dng";
    test::writeBytes(path, bytes);
    return path;
}

// --- Checking the developed image -------------------------------------------

// Where stored photosite (x, y) lands in the upright image, for the
// orientations cameras write.
std::pair<int, int> upright(int x, int y, int orientation) {
    switch (orientation) {
    case 3:
        return {kWidth - 1 - x, kHeight - 1 - y};
    case 6: // turned a quarter clockwise to stand upright
        return {kHeight - 1 - y, x};
    case 8:
        return {y, kWidth - 1 - x};
    default:
        return {x, y};
    }
}

// The mean colour of a 5 x 5 block at the patch's centre, away from the edges
// where demosaicing mixes neighbours; `scale` maps photosites to pixels.
Rgb patchColour(const PixelBuffer& image, const Patch& p, int orientation, double scale) {
    const auto [ux, uy] = upright((p.x0 + p.x1) / 2, (p.y0 + p.y1) / 2, orientation);
    const int cx = static_cast<int>(ux * scale);
    const int cy = static_cast<int>(uy * scale);
    Rgb sum{0, 0, 0};
    for (int y = cy - 2; y <= cy + 2; ++y)
        for (int x = cx - 2; x <= cx + 2; ++x)
            for (int c = 0; c < 3; ++c)
                sum[c] += test::sample(image, x, y, c) / 25.0f;
    return sum;
}

// Tolerant checks, as demosaicing and the converter's colour handling move
// values: each coloured patch leads clearly in its own channel, grey and white
// are near neutral, grey sits near the sRGB encoding of 18% (0.46) and white
// is well above it (an ignored white level would leave grey near black).
void expectPatches(const PixelBuffer& image, int orientation, double scale) {
    std::map<std::string, Rgb> seen;
    for (const auto& p : kPatches) {
        const Rgb c = patchColour(image, p, orientation, scale);
        seen[p.name] = c;
        const auto [lo, hi] = std::ranges::minmax(c);
        const std::string shown = std::string(p.name) + " came out (" + std::to_string(c[0]) + ", " +
                                  std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
        if (p.dominant < 0) {
            EXPECT_LT(hi - lo, 0.05f) << shown;
            continue;
        }
        for (int other = 0; other < 3; ++other) {
            if (other != p.dominant) {
                EXPECT_GT(c[p.dominant] - c[other], 0.25f) << shown;
            }
        }
    }
    EXPECT_NEAR(seen["grey"][1], 0.46f, 0.12f);
    EXPECT_GT(seen["white"][1] - seen["grey"][1], 0.2f);
}

struct RawCase {
    const char* name;
    DngOptions dng;
    int uprightWidth;
    int uprightHeight;
};

std::ostream& operator<<(std::ostream& os, const RawCase& c) {
    return os << c.name;
}

class RawDecode : public ::testing::TestWithParam<RawCase> {};

TEST_P(RawDecode, DevelopsTheMosaicUpright) {
    const RawCase& c = GetParam();
    const auto source = ImageSource::open(writeDng(c.name, syntheticDng(c.dng)));
    ASSERT_TRUE(source) << source.error().detail;
    const ImageInfo& info = source->info();
    EXPECT_EQ(info.type.format, ImageFileFormat::CameraRaw);
    EXPECT_EQ(info.type.identifier, "com.adobe.raw-image");
    EXPECT_TRUE(isRawImageType(info.type.identifier));
    EXPECT_EQ(info.width, c.uprightWidth);
    EXPECT_EQ(info.height, c.uprightHeight);
    // The converter develops to 16 bits a channel whatever the sensor's depth.
    EXPECT_EQ(info.bitsPerComponent, 16);
    EXPECT_FALSE(info.hasAlpha);
    EXPECT_EQ(info.colorSpace, ColorSpaceId::SRGB);
    // The converter turns the pixels upright itself, so none is left to do.
    EXPECT_EQ(info.metadata.orientation, 1);
    EXPECT_EQ(info.metadata.make, "Velisto");
    EXPECT_EQ(info.metadata.model, "Synthetic Mosaic");

    const auto image = source->decode();
    ASSERT_TRUE(image) << image.error().detail;
    EXPECT_EQ(image->format(), PixelFormat::RGBA16);
    ASSERT_EQ(image->width(), c.uprightWidth);
    ASSERT_EQ(image->height(), c.uprightHeight);
    EXPECT_EQ(test::sample(*image, 0, 0, 3), 1.0f);
    expectPatches(*image, c.dng.orientation, 1.0);
}

TEST_P(RawDecode, HalfSizeThumbnailKeepsThePatches) {
    // A bound of half the longer side lets the converter develop at half size.
    const RawCase& c = GetParam();
    const auto source = ImageSource::open(writeDng(c.name, syntheticDng(c.dng)));
    ASSERT_TRUE(source) << source.error().detail;
    const auto thumbnail = source->thumbnail(kWidth / 2);
    ASSERT_TRUE(thumbnail) << thumbnail.error().detail;
    ASSERT_EQ(thumbnail->width(), c.uprightWidth / 2);
    ASSERT_EQ(thumbnail->height(), c.uprightHeight / 2);
    expectPatches(*thumbnail, c.dng.orientation, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Dng, RawDecode,
    ::testing::Values(
        RawCase{"sixteenBit", {}, kWidth, kHeight},
        RawCase{"twelveBitWithBlackLevel", {.blackLevel = 256, .whiteLevel = 4095}, kWidth, kHeight},
        RawCase{"rotatedClockwise", {.orientation = 6}, kHeight, kWidth},
        RawCase{"rotatedCounterClockwise", {.orientation = 8}, kHeight, kWidth},
        RawCase{"upsideDown", {.orientation = 3}, kWidth, kHeight}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Damaged files ------------------------------------------------------------

struct CutCase {
    const char* name;
    double keep; // the fraction of the file left
};

std::ostream& operator<<(std::ostream& os, const CutCase& c) {
    return os << c.name;
}

class TruncatedDng : public ::testing::TestWithParam<CutCase> {};

TEST_P(TruncatedDng, FailsAsCorruptWithoutPixels) {
    const std::string whole = syntheticDng({});
    const auto kept = static_cast<std::size_t>(static_cast<double>(whole.size()) * GetParam().keep);
    const auto path = writeDng(GetParam().name, whole.substr(0, std::max<std::size_t>(kept, 4)));
    auto source = ImageSource::open(path);
    if (source) {
        // The header survived; the pixels did not.
        const auto image = source->decode();
        ASSERT_FALSE(image) << "decoded " << image->width() << " x " << image->height();
        EXPECT_EQ(image.error().code, static_cast<int>(ImageIOErrorCode::CorruptFile))
            << image.error().detail;
        EXPECT_EQ(image.error().domain, kImageIOErrorDomain);
        EXPECT_FALSE(source->thumbnail(kWidth / 2));
    } else {
        EXPECT_EQ(source.error().code, static_cast<int>(ImageIOErrorCode::CorruptFile))
            << source.error().detail;
        EXPECT_EQ(source.error().domain, kImageIOErrorDomain);
    }
}

INSTANTIATE_TEST_SUITE_P(Dng, TruncatedDng,
                         ::testing::Values(CutCase{"signatureOnly", 0.0}, CutCase{"inTheDirectory", 0.02},
                                           CutCase{"halfThePixels", 0.5}, CutCase{"lastRowCutShort", 0.99}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Dates ----------------------------------------------------------------------

TEST(RawDates, ReadInExifFormAndNoneWhenTheFileHasNone) {
    struct DateCase {
        const char* name;
        DngOptions dng;
        std::optional<std::string> dateTimeOriginal;
        // The converter has one time stamp for the file, taken from
        // DateTimeOriginal where there is one, so the TIFF date is only
        // checked without it.
        std::optional<std::string> dateTime;
        std::optional<std::string> captured; // none: the file has no date
    };
    const DateCase cases[] = {
        {"undated", {}, std::nullopt, std::nullopt, std::nullopt},
        {"tiffDateOnly",
         {.dateTime = "2023:05:02 08:00:00"},
         std::nullopt,
         "2023:05:02 08:00:00",
         "2023:05:02 08:00:00"},
        {"exifOriginal",
         {.dateTime = "2023:05:02 08:00:00", .dateTimeOriginal = "2023:05:01 10:11:12"},
         "2023:05:01 10:11:12",
         std::nullopt,
         "2023:05:01 10:11:12"},
    };
    for (const auto& c : cases) {
        const auto source = ImageSource::open(writeDng(c.name, syntheticDng(c.dng)));
        ASSERT_TRUE(source) << c.name << ": " << source.error().detail;
        const ImageMetadata& md = source->info().metadata;
        EXPECT_EQ(md.dateTimeOriginal, c.dateTimeOriginal) << c.name;
        if (!c.dateTimeOriginal) {
            EXPECT_EQ(md.dateTime, c.dateTime) << c.name;
        }
        const auto expected = c.captured ? parseExifDate(*c.captured, std::nullopt) : std::nullopt;
        EXPECT_EQ(captureDate(md), expected) << c.name;
    }
}

} // namespace

} // namespace velisto
