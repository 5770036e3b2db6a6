/*
 * Checks the service that moves media metadata and exports between files and the photo library.
 * Dates and locations are looked up in a fixed order, the library asset first and the given files
 * after it, and table-driven cases give the sources different values so that the result shows
 * which one was used. The saving tests go the other way: they write small files, call saveExports
 * and read the library again to see what was kept. Playable videos, Live Photo stills and file
 * timestamps are covered as well. Authorization and app settings are static and outlast a test, so
 * the fixture resets them each time.
 */
#include "Services/Media/PhotoAssetsService.h"

#include "MediaTestSupport.h"
#include "Platform/ImageIO/CaptureDate.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Uuid.h"
#include "support/TestHome.h"

#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

namespace velisto {
namespace {

namespace fs = std::filesystem;
using test::utc;

// Gives each test its own directory and an empty library, with both access levels granted and no
// prompt that could be asked.
class PhotoAssetsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        PhotoAuthorization::setPrompt({});
        PhotoAuthorization::setStatus(PhotoAccessLevel::addOnly, PhotoAuthorizationStatus::authorized);
        PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::authorized);
        PhotoAuthorization::setLimitedSelection({});
        // One test below turns this setting off, so it is put back on before each test.
        AppSettings::preserveOriginalTimestamp().setValue(true);
    }
    // Reads the library again at each call; a vector taken before a change has to be fetched anew
    // to show it.
    std::vector<PhotoAsset> assets() { return *library.allAssets(); }

    fs::path dir = test::makeTempDir("photo-assets");
    PhotoLibrary library{dir / "Library"};
    PhotoAssetsService service{library};
};

TEST(Iso6709, ReadsSignedDecimalDegreesOnly) {
    struct Case {
        const char* text;
        std::optional<GeoLocation> expected;
    };
    // The sign is required even for positive values, and both coordinates must be there. A missing
    // altitude reads as 0, surrounding white space is ignored and leading zeros are allowed, so
    // +002.29448 is 2.29448. Latitude 95 and longitude 181 lie beyond 90 and 180 and give no
    // location.
    const Case cases[] = {
        {"+48.85837+002.29448+35.00/", GeoLocation{48.85837, 2.29448, 35}},
        {"+48.85837+002.29448/", GeoLocation{48.85837, 2.29448, 0}},
        {"  +48.85837+002.29448+35.00/ \n", GeoLocation{48.85837, 2.29448, 35}},
        {"-33.8-151.2/", GeoLocation{-33.8, -151.2, 0}},
        {"48.85837+002.29448/", std::nullopt},
        {"+48.85837/", std::nullopt},
        {"+95.0+002.0/", std::nullopt},
        {"+48.0+181.0/", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = PhotoAssetsService::readIso6709(c.text);
        // Compares presence first, so that the expected value is dereferenced only when there is
        // one.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (parsed) {
            EXPECT_NEAR(parsed->latitude, c.expected->latitude, 1e-9) << c.text;
            EXPECT_NEAR(parsed->longitude, c.expected->longitude, 1e-9) << c.text;
            EXPECT_NEAR(parsed->altitude, c.expected->altitude, 1e-9) << c.text;
        }
    }
}

TEST(VideoLocation, QualifyingItemsInKeyOrder) {
    AssetInfo info;
    // Three kinds of entry: a location key whose text does not parse, a location key that does,
    // and a title that would parse but is not a location key.
    info.metadata = {{"com.apple.quicktime.location.ISO6709", "garbage"},
                     {"location", " +10.5-020.25+3.00/"},
                     {"title", "+1.0+1.0/"}};
    const auto found = PhotoAssetsService::videoLocation(info);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (GeoLocation{10.5, -20.25, 3}));
    info.metadata.erase("location");
    // With the good entry gone, neither the unparsable text nor the title may be used instead.
    EXPECT_FALSE(PhotoAssetsService::videoLocation(info));
}

