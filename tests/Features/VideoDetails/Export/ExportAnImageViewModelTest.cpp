/*
 * Exports photos through the image export engine and reads the written files back to check them.
 * The fixture supplies an editor and an engine that share one manual dispatcher, so work for the
 * main thread advances when a test pumps it. A typical test writes a source file, opens it in an
 * editor, sets the format, runs the export and then inspects the engine's state, its parallel
 * result lists and the files on disk. Exiv2, LittleCMS and OpenImageIO serve as independent
 * witnesses for metadata and colour, next to the app's own ImageSource.
 */
#include "Features/VideoDetails/Export/ExportAnImageViewModel.h"
#include "Features/VideoDetails/Export/ExportImageSheetModel.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Services/Telemetry/AppAnalyticsProvider.h"
#include "TuCommon/AppFolders.h"
#include "support/TestHome.h"
#include "support/TestIccProfiles.h"
#include "tests/Platform/ImageIO/SyntheticDng.h"

#include <OpenImageIO/imageio.h>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>
#include <lcms2.h>

#include <fstream>

namespace velisto {
namespace {

using Medium = ExportAnImageViewModel::Medium;

// The exposure record must hold a SliderConfig, as the pointer from get() is used without a check.
void raiseExposure(EditorFilters& store, double value) {
    store.modify(FilterProperty::exposure, [value](FilterSliderConfig& record) {
        record.value.get<SliderConfig>()->currentValue = value;
    });
}

// Makes a JPEG a camera's: stored sideways (orientation 6), with exposure, lens and
// GPS fields, a thumbnail, an XMP title and IPTC keywords, and the
// dimensions of the camera's full-size file.
void tagAsCamera(const std::filesystem::path& path) {
    auto image = Exiv2::ImageFactory::open(path.string());
    // Reads what the file already has before anything is changed, because writeMetadata() at the
    // end writes the whole set back.
    image->readMetadata();
    Exiv2::ExifData& exif = image->exifData();
    exif["Exif.Image.Make"] = std::string("Velisto Optics");
    exif["Exif.Image.Model"] = std::string("VX-1");
    exif["Exif.Image.Orientation"] = std::uint16_t{6};
    // Far from the real width of the pixels on purpose: an export that copied this field unchanged
    // would still say 6000.
    exif["Exif.Image.ImageWidth"] = std::uint32_t{6000};
    exif["Exif.Image.Software"] = std::string("VX-1 firmware 1.2");
    exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 250);
    // Stands for f/2.8. The fraction is left unreduced because the test compares the value as
    // text, "28/10".
    exif["Exif.Photo.FNumber"] = Exiv2::URational(28, 10);
    exif["Exif.Photo.ISOSpeedRatings"] = std::uint16_t{400};
    exif["Exif.Photo.FocalLength"] = Exiv2::URational(50, 1);
    exif["Exif.Photo.LensModel"] = std::string("VX 50mm F1.8");
    exif["Exif.Photo.WhiteBalance"] = std::uint16_t{1};
    exif["Exif.Photo.Flash"] = std::uint16_t{16};
    exif["Exif.Photo.DateTimeOriginal"] = std::string("2023:07:14 18:30:05");
    exif["Exif.Photo.PixelXDimension"] = std::uint32_t{6000};
    exif["Exif.Photo.PixelYDimension"] = std::uint32_t{4000};
    // EXIF stores the GPS version and the altitude reference as bytes. Assigning a std::string
    // would make them text fields, so the typed value is built by hand.
    const auto bytes = [](const char* text) {
        auto value = Exiv2::Value::create(Exiv2::unsignedByte);
        value->read(text);
        return value;
    };
    exif["Exif.GPSInfo.GPSVersionID"] = *bytes("2 3 0 0");
    exif["Exif.GPSInfo.GPSLatitudeRef"] = std::string("S");
    Exiv2::URationalValue latitude, longitude, altitude;
    // Degrees, minutes and seconds: 33 and 54/60 give 33.9. With the reference "S" the position is
    // -33.9, and likewise 70 and 36/60 with "W" give -70.6.
    latitude.read("33/1 54/1 0/1");
    longitude.read("70/1 36/1 0/1");
    altitude.read("5000/1000");
    exif["Exif.GPSInfo.GPSLatitude"] = latitude;
    exif["Exif.GPSInfo.GPSLongitudeRef"] = std::string("W");
    exif["Exif.GPSInfo.GPSLongitude"] = longitude;
    // Reference 1 means below sea level, so the 5000/1000 metres below are an altitude of -5.
    exif["Exif.GPSInfo.GPSAltitudeRef"] = *bytes("1");
    exif["Exif.GPSInfo.GPSAltitude"] = altitude;
    std::ifstream file(path, std::ios::binary);
    const std::string thumbnail{std::istreambuf_iterator<char>(file), {}}; // any JPEG will do
    Exiv2::ExifThumb(exif).setJpegThumbnail(reinterpret_cast<const Exiv2::byte*>(thumbnail.data()),
                                            static_cast<long>(thumbnail.size()));
    image->xmpData()["Xmp.dc.title"] = "Harbour at dusk";
    image->iptcData()["Iptc.Application2.Keywords"] = "harbour";
    // The file is unchanged up to this call, which is why it could be read above as its own
    // thumbnail.
    image->writeMetadata();
}

// Supplies the services that an engine needs and helpers that write media, run an export and list
// its files. Engines and editors are locals of the tests, so they go before the members they point
// to.
class ExportAnImageViewModelTest : public ::testing::Test {
protected:
    // The container call gives the folder's path but also creates the folder. Removing it clears
    // earlier files and lets each test start with no folder at all, which one of them asserts.
    void SetUp() override {
        auto folder = ensureContainerDirectory("EditingVideo");
        ASSERT_TRUE(folder);
        exportFolder = *folder;
        std::filesystem::remove_all(exportFolder);
    }

