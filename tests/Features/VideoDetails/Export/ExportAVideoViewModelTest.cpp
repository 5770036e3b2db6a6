/*
 * Runs exports of short generated clips and stills through ExportAVideoViewModel and checks the
 * view state, the files on disk and the state the editor is left in. Free helpers write the source
 * media and read results back as pixels, while the fixture owns the dispatcher, defaults,
 * telemetry and photo library that its models and editors share. A run test builds an editor,
 * starts an export on a model and pumps the dispatcher until the model is idle before it reads the
 * results. Exports land in the app's temporary directory, so earlier ones are removed before each
 * fixture test. The last test calls the still capture function directly, with neither model nor
 * editor.
 */
#include "Features/VideoDetails/Export/ExportAVideoViewModel.h"
#include "Features/VideoDetails/Export/StillFrameCapture.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "Platform/ImageCore/PixelConversion.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/Media/AssetProbe.h"
#include "Platform/Media/MediaError.h"
#include "Platform/Media/VideoFrameReader.h"
#include "Platform/Media/VideoWriter.h"
#include "TuCommon/AppFolders.h"
#include "support/RecordingTelemetryProvider.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <fstream>

namespace velisto {
namespace {

namespace fs = std::filesystem;
using Medium = ExportAVideoViewModel::Medium;
using ViewState = ExportAVideoViewModel::ViewState;
using ExportConfig::BitRate;

// Fills in a medium from the path text alone and never opens the file, so a test can also describe
// a video that does not exist, such as "x.mp4".
Medium videoMedium(const fs::path& url, std::string id) {
    Medium m;
    m.id = std::move(id);
    m.url = url;
    m.mediaType = Medium::MediaType::video;
    // extension() includes the dot, so "a.mp4" gives ".mp4" and then "mp4". The path must have an
    // extension: substr(1) throws on an empty string.
    m.ext = url.extension().string().substr(1);
    return m;
}

// Goes through videoMedium, so the same need for a file extension applies; just the media type
// differs.
Medium photoMedium(const fs::path& url, std::string id) {
    Medium m = videoMedium(url, std::move(id));
    m.mediaType = Medium::MediaType::photo;
    return m;
}

// A 10 fps clip whose frame i is a flat grey of 20 + 5 i, with a white
// 8 x 8 marker in its stored top-left corner; stored turned by `rotation`.
fs::path writeIndexedClip(const fs::path& path, int width, int height, int frames, int rotation) {
    VideoWriterSettings settings;
    settings.codec = VideoCodec::H264;
    settings.width = width;
    settings.height = height;
    // At 10 fps frame i starts at i / 10 seconds, which lets a test name a frame by its time: 3.2
    // s is frame 32.
    settings.frameRateNumerator = 10;
    settings.encoderPreset = "ultrafast";
    settings.threadCount = 1;
    // The frames are still appended as width x height. A 64 x 36 clip turned by 90 is 36 x 64 once
    // the rotation is applied.
    settings.rotationDegrees = rotation;
    auto writer = VideoWriter::create(path, settings);
    EXPECT_TRUE(writer) << (writer ? "" : writer.error().detail);
    // EXPECT_TRUE records a failed create without leaving the function, so the loop has to test
    // the writer again before using it.
    for (int i = 0; writer && i < frames; ++i) {
        // Frame 32 gets 20 + 5 * 32 = 180. The grey reaches 255 at frame 47, so a longer clip
        // would no longer have a distinct valid grey for each frame.
        PixelBuffer frame = test::solidBuffer(width, height, 20 + 5 * i, 20 + 5 * i, 20 + 5 * i);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                std::fill_n(frame.row<std::uint8_t>(y) + 4 * x, 3, std::uint8_t{255});
        EXPECT_TRUE(writer->appendFrame(frame));
    }
    // The file is complete only after finish(); the && keeps a writer that was never created from
    // being dereferenced.
    EXPECT_TRUE(writer && writer->finish());
    return path;
}

// Channels are 8-bit code values from 0 to 255 held in ints; writeGridClip narrows them back to
// bytes.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A 10 fps clip of `frames` identical frames: a 2 x 2 grid of colours (top
// left, top right, bottom left, bottom right). H.264, or for `hlg` 10-bit
// HEVC tagged BT.2020 HLG whose code values are the colours as given.
fs::path writeGridClip(const fs::path& path, int width, int height, const std::array<Rgb, 4>& cells,
                       bool hlg = false, int frames = 5) {
    VideoWriterSettings settings;
    // Codec, bit depth and colour tags switch together on hlg, so a clip is either entirely 8-bit
    // BT.709 or entirely 10-bit HLG.
    settings.codec = hlg ? VideoCodec::HEVC : VideoCodec::H264;
    settings.bitDepth = hlg ? 10 : 8;
    settings.colorTags = hlg ? rec2020HlgColorTags() : rec709ColorTags();
    settings.width = width;
    settings.height = height;
    settings.frameRateNumerator = 10;
    settings.encoderPreset = "ultrafast";
    settings.threadCount = 1;
    auto writer = VideoWriter::create(path, settings);
    EXPECT_TRUE(writer) << (writer ? "" : writer.error().detail);
    // The frame is filled with 8-bit values in both modes, so HLG colours are also given on the 0
    // to 255 scale: a 50 % signal is 128.
    PixelBuffer frame = test::solidBuffer(width, height, 0, 0, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The row adds 0 or 2 and the column 0 or 1. In a 128 x 64 clip, pixel (100, 40) gives
            // 2 + 1 = 3, the bottom right colour.
            const Rgb& c = cells[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)];
            std::uint8_t* p = frame.row<std::uint8_t>(y) + 4 * x;
            p[0] = static_cast<std::uint8_t>(c.r);
            p[1] = static_cast<std::uint8_t>(c.g);
            p[2] = static_cast<std::uint8_t>(c.b);
        }
    for (int i = 0; writer && i < frames; ++i)
        EXPECT_TRUE(writer->appendFrame(frame));
    EXPECT_TRUE(writer && writer->finish());
    return path;
}

// The first frame of a file, upright, as RGBA8.
PixelBuffer firstFrame(const fs::path& file) {
    // Upright applies the stored rotation, so width, height and sample points refer to the picture
    // as it is displayed.
    auto reader = VideoFrameReader::open(file, {.orientation = FrameOrientation::Upright});
    EXPECT_TRUE(reader) << (reader ? "" : reader.error().detail);
    if (!reader)
        return {};
    auto frame = reader->readFrame();
    // Two layers need checking: the read itself can fail, and a read that succeeds can still hold
    // no frame. Either case yields an empty buffer below.
    EXPECT_TRUE(frame && *frame);
    return frame && *frame ? std::move((*frame)->buffer) : PixelBuffer{};
}

// Needs four bytes per pixel with red first, and a point inside the buffer, since nothing here
// checks the bounds. Callers assert the frame size beforehand.
Rgb colourAt(const PixelBuffer& rgba, int x, int y) {
    const std::uint8_t* p = rgba.row<std::uint8_t>(y) + 4 * x;
    return {p[0], p[1], p[2]};
}

// Reads just the green byte, which is enough because the pixels it is used on are neutral, with
// red, green and blue about equal.
int greyAt(const PixelBuffer& rgba, int x, int y) {
    return rgba.row<std::uint8_t>(y)[4 * x + 1];
}

// A missing folder counts as empty, because directory_iterator would throw on it. The paths are
// collected first, so a caller can delete the files without disturbing a running iteration.
std::vector<fs::path> exportFolderFiles() {
    std::vector<fs::path> files;
    const fs::path folder = *appDirectory(AppDirectory::Temporary) / "Velisto_VideoExports";
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            files.push_back(entry.path());
    return files;
}

// Stills lie directly in the temporary directory beside unrelated files, so the name prefix
// decides what is listed and therefore what SetUp may delete.
std::vector<fs::path> stillFiles() {
    std::vector<fs::path> files;
    const fs::path folder = *appDirectory(AppDirectory::Temporary);
    if (!fs::exists(folder))
        return files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("Velisto_exported_still_"))
            files.push_back(entry.path());
    return files;
}

