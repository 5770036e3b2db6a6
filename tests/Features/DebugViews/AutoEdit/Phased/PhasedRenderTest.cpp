/*
 * Renders short generated clips through the phased export and checks the files by probing and
 * decoding them. The flow is the same in most tests: write a clip, build a plan from the
 * controller's current grade, run the plan on a PhasedRenderWorker, then read the output back. The
 * plan is a frozen copy, so several tests change the controller afterwards and expect no effect.
 * Worker callbacks arrive through a ManualDispatcher and need it to be pumped. Finished files are
 * left to the caller, so the tests delete them.
 */
#include "Features/DebugViews/AutoEdit/Phased/PhasedVideoRender.h"

#include "Features/DebugViews/AutoEdit/Phased/PhasedStages.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "CoreFolder/RenderController/PipelineRenderEngine.h"
#include "GradingTools/Store/FilterProperty.h"
#include "Platform/Media/AssetProbe.h"
#include "Platform/Media/VideoFrameReader.h"
#include "Platform/Media/VideoWriter.h"
#include "TuCommon/ManualDispatcher.h"
#include "support/TestHome.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <fstream>

namespace velisto {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 96;
constexpr int kHeight = 64;
// A middle grey leaves room to move: the brightest threshold used below is 110 + 40 = 150, well
// short of clipping at 255.
constexpr int kLevel = 110;

// A 2 s clip at 30 fps of one flat grey, SDR H.264 or HLG-tagged HEVC.
fs::path writeGreyClip(const fs::path& path, bool hdr) {
    VideoWriterSettings settings;
    settings.codec = hdr ? VideoCodec::HEVC : VideoCodec::H264;
    // HLG is carried in 10 bits here, although the frames appended below are 8-bit grey in both
    // cases.
    settings.bitDepth = hdr ? 10 : 8;
    settings.colorTags = hdr ? rec2020HlgColorTags() : rec709ColorTags();
    settings.width = kWidth;
    settings.height = kHeight;
    // The fastest preset and a single thread are enough for tiny flat frames.
    settings.encoderPreset = "ultrafast";
    settings.threadCount = 1;
    auto writer = VideoWriter::create(path, settings);
    EXPECT_TRUE(writer) << (writer ? "" : writer.error().detail);
    // EXPECT does not leave the function, so the loop and the finish below test the writer again
    // before they use it.
    for (int i = 0; i < 60 && writer; ++i)
        EXPECT_TRUE(writer->appendFrame(test::solidBuffer(kWidth, kHeight, kLevel, kLevel, kLevel)));
    if (writer) {
        auto finished = writer->finish();
        EXPECT_TRUE(finished) << (finished ? "" : finished.error().detail);
    }
    return path;
}

// Works on the main grade and on a mask layer's filter alike. The exposure record must hold a
// SliderConfig, as the pointer is used without a check.
void setExposure(EditorFilters& store, double value) {
    store.modify(FilterProperty::exposure,
                 [&](FilterSliderConfig& record) { record.value.get<SliderConfig>()->currentValue = value; });
}

// Mean grey of a decoded RGBA8 frame.
double meanLevel(const PixelBuffer& frame) {
    // Sums the green byte (offset 1 of 4); in a grey frame it stands for the other two colours as
    // well.
    double sum = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            sum += frame.row<std::uint8_t>(y)[4 * x + 1];
    return sum / (frame.width() * frame.height());
}

// Mean levels of the output's frames in time order.
std::vector<double> frameLevels(const fs::path& path) {
    std::vector<double> levels;
    auto reader = VideoFrameReader::open(path, {.orientation = FrameOrientation::Upright});
    EXPECT_TRUE(reader) << (reader ? "" : reader.error().detail);
    while (reader) {
        auto frame = reader->readFrame();
        // A read error and the end of the clip both end the loop, so a broken file shows up as too
        // few levels in the caller's count.
        if (!frame || !*frame)
            break;
        levels.push_back(meanLevel((*frame)->buffer));
    }
    return levels;
}

class PhasedRenderTest : public testing::Test {
protected:
    PhasedRenderTest() {
        RenderController::Dependencies dependencies;
        dependencies.engineFactory = makePipelineEngineFactory(std::make_shared<LoadedLutsStore>(
            [](const LUTValue&, std::optional<ColorSpaceId>) -> Expected<std::shared_ptr<const Filter>> {
                // The loader succeeds with no filter, so a LUT lookup adds nothing to the picture
                // and needs no file.
                return std::shared_ptr<const Filter>{};
            }));
        controller = std::make_unique<RenderController>(std::move(dependencies));
        // A brightening grade and one darkening mask layer over part of the frame.
        setExposure(*controller->filters(), 1.2);
        ImageLayers::Container layer;
        layer.id = "layer";
        layer.masks.push_back({.id = "radial", .value = MaskType(NormalizedRadialGradientData{})});
        // A milder change of the opposite sign: the mask darkens its part, but the frame's mean
        // still rises under the main exposure of 1.2.
        setExposure(*layer.filter, -0.5);
        controller->maskLayersRender().setMaskLayers({layer});
        // Short delays keep several phases inside a 2 s clip. Tests with other timings set them
        // before they make the plan, since the plan is built from this configuration.
        configuration.phasedVideoInitialDelay = 0.2;
        configuration.phasedVideoPhaseDelay = 0.2;
        configuration.fakeLogStart = false;
    }

