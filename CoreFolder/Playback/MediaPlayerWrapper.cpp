#include "CoreFolder/Playback/MediaPlayerWrapper.h"

#include <cmath>

namespace velisto {

MediaPlayerWrapper::MediaPlayerWrapper(std::weak_ptr<Player> player, MainDispatcher& dispatcher)
    : m_dispatcher(dispatcher) {
    removePeriodicObserver();
    m_player = std::move(player);
    addPeriodicObserver();
}

MediaPlayerWrapper::~MediaPlayerWrapper() {
    removePeriodicObserver();
}

void MediaPlayerWrapper::addPeriodicObserver() {
    if (!m_player.lock())
        return;
    if (!m_mainThreadPlayer)
        m_mainThreadPlayer = std::make_unique<MainThreadPlayer>(m_player, m_dispatcher);
    // The main-thread player delivers nothing once this wrapper (its owner) is gone.
    m_playerPeriodicObserver =
        m_mainThreadPlayer->addPeriodicTimeObserver(kTickInterval, [this](double seconds) { tick(seconds); });
}

void MediaPlayerWrapper::removePeriodicObserver() {
    if (m_playerPeriodicObserver && m_player.lock()) {
        m_mainThreadPlayer->removeTimeObserver(*m_playerPeriodicObserver);
        m_playerPeriodicObserver.reset();
    }
    // Also drops ticks already posted.
    m_mainThreadPlayer.reset();
    m_player.reset();
}

void MediaPlayerWrapper::tick(double seconds) {
    m_currentTime.send(seconds);
    auto player = m_player.lock();
    if (!player)
        return;
    const double duration = player->duration();
    if (std::isfinite(duration) && duration > 0)
        m_currentProgress.send(static_cast<float>(seconds / duration));
}

} // namespace velisto
