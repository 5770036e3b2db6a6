/*
 * Saves small generated pictures through saveExportImage and reads the files back to see what
 * really reached the disk. ImageSource supplies depth, colour space and metadata; PNG row filters,
 * TIFF compression and EXIF keys are taken from the file by the helpers here. The later tests make
 * the save fail, through a format that may not be written or a file size limit, and check that the
 * folder is left as it was.
 */
#include "Features/VideoDetails/Export/ImageExportWriter.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "Platform/ImageIO/ImageSource.h"
#include "TuCommon/AppErrors.h"
#include "support/FileSizeLimit.h"
#include "support/TestHome.h"

#include <OpenImageIO/imageio.h>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <set>

namespace velisto {
namespace {

// A file that cannot be opened gives an empty string and no error, so a caller that relies on the
// content has to check the size.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each byte passes through uint8_t first: where char is signed, 0xFF would otherwise widen to a
// negative value and set the higher bits as well. The bytes 00 00 01 00 give 256. The caller makes
// sure that four bytes are there.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) |
           (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

// The filter type byte of every row of a non-interlaced PNG.
std::vector<int> pngRowFilters(const std::filesystem::path& path) {
    const std::string bytes = readAll(path);
    std::string idat;
    int width = 0, height = 0, bitDepth = 0, channels = 0;
    // Chunks start after the 8-byte signature. Each is a 4-byte length, a 4-byte type, the data
    // and a 4-byte CRC, hence the step of 12 plus the length, which counts the data alone.
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t length = bigEndian(bytes, at);
        const std::string type = bytes.substr(at + 4, 4);
        if (type == "IHDR") {
            // The data begins 8 bytes into the chunk: width, height, then one byte each for bit
            // depth and colour type, at offsets 16 and 17.
            width = int(bigEndian(bytes, at + 8));
            height = int(bigEndian(bytes, at + 12));
            bitDepth = std::uint8_t(bytes[at + 16]);
            const int colour = std::uint8_t(bytes[at + 17]);
            channels = colour == 6 ? 4 : colour == 2 ? 3 : 1;
        } else if (type == "IDAT") {
            // An encoder may split its one zlib stream over several IDAT chunks at arbitrary
            // points, so they are joined before inflating.
            idat += bytes.substr(at + 8, length);
        }
        at += 12 + length;
    }
    // Every row is preceded by its filter byte. A 16-bit RGBA row of 48 pixels takes 1 + 48 * 4 *
    // 2 = 385 bytes, and the filter of row y lies at y * 385.
    const std::size_t rowBytes = 1 + std::size_t(width) * channels * (bitDepth / 8);
    std::vector<unsigned char> raw(rowBytes * height);
    uLongf size = raw.size();
    // size goes in as the room available and comes out as the bytes produced. If the rows were
    // reckoned too short, the result would be Z_BUF_ERROR instead of Z_OK.
    EXPECT_EQ(uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(idat.data()), idat.size()), Z_OK);
    std::vector<int> filters;
    for (int y = 0; y < height; ++y)
        filters.push_back(raw[y * rowBytes]);
    return filters;
}

// A file that does not open yields "unreadable", which matches no expected compression, so the
// comparison fails with a telling value.
std::string tiffCompression(const std::filesystem::path& path) {
    auto in = OIIO::ImageInput::open(path.string());
    return in ? std::string(in->spec().get_string_attribute("compression")) : std::string("unreadable");
}

// The values are chosen to be lost easily. Orientation 6 is not the upright default, and latitude,
// longitude and altitude are all negative: EXIF stores magnitudes and keeps the sign in separate
// reference tags, so a writer that forgets those would be caught.
ImageMetadata sampleMetadata() {
    ImageMetadata m;
    m.orientation = 6;
    m.dateTimeOriginal = "2024:05:06 07:08:09";
    m.offsetTimeOriginal = "+02:00";
    m.gps = GpsLocation{-33.9, -70.6, -5.0};
    m.make = "Velisto Camera Co";
    m.model = "Model One";
    return m;
}

// bitsInFile is what the reader reports, which can be less than the depth asked for: sixteen gives
// 10 in HEIC and 8 in JPEG.
struct WriteCase {
    ImageExportFormat format;
    ImageBitDepth depth;
    int bitsInFile;
};

TEST(ImageExportWriterTest, RoundTripsEveryFormatAndDepth) {
    const WriteCase cases[] = {
        {ImageExportFormat::heic, ImageBitDepth::eight, 8},
        {ImageExportFormat::heic, ImageBitDepth::sixteen, 10},
        {ImageExportFormat::jpeg, ImageBitDepth::eight, 8},
        {ImageExportFormat::jpeg, ImageBitDepth::sixteen, 8},
        {ImageExportFormat::png, ImageBitDepth::eight, 8},
        {ImageExportFormat::png, ImageBitDepth::sixteen, 16},
        {ImageExportFormat::tiff, ImageBitDepth::eight, 8},
        {ImageExportFormat::tiff, ImageBitDepth::sixteen, 16},
    };
    const auto folder = test::makeTempDir("writer");
    const auto source = test::rampBuffer(48, 32);
    auto p3 = source.clone();
    // The buffer is marked Display P3 so that the profile check after reading has something
    // specific to find.
    p3.setColorSpace(ColorSpaceId::DisplayP3);
    for (const WriteCase& c : cases) {
        const std::string label = std::string(rawValue(c.format)) + "@" + std::to_string(rawValue(c.depth));
        const auto path = folder / exportFileName(c.format);
        const ImageExportConfiguration configuration{c.format, 0.8, c.depth};
        auto written = saveExportImage(p3, path, configuration, sampleMetadata());
        ASSERT_TRUE(written) << label << ": " << written.error().detail;
        EXPECT_EQ(*written, path);

        auto read = ImageSource::open(path);
        ASSERT_TRUE(read) << label;
        const ImageInfo& info = read->info();
        EXPECT_EQ(info.bitsPerComponent, c.bitsInFile) << label;
        EXPECT_EQ(info.colorSpace, ColorSpaceId::DisplayP3) << label << ": profile kept";
        EXPECT_EQ(info.metadata.orientation, 6) << label << ": orientation passed through";
        EXPECT_EQ(info.metadata.make, "Velisto Camera Co") << label;
        EXPECT_EQ(info.metadata.model, "Model One") << label;
        EXPECT_EQ(info.metadata.dateTimeOriginal, "2024:05:06 07:08:09") << label;
        ASSERT_TRUE(info.metadata.gps) << label;
        // EXIF holds coordinates as fractions of degrees, minutes and seconds, so they come back
        // slightly rounded. A tolerance of 1e-4 degrees of latitude is about 11 metres.
        EXPECT_NEAR(info.metadata.gps->latitude, -33.9, 1e-4) << label;
        EXPECT_NEAR(info.metadata.gps->longitude, -70.6, 1e-4) << label;
        ASSERT_TRUE(info.metadata.gps->altitude) << label;
        EXPECT_NEAR(*info.metadata.gps->altitude, -5.0, 1e-3) << label;

        if (c.format == ImageExportFormat::tiff)
            EXPECT_EQ(tiffCompression(path), c.bitsInFile == 16 ? "lzw" : "none") << label;
        // Filter type 0 means the row is stored unfiltered. The 16-bit PNG settings must use it
        // for every row, which the reader cannot show because it undoes the filters.
        if (c.format == ImageExportFormat::png && c.depth == ImageBitDepth::sixteen)
            for (int filter : pngRowFilters(path))
                ASSERT_EQ(filter, 0) << label;
    }
}

// The EXIF keys a written file holds beside the layout of its pixel data,
// as Exiv2 reads the blocks the app reads.
std::set<std::string> exifKeys(const std::filesystem::path& path) {
    const auto source = ImageSource::open(path);
    EXPECT_TRUE(source);
    const auto& block = source->info().metadata.embedded.exif;
    Exiv2::ExifData exif;
    // A file without EXIF has an empty block, which skips the decoder and leaves the key set
    // empty, as the first two cases of the next test expect.
    if (!block.empty())
        Exiv2::ExifParser::decode(exif, block.data(), static_cast<std::uint32_t>(block.size()));
    std::set<std::string> keys;
    // The Image group also holds the width, strips and similar tags that a TIFF needs to be
    // readable, so its keys are dropped apart from 0x0112, orientation, and 0x0131, software.
    // Those two would betray metadata nobody asked for.
    for (const auto& datum : exif)
        if (datum.groupName() != "Image" || datum.tag() == 0x0112 || datum.tag() == 0x0131)
            keys.insert(datum.key());
    return keys;
}

TEST(ImageExportWriterTest, WithoutASourcesMetadataOnlyTheLocationIsWritten) {
    const auto dir = test::makeTempDir("bare-export");
    ImageMetadata locationOnly;
    locationOnly.gps = GpsLocation{-33.9, -70.6, -5.0};
    const std::set<std::string> gpsKeys{"Exif.GPSInfo.GPSVersionID", "Exif.GPSInfo.GPSLatitudeRef",
                                        "Exif.GPSInfo.GPSLatitude",  "Exif.GPSInfo.GPSLongitudeRef",
                                        "Exif.GPSInfo.GPSLongitude", "Exif.GPSInfo.GPSAltitudeRef",
                                        "Exif.GPSInfo.GPSAltitude"};
    const struct {
        const char* name;
        std::optional<ImageMetadata> metadata;
        std::set<std::string> keys;
    } cases[] = {
        {"no metadata", std::nullopt, {}},
        {"a source without any", ImageMetadata{}, {}},
        // No orientation, no software, no dimensions: only the GPS block.
        {"a location only", locationOnly, gpsKeys},
    };
    for (const auto& c : cases)
        for (ImageExportFormat format : kAllImageExportFormats) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::string(rawValue(format)));
            // The name depends on the format alone, so the second and third cases write over the
            // file of the case before.
            const auto path = dir / ("out." + std::string(rawValue(format)));
            ASSERT_TRUE(
                saveExportImage(test::solidBuffer(8, 6, 10, 20, 30), path, {format, 0.9}, c.metadata));
            auto keys = exifKeys(path);
            // Our TIFF encoder states the orientation of every file it writes.
            if (format == ImageExportFormat::tiff)
                keys.erase("Exif.Image.Orientation");
            EXPECT_EQ(keys, c.keys);
        }
}

