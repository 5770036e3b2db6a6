#pragma once

// The time and progress readouts of the inline player controls, fed by one
// MediaPlayerWrapper at a time. While acceptProgressUpdates is false (a
// drag of the slider) ticks move the time but not the progress. Detaching
// keeps the last values.
//
// Main thread only.

#include "CoreFolder/Playback/MediaPlayerWrapper.h"
#include "TuCommon/Signal.h"

#include <memory>

namespace velisto {

enum class PlayerControlsProperty { progressValue, currentTime, acceptProgressUpdates };

class PlayerControlsViewModel {
public:
    explicit PlayerControlsViewModel(MainDispatcher& dispatcher = mainDispatcher());
    ~PlayerControlsViewModel();
    PlayerControlsViewModel(const PlayerControlsViewModel&) = delete;
    PlayerControlsViewModel& operator=(const PlayerControlsViewModel&) = delete;

    float progressValue() const { return m_progressValue; }
    void setProgressValue(float value);
    double currentTime() const { return m_currentTime; }
    void setCurrentTime(double seconds);
    bool acceptProgressUpdates() const { return m_acceptProgressUpdates; }
    void setAcceptProgressUpdates(bool accept);
    const MediaPlayerWrapper* mediaPlayer() const { return m_mediaPlayer.get(); }

    // Detaches, then observes `player` through a new wrapper.
    void attach(std::weak_ptr<Player> player);
    void detach();

    // Each real change of a readout.
    [[nodiscard]] Subscription onChange(std::function<void(PlayerControlsProperty)> callback) const {
        return m_changed.connect(std::move(callback));
    }

private:
    void bindPlayerPublishers();

    MainDispatcher& m_dispatcher;
    float m_progressValue = 0;
    double m_currentTime = 0;
    bool m_acceptProgressUpdates = true;
    std::unique_ptr<MediaPlayerWrapper> m_mediaPlayer;
    SubscriptionBag m_subscriptions;
    mutable Signal<PlayerControlsProperty> m_changed;
};

} // namespace velisto
