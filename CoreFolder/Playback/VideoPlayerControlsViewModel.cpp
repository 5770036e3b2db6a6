#include "CoreFolder/Playback/VideoPlayerControlsViewModel.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Platform/Media/MediaError.h"

#include <algorithm>
#include <cmath>

namespace velisto {

VideoPlayerControlsViewModel::VideoPlayerControlsViewModel(MainDispatcher& dispatcher,
                                                           ItemDuration itemDuration)
    : m_dispatcher(dispatcher),
      m_itemDuration(itemDuration ? std::move(itemDuration)
                                  : [](const Player& player) { return player.duration(); }),
      m_controlsViewModel(dispatcher), m_scrubSeekEngine(dispatcher) {
    m_scrubSeekEngine.delegate = this;
    m_controlsForwarding = m_controlsViewModel.onChange([this](PlayerControlsProperty) { m_changed.send(); });
}

VideoPlayerControlsViewModel::~VideoPlayerControlsViewModel() {
    m_alive.reset();
    unbind();
}

PlaybackState VideoPlayerControlsViewModel::playbackState() const {
    if (m_needReset)
        return PlaybackState::ended;
    return m_playerPaused ? PlaybackState::paused : PlaybackState::playing;
}

void VideoPlayerControlsViewModel::setFlag(bool& field, bool value) {
    if (field == value)
        return;
    field = value;
    m_changed.send();
}

std::optional<double> VideoPlayerControlsViewModel::usableDuration() const {
    auto player = m_videoPlayer.lock();
    if (!player)
        return std::nullopt;
    const double duration = m_itemDuration(*player);
    if (!std::isfinite(duration) || duration <= 0)
        return std::nullopt;
    return duration;
}

void VideoPlayerControlsViewModel::postToMain(std::function<void(VideoPlayerControlsViewModel&)> task) {
    std::weak_ptr<VideoPlayerControlsViewModel*> alive = m_alive;
    m_dispatcher.post([alive, task = std::move(task)] {
        if (auto self = alive.lock())
            task(**self);
    });
}

double VideoPlayerControlsViewModel::fastSeekTolerance(const Player& player) {
    constexpr double kWithoutTrack = 1.0 / 15;
    const auto asset = player.asset();
    if (!asset || asset->videoTracks.empty())
        return kWithoutTrack;
    const double fps = asset->videoTracks.front().frameRate;
    if (!std::isfinite(fps) || fps <= 0)
        return kWithoutTrack;
    return std::max(2 / fps, 1.0 / 30);
}

void VideoPlayerControlsViewModel::bind(const std::shared_ptr<VideoControllerViewModel>& controller) {
    unbind();
    m_videoController = controller;
    auto player = controller ? controller->videoPlayer() : nullptr;
    m_videoPlayer = player;
    m_mainThreadPlayer = std::make_unique<MainThreadPlayer>(player, m_dispatcher);
    m_scrubSeekEngine.invalidate();
    m_scrubSeekEngine.setLastFastSeekDispatchTimestamp(0);
    if (!player) {
        m_changed.send();
        return;
    }
    m_controlsViewModel.attach(player);
    const double tolerance = fastSeekTolerance(*player);
    m_scrubSeekEngine.setFastSeekTolerance(
        std::isfinite(tolerance) && tolerance > 0 ? tolerance : ScrubSeekEngine::kDefaultFastSeekTolerance);
    setMuted(player->isMuted());
    m_scrubPlaybackPolicy.playingBeforeScrub = false;
    setFlag(m_playingBeforeScrub, false);
    setFlag(m_playerPaused, player->rate() == 0);
    setFlag(m_needReset, false);
    // The readouts follow the player's position; a new player starts at 0.
    const double now = player->currentTime();
    m_controlsViewModel.setCurrentTime(now);
    if (auto duration = usableDuration())
        m_controlsViewModel.setProgressValue(std::clamp(static_cast<float>(now / *duration), 0.0f, 1.0f));
    else
        m_controlsViewModel.setProgressValue(0);
    m_subscriptions.add(controller->onPlayToEnd([this] { handlePlayToEnd(); }));
    m_changed.send();
}

void VideoPlayerControlsViewModel::unbind() {
    m_subscriptions.clear();
    m_scrubSeekEngine.invalidate();
    m_scrubSeekEngine.setLastFastSeekDispatchTimestamp(0);
    m_scrubPlaybackPolicy.playingBeforeScrub = false;
    setFlag(m_playingBeforeScrub, false);
    m_controlsViewModel.detach();
}

void VideoPlayerControlsViewModel::play() {
    setFlag(m_needReset, false);
    auto player = m_videoPlayer.lock();
    auto controller = m_videoController.lock();
    // From the start again at the end, or where playback stopped at damage.
    const bool stoppedAtDamage = player && player->status() == PlayerStatus::Failed && player->error() &&
                                 damagedFrom(*player->error());
    if (player && controller &&
        (stoppedAtDamage || player->currentTime() >= controller->duration() - kEndTolerance))
        seekExactly(0);
    if (player)
        player->play();
    setFlag(m_playerPaused, false);
}

void VideoPlayerControlsViewModel::pause() {
    if (auto player = m_videoPlayer.lock())
        player->pause();
    setFlag(m_playerPaused, true);
}

void VideoPlayerControlsViewModel::togglePlayPause() {
    if (m_playerPaused)
        play();
    else
        pause();
}

void VideoPlayerControlsViewModel::handlePlayToEnd() {
    setFlag(m_needReset, true);
    pause();
}

void VideoPlayerControlsViewModel::seekExactly(double seconds) {
    const auto duration = usableDuration();
    if (!duration || !m_mainThreadPlayer)
        return;
    const double t = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, *duration);
    m_mainThreadPlayer->seek(ScrubSeekEngine::onTimescale(t), SeekTolerance::exact(), {});
    auto controller = m_videoController.lock();
    if (controller && !controller->isScrubbing()) {
        const float progress = std::clamp(static_cast<float>(t / *duration), 0.0f, 1.0f);
        m_controlsViewModel.setProgressValue(progress);
        m_controlsViewModel.setCurrentTime(*duration * progress);
    }
}