// GoogleTest builds a new fixture for each test, so the hold count and the recorded events start
// afresh. The exported files are on disk and outlive the fixture.
class ExportAVideoViewModelTest : public ::testing::Test {
protected:
    // Several tests assert that no export remains, or exactly one still. A file left by an earlier
    // run would make those counts wrong.
    void SetUp() override {
        for (const fs::path& file : exportFolderFiles())
            fs::remove(file);
        for (const fs::path& file : stillFiles())
            fs::remove(file);
    }

    // Selects the medium at `index` and pumps until the editor is ready, so a test's crop, seek or
    // split mask is applied to a loaded medium. A timeout is recorded as a failure, but the editor
    // is returned all the same.
    std::shared_ptr<VideoControllerViewModel> makeEditor(std::vector<Medium> media, int index = 0) {
        VideoControllerDependencies deps;
        deps.dispatcher = &dispatcher;
        auto vm = VideoControllerViewModel::create(std::move(media), index, std::move(deps));
        vm->selectInput(index, true);
        EXPECT_TRUE(test::pumpUntil(dispatcher, [&] { return vm->ready(); }));
        return vm;
    }
    // Each call makes a separate model over the same defaults store, so a setting saved by one
    // model is seen by the next. The dependencies are pointers into the fixture, which must
    // outlive the model.
    std::unique_ptr<ExportAVideoViewModel> makeModel() {
        ExportAVideoViewModel::Dependencies deps;
        deps.userDefaults = &defaults;
        deps.telemetry = &telemetry;
        deps.dispatcher = &dispatcher;
        deps.photoAssets = &photoAssets;
        deps.keepAwake = [this] {
            // The token holds a null pointer, yet shared_ptr still runs the custom deleter when
            // its last copy goes. awakeHolds is therefore the number of live tokens: 1 during a
            // run and 0 once the model has let go.
            ++awakeHolds;
            return std::shared_ptr<void>(nullptr, [this](void*) { --awakeHolds; });
        };
        deps.loadTimeout = std::chrono::milliseconds(500);
        return std::make_unique<ExportAVideoViewModel>(deps);
    }
    // The file name doubles as the medium's id, which is why the target tests compare ids with
    // "a.mp4" and "b.mp4".
    Medium clip(const std::string& name, int frames = 6) {
        return videoMedium(test::writeClip(dir / name, 64, 36, frames), name);
    }
    // Idle means ended, not succeeded: a failed run is idle too, so callers check viewState() or
    // exportError() next. False means that the pump gave up first.
    bool waitIdle(const ExportAVideoViewModel& model) {
        return test::pumpUntil(dispatcher, [&] { return !model.isRunning(); });
    }
    // Replaces the whole settings object, so anything set on the model earlier is lost. Call it
    // before startVideoExport.
    void fastSettings(ExportAVideoViewModel& model) {
        VideoExportSettings settings;
        settings.codec = ExportConfig::Codec::h264;
        settings.bitRate = BitRate::low();
        model.setExportSettings(settings);
    }

