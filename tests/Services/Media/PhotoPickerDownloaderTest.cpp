/*
 * Runs PhotoPickerDownloader over real files on disk: generated media go in as a Files pick or a
 * library pick, and the tests check the resulting Medium, what landed in the editing folder and
 * the telemetry that was recorded. Videos may be used in place, while a photo from elsewhere is
 * copied under the requested name, and much of the checking is about which of the two happened.
 * The fixture rebuilds its library, recorder and engine for each test, but the photo authorization
 * and the editing folder outlive a test, so SetUp resets both. Asynchronous completions are
 * collected by turning a ManualDispatcher by hand.
 */
#include "Services/Media/PhotoPickerDownloader.h"

#include "MediaTestSupport.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "Services/Media/BookmarkStore.h"
#include "Services/Media/MediaFileChecks.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/AppErrors.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/ManualDispatcher.h"
#include "support/RecordingTelemetryProvider.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace velisto {
namespace {

namespace fs = std::filesystem;
using Medium = PhotoPickerDownloader::Medium;
using test::utc;

// Whole seconds only: the fraction is dropped, so two stamps within the same second compare equal.
// The test that uses this therefore waits for the next second before it copies.
std::int64_t modifiedSeconds(const fs::path& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mtim.tv_sec;
}

class PhotoPickerDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Prompt and status are static, so they outlive the fixture. Without this reset the test
        // that denies access would change the import path of the tests that run after it.
        PhotoAuthorization::setPrompt({});
        PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::authorized);
        // The editing folder is a fixed path under the test home, not part of the fresh temp
        // folder. A file left there by an earlier test could satisfy a fileExists check or break a
        // check that nothing was copied.
        fs::remove_all(editing);
        // A small JPEG stored landscape, shown portrait, with GPS and a capture date.
        ImageMetadata metadata;
        // Orientation 6 is a quarter turn, so the 40 x 30 stored pixels show as 30 x 40. The check
        // that the preview is higher than it is wide rests on this.
        metadata.orientation = 6;
        metadata.dateTimeOriginal = "2023:06:07 08:09:10";
        // The EXIF date itself carries no zone. The explicit zero offset makes it UTC, so the
        // expected utc(2023, 6, 7, 8, 9, 10) holds in whatever time zone the test runs.
        metadata.offsetTimeOriginal = "+00:00";
        metadata.gps = GpsLocation{51.5, -0.125, 20};
        photo = test::writeStill(dir / "photo.jpg", 40, 30, metadata);
        clip = test::writeClip(dir / "clip.mov", {.location = GeoLocation{35.68, 139.76, 40},
                                                  .creationDate = utc(2022, 1, 2, 3, 4, 5)});
    }
    // Flattens the recorded events to name and parameters, in recorded order, so a whole sequence
    // can be compared at once. An event without parameters becomes one with an empty set.
    std::vector<std::pair<std::string, TelemetryParameters>> events() const {
        std::vector<std::pair<std::string, TelemetryParameters>> list;
        for (const auto& event : recorder->events())
            list.emplace_back(event.name, event.parameters.value_or(TelemetryParameters{}));
        return list;
    }
    // The provider is dereferenced unchecked, so the asset must come from this fixture's library.
    // The identifier travels beside the provider, which is how a Medium can name its asset even
    // when access is denied.
    PhotoPickerSelection pick(const PhotoAsset& asset) {
        return {*ItemProvider::forAsset(library, asset), asset.localIdentifier};
    }
    // Returns the asset as the library reports it after the change, with the identifier and
    // creation date the tests compare against. The double dereference unwraps the fetch result and
    // then the asset inside it, so pass only files the library accepts.
    PhotoAsset addToLibrary(const fs::path& file, PhotoMediaType type) {
        auto ids =
            library.performChanges([&](PhotoLibraryChanges& c) { c.creationRequestForAsset(type, file); });
        return **library.fetchAsset(ids->front());
    }

    // Declaration order matters from here on: members are built top to bottom and destroyed in
    // reverse. The folder must exist before the library placed in it, the recorder before the
    // telemetry service, and the engine comes last because its constructor takes the others.
    fs::path dir = test::makeTempDir("import");
    fs::path editing = test::testHome() / "Documents" / "EditingVideo";
    fs::path photo;
    fs::path clip;
    std::shared_ptr<RecordingTelemetryProvider> recorder = std::make_shared<RecordingTelemetryProvider>();
    TelemetryService telemetry{{recorder}, {recorder}, {}};
    BookmarkStore bookmarks;
    PhotoLibrary library{dir / "Library"};
    ManualDispatcher dispatcher;
    PhotoPickerDownloader engine{telemetry, bookmarks, PhotoAssetsService(library), &dispatcher};
};

