#pragma once

#include "Platform/Media/MediaTypes.h"
#include "TuCommon/Error.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace velisto {

struct AudioReaderOptions {
    int sampleRate = 0; // output rate in hertz; 0 keeps the track's rate
    int channels = 0;   // output channel count; 0 keeps the track's channels
    int threadCount = 1;

    bool operator==(const AudioReaderOptions&) const = default;
};

// A run of decoded samples: one vector of 32-bit float samples (full scale
// -1..1) per channel, all of the same length.
struct AudioChunk {
    std::vector<std::vector<float>> channels;
    double time = 0; // seconds from the asset's start of the first sample

    std::size_t frameCount() const { return channels.empty() ? 0 : channels.front().size(); }
};

// Streams the samples of a file's first audio track in small chunks (one
// decoded packet at a time), so files of any length are read in constant
// memory. Not thread-safe: one owner at a time.
class AudioSampleReader {
public:
    static Expected<AudioSampleReader> open(const std::filesystem::path& path,
                                            AudioReaderOptions options = {});

    AudioSampleReader(AudioSampleReader&&) noexcept;
    AudioSampleReader& operator=(AudioSampleReader&&) noexcept;
    ~AudioSampleReader();

    const AudioTrackInfo& track() const;

    // The next chunk, or nullopt after the last sample.
    Expected<std::optional<AudioChunk>> read();

    // Moves to the packet at or before `seconds`; the next chunk starts there.
    Expected<void> seek(double seconds);

private:
    struct Impl;
    explicit AudioSampleReader(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace velisto
