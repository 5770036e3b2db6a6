// The players' sound output on this machine's sound system: with no device
// (CI, offscreen) players get no output and play silently, without an error.
#include "Platform/UI/QtAudioOutput.h"
#include "Platform/Media/Player.h"
#include "Platform/Media/VideoWriter.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace velisto {
namespace {

std::filesystem::path writeToneClip(const std::filesystem::path& path) {
    VideoWriterSettings settings;
    settings.codec = VideoCodec::H264;
    settings.width = 64;
    settings.height = 64;
    settings.frameRateNumerator = 10;
    settings.encoderPreset = "ultrafast";
    settings.audio.mode = AudioMode::Samples;
    settings.audio.sampleRate = 44100;
    settings.audio.channels = 1;
    auto writer = VideoWriter::create(path, settings);
    EXPECT_TRUE(writer);
    auto frame = PixelBuffer::make(PixelFormat::RGBA8, 64, 64, ColorSpaceId::SRGB);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(writer->appendFrame(*frame));
    std::vector<float> tone(22050);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.3f * static_cast<float>(std::sin(i * 0.0627));
    EXPECT_TRUE(writer->appendAudio({tone}));
    EXPECT_TRUE(writer->finish());
    return path;
}

TEST(QtAudioOutputTest, PlayersPlayWithTheInstalledOutputOrSilentlyWithoutADevice) {
    test::uiApplication();
    QtAudioOutput::install();
    const auto output = QtAudioOutput::make();
    if (QMediaDevices::defaultAudioOutput().isNull())
        EXPECT_FALSE(output) << "no device: no output";
    else if (output)
        EXPECT_GT(output->format().sampleRate, 0);

    Player player; // takes its output from the installed factory
    std::atomic<bool> ended = false;
    player.setEndHandler([&] { ended = true; });
    player.replaceItem(writeToneClip(test::makeTempDir("qt-audio") / "tone.mp4"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (player.status() == PlayerStatus::Unknown && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(player.status(), PlayerStatus::ReadyToPlay);
    player.play();
    while (!ended && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(player.error());
    setAudioOutputFactory({});
}

// Letting go of an output runs no event of the app's: the sound system's
// sink would pump the event loop if it were deleted inside the destructor
// of whatever let go of it (a player page's, in the middle of a deferred
// delete), delivering deferred deletes and bindings into half-gone objects.
TEST(QtAudioOutputTest, LettingGoOfAnOutputRunsNoEventsOfTheApp) {
    test::uiApplication();
    auto output = QtAudioOutput::make();
    if (!output)
        GTEST_SKIP() << "no sound device";
    bool ran = false;
    QObject context;
    QMetaObject::invokeMethod(
        &context, [&ran] { ran = true; }, Qt::QueuedConnection);
    output.reset();
    EXPECT_FALSE(ran) << "an event was delivered while the output was let go";
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace velisto
