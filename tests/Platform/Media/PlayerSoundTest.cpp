// The player's frame fan-out, its frame skipping under a slow grade and its
// sound, heard through a recording output.
#include "MediaTestClips.h"

#include "Platform/Media/Player.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <numbers>
#include <thread>

namespace velisto {
namespace {

using test::eventually;

using namespace std::chrono_literals;

// Keeps what the player writes since the last flush.
class RecordingAudioOutput : public AudioOutput {
public:
    // What one write() call delivered: its start in seconds of clip time, and its interleaved
    // stereo samples.
    struct Run {
        double seconds = 0;
        std::vector<float> samples;
    };

    // The tone clip is 44.1 kHz mono, so what arrives here has been converted. The durations
    // computed below divide by 2 * 48000 and must change together with this format.
    AudioFormat format() const override { return {48000, 2}; }
    void write(std::vector<float> interleaved, double seconds) override {
        std::lock_guard lock(m_mutex);
        m_runs.push_back({seconds, std::move(interleaved)});
    }
    // Dropping the runs and counting the flush belong together: a test that sees the count rise
    // knows that the runs it reads were written after that flush.
    void flush() override {
        std::lock_guard lock(m_mutex);
        m_runs.clear();
        ++m_flushes;
    }
    // Returns a copy, so a test can walk the runs without holding the lock while the player goes
    // on writing.
    std::vector<Run> runs() const {
        std::lock_guard lock(m_mutex);
        return m_runs;
    }
    int flushes() const {
        std::lock_guard lock(m_mutex);
        return m_flushes;
    }
    // Takes no lock of its own, because runs() locks the same non-recursive mutex. Both channels
    // are counted: 9600 samples make 0.1 s.
    double writtenSeconds() const {
        double total = 0;
        for (const auto& run : runs())
            total += static_cast<double>(run.samples.size()) / (2 * 48000);
        return total;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Run> m_runs;
    int m_flushes = 0;
};

// Gives 0 when there are no runs as well as for silent ones, so a check for silence must first
// make sure that something was written.
double peak(const std::vector<RecordingAudioOutput::Run>& runs) {
    float largest = 0;
    for (const auto& run : runs)
        for (float s : run.samples)
            largest = std::max(largest, std::abs(s));
    return largest;
}

// Holds two clips that are encoded once for all the tests: a one-second clip without sound, and a
// two-second one with a tone.
class PlayerSoundTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto dir = test::makeTempDir("player-sound");
        s_clip = new std::filesystem::path(dir / "clip.mp4");
        test::writeClip(*s_clip, test::clipSettings(VideoCodec::H264, ContainerFormat::MP4));
        s_tone = new std::filesystem::path(dir / "tone.mp4");
        writeTone(*s_tone, 2);
    }
    // `seconds` of a 440 Hz tone at half scale beside as long a video.
    static void writeTone(const std::filesystem::path& path, int seconds) {
        VideoWriterSettings settings = test::clipSettings(VideoCodec::H264, ContainerFormat::MP4);
        settings.audio.mode = AudioMode::Samples;
        settings.audio.sampleRate = 44100;
        settings.audio.channels = 1;
        auto writer = VideoWriter::create(path, settings);
        ASSERT_TRUE(writer);
        // Two seconds make 20 frames at 10 fps; the grey levels repeat after ten. The sound has to
        // last as long, here 88200 samples.
        for (int i = 0; i < seconds * test::kClipFps; ++i)
            ASSERT_TRUE(writer->appendFrame(test::makeClipFrame(i % test::kClipFrames, 64, 64)));
        std::vector<float> tone(static_cast<std::size_t>(seconds) * 44100);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * i / 44100.0));
        ASSERT_TRUE(writer->appendAudio({tone}));
        ASSERT_TRUE(writer->finish());
    }
    static void TearDownTestSuite() {
        delete s_clip;
        delete s_tone;
    }
    // Returns once the clip is ready, with its first frame already composed; hooks and taps
    // installed afterwards therefore see playback from the second frame on.
    static void load(Player& player, const std::filesystem::path& path) {
        player.replaceItem(path);
        ASSERT_TRUE(eventually([&] { return player.status() == PlayerStatus::ReadyToPlay; }));
    }
    static std::filesystem::path* s_clip;
    static std::filesystem::path* s_tone;
};
std::filesystem::path* PlayerSoundTest::s_clip = nullptr;
std::filesystem::path* PlayerSoundTest::s_tone = nullptr;

