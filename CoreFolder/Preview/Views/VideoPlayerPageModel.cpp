/*
 * Plays one local video for a page and keeps the state its controls show. setSource() builds a
 * player and a main-thread wrapper, whose status, end and time callbacks update the fields and
 * emit signals. Play requests wait for readiness, and scrubbing sends its targets through the seek
 * engine, which calls back into performSeek() as its delegate. The wrapper exists only alongside a
 * player, so a non-null m_main also means a non-null m_player.
 */
#include "CoreFolder/Preview/Views/VideoPlayerPageModel.h"

#include "CoreFolder/Playback/PlayerTime.h"
#include "CoreFolder/Playback/VideoPlayerControlsViewModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velisto {

namespace {
constexpr double kTickInterval = 1.0 / 30;
}

VideoPlayerPageModel::VideoPlayerPageModel(QObject* parent) : QObject(parent) {
    m_engine.delegate = this;
}

VideoPlayerPageModel::~VideoPlayerPageModel() {
    // The engine must not call back into a half-destroyed delegate, and the wrapper's handlers
    // capture `this`, so both links are cut before the members go.
    m_engine.delegate = nullptr;
    m_main.reset();
}

void VideoPlayerPageModel::setSource(const QUrl& source) {
    if (source == m_source)
        return;
    m_source = source;
    // The wrapper goes before its player, and the old playback state is cleared before a new
    // player can report. Mute, volume, frame size and hook are kept and applied to the next
    // player.
    m_main.reset();
    m_player.reset();
    m_engine.invalidate();
    m_status = PlayerStatus::Unknown;
    m_playing = m_ended = m_scrubbing = m_playWhenReady = false;
    m_currentTime = 0;
    // Any other URL leaves the player null, which shows the placeholder.
    if (source.isLocalFile()) {
        m_player = std::make_shared<Player>();
        m_player->setMaximumFrameSize(m_displayBox.width(), m_displayBox.height());
        m_player->setMuted(m_muted);
        m_player->setVolume(m_muted ? 0.0f : m_volume);
        if (m_hook)
            m_player->setCompositionHook(m_hook);
        m_main = std::make_unique<MainThreadPlayer>(m_player);
        m_main->setStatusHandler([this](PlayerStatus status) {
            m_status = status;
            if (m_player)
                m_engine.setFastSeekTolerance(VideoPlayerControlsViewModel::fastSeekTolerance(*m_player));
            emit stateChanged();
            // ready() is tested first, so a waiting play request survives earlier statuses. The
            // exchange then consumes it, and a later ready status does not start playback again.
            if (ready() && std::exchange(m_playWhenReady, false) && !m_playing)
                togglePlayPause();
        });
        m_main->setEndHandler([this] {
            // Set before setPlaying() emits, so listeners see the stopped and ended states
            // together.
            m_ended = true;
            setPlaying(false);
        });
        m_main->addPeriodicTimeObserver(kTickInterval, [this](double seconds) {
            // During a scrub the shown time belongs to the finger; a tick would pull it back to
            // the player's position.
            if (m_scrubbing)
                return;
            m_currentTime = seconds;
            emit timeChanged();
        });
        // Loading comes last, with the handlers, size limit and hook already in place for the
        // first status and frame.
        m_player->replaceItem(source.toLocalFile().toStdString());
    }
    emit sourceChanged();
    emit stateChanged();
    emit timeChanged();
}

void VideoPlayerPageModel::setCompositionHook(CompositionHook hook) {
    m_hook = std::move(hook);
    if (m_player) {
        m_player->setCompositionHook(m_hook);
        // A paused player would otherwise keep showing the frame composed with the previous hook.
        m_player->refreshCurrentFrame();
    }
}

void VideoPlayerPageModel::setDisplaySize(QSizeF size, double devicePixelRatio) {
    // An unusable ratio counts as 1, while an unusable size keeps the previous box. For example,
    // 333 points at a ratio of 1.5 give 499.5, stored as 500 pixels.
    const double ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()) || size.width() <= 0 ||
        size.height() <= 0)
        return;
    // Whole device pixels, rounded up so the area is never under-filled.
    m_displayBox = QSize(static_cast<int>(std::ceil(size.width() * ratio)),
                         static_cast<int>(std::ceil(size.height() * ratio)));
    if (m_player)
        m_player->setMaximumFrameSize(m_displayBox.width(), m_displayBox.height());
}

void VideoPlayerPageModel::stop() {
    // Without the wrapper, later play requests return early until a different source is set. The
    // player itself is kept, only paused.
    m_main.reset();
    m_playWhenReady = false;
    m_engine.invalidate();
    if (m_player)
        m_player->pause();
    if (std::exchange(m_playing, false))
        emit stateChanged();
}

bool VideoPlayerPageModel::hasVideo() const {
    if (!ready() || !m_player)
        return false;
    const auto asset = m_player->asset();
    return asset && !asset->videoTracks.empty() && asset->videoTracks.front().presentationWidth() > 0 &&
           asset->videoTracks.front().presentationHeight() > 0;
}