// A 16-bit buffer asked for at eight bits is not reduced: it is written
// with the format's 16-bit settings. The smallest-space path's deep buffer
// only carries the colours to the space conversion of an 8-bit file.
TEST(ImageExportWriterTest, ADeepBufferKeepsItsDepthAtEightBits) {
    struct DeepCase {
        ImageExportFormat format;
        ExportSpace space;
        int bitsInFile;
    };
    // Every case asks for eight bits; the buffer and the space decide the result. With medium the
    // PNG and TIFF stay at 16 and HEIC takes 10, while smallestHolding brings both PNG and TIFF
    // down to 8.
    const DeepCase cases[] = {
        {ImageExportFormat::png, ExportSpace::medium, 16},
        {ImageExportFormat::tiff, ExportSpace::medium, 16},
        {ImageExportFormat::heic, ExportSpace::medium, 10},
        {ImageExportFormat::jpeg, ExportSpace::medium, 8},
        {ImageExportFormat::png, ExportSpace::smallestHolding, 8},
        {ImageExportFormat::tiff, ExportSpace::smallestHolding, 8},
    };
    const auto folder = test::makeTempDir("writer-depth");
    auto deep = PixelBuffer::make(PixelFormat::RGBA16, 16, 16);
    ASSERT_TRUE(deep);
    // Sets each 16-bit component, alpha included, to 0x7f7f. The byte count uses rowBytes and not
    // the width, so any padding at the row ends is covered too.
    std::memset(deep->data(), 0x7f, deep->rowBytes() * 16);
    for (const DeepCase& c : cases) {
        const std::string label =
            std::string(rawValue(c.format)) + (c.space == ExportSpace::medium ? "" : " smallest space");
        const auto path = folder / exportFileName(c.format);
        ASSERT_TRUE(saveExportImage(*deep, path, {c.format, 1.0, ImageBitDepth::eight}, std::nullopt,
                                    writableImageExportFormats(), c.space))
            << label;
        EXPECT_EQ(ImageSource::open(path)->info().bitsPerComponent, c.bitsInFile) << label;
        // Compression goes by the depth in the file and not by the one requested: a deep TIFF
        // asked for at eight bits still gets LZW.
        if (c.format == ImageExportFormat::tiff)
            EXPECT_EQ(tiffCompression(path), c.bitsInFile == 16 ? "lzw" : "none") << label;
        if (c.format == ImageExportFormat::png && c.bitsInFile == 16)
            for (int filter : pngRowFilters(path))
                ASSERT_EQ(filter, 0) << label;
    }
}