void VideoPlayerControlsViewModel::setMuted(bool muted) {
    if (auto player = m_videoPlayer.lock()) {
        player->setMuted(muted);
        player->setVolume(muted ? 0.0f : 1.0f);
    }
    setFlag(m_isMuted, muted);
}

void VideoPlayerControlsViewModel::toggleMute() {
    setMuted(!m_isMuted);
}

void VideoPlayerControlsViewModel::cancelPendingSeeks() {
    if (auto player = m_videoPlayer.lock())
        player->cancelPendingSeeks();
}

void VideoPlayerControlsViewModel::performSeek(double seconds, double toleranceBefore, double toleranceAfter,
                                               std::function<void()> completion) {
    if (!m_videoPlayer.lock() || !m_mainThreadPlayer) {
        completion();
        return;
    }
    m_mainThreadPlayer->seek(seconds, {toleranceBefore, toleranceAfter},
                             [completion = std::move(completion)](bool) { completion(); });
}

void VideoPlayerControlsViewModel::beginScrubbing() {
    if (auto controller = m_videoController.lock())
        controller->setIsScrubbing(true);
    m_controlsViewModel.setAcceptProgressUpdates(false);
    const bool wasPlaying = !m_playerPaused;
    m_scrubPlaybackPolicy.playingBeforeScrub = wasPlaying;
    setFlag(m_playingBeforeScrub, wasPlaying);
    if (wasPlaying)
        pause();
}

void VideoPlayerControlsViewModel::scrub(float progress) {
    const auto duration = usableDuration();
    // A value that is not a number is never shown or sought.
    if (!duration || std::isnan(progress))
        return;
    const float p = std::clamp(progress, 0.0f, 1.0f);
    m_controlsViewModel.setProgressValue(p);
    m_controlsViewModel.setCurrentTime(*duration * p);
    auto controller = m_videoController.lock();
    if (!controller || !controller->isScrubbing())
        return;
    const double target = *duration * p;
    if (!std::isfinite(target))
        return;
    m_scrubSeekEngine.setPendingTarget(target);
    if (m_scrubSeekEngine.isSeekInFlight()) {
        if (m_scrubSeekEngine.shouldSeek(target))
            m_scrubSeekEngine.dispatchPendingSeek(true);
    } else {
        m_scrubSeekEngine.dispatchPendingSeek(false);
    }
}

void VideoPlayerControlsViewModel::endScrubbing() {
    const float p = std::clamp(m_controlsViewModel.progressValue(), 0.0f, 1.0f);
    const bool resume = m_scrubPlaybackPolicy.playingBeforeScrub;
    m_scrubPlaybackPolicy.playingBeforeScrub = false;
    setFlag(m_playingBeforeScrub, false);
    if (auto controller = m_videoController.lock())
        controller->setIsScrubbing(false);
    const auto duration = usableDuration();
    if (!duration) {
        m_controlsViewModel.setAcceptProgressUpdates(true);
        if (resume)
            play();
        return;
    }
    const double d = *duration;
    const double target = d * p;
    if (!std::isfinite(target)) {
        postToMain([resume, p, d](VideoPlayerControlsViewModel& vm) { vm.finishScrub(resume, p, d); });
        return;
    }
    m_scrubSeekEngine.invalidate();
    cancelPendingSeeks();
    std::weak_ptr<VideoPlayerControlsViewModel*> alive = m_alive;
    performSeek(ScrubSeekEngine::onTimescale(target), 0, 0, [this, alive, resume, p, d] {
        if (alive.lock())
            postToMain([resume, p, d](VideoPlayerControlsViewModel& vm) { vm.finishScrub(resume, p, d); });
    });
}

void VideoPlayerControlsViewModel::finishScrub(bool resume, float progress, double duration) {
    const float q = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    m_controlsViewModel.setProgressValue(q);
    m_controlsViewModel.setCurrentTime(duration * q);
    m_controlsViewModel.setAcceptProgressUpdates(true);
    if (resume)
        play();
}

} // namespace velisto
