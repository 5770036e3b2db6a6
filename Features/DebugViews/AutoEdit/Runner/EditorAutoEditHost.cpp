/*
 * Carries out an auto edit run's requests on the open editor, which it holds weakly so that a run
 * can't keep a closed editor alive. Scroll and panel requests are sent on shared subjects instead
 * of through the editor. Recording, run errors and sharing go to an outputs object that exists
 * only when a presentation stack was supplied; without it they fall back to an error result, the
 * editor's alert or the log.
 */
#include "Features/DebugViews/AutoEdit/Runner/EditorAutoEditHost.h"

#include "GradingTools/Store/ScrollRequests.h"
#include "TuCommon/Logger.h"

#include <stdexcept>

namespace velisto {

// The dispatcher is read from m_dependencies, as the parameter has been moved from by then.
// Members are initialised in declaration order, so m_dependencies must stay declared before
// m_dispatcher.
EditorAutoEditHost::EditorAutoEditHost(std::weak_ptr<VideoControllerViewModel> editor, Dependencies dependencies)
    : m_editor(std::move(editor)), m_dependencies(std::move(dependencies)),
      m_dispatcher(m_dependencies.dispatcher ? m_dependencies.dispatcher : &mainDispatcher()) {
    if (m_dependencies.presentationStack) {
        m_outputs = std::make_unique<AutoEditOutputs>(AutoEditOutputs::Dependencies{
            m_dependencies.presentationStack, m_dependencies.deviceTraits,
            [editor = m_editor](bool on) {
                // The callback holds the editor weakly, so a recording change that arrives after
                // the editor closed is ignored.
                if (auto open = editor.lock())
                    open->setScreenRecording(on);
            },
            nullptr, m_dispatcher});
    }
}

// Throws once the editor is gone, so callers check isAlive() first. The local lock ends on return:
// don't keep the reference across a co_await or in a posted task.
VideoControllerViewModel& EditorAutoEditHost::editor() const {
    const std::shared_ptr<VideoControllerViewModel> editor = m_editor.lock();
    if (!editor)
        throw std::logic_error("the auto edit host's editor is gone");
    // The editor's owner keeps it alive for the rest of this main-thread turn.
    return *editor;
}

RenderPipelineType EditorAutoEditHost::renderPipelineType() const {
    // Without a provider the answer is version2, the one pipeline under which runs happen.
    return m_dependencies.renderPipelineType ? m_dependencies.renderPipelineType() : RenderPipelineType::version2;
}

const AutoEditHost::Medium* EditorAutoEditHost::currentMedium() const {
    const VideoControllerViewModel& vm = editor();
    // The index is checked as a signed number, so a negative one gives null instead of wrapping to
    // a huge position. The returned pointer leads into the editor's list and should not be held
    // while that list may change.
    const int index = vm.currentIndex();
    if (index < 0 || index >= static_cast<int>(vm.inputs().size()))
        return nullptr;
    return &vm.inputs()[static_cast<std::size_t>(index)];
}

// A missing preview is replaced by Image::empty(), so this branch doesn't hand out null.
ImagePtr EditorAutoEditHost::inputPreviewImage() const {
    const ImagePtr& image = editor().input().image;
    return image ? image : Image::empty();
}

// Edits a copy and sets the whole state, so the change passes through the editor's setter. An id
// already in the list is added again.
void EditorAutoEditHost::appendSelectedColorGradeID(const std::string& id) {
    FilterGroupState state = editor().filterGroupState();
    state.selectedColorGradeIds.push_back(id);
    editor().setFilterGroupState(std::move(state));
}

void EditorAutoEditHost::redrawPausedVideoFrame() {
    // From a task of its own, as a composition change is applied.
    m_dispatcher->post([weak = m_editor] {
        if (const auto editor = weak.lock())
            editor->refreshPreview(false);
    });
}

// Without a player this is 0, the same as a video at its start; hasVideoPlayer() tells the two
// apart.
double EditorAutoEditHost::playerTime() const {
    const auto& player = editor().videoPlayer();
    return player ? player->currentTime() : 0;
}

double EditorAutoEditHost::playerRate() const {
    const auto& player = editor().videoPlayer();
    return player ? player->rate() : 0;
}

void EditorAutoEditHost::play() {
    if (const auto& player = editor().videoPlayer())
        player->play();
}

void EditorAutoEditHost::pause() {
    if (const auto& player = editor().videoPlayer())
        player->pause();
}

// The wrapper is tied to one player and is remade when the editor has switched to another. A
// switch destroys the old wrapper, so fetch it for each use and don't store the reference.
MainThreadPlayer& EditorAutoEditHost::mainThreadPlayer() {
    const std::shared_ptr<Player>& player = editor().videoPlayer();
    if (!m_player || m_player->player() != player)
        m_player = std::make_unique<MainThreadPlayer>(player, *m_dispatcher);
    return *m_player;
}

void EditorAutoEditHost::seek(double seconds, std::function<void(bool finished)> done) {
    mainThreadPlayer().seek(seconds, SeekTolerance::exact(), std::move(done));
}

void EditorAutoEditHost::scrollToGroup(const std::string& groupRawValue) {
    scrollToGroupSubject().send(groupRawValue);
}

void EditorAutoEditHost::scrollToFilterType(const std::string& filterTypeRawValue) {
    scrollToFilterTypeSubject().send(filterTypeRawValue);
}

void EditorAutoEditHost::scrollToFilter(const std::string& filterID) { scrollToFilterSubject().send(filterID); }

void EditorAutoEditHost::showPrimariesWheel(PrimariesWheelKind kind) { primariesWheelSubject().send(kind); }

void EditorAutoEditHost::showColorSeparationSection(ColorSeparationFilterSection section) {
    colorSeparationSectionSubject().send(section);
}

MainTask<std::expected<void, Error>> EditorAutoEditHost::startScreenRecording() {
    // No outputs object means no window to record; the caller gets an error value, not an
    // exception.
    if (m_outputs)
        co_return co_await m_outputs->startScreenRecording();
    co_return std::unexpected(screenRecordingUnavailableError("the editor has no window"));
}

// Without an outputs object no recording can have been started here, so this finishes at once.
MainTask<> EditorAutoEditHost::stopScreenRecording() {
    if (m_outputs)
        co_await m_outputs->stopScreenRecording();
}

// Tries the outputs object, then the editor's alert, then the log, so the failure leaves a trace
// in each case. On the alert path the title travels as the error's description and the message as
// its recovery suggestion.
void EditorAutoEditHost::showRunError(const std::string& title, const std::string& message) {
    if (m_outputs) {
        m_outputs->showRunError(title, message);
        return;
    }
    const std::shared_ptr<ErrorAlertModel>& alert = editor().alert();
    if (!alert) {
        VELISTO_LOG_WARNING("Auto Edit: ", "no alert to show \"" + title + "\": " + message);
        return;
    }
    Error error;
    error.domain = "AutoEdit";
    error.description = title;
    error.recoverySuggestion = message;
    alert->error.send(std::move(error));
}

// Callers that give no run name are logged as a staggered export.
void EditorAutoEditHost::shareFiles(std::vector<std::filesystem::path> files) {
    shareFiles(std::move(files), "Staggered export");
}

void EditorAutoEditHost::shareFiles(std::vector<std::filesystem::path> files, const std::string& runName) {
    if (m_outputs) {
        m_outputs->shareFiles(std::move(files), runName);
        return;
    }
    // With nowhere to show a share sheet the files stay where they are, and the log says where to
    // find them.
    for (const auto& file : files)
        VELISTO_LOG_NOTICE("Auto Edit: ", "the result is kept at " + file.string());
}

} // namespace velisto
