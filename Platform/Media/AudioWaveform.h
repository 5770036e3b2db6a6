#pragma once

#include "TuCommon/Error.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace velisto {

// Sums of squared samples in blocks, filled as samples stream in, so that a
// file of any length is reduced in bounded memory (at most `maxBlocks`
// doubles). Blocks start one sample long; when the table is full,
// neighbouring blocks merge and the block length doubles. A file of up to
// `maxBlocks` samples is therefore reduced exactly; longer files split a
// block that straddles a bar edge in proportion to its length.
class WaveformAccumulator {
public:
    explicit WaveformAccumulator(std::size_t maxBlocks = std::size_t{1} << 19);

    // Non-finite samples count as silence.
    void add(const float* samples, std::size_t count);
    std::uint64_t sampleCount() const { return m_sampleCount; }

    // One root-mean-square value per bar: the samples split into `count`
    // chunks of sampleCount / count samples (integer division; samples left
    // over at the end are ignored). With fewer samples than bars every chunk is
    // empty and its bar is 0. Full-scale audio gives values in 0..1.
    Expected<std::vector<float>> bars(int count) const;

private:
    double prefixSum(std::uint64_t sample, const std::vector<double>& cumulative) const;

    std::vector<double> m_blocks;
    std::uint64_t m_blockLength = 1;
    std::uint64_t m_sampleCount = 0;
    std::size_t m_maxBlocks;
};

// Streams the first channel of a file's first audio track into an
// accumulator; stops early with MediaErrorCode::Cancelled when `cancel` turns true.
Expected<WaveformAccumulator> accumulateWaveform(const std::filesystem::path& file,
                                                 const std::atomic<bool>* cancel = nullptr);

// "file://<absolute path>-<count>": the cache key of a file's bars.
std::string waveformCacheKey(const std::filesystem::path& file, int count);

// The process-wide cache of bar lists, by key. Thread-safe; keeps the most
// recently used `capacity` lists.
class WaveformCache {
public:
    static WaveformCache& shared();

    explicit WaveformCache(std::size_t capacity = 256) : m_capacity(capacity) {}
    std::optional<std::vector<float>> find(const std::string& key);
    void store(const std::string& key, std::vector<float> bars);
    void clear();

private:
    using Entry = std::pair<std::string, std::vector<float>>;
    std::mutex m_mutex;
    std::size_t m_capacity;
    std::list<Entry> m_entries; // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_index;
};

// The model behind a waveform strip: loads the bars of the file it is shown,
// in the background, through the shared cache. It belongs to one owner thread
// (the main thread in the app): call it and read it there only. Results are
// handed back through `post`, which must run the task on the owner thread
// (a queued call in the UI layer).
//
// Keyed by file: a new file drops the bars of the old one and loads its own,
// even when asked while another load runs; a failure concerns the file it
// happened on. The accumulated samples of the current file are kept (bounded,
// see WaveformAccumulator), so a new bar count costs only the reduction.
class WaveformLoader {
public:
    using Post = std::function<void(std::function<void()>)>;

    explicit WaveformLoader(Post post, WaveformCache& cache = WaveformCache::shared());
    ~WaveformLoader(); // stops a running load; waits for nothing
    WaveformLoader(const WaveformLoader&) = delete;
    WaveformLoader& operator=(const WaveformLoader&) = delete;

    // Shows cached bars at once, or starts a load. A new bar count for the same
    // file while a load runs is dropped (the running load's bars are shown).
    void loadWaveform(const std::filesystem::path& file, int count);

    const std::vector<float>& waveForm() const { return m_core->waveForm; }
    bool isLoading() const { return m_core->isLoading; }
    bool loadFailed() const { return m_core->loadFailed; }
    // Called on the owner thread after waveForm, isLoading or loadFailed change.
    void setChangeHandler(std::function<void()> handler) { m_core->changed = std::move(handler); }

private:
    struct Core {
        std::vector<float> waveForm;
        bool isLoading = false;
        bool loadFailed = false;
        std::filesystem::path file; // the file asked for last
        int count = 0;
        bool reloadWhenIdle = false; // the file changed while a load ran
        std::filesystem::path accumulatedFile;
        std::shared_ptr<const WaveformAccumulator> accumulator;
        std::function<void()> changed;
        void announce() const {
            if (changed)
                changed();
        }
    };

    void startJob(const std::filesystem::path& file, int count);
    void jobFinished(const std::filesystem::path& file, int count, Expected<WaveformAccumulator> result);

    Post m_post;
    WaveformCache& m_cache;
    std::shared_ptr<Core> m_core;
    std::shared_ptr<std::atomic<bool>> m_cancel;
};

} // namespace velisto
