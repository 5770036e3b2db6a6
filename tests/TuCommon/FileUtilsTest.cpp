/*
 * Runs the file helpers against real folders: atomic writes, reads of files that may be absent,
 * folder scans, removal of leftover temporaries, and metadata rewriting. Many cases start with a
 * new folder, act on it, and then check both the content and the number of entries, because a
 * write that goes through a temporary must leave neither a damaged target nor the temporary.
 * Failures come from real obstacles such as links, pipes and permissions, or from
 * failNextAtomicWrites, which makes the next write fail with a chosen code.
 */
#include "TuCommon/FileUtils.h"
#include "TuCommon/SanitizedMetadata.h"
#include "TuCommon/Storage.h"

#include "support/TestHome.h"

#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

namespace velisto {

namespace {

std::size_t entryCount(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

// The assertions need a void function and return only from here, so a failure is recorded but the
// calling test goes on.
void writeJpeg(const std::filesystem::path& file) {
    OIIO::ImageSpec spec(16, 8, 3, OIIO::TypeDesc::UINT8);
    // Known starting values, so that the test can tell a replaced attribute from one left alone.
    spec.attribute("Make", "OldCam");
    spec.attribute("Orientation", 1);
    // 16 x 8 pixels with three one-byte channels give 384 bytes of mid grey.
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
    // Shorter than the first text, so writing over the old file in place would leave its tail
    // behind.
    ASSERT_TRUE(writeFileAtomically(file, "second"));
    EXPECT_EQ(readWholeFile(file).value(), "second");
    EXPECT_EQ(entryCount(folder), 1u);
    // The missing parent folder is not created on the way; the write fails.
    EXPECT_FALSE(writeFileAtomically(folder / "missing" / "x.json", "x").has_value());
    EXPECT_FALSE(readWholeFile(folder / "nothing").has_value());
}

// What a store finds where its file should be. Only a regular file is read:
// a pipe would block the reader, and the rest hold no file.
TEST(FileUtils, AStoreReadsOnlyARegularFile) {
    namespace fs = std::filesystem;
    // Each form builds one kind of thing at the store's path. An empty reason means that the read
    // succeeds, and a success without content means that nothing was there.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::optional<std::string> content; // none: nothing there
        const char* reason;                 // empty: it reads
    } cases[] = {
        {"nothing", [](const fs::path&) {}, std::nullopt, ""},
        {"a file", [](const fs::path& f) { std::ofstream(f) << "text"; }, "text", ""},
        {"a link to a file",
         [](const fs::path& f) {
             std::ofstream(f.string() + ".real") << "linked";
             // The link target is a bare file name, which is resolved from the link's own folder,
             // so the working directory does not matter.
             fs::create_symlink(f.filename().string() + ".real", f);
         },
         "linked", ""},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, std::nullopt, "it is a folder"},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, std::nullopt,
         "it is not a regular file"},
        {"a link loop", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, std::nullopt,
         std::strerror(ELOOP)},
        {"a link to nothing", [](const fs::path& f) { fs::create_symlink("gone", f); }, std::nullopt,
         std::strerror(ENOENT)},
    };
    for (const auto& form : cases) {
        SCOPED_TRACE(form.name);
        const auto file = test::makeTempDir("store-file") / "store.json";
        form.make(file);
        const auto read = readFileIfPresent(file);
        const auto whole = readWholeFile(file);
        if (std::string_view(form.reason).empty()) {
            ASSERT_TRUE(read) << read.error().detail;
            EXPECT_EQ(*read, form.content);
            // The two readers differ on an absent file: the first succeeds with no content, the
            // second reports an error.
            EXPECT_EQ(whole.has_value(), form.content.has_value());
            continue;
        }
        // The link to nothing matters most here. Its error is ENOENT, the same as for an absent
        // file, yet it must count as a failure, or a store would take it for a fresh start.
        ASSERT_FALSE(read) << "never read as missing";
        EXPECT_NE(read.error().detail.find(form.reason), std::string::npos) << read.error().detail;
        ASSERT_FALSE(whole);
        EXPECT_NE(whole.error().detail.find(form.reason), std::string::npos) << whole.error().detail;
        // Looks at the entry itself. A plain exists would follow the link and find nothing for the
        // loop and the dangling link.
        EXPECT_TRUE(fs::exists(fs::symlink_status(file))) << "left in place";
    }
}

// A scan lists what the folder holds, whatever each entry is, and never throws.
TEST(FileUtils, FolderEntriesListEveryKindWithoutThrowing) {
    namespace fs = std::filesystem;
    const auto folder = test::makeTempDir("entries");
    std::ofstream(folder / "file");
    fs::create_directory(folder / "folder");
    // A link to itself: following it fails, which is what a scan has to survive.
    fs::create_symlink("loop", folder / "loop");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::error_code error;
    std::set<std::string> names;
    for (const auto& entry : folderEntries(folder, error)) {
        std::error_code typeError;
        // The result does not matter. The form with an error code is used because the other one
        // would throw on the link loop.
        entry.is_regular_file(typeError);
        names.insert(entry.path().filename().string());
    }
    EXPECT_FALSE(error) << error.message();
    // A set, because the order of a folder scan is not defined.
    EXPECT_EQ(names, (std::set<std::string>{"file", "folder", "loop", "pipe"}));
    EXPECT_TRUE(folderEntries(folder / "missing", error).empty());
    EXPECT_TRUE(error);
}

