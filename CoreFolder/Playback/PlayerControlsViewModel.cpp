#include "CoreFolder/Playback/PlayerControlsViewModel.h"

namespace velisto {

PlayerControlsViewModel::PlayerControlsViewModel(MainDispatcher& dispatcher) : m_dispatcher(dispatcher) {}

PlayerControlsViewModel::~PlayerControlsViewModel() {
    detach();
}

void PlayerControlsViewModel::setProgressValue(float value) {
    if (m_progressValue == value)
        return;
    m_progressValue = value;
    m_changed.send(PlayerControlsProperty::progressValue);
}

void PlayerControlsViewModel::setCurrentTime(double seconds) {
    if (m_currentTime == seconds)
        return;
    m_currentTime = seconds;
    m_changed.send(PlayerControlsProperty::currentTime);
}

void PlayerControlsViewModel::setAcceptProgressUpdates(bool accept) {
    if (m_acceptProgressUpdates == accept)
        return;
    m_acceptProgressUpdates = accept;
    m_changed.send(PlayerControlsProperty::acceptProgressUpdates);
}

void PlayerControlsViewModel::attach(std::weak_ptr<Player> player) {
    detach();
    m_mediaPlayer = std::make_unique<MediaPlayerWrapper>(std::move(player), m_dispatcher);
    bindPlayerPublishers();
}

void PlayerControlsViewModel::bindPlayerPublishers() {
    if (!m_mediaPlayer)
        return;
    m_subscriptions.add(m_mediaPlayer->currentProgressPublisher().connect([this](float progress) {
        if (m_acceptProgressUpdates)
            setProgressValue(progress);
    }));
    m_subscriptions.add(
        m_mediaPlayer->currentTimePublisher().connect([this](double seconds) { setCurrentTime(seconds); }));
}

void PlayerControlsViewModel::detach() {
    m_subscriptions.clear();
    if (m_mediaPlayer)
        m_mediaPlayer->removePeriodicObserver();
    m_mediaPlayer.reset();
}

} // namespace velisto
