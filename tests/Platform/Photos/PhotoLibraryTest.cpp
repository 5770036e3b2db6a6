/*
 * Exercises the photo library as a folder that people and other programs may write to as well. A
 * read adopts whole media files into a JSON index under lasting identifiers, sets damaged files
 * aside and drops assets whose file is gone; a change copies files in and writes the index again.
 * Most tests first lay files or an index in the folder by hand, then ask the library and look at
 * what is left on disk. Others cover access levels, item providers and the output of edits. Access
 * status and prompt are static state, so the fixture resets them before each of its tests.
 */
#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/Photos/ContentEditing.h"

#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/Media/VideoWriter.h"
#include "Platform/Photos/ItemProvider.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "Platform/Photos/PhotoPickerTypes.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/FileUtils.h"
#include "support/TestHome.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <regex>

namespace velisto {
namespace {

namespace fs = std::filesystem;

PixelBuffer pixels(int w, int h) {
    PixelBuffer buffer = *PixelBuffer::make(PixelFormat::RGBA8, w, h);
    for (int y = 0; y < h; ++y)
        std::fill_n(buffer.row<std::uint8_t>(y), 4 * w, 200);
    return buffer;
}

// Returns its path so that calls can be nested. The check is EXPECT rather than ASSERT, as a fatal
// assertion can stand only in a function that returns void.
fs::path writeJpeg(const fs::path& path, const ImageMetadata& metadata = {}) {
    EXPECT_TRUE(writeImage(pixels(16, 12), path, {.metadata = metadata}));
    return path;
}

// Three flat frames in an H.264 MOV, enough to be adopted as a video. A location, when given, is
// stored in the file, and the asset's location is read from there.
fs::path writeMovie(const fs::path& path, std::optional<GeoLocation> location = std::nullopt) {
    VideoWriterSettings settings;
    settings.codec = VideoCodec::H264;
    settings.container = ContainerFormat::MOV;
    settings.width = 32;
    settings.height = 24;
    settings.encoderPreset = "ultrafast";
    settings.location = location;
    auto writer = VideoWriter::create(path, settings);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(writer->appendFrame(pixels(32, 24)));
    EXPECT_TRUE(writer->finish());
    return path;
}

// Gives each test its own folder and a library on it. An earlier test may have changed the static
// access state, so SetUp puts it back: full read-write access, the add-only level not asked yet,
// no prompt and no selection.
class PhotoLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(library.folder());
        PhotoAuthorization::setPrompt({});
        PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::authorized);
        PhotoAuthorization::setStatus(PhotoAccessLevel::addOnly, PhotoAuthorizationStatus::notDetermined);
        PhotoAuthorization::setLimitedSelection({});
    }
    // Declared before the library, whose initialiser uses it: members are built in the order of
    // declaration.
    fs::path dir = test::makeTempDir("library");
    PhotoLibrary library{dir / "Photo Library"};
};

