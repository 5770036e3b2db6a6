#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace velisto {

// The sample layout a sound output plays: interleaved 32-bit float samples
// (full scale -1..1) at one rate and channel count.
struct AudioFormat {
    int sampleRate = 48000;
    int channels = 2;

    bool operator==(const AudioFormat&) const = default;
};

// Where a player sends the sound of its item. The player decodes and
// resamples the item's first audio track to format(), stamps every run with
// the item time of its first sample and keeps the output fed a little ahead
// of its own clock; it flushes at every seek, rate change and pause.
//
// write() and flush() are called on the player's decode thread; an output
// must take them from that thread while it plays on its own.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Fixed for the output's life.
    virtual AudioFormat format() const = 0;
    // Queues samples to play right after what is queued; `seconds` is the
    // item time of the first sample.
    virtual void write(std::vector<float> interleaved, double seconds) = 0;
    // Drops everything queued and not yet played.
    virtual void flush() = 0;
};

// The outputs new players get. The app installs one on the sound system at
// start-up; without one (tests, tools) players are silent.
using AudioOutputFactory = std::function<std::shared_ptr<AudioOutput>()>;
void setAudioOutputFactory(AudioOutputFactory factory);
// A new output from the installed factory, or null.
std::shared_ptr<AudioOutput> makeAudioOutput();

} // namespace velisto