TEST(FileUtils, TemporaryFolderWrites) {
    const auto saved = saveJSONToTemporaryFolder("{}", "export settings");
    ASSERT_TRUE(saved);
    // The name keeps its space and gains the extension.
    EXPECT_EQ(*saved, test::testHome() / "tmp" / "export settings.json");
    EXPECT_EQ(readWholeFile(*saved).value(), "{}");

    const auto escaped = saveJSONToTemporaryFolder("{}", "../../escape");
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->parent_path(), test::testHome() / "tmp") << "the name cannot leave the folder";

    // Only the file name is taken from the source path, and the second argument is the text to
    // write. A third argument replaces the extension; without it the old one stays, or none, as
    // with README.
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
    // The permissions are restored straight after the call and before any check, since a failed
    // assertion or the skip would leave the test and keep the shared folder locked for later ones.
    const auto result = saveJSONToTemporaryFolder("{}", "blocked");
    ::chmod(tmp.c_str(), 0700);
    // Permission bits do not stop root, so there the write succeeds and leaves no error to check.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code, EACCES);
}

TEST(FileUtils, AnInjectedFailureKeepsTheOldFile) {
    const auto folder = test::makeTempDir("atomic-fault");
    const auto file = folder / "data.json";
    ASSERT_TRUE(writeFileAtomically(file, "old"));
    // Each code must come back unchanged. The rounds share one file, which works only because
    // every failed write leaves "old" in place.
    for (const int code : {ENOSPC, EFBIG, EACCES}) {
        failNextAtomicWrites(code);
        const auto result = writeFileAtomically(file, "new");
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, code);
        EXPECT_EQ(readWholeFile(file).value(), "old");
        EXPECT_EQ(entryCount(folder), 1u) << "no temporary left";
    }
    EXPECT_TRUE(writeFileAtomically(file, "new")) << "one failure per request";
}

// Temporaries left by a process that died mid-write are older than this
// process; the folder's other files and a newer temporary stay.
TEST(FileUtils, StaleTemporariesOfCutShortWritesAreRemoved) {
    const auto folder = test::makeTempDir("stale");
    // An hour back is meant to lie before the start of this process, which is what makes a
    // temporary stale.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // The form that counts is a dot, the target's name, ".tmp-" and eight letters or digits.
    const std::vector<std::string> stale{".data.json.tmp-a1B2c3D4", ".other.tmp-ZZZZ0000"};
    // Each of these misses one condition: no temporary at all, a suffix of five characters, no
    // leading dot, a "!" in the suffix, and last a correct name that is too new.
    const std::vector<std::string> kept{"data.json", ".data.json.tmp-short", "x.tmp-a1B2c3D4",
                                        ".data.json.tmp-a1B2c3D!", ".data.json.tmp-Young123"};
    for (const auto& name : stale)
        std::ofstream(folder / name) << "cut short";
    for (const auto& name : kept)
        std::ofstream(folder / name) << "keep";
    for (const auto& name : stale)
        std::filesystem::last_write_time(folder / name, old);
    // All but the new temporary are aged too, so that they are kept because of their names and not
    // their age.
    for (const auto& name : kept)
        if (name != ".data.json.tmp-Young123")
            std::filesystem::last_write_time(folder / name, old);
    std::ofstream(folder / ".data.json.tmp-Older000") << "of another file";
    std::filesystem::last_write_time(folder / ".data.json.tmp-Older000", old);

    // The first call takes only the temporary of "other". That leaves two stale ones for the call
    // without a name, a1B2c3D4 and Older000, both belonging to data.json.
    EXPECT_EQ(removeStaleTemporaries(folder, "other"), 1u) << "only the named file's";
    EXPECT_EQ(removeStaleTemporaries(folder), 2u);
    for (const auto& name : stale)
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
}

TEST(FileUtils, UrlHelpers) {
    // Only the last extension is cut off, a leading dot does not start one, and the case of the
    // letters is kept.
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
    // Make replaces a value the file already has, the date is new to it, and the orientation of 6
    // contradicts the 1 stored with the pixels.
    const ImageMetadata metadata{
        {"Make", std::string("NewCam")},
        {"Exif:DateTimeOriginal", std::string("2024:01:02 03:04:05")},
        {"Orientation", std::int64_t(6)},
        {"tiff:Compression", std::int64_t(5)},
    };
    ASSERT_TRUE(applySanitizedMetadata(file, metadata));
    EXPECT_EQ(entryCount(folder), 1u) << "no temporary file left behind";

    // Opened again from disk, so the checks see what was really written.
    auto input = OIIO::ImageInput::open(file.string());
    ASSERT_TRUE(input);
    const auto& spec = input->spec();
    EXPECT_EQ(spec.get_string_attribute("Make"), "NewCam");
    EXPECT_EQ(spec.get_string_attribute("Exif:DateTimeOriginal"), "2024:01:02 03:04:05");
    // The second argument is what an absent attribute reads as, so this passes whether the 1 was
    // kept or left out, and fails if the 6 came through.
    EXPECT_EQ(spec.get_int_attribute("Orientation", 1), 1)
        << "orientation is the pixels' own, never taken over";
    EXPECT_EQ(spec.width, 16);
}

TEST(SanitizedMetadata, UnreadableFileIsLeftAlone) {
    const auto folder = test::makeTempDir("metadata-bad");
    const auto file = folder / "notes.jpg";
    // The name promises a JPEG, so the refusal has to come from the content.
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