    // Nothing posted to the manual dispatcher runs by itself, so the helper pumps it until the
    // editor is ready.
    std::shared_ptr<VideoControllerViewModel> makeEditor(std::vector<Medium> media, int index = 0) {
        VideoControllerDependencies deps;
        deps.dispatcher = &dispatcher;
        auto vm = VideoControllerViewModel::create(std::move(media), index, std::move(deps));
        vm->selectInput(index, true);
        test::pumpUntil(dispatcher, [&] { return vm->ready(); });
        return vm;
    }
    // Without an argument the optional stays empty and the engine decides which formats it can
    // write. Engines made in one test share the defaults store, so a later one starts from the
    // configuration that an earlier one saved.
    std::unique_ptr<ExportAnImageViewModel>
    makeEngine(std::optional<std::set<ImageExportFormat>> formats = {}) {
        ExportAnImageViewModel::Dependencies deps;
        deps.userDefaults = &defaults;
        deps.telemetry = &telemetry;
        deps.dispatcher = &dispatcher;
        deps.photoAssets = &photoAssets;
        deps.writableFormats = std::move(formats);
        return std::make_unique<ExportAnImageViewModel>(deps);
    }
    // The name must have an extension, because the leading dot is cut from it with substr(1). Its
    // case is kept: "clear.TIFF" gives "TIFF". Options are needed just for a format or metadata
    // other than what writePhoto() produces.
    Medium photo(const std::string& name, const PixelBuffer& pixels,
                 const ImageWriteOptions* options = nullptr) {
        Medium m;
        m.id = name;
        m.url = dir / name;
        if (options)
            EXPECT_TRUE(writeImage(pixels, m.url, *options));
        else
            test::writePhoto(m.url, pixels);
        m.mediaType = Medium::MediaType::photo;
        m.ext = m.url.extension().string().substr(1);
        return m;
    }
    Medium video(const std::string& name) {
        Medium m;
        m.id = name;
        m.url = test::writeClip(dir / name, 64, 48, 3);
        m.mediaType = Medium::MediaType::video;
        m.ext = "mp4";
        return m;
    }
    // True means that the engine left the loading state in time, which a failed export does too,
    // so callers still have to check the state. With no item list the engine takes its media from
    // the editor.
    bool runExport(ExportAnImageViewModel& engine, std::optional<std::vector<Medium>> items,
                   VideoControllerViewModel& editor) {
        engine.exportItems(items, editor);
        return test::pumpUntil(dispatcher,
                               [&] { return engine.state() != ExportAnImageViewModel::State::loading; });
    }
    std::vector<std::filesystem::path> filesInExportFolder() const {
        std::vector<std::filesystem::path> files;
        // A folder that does not exist counts as one without files, and iterating over it would
        // throw.
        if (std::filesystem::exists(exportFolder))
            for (const auto& entry : std::filesystem::directory_iterator(exportFolder))
                files.push_back(entry.path());
        return files;
    }
    // The four lists run in parallel, one entry per exported file, so they have to be emptied
    // together.
    static void expectAllListsEmpty(const ExportAnImageViewModel& engine) {
        EXPECT_TRUE(engine.exportedImages().empty());
        EXPECT_TRUE(engine.originalCreationDates().empty());
        EXPECT_TRUE(engine.originalLocations().empty());
        EXPECT_TRUE(engine.sourceAssetIdentifiers().empty());
    }

