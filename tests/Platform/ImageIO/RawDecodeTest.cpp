#include "ImageTestSupport.h"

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

// --- A minimal TIFF writer --------------------------------------------------
//
// Little-endian, baseline types only. A file is the 8-byte header, the first
// directory with the values too long for its entries, an optional EXIF
// directory, then the pixel strip, so cutting a file short cuts the pixels
// before the header.

enum TiffType : std::uint16_t { Byte = 1, Ascii = 2, Short = 3, Long = 4, Rational = 5, SRational = 10 };

std::string le16(std::uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8)};
}

std::string le32(std::uint32_t v) {
    return le16(v & 0xFFFF) + le16(v >> 16);
}

class TiffDirectory {
public:
    void bytes(std::uint16_t tag, std::initializer_list<std::uint8_t> values) {
        set(tag, Byte, values, [](std::uint8_t b) { return std::string(1, static_cast<char>(b)); });
    }
    void ascii(std::uint16_t tag, const std::string& text) {
        m_entries[tag] = {Ascii, static_cast<std::uint32_t>(text.size() + 1), text + '\0'};
    }
    void shorts(std::uint16_t tag, std::initializer_list<std::uint32_t> values) {
        set(tag, Short, values, le16);
    }
    void longs(std::uint16_t tag, std::initializer_list<std::uint32_t> values) {
        set(tag, Long, values, le32);
    }
    // Each value as a fraction over 10000.
    void rationals(std::uint16_t tag, TiffType type, std::initializer_list<double> values) {
        set(tag, type, values, [](double d) {
            return le32(static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(d * 10000)))) +
                   le32(10000);
        });
    }

    // The directory followed by the values it points at, placed at file
    // offset `at`; no next directory.
    std::string encode(std::uint32_t at) const {
        const auto count = static_cast<std::uint32_t>(m_entries.size());
        const std::uint32_t valuesAt = at + 2 + 12 * count + 4;
        std::string directory = le16(count);
        std::string values;
        for (const auto& [tag, e] : m_entries) { // the map keeps tags ascending, as TIFF requires
            directory += le16(tag) + le16(e.type) + le32(e.count);
            if (e.value.size() <= 4) {
                directory += e.value + std::string(4 - e.value.size(), '\0');
            } else {
                directory += le32(valuesAt + static_cast<std::uint32_t>(values.size()));
                values += e.value;
                if (values.size() % 2)
                    values += '\0';
            }
        }
        return directory + le32(0) + values;
    }

private:
    struct Entry {
        TiffType type;
        std::uint32_t count;
        std::string value; // little-endian bytes
    };

    template <class T, class Encode>
    void set(std::uint16_t tag, TiffType type, std::initializer_list<T> values, Encode encode) {
        std::string bytes;
        for (const T& v : values)
            bytes += encode(v);
        m_entries[tag] = {type, static_cast<std::uint32_t>(values.size()), bytes};
    }

    std::map<std::uint16_t, Entry> m_entries;
};

std::string tiffFile(TiffDirectory main, const TiffDirectory* exif, const std::string& strip) {
    // Offsets are LONG values, so filling them in keeps every size.
    main.longs(273, {0}); // StripOffsets
    main.longs(279, {static_cast<std::uint32_t>(strip.size())});
    if (exif)
        main.longs(34665, {0}); // ExifIFD
    const auto exifAt = static_cast<std::uint32_t>(8 + main.encode(8).size());
    const std::string exifBytes = exif ? exif->encode(exifAt) : std::string();
    main.longs(273, {exifAt + static_cast<std::uint32_t>(exifBytes.size())});
    if (exif)
        main.longs(34665, {exifAt});
    return std::string("II*\0", 4) + le32(8) + main.encode(8) + exifBytes + strip;
}

// --- A synthetic camera and scene -------------------------------------------
//
// A 64 x 48 RGGB sensor whose native primaries are those of linear sRGB: its
// ColorMatrix1 is the XYZ-to-linear-sRGB matrix under D65 and the shot is
// neutral (AsShotNeutral 1, 1, 1), so a raw converter should give back the
// scene's colours. Red, green and blue patches fill the top half, grey and
// white the bottom half.

