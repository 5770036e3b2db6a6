#pragma once

// The players' sound on the machine's default sound device, through Qt
// Multimedia's QAudioSink in pull mode: the decode thread queues samples,
// the sink's thread pulls them and plays silence while the queue is empty.
// Mute and volume arrive in the samples themselves (the player scales them
// and restarts the sound on every change), so the queue never holds audio
// of an old volume for longer than the player's short lead.
//
// Without a sound device (CI, offscreen) make() gives null, so players play
// silently; that is logged once per process.

#include "Platform/Media/AudioOutput.h"

#include <memory>

namespace velisto {

class QtAudioOutput : public AudioOutput {
public:
    // Made on the GUI thread; null without a usable device.
    static std::shared_ptr<QtAudioOutput> make();
    // Installs make() as the factory of new players' outputs.
    static void install();

    ~QtAudioOutput() override;

    AudioFormat format() const override;
    void write(std::vector<float> interleaved, double seconds) override;
    void flush() override;

    struct Impl;
    explicit QtAudioOutput(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace velisto
