#include "MediaTestClips.h"

#include "Platform/Media/AudioWaveform.h"
#include "Platform/Media/MediaError.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

namespace velisto {
namespace {

std::vector<float> rampSamples(std::size_t count) {
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<float>(i % 7) / 10.0f - 0.3f;
    return samples;
}

double rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(to - from));
}

TEST(WaveformAccumulator, SplitsIntoEqualChunksAndIgnoresTheRest) {
    const auto samples = rampSamples(1000);
    WaveformAccumulator accumulator;
    accumulator.add(samples.data(), samples.size());
    auto bars = accumulator.bars(3);
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->size(), 3u);
    EXPECT_NEAR((*bars)[0], rms(samples, 0, 333), 1e-6);
    EXPECT_NEAR((*bars)[1], rms(samples, 333, 666), 1e-6);
    EXPECT_NEAR((*bars)[2], rms(samples, 666, 999), 1e-6); // sample 999 is ignored

    // Fewer samples than bars: every bar is 0 (not NaN).
    WaveformAccumulator few;
    few.add(samples.data(), 2);
    auto empty = few.bars(5);
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, std::vector<float>(5, 0.0f));
    EXPECT_FALSE(few.bars(0));
}

TEST(WaveformAccumulator, StaysBoundedAndCloseForLongStreams) {
    const auto samples = rampSamples(100'003);
    WaveformAccumulator bounded(64); // forces many merges
    for (std::size_t i = 0; i < samples.size(); i += 1000)
        bounded.add(samples.data() + i, std::min<std::size_t>(1000, samples.size() - i));
    EXPECT_EQ(bounded.sampleCount(), samples.size());
    auto bars = bounded.bars(7);
    ASSERT_TRUE(bars);
    const std::size_t chunk = samples.size() / 7;
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_NEAR((*bars)[i], rms(samples, i * chunk, (i + 1) * chunk), 2e-3) << i;
}

// Runs posted tasks on the test thread, as the UI's queued calls would.
class PostQueue {
public:
    WaveformLoader::Post poster() {
        return [this](std::function<void()> task) {
            std::lock_guard lock(m_mutex);
            m_tasks.push_back(std::move(task));
        };
    }
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            runPosted();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void runPosted() {
        std::deque<std::function<void()>> tasks;
        {
            std::lock_guard lock(m_mutex);
            tasks.swap(m_tasks);
        }
        for (auto& task : tasks)
            task();
    }
    // Waits, without running anything, until a task has been posted.
    bool waitForTask() {
        for (int i = 0; i < 20000; ++i) {
            {
                std::lock_guard lock(m_mutex);
                if (!m_tasks.empty())
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_tasks;
};

class WaveformLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        dir = test::makeTempDir("waveform");
        loud = test::writeWav(dir / "loud.wav", std::vector<float>(8000, 0.5f));
        quiet = test::writeWav(dir / "quiet.wav", std::vector<float>(8000, 0.125f));
    }
    std::filesystem::path dir, loud, quiet;
    WaveformCache cache;
    PostQueue queue;
};

TEST_F(WaveformLoaderTest, LoadsInTheBackgroundAndServesTheCacheByFile) {
    WaveformLoader loader(queue.poster(), cache);
    int changes = 0;
    loader.setChangeHandler([&] { ++changes; });
    loader.loadWaveform(loud, 4);
    EXPECT_TRUE(loader.isLoading());
    ASSERT_TRUE(queue.runUntil([&] { return !loader.isLoading(); }));
    ASSERT_EQ(loader.waveForm().size(), 4u);
    EXPECT_NEAR(loader.waveForm()[0], 0.5, 1e-3);
    EXPECT_GT(changes, 0);

    // Another loader with the same file and count: the cache, no read.
    WaveformLoader second(queue.poster(), cache);
    second.loadWaveform(loud, 4);
    EXPECT_FALSE(second.isLoading());
    EXPECT_EQ(second.waveForm(), loader.waveForm());

    // A new count for the same file reduces the kept samples without reading.
    loader.loadWaveform(loud, 2);
    EXPECT_FALSE(loader.isLoading());
    EXPECT_EQ(loader.waveForm().size(), 2u);
}

TEST_F(WaveformLoaderTest, AnotherFileReloadsEvenWhileALoadRuns) {
    WaveformLoader loader(queue.poster(), cache);
    loader.loadWaveform(loud, 3);
    loader.loadWaveform(quiet, 3); // while the first load runs
    EXPECT_TRUE(loader.waveForm().empty());
    ASSERT_TRUE(queue.runUntil([&] { return !loader.isLoading() && !loader.waveForm().empty(); }));
    ASSERT_EQ(loader.waveForm().size(), 3u);
    EXPECT_NEAR(loader.waveForm()[0], 0.125, 1e-3); // the quiet file's bars, not the loud one's
    // Each file's bars are cached under its own key.
    EXPECT_NEAR(cache.find(waveformCacheKey(loud, 3)).value().at(0), 0.5, 1e-3);
    EXPECT_NEAR(cache.find(waveformCacheKey(quiet, 3)).value().at(0), 0.125, 1e-3);
}

TEST_F(WaveformLoaderTest, AFailureConcernsItsFileOnly) {
    WaveformLoader loader(queue.poster(), cache);
    std::ofstream(dir / "broken.wav") << "not audio at all";
    loader.loadWaveform(dir / "broken.wav", 3);
    ASSERT_TRUE(queue.runUntil([&] { return !loader.isLoading(); }));
    EXPECT_TRUE(loader.loadFailed());
    EXPECT_TRUE(loader.waveForm().empty());
    loader.loadWaveform(dir / "broken.wav", 4); // no retry for the same file
    EXPECT_FALSE(loader.isLoading());

    loader.loadWaveform(quiet, 3);
    EXPECT_FALSE(loader.loadFailed());
    ASSERT_TRUE(queue.runUntil([&] { return !loader.isLoading(); }));
    EXPECT_EQ(loader.waveForm().size(), 3u);
}

// A loader destroyed after its job has posted the result, but before the
// owner thread ran it: the destructor waits for nothing and the late result
// touches neither the gone loader nor the cache.
TEST_F(WaveformLoaderTest, AResultForAGoneLoaderIsDropped) {
    int changes = 0;
    {
        WaveformLoader loader(queue.poster(), cache);
        loader.setChangeHandler([&] { ++changes; });
        loader.loadWaveform(loud, 5);
        ASSERT_TRUE(queue.waitForTask());
    }
    const int before = changes;
    queue.runPosted();
    EXPECT_EQ(changes, before);
    EXPECT_FALSE(cache.find(waveformCacheKey(loud, 5)));
}

} // namespace
} // namespace velisto
