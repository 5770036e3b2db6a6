#include "TuCommon/FileUtils.h"
#include "TuCommon/SanitizedMetadata.h"
#include "TuCommon/Storage.h"

#include "support/TestHome.h"

#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace velisto {

namespace {

std::size_t entryCount(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

void writeJpeg(const std::filesystem::path& file) {
    OIIO::ImageSpec spec(16, 8, 3, OIIO::TypeDesc::UINT8);
    spec.attribute("Make", "OldCam");
    spec.attribute("Orientation", 1);
    std::vector<unsigned char> pixels(spec.image_bytes(), 128);
    auto output = OIIO::ImageOutput::create(file.string());
    ASSERT_TRUE(output && output->open(file.string(), spec));
    ASSERT_TRUE(output->write_image(OIIO::TypeDesc::UINT8, pixels.data()));
    ASSERT_TRUE(output->close());
}

} // namespace

TEST(FileUtils, AtomicWriteReplacesWholeFile) {
    const auto folder = test::makeTempDir("atomic");
    const auto file = folder / "data.json";
    ASSERT_TRUE(writeFileAtomically(file, "first, longer content"));
    ASSERT_TRUE(writeFileAtomically(file, "second"));
    EXPECT_EQ(readWholeFile(file).value(), "second");
    EXPECT_EQ(entryCount(folder), 1u);
    EXPECT_FALSE(writeFileAtomically(folder / "missing" / "x.json", "x").has_value());
    EXPECT_FALSE(readWholeFile(folder / "nothing").has_value());
}

TEST(FileUtils, TemporaryFolderWrites) {
    const auto saved = saveJSONToTemporaryFolder("{}", "export settings");
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, test::testHome() / "tmp" / "export settings.json");
    EXPECT_EQ(readWholeFile(*saved).value(), "{}");

    const auto escaped = saveJSONToTemporaryFolder("{}", "../../escape");
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->parent_path(), test::testHome() / "tmp") << "the name cannot leave the folder";

    EXPECT_EQ(writeTemporaryCopy("/x/clip.mov", "a", "json").value(), test::testHome() / "tmp" / "clip.json");
    EXPECT_EQ(writeTemporaryCopy("/x/clip.mov", "a").value(), test::testHome() / "tmp" / "clip.mov");
    EXPECT_EQ(writeTemporaryCopy("/x/README", "a").value(), test::testHome() / "tmp" / "README");
    EXPECT_EQ(writeTemporaryCopy("/x/clip.mov", "a", "../../x").value().parent_path(),
              test::testHome() / "tmp");
}

TEST(FileUtils, FailedWriteReportsTheError) {
    const auto tmp = test::testHome() / "tmp";
    std::filesystem::create_directories(tmp);
    ::chmod(tmp.c_str(), 0500);
    const auto result = saveJSONToTemporaryFolder("{}", "blocked");
    ::chmod(tmp.c_str(), 0700);
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code, EACCES);
}

TEST(FileUtils, UrlHelpers) {
    EXPECT_EQ(fileNameWithoutExtension("/a/archive.tar.gz"), "archive.tar");
    EXPECT_EQ(fileNameWithoutExtension("/a/.hidden"), ".hidden");
    EXPECT_EQ(fileExtension("/a/clip.MOV"), "MOV");
    EXPECT_EQ(fileExtension("/a/README"), "");
    EXPECT_TRUE(fileExists(test::testHome()));
    EXPECT_FALSE(fileExists(test::testHome() / "nope"));
}

TEST(SanitizedMetadata, MergesAndReplacesThroughATemporaryFile) {
    const auto folder = test::makeTempDir("metadata");
    const auto file = folder / "photo.jpg";
    writeJpeg(file);
    const ImageMetadata metadata{
        {"Make", std::string("NewCam")},
        {"Exif:DateTimeOriginal", std::string("2024:01:02 03:04:05")},
        {"Orientation", std::int64_t(6)},
        {"tiff:Compression", std::int64_t(5)},
    };
    ASSERT_TRUE(applySanitizedMetadata(file, metadata));
    EXPECT_EQ(entryCount(folder), 1u) << "no temporary file left behind";

    auto input = OIIO::ImageInput::open(file.string());
    ASSERT_TRUE(input);
    const auto& spec = input->spec();
    EXPECT_EQ(spec.get_string_attribute("Make"), "NewCam");
    EXPECT_EQ(spec.get_string_attribute("Exif:DateTimeOriginal"), "2024:01:02 03:04:05");
    EXPECT_EQ(spec.get_int_attribute("Orientation", 1), 1)
        << "orientation is the pixels' own, never taken over";
    EXPECT_EQ(spec.width, 16);
}

TEST(SanitizedMetadata, UnreadableFileIsLeftAlone) {
    const auto folder = test::makeTempDir("metadata-bad");
    const auto file = folder / "notes.jpg";
    std::ofstream(file) << "not an image";
    EXPECT_FALSE(applySanitizedMetadata(file, {{"Make", std::string("X")}}));
    EXPECT_EQ(readWholeFile(file).value(), "not an image");
    EXPECT_EQ(entryCount(folder), 1u);
}

TEST(Storage, ReportsFreeBytes) {
    const auto available = availableStorage();
    ASSERT_TRUE(available);
    EXPECT_GT(*available, 0);
}

} // namespace velisto