// The four paths: a Files photo copied (A), a Files video in place (B), a
// library photo placed as a file (C) and a library video in place (D).
TEST_F(PhotoPickerDownloaderTest, ThePathsFillTheMedium) {
    const PhotoAsset libraryPhoto = addToLibrary(photo, PhotoMediaType::image);
    const PhotoAsset libraryVideo = addToLibrary(clip, PhotoMediaType::video);
    const std::int64_t photoBytes = *fileSize(photo);
    // Also the size expected for path D, where the engine reports on the library's own clip.mov,
    // so adding a clip to the library must keep its byte count.
    const std::int64_t clipBytes = *fileSize(clip);

    // This local type hides velisto::Expected for the rest of the test, which is why the lambda
    // below spells the result type with its namespace.
    struct Expected {
        fs::path url;
        Medium::MediaType type;
        std::string ext;
        std::optional<std::chrono::system_clock::time_point> date;
        std::optional<std::string> assetIdentifier;
        bool external;
        std::vector<std::pair<std::string, TelemetryParameters>> events;
    };
    using M = Medium::MediaType;
    // Brings both entry points to one result type. A library pick goes through download, which
    // returns a list, so its single element is taken out; an error is passed on for the assertion
    // to print.
    auto run = [&](int path) -> velisto::Expected<Medium> {
        switch (path) {
        case 0:
            return engine.importFile(photo, "edit_media");
        case 1:
            return engine.importFile(clip, "edit_media");
        case 2: {
            auto media = engine.download({pick(libraryPhoto)}, "edit_media");
            return media ? velisto::Expected<Medium>(media->front()) : std::unexpected(media.error());
        }
        default: {
            auto media = engine.download({pick(libraryVideo)}, "edit_media");
            return media ? velisto::Expected<Medium>(media->front()) : std::unexpected(media.error());
        }
        }
    };
    // Rows stand in the order of run's case numbers, and the events in the order they are sent.
    // Only the two in-place rows, B and D, expect a second event, and for library picks the
    // started event carries no size.
    const Expected table[] = {
        {editing / "edit_media.jpg",
         M::photo,
         "jpg",
         utc(2023, 6, 7, 8, 9, 10),
         std::nullopt,
         false,
         {{"media_import_started",
           {{"source", std::string("files")},
            {"is_video", false},
            {"size_bucket", std::string("under_1gb")},
            {"size_bytes", photoBytes}}}}},
        {clip,
         M::video,
         "mov",
         utc(2022, 1, 2, 3, 4, 5),
         std::nullopt,
         true,
         {{"media_import_started",
           {{"source", std::string("files")},
            {"is_video", true},
            {"size_bucket", std::string("under_1gb")},
            {"size_bytes", clipBytes}}},
          {"media_import_direct_files",
           {{"source", std::string("files")},
            {"is_video", true},
            {"external_reference", true},
            {"size_bucket", std::string("under_1gb")},
            {"size_bytes", clipBytes}}}}},
        {editing / "edit_media_0.jpg",
         M::photo,
         "jpg",
         libraryPhoto.creationDate,
         libraryPhoto.localIdentifier,
         false,
         {{"media_import_started", {{"source", std::string("photos")}, {"is_video", false}}}}},
        {library.folder() / "clip.mov",
         M::video,
         "mov",
         libraryVideo.creationDate,
         libraryVideo.localIdentifier,
         true,
         {{"media_import_started", {{"source", std::string("photos")}, {"is_video", true}}},
          {"media_import_direct_photos",
           {{"source", std::string("photos")},
            {"is_video", true},
            {"external_reference", true},
            {"size_bucket", std::string("under_1gb")},
            {"size_bytes", clipBytes}}}}},
    };
    for (int path = 0; path < 4; ++path) {
        SCOPED_TRACE("path " + std::string(1, static_cast<char>('A' + path)));
        // The events are compared as a complete list, so those of the previous path have to go
        // first.
        recorder->clear();
        auto medium = run(path);
        ASSERT_TRUE(medium) << medium.error().description << " " << medium.error().detail;
        const Expected& want = table[path];
        EXPECT_EQ(medium->url, want.url);
        EXPECT_EQ(medium->mediaType, want.type);
        EXPECT_EQ(medium->ext, want.ext);
        EXPECT_EQ(medium->originalCreationDate, want.date);
        EXPECT_EQ(medium->originalAssetIdentifier, want.assetIdentifier);
        EXPECT_EQ(medium->isExternalReference, want.external);
        EXPECT_EQ(medium->id.size(), 36u);
        EXPECT_TRUE(fileExists(medium->url));
        EXPECT_EQ(events(), want.events);
        // Asked of videos too: a Medium for a clip also carries a preview picture. It is an ASSERT
        // because the next check dereferences it.
        ASSERT_TRUE(medium->photo);
        if (want.type == M::photo) // the preview is upright: the stored landscape shows portrait
            EXPECT_GT(medium->photo->extent().height, medium->photo->extent().width);
    }
    // B's id is its bookmark's key; the library keeps its own files.
    EXPECT_TRUE(fileExists(library.folder() / "photo.jpg"));
    // The requested name has no effect on a video used in place: asked for "x", the engine still
    // returns the clip's own path.
    EXPECT_EQ(engine.importFile(clip, "x")->url, clip);
}

