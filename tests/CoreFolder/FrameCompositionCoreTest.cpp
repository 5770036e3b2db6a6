#include "CoreFolder/Core/FrameCompositionCore.h"

#include "CoreFolder/LUTRender/LoadedLutsStore.h"
#include "CoreFolder/RenderController/PipelineRenderEngine.h"
#include "CoreFolder/RenderController/RenderController.h"
#include "Platform/ImageCore/PixelConversion.h"
#include "Platform/Media/VideoFrameReader.h"
#include "Platform/Media/VideoWriter.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace velisto {
namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 8;

int levelOf(int frame) {
    return 40 + frame * 20;
}

// A tiny H.264 clip of flat grey frames, one level per frame.
fs::path writeClip(const fs::path& path, int width = 64, int height = 48, int rotation = 0) {
    VideoWriterSettings settings;
    settings.codec = VideoCodec::H264;
    settings.container = ContainerFormat::MP4;
    settings.width = width;
    settings.height = height;
    settings.frameRateNumerator = 10;
    settings.rotationDegrees = rotation;
    settings.encoderPreset = "ultrafast";
    settings.threadCount = 1;
    auto writer = VideoWriter::create(path, settings);
    EXPECT_TRUE(writer) << (writer ? "" : writer.error().detail);
    for (int i = 0; i < kFrames; ++i) {
        auto frame = PixelBuffer::make(PixelFormat::RGBA8, width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                auto* p = frame->row<std::uint8_t>(y) + 4 * x;
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(levelOf(i));
                p[3] = 255;
            }
        EXPECT_TRUE(writer->appendFrame(*frame));
    }
    EXPECT_TRUE(writer->finish());
    return path;
}

double meanGreen(const PixelBuffer& frame) {
    auto rgba = convertPixelFormat(frame, PixelFormat::RGBA8);
    double sum = 0;
    for (int y = 0; y < rgba->height(); ++y)
        for (int x = 0; x < rgba->width(); ++x)
            sum += rgba->row<std::uint8_t>(y)[4 * x + 1];
    return sum / (rgba->width() * rgba->height());
}

std::vector<double> frameLevels(const fs::path& clip) {
    auto reader =
        VideoFrameReader::open(clip, VideoReaderOptions{PixelFormat::RGBA8, FrameOrientation::Upright});
    EXPECT_TRUE(reader);
    std::vector<double> levels;
    while (true) {
        auto frame = reader->readFrame();
        if (!frame || !*frame)
            break;
        levels.push_back(meanGreen((*frame)->buffer));
    }
    return levels;
}

void setExposure(EditorFilters& store, double fractionOfUpper) {
    store.modify(FilterProperty::exposure, [&](FilterSliderConfig& record) {
        SliderConfig slider = record.value.sliderValue();
        slider.currentValue = slider.bounds.upper * fractionOfUpper;
        record.value = slider;
    });
}

class FrameCompositionCoreTest : public ::testing::Test {
protected:
    std::shared_ptr<LoadedLutsStore> luts = std::make_shared<LoadedLutsStore>(LutFilterReader{});
    RenderController controller{RenderController::Dependencies{{}, makePipelineEngineFactory(luts), {}, {}}};
    std::shared_ptr<EditSnapshotChannel> channel = std::make_shared<EditSnapshotChannel>();
    fs::path folder = test::makeTempDir("clips");
};