TEST(ImageExportWriterTest, QualityIsTheConfigurationsAlone) {
    const auto folder = test::makeTempDir("writer-quality");
    // Both files come from one picture with the same metadata, so a difference in size can come
    // from the quality alone.
    const auto source = test::rampBuffer(128, 96);
    const auto low = folder / "low.jpeg";
    const auto high = folder / "high.jpeg";
    ASSERT_TRUE(saveExportImage(source, low, {ImageExportFormat::jpeg, 0.1}, sampleMetadata()));
    ASSERT_TRUE(saveExportImage(source, high, {ImageExportFormat::jpeg, 1.0}, sampleMetadata()));
    EXPECT_LT(std::filesystem::file_size(low), std::filesystem::file_size(high));
}

TEST(ImageExportWriterTest, UnwritableFormatFailsBeforeAnyFile) {
    const auto folder = test::makeTempDir("writer-unsupported");
    const auto path = folder / "x.heic";
    // Passing a set without HEIC makes that format unwritable for this call, whatever encoders the
    // machine has.
    const std::set<ImageExportFormat> reduced{ImageExportFormat::jpeg, ImageExportFormat::png};
    auto written =
        saveExportImage(test::rampBuffer(8, 8), path, {ImageExportFormat::heic}, std::nullopt, reduced);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().description,
              VelistoError(VelistoError::Kind::RenderImageFailed).toError().description);
    EXPECT_FALSE(std::filesystem::exists(path));
    // Looks at the whole folder, since a temporary file under another name would escape the check
    // on path.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// A picture of noise, which no encoder makes small.
