/*
 * Runs writeImage through refused options, impossible sizes, failing destinations and successful
 * exports, and checks the error code as well as what is left on disk. The failure tests count the
 * folder's entries afterwards, so a stray temporary or partial file shows up as one entry too
 * many. Successful writes are mostly opened again with ImageSource, to compare pixels or metadata
 * with what went in. The refusal and full disk tests are parameterized, with their cases listed
 * after the test body.
 */
#include "ImageTestSupport.h"

#include "Platform/ImageIO/ImageIOError.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "support/FileSizeLimit.h"
#include "support/TestHome.h"

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace velisto {

namespace {

// Counts direct children only, so a subfolder is one entry whatever it holds. The empty braces
// become a default directory_iterator, which is the end iterator. The folder must exist, or the
// iterator's constructor throws.
std::size_t entries(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

// The name serves both as the temporary folder's name and as the test's suffix, so it must be
// unique in the list and keep to letters, digits and underscores, as GoogleTest demands.
struct RefusedCase {
    const char* name;
    ImageWriteOptions options;
    PixelFormat format = PixelFormat::RGBA8;
    ColorSpaceId space = ColorSpaceId::SRGB;
};

class RefusedWrite : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedWrite, FailsBeforeCreatingAnyFile) {
    const RefusedCase& c = GetParam();
    const auto dir = test::makeTempDir(c.name);
    const auto written =
        writeImage(test::gradient(c.format, 8, 8, false, c.space), dir / "out.img", c.options);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, static_cast<int>(ImageIOErrorCode::UnsupportedOptions))
        << written.error().detail;
    EXPECT_EQ(entries(dir), 0u);
}

// EXIF orientations run from 1 to 8, which makes the 9 passed below the first value past the
// range.
ImageWriteOptions withOrientation(int orientation) {
    ImageMetadata md;
    md.orientation = orientation;
    return {.format = ImageFileFormat::PNG, .metadata = md};
}

// NaN has a case of its own because it compares false with everything: a check written as "below 0
// or above 1" would let it through. The last case is the only one to change the pixel format and
// colour space, as there the fault lies in pairing PQ pixels with PNG.
INSTANTIATE_TEST_SUITE_P(
    Options, RefusedWrite,
    ::testing::Values(
        RefusedCase{"raw", {.format = ImageFileFormat::CameraRaw}},
        RefusedCase{"bits12", {.format = ImageFileFormat::PNG, .bitsPerComponent = 12}},
        RefusedCase{"quality2", {.format = ImageFileFormat::JPEG, .quality = 2.0}},
        RefusedCase{"qualityNaN", {.format = ImageFileFormat::HEIC, .quality = std::nan("")}},
        RefusedCase{"orientation9", withOrientation(9)},
        RefusedCase{"pqPng", {.format = ImageFileFormat::PNG}, PixelFormat::RGBA16, ColorSpaceId::Rec2020PQ}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Write, ReplacesAnExistingFileAndLeavesNoTemporaryFile) {
    const auto dir = test::makeTempDir("replace");
    const auto path = dir / "photo.jpg";
    // These bytes are no image, so the file opening at the end shows that the new contents took
    // their place.
    test::writeBytes(path, "old contents");
    ASSERT_TRUE(writeImage(test::gradient(PixelFormat::RGBA8, 16, 16), path, {}));
    EXPECT_EQ(entries(dir), 1u);
    EXPECT_TRUE(ImageSource::open(path));
}

TEST(Write, FailureAfterEncodingLeavesNoTemporaryFile) {
    // The rename onto a folder fails once the file is encoded.
    const auto dir = test::makeTempDir("failed");
    const auto path = dir / "photo.jpg";
    std::filesystem::create_directory(path);
    // The file inside would reveal a writer that cleared the folder away to make room for the
    // picture.
    test::writeBytes(path / "kept.txt", "kept");
    const auto written = writeImage(test::gradient(PixelFormat::RGBA8, 16, 16), path, {});
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, static_cast<int>(ImageIOErrorCode::WriteFailed));
    // The one entry is the folder photo.jpg itself; a leftover temporary file would make it 2.
    EXPECT_EQ(entries(dir), 1u);
    EXPECT_EQ(test::readBytes(path / "kept.txt"), "kept");
}

// JPEG stores each side in 16 bits, so 65535 is the most it can state. A height of 1 keeps the
// 70000 pixel wide buffer to 280,000 bytes.
TEST(Write, JpegOverItsSideLimitIsRefusedUpFront) {
    const auto dir = test::makeTempDir("widejpeg");
    const auto written = writeImage(test::gradient(PixelFormat::RGBA8, 70000, 1), dir / "wide.jpg", {});
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, static_cast<int>(ImageIOErrorCode::UnsupportedSize));
    EXPECT_EQ(entries(dir), 0u);
}