bool VideoPlayerPageModel::showsPlaceholder() const {
    // While the status is still unknown there is neither a placeholder nor a video.
    return !m_player || m_status == PlayerStatus::Failed || (ready() && !hasVideo());
}

double VideoPlayerPageModel::duration() const {
    // An unknown, infinite or negative duration becomes 0, which callers take as "cannot seek".
    const double d = m_player ? m_player->duration() : 0;
    return std::isfinite(d) && d > 0 ? d : 0;
}

double VideoPlayerPageModel::progress() const {
    const double d = duration();
    return d > 0 ? std::clamp(m_currentTime / d, 0.0, 1.0) : 0.0;
}

QString VideoPlayerPageModel::currentTimeText() const {
    return QString::fromStdString(formatPlayerTime(m_currentTime, m_scrubbing));
}

QString VideoPlayerPageModel::durationText() const {
    return QString::fromStdString(formatPlayerTime(duration(), false));
}

void VideoPlayerPageModel::setPlaying(bool playing) {
    if (m_player)
        playing ? m_player->play() : m_player->pause();
    m_playing = playing;
    emit stateChanged();
}

void VideoPlayerPageModel::setVolume(float volume) {
    // A non-finite volume becomes 1, and 1.4 is clamped to 1. While muted the value is only
    // stored, and toggleMute() applies it later.
    m_volume = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f);
    if (m_player && !m_muted)
        m_player->setVolume(m_volume);
}

void VideoPlayerPageModel::playWhenReady() {
    if (!m_main)
        return;
    if (!ready()) {
        m_playWhenReady = true;
        return;
    }
    if (!m_playing)
        togglePlayPause();
}

void VideoPlayerPageModel::togglePlayPause() {
    if (!m_main || !ready())
        return;
    if (m_playing) {
        setPlaying(false);
        return;
    }
    // Playing from the end, or within the tolerance of it, starts over from 0; the seek is issued
    // before play.
    if (m_ended || m_player->currentTime() >= duration() - VideoPlayerControlsViewModel::kEndTolerance)
        m_main->seek(0, SeekTolerance::exact(), {});
    m_ended = false;
    setPlaying(true);
}

void VideoPlayerPageModel::toggleMute() {
    m_muted = !m_muted;
    if (m_player) {
        m_player->setMuted(m_muted);
        m_player->setVolume(m_muted ? 0.0f : m_volume);
    }
    emit stateChanged();
}

void VideoPlayerPageModel::beginScrubbing() {
    m_scrubbing = true;
    // Must be read before setPlaying(false) clears m_playing, or endScrubbing() would never
    // resume.
    m_playingBeforeScrub = m_playing;
    if (m_playing)
        setPlaying(false);
    emit timeChanged();
}

void VideoPlayerPageModel::scrub(double progress) {
    const double d = duration();
    if (d <= 0 || std::isnan(progress))
        return;
    // With a 40 s video, 0.25 gives 10 s and 1.3 is clamped to 40 s.
    m_currentTime = d * std::clamp(progress, 0.0, 1.0);
    emit timeChanged();
    if (!m_scrubbing)
        return;
    // Recorded on every step, even when no seek is dispatched, so the engine holds the newest
    // position. A step during a running seek dispatches another only if shouldSeek() agrees.
    m_engine.setPendingTarget(m_currentTime);
    if (!m_engine.isSeekInFlight())
        m_engine.dispatchPendingSeek(false);
    else if (m_engine.shouldSeek(m_currentTime))
        m_engine.dispatchPendingSeek(true);
}

void VideoPlayerPageModel::endScrubbing() {
    m_scrubbing = false;
    const bool resume = std::exchange(m_playingBeforeScrub, false);
    // Leftover scrub seeks are dropped first, so that none lands after the final exact one.
    m_engine.invalidate();
    if (m_main && duration() > 0) {
        cancelPendingSeeks();
        // Playback resumes in the completion, once the seek has ended, rather than from the old
        // position.
        m_main->seek(ScrubSeekEngine::onTimescale(m_currentTime), SeekTolerance::exact(),
                     [this, resume](bool) {
                         m_ended = false;
                         if (resume)
                             setPlaying(true);
                     });
    } else if (resume) {
        setPlaying(true);
    }
    emit timeChanged();
}

void VideoPlayerPageModel::cancelPendingSeeks() {
    if (m_player)
        m_player->cancelPendingSeeks();
}

void VideoPlayerPageModel::performSeek(double seconds, double toleranceBefore, double toleranceAfter,
                                       std::function<void()> completion) {
    if (!m_main) {
        // The completion still runs without a wrapper, so the engine is not left waiting for a
        // seek that never started.
        completion();
        return;
    }
    // The result flag is ignored: an interrupted seek also counts as done.
    m_main->seek(seconds, {toleranceBefore, toleranceAfter}, [completion](bool) { completion(); });
}

} // namespace velisto