TEST_F(PhotoLibraryTest, FilesDroppedInAreAdoptedWithTheirMetadata) {
    ImageMetadata metadata;
    // With an offset of +00:00 the written clock time is UTC, so the asset's date below is exactly
    // 03:04:05.
    metadata.dateTimeOriginal = "2020:01:02 03:04:05";
    metadata.offsetTimeOriginal = "+00:00";
    metadata.gps = GpsLocation{48.5, 2.25, std::nullopt};
    writeJpeg(library.folder() / "a.jpg", metadata);
    // Still and movie share the stem IMG_2 and make one live photo. With notes.txt passed over,
    // the five files give three assets.
    writeJpeg(library.folder() / "IMG_2.jpg");
    writeMovie(library.folder() / "IMG_2.mov");
    writeMovie(library.folder() / "clip.mov", GeoLocation{-33.5, 151.25, 10});
    std::ofstream(library.folder() / "notes.txt") << "not media";

    auto assets = library.allAssets();
    ASSERT_TRUE(assets) << assets.error().detail;
    ASSERT_EQ(assets->size(), 3u);
    // A random (version 4) UUID in capitals: the third group begins with 4 and the fourth with 8,
    // 9, A or B.
    const std::regex upperUuid("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    auto byFile = [&](const std::string& name) {
        return *std::ranges::find(*assets, name, &PhotoAsset::originalFile);
    };
    for (const PhotoAsset& asset : *assets)
        EXPECT_TRUE(std::regex_match(asset.localIdentifier, upperUuid)) << asset.localIdentifier;
    const PhotoAsset a = byFile("a.jpg");
    EXPECT_EQ(a.mediaType, PhotoMediaType::image);
    EXPECT_EQ(a.creationDate, std::chrono::sys_days{std::chrono::year{2020} / 1 / 2} + std::chrono::hours{3} +
                                  std::chrono::minutes{4} + std::chrono::seconds{5});
    ASSERT_TRUE(a.location);
    EXPECT_NEAR(a.location->latitude, 48.5, 1e-4);
    EXPECT_TRUE(byFile("IMG_2.jpg").isLivePhoto());
    const PhotoAsset clip = byFile("clip.mov");
    EXPECT_EQ(clip.mediaType, PhotoMediaType::video);
    ASSERT_TRUE(clip.location);
    EXPECT_NEAR(clip.location->longitude, 151.25, 1e-4);

    // The next read keeps the identifiers; a file removed by hand takes its asset along.
    fs::remove(library.folder() / "a.jpg");
    auto again = library.allAssets();
    ASSERT_EQ(again->size(), 2u);
    // The identifier was stored when the file was first adopted; one made anew on each read would
    // differ here.
    EXPECT_EQ(std::ranges::find(*again, "clip.mov", &PhotoAsset::originalFile)->localIdentifier,
              clip.localIdentifier);
}

// What a copy into the folder killed midway leaves, and what a full disk or
// a hand leaves: none of it is adopted; the media files are listed as
// damaged and the copy's temporary is removed.
TEST_F(PhotoLibraryTest, KilledCopyIsNeverAdopted) {
    const std::string whole = *readWholeFile(writeJpeg(dir / "whole.jpg"));
    const std::string movie = *readWholeFile(writeMovie(dir / "whole.mov"));
    const struct {
        const char* name;
        std::string bytes;
    } leftovers[] = {
        {"export-1.jpg", ""},
        {"export-2.jpg", whole.substr(0, whole.size() / 2)},
        {"clip.mov", movie.substr(0, movie.size() / 3)},
        {"empty.mov", ""},
    };
    for (const auto& leftover : leftovers)
        std::ofstream(library.folder() / leftover.name, std::ios::binary) << leftover.bytes;
    // A temporary of an earlier process's copy (older than this process).
    const fs::path temporary = library.folder() / ".export-3.jpg.tmp-Ab12Cd34";
    std::ofstream(temporary, std::ios::binary) << whole.substr(0, 100);
    // A file just written is newer than this process; a day back makes it older.
    fs::last_write_time(temporary, fs::file_time_type::clock::now() - std::chrono::hours(24));
    writeJpeg(library.folder() / "kept.jpg");

    auto assets = library.allAssets();
    ASSERT_TRUE(assets) << assets.error().detail;
    ASSERT_EQ(assets->size(), 1u);
    EXPECT_EQ(assets->front().originalFile, "kept.jpg");
    // Sorted by name, not in the order written, and without the temporary, which has been removed.
    EXPECT_EQ(library.damagedFiles(),
              (std::vector<std::string>{"clip.mov", "empty.mov", "export-1.jpg", "export-2.jpg"}));
    EXPECT_FALSE(fs::exists(temporary));
    // A damaged file gets no entry, so nothing ties it to an identifier before it is whole.
    EXPECT_EQ(readWholeFile(library.folder() / PhotoLibrary::kIndexFileName)->find("export-"),
              std::string::npos);

    // A damaged file made whole again is adopted on the next read.
    std::ofstream(library.folder() / "export-1.jpg", std::ios::binary | std::ios::trunc) << whole;
    EXPECT_EQ(library.allAssets()->size(), 2u);
    EXPECT_EQ(library.damagedFiles().size(), 3u);

    // A change copies whole files only, and the copy is listed.
    auto added = library.performChanges([&](PhotoLibraryChanges& changes) {
        changes.creationRequestForAsset(PhotoMediaType::image, dir / "whole.jpg");
    });
    ASSERT_TRUE(added) << added.error().detail;
    // performChanges answers with the identifiers of the assets it made. fetchAsset wraps its
    // result twice: the outer value tells whether the read worked, the inner one whether such an
    // asset is there.
    const auto listed = *library.fetchAsset(added->front());
    ASSERT_TRUE(listed);
    EXPECT_EQ(*readWholeFile(*library.originalURL(*listed)), whole);
}