// The folder "sub" is not created here, and the count of 0 also shows that the writer did not
// create it on its own.
TEST(Write, IntoAMissingFolderFails) {
    const auto dir = test::makeTempDir("nofolder");
    const auto written = writeImage(test::gradient(PixelFormat::RGBA8, 4, 4), dir / "sub" / "x.png",
                                    {.format = ImageFileFormat::PNG});
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, static_cast<int>(ImageIOErrorCode::WriteFailed));
    EXPECT_EQ(entries(dir), 0u);
}

// A default PixelBuffer has no pixels; the refusal must be about size, not options, since a plain
// PNG export is otherwise valid.
TEST(Write, EmptyBufferIsRefused) {
    const auto dir = test::makeTempDir("empty");
    const auto written = writeImage(PixelBuffer{}, dir / "x.png", {.format = ImageFileFormat::PNG});
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, static_cast<int>(ImageIOErrorCode::UnsupportedSize));
    EXPECT_EQ(entries(dir), 0u);
}

TEST(Write, TakesEveryPackedInputFormat) {
    const PixelBuffer reference = test::gradient(PixelFormat::RGBA16, 32, 16);
    for (auto format : {PixelFormat::RGBA8, PixelFormat::BGRA8, PixelFormat::RGBA16, PixelFormat::RGBAHalf,
                        PixelFormat::RGBAFloat}) {
        const auto path = test::makeTempDir("inputs") / "x.tif";
        ASSERT_TRUE(writeImage(test::gradient(format, 32, 16), path,
                               {.format = ImageFileFormat::TIFF, .bitsPerComponent = 16}));
        auto pixels = ImageSource::open(path)->decode();
        ASSERT_TRUE(pixels);
        // Rounding to 8 bits moves a value by at most half a step, 0.5 / 255 or about 0.002, and
        // 1e-6 allows for float arithmetic. Half floats are finer: just below 1 their steps are 1
        // / 2048, an error of about 0.00024, so 1e-3 is enough. Writing 16-bit TIFF keeps the file
        // from adding another 8-bit rounding.
        EXPECT_LE(test::maxDifference(*pixels, reference),
                  format == PixelFormat::RGBAHalf ? 1e-3f : 0.5f / 255 + 1e-6f)
            << static_cast<int>(format);
    }
}

// A source's EXIF of `description` as its image description, with a date
// and a camera.
EmbeddedMetadata sourceExif(const std::string& description) {
    // Exiv2 encodes the tags into a raw EXIF block, which is then copied into the result, so
    // nothing refers to the local blob after the return.
    Exiv2::ExifData exif;
    exif["Exif.Image.ImageDescription"] = description;
    exif["Exif.Photo.DateTimeOriginal"] = std::string("2021:03:04 05:06:07");
    exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 60);
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
    return {.exif = {blob.begin(), blob.end()}};
}

TEST(Write, EveryFormatCarriesTheSourcesMetadataWhateverItsSize) {
    const auto dir = test::makeTempDir("carried");
    // Far past the 64 KB a JPEG's EXIF segment holds: what does not fit is
    // left out, not the export.
    const std::string longText(100000, 'x');
    for (const std::string& description : {std::string("Harbour"), longText})
        for (auto format :
             {ImageFileFormat::JPEG, ImageFileFormat::HEIC, ImageFileFormat::PNG, ImageFileFormat::TIFF}) {
            SCOPED_TRACE(std::string(fileExtension(format)) + ", description of " +
                         std::to_string(description.size()));
            // The make is set in the metadata fields while the date exists only in the embedded
            // EXIF, so the two checks at the end prove that both sources reach the file.
            ImageMetadata metadata{.make = "Maker"};
            metadata.embedded = sourceExif(description);
            // The name depends on the format alone, so the long description's round writes over
            // the files of the short one.
            const auto path = dir / ("x." + std::string(fileExtension(format)));
            const auto written = writeImage(test::gradient(PixelFormat::RGBA8, 16, 8), path,
                                            {.format = format, .metadata = metadata});
            ASSERT_TRUE(written) << written.error().detail;
            const auto source = ImageSource::open(path);
            ASSERT_TRUE(source);
            EXPECT_EQ(source->info().metadata.make, "Maker");
            EXPECT_EQ(source->info().metadata.dateTimeOriginal, "2021:03:04 05:06:07");
        }
}

