#pragma once

#include "Platform/ImageCore/PixelBuffer.h"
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

// Plays one video item without sound on a decode thread of its own: frames are
// decoded, passed through the composition hook and published at their time,
// scaled by the rate.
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
    // (with the first frame shown) or Failed with the error. Stops playback.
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

    // Takes effect from the next frame; refreshCurrentFrame() re-composes a paused one.
    void setCompositionHook(CompositionHook hook);
    void setFrameTap(FrameTap tap);
    void refreshCurrentFrame();

    // The frame on screen now (composed), or null before the first one.
    std::shared_ptr<const PixelBuffer> currentFrame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace velisto