TEST_F(PhotoLibraryTest, AnUnreadableIndexIsReportedAndKept) {
    const fs::path index = library.folder() / PhotoLibrary::kIndexFileName;
    std::ofstream(index) << "{ not json";
    // A media file waiting to be adopted: taking it in would mean writing the index over the text
    // above.
    writeJpeg(library.folder() / "a.jpg");
    auto assets = library.allAssets();
    ASSERT_FALSE(assets);
    EXPECT_EQ(assets.error().code, static_cast<int>(PhotosErrorCode::indexUnreadable));
    EXPECT_FALSE(library.performChanges([](PhotoLibraryChanges&) {}));
    EXPECT_EQ(*readWholeFile(index), "{ not json");
}

// A reader that would block on a pipe is let go after a while: the pipe gets
// a writer, which ends its open and gives it an empty file.
template <class Read>
auto readWithin(const fs::path& pipe, Read read) {
    // The read gets its own thread so that the wait below can time out. Leaving a blocked one
    // behind would hang all the same, because the future of std::async waits for its thread when
    // destroyed.
    auto reading = std::async(std::launch::async, read);
    if (reading.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ADD_FAILURE() << "the read blocked on " << pipe;
        // Opened without blocking, a pipe takes a writer only while a reader has it or is waiting
        // to open it; otherwise the open fails at once, and the test does not hang here.
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    return reading.get();
}

// No file where the index should be: said as any unreadable index is, and
// left in place; nothing is adopted or written.
TEST_F(PhotoLibraryTest, AnIndexThatIsNoFileIsReportedAndKept) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string reason;
    } forms[] = {
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "it is not a regular file"},
        {"a link loop", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, std::strerror(ELOOP)},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "it is a folder"},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        // A library for each form, so that one form's index is not in the way of the next. The
        // fixture's own library stays without an index for the last check.
        PhotoLibrary here{test::makeTempDir("index-form") / "Photo Library"};
        fs::create_directories(here.folder());
        const fs::path index = here.folder() / PhotoLibrary::kIndexFileName;
        form.make(index);
        writeJpeg(here.folder() / "a.jpg");
        // Taken after the index form and the picture are in place, so whatever the reads or the
        // change add, alter or remove shows up.
        const auto before = test::snapshotTree(here.folder());

        const auto assets = readWithin(index, [&] { return here.allAssets(); });
        ASSERT_FALSE(assets) << "never an empty library";
        EXPECT_EQ(assets.error().code, static_cast<int>(PhotosErrorCode::indexUnreadable));
        EXPECT_EQ(assets.error().description, "Photo index unreadable");
        EXPECT_NE(assets.error().recoverySuggestion.find(PhotoLibrary::kIndexFileName), std::string::npos);
        EXPECT_NE(assets.error().recoverySuggestion.find(form.reason), std::string::npos)
            << assets.error().recoverySuggestion;
        EXPECT_EQ(readWithin(index, [&] { return here.indexProblem(); }), assets.error());
        EXPECT_FALSE(readWithin(index, [&] {
            return here.performChanges([&](PhotoLibraryChanges& changes) {
                changes.creationRequestForAsset(PhotoMediaType::image, here.folder() / "a.jpg");
            });
        }));
        EXPECT_EQ(test::snapshotTree(here.folder()), before) << "nothing written over it";
    }
    EXPECT_FALSE(library.indexProblem()) << "an index not made yet is no problem";
}