TEST_F(FrameCompositionCoreTest, ExportGradesEveryFrameFromTheSnapshotOnItsOwnThread) {
    const fs::path clip = writeClip(folder / "clip.mp4");
    setExposure(*controller.filters(), 0.5);
    channel->publish(controller.makeRenderSnapshot());
    // A later edit on the main thread that was not published must not reach the frames.
    setExposure(*controller.filters(), -1.0);

    auto core = FrameCompositionCore::make(clip, makeEditFrameFilter(channel, controller.engineFactory()));
    ASSERT_TRUE(core) << core.error().detail;
    EXPECT_EQ((*core)->renderSize(), (RenderSize{64, 48}));

    std::vector<double> times;
    std::thread::id hookThread;
    ExportSettings settings;
    settings.codec = VideoCodec::H264;
    settings.audio = AudioMode::None;
    settings.encoderPreset = "ultrafast";
    const fs::path graded = folder / "graded.mp4";
    ExportSession session(clip, graded, settings);
    auto hook = (*core)->exportHook();
    session.setFrameHook([&](const PixelBuffer& frame, double seconds) {
        times.push_back(seconds);
        hookThread = std::this_thread::get_id();
        return hook(frame, seconds);
    });
    auto result = std::async(std::launch::async, [&] { return session.run(); }).get();
    ASSERT_TRUE(result) << result.error().detail;
    EXPECT_NE(hookThread, std::this_thread::get_id());
    ASSERT_EQ(times.size(), static_cast<std::size_t>(kFrames));
    for (int i = 0; i < kFrames; ++i)
        EXPECT_NEAR(times[i], i * 0.1, 1e-3);

    const auto before = frameLevels(clip);
    const auto after = frameLevels(graded);
    ASSERT_EQ(before.size(), static_cast<std::size_t>(kFrames));
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < kFrames; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(after[i], before[i] + 8) << "each frame is brightened by its own grade";
        if (i > 0) {
            EXPECT_GT(after[i], after[i - 1]) << "frames keep their order and their own content";
        }
    }
    EXPECT_EQ((*core)->pendingRequestCount(), 0u);
}

TEST_F(FrameCompositionCoreTest, PlayerShowsGradedFrames) {
    const fs::path clip = writeClip(folder / "play.mp4");
    setExposure(*controller.filters(), 0.5);
    channel->publish(controller.makeRenderSnapshot());
    auto core = FrameCompositionCore::make(clip, makeEditFrameFilter(channel, controller.engineFactory()));
    ASSERT_TRUE(core);

    Player player;
    player.setCompositionHook((*core)->exportHook());
    player.replaceItem(clip);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!player.currentFrame() && player.status() != PlayerStatus::Failed &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(player.currentFrame());
    EXPECT_GT(meanGreen(*player.currentFrame()), frameLevels(clip)[0] + 8);
}

TEST_F(FrameCompositionCoreTest, UnpublishedChannelPassesFramesUngraded) {
    auto filter = makeEditFrameFilter(channel, controller.engineFactory());
    const ImagePtr source = Image::constantColor(Color{0.5f, 0.5f, 0.5f, 1})->cropped(Rect{0, 0, 8, 8});
    auto out = filter(FrameCompositionRequest{source, 0, {8, 8}});
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, source);
}

TEST_F(FrameCompositionCoreTest, CancelAllFailsThePendingFrameAndDropsItsResult) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    FrameCompositionCore core(
        AssetInfo{},
        [released](const FrameCompositionRequest& request) -> Expected<ImagePtr> {
            released.wait();
            return request.sourceImage;
        },
        nullptr);
    auto frame = PixelBuffer::make(PixelFormat::RGBA8, 16, 16);
    auto composing = std::async(std::launch::async, [&] { return core.compose(*frame, 0); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (core.pendingRequestCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(core.pendingRequestCount(), 1u);
    core.cancelAllPendingRequests();
    EXPECT_EQ(core.pendingRequestCount(), 0u);
    release.set_value();
    auto result = composing.get();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, static_cast<int>(FrameCompositionErrorCode::cancelled));
}

// A 16 x 8 RGBA8 frame tagged `space`: grey `left` on its left half, `right` on its right.
PixelBuffer halvesFrame(int left, int right, ColorSpaceId space) {
    auto frame = PixelBuffer::make(PixelFormat::RGBA8, 16, 8, space);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            auto* p = frame->row<std::uint8_t>(y) + 4 * x;
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(x < 8 ? left : right);
            p[3] = 255;
        }
    return std::move(*frame);
}

int greyAt(const PixelBuffer& frame, int x, int y) {
    return frame.row<std::uint8_t>(y)[4 * x + 1];
}