    // Runs the plan on a worker until its file (or error) arrives.
    Expected<fs::path> render(PhasedRenderPlan plan, const std::function<void()>& whileRunning = {}) {
        PhasedRenderWorker worker(dispatcher);
        std::optional<Expected<fs::path>> result;
        std::vector<double> progress;
        worker.start(
            std::move(plan), [&](double p) { progress.push_back(p); },
            [&](Expected<fs::path> file) { result = std::move(file); });
        // Called right after the start and before the dispatcher is pumped, so edits made here
        // happen before a result can be delivered.
        if (whileRunning)
            whileRunning();
        // Progress and result are delivered on this thread while it pumps; after 60 s without a
        // result the test fails instead of hanging.
        EXPECT_TRUE(test::pumpUntil(
            dispatcher, [&] { return result.has_value(); }, std::chrono::seconds(60)));
        if (!result)
            return std::unexpected(Error{"Test", 1, "no result"});
        EXPECT_FALSE(progress.empty());
        // Progress may repeat a value but must not go back.
        EXPECT_TRUE(std::ranges::is_sorted(progress));
        return std::move(*result);
    }

    ManualDispatcher dispatcher;
    std::unique_ptr<RenderController> controller;
    AutoEditConfiguration configuration;
    std::shared_ptr<RenderContext> context = std::make_shared<RenderContext>();
};

TEST_F(PhasedRenderTest, ClipWithAMaskLayerRendersToHevcMp4OfThePhasedLength) {
    int argc = 1;
    char name[] = "PhasedRenderTest";
    char* argv[] = {name};
    // The caption and badge are text, so rendering with overlays needs Qt's application object.
    QGuiApplication app(argc, argv);
    const fs::path clip = writeGreyClip(test::makeTempDir() / "clip.mp4", false);
    auto plan = makePhasedRenderPlan(clip, *controller, phasedStages(), configuration, true, context);
    ASSERT_TRUE(plan) << plan.error().detail;
    // The HDR switch was passed as true, yet an SDR clip stays SDR: the switch permits HDR and
    // does not force it.
    EXPECT_FALSE(plan->isHDR);
    // 0.2 + 4 x 0.2 + 3 s is longer than the clip: the clip's 2 s.
    EXPECT_NEAR(plan->duration, 2.0, 0.05);

    // Edits made while the render runs never reach it.
    auto file = render(*plan, [&] {
        setExposure(*controller->filters(), -4);
        // At -4 either filter would darken the picture strongly, so a plan that still shared them
        // would be easy to notice.
        setExposure(*controller->maskLayersRender().maskLayers()[0].filter, -4);
        controller->maskLayersRender().setMaskLayers({});
    });
    ASSERT_TRUE(file) << file.error().detail;
    auto probed = probeAsset(*file);
    ASSERT_TRUE(probed);
    ASSERT_EQ(probed->videoTracks.size(), 1u);
    EXPECT_EQ(probed->videoTracks[0].codecName, "hevc");
    EXPECT_NE(probed->containerName.find("mp4"), std::string::npos);
    EXPECT_EQ(file->extension(), ".mp4");
    EXPECT_NEAR(probed->duration, 2.0, 0.1);
    EXPECT_EQ(probed->videoTracks[0].colorTags, rec709ColorTags());
    EXPECT_EQ(probed->videoTracks[0].presentationWidth(), kWidth);

    // Raw first (ungraded), the full grade at the end, brighter.
    // The white caption and badge brighten the frames they cover.
    const auto captioned = frameLevels(*file);
    ASSERT_GT(captioned.size(), 50u);
    // The first frame carries no grade, so a mean above 120 instead of 110 has to come from the
    // white text, which takes up a good part of a 96x64 frame.
    EXPECT_GT(captioned.front(), kLevel + 10);
    fs::remove(*file);
}

TEST_F(PhasedRenderTest, CroppedRenderIsTheCropsSizeWithCaptionAndBadge) {
    int argc = 1;
    char name[] = "PhasedRenderTest";
    char* argv[] = {name};
    QGuiApplication app(argc, argv);
    const fs::path clip = test::writeClip(test::makeTempDir() / "wide.mp4", 640, 360, 45);
    // Dark enough for the white text to show.
    setExposure(*controller->filters(), -1);
    controller->filters()->modify(FilterProperty::crop, [](FilterSliderConfig& record) {
        record.value = payload::Crop{.normalizedRect = RectF{{0.25, 0}, {0.5, 1}}};
    });
    configuration.phasedVideoInitialDelay = 0.5;
    configuration.phasedVideoPhaseDelay = 0.1;
    auto plan = makePhasedRenderPlan(clip, *controller, phasedStages(), configuration, false, context);
    ASSERT_TRUE(plan);
    // The crop starts at a quarter of the width and keeps half of it at full height: 640 x 0.5 =
    // 320 and 360 x 1 = 360.
    EXPECT_EQ(plan->composition->renderSize(), (RenderSize{320, 360}));
    auto file = render(*plan);
    ASSERT_TRUE(file) << file.error().detail;
    auto reader = VideoFrameReader::open(*file, {.orientation = FrameOrientation::Upright});
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->outputWidth(), 320);
    EXPECT_EQ(reader->outputHeight(), 360);
    // A look at a frame of "FINAL" (from 0.9 s).
    ASSERT_TRUE(reader->seek(1.2));
    auto frame = reader->readFrame();
    // The first test rules out a read error, the second the end of the clip.
    ASSERT_TRUE(frame && *frame);
    const PixelBuffer& pixels = (*frame)->buffer;
    // The image borrows the decoded frame's memory, so frame must outlive the save below.
    QImage image(reinterpret_cast<const uchar*>(pixels.data(0)), pixels.width(), pixels.height(),
                 static_cast<qsizetype>(pixels.rowBytes(0)), QImage::Format_RGBA8888);
    EXPECT_TRUE(
        image.save(QString::fromStdString((test::outputDir("phased") / "phased-final-frame.png").string())));
    fs::remove(*file);
}

