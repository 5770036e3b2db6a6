/*
 * Reduces the first channel of an audio file to root-mean-square bar heights and caches them.
 * loadWaveform tries the cache, then the sums kept from the last load of the same file, and only
 * then starts a background job. That job streams samples into a WaveformAccumulator and posts the
 * result to jobFinished, which stores the bars and asks again if the file changed meanwhile.
 * Loader state is touched on the owner thread only; the job holds a weak pointer to it and the
 * cancel flag.
 */
#include "Platform/Media/AudioWaveform.h"

#include "Platform/Media/AudioSampleReader.h"
#include "Platform/Media/MediaError.h"
#include "TuCommon/BackgroundJobs.h"

#include <cmath>

namespace velisto {

// Full tables merge in pairs, so the limit is rounded down to an even number, at least 2: 5
// becomes 4, 1 becomes 2.
WaveformAccumulator::WaveformAccumulator(std::size_t maxBlocks)
    : m_maxBlocks(std::max<std::size_t>(2, maxBlocks / 2 * 2)) {}

void WaveformAccumulator::add(const float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const double s = std::isfinite(samples[i]) ? samples[i] : 0.0;
        if (m_sampleCount % m_blockLength == 0) { // the last block is full: open a new one
            // Every block is full here, so pairs merge evenly: with a limit of 4, blocks a, b, c,
            // d become a+b and c+d, the length goes from 1 to 2, and the fifth sample opens the
            // third block.
            if (m_blocks.size() == m_maxBlocks) {
                for (std::size_t b = 0; b < m_maxBlocks / 2; ++b)
                    m_blocks[b] = m_blocks[2 * b] + m_blocks[2 * b + 1];
                m_blocks.resize(m_maxBlocks / 2);
                m_blockLength *= 2;
            }
            if (m_sampleCount % m_blockLength == 0)
                m_blocks.push_back(0.0);
        }
        m_blocks.back() += s * s;
        ++m_sampleCount;
    }
}

// Sum of squares of the first `sample` samples; cumulative[b] must hold the total of the blocks
// before b.
double WaveformAccumulator::prefixSum(std::uint64_t sample, const std::vector<double>& cumulative) const {
    const std::uint64_t block = sample / m_blockLength;
    const std::uint64_t into = sample % m_blockLength;
    // Reached when `sample` is the total count and the last block is full, which leaves no block
    // to split.
    if (block >= m_blocks.size())
        return cumulative.back();
    // The last block may be partly filled: with blocks of 4 and 10 samples it holds 2, so sample 9
    // takes half of it, not a quarter.
    const std::uint64_t length = std::min(m_blockLength, m_sampleCount - block * m_blockLength);
    return cumulative[block] + m_blocks[block] * static_cast<double>(into) / static_cast<double>(length);
}

Expected<std::vector<float>> WaveformAccumulator::bars(int count) const {
    if (count < 1)
        return mediaError(MediaErrorCode::InvalidSettings, "A waveform needs at least one bar.",
                          "bar count " + std::to_string(count));
    std::vector<float> bars(static_cast<std::size_t>(count), 0.0f);
    const std::uint64_t chunk = m_sampleCount / static_cast<std::uint64_t>(count);
    if (chunk == 0)
        return bars; // fewer samples than bars: empty chunks, height 0
    std::vector<double> cumulative(m_blocks.size() + 1, 0.0);
    for (std::size_t b = 0; b < m_blocks.size(); ++b)
        cumulative[b + 1] = cumulative[b] + m_blocks[b];
    for (int i = 0; i < count; ++i) {
        const double sum = prefixSum((i + 1) * chunk, cumulative) - prefixSum(i * chunk, cumulative);
        // Subtracting two large totals can round to just below zero, which would make the square
        // root NaN.
        bars[static_cast<std::size_t>(i)] =
            static_cast<float>(std::sqrt(std::max(0.0, sum) / static_cast<double>(chunk)));
    }
    return bars;
}

Expected<WaveformAccumulator> accumulateWaveform(const std::filesystem::path& file,
                                                 const std::atomic<bool>* cancel) {
    auto reader = AudioSampleReader::open(file);
    if (!reader)
        return std::unexpected(reader.error());
    WaveformAccumulator accumulator;
    for (;;) {
        if (cancel && *cancel)
            return mediaError(MediaErrorCode::Cancelled, "Loading the waveform was cancelled.");
        auto chunk = reader->read();
        if (!chunk)
            return std::unexpected(chunk.error());
        if (!*chunk)
            break;
        const auto& first = (*chunk)->channels.front();
        accumulator.add(first.data(), first.size());
    }
    return accumulator;
}

std::string waveformCacheKey(const std::filesystem::path& file, int count) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(file, ec);
    // Normalizing works on the text alone: "/a/./b.wav" and "/a/b.wav" share a key, but a symbolic
    // link keeps its own.
    return "file://" + (ec ? file : absolute).lexically_normal().string() + "-" + std::to_string(count);
}