// Media names on what is no readable file are left out as damaged, said
// once, and the rest of the folder is still taken in.
TEST_F(PhotoLibraryTest, MediaNamesOnNoFileAreLeftOutAsDamaged) {
    fs::create_symlink("loop.jpg", library.folder() / "loop.jpg");
    fs::create_symlink("gone.jpg", library.folder() / "nowhere.mov");
    ASSERT_EQ(::mkfifo((library.folder() / "pipe.mov").c_str(), 0600), 0);
    // A folder is left out but not counted as damaged, although its name ends like a picture's:
    // the list below has three names for the four odd entries.
    fs::create_directory(library.folder() / "folder.jpg");
    writeJpeg(library.folder() / "kept.jpg");
    const auto assets = readWithin(library.folder() / "pipe.mov", [&] { return library.allAssets(); });
    ASSERT_TRUE(assets) << assets.error().detail;
    ASSERT_EQ(assets->size(), 1u);
    EXPECT_EQ(assets->front().originalFile, "kept.jpg");
    EXPECT_EQ(library.damagedFiles(), (std::vector<std::string>{"loop.jpg", "nowhere.mov", "pipe.mov"}));
    EXPECT_TRUE(fs::is_symlink(library.folder() / "loop.jpg"));
    // A second read meets the same entries and must neither block on the pipe nor adopt any of
    // them.
    EXPECT_EQ(readWithin(library.folder() / "pipe.mov", [&] { return library.allAssets(); })->size(), 1u);
}

TEST_F(PhotoLibraryTest, ABadIndexEntryHidesNoOtherAndIsKept) {
    writeJpeg(library.folder() / "a.jpg");
    writeJpeg(library.folder() / "b.jpg");
    // This read adopts both files and so writes the index that is edited below.
    ASSERT_EQ(library.allAssets()->size(), 2u);
    const fs::path index = library.folder() / PhotoLibrary::kIndexFileName;
    auto stored = nlohmann::ordered_json::parse(*readWholeFile(index));
    // The entry of b.jpg, damaged by hand: its media type is no text.
    stored["assets"][1]["mediaType"] = 3;
    const auto bad = stored["assets"][1];
    std::ofstream(index, std::ios::trunc) << stored.dump();

    auto assets = library.allAssets();
    ASSERT_TRUE(assets) << assets.error().detail;
    ASSERT_EQ(assets->size(), 1u) << "b.jpg is not taken in again under a new entry";
    EXPECT_EQ(assets->front().originalFile, stored["assets"][0]["originalFile"]);
    const auto skipped = library.skippedIndexEntries();
    ASSERT_TRUE(skipped);
    EXPECT_NE(skipped->recoverySuggestion.find(PhotoLibrary::kIndexFileName), std::string::npos);

    // A new file writes the index again: the bad entry stays as it was.
    writeJpeg(library.folder() / "c.jpg");
    ASSERT_EQ(library.allAssets()->size(), 2u);
    const auto written = nlohmann::ordered_json::parse(*readWholeFile(index));
    ASSERT_EQ(written["assets"].size(), 3u);
    EXPECT_EQ(written["assets"][1], bad);
}