    // Declared first and therefore destroyed last among the members, since editors and engines
    // hold a pointer to it.
    ManualDispatcher dispatcher;
    DefaultsStore defaults{std::filesystem::path{}};
    std::filesystem::path dir = test::makeTempDir("export");
    std::filesystem::path telemetryDir = test::makeTempDir("telemetry");
    std::shared_ptr<AppAnalyticsProvider> analytics = std::make_shared<AppAnalyticsProvider>(telemetryDir);
    TelemetryService telemetry{{analytics}, {}, {}};
    PhotoLibrary library{test::makeTempDir("library")};
    PhotoAssetsService photoAssets{library};
    std::filesystem::path exportFolder;
};

// The video sits between the photos in the list, so the test shows that it is skipped without
// disturbing the order of the results.
TEST_F(ExportAnImageViewModelTest, TwoPhotosAndAVideoGiveTwoGradedFilesInOrder) {
    const auto a = photo("a.png", test::solidBuffer(40, 30, 100, 100, 100));
    const auto b = photo("b.jpg", test::solidBuffer(30, 20, 100, 100, 100));
    const auto v = video("v.mp4");
    auto editor = makeEditor({a, v, b});
    // Every channel of the sources is 100, and one step of exposure lifts it above the 130 tested
    // below. An ungraded pixel would fail.
    raiseExposure(*editor->renderController().filters(), 1.0);
    // On screen the split leaves one side of the picture ungraded. It is set so that the export
    // can be shown to ignore it.
    SplitMaskConfiguration split = editor->renderController().splitMaskConfig();
    split.enabled = true;
    split.position = 0.3;
    editor->renderController().setSplitMaskConfig(split);

    auto engine = makeEngine();
    engine->setExportConfiguration({ImageExportFormat::png, 1.0, ImageBitDepth::eight});
    engine->exportItems(std::vector{a, v, b}, *editor);
    // The state changes inside exportItems(), before anything is pumped. The editor's split is
    // compared both here and at the end, as the export must not switch it off even for a while.
    EXPECT_EQ(engine->state(), ExportAnImageViewModel::State::loading);
    EXPECT_EQ(editor->renderController().splitMaskConfig(), split);
    ASSERT_TRUE(test::pumpUntil(dispatcher,
                                [&] { return engine->state() != ExportAnImageViewModel::State::loading; }));
    ASSERT_EQ(engine->state(), ExportAnImageViewModel::State::exported);
    EXPECT_EQ(editor->renderController().splitMaskConfig(), split);

    // Three items went in and two come out, with the lists still of equal length.
    ASSERT_EQ(engine->exportedImages().size(), 2u);
    EXPECT_EQ(engine->originalCreationDates().size(), 2u);
    EXPECT_EQ(engine->originalLocations().size(), 2u);
    EXPECT_EQ(engine->sourceAssetIdentifiers().size(), 2u);
    // The sources have different widths, so the width alone tells which photo a result came from.
    const int widths[] = {40, 30};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& file = engine->exportedImages()[i];
        EXPECT_EQ(file.parent_path(), exportFolder);
        auto source = ImageSource::open(file);
        ASSERT_TRUE(source);
        EXPECT_EQ(source->info().width, widths[i]) << "full size, in item order";
        auto pixels = source->decode();
        ASSERT_TRUE(pixels);
        // Graded everywhere: the split is left out of the export.
        EXPECT_GT(pixels->row<std::uint8_t>(0)[0], 130);
        // Four bytes per pixel, so a width of 40 puts the last pixel at offset 156. The first and
        // last pixels lie on opposite sides of the split at 0.3.
        EXPECT_GT(pixels->row<std::uint8_t>(0)[4 * (pixels->width() - 1)], 130);
    }

    // The log holds one event per line, and the loop keeps the last start event, which belongs to
    // this export.
    std::ifstream events(analytics->filePath());
    std::string line, last;
    while (std::getline(events, line))
        if (line.find("export_image_start") != std::string::npos)
            last = line;
    const auto event = nlohmann::json::parse(last);
    // The count is of the photos to be exported, 2, not of the 3 items passed in. dump() writes no
    // spaces, so the text can be matched whatever the spacing in the log.
    EXPECT_EQ(event.dump().find("\"itemCount\":2") != std::string::npos, true) << last;
    EXPECT_NE(last.find("\"png\""), std::string::npos) << last;

    // Takes away both the files and the lists that name them, so no list is left pointing to a
    // deleted file.
    engine->removeExportedFiles();
    expectAllListsEmpty(*engine);
    EXPECT_TRUE(filesInExportFolder().empty());
}

