#pragma once

// The player page of the export sheets: its own player for any file, with
// play and pause (at the end, play starts again from the beginning), mute,
// the time and duration and a slider that scrubs through a ScrubSeekEngine
// (one tolerant seek in flight, one exact seek when the finger lifts).
// Optionally graded by a composition hook. A file that has no video track
// (or cannot be played) shows the page's placeholder instead of a picture.
//
// Main thread only; the player's callbacks arrive through MainThreadPlayer.

#include "CoreFolder/Editor/MainThreadPlayer.h"
#include "CoreFolder/Playback/ScrubSeekEngine.h"
#include "CoreFolder/Preview/Views/PlayerHandle.h"

#include <QObject>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

class VideoPlayerPageModel : public QObject, private ScrubSeekEngineDelegate {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(velisto::PlayerHandle videoPlayer READ videoPlayer NOTIFY sourceChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY stateChanged)
    // Ready with a picture to show; false for a file without video.
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY stateChanged)
    Q_PROPERTY(bool showsPlaceholder READ showsPlaceholder NOTIFY stateChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY stateChanged)
    Q_PROPERTY(bool ended READ ended NOTIFY stateChanged)
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY stateChanged)
    Q_PROPERTY(double progress READ progress NOTIFY timeChanged)
    Q_PROPERTY(QString currentTimeText READ currentTimeText NOTIFY timeChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY stateChanged)

public:
    explicit VideoPlayerPageModel(QObject* parent = nullptr);
    ~VideoPlayerPageModel() override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl& source);
    PlayerHandle videoPlayer() const { return PlayerHandle(m_player); }
    bool ready() const { return m_status == PlayerStatus::ReadyToPlay; }
    bool hasVideo() const;
    bool showsPlaceholder() const;
    bool playing() const { return m_playing; }
    bool ended() const { return m_ended; }
    bool isMuted() const { return m_muted; }
    double progress() const;
    QString currentTimeText() const;
    QString durationText() const;
    // Grades every frame of this and later sources; empty plays them as they are.
    void setCompositionHook(CompositionHook hook);
    // Pauses for good before the page is let go: its player goes quiet and
    // no callback of it reaches the page any more (a pending playWhenReady
    // included).
    Q_INVOKABLE void stop();
    // The picture's area in points and the screen's pixels per point: frames
    // are decoded no larger than the area shows them (a full-size decode of a
    // big clip can fall behind the clock), for this and later sources.
    Q_INVOKABLE void setDisplaySize(QSizeF size, double devicePixelRatio);
    // The loudness while not muted (0..1, clamped); unmuting returns to it.
    void setVolume(float volume);
    float volume() const { return m_volume; }

    // Starts playing as soon as the source is ready (at once when it already
    // is); for a page that plays once it is shown. A new source forgets it.
    Q_INVOKABLE void playWhenReady();
    Q_INVOKABLE void togglePlayPause();
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void beginScrubbing();
    Q_INVOKABLE void scrub(double progress);
    Q_INVOKABLE void endScrubbing();

signals:
    void sourceChanged();
    void stateChanged();
    void timeChanged();

private:
    void cancelPendingSeeks() override;
    void performSeek(double seconds, double toleranceBefore, double toleranceAfter,
                     std::function<void()> completion) override;
    void setPlaying(bool playing);
    double duration() const;

    QUrl m_source;
    std::shared_ptr<Player> m_player;
    std::unique_ptr<MainThreadPlayer> m_main;
    CompositionHook m_hook;
    ScrubSeekEngine m_engine;
    PlayerStatus m_status = PlayerStatus::Unknown;
    bool m_playing = false;
    bool m_ended = false;
    bool m_muted = false;
    bool m_playWhenReady = false;
    float m_volume = 1.0f;
    QSize m_displayBox; // in device pixels; empty: frames at their own size
    bool m_scrubbing = false;
    bool m_playingBeforeScrub = false;
    double m_currentTime = 0;
};

} // namespace velisto