    // Members are initialised from top to bottom and destroyed in reverse, so the order matters:
    // telemetry takes recorder and photoAssets takes library, and the dispatcher goes last of all.
    ManualDispatcher dispatcher;
    DefaultsStore defaults{fs::path{}};
    std::shared_ptr<RecordingTelemetryProvider> recorder = std::make_shared<RecordingTelemetryProvider>();
    TelemetryService telemetry{{recorder}, {}, {}};
    PhotoLibrary library{test::makeTempDir("library")};
    PhotoAssetsService photoAssets{library};
    fs::path dir = test::makeTempDir("video-export");
    int awakeHolds = 0;
};

// ---- Settings and the custom bit-rate field ---------------------------------------

TEST_F(ExportAVideoViewModelTest, CustomFieldKeepsNumbersClampsAndStoresTheRateInEffect) {
    // `before` puts a known value in the field, `typed` then replaces it, and `field` and `stored`
    // are the text and the rate expected afterwards. The two can differ: an emptied field still
    // has a rate in effect.
    struct Case {
        const char* name;
        std::string before;
        std::string typed;
        std::string field;
        int stored;
    };
    // "12a3" loses its letter and becomes 123, which clamps to 100. Letters alone empty the field
    // and store the default rate, whereas the 25-digit number and the Arabic-Indic digit leave the
    // previous text and rate in place.
    const Case cases[] = {
        {"above the range", "35", "150", "100", 100},
        {"letters only", "5", "abc", "", kDefaultCustomBitRate},
        {"leading zeros", "35", "007", "7", 7},
        {"zero", "35", "0", "0", 0},
        {"pasted mixed text", "35", "12a3", "100", 100},
        {"25 digits", "12", "1234567890123456789012345", "12", 12},
        {"an Arabic-Indic digit", "9", "\u0665", "9", 9},
        {"emptied", "5", "", "", kDefaultCustomBitRate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = makeModel();
        // The defaults store is shared by all the cases, so this call also overwrites the rate
        // that the previous case saved.
        model->setCustomBitRateInput(c.before);
        model->setCustomBitRateInput(c.typed);
        EXPECT_EQ(model->customBitRateInput(), c.field);
        EXPECT_EQ(model->exportSettings().bitRate, BitRate::custom(c.stored));
        // What is stored is what the caption and the export use.
        EXPECT_EQ(model->effectiveBitRate(), BitRate::custom(c.stored));
        // Reads the store directly, which shows that typing saves the rate at once, with no
        // separate save step.
        EXPECT_EQ(loadLastVideoExportSettings(defaults).bitRate, BitRate::custom(c.stored));
    }
}

TEST_F(ExportAVideoViewModelTest, SelectingRatesAndTheFieldsStartingText) {
    auto model = makeModel();
    EXPECT_EQ(model->customBitRateInput(), "35");
    EXPECT_EQ(model->effectiveBitRate(), BitRate::medium());

    // A negative custom rate clamps to 0, and the field shows the clamped value rather than the
    // one passed in.
    model->selectBitRate(BitRate::custom(-3));
    EXPECT_EQ(model->customBitRateInput(), "0");
    EXPECT_EQ(model->exportSettings().bitRate, BitRate::custom(0));

    model->setCustomBitRateInput("42");
    // Choosing a preset changes the rate in effect but keeps the typed text, so the custom number
    // is still there if the user goes back to it.
    model->selectBitRate(BitRate::high());
    EXPECT_EQ(model->customBitRateInput(), "42");
    EXPECT_EQ(model->effectiveBitRate(), BitRate::high());

    model->selectBitRate(BitRate::custom(25));
    EXPECT_EQ(makeModel()->customBitRateInput(), "25") << "a stored custom rate starts the next field";

    // A sign is accepted before the clamp to 0 to 100, so "-4" gives 0 and "250" gives 100. Text
    // that is not wholly a number, or is too long for an integer, gives 35. Unlike the field's
    // setter, this does not strip letters: "4x" is 35, not 4.
    const std::pair<std::string, int> reads[] = {{"", 35},     {"+7", 7},  {"-4", 0},
                                                 {"250", 100}, {"4x", 35}, {"99999999999999999999", 35}};
    for (const auto& [text, value] : reads)
        EXPECT_EQ(ExportAVideoViewModel::customBitRateValue(text), value) << text;
}

// ---- Targets -----------------------------------------------------------------------

TEST_F(ExportAVideoViewModelTest, TargetsAreTheHeldVideosAtTheirFirstPosition) {
    const auto a = clip("a.mp4");
    const auto p = photoMedium(test::writePhoto(dir / "p.png", test::solidBuffer(8, 8, 90, 90, 90)), "p");
    const auto b = clip("b.mp4");
    // Clip a is held twice, at 0 and 3, to show which position a repeated id gets; b sits at 2,
    // behind the photo.
    auto editor = makeEditor({a, p, b, a});

    auto targets =
        ExportAVideoViewModel::makeExportTargets(std::vector{b, p, a, videoMedium("x.mp4", "x")}, *editor);
    // Of the four requested, p is dropped as a photo and x because the editor does not hold it.
    // The result keeps the order of the request, b before a, not the editor's.
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].model.id, "b.mp4");
    EXPECT_EQ(targets[0].index, 2);
    EXPECT_EQ(targets[1].index, 0) << "a repeated id keeps its first position";

    // With no selection given, the target is the editor's current medium: a at index 0 here, and
    // nothing once the photo at index 1 is selected.
    targets = ExportAVideoViewModel::makeExportTargets(std::nullopt, *editor);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].model.id, "a.mp4");
    editor->selectInput(1, true);
    EXPECT_TRUE(ExportAVideoViewModel::makeExportTargets(std::nullopt, *editor).empty())
        << "a photo is current";
}