TEST(EncoderReadyFrameTest, ACroppedPictureFillsTheSourceAreaInTheOutputsColours) {
    struct Case {
        const char* name;
        bool crop;
        ColorSpaceId frameSpace;
        std::optional<ColorTags> tags;
        int left, right; // the frame's greys
        int expected;    // the composed grey at both ends of a row
    };
    // A 75 % HLG signal is the SDR reference white (BT.2408).
    const Case cases[] = {
        {"the right half stretched over the frame", true, ColorSpaceId::Rec709, rec709ColorTags(), 40, 200,
         200},
        {"HLG frames for an SDR output", false, ColorSpaceId::Rec2020HLG, rec709ColorTags(), 191, 191, 255},
        {"HLG frames for an HLG output", false, ColorSpaceId::Rec2020HLG, rec2020HlgColorTags(), 191, 191,
         191},
        {"no tags: the frame's own colours", false, ColorSpaceId::Rec2020HLG, std::nullopt, 191, 191, 191},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<FrameCompositionRequest> seen;
        FrameCompositionCore core(
            AssetInfo{},
            [&](const FrameCompositionRequest& request) -> Expected<ImagePtr> {
                seen = request;
                const ImagePtr picture =
                    c.crop ? request.sourceImage->cropped(Rect{8, 0, 8, 8}) : request.sourceImage;
                return encoderReadyFrame(picture, request);
            },
            nullptr);
        core.setColorTags(c.tags);
        auto composed = core.compose(halvesFrame(c.left, c.right, c.frameSpace), 0);
        ASSERT_TRUE(composed) << composed.error().detail;
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->frameColorSpace, c.frameSpace);
        EXPECT_EQ(seen->outputColorSpace, c.tags ? colorSpaceForTags(*c.tags) : c.frameSpace);
        ASSERT_EQ(composed->width(), 16);
        EXPECT_NEAR(greyAt(*composed, 0, 4), c.expected, 2);
        EXPECT_NEAR(greyAt(*composed, 15, 4), c.expected, 2);
    }

    // Nothing to do: the picture itself.
    const ImagePtr source = Image::constantColor(Color{0.5f, 0.5f, 0.5f, 1})->cropped(Rect{0, 0, 8, 8});
    const FrameCompositionRequest request{source, 0, {8, 8}, ColorSpaceId::Rec709, ColorSpaceId::Rec709};
    EXPECT_EQ(encoderReadyFrame(source, request), source);
    EXPECT_EQ(encoderReadyFrame(nullptr, request), nullptr);
}

TEST(FrameCompositionSizeTest, EvenSizesOnlyForYCbCrFormats) {
    struct Case {
        RenderSize size;
        PixelFormat format;
        RenderSize expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases{
        {{1919, 1079}, PixelFormat::P010, {1920, 1080}},  {{1919, 1079}, PixelFormat::NV12, {1920, 1080}},
        {{1919, 1079}, PixelFormat::BGRA8, {1919, 1079}}, {{1919, 1079}, PixelFormat::RGBAHalf, {1919, 1079}},
        {{inf, 1079}, PixelFormat::P010, {inf, 1079}},    {{0, 1079}, PixelFormat::P010, {0, 1079}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(evenRenderSize(c.size, c.format), c.expected);
    EXPECT_EQ(compositionPixelFormat(std::nullopt, true), PixelFormat::BGRA8);
    EXPECT_EQ(compositionPixelFormat(PixelFormat::RGBA16, true), PixelFormat::P010);
    EXPECT_EQ(compositionPixelFormat(PixelFormat::RGBA16, false), PixelFormat::RGBAHalf);
    EXPECT_EQ(compositionPixelFormat(PixelFormat::RGBAFloat, true), PixelFormat::RGBAHalf);
    EXPECT_EQ(compositionPixelFormat(PixelFormat::RGBA8, true), PixelFormat::BGRA8);
}

TEST_F(FrameCompositionCoreTest, RotatedTrackContributesItsUprightSize) {
    const fs::path clip = writeClip(folder / "rotated.mp4", 64, 48, 90);
    auto core = FrameCompositionCore::make(clip, {});
    ASSERT_TRUE(core);
    EXPECT_EQ((*core)->renderSize(), (RenderSize{48, 64}));
}

} // namespace
} // namespace velisto
