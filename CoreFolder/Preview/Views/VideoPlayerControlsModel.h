#pragma once

#include "CoreFolder/Playback/VideoPlayerControlsViewModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velisto {

class EditorPreviewPlayer;

// VideoPlayerControlsViewModel for the inline controls row, which declares
// one and binds it to the editor's preview player on appearance, on each
// new player and whenever `ready` turns true.
class VideoPlayerControlsModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(VideoPlayerControlsViewModel)
    // "paused", "playing" or "ended".
    Q_PROPERTY(QString playbackState READ playbackState NOTIFY changed)
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY changed)
    Q_PROPERTY(double progressValue READ progressValue NOTIFY changed)
    Q_PROPERTY(double currentTime READ currentTime NOTIFY changed)
    // The time with tenths while scrubbing, and the duration in whole seconds.
    Q_PROPERTY(QString currentTimeText READ currentTimeText NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)

public:
    explicit VideoPlayerControlsModel(QObject* parent = nullptr);
    ~VideoPlayerControlsModel() override;

    QString playbackState() const;
    bool isMuted() const { return m_model.isMuted(); }
    double progressValue() const { return m_model.controlsViewModel().progressValue(); }
    double currentTime() const { return m_model.controlsViewModel().currentTime(); }
    QString currentTimeText() const;
    QString durationText() const;
    VideoPlayerControlsViewModel& model() { return m_model; }

    Q_INVOKABLE void bind(velisto::EditorPreviewPlayer* player);
    Q_INVOKABLE void unbind();
    Q_INVOKABLE void togglePlayPause() { m_model.togglePlayPause(); }
    Q_INVOKABLE void toggleMute() { m_model.toggleMute(); }
    Q_INVOKABLE void beginScrubbing() { m_model.beginScrubbing(); }
    Q_INVOKABLE void scrub(double progress) { m_model.scrub(static_cast<float>(progress)); }
    Q_INVOKABLE void endScrubbing() { m_model.endScrubbing(); }

signals:
    void changed();

private:
    VideoPlayerControlsViewModel m_model;
    QPointer<EditorPreviewPlayer> m_player;
    QMetaObject::Connection m_scrubbingConnection;
    QMetaObject::Connection m_durationConnection;
    Subscription m_subscription;
};

} // namespace velisto
