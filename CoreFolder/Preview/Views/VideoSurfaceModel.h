#pragma once

#include "CoreFolder/Editor/MainThreadPlayer.h"
#include "CoreFolder/Preview/Views/PlayerHandle.h"
#include "Platform/UI/PixelBufferHandle.h"

#include <QObject>
#include <QSize>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

// What the video surface shows: the newest composed frame of its player,
// through a frame tap of its own (posted to the main thread, newest frame
// wins), beside whatever else taps the player. A new player is followed on
// the next dispatcher turn; a null one empties the surface. Frames come
// graded by the player's composition hook; the surface only scales them.
class VideoSurfaceModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velisto::PlayerHandle player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(velisto::PixelBufferHandle frame READ frame NOTIFY frameChanged)
    Q_PROPERTY(QSize frameSize READ frameSize NOTIFY frameChanged)
    // The item time of the frame shown (the player's time for the frame it
    // had when followed; 0 without one).
    Q_PROPERTY(double frameTime READ frameTime NOTIFY frameChanged)

public:
    explicit VideoSurfaceModel(QObject* parent = nullptr);
    ~VideoSurfaceModel() override;

    PlayerHandle player() const { return m_player; }
    void setPlayer(const PlayerHandle& player);
    PixelBufferHandle frame() const { return m_frame; }
    QSize frameSize() const { return {m_frame.width(), m_frame.height()}; }
    double frameTime() const { return m_frameTime; }
    // The player the surface shows now (the new one after the dispatcher's turn).
    std::shared_ptr<Player> shownPlayer() const { return m_tapped ? m_tapped->player() : nullptr; }

signals:
    void playerChanged();
    void frameChanged();

private:
    void follow(std::shared_ptr<Player> player);

    PlayerHandle m_player;
    PixelBufferHandle m_frame;
    double m_frameTime = 0;
    std::unique_ptr<MainThreadPlayer> m_tapped;
    std::shared_ptr<VideoSurfaceModel*> m_alive = std::make_shared<VideoSurfaceModel*>(this);
};

} // namespace velisto