TEST_F(PlayerSoundTest, EveryTapSeesEveryFrameAndRemovingOneLeavesTheOther) {
    Player player;
    load(player, *s_clip);
    std::mutex mutex;
    std::vector<double> first, second;
    const FrameTapId a = player.addFrameTap([&](const auto&, double t) {
        std::lock_guard lock(mutex);
        first.push_back(t);
    });
    player.addFrameTap([&](const auto&, double t) {
        std::lock_guard lock(mutex);
        second.push_back(t);
    });
    std::atomic<int> ends = 0;
    player.setEndHandler([&] { ++ends; });
    player.play();
    ASSERT_TRUE(eventually([&] { return ends == 1; }));
    {
        // The lock ends with this block: the taps and the wait below take the same mutex and could
        // not go on while it was held.
        std::lock_guard lock(mutex);
        EXPECT_EQ(first, second);
        // The clip has ten frames, and frame 0 was shown during load(), before the taps were
        // added, which leaves nine.
        EXPECT_GE(first.size(), 9u);
    }

    player.removeFrameTap(a);
    player.seek(0.5);
    // Both lists were equally long at the end of playback, so the second can only outgrow the
    // first if the seek's frame reaches the remaining tap alone.
    ASSERT_TRUE(eventually([&] {
        std::lock_guard lock(mutex);
        return second.size() > first.size();
    }));
    std::lock_guard lock(mutex);
    EXPECT_NEAR(second.back(), 0.5, 0.01);
    EXPECT_NE(first.back(), second.back());
}

// A tap added while the first frame is being composed must not miss it: a
// paused player composes no other frame to make up for it.
TEST_F(PlayerSoundTest, ATapAddedDuringACompositionGetsTheFrameOrFindsItCurrent) {
    Player player;
    std::mutex mutex;
    std::condition_variable changed;
    bool composing = false, released = false;
    // Reports that a composition has begun, then holds it open until the test releases it. The
    // wait is bounded so that a failed assertion cannot block the player's thread for good.
    player.setCompositionHook([&](const PixelBuffer& source, double) -> Expected<PixelBuffer> {
        std::unique_lock lock(mutex);
        composing = true;
        changed.notify_all();
        changed.wait_for(lock, 30s, [&] { return released; });
        return source.clone();
    });
    // load() is not used here, since it waits for readiness and the test has to act while the
    // first frame is still being composed.
    player.replaceItem(*s_clip);
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 30s, [&] { return composing; }));
    }
    std::atomic<int> tapped = 0;
    player.addFrameTap([&](const auto&, double) { ++tapped; });
    // Read after the tap is added, not before. A frame that became current between an earlier read
    // and the adding would be seen by neither, and the check below would fail without cause.
    const bool currentAtAdd = player.currentFrame() != nullptr;
    {
        std::lock_guard lock(mutex);
        // Set under the mutex, so the hook cannot check the flag and then go to sleep just as the
        // notification passes.
        released = true;
    }
    changed.notify_all();
    ASSERT_TRUE(eventually([&] { return player.status() == PlayerStatus::ReadyToPlay; }, 30s));
    EXPECT_TRUE(currentAtAdd || eventually([&] { return tapped > 0; }, 30s));
    EXPECT_TRUE(player.currentFrame());
}

TEST_F(PlayerSoundTest, ASlowGradeSkipsFramesAndStillEndsOnTime) {
    Player player;
    // Loaded before the slow hook is set, so the first frame is neither delayed nor counted.
    load(player, *s_clip);
    std::atomic<int> composed = 0;
    // Each grade takes two and a half frame durations.
    player.setCompositionHook([&](const PixelBuffer& source, double) -> Expected<PixelBuffer> {
        std::this_thread::sleep_for(250ms);
        ++composed;
        return source.clone();
    });
    std::atomic<bool> ended = false;
    player.setEndHandler([&] { ended = true; });
    const auto start = std::chrono::steady_clock::now();
    player.play();
    ASSERT_TRUE(eventually([&] { return ended.load(); }, 5s));
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Composing all ten would take 2.5 s; the clip lasts 1 s.
    EXPECT_LT(elapsed, 2.4);
    // About four grades of 250 ms fit into the one-second clip. The upper bound shows that frames
    // were skipped, the lower one that not all of them were; both leave room for a loaded machine.
    EXPECT_LT(composed.load(), 8);
    EXPECT_GE(composed.load(), 2);
}