TEST_F(ExportAnImageViewModelTest, EachItemReportsItsStepsInOrderWhileItRuns) {
    using Step = ExportAnImageViewModel::Step;
    const auto a = photo("a.png", test::solidBuffer(40, 30, 100, 100, 100));
    const auto b = photo("b.png", test::solidBuffer(30, 20, 100, 100, 100));
    auto editor = makeEditor({a, b});
    auto engine = makeEngine();
    std::vector<std::pair<int, Step>> seen;
    auto subscription = engine->changed.connect([&] {
        // The change to the final state is signalled as well, and its progress is not part of the
        // sequence.
        if (engine->state() != ExportAnImageViewModel::State::loading)
            return;
        EXPECT_EQ(engine->progress().itemCount, 2);
        const std::pair<int, Step> now{engine->progress().item, engine->progress().step};
        // One step may be signalled several times. Equal neighbours are folded into one entry, so
        // loading, loading, grading is recorded as loading, grading, while a step that came back
        // later would still show.
        if (seen.empty() || seen.back() != now)
            seen.push_back(now);
    });
    // Read before the run, because the engine takes its start time when the export begins, and
    // pumping comes after that.
    const Clock::time_point start = dispatcher.now();
    ASSERT_TRUE(runExport(*engine, std::vector{a, b}, *editor));
    ASSERT_EQ(engine->state(), ExportAnImageViewModel::State::exported);
    EXPECT_EQ(engine->progress().started, start);
    const std::vector<std::pair<int, Step>> expected{
        {0, Step::loading}, {0, Step::grading}, {0, Step::encoding},
        {1, Step::loading}, {1, Step::grading}, {1, Step::encoding},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(ExportAnImageViewModelTest, PicturesOfTheFilesArriveAfterThemAndNeverForRemovedFiles) {
    // One photo is larger than a thumbnail and the other smaller, to cover both the reduction and
    // the case where the size stays as it is.
    const auto a = photo("a.png", test::solidBuffer(1200, 600, 100, 100, 100));
    const auto b = photo("b.png", test::solidBuffer(30, 20, 100, 100, 100));
    auto editor = makeEditor({a, b});
    auto engine = makeEngine();
    engine->setExportConfiguration({ImageExportFormat::heic, 0.8, ImageBitDepth::eight});
    bool stale = false;
    auto subscription = engine->changed.connect([&] {
        // The flag stays set once there have been pictures without files, even if the lists agree
        // again by the end of the test.
        stale = stale || (engine->exportedImages().empty() && !engine->exportedThumbnails().empty());
    });

    ASSERT_TRUE(runExport(*engine, std::vector{a, b}, *editor));
    ASSERT_EQ(engine->state(), ExportAnImageViewModel::State::exported);
    // The pictures are read after the export has been reported as done, so they need a wait of
    // their own.
    ASSERT_TRUE(test::pumpUntil(dispatcher, [&] { return engine->exportedThumbnails().size() == 2; }));
    ASSERT_TRUE(engine->exportedThumbnails()[0]);
    EXPECT_EQ(engine->exportedThumbnails()[0]->width(), kExportThumbnailPixelSize);
    // The longer side is brought to the limit and the shape is kept: 1200 x 600 is twice as wide
    // as high, so the height is half the limit.
    EXPECT_EQ(engine->exportedThumbnails()[0]->height(), kExportThumbnailPixelSize / 2);
    ASSERT_TRUE(engine->exportedThumbnails()[1]);
    // A photo of 30 pixels is not enlarged.
    EXPECT_EQ(engine->exportedThumbnails()[1]->width(), 30);

    // Removed as soon as they are published: their pictures, read later, are dropped.
    ASSERT_TRUE(runExport(*engine, std::vector{a, b}, *editor));
    engine->removeExportedFiles();
    // The new run holds just the small photo. If a late picture from the removed run got in, the
    // count or the width of 30 below would be wrong.
    ASSERT_TRUE(runExport(*engine, std::vector{b}, *editor));
    ASSERT_TRUE(test::pumpUntil(dispatcher, [&] { return engine->exportedThumbnails().size() == 1; }));
    EXPECT_EQ(engine->exportedThumbnails()[0]->width(), 30);
    EXPECT_FALSE(stale);
}

TEST_F(ExportAnImageViewModelTest, TheSheetShowsTheTimeSinceTheStartOnlyWhileItRuns) {
    const auto a = photo("a.png", test::solidBuffer(40, 30, 100, 100, 100));
    auto editor = makeEditor({a});
    // The sheet model builds its own engine from these dependencies, so the test does not use
    // makeEngine() here.
    ExportImageSheetModel::Dependencies deps;
    deps.engine.userDefaults = &defaults;
    deps.engine.telemetry = &telemetry;
    deps.engine.dispatcher = &dispatcher;
    deps.engine.photoAssets = &photoAssets;
    deps.shareExport = [](const std::filesystem::path&) {};
    ExportImageSheetModel sheet(editor, deps);
    sheet.engine().setExportConfiguration({ImageExportFormat::heic, 0.8, ImageBitDepth::eight});

    sheet.startExport();
    ASSERT_EQ(sheet.state(), "loading");
    // The text starts at zero as soon as the export does, before the dispatcher has run anything.
    EXPECT_EQ(sheet.elapsedText(), "0:00");
    EXPECT_EQ(sheet.progressText(), "Reading the photo");
    // Nothing has run on the main thread yet, so the export is still loading.
    dispatcher.clock().advance(std::chrono::seconds(75));
    // 75 seconds are one minute and 15 seconds. The text is worked out from the clock when it is
    // asked for and does not wait for a tick.
    EXPECT_EQ(sheet.elapsedText(), "1:15");

    ASSERT_TRUE(test::pumpUntil(dispatcher, [&] { return sheet.state() != "loading"; }));
    EXPECT_EQ(sheet.state(), "exported");
    EXPECT_TRUE(sheet.elapsedText().isEmpty());
    EXPECT_TRUE(sheet.progressText().isEmpty());
    // The ticks stop with the export.
    int ticks = 0;
    // Connected after the export has ended, so a signal counted here could come only from a timer
    // left running.
    QObject::connect(&sheet, &ExportImageSheetModel::progressChanged, [&] { ++ticks; });
    dispatcher.advance(std::chrono::seconds(5));
    EXPECT_EQ(ticks, 0);
    // An empty queue proves more than the lack of signals: no tick is waiting for a later time
    // either.
    EXPECT_EQ(dispatcher.pendingCount(), 0u);
    sheet.close();
}

// The only medium is a video, so there is nothing to export. The engine goes back to configuring
// with the error shown, and the user can try again from there.
TEST_F(ExportAnImageViewModelTest, NoPhotoGivesTheErrorStateAndNoFile) {
    const auto v = video("v.mp4");
    auto editor = makeEditor({v});
    auto engine = makeEngine();
    ASSERT_TRUE(runExport(*engine, std::nullopt, *editor));
    EXPECT_TRUE(engine->showError());
    EXPECT_EQ(engine->state(), ExportAnImageViewModel::State::configuring);
    EXPECT_TRUE(filesInExportFolder().empty());
    expectAllListsEmpty(*engine);
}

TEST_F(ExportAnImageViewModelTest, AFailingItemLeavesNoFileAndEmptyLists) {
    const auto a = photo("a.png", test::solidBuffer(20, 20, 90, 90, 90));
    Medium broken = photo("b.png", test::solidBuffer(20, 20, 90, 90, 90));
    // The temporary stream is closed at the end of this statement, so the damaged contents are on
    // disk before the editor and the export open the file.
    std::ofstream(broken.url, std::ios::trunc) << "not an image";
    // A good photo stands on each side of the broken one. The first has its turn before the
    // failure, so the empty folder below shows that finished files are removed as well.
    const auto c = photo("c.png", test::solidBuffer(20, 20, 90, 90, 90));
    auto editor = makeEditor({a, broken, c});
    auto engine = makeEngine();
    ASSERT_TRUE(runExport(*engine, std::vector{a, broken, c}, *editor));
    EXPECT_TRUE(engine->showError());
    EXPECT_EQ(engine->state(), ExportAnImageViewModel::State::configuring);
    expectAllListsEmpty(*engine);
    EXPECT_TRUE(filesInExportFolder().empty());
}

TEST_F(ExportAnImageViewModelTest, OrientationAlphaAndLocationsAreCarried) {
    // Stored sideways (orientation 6): 30 wide, 20 high, shown 20 x 30.
    ImageWriteOptions sideways{.format = ImageFileFormat::JPEG};
    ImageMetadata rotated;
    // Orientation 6 asks the viewer for a quarter turn, which swaps the sides.
    rotated.orientation = 6;
    rotated.make = "Cam";
    rotated.gps = GpsLocation{51.5, 0.1, 10.0};
    sideways.metadata = rotated;
    const auto turned = photo("turned.jpg", test::solidBuffer(30, 20, 120, 120, 120), &sideways);
    const ImageWriteOptions tiff{.format = ImageFileFormat::TIFF};
    // The last number is the alpha, 100 of 255, so a format that can hold transparency has
    // something to keep.
    const auto translucent = photo("clear.TIFF", test::solidBuffer(16, 16, 200, 10, 10, 100), &tiff);
    auto editor = makeEditor({turned, translucent});

    auto engine = makeEngine();
    // TIFF can carry both 16 bits and alpha, which lets one configuration serve both photos.
    engine->setExportConfiguration({ImageExportFormat::tiff, 1.0, ImageBitDepth::sixteen});
    ASSERT_TRUE(runExport(*engine, std::vector{turned, translucent}, *editor));
    ASSERT_EQ(engine->state(), ExportAnImageViewModel::State::exported);

    auto upright = ImageSource::open(engine->exportedImages()[0]);
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->info().width, 20);
    EXPECT_EQ(upright->info().height, 30);
    // The pixels were turned during the export, so the tag has to say 1. A 6 carried over would
    // make viewers turn the picture again.
    EXPECT_EQ(upright->info().metadata.orientation, 1);
    EXPECT_EQ(upright->info().metadata.make, "Cam");
    EXPECT_EQ(upright->info().bitsPerComponent, 16);
    // Entries stay at their item's index: the first photo has a location, and the second has an
    // empty entry instead of being left out.
    ASSERT_TRUE(engine->originalLocations()[0]);
    EXPECT_NEAR(engine->originalLocations()[0]->latitude, 51.5, 1e-4);

    auto alpha = ImageSource::open(engine->exportedImages()[1]);
    ASSERT_TRUE(alpha);
    EXPECT_TRUE(alpha->info().hasAlpha) << "alpha kept whatever the extension's case";
    EXPECT_FALSE(engine->originalLocations()[1]);
}

// A missing field comes back as readable text, so a failed comparison names the problem instead of
// dereferencing the end iterator.
std::string exifText(const Exiv2::ExifData& exif, const char* key) {
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    return it == exif.end() ? std::string("(none)") : it->value().toString();
}

// The three kinds of metadata in one value, so that the test can unpack them by name whatever way
// they were read.
struct ReadBack {
    Exiv2::ExifData exif;
    Exiv2::XmpData xmp;
    Exiv2::IptcData iptc;
};

// A written file's metadata as Exiv2 reads it. Exiv2 0.27 finds no EXIF in
// a HEIC (its HEIF reader is incomplete), so a HEIC's blocks are taken as
// libheif gives them to the app and parsed by Exiv2.
ReadBack readBack(const std::filesystem::path& path, ImageExportFormat format) {
    ReadBack read;
    if (format == ImageExportFormat::heic) {
        const auto source = ImageSource::open(path);
        EXPECT_TRUE(source);
        const EmbeddedMetadata& blocks = source->info().metadata.embedded;
        // A file without an EXIF block leaves the result empty, which then shows as "(none)" in
        // the comparisons.
        if (!blocks.exif.empty())
            Exiv2::ExifParser::decode(read.exif, blocks.exif.data(),
                                      static_cast<std::uint32_t>(blocks.exif.size()));
        Exiv2::XmpParser::decode(read.xmp, blocks.xmp);
        // The IPTC part stays empty on this path, so the caller looks for the keywords in the XMP.
        return read;
    }
    auto image = Exiv2::ImageFactory::open(path.string());
    image->readMetadata();
    read.exif = image->exifData();
    read.xmp = image->xmpData();
    read.iptc = image->iptcData();
    return read;
}

// One tagged JPEG goes through each export format. Most fields must come back as the camera wrote
// them, while those that describe the stored pixels must describe the new file.
TEST_F(ExportAnImageViewModelTest, EveryFormatKeepsTheCamerasMetadataUpright) {
    const ImageWriteOptions jpeg{.format = ImageFileFormat::JPEG};
    const Medium camera = photo("camera.jpg", test::solidBuffer(30, 20, 90, 140, 200), &jpeg);
    tagAsCamera(camera.url);
    // The fields a camera wrote, as Exiv2 gives their values.
    const std::pair<const char*, const char*> kept[] = {
        {"Exif.Image.Make", "Velisto Optics"},
        {"Exif.Image.Model", "VX-1"},
        {"Exif.Photo.ExposureTime", "1/250"},
        {"Exif.Photo.FNumber", "28/10"},
        {"Exif.Photo.ISOSpeedRatings", "400"},
        {"Exif.Photo.FocalLength", "50/1"},
        {"Exif.Photo.LensModel", "VX 50mm F1.8"},
        {"Exif.Photo.WhiteBalance", "1"},
        {"Exif.Photo.Flash", "16"},
        {"Exif.Photo.DateTimeOriginal", "2023:07:14 18:30:05"},
        {"Exif.GPSInfo.GPSLatitudeRef", "S"},
        {"Exif.GPSInfo.GPSLongitudeRef", "W"},
        {"Exif.GPSInfo.GPSAltitudeRef", "1"},
        {"Exif.GPSInfo.GPSAltitude", "5000/1000"},
        // 33.9 and 70.6 in whole degrees, whole minutes and seconds.
        {"Exif.GPSInfo.GPSLatitude", "33/1 54/1 0/10000"},
        {"Exif.GPSInfo.GPSLongitude", "70/1 36/1 0/10000"},
        // The pixels are upright now, and the size is the export's.
        {"Exif.Image.Orientation", "1"},
        {"Exif.Photo.PixelXDimension", "20"},
        {"Exif.Photo.PixelYDimension", "30"},
    };
    for (ImageExportFormat format : kAllImageExportFormats) {
        SCOPED_TRACE(rawValue(format));
        // A new editor and engine per format, so that no state is carried over except the
        // remembered configuration, which is set again at once.
        auto editor = makeEditor({camera});
        auto engine = makeEngine();
        engine->setExportConfiguration({format, 0.9, ImageBitDepth::eight});
        ASSERT_TRUE(runExport(*engine, std::nullopt, *editor));
        ASSERT_EQ(engine->exportedImages().size(), 1u);

        auto [exif, xmp, iptc] = readBack(engine->exportedImages()[0], format);
        // The key is added to the message because one loop checks the whole table.
        for (const auto& [key, value] : kept)
            EXPECT_EQ(exifText(exif, key), value) << key;
        // The camera's "VX-1 firmware 1.2" has to be replaced, as the file was written by the app.
        // The version after the name is left open.
        EXPECT_TRUE(exifText(exif, "Exif.Image.Software").starts_with("Velisto ")) << "our software";
        // Compared for what it must not be: a format may leave the field out or write the real
        // width, but 6000 belongs to the source file.
        EXPECT_NE(exifText(exif, "Exif.Image.ImageWidth"), "6000");
        // The thumbnail showed the picture before grading and turning, so a copied one would not
        // match the exported pixels.
        EXPECT_TRUE(Exiv2::ExifThumbC(exif).copy().size_ == 0) << "the old thumbnail is gone";
        // Exiv2 prints the language of an XMP title in front of its text, and plain text is stored
        // under x-default.
        EXPECT_EQ(xmp["Xmp.dc.title"].toString(), "lang=\"x-default\" Harbour at dusk");
        // HEIC keeps no IPTC of its own: its keywords are in the XMP.
        const std::string keywords = format == ImageExportFormat::heic
                                         ? xmp["Xmp.dc.subject"].toString()
                                         : iptc["Iptc.Application2.Keywords"].toString();
        EXPECT_EQ(keywords, "harbour");
        // And the app reads it upright, with the colour profile it was written with.
        auto source = ImageSource::open(engine->exportedImages()[0]);
        ASSERT_TRUE(source);
        EXPECT_EQ(source->info().width, 20);
        EXPECT_EQ(source->info().height, 30);
        EXPECT_EQ(source->info().metadata.orientation, 1);
        engine->removeExportedFiles();
    }
}

// A raw file takes another decoding path than the JPEGs above, so the turn has to be checked there
// as well. It must be applied once, in the pixels, and not asked for again by the tag.
TEST_F(ExportAnImageViewModelTest, ARawPhotoExportsUprightOnce) {
    Medium raw;
    raw.id = "raw";
    raw.url = dir / "mosaic.dng";
    // The stream is a temporary, so the file is complete and closed before the editor opens it.
    std::ofstream(raw.url, std::ios::binary) << test::syntheticDng({.orientation = 6});
    raw.mediaType = Medium::MediaType::photo;
    raw.ext = "dng";
    auto editor = makeEditor({raw});
    auto engine = makeEngine();
    engine->setExportConfiguration({ImageExportFormat::png, 1.0, ImageBitDepth::eight});
    ASSERT_TRUE(runExport(*engine, std::nullopt, *editor));
    ASSERT_EQ(engine->exportedImages().size(), 1u);
    auto written = ImageSource::open(engine->exportedImages()[0]);
    ASSERT_TRUE(written);
    // Stored 64 x 48 turned by orientation 6: 48 wide, 64 high, and no
    // second turn from the written orientation.
    EXPECT_EQ(written->info().width, test::kDngHeight);
    EXPECT_EQ(written->info().height, test::kDngWidth);
    EXPECT_EQ(written->info().metadata.orientation, 1);
}

// One colour through LittleCMS: from sRGB (0..1) into Adobe RGB, or from
// Adobe RGB into linear light with sRGB's primaries (unbounded).
std::array<float, 3> convertColour(std::array<float, 3> rgb, bool toAdobe) {
    // Both profiles are held by owners that close them when the function returns, after the
    // transform made from them has been deleted.
    const test::IccProfile adobe = test::adobeRgbProfile();
    const test::IccProfile other =
        toAdobe ? test::IccProfile(cmsCreate_sRGBProfile()) : test::rgbProfile(test::kSrgbPrimaries, 1.0);
    // The float formats matter: 8-bit ones would round and would cut off values outside 0..1, and
    // a colour beyond sRGB needs those to be compared at all.
    cmsHTRANSFORM t = cmsCreateTransform(toAdobe ? other.get() : adobe.get(), TYPE_RGB_FLT,
                                         toAdobe ? adobe.get() : other.get(), TYPE_RGB_FLT,
                                         INTENT_RELATIVE_COLORIMETRIC, 0);
    std::array<float, 3> out{};
    cmsDoTransform(t, rgb.data(), out.data(), 1);
    cmsDeleteTransform(t);
    return out;
}

// A JPEG of one colour (Adobe RGB values, 0..1) as another app saves it in
// Adobe RGB, the profile embedded.
void writeAdobeRgbJpeg(const std::filesystem::path& path, std::array<float, 3> adobeRgb) {
    const std::vector<std::uint8_t> profile = test::adobeRgbIccBytes();
    // An ASSERT in this helper returns to the caller without ending the test, which would then go
    // on to open a file that was not written.
    ASSERT_FALSE(profile.empty());

    constexpr int kWidth = 48, kHeight = 32;
    // Three floats per pixel, 48 * 32 * 3 = 4608 in all, with no padding between the rows.
    std::vector<float> samples;
    for (int i = 0; i < kWidth * kHeight; ++i)
        samples.insert(samples.end(), adobeRgb.begin(), adobeRgb.end());
    auto out = OIIO::ImageOutput::create("jpeg");
    ASSERT_TRUE(out);
    // The file is 8-bit although floats are handed to write_image(), so OpenImageIO rounds them.
    // The test repeats that rounding before it compares: 0.1 becomes 26/255.
    OIIO::ImageSpec spec(kWidth, kHeight, 3, OIIO::TypeDesc::UINT8);
    // The profile is passed as an array of bytes with its length in the type. Without it a reader
    // would take the values for sRGB and the colours would be wrong.
    spec.attribute("ICCProfile", OIIO::TypeDesc(OIIO::TypeDesc::UINT8, static_cast<int>(profile.size())),
                   profile.data());
    // The highest quality keeps the compression error small against the tolerance of the
    // comparison.
    spec.attribute("CompressionQuality", 100);
    ASSERT_TRUE(out->open(path.string(), spec) && out->write_image(OIIO::TypeDesc::FLOAT, samples.data()) &&
                out->close());
}

// A photo saved in a space of none of the engine's (Adobe RGB) opens in
// Rec. 2020; its exports below 16 bits are written in the smallest space
// that holds the graded colours, with that space's profile, and show them.
// 16-bit files, and a photo in one of the engine's spaces, keep the
// medium's space.
TEST_F(ExportAnImageViewModelTest, AConvertedPhotoIsWrittenInTheSpaceItsColoursNeed) {
    // One export: a source colour, the configuration and the space that the written file must be
    // in.
    struct Case {
        const char* name;
        std::array<float, 3> adobeRgb; // the file's values
        ImageExportConfiguration configuration;
        ColorSpaceId written;
    };
    // A warm colour that sRGB holds, and Adobe RGB's own green, which
    // neither sRGB nor Display P3 holds.
    const std::array<float, 3> warm = convertColour({200 / 255.0f, 90 / 255.0f, 50 / 255.0f}, true);
    const std::array<float, 3> green{0.1f, 0.9f, 0.1f};
    // The first four go down to sRGB. The HEIC with sixteen asked for is among them, while the PNG
    // with the same setting keeps Rec. 2020. The green one keeps it at 8 bits too, because a
    // smaller space would cut the colour.
    const Case cases[] = {
        {"jpegInSrgb", warm, {ImageExportFormat::jpeg, 1.0, ImageBitDepth::eight}, ColorSpaceId::SRGB},
        {"heicInSrgb", warm, {ImageExportFormat::heic, 1.0, ImageBitDepth::eight}, ColorSpaceId::SRGB},
        {"heic10InSrgb", warm, {ImageExportFormat::heic, 1.0, ImageBitDepth::sixteen}, ColorSpaceId::SRGB},
        {"png8InSrgb", warm, {ImageExportFormat::png, 1.0, ImageBitDepth::eight}, ColorSpaceId::SRGB},
        {"png16", warm, {ImageExportFormat::png, 1.0, ImageBitDepth::sixteen}, ColorSpaceId::Rec2020},
        {"jpegOfAdobeGreen",
         green,
         {ImageExportFormat::jpeg, 1.0, ImageBitDepth::eight},
         ColorSpaceId::Rec2020},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Medium adobe;
        adobe.id = c.name;
        adobe.url = dir / (std::string(c.name) + ".jpg");
        writeAdobeRgbJpeg(adobe.url, c.adobeRgb);
        adobe.mediaType = Medium::MediaType::photo;
        adobe.ext = "jpg";
        auto editor = makeEditor({adobe});
        // Shows that the source was opened in the wide space, without which a result in sRGB would
        // say nothing about the choice made at export.
        EXPECT_EQ(editor->colorSpace(), ColorSpaceType::rec2020);
        auto engine = makeEngine();
        engine->setExportConfiguration(c.configuration);
        ASSERT_TRUE(runExport(*engine, std::nullopt, *editor));
        ASSERT_EQ(engine->exportedImages().size(), 1u);
        auto written = ImageSource::open(engine->exportedImages()[0]);
        ASSERT_TRUE(written);
        // The file's profile is our own of that space.
        EXPECT_EQ(written->info().colorSpace, c.written);
        // The app can read the file back as it is, which means that the embedded profile was
        // recognised and not merely resembles one of its own.
        EXPECT_FALSE(written->info().colorConverted);
        auto pixels = written->decode({.format = PixelFormat::RGBAFloat});
        ASSERT_TRUE(pixels);
        // Both sides are compared as linear light with sRGB's primaries, so files written in
        // different spaces can be held against the same expected value.
        const ColorSpaceConverter toLinear(pixels->colorSpace(), ColorSpaceId::LinearSRGB);
        // Row 16 and pixel 24 are the middle of the 48 x 32 picture. With four floats per pixel
        // the offset is 96.
        float* centre = pixels->row<float>(16) + 4 * 24;
        toLinear.convertRow(centre, 1);
        // What LittleCMS makes of the source's 8-bit values, in light: about
        // two 8-bit steps.
        std::array<float, 3> stored = c.adobeRgb;
        for (float& v : stored)
            v = std::round(v * 255.0f) / 255.0f;
        const std::array<float, 3> shown = convertColour(stored, false);
        // The tolerance has a fixed part for dark values and one that grows with the value: 0.5
        // allows 0.004 + 0.01 = 0.014. The absolute value is needed since a colour outside sRGB
        // can have negative channels here.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(centre[i], shown[i], 0.004f + 0.02f * std::abs(shown[i])) << "channel " << i;
        engine->removeExportedFiles();
    }

    // A photo in Display P3 itself is exported in it, as it opens.
    const auto p3 = photo("p3.png", test::solidBuffer(48, 32, 200, 90, 50, 255, ColorSpaceId::DisplayP3));
    auto editor = makeEditor({p3});
    EXPECT_EQ(editor->colorSpace(), ColorSpaceType::p3);
    auto engine = makeEngine();
    // A JPEG at 8 bits, the same configuration that went down to sRGB above. The photo was not
    // converted on opening, so its space is kept even though a smaller one might hold the colour.
    engine->setExportConfiguration({ImageExportFormat::jpeg, 1.0, ImageBitDepth::eight});
    ASSERT_TRUE(runExport(*engine, std::nullopt, *editor));
    ASSERT_EQ(engine->exportedImages().size(), 1u);
    auto written = ImageSource::open(engine->exportedImages()[0]);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->info().colorSpace, ColorSpaceId::DisplayP3);
}

