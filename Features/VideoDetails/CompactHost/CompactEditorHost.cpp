#include "Features/VideoDetails/CompactHost/CompactEditorHost.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Features/VideoDetails/CompactHost/AutoEditRunnerFactory.h"
#include "Platform/UI/ReviewPrompt.h"
#include "Services/Store/VelistoStore.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"

namespace velisto {

CompactEditorHost::CompactEditorHost(QObject* parent) : QObject(parent) {}

CompactEditorHost::~CompactEditorHost() {
    // The sheets' models keep the editor alive; they go before the runner.
    m_autoEdit.reset();
    m_mediaExport.reset();
    m_runner.reset();
}

void CompactEditorHost::setHost(EditorHost* host) {
    if (host == m_host || !host)
        return;
    if (m_host) {
        VELISTO_LOG_WARNING("The compact editor's host takes one editor");
        return;
    }
    m_host = host;
    m_mediaExport = std::make_unique<MediaExportSheets>(ReviewPrompt::app());
    m_runner = makeAutoEditRunner(*host);
    const std::weak_ptr<VideoControllerViewModel> editor = host->videoPlayer();
    m_autoEdit = std::make_unique<AutoEditSheetPresenter>(AutoEditSheetPresenter::Dependencies{
        .store = VelistoStore::shared(),
        .defaults = DefaultsStore::standard(),
        .dispatcher = mainDispatcher(),
        .runner = m_runner,
        // The sheet's preset previews grade the editor's input picture.
        .inputImage = [editor]() -> ImagePtr {
            const auto model = editor.lock();
            return model ? model->input().image : nullptr;
        },
    });
    emit hostChanged();
}

void CompactEditorHost::presentExport() {
    const auto editor = m_host ? m_host->videoPlayer() : nullptr;
    if (!editor)
        return;
    m_mediaExport->open(editor);
    setExportPresented(true);
}

void CompactEditorHost::dismissExport() {
    if (!m_exportPresented)
        return;
    setExportPresented(false);
    m_mediaExport->close();
}

void CompactEditorHost::presentAutoEdit() {
    if (m_autoEdit)
        m_autoEdit->present();
}

void CompactEditorHost::setExportPresented(bool presented) {
    if (presented == m_exportPresented)
        return;
    m_exportPresented = presented;
    emit exportPresentedChanged();
}

} // namespace velisto