// EXIF written as other writers do: lower-case references, altitude below sea level.
fs::path writeRawGpsJpeg(const fs::path& path, const char* latRef, float lat, const char* lonRef, float lon,
                         float altitude, unsigned char altitudeRef) {
    // Sets the GPS tags directly through OpenImageIO, because these cases need reference values
    // and signs of their own choosing.
    auto out = OIIO::ImageOutput::create(path.string());
    OIIO::ImageSpec spec(8, 8, 3, OIIO::TypeDesc::UINT8);
    const unsigned char version[4] = {2, 2, 0, 0};
    spec.attribute("GPS:VersionID", OIIO::TypeDesc(OIIO::TypeDesc::UINT8, 4), version);
    // EXIF keeps an angle as degrees, minutes and seconds. The whole value goes into the degrees
    // here, so 33.8 is stored as 33.8, 0, 0.
    const float latitude[3] = {lat, 0, 0};
    const float longitude[3] = {lon, 0, 0};
    spec.attribute("GPS:Latitude", OIIO::TypeDesc(OIIO::TypeDesc::FLOAT, 3), latitude);
    spec.attribute("GPS:LatitudeRef", latRef);
    spec.attribute("GPS:Longitude", OIIO::TypeDesc(OIIO::TypeDesc::FLOAT, 3), longitude);
    spec.attribute("GPS:LongitudeRef", lonRef);
    spec.attribute("GPS:Altitude", altitude);
    // The altitude tag holds a magnitude and this reference its direction: 1 means below sea
    // level, so 12 with reference 1 reads as -12.
    spec.attribute("GPS:AltitudeRef", static_cast<int>(altitudeRef));
    std::vector<unsigned char> pixels(8 * 8 * 3, 128);
    EXPECT_TRUE(out->open(path.string(), spec));
    EXPECT_TRUE(out->write_image(OIIO::TypeDesc::UINT8, pixels.data()));
    out->close();
    return path;
}

TEST(ImageLocation, GpsCases) {
    const fs::path dir = test::makeTempDir("gps");
    struct Case {
        const char* latRef;
        float lat;
        const char* lonRef;
        float lon;
        float altitude;
        unsigned char altitudeRef;
        std::optional<GeoLocation> expected;
    };
    // The numbers are unsigned and the reference letters carry the sign: s turns 33.8 into -33.8,
    // and w turns 2.25 into -2.25. Lower case must work like upper case.
    const Case cases[] = {
        {"s", 33.8f, "E", 151.2f, 12, 1, GeoLocation{-33.8, 151.2, -12}},
        {"N", 48.5f, "w", 2.25f, 35, 0, GeoLocation{48.5, -2.25, 35}},
        {"N", 95.0f, "E", 2.0f, 0, 0, std::nullopt}, // not a valid coordinate
    };
    int n = 0;
    for (const Case& c : cases) {
        // n goes up here, so the number in the failure message below is one more than the case's
        // index.
        const fs::path file = writeRawGpsJpeg(dir / ("gps" + std::to_string(n++) + ".jpg"), c.latRef, c.lat,
                                              c.lonRef, c.lon, c.altitude, c.altitudeRef);
        const auto found = PhotoAssetsService::imageLocation(file);
        // Opened only for the failure message, which prints the latitude as read, or -1000 when
        // the file has no GPS data.
        auto source = ImageSource::open(file);
        ASSERT_EQ(found.has_value(), c.expected.has_value())
            << n << " "
            << (source && source->info().metadata.gps ? source->info().metadata.gps->latitude : -1000);
        if (found) {
            // Looser than the 1e-9 used for text, since these values pass through float and EXIF
            // fractions.
            EXPECT_NEAR(found->latitude, c.expected->latitude, 1e-4);
            EXPECT_NEAR(found->longitude, c.expected->longitude, 1e-4);
            EXPECT_NEAR(found->altitude, c.expected->altitude, 1e-4);
        }
    }
    EXPECT_FALSE(PhotoAssetsService::imageLocation(test::writeStill(dir / "plain.jpg", 8, 8)));
    // The app's own writer keeps an altitude below sea level.
    ImageMetadata below;
    below.gps = GpsLocation{10, 20, -7.5};
    EXPECT_NEAR(PhotoAssetsService::imageLocation(test::writeStill(dir / "below.jpg", 8, 8, below))->altitude,
                -7.5, 1e-4);
    // A file that cannot be opened gives no location, just like one without GPS data.
    EXPECT_FALSE(PhotoAssetsService::imageLocation(dir / "missing.jpg"));
}

// The file system's date of a file without metadata dates.
OptionalDate fileDate(const fs::path& file) {
    // A newly written file's date is not known in advance, so the expected value is read back from
    // the file. This holds only for files without a date of their own in their metadata.
    return std::chrono::system_clock::time_point(mediaCaptureDate(file)->time);
}

