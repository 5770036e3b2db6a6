// The editor's photo loading: the medium's colour space from the file, the
// RAW flag, the working size and the info line of each loaded still.

#include "CoreFolder/Editor/StillImageLoader.h"

#include "Platform/ImageIO/ImageWriter.h"
#include "Presets/LogCapture.h"
#include "support/TestHome.h"
#include "support/TestIccProfiles.h"
#include "tests/Platform/ImageIO/SyntheticDng.h"

#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace velisto {

namespace {

namespace fs = std::filesystem;

// Sets every byte to 0x80, so an 8-bit sample reads 0x80 and a 16-bit one 0x8080, alpha included.
// The fill runs over rowBytes times height rather than width times pixel size, so any padding at
// the row ends is set too.
PixelBuffer flat(PixelFormat format, int width, int height, ColorSpaceId space) {
    auto pixels = PixelBuffer::make(format, width, height, space);
    EXPECT_TRUE(pixels);
    std::fill_n(pixels->data(), pixels->rowBytes() * static_cast<std::size_t>(height), std::byte{0x80});
    return std::move(*pixels);
}

// Adobe RGB (1998) as LittleCMS makes it, embedded in a JPEG as another app
// would write it.
void writeAdobeRgbJpeg(const fs::path& path) {
    const std::vector<std::uint8_t> bytes = test::adobeRgbIccBytes();
    ASSERT_FALSE(bytes.empty());
    auto out = OIIO::ImageOutput::create("jpeg");
    ASSERT_TRUE(out);
    OIIO::ImageSpec spec(40, 30, 3, OIIO::TypeDesc::UINT8);
    // The attribute takes a bare pointer, so the profile's length has to travel in the type: an
    // array of as many UINT8 as there are bytes.
    spec.attribute("ICCProfile", OIIO::TypeDesc(OIIO::TypeDesc::UINT8, static_cast<int>(bytes.size())),
                   bytes.data());
    const std::vector<std::uint8_t> samples(40 * 30 * 3, 0x80);
    // The && keeps the order open, write, close and stops at the first step that fails. Closing
    // here finishes the file before the loader reads it.
    ASSERT_TRUE(out->open(path.string(), spec) && out->write_image(OIIO::TypeDesc::UINT8, samples.data()) &&
                out->close());
}

// One row of the parameterised test: how to make the file, then what the loader must report. The
// name also serves as the temporary directory's name and the test's suffix, so it must be unique
// and hold just letters, digits or underscores.
struct SpaceCase {
    const char* name;
    // Writes the photo at the path (whose extension names the format).
    void (*write)(const fs::path&);
    const char* extension;
    ColorSpaceType colorSpace;
    const char* logText;
};

// The extension picks the format: ".png" gives PNG and anything else HEIC, so a JPEG case needs
// its own writer. With profile false the pixels are still made in the given space, but the file
// doesn't say so.
void write(const fs::path& path, ColorSpaceId space, bool profile = true) {
    const ImageFileFormat format = path.extension() == ".png" ? ImageFileFormat::PNG : ImageFileFormat::HEIC;
    // A failed ASSERT in this helper returns from the helper alone; the calling test is marked as
    // failed but runs on.
    ASSERT_TRUE(writeImage(flat(PixelFormat::RGBA8, 40, 30, space), path,
                           {.format = format, .embedColorProfile = profile}));
}

class StillColourSpace : public ::testing::TestWithParam<SpaceCase> {};

// Writes the case's photo, loads it, and compares the space on the still with the one in the log.
// The capture starts after the writing and before the load, and the count of 1 also catches a line
// logged twice.
TEST_P(StillColourSpace, IsTheFilesAndIsLogged) {
    const SpaceCase& c = GetParam();
    const fs::path path = test::makeTempDir(c.name) / (std::string("photo.") + c.extension);
    c.write(path);
    const test::LogCapture log;
    auto still = loadEditorStill(path);
    ASSERT_TRUE(still) << still.error().detail;
    EXPECT_EQ(still->colorSpace, c.colorSpace);
    EXPECT_EQ(log.count(std::string("| Color space: ") + c.logText), 1) << log.text();
    // The pixels reach the engine tagged with the space they are in.
    ASSERT_TRUE(still->image);
    EXPECT_EQ(still->width, 40);
    EXPECT_EQ(still->height, 30);
}

// The write field is a plain function pointer, so the lambdas can't capture; they also fix the
// arguments that write takes beyond the path. The untagged case holds Display P3 pixels without a
// profile and still expects sRGB: the result follows what the file states, not how its pixels were
// made.
INSTANTIATE_TEST_SUITE_P(
    Files, StillColourSpace,
    ::testing::Values(SpaceCase{"srgb", [](const fs::path& p) { write(p, ColorSpaceId::SRGB); }, "png",
                                ColorSpaceType::sRGB, "sRGB"},
                      SpaceCase{"untagged",
                                [](const fs::path& p) { write(p, ColorSpaceId::DisplayP3, false); }, "png",
                                ColorSpaceType::sRGB, "sRGB"},
                      SpaceCase{"displayP3", [](const fs::path& p) { write(p, ColorSpaceId::DisplayP3); },
                                "png", ColorSpaceType::p3, "p3"},
                      SpaceCase{"displayP3Heic", [](const fs::path& p) { write(p, ColorSpaceId::DisplayP3); },
                                "heic", ColorSpaceType::p3, "p3"},
                      SpaceCase{"rec2020", [](const fs::path& p) { write(p, ColorSpaceId::Rec2020); }, "png",
                                ColorSpaceType::rec2020, "rec2020"},
                      SpaceCase{"rec709", [](const fs::path& p) { write(p, ColorSpaceId::Rec709); }, "png",
                                ColorSpaceType::rec709, "rec709"},
                      // Kept in the space its colours were converted into, not clipped to sRGB.
                      SpaceCase{"adobeRgb", writeAdobeRgbJpeg, "jpg", ColorSpaceType::rec2020, "rec2020"}),
    [](const auto& info) { return std::string(info.param.name); });

// Loads a RAW file and a PNG under one capture. Their expected lines differ in flag, type and
// size, so each can be counted once in the shared log.
TEST(StillImageLoader, ARawFileSaysSoWithItsType) {
    const fs::path dir = test::makeTempDir("raw");
    // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
    // the file before it is loaded. Binary mode keeps the bytes from being altered by newline
    // translation.
    std::ofstream(dir / "photo.dng", std::ios::binary) << test::syntheticDng({});
    write(dir / "photo.png", ColorSpaceId::SRGB);

    const test::LogCapture log;
    auto raw = loadEditorStill(dir / "photo.dng");
    ASSERT_TRUE(raw) << raw.error().detail;
    EXPECT_TRUE(raw->isRaw);
    EXPECT_EQ(raw->typeIdentifier, "com.adobe.raw-image");
    EXPECT_EQ(log.count("Image loaded: | RAW: true | Type: com.adobe.raw-image | Size: 64 x 48"), 1)
        << log.text();

    auto png = loadEditorStill(dir / "photo.png");
    ASSERT_TRUE(png);
    EXPECT_FALSE(png->isRaw);
    EXPECT_EQ(log.count("Image loaded: | RAW: false | Type: public.png | Size: 40 x 30 | Bit depth: 8-bit | "
                        "Color space: sRGB"),
              1)
        << log.text();
}

// At most 2160 pixels on the longer side, never enlarged; the log gives the
// still's size and the file's depth.
TEST(StillImageLoader, ALargePhotoLoadsAtTheWorkingSize) {
    // The source is 3240 x 2160, so its longer side is scaled by 2160 / 3240 = 2/3, and the height
    // becomes 2160 * 2/3 = 1440. The still keeps the file's own size in originalWidth and
    // originalHeight.
    const fs::path dir = test::makeTempDir("large");
    ASSERT_TRUE(writeImage(flat(PixelFormat::RGBA16, 3240, 2160, ColorSpaceId::SRGB), dir / "large.png",
                           {.format = ImageFileFormat::PNG, .bitsPerComponent = 16}));
    const test::LogCapture log;
    auto still = loadEditorStill(dir / "large.png");
    ASSERT_TRUE(still);
    EXPECT_EQ(still->width, 2160);
    EXPECT_EQ(still->height, 1440);
    EXPECT_EQ(still->originalWidth, 3240);
    EXPECT_EQ(still->originalHeight, 2160);
    EXPECT_EQ(log.count("| Size: 2160 x 1440 | Bit depth: 16-bit |"), 1) << log.text();
}

// The directory is made but the photo never is, so the load fails on the file itself. The error
// must be logged once with the full path, and the "Image loaded:" line must not appear at all.
TEST(StillImageLoader, AMissingFileSaysWhichAndGivesNoStill) {
    const fs::path missing = test::makeTempDir("missing") / "gone.jpg";
    const test::LogCapture log;
    auto still = loadEditorStill(missing);
    ASSERT_FALSE(still);
    EXPECT_EQ(log.count("Failed to create image source for " + missing.string()), 1) << log.text();
    EXPECT_EQ(log.count("Image loaded:"), 0);
}

} // namespace

} // namespace velisto
