/*
 * Joins two sources for the controls row: the wrapped controls model supplies state, time and
 * progress, while the preview player supplies the scrubbing flag and duration. Changes of either
 * come out as the single `changed` signal, on which the properties are read again.
 */
#include "CoreFolder/Preview/Views/VideoPlayerControlsModel.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "CoreFolder/Playback/PlayerTime.h"
#include "CoreFolder/Preview/Views/EditorPreviewPlayer.h"

namespace velisto {

VideoPlayerControlsModel::VideoPlayerControlsModel(QObject* parent) : QObject(parent) {
    m_subscription = m_model.onChange([this] { emit changed(); });
}

VideoPlayerControlsModel::~VideoPlayerControlsModel() {
    // Cancelled first, so that unbinding cannot emit from an object being destroyed.
    m_subscription.cancel();
    m_model.unbind();
}

QString VideoPlayerControlsModel::playbackState() const {
    switch (m_model.playbackState()) {
    case PlaybackState::paused:
        return QStringLiteral("paused");
    case PlaybackState::playing:
        return QStringLiteral("playing");
    case PlaybackState::ended:
        return QStringLiteral("ended");
    }
    return {};
}

QString VideoPlayerControlsModel::currentTimeText() const {
    // m_player is a QPointer: a deleted player reads as null, giving no scrubbing here and a zero
    // duration below.
    const bool scrubbing = m_player && m_player->isScrubbing();
    return QString::fromStdString(formatPlayerTime(currentTime(), scrubbing));
}

QString VideoPlayerControlsModel::durationText() const {
    return QString::fromStdString(formatPlayerTime(m_player ? m_player->duration() : 0, false));
}

void VideoPlayerControlsModel::bind(EditorPreviewPlayer* player) {
    if (player != m_player) {
        disconnect(m_scrubbingConnection);
        disconnect(m_durationConnection);
        m_player = player;
        if (player) {
            m_scrubbingConnection = connect(player, &EditorPreviewPlayer::isScrubbingChanged, this,
                                            &VideoPlayerControlsModel::changed);
            m_durationConnection = connect(player, &EditorPreviewPlayer::durationChanged, this,
                                           &VideoPlayerControlsModel::changed);
        }
    }
    // Runs for an unchanged player too, because its shared player may have been replaced; only the
    // signal connections above are kept.
    if (player)
        m_model.bind(player->sharedPlayer());
    else
        m_model.unbind();
    emit changed();
}

void VideoPlayerControlsModel::unbind() {
    // m_player and its connections stay, so a later bind() of the same player need not reconnect.
    m_model.unbind();
}

} // namespace velisto