TEST_F(PhotoAssetsServiceTest, CaptureDatePrecedence) {
    ImageMetadata exif;
    exif.dateTimeOriginal = "2021:03:04 05:06:07";
    exif.offsetTimeOriginal = "+00:00";
    const fs::path photo = test::writeStill(dir / "exif.jpg", 16, 16, exif);
    const fs::path plainPhoto = test::writeStill(dir / "plain.jpg", 16, 16);
    const fs::path clip = test::writeClip(dir / "dated.mov", {.creationDate = utc(2020, 7, 8, 9, 10, 11)});
    const fs::path undatedClip = test::writeClip(dir / "undated.mov");

    // A library asset with its own date, and one an index names without a date.
    ASSERT_TRUE(library.performChanges([&](PhotoLibraryChanges& c) {
        // The asset's date, 2015, differs from every date stored in the files, so a result of 2015
        // can come only from the library.
        c.creationRequestForAsset(PhotoMediaType::image, plainPhoto).creationDate = utc(2015, 1, 1);
    }));
    // The library holds one asset at this point, so the front is the one just added.
    const std::string dated = assets().front().localIdentifier;

    struct Case {
        std::optional<std::string> identifier;
        std::optional<fs::path> first;
        std::optional<fs::path> second;
        bool isVideo;
        OptionalDate expected;
    };
    // The first row has both an asset date and an EXIF date, and the asset's wins. An unknown
    // identifier is no error and falls through to the files. In the undated clip's row the second
    // file does have a metadata date, 2020, yet the first file's own file system date is taken
    // before the second file is considered.
    const Case cases[] = {
        {dated, photo, std::nullopt, false, utc(2015, 1, 1)},
        {makeUUIDString(), photo, std::nullopt, false, utc(2021, 3, 4, 5, 6, 7)}, // unknown asset: the files
        {std::nullopt, photo, plainPhoto, false, utc(2021, 3, 4, 5, 6, 7)},
        {std::nullopt, std::nullopt, plainPhoto, false, fileDate(plainPhoto)},
        {std::nullopt, clip, std::nullopt, true, utc(2020, 7, 8, 9, 10, 11)},
        {std::nullopt, undatedClip, clip, true,
         fileDate(undatedClip)}, // no metadata: the file's date, first file first
        {std::nullopt, std::nullopt, std::nullopt, false, std::nullopt},
    };
    int n = 0;
    for (const Case& c : cases) {
        const auto found = service.captureDate(c.identifier, c.first, c.second, c.isVideo);
        EXPECT_EQ(found.has_value(), c.expected.has_value()) << n;
        if (found && c.expected)
            EXPECT_EQ(std::chrono::system_clock::to_time_t(*found),
                      std::chrono::system_clock::to_time_t(*c.expected))
                << "case " << n;
        ++n;
    }
}

TEST_F(PhotoAssetsServiceTest, LocationPrecedence) {
    ImageMetadata gps;
    gps.gps = GpsLocation{12.5, 45.25, 100};
    const fs::path photo = test::writeStill(dir / "gps.jpg", 16, 16, gps);
    const fs::path clip = test::writeClip(dir / "located.mov", {.location = GeoLocation{-10.5, 20.75, 5}});
    const fs::path plainClip = test::writeClip(dir / "plain.mov");
    ASSERT_TRUE(library.performChanges([&](PhotoLibraryChanges& c) {
        c.creationRequestForAsset(PhotoMediaType::image, photo).location = GeoLocation{1, 2, 3};
    }));
    const std::string id = assets().front().localIdentifier;

    // The clip has a location of its own, (-10.5, 20.75, 5), so this result shows that the asset's
    // comes first.
    EXPECT_EQ(service.location(id, clip, std::nullopt, true), (GeoLocation{1, 2, 3}));
    const auto image = service.location(std::nullopt, photo, std::nullopt, false);
    ASSERT_TRUE(image);
    EXPECT_NEAR(image->latitude, 12.5, 1e-4);
    // The first clip has no location, so the search goes on to the second. Dates differ here: a
    // file nearly always has some date, so the first file settles them.
    const auto video = service.location(std::nullopt, plainClip, clip, true);
    ASSERT_TRUE(video);
    EXPECT_NEAR(video->longitude, 20.75, 1e-4);
    // A video is never read as an image, and an image never as a video.
    EXPECT_FALSE(service.location(std::nullopt, photo, std::nullopt, true));
    EXPECT_FALSE(service.location(std::nullopt, std::nullopt, std::nullopt, false));
}