TEST_F(PhotoPickerDownloaderTest, FilesVideoInPlaceIsBookmarkedUnderItsId) {
    auto medium = engine.importFile(clip, "edit_media");
    ASSERT_TRUE(medium);
    // The bookmark resolves to a path without symbolic links. Comparing with the canonical form
    // keeps the test valid where the temp folder is reached through a link.
    EXPECT_EQ(bookmarks.resolveURL(medium->id), fs::canonical(clip));
    EXPECT_FALSE(fs::exists(editing / "edit_media.mov"));
}

TEST_F(PhotoPickerDownloaderTest, DeniedAccessPlacesALibraryVideoAsAFile) {
    const PhotoAsset video = addToLibrary(clip, PhotoMediaType::video);
    // Access is taken away after the asset is stored but before it is picked, so the item provider
    // has to deliver the file without library authorization.
    PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::denied);
    auto media = engine.download({pick(video)}, std::nullopt);
    ASSERT_TRUE(media) << media.error().detail;
    const Medium& medium = media->front();
    // With no name given the prefix is "batch"; the pick's index and the extension follow, hence
    // batch_0.mov.
    EXPECT_EQ(medium.url, editing / "batch_0.mov");
    EXPECT_EQ(medium.mediaType, Medium::MediaType::video);
    EXPECT_FALSE(medium.isExternalReference);
    EXPECT_EQ(medium.originalAssetIdentifier, video.localIdentifier);
    EXPECT_TRUE(fileExists(library.folder() / "clip.mov"));
}

TEST_F(PhotoPickerDownloaderTest, BatchNamesInPickOrderAndALivePhotoAsItsStill) {
    // A PNG among JPEGs, so the extension shows which pick landed under which number.
    const fs::path second = test::writeStill(dir / "second.png", 12, 12);
    const PhotoAsset a = addToLibrary(photo, PhotoMediaType::image);
    const PhotoAsset b = addToLibrary(second, PhotoMediaType::image);
    fs::create_directories(library.folder());
    // Two files with the same stem, written straight into the library folder, are listed as one
    // Live Photo. No change request is involved, so the asset has to be looked up through
    // allAssets.
    test::writeStill(library.folder() / "LIVE.jpg", 16, 16);
    test::writeClip(library.folder() / "LIVE.mov");
    const auto all = *library.allAssets();
    const PhotoAsset live = *std::ranges::find_if(all, [](const PhotoAsset& x) { return x.isLivePhoto(); });

    // The second asset added is picked first, which separates pick order from library order: the
    // PNG must become number 0.
    auto media = engine.download({pick(b), pick(a), pick(live)}, "edit_media");
    ASSERT_TRUE(media) << media.error().detail;
    ASSERT_EQ(media->size(), 3u);
    EXPECT_EQ((*media)[0].url, editing / "edit_media_0.png");
    EXPECT_EQ((*media)[1].url, editing / "edit_media_1.jpg");
    EXPECT_EQ((*media)[2].url, editing / "edit_media_2.jpg");
    EXPECT_EQ((*media)[2].mediaType, Medium::MediaType::photo);
    // Equal bytes show that the still is copied as it is and not encoded anew.
    EXPECT_EQ(*readWholeFile((*media)[2].url), *readWholeFile(library.folder() / "LIVE.jpg"));

    // An empty pick is a success with an empty list, not an error.
    EXPECT_TRUE(engine.download({}, "edit_media")->empty());
}