// EXIF stores a position without a sign and keeps the side in a separate reference field, so a
// lost reference would move a place to the other half of the globe.
TEST_F(ExportAnImageViewModelTest, SignedLocationsAreWrittenWithTheirReferences) {
    // The cases cover both signs together, neither, and one of each, with altitudes below, above
    // and at sea level.
    const GeoLocation cases[] = {{-33.9, -70.6, -5.0}, {35.7, 139.7, 40.0}, {-1.0, 36.8, 0.0}};
    for (const GeoLocation& where : cases) {
        ImageWriteOptions tagged{.format = ImageFileFormat::JPEG};
        tagged.metadata = ImageMetadata{};
        // The location goes in as signed degrees, and the writer splits it into a value and a
        // reference.
        tagged.metadata->gps = GpsLocation{where.latitude, where.longitude, where.altitude};
        const auto m =
            photo("gps" + std::to_string(where.latitude) + ".jpg", test::solidBuffer(8, 8, 1, 2, 3), &tagged);
        auto editor = makeEditor({m});
        auto engine = makeEngine();
        engine->setExportConfiguration({ImageExportFormat::jpeg, 0.9, ImageBitDepth::eight});
        ASSERT_TRUE(runExport(*engine, std::nullopt, *editor));
        ASSERT_EQ(engine->exportedImages().size(), 1u);
        const auto gps = ImageSource::open(engine->exportedImages()[0])->info().metadata.gps;
        ASSERT_TRUE(gps);
        // Degrees come back from whole degrees, minutes and a fraction for the seconds, so they
        // are compared within a small margin and not for equality.
        EXPECT_NEAR(gps->latitude, where.latitude, 1e-4);
        EXPECT_NEAR(gps->longitude, where.longitude, 1e-4);
        // A missing altitude turns into a huge number, which fails the comparison without
        // throwing. An altitude of 0 must be present too and not be taken for "none".
        EXPECT_NEAR(gps->altitude.value_or(1e9), where.altitude, 1e-3);
        engine->removeExportedFiles();
    }
}