TEST_F(PhotoAssetsServiceTest, SaveExportsMatchesDatesAndLocationsByIndex) {
    const fs::path a = test::writeStill(dir / "a.jpg", 16, 16);
    const fs::path b = test::writeStill(dir / "b.jpg", 16, 16);
    // Two files but one date: a.jpg has index 0 and gets it, while b.jpg has no entry and must not
    // inherit it. The list of locations may be empty too.
    ASSERT_TRUE(service.saveExports({a, b}, false, {utc(2001, 2, 3)}, {}));
    auto saved = assets();
    ASSERT_EQ(saved.size(), 2u);
    // Captures saved by reference, so it searches the new list after each reassignment. The name
    // must be present, as the result of find is dereferenced directly.
    auto byFile = [&](const std::string& name) {
        return *std::ranges::find(saved, name, &PhotoAsset::originalFile);
    };
    EXPECT_EQ(byFile("a.jpg").creationDate, utc(2001, 2, 3));
    EXPECT_NE(byFile("b.jpg").creationDate, utc(2001, 2, 3));
    EXPECT_FALSE(byFile("a.jpg").location);
    EXPECT_FALSE(byFile("b.jpg").location);

    // The setting off: no dates, but locations still.
    AppSettings::preserveOriginalTimestamp().setValue(false);
    const fs::path c = test::writeStill(dir / "c.jpg", 16, 16);
    ASSERT_TRUE(service.saveExports({c}, false, {utc(2001, 2, 3)}, {GeoLocation{5, 6, 7}}));
    saved = assets();
    // The date was passed in but the setting is off, so the asset keeps some other date; the
    // location next to it is still stored.
    EXPECT_NE(byFile("c.jpg").creationDate, utc(2001, 2, 3));
    EXPECT_EQ(byFile("c.jpg").location, (GeoLocation{5, 6, 7}));

    // Videos go in as videos.
    const fs::path clip = test::writeClip(dir / "export.mov");
    ASSERT_TRUE(service.saveExports({clip}, true, {}, {}));
    saved = assets();
    EXPECT_EQ(byFile("export.mov").mediaType, PhotoMediaType::video);
}

TEST_F(PhotoAssetsServiceTest, SaveExportsNeedsAddAccessAndIsAllOrNothing) {
    const fs::path a = test::writeStill(dir / "a.jpg", 16, 16);

    // Read-write access stays undecided throughout, which shows that saving depends on the
    // add-only level alone. Limited access is enough.
    PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::notDetermined);
    PhotoAuthorization::setStatus(PhotoAccessLevel::addOnly, PhotoAuthorizationStatus::limited);
    EXPECT_TRUE(service.saveExports({a}, false, {}, {}));
    EXPECT_EQ(assets().size(), 1u);

    for (auto status : {PhotoAuthorizationStatus::denied, PhotoAuthorizationStatus::restricted,
                        PhotoAuthorizationStatus::notDetermined}) {
        PhotoAuthorization::setStatus(PhotoAccessLevel::addOnly, status);
        auto saved = service.saveExports({a}, false, {}, {});
        ASSERT_FALSE(saved);
        EXPECT_TRUE(
            isPhotoAssetsServiceError(saved.error(), PhotoAssetsServiceError::photoLibraryAddAccessDenied));
        EXPECT_EQ(saved.error().description,
                  "Velisto needs permission to save exports to your Photos library.");
    }
    // Still the one asset from the permitted save, so none of the three refused calls added
    // anything.
    EXPECT_EQ(assets().size(), 1u);

    // The second file fails: the first is not kept either.
    PhotoAuthorization::setStatus(PhotoAccessLevel::addOnly, PhotoAuthorizationStatus::authorized);
    const fs::path b = test::writeStill(dir / "b.jpg", 16, 16);
    // The good file comes first, so it has been taken up by the time the missing one fails. Both
    // the asset count and the folder are checked, since a copied file left behind would show up as
    // a new asset later.
    EXPECT_FALSE(service.saveExports({b, dir / "missing.jpg"}, false, {}, {}));
    EXPECT_EQ(assets().size(), 1u);
    EXPECT_FALSE(fileExists(library.folder() / "b.jpg"));
}

TEST_F(PhotoAssetsServiceTest, ApplyOriginalTimestampsIfNeeded) {
    const fs::path a = test::writeStill(dir / "a.jpg", 8, 8);
    const fs::path b = test::writeStill(dir / "b.jpg", 8, 8);
    const fs::path c = test::writeStill(dir / "c.jpg", 8, 8);
    // Modification time in whole seconds, the same unit that seconds() gives for a date.
    auto modified = [](const fs::path& file) {
        struct stat info {};
        ::stat(file.c_str(), &info);
        return info.st_mtim.tv_sec;
    };
    const auto before = modified(c);
    const auto seconds = [](std::chrono::system_clock::time_point t) {
        return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
    };

    // The last argument switches the whole step; with false, a.jpg keeps its time although a date
    // is given for it.
    PhotoAssetsService::applyOriginalTimestampsIfNeeded({a, b}, {utc(2010, 1, 1)}, false);
    EXPECT_NE(modified(a), seconds(utc(2010, 1, 1)));

    // Index-matched; a missing file is logged and skipped, the rest go on.
    PhotoAssetsService::applyOriginalTimestampsIfNeeded(
        {dir / "missing.jpg", a, b, c}, {utc(2000, 1, 1), utc(2010, 1, 1), std::nullopt}, true);
    // The missing file uses up index 0 and its date, 2000, so a.jpg at index 1 gets 2010. Dropping
    // the missing file from the list before matching would have given a.jpg 2000.
    EXPECT_EQ(modified(a), seconds(utc(2010, 1, 1)));
    // b.jpg is matched with an empty date.
    EXPECT_NE(modified(b), seconds(utc(2010, 1, 1)));
    // Four files but three dates: c.jpg lies past the end of the list and keeps its time.
    EXPECT_EQ(modified(c), before);
}