WaveformCache& WaveformCache::shared() {
    static WaveformCache cache;
    return cache;
}

std::optional<std::vector<float>> WaveformCache::find(const std::string& key) {
    std::lock_guard lock(m_mutex);
    auto it = m_index.find(key);
    if (it == m_index.end())
        return std::nullopt;
    // Splicing relinks the node without moving it, so the iterators in the index stay valid.
    m_entries.splice(m_entries.begin(), m_entries, it->second);
    return it->second->second;
}

void WaveformCache::store(const std::string& key, std::vector<float> bars) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_index.find(key); it != m_index.end()) {
        it->second->second = std::move(bars);
        m_entries.splice(m_entries.begin(), m_entries, it->second);
        return;
    }
    m_entries.emplace_front(key, std::move(bars));
    m_index[key] = m_entries.begin();
    while (m_entries.size() > m_capacity) {
        // The key lives in the list node, so the index entry must go before the node does.
        m_index.erase(m_entries.back().first);
        m_entries.pop_back();
    }
}

void WaveformCache::clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_index.clear();
}

WaveformLoader::WaveformLoader(Post post, WaveformCache& cache)
    : m_post(std::move(post)), m_cache(cache), m_core(std::make_shared<Core>()),
      m_cancel(std::make_shared<std::atomic<bool>>(false)) {}

WaveformLoader::~WaveformLoader() {
    *m_cancel = true; // the running job stops at its next chunk and posts nothing
}

void WaveformLoader::loadWaveform(const std::filesystem::path& file, int count) {
    Core& core = *m_core;
    if (file != core.file) { // another file: nothing of the old one may show or stick
        core.file = file;
        core.loadFailed = false;
        if (!core.waveForm.empty()) {
            core.waveForm.clear();
            core.announce();
        }
    }
    // Recorded even when no load starts, because the reload in jobFinished uses the latest count.
    core.count = count;
    if (count < 1)
        return;
    const std::string key = waveformCacheKey(file, count);
    if (auto cached = m_cache.find(key)) {
        core.waveForm = std::move(*cached);
        core.announce();
        return;
    }
    if (core.isLoading) {
        // A count change for the same file is dropped; a new file loads once the running job ends.
        core.reloadWhenIdle = core.reloadWhenIdle || file != core.accumulatedFile;
        return;
    }
    // A failed file is not decoded again until another file has been asked for in between.
    if (core.loadFailed)
        return;
    if (core.accumulator && core.accumulatedFile == file) {
        if (auto bars = core.accumulator->bars(count)) {
            m_cache.store(key, *bars);
            core.waveForm = std::move(*bars);
            core.announce();
        }
        return;
    }
    startJob(file, count);
}

void WaveformLoader::startJob(const std::filesystem::path& file, int count) {
    // Set before announce(), so a change handler that calls loadWaveform finds a load running and
    // does not start a second job.
    m_core->isLoading = true;
    m_core->reloadWhenIdle = false;
    m_core->accumulatedFile = file;
    // These sums belong to the previous file and must not be found under the new accumulatedFile.
    m_core->accumulator.reset();
    m_core->announce();
    std::weak_ptr<Core> core = m_core;
    // The job shares what it reads and checks on the owner thread that the
    // loader still lives before it touches it: nothing waits for the job.
    runInBackground([this, core, file, count, cancel = m_cancel, post = m_post] {
        auto result = accumulateWaveform(file, cancel.get());
        if (*cancel)
            return;
        post([this, core, file, count, result = std::move(result)]() mutable {
            if (core.lock()) // the loader is still alive
                jobFinished(file, count, std::move(result));
        });
    });
}

void WaveformLoader::jobFinished(const std::filesystem::path& file, int count,
                                 Expected<WaveformAccumulator> result) {
    Core& core = *m_core;
    core.isLoading = false;
    if (result) {
        auto accumulator = std::make_shared<const WaveformAccumulator>(std::move(*result));
        if (auto bars = accumulator->bars(count)) {
            // Cached even if another file is shown by now, so going back to this one finds its
            // bars.
            m_cache.store(waveformCacheKey(file, count), *bars);
            if (file == core.file)
                core.waveForm = std::move(*bars);
        }
        if (file == core.file)
            core.accumulator = std::move(accumulator);
    } else if (file == core.file) {
        core.loadFailed = true;
    }
    core.announce();
    // Asking for B and then A again while A loads leaves the flag set although the file matches;
    // the repeat call then applies the latest count. The flag is cleared first because
    // loadWaveform can return from the cache without resetting it.
    if (core.reloadWhenIdle || file != core.file) {
        core.reloadWhenIdle = false;
        loadWaveform(core.file, core.count);
    }
}

} // namespace velisto