// An entry reads whole or not at all: one that reads only in part is kept as
// it was, never written back changed; so are the fields and the keys of the
// file this version does not know, and its version.
TEST_F(PhotoLibraryTest, WhatTheIndexHoldsBeyondItsAssetsIsWrittenBackAsItWas) {
    writeJpeg(library.folder() / "a.jpg");
    // The first entry reads whole. Its unknown field holds a 30-digit number that fits no 64-bit
    // integer and would lose digits as a double, so it survives only if its text is kept. The
    // other five each have one value that does not read: an unknown media type, a number for a
    // file name, and a date, a place and adjustment data in the wrong form.
    const std::vector<std::string> entries = {
        R"({"localIdentifier":"A","mediaType":"image","originalFile":"a.jpg","later":123456789012345678901234567890})",
        R"({"localIdentifier":"L","mediaType":"livePhoto","originalFile":"l.jpg"})",
        R"({"localIdentifier":"P","mediaType":"image","originalFile":"p.jpg","pairedVideoFile":7})",
        R"({"localIdentifier":"D","mediaType":"image","originalFile":"d.jpg","creationDate":"yesterday"})",
        R"({"localIdentifier":"G","mediaType":"image","originalFile":"g.jpg","location":"Paris"})",
        R"({"localIdentifier":"J","mediaType":"image","originalFile":"j.jpg","adjustmentData":"x"})",
    };
    std::string assets;
    for (const std::string& entry : entries)
        assets += (assets.empty() ? "" : ",\n") + entry;
    const fs::path index = library.folder() / PhotoLibrary::kIndexFileName;
    std::ofstream(index) << R"({"version": 7, "owner": {"app": "later"}, "assets": [)" << assets
                         << R"(], "trailer": true})";
    auto listed = library.allAssets();
    ASSERT_TRUE(listed) << listed.error().detail;
    ASSERT_EQ(listed->size(), 1u) << "only the entry that reads whole is an asset";
    // find gives 0 when the text begins with these words, so the count must come first: six
    // entries less the one that reads.
    EXPECT_EQ(library.skippedIndexEntries()->recoverySuggestion.find("5 records"), 0u);

    writeJpeg(dir / "new.jpg");
    // Adding an asset makes the library write the index again, which is where old entries could be
    // lost or changed.
    ASSERT_TRUE(library.performChanges([&](PhotoLibraryChanges& changes) {
        changes.creationRequestForAsset(PhotoMediaType::image, dir / "new.jpg");
    }));
    const std::string written = *readWholeFile(index);
    // Searched in the raw text and not in the parsed document, because parsing would already hide
    // a changed number or spacing.
    for (const std::string& entry : entries)
        EXPECT_NE(written.find(entry), std::string::npos) << entry << " in\n" << written;
    const auto document = nlohmann::ordered_json::parse(written);
    std::vector<std::string> keys;
    for (const auto& [key, value] : document.items())
        keys.push_back(key);
    // ordered_json keeps the order of the file; the plain json type would sort the keys and could
    // not show it.
    EXPECT_EQ(keys, (std::vector<std::string>{"version", "owner", "assets", "trailer"}));
    EXPECT_EQ(document["version"], 7);
    EXPECT_EQ(document["owner"]["app"], "later");
    EXPECT_EQ(document["assets"].size(), entries.size() + 1);
}

TEST_F(PhotoLibraryTest, NamesFromTheIndexStayInsideTheFolder) {
    std::ofstream(library.folder() / PhotoLibrary::kIndexFileName)
        << R"({"version":1,"assets":[{"localIdentifier":"X","mediaType":"image","originalFile":"../outside.jpg"}]})";
    // The file exists in the library folder's parent, where the name leads, so what is refused is
    // the name and not a missing file.
    writeJpeg(dir / "outside.jpg");
    PhotoAsset asset;
    asset.originalFile = "../outside.jpg";
    EXPECT_FALSE(library.originalURL(asset));
    auto assets = library.allAssets();
    ASSERT_TRUE(assets);
    EXPECT_TRUE(assets->empty()); // an entry whose file cannot be reached is dropped
}

TEST_F(PhotoLibraryTest, LimitedAccessSeesItsSelectionAndThePickerSeesAll) {
    writeJpeg(library.folder() / "a.jpg");
    writeJpeg(library.folder() / "b.jpg");
    const auto all = *library.allAssets();
    ASSERT_EQ(all.size(), 2u);

    PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::limited);
    PhotoAuthorization::setLimitedSelection({all[1].localIdentifier});
    // fetchAssets keeps to the selection, while allAssets passes it by and still gives both
    // pictures below.
    EXPECT_EQ(library.fetchAssets()->size(), 1u);
    // An asset outside the selection is answered as absent, not as an error: the outer value
    // holds, the inner one is empty.
    EXPECT_FALSE(*library.fetchAsset(all[0].localIdentifier));
    EXPECT_TRUE(*library.fetchAsset(all[1].localIdentifier));
    EXPECT_EQ(library.allAssets()->size(), 2u);

    for (auto status : {PhotoAuthorizationStatus::denied, PhotoAuthorizationStatus::notDetermined}) {
        PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, status);
        EXPECT_TRUE(library.fetchAssets()->empty());
    }
    EXPECT_TRUE(pickerFilterMatches({}, all[0]));
    EXPECT_FALSE(pickerFilterMatches({PhotoPickerFilter::videos}, all[0]));
}