TEST_F(PhotoAssetsServiceTest, PlayableVideoAsset) {
    const fs::path clip = test::writeClip(dir / "clip.mov");
    const fs::path photo = test::writeStill(dir / "p.jpg", 8, 8);
    ASSERT_TRUE(library.performChanges([&](PhotoLibraryChanges& c) {
        c.creationRequestForAsset(PhotoMediaType::video, clip);
        c.creationRequestForAsset(PhotoMediaType::image, photo);
    }));
    for (const PhotoAsset& asset : assets()) {
        // There are three outcomes: an error for an unknown identifier, success with an empty
        // value for an image, and success with a result for a video.
        auto result = service.requestPlayableVideoAsset(asset.localIdentifier);
        ASSERT_TRUE(result);
        if (asset.mediaType == PhotoMediaType::image) {
            EXPECT_FALSE(*result);
        } else {
            ASSERT_TRUE(*result);
            EXPECT_EQ((*result)->kind, PhotoAssetsService::PlayableVideoAssetResult::Kind::directAsset);
            // The URL is the library's own file and not a copy, so a caller must not change or
            // delete what it points to.
            EXPECT_EQ((*result)->url, library.folder() / "clip.mov");
        }
    }
    auto unknown = service.requestPlayableVideoAsset(makeUUIDString());
    ASSERT_FALSE(unknown);
    EXPECT_TRUE(isPhotoAssetsServiceError(unknown.error(), PhotoAssetsServiceError::assetNotFound));
}

TEST_F(PhotoAssetsServiceTest, LivePhotoStillIsATemporaryCopyAndAgedBundlesArePruned) {
    fs::create_directories(library.folder());
    // The shared name IMG_1 is what makes the library pair the still and the clip as a single Live
    // Photo.
    test::writeStill(library.folder() / "IMG_1.jpg", 16, 12);
    test::writeClip(library.folder() / "IMG_1.mov");
    // A bundle entry left 10 s ago goes; one from 3 s ago stays.
    const fs::path bundles = test::testHome() / "tmp" / "live-photo-bundle";
    fs::create_directories(bundles / "old");
    fs::create_directories(bundles / "recent");
    // The age of an entry is faked through its modification time. The limit lies somewhere between
    // 3 and 10 seconds, with a margin on both sides so that a slow run does not change the result.
    fs::last_write_time(bundles / "old", fs::file_time_type::clock::now() - std::chrono::seconds(10));
    fs::last_write_time(bundles / "recent", fs::file_time_type::clock::now() - std::chrono::seconds(3));

    const PhotoAsset asset = assets().front();
    ASSERT_TRUE(asset.isLivePhoto());
    auto provider = ItemProvider::forAsset(library, asset);
    ASSERT_TRUE(provider);
    auto still = service.livePhotoStillResourceURL(**provider);
    ASSERT_TRUE(still) << still.error().detail;
    // The still goes to the temporary folder under a name of its own, so the caller can work on it
    // without touching the library.
    EXPECT_EQ(still->parent_path(), test::testHome() / "tmp");
    EXPECT_TRUE(still->filename().string().starts_with("live_export_"));
    EXPECT_EQ(still->extension(), ".jpg");
    // Equal bytes mean that the copy was not encoded again and keeps its metadata.
    EXPECT_EQ(*readWholeFile(*still), *readWholeFile(library.folder() / "IMG_1.jpg"));
    // No separate call prunes the folder; asking for the still does it along the way.
    EXPECT_FALSE(fs::exists(bundles / "old"));
    EXPECT_TRUE(fs::exists(bundles / "recent"));

    // Not a Live Photo: the provider's error, and no pruning.
    auto plain = ItemProvider::forFile(test::writeStill(dir / "plain.jpg", 8, 8));
    EXPECT_FALSE(service.livePhotoStillResourceURL(*plain));
}

} // namespace
} // namespace velisto
