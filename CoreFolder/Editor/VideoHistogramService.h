#pragma once

// The throttled feed of player frames for the editor's histograms. A frame
// tap of its own on the player hands every composed frame to the main thread, where the
// newest one is kept and the frame callback runs, unless a frame is being
// measured or less than the frame interval passed since the last callback; a
// pending forced refresh always passes.
//
// Main thread only (the tap itself posts from the decode thread). Time is
// the dispatcher's clock, so tests drive it by hand.

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/Media/Player.h"
#include "TuCommon/MainDispatcher.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace velisto {

struct VideoFrameSample {
    std::shared_ptr<const PixelBuffer> pixelBuffer;
    double seconds = 0;
};

class VideoHistogramService {
public:
    explicit VideoHistogramService(std::chrono::duration<double> histogramFrameInterval,
                                   MainDispatcher& dispatcher = mainDispatcher());
    ~VideoHistogramService();
    VideoHistogramService(const VideoHistogramService&) = delete;
    VideoHistogramService& operator=(const VideoHistogramService&) = delete;

    const std::optional<VideoFrameSample>& latestVideoFrame() const { return m_latest; }
    double histogramFrameInterval() const { return m_interval.count(); }
    bool pendingForcedHistogramRefresh = false;
    bool isHistogramFrameProcessing = false;
    std::optional<std::string> histogramProcessingTaskID;

    // Taps the player's frames; the callback runs on the main thread.
    void attach(const std::shared_ptr<Player>& player, std::function<void()> frameCallback);
    // Stops the tap, forgets the latest frame, the last update time, both
    // flags and the task id.
    void detach();
    bool isAttached() const { return static_cast<bool>(m_player.lock()); }
    // Hands the frame on screen now to the feed at once (also when paused).
    void deliverCurrentFrame();
    // Ends the measurement of the given task; another id (or none) does nothing.
    void finishProcessing(const std::optional<std::string>& taskID);

private:
    void receive(VideoFrameSample sample);

    MainDispatcher& m_dispatcher;
    std::chrono::duration<double> m_interval;
    std::optional<VideoFrameSample> m_latest;
    std::optional<Clock::time_point> m_lastUpdate;
    std::function<void()> m_frameCallback;
    std::weak_ptr<Player> m_player;
    std::optional<FrameTapId> m_tap;
    // Tap closures check it, so frames of a detached player are dropped.
    std::shared_ptr<VideoHistogramService*> m_alive;
};

} // namespace velisto