TEST_F(PhotoLibraryTest, AuthorisationAsksThePromptOnlyWhileUndetermined) {
    int asked = 0;
    PhotoAuthorization::setPrompt([&](PhotoAccessLevel level, PhotoAuthorization::Answer answer) {
        ++asked;
        EXPECT_EQ(level, PhotoAccessLevel::addOnly);
        answer(PhotoAuthorizationStatus::denied);
    });
    // The fixture grants read-write access, which would answer for add-only without the prompt, as
    // the end of this test shows.
    PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::notDetermined);
    EXPECT_EQ(PhotoAuthorization::requestBlocking(PhotoAccessLevel::addOnly),
              PhotoAuthorizationStatus::denied);
    EXPECT_EQ(PhotoAuthorization::requestBlocking(PhotoAccessLevel::addOnly),
              PhotoAuthorizationStatus::denied);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(PhotoAuthorization::status(PhotoAccessLevel::addOnly), PhotoAuthorizationStatus::denied);

    // With no prompt there is no one to answer: the request comes back undetermined instead of
    // waiting. This also drops the lambda, which refers to the local counter.
    PhotoAuthorization::setPrompt({});
    EXPECT_EQ(PhotoAuthorization::requestBlocking(PhotoAccessLevel::readWrite),
              PhotoAuthorizationStatus::notDetermined);
    // Read-write access granted answers an add-only level never asked about.
    PhotoAuthorization::setStatus(PhotoAccessLevel::addOnly, PhotoAuthorizationStatus::notDetermined);
    PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::limited);
    EXPECT_EQ(PhotoAuthorization::status(PhotoAccessLevel::addOnly), PhotoAuthorizationStatus::authorized);
}

TEST_F(PhotoLibraryTest, AFileRepresentationIsATemporaryCopy) {
    writeJpeg(library.folder() / "a.jpg");
    const PhotoAsset asset = library.allAssets()->front();
    auto provider = ItemProvider::forAsset(library, asset);
    ASSERT_TRUE(provider);
    EXPECT_EQ((*provider)->registeredTypeIdentifiers(), (std::vector<std::string>{"public.jpeg"}));
    EXPECT_TRUE((*provider)->hasItemConformingTo("public.image"));
    EXPECT_FALSE((*provider)->canLoadLivePhoto());
    // Keeps the path beyond the callback, to see what is left once the call has returned.
    fs::path seen;
    (*provider)->loadFileRepresentation("public.image", [&](Expected<fs::path> file) {
        ASSERT_TRUE(file);
        seen = *file;
        EXPECT_TRUE(fs::exists(*file));
        EXPECT_TRUE(file->string().starts_with((test::testHome() / "tmp").string()));
        fs::rename(*file, dir / "moved.jpg"); // moving it leaves the library's file alone
    });
    EXPECT_FALSE(fs::exists(seen));
    // The copy lay in a folder of its own, and that goes too although the file was moved out of
    // it.
    EXPECT_FALSE(fs::exists(seen.parent_path()));
    EXPECT_TRUE(fs::exists(library.folder() / "a.jpg"));
    EXPECT_EQ((*provider)->loadData("public.jpeg")->size(), fs::file_size(library.folder() / "a.jpg"));
    EXPECT_FALSE((*provider)->loadData("public.movie"));
    EXPECT_EQ((*provider)->loadImage()->width(), 16);
}

TEST(ContentEditingOutputTest, AFolderThatCannotBeMadeIsReportedByItsPaths) {
    // A file where the edits' folder belongs: the folder cannot be made.
    const fs::path edits = appDirectory(AppDirectory::Temporary).value() / "photo-edits";
    fs::remove_all(edits);
    fs::create_directories(edits.parent_path());
    std::ofstream(edits) << "not a folder";

    // Building the output reports nothing; the failure comes with the request for a URL.
    const ContentEditingOutput output(ContentEditingInput{.assetIdentifier = "a"});
    const auto url = output.renderedContentURL(UTType::jpeg);
    ASSERT_FALSE(url.has_value());
    EXPECT_NE(url.error().detail.find(edits.string()), std::string::npos) << url.error().detail;
    EXPECT_FALSE(output.writtenRenderedContent().has_value());
    // The temporary folder is shared by the process, so the file must go before other code needs a
    // folder of that name.
    fs::remove(edits);
}

} // namespace
} // namespace velisto