// Runs two engines over the same photo and defaults: one that cannot write the chosen format, then
// one that can.
TEST_F(ExportAnImageViewModelTest, AMissingExportFolderIsCreatedAndUnwritableFormatsFail) {
    const auto a = photo("a.png", test::solidBuffer(8, 8, 50, 60, 70));
    auto editor = makeEditor({a});
    // Confirms that making the photo and the editor did not create the folder, so the file at the
    // end proves that the export did.
    ASSERT_FALSE(std::filesystem::exists(exportFolder));
    // JPEG is the only format this engine may write, so asking it for HEIC has to fail and leave
    // no file, not fall back to another format.
    auto engine = makeEngine(std::set{ImageExportFormat::jpeg});
    engine->setExportConfiguration({ImageExportFormat::heic, 1.0, ImageBitDepth::eight});
    ASSERT_TRUE(runExport(*engine, std::nullopt, *editor));
    EXPECT_TRUE(engine->showError());
    EXPECT_TRUE(filesInExportFolder().empty());

    auto second = makeEngine();
    // The format was saved when it was set on the first engine, and the failed export did not take
    // it back.
    EXPECT_EQ(second->exportConfiguration().format, ImageExportFormat::heic) << "remembered";
    ASSERT_TRUE(runExport(*second, std::nullopt, *editor));
    EXPECT_EQ(second->state(), ExportAnImageViewModel::State::exported);
    EXPECT_EQ(filesInExportFolder().size(), 1u);
}

} // namespace
} // namespace velisto