// ---- Runs --------------------------------------------------------------------------

TEST_F(ExportAVideoViewModelTest, ABatchOfTwoVideosAndAPhotoExportsTwoFilesAndRestoresTheEditor) {
    const auto a = clip("a.mp4");
    const auto b = clip("b.mp4");
    const auto p = photoMedium(test::writePhoto(dir / "p.png", test::solidBuffer(8, 8, 90, 90, 90)), "p");
    auto c = clip("c.mp4");
    // Only c carries a creation date of its own, so the run covers both sources: the medium's date
    // and, for b, the file's.
    c.originalCreationDate = std::chrono::system_clock::time_point(std::chrono::seconds(1'600'000'000));
    auto editor = makeEditor({a, b, c, p});
    SplitMaskConfiguration split = editor->renderController().splitMaskConfig();
    // A non-default split mask gives the run something to switch off while encoding and to put
    // back afterwards.
    split.enabled = true;
    split.position = 0.3;
    editor->renderController().setSplitMaskConfig(split);

    auto model = makeModel();
    fastSettings(*model);
    std::vector<int> indices;
    std::vector<double> progress;
    // Starts true and is cleared by any violation. The later check that progress held 0.5 shows
    // that the callback really ran in mid-encode.
    bool splitOffWhileEncoding = true;
    auto watch = model->changed.connect([&] {
        // Index 0 means that no item is being exported, and one state can be signalled many times,
        // so just the changes are recorded. Two videos should leave {1, 2}.
        if (model->currentExportIndex() > 0 &&
            (indices.empty() || indices.back() != model->currentExportIndex()))
            indices.push_back(model->currentExportIndex());
        if (progress.empty() || progress.back() != model->progress())
            progress.push_back(model->progress());
        const bool encoding = model->progress() > 0 && model->progress() < 1;
        if (encoding && editor->renderController().splitMaskConfig().enabled)
            splitOffWhileEncoding = false;
    });

    model->startVideoExport(editor, std::vector{b, p, c});
    // Nothing has been pumped yet, so the loading state, the total and the awake hold must all be
    // set inside startVideoExport. The photo does not count towards the total.
    EXPECT_EQ(model->viewState(), ViewState::loading);
    EXPECT_EQ(model->totalExports(), 2);
    EXPECT_EQ(awakeHolds, 1);
    model->startVideoExport(editor, std::vector{a});
    EXPECT_EQ(model->totalExports(), 2) << "a second start changes nothing";
    const auto events = recorder->events();
    // One event for two start calls: the ignored second start reports nothing either.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "export_video_start");
    EXPECT_EQ(std::get<std::int64_t>(events[0].parameters->at("itemCount")), 2);

    ASSERT_TRUE(waitIdle(*model));
    ASSERT_EQ(model->viewState(), ViewState::done)
        << (model->exportError() ? model->exportError()->description() : "");
    EXPECT_EQ(indices, (std::vector<int>{1, 2}));
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.front(), 0.0);
    // Progress covers the whole batch instead of restarting for each file. With two videos the
    // first ends at 0.5 and the second at 1.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.5), progress.end());
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_EQ(model->currentExportIndex(), 0);
    EXPECT_EQ(model->totalExports(), 0);
    EXPECT_EQ(awakeHolds, 0);
    EXPECT_TRUE(splitOffWhileEncoding);

    ASSERT_EQ(model->exportedURLs().size(), 2u);
    EXPECT_EQ(model->savedURL(), model->exportedURLs()[0]);
    for (const auto& file : model->exportedURLs()) {
        auto info = probeAsset(file);
        ASSERT_TRUE(info) << file;
        EXPECT_EQ(info->videoTracks.front().codecName, "h264");
    }
    // Dates: the file's own date for b, the medium's for c; no location anywhere.
    ASSERT_EQ(model->originalCreationDates().size(), 2u);
    EXPECT_TRUE(model->originalCreationDates()[0].has_value());
    EXPECT_EQ(model->originalCreationDates()[1], c.originalCreationDate);
    EXPECT_EQ(model->originalLocations(),
              (std::vector<std::optional<GeoLocation>>{std::nullopt, std::nullopt}));

    // The run moves the editor through b and c, so the starting index must be selected again. That
    // medium has to load once more, which is why readiness is pumped for below.
    EXPECT_EQ(editor->currentIndex(), 0);
    EXPECT_EQ(editor->renderController().splitMaskConfig(), split);
    EXPECT_TRUE(test::pumpUntil(dispatcher, [&] { return editor->ready(); }));

    // The next start deletes this run's files.
    const auto previous = model->exportedURLs();
    model->startVideoExport(editor, std::vector{a});
    // Checked before any pumping, so the old files must go inside the start call and not when the
    // new run ends.
    for (const auto& file : previous)
        EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(waitIdle(*model));
}

TEST_F(ExportAVideoViewModelTest, ACroppedEditExportsTheCropsRegionAtTheCropsSize) {
    const Rgb red{200, 40, 40}, green{40, 200, 40}, blue{40, 40, 200}, white{220, 220, 220};
    const auto grid =
        videoMedium(writeGridClip(dir / "grid.mp4", 128, 64, {red, green, blue, white}), "grid");
    struct Spot {
        int x, y;
        Rgb colour;
    };
    // The crop is an origin and a size in fractions of the 128 x 64 source. The centre crop starts
    // at (32, 16) and is 64 x 32, so the four colours meet at its middle, and the spots keep clear
    // of that edge.
    struct Case {
        const char* name;
        const char* file;
        RectF crop;
        int width, height;
        std::vector<Spot> spots;
    };
    // Each crop's aspect differs from the 2:1 source's.
    const Case cases[] = {
        {"right half", "right", RectF{{0.5, 0}, {0.5, 1}}, 64, 64, {{32, 12, green}, {32, 52, white}}},
        {"bottom half", "bottom", RectF{{0, 0.5}, {1, 0.5}}, 128, 32, {{24, 16, blue}, {104, 16, white}}},
        {"centre",
         "centre",
         RectF{{0.25, 0.25}, {0.5, 0.5}},
         64,
         32,
         {{10, 6, red}, {54, 6, green}, {10, 26, blue}, {54, 26, white}}},
    };
    auto editor = makeEditor({grid});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One editor serves all the cases, so each crop must replace the last. If they stacked,
        // the bottom half taken after the right half would be 64 x 32 instead of 128 x 32.
        editor->applyCrop(c.crop, std::nullopt, std::nullopt);
        auto model = makeModel();
        fastSettings(*model);
        model->startVideoExport(editor, std::vector{grid});
        ASSERT_TRUE(waitIdle(*model));
        ASSERT_EQ(model->viewState(), ViewState::done)
            << (model->exportError() ? model->exportError()->toError().detail : "");
        ASSERT_EQ(model->exportedURLs().size(), 1u);
        const PixelBuffer frame = firstFrame(model->exportedURLs()[0]);
        // Written before the size assertions, so the picture is there to look at even when they
        // fail; no check reads it.
        test::writePhoto(test::outputDir("video-export") / (std::string("crop-") + c.file + ".png"), frame);
        ASSERT_EQ(frame.width(), c.width);
        ASSERT_EQ(frame.height(), c.height);
        for (const Spot& spot : c.spots) {
            const Rgb got = colourAt(frame, spot.x, spot.y);
            // A tolerance of 24 absorbs the loss from two lossy encodes but still tells a channel
            // of 40 from one of 200.
            EXPECT_NEAR(got.r, spot.colour.r, 24) << spot.x << "," << spot.y;
            EXPECT_NEAR(got.g, spot.colour.g, 24) << spot.x << "," << spot.y;
            EXPECT_NEAR(got.b, spot.colour.b, 24) << spot.x << "," << spot.y;
        }
    }
}

