// The video side of the editor's media view model: loading a video into the
// player, its live grading composition and the preview refresh.

#include "CoreFolder/Editor/VideoControllerViewModel.h"

#include "Platform/Media/MediaError.h"

#include "Platform/Media/AssetAdditions.h"
#include "Platform/Media/AssetProbe.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/Logger.h"

#include <cmath>

namespace velisto {

namespace {

// Opens the file and may block, so loadVideo calls it on the worker. The technical detail goes to
// the log and into the error, next to a message meant for the user.
Expected<EditorVideoAsset> probeVideo(const std::filesystem::path& url) {
    auto info = probeAsset(url);
    if (!info) {
        VELISTO_LOG(LogLevel::Error, "Failed to open video ", url.string(), ": ", info.error().detail);
        return makeError(kEditorMediaErrorDomain, static_cast<int>(EditorMediaErrorCode::videoUnreadable),
                         "The video could not be opened.", info.error().detail,
                         "Check that the file still exists and is a video, then open it again.");
    }
    return EditorVideoAsset{url, std::move(*info)};
}

// Uses the first video track and its presentation size. An asset without video tracks has no size,
// which callers must handle.
std::optional<PixelSize> presentationSize(const AssetInfo& info) {
    if (info.videoTracks.empty())
        return std::nullopt;
    const VideoTrackInfo& track = info.videoTracks.front();
    return PixelSize{track.presentationWidth(), track.presentationHeight()};
}

} // namespace

// Finds a playable file, probes it on the worker and returns to the main thread to configure the
// player. External references with a known asset identifier are resolved by request; other media
// go through prepareExternalSource.
void VideoControllerViewModel::loadVideo(const Medium& medium) {
    // The generation is only read here, not advanced. Whoever advances it later makes this load
    // stale.
    const std::uint64_t generation = m_mediaGeneration;
    std::weak_ptr<VideoControllerViewModel> weak = weak_from_this();
    MainDispatcher* main = m_dispatcher;
    // Opens on the worker; the player is configured only while the medium
    // that asked is still current.
    auto finish = [weak, main, generation, mediumID = medium.id](Expected<EditorVideoAsset> asset) {
        main->post([weak, generation, mediumID, asset = std::move(asset)] {
            auto self = weak.lock();
            // A late result is dropped silently, errors included, as it belongs to a medium the
            // user has left.
            if (!self || generation != self->m_mediaGeneration || self->currentMedium().id != mediumID)
                return;
            if (!asset) {
                self->publishError(asset.error());
                return;
            }
            self->configurePlayer(*asset);
        });
    };
    const auto& request = m_dependencies.externalMedia.requestPlayableVideo;
    if (medium.isExternalReference && medium.originalAssetIdentifier && request) {
        m_currentExternalSource.reset();
        // The load's handle ends on the main thread with the probe's result.
        auto task = TaskHandle::make();
        m_videoLoadTask = task;
        auto finishLoad = [finish, main, task](Expected<EditorVideoAsset> asset) {
            // Posted apart from the result, so the handle is finished even when the result itself
            // turns out to be stale.
            main->post([task] { task->finish(); });
            finish(std::move(asset));
        };
        m_mediaWorker->submit(
            [request, identifier = *medium.originalAssetIdentifier, url = medium.url, finish = finishLoad] {
                std::filesystem::path playable = url;
                // Resolving has three outcomes: an error is logged, an empty answer is accepted,
                // and both fall back to the medium's own URL; only a real path replaces it.
                if (auto resolved = request(identifier); !resolved)
                    VELISTO_LOG(LogLevel::Error, "Failed to resolve Photos video asset for playback: ",
                                resolved.error().description);
                else if (*resolved)
                    playable = **resolved;
                finish(probeVideo(playable));
            });
        return;
    }
    // Runs before the job is queued because it changes m_currentExternalSource, which the worker
    // must not do.
    const std::filesystem::path url = prepareExternalSource(medium);
    m_mediaWorker->submit([url, finish] { finish(probeVideo(url)); });
}

// A bookmark is tried only when no openSource function is supplied; a source that fails to open
// leads straight to the medium's URL.
std::filesystem::path VideoControllerViewModel::prepareExternalSource(const Medium& medium) {
    const ExternalMediaAccess& access = m_dependencies.externalMedia;
    if (medium.isExternalReference && access.openSource) {
        if (auto source = access.openSource(medium.id)) {
            // The member owns the source while its URL is in use. Every other path resets it, so a
            // source from an earlier medium is not held on to.
            m_currentExternalSource = std::move(source);
            return m_currentExternalSource->url();
        }
    } else if (medium.isExternalReference && access.resolveBookmark) {
        if (auto url = access.resolveBookmark(medium.id)) {
            m_currentExternalSource.reset();
            return *url;
        }
    }
    m_currentExternalSource.reset();
    return medium.url;
}

// Replaces the player for a probed asset. The order matters: release the old player, publish what
// the composition reads, install the composition and the status handler, and only then load the
// item.
void VideoControllerViewModel::configurePlayer(const EditorVideoAsset& asset) {
    publish(m_colorSpace, ColorSpaceType::rec709, VideoControllerProperty::colorSpace);
    // Must come before m_videoPlayer is replaced, since it clears the status handler through that
    // member.
    removePlayerObservers();
    if (m_videoPlayer)
        m_videoPlayer->setCompositionHook({});
    m_videoPlayer = std::make_shared<Player>(m_dependencies.playerOptions);
    changed(VideoControllerProperty::videoPlayer);
    updateHistogramFeed();
    // Compared before m_videoURL is updated below, so reloading the same file does not log its
    // metadata again.
    if (m_videoURL != asset.url)
        m_mediaWorker->submit([url = asset.url] { logVideoMetadata(url); });
    publish(m_isHDR, asset.info.isHDR(), VideoControllerProperty::isHDR);
    if (auto size = presentationSize(asset.info))
        publish(m_videoFrameSize, std::optional<PixelSize>(size), VideoControllerProperty::videoFrameSize);
    // makeGpuComposition reads both the asset and m_isHDR, so the two have to be set before the
    // next call.
    m_videoAsset = asset;
    applyVideoCompositionSafely(makeGpuComposition(CompositionQuality::preview));

    std::weak_ptr<VideoControllerViewModel> weak = weak_from_this();
    MainDispatcher* main = m_dispatcher;
    const std::uint64_t generation = m_mediaGeneration;
    // Installed before the item is loaded, so that no early status is missed. The handler only
    // posts, which keeps the handling of the status on the main thread.
    m_videoPlayer->setStatusHandler([weak, main, generation](PlayerStatus status) {
        main->post([weak, generation, status] {
            if (auto self = weak.lock())
                self->playerStatusChanged(generation, status);
        });
    });
    m_videoPlayer->replaceItem(asset.url);
    m_videoURL = asset.url;
    setupOnce();
}

// The posted status may arrive after the medium has changed; the generation check stops it from
// marking the new medium ready or failed.
void VideoControllerViewModel::playerStatusChanged(std::uint64_t generation, PlayerStatus status) {
    if (generation != m_mediaGeneration || !m_videoPlayer)
        return;
    if (status == PlayerStatus::Failed) {
        // The player may report a failure without an error, and an empty one then stands in.
        const Error cause = m_videoPlayer->error().value_or(Error{});
        if (damagedFrom(cause)) {
            // Playback ran into damaged data: the player stopped at the last
            // frame it could read, and the controls go back to play.
            VELISTO_LOG(LogLevel::Error, "Playback stopped at damaged data in ",
                        m_videoURL ? m_videoURL->string() : "", ": ", cause.detail);
            publishError(Error{
                kEditorMediaErrorDomain, static_cast<int>(EditorMediaErrorCode::videoFailed), "Damaged clip",
                cause.description + " Playback stopped there; use a complete copy of the clip.",
                cause.detail});
            // A clip that breaks off counts as played to its end, whereas a clip that fails for
            // another reason reports only the error.
            m_onPlayToEnd.send();
            return;
        }
        VELISTO_LOG(LogLevel::Error, "The player failed to load ", m_videoURL ? m_videoURL->string() : "",
                    ": ", cause.detail);
        publishError(Error{kEditorMediaErrorDomain, static_cast<int>(EditorMediaErrorCode::videoFailed),
                           "The video could not be played.",
                           "The file may be damaged or use a format the editor cannot play.", cause.detail});
        return;
    }
    // Ready may be reported more than once; after the first time m_ready keeps the setup from
    // being repeated.
    if (status == PlayerStatus::ReadyToPlay && !m_ready)
        playerReady();
}

void VideoControllerViewModel::playerReady() {
    const double seconds = m_videoPlayer->duration();
    // An unknown, infinite or zero duration is not published and gets no end observer, but the
    // video still becomes ready.
    if (std::isfinite(seconds) && seconds > 0) {
        publish(m_duration, seconds, VideoControllerProperty::duration);
        // An observer must be removed from the player it was added to, which need not be the
        // current one.
        if (auto previous = m_boundaryTimeObserverPlayer.lock(); previous && m_boundaryTimeObserver)
            previous->removeTimeObserver(*m_boundaryTimeObserver);
        std::weak_ptr<VideoControllerViewModel> weak = weak_from_this();
        MainDispatcher* main = m_dispatcher;
        // The player holds this observer, so a strong pointer inside it would keep the player
        // alive for good.
        std::weak_ptr<Player> player = m_videoPlayer;
        // The boundary lies just before the end: a clip of 12.5 seconds pauses at 12.49.
        m_boundaryTimeObserver =
            m_videoPlayer->addBoundaryTimeObserver({seconds - 0.01}, [weak, main, player] {
                main->post([weak, player] {
                    auto self = weak.lock();
                    auto current = player.lock();
                    // The player may have been replaced between the callback and this posted step,
                    // and the new one must not be paused by the old one's end.
                    if (!self || !current || current != self->m_videoPlayer)
                        return;
                    current->pause();
                    self->m_onPlayToEnd.send();
                });
            });
        m_boundaryTimeObserverPlayer = m_videoPlayer;
    }
    setReady(true);
    // The feed was attached when the player was made; attaching it again also schedules a refresh
    // now that the item is ready.
    updateHistogramFeed();
}

// Pauses and disconnects the player but keeps the player, its asset and its composition. The
// colour shift bins are emptied so that the next photo measures its own.
void VideoControllerViewModel::stopVideo() {
    if (m_videoPlayer)
        m_videoPlayer->pause();
    setCurrentEvent(std::nullopt);
    removePlayerObservers();
    m_histogramService.detach();
    HistogramState histogram = m_renderController->hueHistogram();
    histogram.colorShiftSourceBins.clear();
    m_renderController->setHueHistogram(std::move(histogram));
}

void VideoControllerViewModel::removePlayerObservers() {
    if (m_videoPlayer)
        m_videoPlayer->setStatusHandler({});
    // If the weak pointer has expired, the observer went with its player and only the members need
    // resetting.
    if (auto player = m_boundaryTimeObserverPlayer.lock(); player && m_boundaryTimeObserver)
        player->removeTimeObserver(*m_boundaryTimeObserver);
    m_boundaryTimeObserver.reset();
    m_boundaryTimeObserverPlayer.reset();
}

// Both a new composition and a plain refresh take the edit from here, so they grade alike.
std::shared_ptr<const EditRenderSnapshot> VideoControllerViewModel::videoEditSnapshot() const {
    return m_renderController->makeRenderSnapshot(false);
}

// Returns null when the asset, the context or a video track is missing.
// applyVideoCompositionSafely takes null as "play ungraded".
std::shared_ptr<EditorVideoComposition>
VideoControllerViewModel::makeGpuComposition(CompositionQuality quality) const {
    if (!m_videoAsset || !m_renderContext)
        return nullptr;
    const auto natural = presentationSize(m_videoAsset->info);
    if (!natural) {
        VELISTO_LOG(LogLevel::Error, "Cannot create video composition: asset has no video tracks.");
        return nullptr;
    }
    // The requested quality and the smooth playback setting together decide the resolution, so a
    // change of that setting needs a new composition.
    const bool fullResolution = rendersFullResolution(quality, AppSettings::smoothPlayback().value());
    // The global store crops the content, so it alone sizes the output.
    const payload::Crop crop = m_renderController->filters()->get(FilterProperty::crop).value.cropValue();
    const CompositionSizes sizes = compositionSizes(*natural, fullResolution, crop, m_previewDisplaySize);
    // The composition is HDR only if the clip is HDR and the user has it switched on.
    VideoCompositionSettings settings{fullResolution, m_isHDR && m_useHDR, sizes.render, sizes.frame};
    return EditorVideoComposition::make(settings, videoEditSnapshot(), m_renderController->engineFactory(),
                                        m_renderContext);
}

// Either installs a usable composition or removes the current one; the player never keeps the hook
// of a composition that was rejected. Does nothing without a player.
void VideoControllerViewModel::applyVideoCompositionSafely(
    std::shared_ptr<EditorVideoComposition> composition) {
    if (!m_videoPlayer)
        return;
    if (composition) {
        // Taken before the pointer is moved into the member, and used by the check as well as the
        // log.
        const RenderSizeF size = composition->settings().renderSize;
        const bool hasVideoTrack = m_videoAsset && m_videoAsset->info.hasVideo();
        const bool validSize =
            std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 && size.height > 0;
        if (hasVideoTrack && validSize) {
            m_videoComposition = std::move(composition);
            // Reads m_videoComposition, so it has to follow the assignment; the same holds for the
            // reset below.
            followFrameSize();
            m_videoPlayer->setCompositionHook(m_videoComposition->hook());
            return;
        }
        VELISTO_LOG(LogLevel::Error, "Skipping invalid video composition assignment. hasVideoTrack=",
                    hasVideoTrack ? "true" : "false", ", renderSize=(", size.width, ", ", size.height, ")");
    }
    // Without a valid composition the video plays ungraded.
    m_videoComposition.reset();
    followFrameSize();
    m_videoPlayer->setCompositionHook({});
}

// Needs a player; its caller has already checked for one.
void VideoControllerViewModel::followFrameSize() {
    // A preview composition gets its frames decoded at the size it grades
    // them (the decoder's scaler filters a downscale properly and saves the
    // full-size conversion); otherwise the player's own options decide.
    const PlayerOptions& own = m_dependencies.playerOptions;
    if (m_videoComposition && !m_videoComposition->settings().fullResolution) {
        const PixelSize box = decodeBox(m_videoComposition->settings().frameSize);
        m_videoPlayer->setMaximumFrameSize(box.width, box.height);
    } else {
        m_videoPlayer->setMaximumFrameSize(own.maximumWidth, own.maximumHeight);
    }
}

// Any size without area becomes the default size, so 0 by 600 and 800 by 0 compare equal and cause
// one update, not two.
void VideoControllerViewModel::setPreviewDisplaySize(PixelSize size) {
    if (size.width <= 0 || size.height <= 0)
        size = {};
    if (size == m_previewDisplaySize)
        return;
    // Stored for photos too, so a video opened later starts with the right preview size.
    m_previewDisplaySize = size;
    if (currentIsVideo())
        updateVideoComposition();
}

// Builds a whole new composition, needed when sizes, resolution or HDR may change. For a change of
// the edit alone, refreshPreview is the lighter way.
void VideoControllerViewModel::updateVideoComposition() {
    if (!m_videoPlayer || !m_videoAsset)
        return;
    applyVideoCompositionSafely(makeGpuComposition(CompositionQuality::preview));
    // A playing video picks up the composition with its next frame; a paused one has to be asked
    // to draw again.
    if (m_videoPlayer->rate() == 0)
        m_videoPlayer->refreshCurrentFrame();
}

void VideoControllerViewModel::setUseHDR(bool on) {
    publish(m_useHDR, on, VideoControllerProperty::useHDR);
    postToMain([](VideoControllerViewModel& vm) { vm.updateVideoComposition(); });
}

// Photos render at once when forced and through the debouncer otherwise. Videos get a new edit
// snapshot in their existing composition.
void VideoControllerViewModel::refreshPreview(bool force) {
    if (!currentIsVideo()) {
        if (!m_inputOriginalImage)
            return;
        if (force) {
            renderImage();
        } else {
            // Creates the debouncer on first use and returns early afterwards, so the push below
            // always has one to use.
            setupRenderDebouncer();
            m_renderDebouncer->push(0);
        }
        return;
    }
    // Frames render from the snapshot the composition holds: every refresh
    // hands it the current edit, and a paused frame is composed again.
    if (m_videoComposition)
        m_videoComposition->setEdit(videoEditSnapshot());
    if (force || (m_videoPlayer && m_videoPlayer->rate() == 0)) {
        // Posted, so player and composition are tested again when it runs: either may have been
        // dropped by then.
        postToMain([](VideoControllerViewModel& vm) {
            if (vm.m_videoPlayer && vm.m_videoComposition)
                vm.m_videoPlayer->refreshCurrentFrame();
        });
    }
}

// Undo and redo may bring back another crop and with it another output size, so video rebuilds its
// composition instead of swapping the snapshot.
void VideoControllerViewModel::applyEdits() {
    if (currentIsVideo())
        updateVideoComposition();
    else
        refreshPreview(false);
}

// Records no history, as the step moves within the history that is already there.
void VideoControllerViewModel::undo() {
    m_renderController->undo();
    applyEdits();
}

void VideoControllerViewModel::redo() {
    m_renderController->redo();
    applyEdits();
}

void VideoControllerViewModel::previewQualityChanged() {
    if (currentIsVideo())
        updateVideoComposition();
}

// Photos render directly, without the debouncer, and videos get a new composition.
void VideoControllerViewModel::highlightsShadowsPathChanged() {
    if (currentIsVideo())
        updateVideoComposition();
    else
        renderImage();
}

} // namespace velisto