TEST_F(PlayerSoundTest, TheToneReachesTheOutputInTimeOrderFromTheSeekPosition) {
    // The clip plays on the wall clock while the steps below wait: it must
    // outlast all their waits, or its end would silence a later step.
    constexpr auto kWait = 10s;
    const auto longTone = test::makeTempDir("player-sound-long") / "tone.mp4";
    writeTone(longTone, 40);
    Player player;
    auto output = std::make_shared<RecordingAudioOutput>();
    player.setAudioOutput(output);
    load(player, longTone);
    player.seek(1.0);
    player.play();
    ASSERT_TRUE(eventually([&] { return output->writtenSeconds() > 0.3; }, kWait));
    auto runs = output->runs();
    ASSERT_FALSE(runs.empty());
    EXPECT_NEAR(runs.front().seconds, 1.0, 0.03);
    for (std::size_t i = 1; i < runs.size(); ++i) {
        // Each run must start where the one before ended: a run at 1.0 s with 9600 samples lasts
        // 0.1 s, so the next is due at 1.1 s, without gap or overlap.
        const double end = runs[i - 1].seconds + runs[i - 1].samples.size() / (2 * 48000.0);
        EXPECT_NEAR(runs[i].seconds, end, 1e-3) << "run " << i << " follows the one before";
    }
    // The tone was written at half scale. The bounds around 0.5 allow for lossy coding, yet catch
    // a lost or doubled signal.
    EXPECT_GT(peak(runs), 0.3);
    EXPECT_LT(peak(runs), 0.7);
    // Kept a short lead ahead of the clock, not the whole track at once.
    EXPECT_LT(runs.back().seconds, player.currentTime() + 0.5);

    // Each count is taken before the change: the decode thread may restart
    // the sound before the call returns.
    const int flushes = output->flushes();
    player.setMuted(true);
    EXPECT_TRUE(player.isMuted());
    // The flush removes the audible runs written earlier, and the written time proves that there
    // is new sound to judge. Without both, the peak could be that of the old tone or of an empty
    // list.
    ASSERT_TRUE(
        eventually([&] { return output->flushes() > flushes && output->writtenSeconds() > 0.1; }, kWait));
    EXPECT_EQ(peak(output->runs()), 0.0f) << "muted: silence on the clock";

    const int flushesAtUnmute = output->flushes();
    player.setMuted(false);
    ASSERT_TRUE(
        eventually([&] { return output->flushes() > flushesAtUnmute && peak(output->runs()) > 0.3; }, kWait))
        << "unmuted: the tone again";
    // Counted again, because muting and unmuting have already caused flushes of their own.
    const int flushesAtRate2 = output->flushes();
    player.setRate(2);
    ASSERT_TRUE(eventually([&] { return output->flushes() > flushesAtRate2; }, kWait));
    // Sound that must not come cannot be waited for, so any that was written by mistake gets this
    // long to show up.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(output->runs().empty()) << "no sound at rate 2";
}

TEST_F(PlayerSoundTest, WithoutAnOutputOrASoundTrackThePlayerPlaysSilently) {
    Player player; // no factory installed: no output
    load(player, *s_tone);
    std::atomic<bool> ended = false;
    player.setEndHandler([&] { ended = true; });
    // Leaves only 0.4 s of the two-second clip to play.
    player.seek(1.6);
    player.play();
    ASSERT_TRUE(eventually([&] { return ended.load(); }));
    EXPECT_FALSE(player.error());

    auto output = std::make_shared<RecordingAudioOutput>();
    player.setAudioOutput(output);
    load(player, *s_clip); // no audio track
    // The end handler stays installed when the clip is replaced, and the first clip has already
    // set the flag; left true, it would end the wait below at once.
    ended = false;
    player.play();
    ASSERT_TRUE(eventually([&] { return ended.load(); }));
    EXPECT_TRUE(output->runs().empty());
}

} // namespace
} // namespace velisto