TEST_F(ExportAVideoViewModelTest, AnHlgClipExportedSdrIsConvertedAndExportedHdrIsKept) {
    // Neutral HLG signals of 50 % (left) and 75 % (right). The 75 % signal is
    // the SDR reference white (BT.2408); the 50 % one is scene light 1/12,
    // 0.3145 of that white, which the BT.709 OETF encodes as 0.554 (141).
    const Rgb half{128, 128, 128}, reference{191, 191, 191};
    const auto clip =
        videoMedium(writeGridClip(dir / "hlg.mp4", 64, 32, {half, reference, half, reference}, true), "hlg");
    // The expected greys are code values in the exported file. For SDR, 0.554 * 255 is about 141
    // and the reference white becomes 255; for HDR both keep their source values.
    struct Case {
        bool useHDR;
        ColorTags tags;
        int half, reference;
    };
    // Before, the SDR export kept the HLG code values 128 and 191 and only re-tagged them.
    const Case cases[] = {{false, rec709ColorTags(), 141, 255}, {true, rec2020HlgColorTags(), 128, 191}};
    auto editor = makeEditor({clip});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useHDR ? "HDR" : "SDR");
        editor->setUseHDR(c.useHDR);
        // Lets work queued by the HDR switch run before the export starts.
        dispatcher.runReady();
        auto model = makeModel();
        fastSettings(*model); // H.264 is forced to HEVC for HDR
        model->startVideoExport(editor, std::vector{clip});
        ASSERT_TRUE(waitIdle(*model));
        ASSERT_EQ(model->viewState(), ViewState::done)
            << (model->exportError() ? model->exportError()->toError().detail : "");
        ASSERT_EQ(model->exportedURLs().size(), 1u);
        const fs::path file = model->exportedURLs()[0];
        auto info = probeAsset(file);
        ASSERT_TRUE(info);
        // Tags and pixels are checked together, since either alone could be right in a file whose
        // colours display wrongly.
        EXPECT_EQ(info->videoTracks.front().colorTags, c.tags);
        const PixelBuffer frame = firstFrame(file);
        ASSERT_EQ(frame.width(), 64);
        // x = 12 and x = 52 lie well inside the left and right halves, away from the edge at x =
        // 32 where compression mixes the two greys.
        EXPECT_NEAR(greyAt(frame, 12, 16), c.half, 6);
        EXPECT_NEAR(greyAt(frame, 52, 16), c.reference, 6);
    }
}

