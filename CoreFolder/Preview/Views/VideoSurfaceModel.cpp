#include "CoreFolder/Preview/Views/VideoSurfaceModel.h"

namespace velisto {

VideoSurfaceModel::VideoSurfaceModel(QObject* parent) : QObject(parent) {}

VideoSurfaceModel::~VideoSurfaceModel() = default;

void VideoSurfaceModel::setPlayer(const PlayerHandle& player) {
    if (player == m_player)
        return;
    m_player = player;
    emit playerChanged();
    std::weak_ptr<VideoSurfaceModel*> alive = m_alive;
    mainDispatcher().post([alive, shown = std::weak_ptr<Player>(player.player())] {
        if (auto self = alive.lock())
            (*self)->follow(shown.lock());
    });
}

void VideoSurfaceModel::follow(std::shared_ptr<Player> player) {
    if (player != m_player.player())
        return; // replaced again meanwhile; the newer post follows it
    m_tapped.reset();
    PixelBufferHandle current;
    if (player) {
        m_tapped = std::make_unique<MainThreadPlayer>(player);
        m_tapped->addFrameTap([this](const std::shared_ptr<const PixelBuffer>& frame, double seconds) {
            m_frame = PixelBufferHandle(frame);
            m_frameTime = seconds;
            emit frameChanged();
        });
        current = PixelBufferHandle(player->currentFrame());
    }
    if (current == m_frame)
        return;
    m_frame = current;
    m_frameTime = player && !current.isNull() ? player->currentTime() : 0;
    emit frameChanged();
}

} // namespace velisto
