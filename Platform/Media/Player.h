#pragma once

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/Media/AudioOutput.h"
#include "Platform/Media/MediaTypes.h"
#include "Platform/Media/VideoFrameReader.h"
#include "TuCommon/Error.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velisto {

enum class PlayerStatus { Unknown, ReadyToPlay, Failed };

struct PlayerOptions {
    PixelFormat frameFormat = PixelFormat::RGBA8; // what the composition hook and the frame tap see
    int maximumWidth = 0;                         // decode-side downscale box (0 = full size)
    int maximumHeight = 0;
    int threadCount = 2; // decoder threads

    bool operator==(const PlayerOptions&) const = default;
};

// Grades one upright source frame shown at `seconds`; a failure shows a fully
// transparent frame and playback goes on.
using CompositionHook = std::function<Expected<PixelBuffer>(const PixelBuffer& source, double seconds)>;
// Sees every composed frame (histograms, the preview surface).
using FrameTap = std::function<void(const std::shared_ptr<const PixelBuffer>& frame, double seconds)>;
using TimeObserverId = std::uint64_t;
using FrameTapId = std::uint64_t;

// Plays one video item on a decode thread of its own: frames are decoded,
// passed through the composition hook and published at their time, scaled by
// the rate. A frame already more than a frame duration late when its turn
// comes is skipped before it is composed, so a slow grade drops frames
// instead of falling behind the clock (the last frame is always shown); when
// every frame comes late (a decoder slower than the clock), one is shown
// whenever the picture has stood for a tenth of a second.
//
// Sound: the item's first audio track goes to the audio output (by default
// one from makeAudioOutput()), decoded and resampled to its format, on the
// player's clock. It is heard only while playing at rate 1: other rates
// and reverse play are silent (no time stretching), as is a player without
// an output or an item without sound. It is decoded while playing at any
// rate, heard or not, so damage in it is met as damage in the picture is.
//
// Every method is thread-safe. All callbacks (status, end of item, seek
// completions, time observers, the hook and the tap) run on the decode
// thread, never inside the call that caused them; the UI layer marshals them
// to the main thread. Callbacks may call back into the player.
class Player {
public:
    explicit Player(PlayerOptions options = {});
    ~Player(); // stops and joins the decode thread
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Loads an item in the background: status goes Unknown, then ReadyToPlay
    // (with the first frame shown) or Failed with the error. Stops playback;
    // a rate set while the item loads takes effect once it is ready, the
    // clock starting from its first frame.
    // Playback or a seek that meets damage in the clip (see StreamDecoder),
    // in its picture or in the sound being played, goes Failed too, stopped
    // at the end of the last frame (or sound) it could read, with the error
    // "The clip is damaged from 0:04." (damagedFrom() gives the time); the
    // periodic time observers are called once with that time. A seek that
    // lands in what reads makes it ReadyToPlay again.
    void replaceItem(std::filesystem::path path);
    PlayerStatus status() const;
    std::optional<Error> error() const;
    std::optional<AssetInfo> asset() const;
    double duration() const; // seconds; 0 until ready

    void play() { setRate(1.0); }
    void pause() { setRate(0.0); }
    // 0 pauses; a positive rate plays that many times real time. Reverse play
    // is not supported: negative rates pause.
    void setRate(double rate);
    double rate() const;
    double currentTime() const;

    // Moves to `seconds` (clamped to the item); the frame within the tolerance
    // is shown and the completion gets true. A seek superseded by a newer one
    // or cancelled completes with false.
    void seek(double seconds, SeekTolerance tolerance = SeekTolerance::exact(),
              std::function<void(bool finished)> completion = {});
    void cancelPendingSeeks();

    // Called every `interval` seconds of item time while playing, and once
    // after every seek.
    TimeObserverId addPeriodicTimeObserver(double interval, std::function<void(double seconds)> observer);
    // Called when playback crosses one of the times.
    TimeObserverId addBoundaryTimeObserver(std::vector<double> times, std::function<void()> observer);
    void removeTimeObserver(TimeObserverId id);

    void setStatusHandler(std::function<void(PlayerStatus)> handler);
    // Called once when playback reaches the end of the item; the rate is 0 then.
    void setEndHandler(std::function<void()> handler);

    // Changes the options' decode-side downscale box (0 = no limit) for the
    // frames decoded from now on; a frame already decoded keeps its size.
    void setMaximumFrameSize(int maximumWidth, int maximumHeight);

    // Takes effect from the next frame; refreshCurrentFrame() re-composes a paused one.
    void setCompositionHook(CompositionHook hook);
    // Every tap sees every composed frame published after it was added; a
    // frame published before is currentFrame(), so a tap that reads it after
    // adding itself misses none.
    FrameTapId addFrameTap(FrameTap tap);
    void removeFrameTap(FrameTapId id);
    void refreshCurrentFrame();

    // Muting keeps the clock and silences the sound; the volume (0..1,
    // clamped) scales it. Both take effect within the output's lead.
    void setMuted(bool muted);
    bool isMuted() const;
    void setVolume(float volume);
    float volume() const;
    // Replaces the output (null: silent). Takes effect at the next restart
    // of the sound (play, seek, rate change).
    void setAudioOutput(std::shared_ptr<AudioOutput> output);

    // The frame on screen now (composed), or null before the first one.
    std::shared_ptr<const PixelBuffer> currentFrame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace velisto