TEST_F(PhotoPickerDownloaderTest, ABatchStopsAtItsFirstFailure) {
    const PhotoAsset a = addToLibrary(photo, PhotoMediaType::image);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // provider reads it.
    std::ofstream(dir / "notes.txt") << "no image";
    const PhotoPickerSelection broken{ItemProvider::forFile(dir / "notes.txt"), std::nullopt};
    // The good picks on both sides show where the batch ends. Number 0 stays on disk after the
    // failure, so nothing is rolled back, and number 2 is never placed.
    auto media = engine.download({pick(a), broken, pick(a)}, "edit_media");
    ASSERT_FALSE(media);
    EXPECT_TRUE(media.error().description.starts_with("The photo \"notes.txt\" could not be read: "))
        << media.error().description;
    EXPECT_TRUE(fileExists(editing / "edit_media_0.jpg"));
    EXPECT_FALSE(fileExists(editing / "edit_media_2.jpg"));

    // No type the platform knows: the completion comes at once, no event is sent.
    recorder->clear();
    std::ofstream(dir / "blob") << "?";
    std::optional<velisto::Expected<Medium>> result;
    engine.loadMedia(ItemProvider::forFile(dir / "blob"), std::nullopt, "x",
                     [&](velisto::Expected<Medium> m) { result = std::move(m); });
    // The dispatcher has not been turned since the call, so a completion that was merely queued
    // would leave this empty.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error().description, "Failed to load video");
    EXPECT_TRUE(recorder->events().empty());
}

TEST_F(PhotoPickerDownloaderTest, LoadMediaCompletesOnTheMainThread) {
    const PhotoAsset a = addToLibrary(photo, PhotoMediaType::image);
    std::optional<velisto::Expected<Medium>> result;
    engine.loadMedia(*ItemProvider::forAsset(library, a), a.localIdentifier, "single",
                     [&](velisto::Expected<Medium> m) { result = std::move(m); });
    // Queued completions run only when the dispatcher is turned, so the loop alternates between
    // that and a 5 ms pause for the loading. The deadline makes a lost completion fail the
    // assertion below rather than hang the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!result && std::chrono::steady_clock::now() < deadline) {
        dispatcher.runReady();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(result && *result);
    // A single load uses the name as given; only download appends an index.
    EXPECT_EQ((*result)->url, editing / "single.jpg");
}

