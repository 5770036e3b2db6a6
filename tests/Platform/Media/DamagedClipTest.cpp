#include "MediaTestClips.h"

#include "Platform/Media/AssetProbe.h"
#include "Platform/Media/ExportSession.h"
#include "Platform/Media/MediaError.h"
#include "Platform/Media/Player.h"
#include "Platform/Media/VideoFrameReader.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace velisto {
namespace {

using test::eventually;

using namespace std::chrono_literals;

// Ten seconds of test pattern and tone, whole and damaged the ways a copy
// gets damaged: random data over 2 MiB of its middle, a few bytes changed in
// one frame, and a copy with its index at the front cut off half way.
class DamagedClips : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = new std::filesystem::path(test::makeTempDir("damaged"));
        const auto whole = test::writeTestPattern(*s_dir / "whole.mp4");
        const auto size = std::filesystem::file_size(whole);
        test::overwriteWithGarbage(whole, *s_dir / "garbage.mp4", size / 2 - (1u << 20), 2u << 20);
        test::overwriteWithGarbage(whole, *s_dir / "speck.mp4", size / 2, 16);
        const auto faststart = test::writeTestPattern(*s_dir / "faststart.mp4", true);
        test::truncatedCopy(faststart, *s_dir / "cut.mp4", std::filesystem::file_size(faststart) / 2);
    }
    static void TearDownTestSuite() { delete s_dir; }

    static std::filesystem::path clip(const char* name) { return *s_dir / name; }

    // A small, fast export of the whole clip into a folder of its own.
    static Expected<void> exportClip(const std::filesystem::path& source, const std::filesystem::path& to) {
        ExportSettings settings;
        settings.codec = VideoCodec::H264;
        settings.encoderPreset = "ultrafast";
        settings.width = 160;
        settings.height = 90;
        return ExportSession(source, to, settings).run();
    }

    static std::filesystem::path* s_dir;
};
std::filesystem::path* DamagedClips::s_dir = nullptr;

using VideoExport = DamagedClips;
using DamagedClipPlayback = DamagedClips;

TEST_F(VideoExport, DecodeErrorStopsWithTheTime) {
    const struct {
        const char* clip;
        double from, to; // where the readable part ends
    } cases[] = {{"garbage.mp4", 2.0, 6.0}, {"cut.mp4", 4.0, 6.0}};
    for (const auto& c : cases) {
        const auto out = test::makeTempDir("out");
        auto rc = exportClip(clip(c.clip), out / "export.mp4");
        ASSERT_FALSE(rc) << c.clip;
        const auto from = damagedFrom(rc.error());
        ASSERT_TRUE(from) << c.clip << ": " << rc.error().description << " / " << rc.error().detail;
        EXPECT_GT(*from, c.from) << c.clip;
        EXPECT_LT(*from, c.to) << c.clip;
        EXPECT_EQ(rc.error().description, "The clip could not be read after " + clipTimeText(*from) + ".");
        EXPECT_TRUE(std::filesystem::is_empty(out)) << c.clip << ": the partial output is left";
    }
}

TEST_F(VideoExport, WholeClipsAndConcealedSpecksExportInFull) {
    for (const char* name : {"whole.mp4", "faststart.mp4", "speck.mp4"}) {
        const auto out = test::makeTempDir("out") / "export.mp4";
        auto rc = exportClip(clip(name), out);
        ASSERT_TRUE(rc) << name << ": " << rc.error().description << " / " << rc.error().detail;
        auto info = probeAsset(out);
        ASSERT_TRUE(info) << name;
        EXPECT_NEAR(info->duration, 10.0, 0.1) << name;
    }
}