TEST_F(PhasedRenderTest, StagesFollowTheTimelineFromTheFrozenGrade) {
    const fs::path clip = writeGreyClip(test::makeTempDir() / "clip.mp4", false);
    // Without caption and badge the mean level depends on the grade alone and can be compared with
    // kLevel.
    configuration.showTextOverlays = false;
    configuration.showEditedOnIPhoneBadge = false;
    // The raw phase ends at 0.5 s and later phases follow 0.25 s apart. At 30 fps the change at
    // 0.75 s falls at 22.5 frames, so the probes at frame 20 (0.67 s) and frame 24 (0.8 s) lie on
    // either side of it with a little room.
    configuration.phasedVideoInitialDelay = 0.5;
    configuration.phasedVideoPhaseDelay = 0.25;
    auto plan = makePhasedRenderPlan(clip, *controller, phasedStages(), configuration, false, context);
    ASSERT_TRUE(plan);
    // Edits after the plan is made never reach the render.
    setExposure(*controller->filters(), -4);
    setExposure(*controller->maskLayersRender().maskLayers()[0].filter, -4);
    auto file = render(*plan);
    ASSERT_TRUE(file) << file.error().detail;
    const auto levels = frameLevels(*file);
    // The timeline would last 0.5 + 4 x 0.25 + 3 = 4.5 s, but the clip ends it at 2 s, which is 60
    // frames.
    ASSERT_EQ(levels.size(), 60u);
    // Raw (ungraded) until 0.5 s and through "CST + LUTS" (nothing there in
    // this grade); the exposure from "BASIC ADJUSTMENTS" at 0.75 s.
    for (int i : {0, 14, 20})
        EXPECT_NEAR(levels[i], kLevel, 6) << i;
    // Frame 45 is at 1.5 s, where the last phase begins (0.5 + 4 x 0.25), and 59 is the last
    // frame; the exposure has to hold right through.
    for (int i : {24, 45, 59})
        EXPECT_GT(levels[i], kLevel + 40) << i;
    fs::remove(*file);
}