TEST_F(PhotoPickerDownloaderTest, PlacedNamesAndTheSameFileGuard) {
    // A source without an extension placed with a name ends in a dot; the
    // same name again replaces the file; the copy keeps the source's time.
    const fs::path bare = dir / "bare";
    fs::copy_file(photo, bare);
    const std::int64_t before = modifiedSeconds(bare);
    // Into the next second of the file clock, so a copy stamped now would show (the
    // margin covers the kernel's coarse file time lagging the wall clock).
    const auto nextSecond = std::chrono::system_clock::time_point(std::chrono::seconds(before + 1)) +
                            std::chrono::milliseconds(30);
    // For example, a file stamped in second 100 makes this wait until 101.030, so a copy stamped
    // with the current time would read 101 or later and fail the comparison with 100.
    while (std::chrono::system_clock::now() < nextSecond)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto first = engine.storeInEditingFolder(bare, "named", true);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, editing / "named.");
    EXPECT_EQ(modifiedSeconds(*first), before);
    std::ofstream(dir / "other") << "other";
    EXPECT_EQ(*engine.storeInEditingFolder(dir / "other", "named", true), editing / "named.");
    EXPECT_EQ(*readWholeFile(editing / "named."), "other");

    // A name from outside stays one file name inside the folder.
    auto outside = engine.storeInEditingFolder(photo, "../../escape", true);
    ASSERT_TRUE(outside);
    // Joined unchanged, the name would land two levels above the editing folder. Only the parent
    // is checked, which leaves the cleaned file name open.
    EXPECT_EQ(outside->parent_path(), editing);

    // A file picked inside the editing folder is used where it is.
    const fs::path inside = editing / "edit_media.jpg";
    // SetUp removed the editing folder and copy_file does not create one, so this step relies on
    // the stores above having made it again.
    fs::copy_file(photo, inside);
    // The requested name gives exactly the path of the source. Clearing the target before copying
    // would destroy the picture, which is why its bytes are compared afterwards.
    auto medium = engine.importFile(inside, "edit_media");
    ASSERT_TRUE(medium) << medium.error().detail;
    EXPECT_EQ(medium->url, inside);
    EXPECT_EQ(*readWholeFile(inside), *readWholeFile(photo));
    // A file that is neither a video nor an image fails before anything is copied.
    std::ofstream(dir / "notes.txt") << "text";
    auto text = engine.importFile(dir / "notes.txt", "notes");
    ASSERT_FALSE(text);
    EXPECT_TRUE(text.error().description.starts_with("The photo \"notes.txt\" could not be read: "))
        << text.error().description;
    EXPECT_FALSE(fileExists(editing / "notes.txt"));
}

// A picture whose colour profile is damaged (a tag no library knows whose
// text lies far past the profile) is refused with what is wrong with it,
// and nothing is copied.
TEST_F(PhotoPickerDownloaderTest, ADamagedPictureSaysWhatIsWrong) {
    std::string bytes = *readWholeFile(photo);
    // An ICC profile has the signature "acsp" at byte 36 of its header, so stepping back 36 gives
    // the profile's start, from which its offsets count.
    const auto profile = bytes.find("acsp") - 36;
    // The search starts behind the 128-byte header, so the first match is the entry in the tag
    // table.
    const auto entry = bytes.find("cprt", profile + 128);
    ASSERT_NE(entry, std::string::npos);
    // The new name is also four bytes long, so nothing behind it moves and the offsets stay valid.
    bytes.replace(entry, 4, "zq9x");
    std::size_t at = 0;
    // Reads the tag's offset, stored high byte first: 00 00 01 50 gives 0x150, or 336. The cast
    // matters where char is signed, since a byte such as 0x90 would otherwise set the higher bits
    // too.
    for (int i = 4; i < 8; ++i)
        at = at << 8 | static_cast<unsigned char>(bytes[entry + i]);
    // Makes the text's offset 0x20000030, about 537 million. The explicit length of 4 is needed
    // because the zero bytes would otherwise end the string after its first character.
    bytes.replace(profile + at + 24, 4, std::string("\x20\x00\x00\x30", 4));
    std::ofstream(dir / "damaged.jpg", std::ios::binary) << bytes;

    auto medium = engine.importFile(dir / "damaged.jpg", "damaged");
    ASSERT_FALSE(medium);
    EXPECT_EQ(medium.error().description,
              "The photo \"damaged.jpg\" could not be read: the image has a damaged colour profile.");
    EXPECT_FALSE(fileExists(editing / "damaged.jpg"));
}

TEST(SizeBucket, Boundaries) {
    // The limits are binary: 1 GB is 1,073,741,824 bytes, and the others are 5, 20 and 50 times
    // that. Each limit appears with the value one below it, which pins a limit to the bucket it
    // opens.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "under_1gb"},
        {1'073'741'823, "under_1gb"},
        {1'073'741'824, "1_5gb"},
        {5'368'709'119, "1_5gb"},
        {5'368'709'120, "5_20gb"},
        {21'474'836'479, "5_20gb"},
        {21'474'836'480, "20_50gb"},
        {53'687'091'199, "20_50gb"},
        {53'687'091'200, "over_50gb"},
    };
    for (const auto& [bytes, bucket] : cases)
        EXPECT_EQ(PhotoPickerDownloader::sizeBucket(bytes), bucket) << bytes;
}

} // namespace
} // namespace velisto