struct FullDiskCase {
    const char* name;
    ImageFileFormat format;
    bool withMetadata;
};

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {};

// A file size limit makes every write past 4 KB fail, as a full disk does:
// the failure is a failed write, with the cause the user can mend.
TEST_P(FullDisk, FailsAsAWriteThatSaysWhy) {
    const FullDiskCase& c = GetParam();
    const auto dir = test::makeTempDir(c.name);
    const auto path = dir / ("x." + std::string(fileExtension(c.format)));
    ImageWriteOptions options{.format = c.format};
    if (c.withMetadata) {
        options.metadata = ImageMetadata{.make = "Maker"};
        options.metadata->embedded = sourceExif("Harbour");
    }
    // Noise, which no format squeezes into the 4 KB.
    PixelBuffer pixels = test::gradient(PixelFormat::RGBA8, 256, 256);
    // The fixed seed gives the same noise on every run. The unsigned product wraps modulo 2^32,
    // which is well defined, and the top byte is used because the low bits of such a generator
    // repeat after short periods. Alpha stays 255, though the seed advances for it too.
    std::uint32_t seed = 12345;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256 * 4; ++x) {
            seed = seed * 1664525u + 1013904223u;
            pixels.row<std::uint8_t>(y)[x] = x % 4 == 3 ? 255 : static_cast<std::uint8_t>(seed >> 24);
        }
    // A first write without the limit proves that the options are valid and the file outgrows 4096
    // bytes, so the later failure can only be put down to the limit. The file is then removed, or
    // the final count of 0 could not hold.
    ASSERT_TRUE(writeImage(pixels, path, options));
    ASSERT_GT(std::filesystem::file_size(path), 4096u);
    std::filesystem::remove(path);
    // Declared outside the block so that the result outlives the limit object, and the checks and
    // their messages run once that object is gone.
    Expected<void> written;
    {
        const test::FileSizeLimit fullDisk(4096);
        ASSERT_TRUE(fullDisk.active());
        written = writeImage(pixels, path, options);
    }
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, static_cast<int>(ImageIOErrorCode::WriteFailed))
        << written.error().detail;
    // EFBIG is the system's error for a write past the file size limit; its text must survive into
    // the detail.
    EXPECT_NE(written.error().detail.find(std::strerror(EFBIG)), std::string::npos) << written.error().detail;
    EXPECT_EQ(entries(dir), 0u);
}

INSTANTIATE_TEST_SUITE_P(Formats, FullDisk,
                         ::testing::Values(FullDiskCase{"jpeg", ImageFileFormat::JPEG, false},
                                           FullDiskCase{"png", ImageFileFormat::PNG, false},
                                           FullDiskCase{"heic", ImageFileFormat::HEIC, false},
                                           FullDiskCase{"tiff", ImageFileFormat::TIFF, false},
                                           FullDiskCase{"tiffWithMetadata", ImageFileFormat::TIFF, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Write, HeicQualityChangesTheFileSize) {
    const auto dir = test::makeTempDir("quality");
    // The pattern varies from byte to byte, leaving detail for the quality setting to discard. At
    // y = 0, x = 1 it gives 7919 % 251 = 138. The largest sum is about 17.3 million, well within
    // an int.
    PixelBuffer noisy = test::gradient(PixelFormat::RGBA8, 128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128 * 4; ++x)
            noisy.row<std::uint8_t>(y)[x] = static_cast<std::uint8_t>((x * 7919 + y * 104729) % 251);
    // This pass must come second: the loop above fills the alpha bytes with the pattern too, and
    // here they become opaque.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            noisy.row<std::uint8_t>(y)[x * 4 + 3] = 255;
    for (auto format : {ImageFileFormat::HEIC, ImageFileFormat::JPEG}) {
        const auto low = dir / ("low." + std::string(fileExtension(format)));
        const auto high = dir / ("high." + std::string(fileExtension(format)));
        ASSERT_TRUE(writeImage(noisy, low, {.format = format, .quality = 0.2}));
        ASSERT_TRUE(writeImage(noisy, high, {.format = format, .quality = 0.95}));
        EXPECT_LT(std::filesystem::file_size(low), std::filesystem::file_size(high));
    }
}

} // namespace

} // namespace velisto