constexpr int kWidth = 64;
constexpr int kHeight = 48;

using Rgb = std::array<float, 3>;

struct Patch {
    const char* name;
    int x0, y0, x1, y1; // stored photosites, half-open
    Rgb linear;
    int dominant; // the channel that leads, or -1 for a neutral patch
};

constexpr std::array kPatches{
    Patch{"red", 0, 0, 21, 24, {0.60f, 0.05f, 0.05f}, 0},
    Patch{"green", 21, 0, 43, 24, {0.05f, 0.50f, 0.05f}, 1},
    Patch{"blue", 43, 0, 64, 24, {0.05f, 0.05f, 0.60f}, 2},
    Patch{"grey", 0, 24, 32, 48, {0.18f, 0.18f, 0.18f}, -1},
    Patch{"white", 32, 24, 64, 48, {0.85f, 0.85f, 0.85f}, -1},
};

Rgb sceneAt(int x, int y) {
    for (const auto& p : kPatches)
        if (x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1)
            return p.linear;
    return {0, 0, 0};
}

struct DngOptions {
    int orientation = 1;
    std::uint32_t blackLevel = 0;
    std::uint32_t whiteLevel = 65535;            // 4095: a 12-bit sensor in 16-bit samples
    std::optional<std::string> dateTime;         // TIFF DateTime
    std::optional<std::string> dateTimeOriginal; // EXIF DateTimeOriginal
};

std::string syntheticDng(const DngOptions& o) {
    std::string strip;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int colour = (y % 2) + (x % 2); // R G / G B: 0 red, 1 green, 2 blue
            const double v = sceneAt(x, y)[colour];
            strip += le16(o.blackLevel +
                          static_cast<std::uint32_t>(std::lround(v * (o.whiteLevel - o.blackLevel))));
        }

    TiffDirectory d;
    d.longs(254, {0}); // NewSubfileType: the main image
    d.longs(256, {kWidth});
    d.longs(257, {kHeight});
    d.shorts(258, {16});    // BitsPerSample
    d.shorts(259, {1});     // Compression: none
    d.shorts(262, {32803}); // PhotometricInterpretation: colour filter array
    d.ascii(271, "Velisto");
    d.ascii(272, "Synthetic Mosaic");
    d.shorts(274, {static_cast<std::uint32_t>(o.orientation)});
    d.shorts(277, {1});      // SamplesPerPixel
    d.longs(278, {kHeight}); // RowsPerStrip: one strip
    d.shorts(284, {1});      // PlanarConfiguration: chunky
    if (o.dateTime)
        d.ascii(306, *o.dateTime);
    d.shorts(33421, {2, 2});                    // CFARepeatPatternDim
    d.bytes(33422, {0, 1, 1, 2});               // CFAPattern: R G / G B
    d.bytes(50706, {1, 4, 0, 0});               // DNGVersion
    d.bytes(50707, {1, 1, 0, 0});               // DNGBackwardVersion
    d.ascii(50708, "Velisto Synthetic Mosaic"); // UniqueCameraModel
    d.bytes(50710, {0, 1, 2});                  // CFAPlaneColor
    d.shorts(50711, {1});                       // CFALayout: rectangular
    d.longs(50714, {o.blackLevel});             // BlackLevel
    d.longs(50717, {o.whiteLevel});             // WhiteLevel
    d.rationals(50721, SRational,               // ColorMatrix1
                {3.2406, -1.5372, -0.4986, -0.9689, 1.8758, 0.0415, 0.0557, -0.2040, 1.0570});
    d.rationals(50728, Rational, {1.0, 1.0, 1.0}); // AsShotNeutral
    d.shorts(50778, {21});                         // CalibrationIlluminant1: D65

    TiffDirectory exif;
    if (o.dateTimeOriginal)
        exif.ascii(36867, *o.dateTimeOriginal);
    return tiffFile(d, o.dateTimeOriginal ? &exif : nullptr, strip);
}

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
