#pragma once

// The state of the editor's inline player row: play, pause and replay,
// mute, the time and progress readouts (PlayerControlsViewModel) and the
// slider's scrubbing through a ScrubSeekEngine, bound to the editor's
// VideoControllerViewModel and its current player (both held weakly).
//
// Binding reads the readouts from the player's position instead of
// rewinding, so a restored playhead survives the binds of appearance, of a
// new player and of `ready`. Sound needs no session here: muting sets the
// player's mute state and its volume to 0 (unmuted 1).
//
// Main thread only; seek completions arrive through MainThreadPlayer.

#include "CoreFolder/Editor/MainThreadPlayer.h"
#include "CoreFolder/Playback/PlayerControlsViewModel.h"
#include "CoreFolder/Playback/ScrubSeekEngine.h"
#include "TuCommon/Signal.h"

#include <memory>

namespace velisto {

class VideoControllerViewModel;

enum class PlaybackState { paused, playing, ended };

class VideoPlayerControlsViewModel : private ScrubSeekEngineDelegate {
public:
    // Rewinds when play starts this close to the end.
    static constexpr double kEndTolerance = 0.01;

    // How long the bound player's item is; the default asks the player.
    // Tests give the durations a player never reports (negative, NaN).
    using ItemDuration = std::function<double(const Player&)>;

    explicit VideoPlayerControlsViewModel(MainDispatcher& dispatcher = mainDispatcher(),
                                          ItemDuration itemDuration = {});
    ~VideoPlayerControlsViewModel() override;
    VideoPlayerControlsViewModel(const VideoPlayerControlsViewModel&) = delete;
    VideoPlayerControlsViewModel& operator=(const VideoPlayerControlsViewModel&) = delete;

    bool playerPaused() const { return m_playerPaused; }
    bool isMuted() const { return m_isMuted; }
    bool needReset() const { return m_needReset; }
    bool playingBeforeScrub() const { return m_playingBeforeScrub; }
    PlaybackState playbackState() const;
    PlayerControlsViewModel& controlsViewModel() { return m_controlsViewModel; }
    const PlayerControlsViewModel& controlsViewModel() const { return m_controlsViewModel; }
    ScrubSeekEngine& scrubSeekEngine() { return m_scrubSeekEngine; }
    const ScrubPlaybackPolicy& scrubPlaybackPolicy() const { return m_scrubPlaybackPolicy; }
    std::shared_ptr<Player> videoPlayer() const { return m_videoPlayer.lock(); }
    std::shared_ptr<VideoControllerViewModel> videoController() const { return m_videoController.lock(); }

    void bind(const std::shared_ptr<VideoControllerViewModel>& controller);
    void unbind();

    void play();
    void pause();
    void togglePlayPause();
    void setMuted(bool muted);
    void toggleMute();
    // An exact seek, clamped to the item; updates the readouts unless scrubbing.
    void seekExactly(double seconds);
    void handlePlayToEnd();

    // The slider: editing began, each value change, editing ended.
    void beginScrubbing();
    void scrub(float progress);
    void endScrubbing();
    void finishScrub(bool resume, float progress, double duration);

    // Two frame durations of the first video track, at least 1/30 s; 1/15 s
    // without an item, a video track or a usable frame rate.
    static double fastSeekTolerance(const Player& player);

    // Any change of the row's state or readouts.
    [[nodiscard]] Subscription onChange(std::function<void()> callback) const {
        return m_changed.connect([callback = std::move(callback)] { callback(); });
    }

private:
    void cancelPendingSeeks() override;
    void performSeek(double seconds, double toleranceBefore, double toleranceAfter,
                     std::function<void()> completion) override;
    void setFlag(bool& field, bool value);
    // The item's duration when positive and finite.
    std::optional<double> usableDuration() const;
    // Runs `task` later on the main thread while this view model exists.
    void postToMain(std::function<void(VideoPlayerControlsViewModel&)> task);

    MainDispatcher& m_dispatcher;
    ItemDuration m_itemDuration;
    bool m_playerPaused = true;
    bool m_isMuted = false;
    bool m_needReset = false;
    bool m_playingBeforeScrub = false;
    PlayerControlsViewModel m_controlsViewModel;
    SubscriptionBag m_subscriptions; // tied to the bound player
    std::weak_ptr<Player> m_videoPlayer;
    std::weak_ptr<VideoControllerViewModel> m_videoController;
    std::unique_ptr<MainThreadPlayer> m_mainThreadPlayer;
    ScrubSeekEngine m_scrubSeekEngine;
    ScrubPlaybackPolicy m_scrubPlaybackPolicy;
    Subscription m_controlsForwarding;
    mutable Signal<> m_changed;
    std::shared_ptr<VideoPlayerControlsViewModel*> m_alive =
        std::make_shared<VideoPlayerControlsViewModel*>(this);
};

} // namespace velisto