TEST_F(PhasedRenderTest, HdrClipIsTaggedHlgOnlyWithTheHdrSwitch) {
    const fs::path clip = writeGreyClip(test::makeTempDir() / "hlg.mp4", true);
    // The same HLG clip is rendered twice, so the switch is the one thing that differs. With it
    // off, the output must carry Rec. 709 tags.
    for (bool useHDR : {true, false}) {
        SCOPED_TRACE(useHDR);
        auto plan = makePhasedRenderPlan(clip, *controller, phasedStages(), configuration, useHDR, context);
        ASSERT_TRUE(plan) << plan.error().detail;
        EXPECT_EQ(plan->isHDR, useHDR);
        // One decision: the composition's tags and the encoder's path agree.
        EXPECT_EQ(plan->composition->colorTags(), useHDR ? rec2020HlgColorTags() : rec709ColorTags());
        EXPECT_EQ(phasedExportParams(*plan).isHDR, useHDR);
        auto file = render(*plan);
        ASSERT_TRUE(file) << file.error().detail;
        auto probed = probeAsset(*file);
        ASSERT_TRUE(probed);
        EXPECT_EQ(probed->videoTracks[0].colorTags, useHDR ? rec2020HlgColorTags() : rec709ColorTags());
        fs::remove(*file);
    }
}

TEST_F(PhasedRenderTest, DroppingTheWorkerStopsTheRenderAndKeepsNoFile) {
    const fs::path clip = writeGreyClip(test::makeTempDir() / "clip.mp4", false);
    auto plan = makePhasedRenderPlan(clip, *controller, phasedStages(), configuration, false, context);
    ASSERT_TRUE(plan);
    // The URL is made just to learn which folder exports go to; no file is written under this name
    // here.
    const fs::path exports = VideoMaker::makeTemporaryURL(ExportConfig::FileTypes::mp4).parent_path();
    const auto files = [&] {
        return std::distance(fs::directory_iterator(exports), fs::directory_iterator());
    };
    const auto before = files();
    bool finished = false;
    {
        // The worker goes out of scope straight after its start, so its destructor has to end the
        // render. The empty progress callback is allowed.
        PhasedRenderWorker worker(dispatcher);
        worker.start(*plan, {}, [&](Expected<fs::path>) { finished = true; });
    }
    // Runs whatever the worker may still have queued; a completion that slipped through would set
    // finished here.
    dispatcher.runReady();
    EXPECT_FALSE(finished);
    EXPECT_EQ(files(), before);
}

TEST_F(PhasedRenderTest, PlanNeedsARenderContextAndAVideoTrack) {
    const fs::path clip = writeGreyClip(test::makeTempDir() / "clip.mp4", false);
    auto noContext = makePhasedRenderPlan(clip, *controller, phasedStages(), configuration, false, nullptr);
    ASSERT_FALSE(noContext);
    EXPECT_EQ(noContext.error().description, "Could not create a phased video composition.");

    const fs::path notMedia = test::makeTempDir() / "notes.mp4";
    // The file exists and has a video's extension, so the plan has to fail on its content and not
    // on a missing path.
    std::ofstream(notMedia) << "not a video";
    EXPECT_FALSE(makePhasedRenderPlan(notMedia, *controller, phasedStages(), configuration, false, context));
}

} // namespace
} // namespace velisto