TEST_F(ExportAVideoViewModelTest, CancelDuringTheSecondOfThreeLeavesNoFilesAndTheEditorAsItWas) {
    const auto a = clip("a.mp4", 20);
    const auto b = clip("b.mp4", 150); // long enough to be caught mid-way
    const auto c = clip("c.mp4", 20);
    // Starting at index 1 tells restoring the user's medium apart from merely going back to the
    // first one.
    auto editor = makeEditor({a, b, c}, 1);
    SplitMaskConfiguration split = editor->renderController().splitMaskConfig();
    split.enabled = true;
    editor->renderController().setSplitMaskConfig(split);

    auto model = makeModel();
    VideoExportSettings settings;
    settings.codec = ExportConfig::Codec::hevc; // slow enough to be caught mid-way
    model->setExportSettings(settings);
    model->startVideoExport(editor, std::vector{a, b, c});
    // Waits for 2 or more, so a run that has already moved on to the third clip fails the next
    // line straight away instead of waiting for the timeout.
    ASSERT_TRUE(test::pumpUntil(dispatcher, [&] { return model->currentExportIndex() >= 2; }));
    EXPECT_EQ(model->currentExportIndex(), 2);
    model->cancelExport(false);

    // cancelExport has to reset all of this before it returns, as nothing is pumped until the file
    // check below. Only the removal of files may finish later.
    EXPECT_EQ(model->viewState(), ViewState::exportPage);
    EXPECT_FALSE(model->isRunning());
    EXPECT_TRUE(model->exportedURLs().empty());
    EXPECT_FALSE(model->savedURL());
    EXPECT_EQ(model->progress(), 0.0);
    EXPECT_EQ(model->totalExports(), 0);
    EXPECT_FALSE(model->exportError());
    EXPECT_EQ(editor->currentIndex(), 1);
    EXPECT_EQ(editor->renderController().splitMaskConfig(), split);
    EXPECT_EQ(awakeHolds, 0);
    // The encode in flight stops and leaves nothing; neither does the first target.
    EXPECT_TRUE(test::pumpUntil(dispatcher, [&] { return exportFolderFiles().empty(); }));
    // The folder is looked at again once the model is gone, which would catch a file written late
    // by the cancelled encode.
    model.reset();
    EXPECT_TRUE(exportFolderFiles().empty());
}