PixelBuffer noise(int width, int height, unsigned seed) {
    PixelBuffer buffer = *PixelBuffer::make(PixelFormat::RGBA8, width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = buffer.row<std::uint8_t>(y);
        for (int i = 0; i < width * 4; ++i) {
            // The unsigned seed wraps on overflow and runs on from row to row, so the same seed
            // always gives the same picture. Bits 16 to 23 are used because the low bits of such a
            // generator repeat quickly. Seed 1 becomes 1103527590, whose first byte is 198. Every
            // fourth byte is alpha and stays opaque.
            seed = seed * 1103515245u + 12345u;
            row[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(seed >> 16);
        }
    }
    return buffer;
}

// Carries the format as the test parameter, so that a failure in one format neither hides nor
// stops the others.
class ImageExport : public ::testing::TestWithParam<ImageExportFormat> {};

// The disk fills up while the export is written (a file size limit makes
// every write past 4 KB fail, as a full disk does).
TEST_P(ImageExport, FullDiskReturnsAnErrorAndKeepsTheOldFile) {
    const ImageExportFormat format = GetParam();
    const auto folder = test::makeTempDir("full-disk");
    const auto path = folder / (std::string("export.") + std::string(rawValue(format)));
    const ImageExportConfiguration configuration{format, 0.9, ImageBitDepth::eight};
    ASSERT_TRUE(saveExportImage(noise(256, 256, 1), path, configuration, sampleMetadata()));
    const std::string before = readAll(path);
    // The old file has to be larger than the limit. A picture that fitted into 4096 bytes would be
    // saved without trouble and prove nothing about a full disk.
    ASSERT_GT(before.size(), 4096u);

    // With metadata and without: encoders that add it rewrite the file.
    for (const auto& metadata : {std::optional(sampleMetadata()), std::optional<ImageMetadata>()}) {
        SCOPED_TRACE(metadata ? "with metadata" : "without metadata");
        // Declared outside the block because the result is examined after the limit has been
        // lifted.
        Expected<std::filesystem::path> written = std::filesystem::path();
        {
            // The limit holds for the life of this object, so the block confines it to the one
            // save. If it could not be set, the save would succeed, hence the check that it is
            // active.
            const test::FileSizeLimit fullDisk(4096);
            ASSERT_TRUE(fullDisk.active());
            // Seed 2 gives another picture than the file on disk, so a replaced file could not
            // pass for the old one.
            written = saveExportImage(noise(256, 256, 2), path, configuration, metadata);
        }
        ASSERT_FALSE(written) << "a cut-short file reported as saved";
        EXPECT_EQ(readAll(path), before) << "the old file is kept whole";
        // The old file must be the sole entry left; a half-written temporary would show up as a
        // second name.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{path.filename().string()}) << "no temporary is left";
    }
}

// The raw value becomes the end of the test name, as in
// Formats/ImageExport.FullDiskReturnsAnErrorAndKeepsTheOldFile/png. GoogleTest requires these
// suffixes to be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Formats, ImageExport, ::testing::ValuesIn(kAllImageExportFormats),
                         [](const auto& info) { return std::string(rawValue(info.param)); });

} // namespace
} // namespace velisto