TEST(ClipTimeText, WholeSecondsRoundedDown) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0, "0:00"},    {6.64, "0:06"},      {59.99, "0:59"},
                 {754, "12:34"}, {3723.5, "1:02:03"}, {-1, "0:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(clipTimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(DamagedClipPlayback, StopsWhereTheDataEndsAndSaysTheClipIsDamagedFromThere) {
    Player player;
    player.setAudioOutput(nullptr);
    player.replaceItem(clip("cut.mp4"));
    ASSERT_TRUE(eventually([&] { return player.status() == PlayerStatus::ReadyToPlay; }, 5s));
    EXPECT_NEAR(player.duration(), 10.0, 0.1); // the index still says ten seconds
    player.setRate(4);
    ASSERT_TRUE(eventually([&] { return player.status() == PlayerStatus::Failed; }, 10s));
    ASSERT_TRUE(player.error());
    const auto from = damagedFrom(*player.error());
    ASSERT_TRUE(from) << player.error()->detail;
    EXPECT_GT(*from, 4.0);
    EXPECT_LT(*from, 6.0);
    EXPECT_EQ(player.error()->description, "The clip is damaged from " + clipTimeText(*from) + ".");
    // Stopped there: the clock does not run on to the stated end.
    EXPECT_EQ(player.rate(), 0);
    EXPECT_NEAR(player.currentTime(), *from, 1e-6);
    EXPECT_TRUE(player.currentFrame());

    // What reads still plays: a seek back makes it ready, and it stops at the same place.
    std::atomic<bool> sought = false;
    player.seek(*from - 1, SeekTolerance::exact(), [&](bool finished) { sought = finished; });
    ASSERT_TRUE(eventually([&] { return sought.load(); }, 5s));
    EXPECT_EQ(player.status(), PlayerStatus::ReadyToPlay);
    EXPECT_FALSE(player.error());
    player.setRate(4);
    ASSERT_TRUE(eventually([&] { return player.status() == PlayerStatus::Failed; }, 5s));
    EXPECT_EQ(damagedFrom(*player.error()), from);
}

// Takes the sound and drops it, so the player decodes the sound as it plays.
class DiscardingAudioOutput : public AudioOutput {
public:
    AudioFormat format() const override { return {48000, 2}; }
    void write(std::vector<float>, double) override {}
    void flush() override {}
};

// Damage in the sound stops playback as damage in the picture does, heard
// or not (no sound device, a rate with no sound), and the time readouts end
// where the data does.
TEST_F(DamagedClipPlayback, PlayingWithSoundStopsAtTheDamageAndTheReadoutsSayWhere) {
    const struct {
        const char* name;
        bool heard;
        double rate;
    } cases[] = {
        {"garbage.mp4", true, 1}, {"garbage.mp4", false, 1}, {"garbage.mp4", true, 2}, {"cut.mp4", true, 1}};
    for (const auto& c : cases) {
        const std::string name =
            std::string(c.name) + (c.heard ? "" : " unheard") + " at rate " + std::to_string(c.rate);
        Player player;
        player.setAudioOutput(c.heard ? std::make_shared<DiscardingAudioOutput>() : nullptr);
        std::atomic<double> lastTick = -1;
        player.addPeriodicTimeObserver(1.0 / 30, [&](double t) { lastTick = t; });
        player.replaceItem(clip(c.name));
        ASSERT_TRUE(eventually([&] { return player.status() == PlayerStatus::ReadyToPlay; }, 5s)) << name;
        player.setRate(c.rate);
        ASSERT_TRUE(eventually([&] { return player.status() == PlayerStatus::Failed; }, 12s))
            << name << " played on to " << player.currentTime() << " s";
        ASSERT_TRUE(player.error()) << name;
        const auto from = damagedFrom(*player.error());
        ASSERT_TRUE(from) << name << ": " << player.error()->detail;
        EXPECT_GT(*from, 2.0) << name;
        EXPECT_LT(*from, 6.0) << name;
        EXPECT_EQ(player.error()->description, "The clip is damaged from " + clipTimeText(*from) + ".")
            << name;
        EXPECT_NEAR(player.currentTime(), *from, 1e-6) << name;
        EXPECT_TRUE(eventually([&] { return std::abs(lastTick.load() - *from) < 1e-6; }, 1s))
            << name << ": the last tick says " << lastTick.load() << " s, the data ends at " << *from << " s";
    }
}

// Thumbnails and scrubbing seek: a seek beyond damage already met names
// where the clip is damaged from, not the time sought.
TEST_F(DamagedClipPlayback, ASeekPastTheDamageNamesWhereItBegins) {
    VideoReaderOptions options;
    options.maximumWidth = 160;
    auto reader = VideoFrameReader::open(clip("cut.mp4"), options);
    ASSERT_TRUE(reader);
    Expected<std::optional<VideoFrame>> frame = std::optional<VideoFrame>{};
    do
        frame = reader->readFrame();
    while (frame && *frame);
    ASSERT_FALSE(frame) << "the data runs out before the stated length";
    const auto from = damagedFrom(frame.error());
    ASSERT_TRUE(from);
    std::optional<Error> error;
    if (auto sought = reader->seek(8.0); !sought)
        error = sought.error();
    else if (auto next = reader->readFrame(); !next)
        error = next.error();
    ASSERT_TRUE(error) << "a frame past the damage was read";
    EXPECT_EQ(damagedFrom(*error), from) << error->detail;
}

} // namespace
} // namespace velisto