TEST_F(ExportAVideoViewModelTest, AMediumThatNeverLoadsFailsTheRunWithTheAlertsError) {
    const auto a = clip("a.mp4");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // editor opens the file.
    std::ofstream(dir / "broken.mp4") << "not a video";
    const auto broken = videoMedium(dir / "broken.mp4", "broken");
    auto editor = makeEditor({a, broken});

    auto model = makeModel();
    fastSettings(*model);
    // The good clip goes first, so there is already a finished export for the failure to clean up.
    model->startVideoExport(editor, std::vector{a, broken});
    ASSERT_TRUE(waitIdle(*model));
    // A failed video run returns to the export page by itself with the error still set;
    // cancelExport then clears the error. A failed still stays in loading until it is cancelled.
    EXPECT_EQ(model->viewState(), ViewState::exportPage);
    ASSERT_TRUE(model->exportError());
    EXPECT_EQ(model->exportError()->kind(), VideoExportError::Kind::Unknown);
    EXPECT_TRUE(model->exportedURLs().empty());
    EXPECT_TRUE(exportFolderFiles().empty()) << "the first target's file is deleted";
    EXPECT_EQ(editor->currentIndex(), 0);

    model->cancelExport(false); // the alert's acknowledgement after a video
    EXPECT_FALSE(model->exportError());
    EXPECT_EQ(model->viewState(), ViewState::exportPage);
}

// ---- Still -----------------------------------------------------------------------------

