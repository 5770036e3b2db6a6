#pragma once

// Internal: the audio stream of a file being written by VideoWriter, either
// AAC-encoded (from handed samples or a source track) or copied packet by
// packet from a source track.

#include "Platform/Media/FfmpegSupport.h"
#include "Platform/Media/VideoWriter.h"

#include <memory>

namespace velisto::ffmpeg {

class AudioTrackWriter {
public:
    virtual ~AudioTrackWriter() = default;

    // Adds the stream to `output` (before its header is written).
    static Expected<std::unique_ptr<AudioTrackWriter>>
    create(AVFormatContext* output, const AudioWriterSettings& settings, int threadCount);

    virtual Expected<void> appendSamples(const std::vector<std::vector<float>>& channels);
    // Source modes: writes the source's audio up to `seconds` of output time,
    // so that audio and video interleave.
    virtual Expected<void> pumpUntil(double seconds) = 0;
    // Writes the rest and flushes the encoder.
    virtual Expected<void> finish() = 0;
};

} // namespace velisto::ffmpeg
