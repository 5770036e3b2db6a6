// The export sheets' player page on real files: a clip played to its end,
// scrubbed and muted, and the placeholder for a file without video.
#include "CoreFolder/Preview/Views/VideoPlayerPageModel.h"
#include "Platform/Media/VideoWriter.h"
#include "PreviewUiSupport.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>

namespace velisto {
namespace {

// A second of 16-bit mono silence as a WAV file: sound, no pictures.
std::filesystem::path writeSilentWav(const std::filesystem::path& path) {
    // One second at 8000 samples of 2 bytes is 16000 bytes of sound.
    const std::uint32_t rate = 8000, samples = 8000, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk with its
    // header and 8 for the data header make 36, plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: PCM, one channel, the sample rate, bytes per second,
    // bytes per sample frame and bits per sample. The rate and size fields must agree with each
    // other, so a change of width or channels touches several of them.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    const std::vector<char> zeros(bytes, 0);
    out.write(zeros.data(), bytes);
    return path;
}

// Writes 24 identical frames of the test card at 30 per second, 0.8 seconds in all. The file is
// finished before the path is returned, so the player opens a complete clip.
std::filesystem::path writeCardClip(const std::filesystem::path& path) {
    VideoWriterSettings settings;
    settings.codec = VideoCodec::H264;
    settings.width = 320;
    settings.height = 240;
    settings.frameRateNumerator = 30;
    settings.encoderPreset = "ultrafast";
    auto writer = VideoWriter::create(path, settings);
    EXPECT_TRUE(writer);
    const PixelBuffer card = test::testCardBuffer(320, 240);
    for (int i = 0; i < 24; ++i)
        EXPECT_TRUE(writer->appendFrame(card));
    EXPECT_TRUE(writer->finish());
    return path;
}

// The model is a member of the fixture and the page binds to it, so the page has to go before the
// members are destroyed.
class VideoPlayerPageUi : public test::PreviewUi {
protected:
    // The page is unloaded while the harness and the main dispatcher are still in place; the base
    // class then takes both down.
    void TearDown() override {
        unload();
        PreviewUi::TearDown();
    }
    // The fullScreen flag is written into the QML source, while the model is handed over as a
    // property value.
    void loadPage(bool fullScreen = false) {
        load(QByteArray("import QtQuick\nimport Velisto.Preview\nVideoPlayerPage { fullScreen: ") +
                 (fullScreen ? "true" : "false") + " }",
             {{"model", QVariant::fromValue(&model)}});
    }
    QtMainDispatcher dispatcher{&test::uiApplication()};
    VideoPlayerPageModel model;
    std::filesystem::path dir = test::makeTempDir("player-page");
};

// The play button does three things here: it starts the clip, starts it over once it has ended,
// and pauses it while it plays. Scrubbing a paused clip must move the progress and leave it
// paused.
TEST_F(VideoPlayerPageUi, PlaysAFileToItsEnd) {
    model.setSource(QUrl::fromLocalFile(QString::fromStdString(writeCardClip(dir / "clip.mp4").string())));
    loadPage();
    ASSERT_TRUE(waitFor([&] { return model.hasVideo(); }, 20000));
    EXPECT_FALSE(findItem("playerPagePlaceholder")->isVisible());
    EXPECT_EQ(model.durationText(), "00:01"); // 24 frames at 30 fps: 0.8 s, to the nearest second
    click("playerPageMute");
    EXPECT_TRUE(model.isMuted());
    click("playerPagePlay");
    EXPECT_TRUE(model.playing());
    ASSERT_TRUE(waitFor([&] { return model.ended(); }, 20000));
    EXPECT_FALSE(model.playing());
    EXPECT_GT(model.progress(), 0.9);
    screenshot("player-page-ended");

    click("playerPagePlay"); // from the start again
    // Progress below 0.9 proves the restart, because the ended clip stood above that.
    ASSERT_TRUE(waitFor([&] { return model.playing() && model.progress() < 0.9; }));
    click("playerPagePlay");
    QQuickItem* slider = findItem("playerPageSlider");
    // The slider is dragged from a tenth of its width to the middle; the tolerance of 0.1 leaves
    // room for the handle and for frame positions.
    drag(slider, {slider->width() * 0.1, slider->height() / 2},
         {slider->width() * 0.5, slider->height() / 2});
    ASSERT_TRUE(waitFor([&] { return std::abs(model.progress() - 0.5) < 0.1; }));
    EXPECT_FALSE(model.playing());
}

// A page smaller than its clip: the frames played are decoded no larger
// than its picture's area in device pixels.
TEST_F(VideoPlayerPageUi, FramesAreDecodedNoLargerThanThePictureShows) {
    model.setSource(QUrl::fromLocalFile(QString::fromStdString(writeCardClip(dir / "clip.mp4").string())));
    // The outer item takes the model and passes it on, so the page can have a fixed size of its
    // own, well below the 320 x 240 clip.
    load("import QtQuick\nimport Velisto.Preview\n"
         "Item { required property VideoPlayerPageModel model\n"
         "       VideoPlayerPage { width: 120; height: 136; model: parent.model } }",
         {{"model", QVariant::fromValue(&model)}});
    ASSERT_TRUE(waitFor([&] { return model.hasVideo(); }, 20000));
    click("playerPagePlay");
    ASSERT_TRUE(waitFor([&] { return model.ended(); }, 20000));
    QQuickItem* surface = findItem("playerPageSurface");
    const double ratio = window()->effectiveDevicePixelRatio();
    const auto frame = model.videoPlayer().player()->currentFrame();
    ASSERT_TRUE(frame);
    // The surface can have a fractional size in device pixels, so the limit is rounded up.
    EXPECT_LE(frame->width(), std::ceil(surface->width() * ratio));
    EXPECT_LE(frame->height(), std::ceil(surface->height() * ratio));
    EXPECT_GT(frame->width(), 0) << surface->width() << " x " << surface->height();
}

// The file has sound but no pictures, so the model must settle on the placeholder instead of
// waiting for a video.
TEST_F(VideoPlayerPageUi, AFileWithoutVideoShowsThePlaceholder) {
    model.setSource(QUrl::fromLocalFile(QString::fromStdString(writeSilentWav(dir / "sound.wav").string())));
    loadPage(true);
    ASSERT_TRUE(waitFor([&] { return model.showsPlaceholder(); }, 20000));
    // The item may appear later than the model's flag, so it is looked up repeatedly until it
    // exists.
    ASSERT_TRUE(waitFor([&] { return findItem("playerPagePlaceholder", false) != nullptr; }));
    EXPECT_TRUE(findItem("playerPagePlaceholder")->isVisible());
    EXPECT_FALSE(findItem("playerPageSurface")->isVisible());
    EXPECT_FALSE(model.hasVideo());
    waitForStill();
    screenshot("player-page-placeholder");
}

} // namespace
} // namespace velisto