TEST_F(ExportAVideoViewModelTest, TheStillIsTheExactFrameUprightAtFullSize) {
    const auto rotated = videoMedium(writeIndexedClip(dir / "turned.mp4", 64, 36, 40, 90), "turned");
    auto editor = makeEditor({rotated});
    SplitMaskConfiguration split = editor->renderController().splitMaskConfig();
    split.enabled = true;
    editor->renderController().setSplitMaskConfig(split);
    std::atomic<bool> sought = false;
    // An exact seek matters here: one frame off would give 175 or 185, outside the tolerance of 2
    // around 180. The flag is atomic, so it can be polled whichever thread calls the completion.
    editor->videoPlayer()->seek(3.2, SeekTolerance::exact(), [&](bool) { sought = true; });
    ASSERT_TRUE(test::pumpUntil(dispatcher, [&] { return sought.load(); }));

    auto model = makeModel();
    model->startStillExport(editor);
    EXPECT_EQ(model->viewState(), ViewState::loading);
    EXPECT_TRUE(model->exportingStill());
    EXPECT_EQ(model->totalExports(), 1);
    ASSERT_TRUE(waitIdle(*model));
    ASSERT_EQ(model->viewState(), ViewState::stillImage)
        << (model->exportError() ? model->exportError()->toError().detail : "");
    EXPECT_EQ(model->totalExports(), 0);
    // A still is reported through savedURL() alone; exportedURLs() stays empty, though the date
    // and location lists have one entry each.
    EXPECT_TRUE(model->exportedURLs().empty());
    ASSERT_TRUE(model->savedURL());
    EXPECT_TRUE(model->savedURL()->filename().string().starts_with("Velisto_exported_still_"));
    EXPECT_EQ(model->savedURL()->extension(), ".heic");
    EXPECT_EQ(model->originalCreationDates().size(), 1u);
    EXPECT_EQ(model->originalLocations().size(), 1u);
    EXPECT_EQ(editor->renderController().splitMaskConfig(), split) << "the editor's split is left alone";
    const auto events = recorder->events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "export_image_start");
    EXPECT_EQ(std::get<std::string>(events[0].parameters->at("source")), "video_still");

    auto source = ImageSource::open(*model->savedURL());
    ASSERT_TRUE(source);
    auto pixels = source->decode();
    ASSERT_TRUE(pixels);
    // The file's own values, in the video's colours (no conversion for display).
    const PixelBuffer rgba = *convertPixelFormat(*pixels, PixelFormat::RGBA8);
    ASSERT_EQ(rgba.width(), 36);
    ASSERT_EQ(rgba.height(), 64);
    // Frame 32 is grey 180 (its neighbours 175 and 185); the stored top-left
    // marker is at the top right once turned.
    EXPECT_NEAR(greyAt(rgba, 10, 40), 180, 2);
    // The marker covers x = 28 to 35 of the 36-pixel width after the turn, so (33, 2) is white.
    // The opposite corner shows the plain grey of 180, under the limit of 200.
    EXPECT_GT(greyAt(rgba, 33, 2), 230);
    EXPECT_LT(greyAt(rgba, 2, 2), 200);

    // A second still on this page is ignored; after leaving it, it gets a new
    // name and removes the first.
    const fs::path first = *model->savedURL();
    // The start is refused while the still's page is showing. Moving to the menu is what allows
    // another, and that start deletes the first file before anything is pumped.
    model->startStillExport(editor);
    EXPECT_EQ(model->viewState(), ViewState::stillImage);
    model->setViewState(ViewState::menu);
    model->startStillExport(editor);
    EXPECT_FALSE(fs::exists(first));
    ASSERT_TRUE(waitIdle(*model));
    ASSERT_TRUE(model->savedURL());
    EXPECT_NE(*model->savedURL(), first);
    EXPECT_EQ(stillFiles().size(), 1u);
}

TEST_F(ExportAVideoViewModelTest, ACancelledStillLeavesNoFileAndAFailedOneReturnsToTheMenu) {
    const auto a = clip("a.mp4");
    const auto p = photoMedium(test::writePhoto(dir / "p.png", test::solidBuffer(8, 8, 90, 90, 90)), "p");
    auto editor = makeEditor({a, p});
    auto model = makeModel();

    model->startStillExport(editor);
    // Passing exportingStill() tells cancelExport which page to return to: the menu for a still,
    // the export page for videos.
    model->cancelExport(model->exportingStill());
    EXPECT_EQ(model->viewState(), ViewState::menu);
    EXPECT_FALSE(model->isRunning());
    // The worker's late outcome is dropped and its file deleted.
    dispatcher.post([] {});
    model.reset(); // joins the worker; the dropped outcome never lands
    EXPECT_TRUE(stillFiles().empty());

    // No video in the player: the still fails, the page waits for the alert.
    editor->selectInput(1, true);
    ASSERT_TRUE(test::pumpUntil(dispatcher, [&] { return editor->ready(); }));
    model = makeModel();
    model->startStillExport(editor);
    ASSERT_TRUE(waitIdle(*model));
    ASSERT_TRUE(model->exportError());
    EXPECT_EQ(model->exportError()->kind(), VideoExportError::Kind::Unknown);
    // The failure leaves the page in loading and exportingStill() still true, so the cancel below,
    // which stands for dismissing the alert, leads back to the menu.
    EXPECT_EQ(model->viewState(), ViewState::loading);
    EXPECT_EQ(model->totalExports(), 0);
    model->cancelExport(model->exportingStill());
    EXPECT_EQ(model->viewState(), ViewState::menu);
    EXPECT_TRUE(stillFiles().empty());
}

} // namespace
} // namespace velisto

namespace velisto {
namespace {

// Covers the two ways to have no picture: with no item the capture reports its own error, and with
// an unreadable item it passes on the decoder's.
TEST(StillFrameCaptureTest, NoItemIsAssetNotFoundAndDecoderErrorsComeBackUnchanged) {
    auto none = captureStillImage(std::nullopt, 0);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().domain, kStillImageErrorDomain);
    EXPECT_EQ(none.error().code, static_cast<int>(StillImageError::assetNotFound));

    // The folder exists but the file does not, so the error arises when the decoder opens it. Its
    // media domain must survive, so that callers can see the real cause.
    auto missing = captureStillImage(test::makeTempDir("capture") / "missing.mp4", 1.0);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().domain, kMediaErrorDomain)
        << "the decoder's own error, not imageGenerationFailed";
}

} // namespace
} // namespace velisto
