#include "Features/DebugViews/AutoEdit/Output/AutoEditScreenRecording.h"

#include "TuCommon/AppFolders.h"
#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"

namespace velisto {

namespace {

std::string describe(const Error& error) {
    return error.detail.empty() ? error.description : error.description + " (" + error.detail + ")";
}

} // namespace

AutoEditScreenRecording::AutoEditScreenRecording(Dependencies dependencies)
    : m_recorder(*dependencies.recorder), m_setScreenRecording(std::move(dependencies.setScreenRecording)),
      m_librarySaver(dependencies.librarySaver ? std::move(dependencies.librarySaver)
                                               : std::make_shared<VideoLibrarySaver>()),
      m_dispatcher(dependencies.dispatcher ? *dependencies.dispatcher : mainDispatcher()),
      m_recordingURL(dependencies.recordingURL ? std::move(dependencies.recordingURL)
                                               : [] { return screenRecordingFileURL(); }) {}

void AutoEditScreenRecording::startScreenRecording(std::function<void(Expected<void>)> done) {
    if (!m_recorder.isAvailable() || m_recorder.isRecording()) {
        auto why =
            m_recorder.isRecording() ? "a recording is already running" : "the app's window is not shown";
        m_dispatcher.post(
            [done = std::move(done), why] { done(std::unexpected(screenRecordingUnavailableError(why))); });
        return;
    }
    m_setScreenRecording(true);
    std::weak_ptr<int> alive = m_lifetime;
    m_recorder.startRecording([this, alive, done = std::move(done)](Expected<void> started) {
        // A refused start must not leave the flag on for ever.
        if (!started && alive.lock())
            m_setScreenRecording(false);
        done(std::move(started));
    });
}

void AutoEditScreenRecording::stopScreenRecording(std::function<void()> done) {
    if (!m_recorder.isRecording()) {
        m_dispatcher.post(std::move(done));
        return;
    }
    auto url = m_recordingURL();
    // Without a destination the recorder still stops; its move then fails
    // and the unfinished file is removed.
    if (!url)
        VELISTO_LOG_ERROR("Error stopping screen recording: ", describe(url.error()));
    std::weak_ptr<int> alive = m_lifetime;
    m_recorder.stopRecording(url.value_or(std::filesystem::path()),
                             [this, alive, done = std::move(done)](Expected<std::filesystem::path> written) {
                                 if (alive.lock()) {
                                     if (written)
                                         saveRecording(*written);
                                     else
                                         VELISTO_LOG_ERROR("Error stopping screen recording: ",
                                                           describe(written.error()));
                                     m_setScreenRecording(false);
                                 }
                                 done();
                             });
}

void AutoEditScreenRecording::saveRecording(const std::filesystem::path& url) {
    std::weak_ptr<int> alive = m_lifetime;
    // A save of its own on the next turn: the stop does not wait for it.
    m_dispatcher.post([this, alive, url] {
        if (!alive.lock())
            return;
        m_librarySaver->saveVideoToPhotoLibrary(url, [this, alive, url](Expected<void> saved) {
            if (!saved) {
                VELISTO_LOG_ERROR("Failed to save video to photo library: ", describe(saved.error()),
                                  "; the recording stays at ", url.string());
            } else if (auto folder = appDirectory(AppDirectory::Temporary)) {
                // The library holds its own copy now.
                if (auto removed = removeItemInside(url, *folder); !removed)
                    VELISTO_LOG_WARNING("The screen recording could not be removed: ",
                                        removed.error().detail);
            }
            if (alive.lock() && onSaveFinished)
                onSaveFinished(url, saved);
        });
    });
}

} // namespace velisto
