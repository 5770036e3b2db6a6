#include "Features/DebugViews/AutoEdit/Output/AutoEditOutputs.h"

namespace velisto {

AutoEditOutputs::AutoEditOutputs(Dependencies dependencies)
    : m_stack(dependencies.stack), m_recording({&m_recorder,
                                                std::move(dependencies.setScreenRecording),
                                                std::move(dependencies.librarySaver),
                                                dependencies.dispatcher,
                                                {}}),
      m_presenter({dependencies.stack, {}, dependencies.deviceTraits, dependencies.dispatcher}) {}

MainTask<Expected<void>> AutoEditOutputs::startScreenRecording() {
    // The window may have been made or replaced since the last run.
    m_recorder.setWindow(m_stack ? m_stack->window() : nullptr);
    co_return co_await resumeWith<Expected<void>>([this](std::function<void(Expected<void>)> resume) {
        m_recording.startScreenRecording(std::move(resume));
    });
}

MainTask<> AutoEditOutputs::stopScreenRecording() {
    co_await resumeWith<void>(
        [this](std::function<void()> resume) { m_recording.stopScreenRecording(std::move(resume)); });
}

void AutoEditOutputs::showRunError(std::string title, std::string message) {
    m_presenter.presentRunError(std::move(title), std::move(message));
}

void AutoEditOutputs::shareFiles(std::vector<std::filesystem::path> files, std::string runName) {
    m_presenter.presentShareSheet(std::move(files), std::move(runName));
}

} // namespace velisto
