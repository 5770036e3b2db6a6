#include "Views/CompactEditor/Editor/EditorSession.h"

#include "CoreFolder/Core/RenderContextManager.h"
#include "CoreFolder/Editor/HistogramMath.h"
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "CoreFolder/LUTRender/LUTRender.h"
#include "CoreFolder/Masks/MaskRendererRegistry.h"
#include "Services/Luts/Views/LutBundleImages.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/SerialExecutor.h"

namespace velisto {

namespace {

// The longer side of the LUT export sheet's still.
constexpr int kLutPreviewSide = 512;

std::shared_ptr<const PixelBuffer> whiteImage() {
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, 64, 64, ColorSpaceId::SRGB);
    if (!buffer)
        return {};
    for (int y = 0; y < buffer->height(); ++y) {
        auto* row = buffer->row<std::uint8_t>(y);
        std::fill(row, row + 4 * buffer->width(), std::uint8_t(255));
    }
    return std::make_shared<const PixelBuffer>(std::move(*buffer));
}

} // namespace

EditorSession::EditorSession(std::string name, MaskLayerViewModel::Surface surface, QObject* parent)
    : QObject(parent), m_name(std::move(name)), m_surface(surface) {}

EditorSession::~EditorSession() {
    // The models that observe the preview player go before it.
    m_subscriptions.clear();
    m_retired.clear();
    m_exportLut.reset();
    m_mediaBar.reset();
    m_presetsSection.reset();
    m_presetsModel.reset();
    m_secondaryMenu.reset();
    m_maskMenu.reset();
    m_crop.reset();
    m_preview.reset();
}

void EditorSession::setHost(EditorHost* host) {
    if (host == m_host || !host)
        return;
    if (m_host) {
        VELISTO_LOG_WARNING("The ", m_name, "'s session takes one host");
        return;
    }
    m_host = host;
    hostArrived();
}

void EditorSession::setTips(TipsStore* tips) {
    if (tips == m_tips)
        return;
    m_tips = tips;
    tipsArrived(tips);
    emit tipsChanged();
}

QString EditorSession::secondaryMenuID() const {
    return m_secondaryMenuID ? QString::fromStdString(*m_secondaryMenuID) : QString();
}

std::shared_ptr<VideoControllerViewModel> EditorSession::editor() const {
    return m_host ? m_host->videoPlayer() : nullptr;
}

void EditorSession::buildPreviewAndExit() {
    const std::shared_ptr<VideoControllerViewModel>& vm = m_host->videoPlayer();
    m_preview = std::make_unique<EditorPreviewPlayer>(vm, m_surface);
    m_crop = std::make_unique<CropEditorPresenter>(vm);
    // The editor's save chain, the app store's session guards and a LUT
    // render session of the screen's own: the clean-up runs after the save
    // chain, when the host (and its detail renderer) may be gone, so it
    // keeps its record (the editor's "EditRendered" folder and the app's
    // loaded LUTs) alive through its closures.
    std::string worker = m_name + "-exit";
    std::replace(worker.begin(), worker.end(), ' ', '-');
    m_exitWorker = std::make_shared<SerialExecutor>(worker);
    m_exitTarget = editorExitTarget(vm, m_host->projects(), VelistoStore::shared());
    auto sessionRender =
        std::make_shared<LUTRender>(LUTRender::detailPreviews(), nullptr, VelistoStore::shared().lutsStore());
    m_exitServices = editorExitServices(VelistoStore::shared(), *sessionRender,
                                        MaskRendererRegistry::shared(), m_exitWorker);
    m_exitServices.clearSessionState = [clear = m_exitServices.clearSessionState, sessionRender] { clear(); };
    m_exitServices.removeSessionFolders = [remove = m_exitServices.removeSessionFolders, sessionRender] {
        remove();
    };
}

std::function<void()> EditorSession::exitAction() const {
    return [target = m_exitTarget, services = m_exitServices, host = m_host] {
        exitEditor(
            target,
            [host] {
                if (host)
                    host->close();
            },
            services);
    };
}

std::function<void(std::function<void(bool)>)> EditorSession::saveAndExitAction() const {
    return [target = m_exitTarget, services = m_exitServices,
            host = m_host](std::function<void(bool)> isSaving) {
        saveAndExitEditor(
            target,
            [host] {
                if (host)
                    host->close();
            },
            std::move(isSaving), services);
    };
}

void EditorSession::buildSecondaryMenu(bool smallState) {
    RenderController& controller = m_host->videoPlayer()->renderController();
    m_secondaryMenu = std::make_unique<SelectedMaskSecondaryMenuViewModel>(controller.brushSettings());
    if (smallState)
        m_secondaryMenu->setSmallState(true);
    connect(m_secondaryMenu.get(), &SelectedMaskSecondaryMenuViewModel::featherUpdate, this,
            [this](bool isLive) {
                const auto model = editor();
                if (!model)
                    return;
                if (!isLive)
                    model->renderController().recordHistory();
                model->refreshPreview(false);
            });
    connect(m_secondaryMenu.get(), &SelectedMaskSecondaryMenuViewModel::openQualifierSettings, this, [this] {
        if (m_secondaryMenuID)
            openQualifierSettings(*m_secondaryMenuID);
    });
}

void EditorSession::buildPresetsAndMediaBar() {
    const std::shared_ptr<VideoControllerViewModel>& vm = m_host->videoPlayer();
    // The preset grid's model lives as long as the screen; the section hands
    // it the current medium when it first comes on screen.
    m_presetsModel =
        PresetsViewModel::create(nullptr, nullptr, PresetsViewModel::MediaType::photo,
                                 PresetsViewModel::Dependencies{.store = VelistoStore::shared()});
    m_presetsSection = std::make_unique<EditorPresetsSectionModel>(vm, m_presetsModel, VelistoStore::shared(),
                                                                   mainDispatcher());
    const QPointer<ViewDetailsViewModel> media = m_host->viewModel();
    m_mediaBar =
        std::make_unique<MediaSelectionBarModel>(vm->inputs(), vm->currentIndex(), [media](int index) {
            if (media)
                media->select(index);
        });
}

void EditorSession::followEditor() {
    const std::shared_ptr<VideoControllerViewModel>& vm = m_host->videoPlayer();
    m_builtForVideo = vm->currentIsVideo();
    rebuildMediaKindModels();
    updateSecondaryMenu();

    m_subscriptions.add(vm->renderController().maskLayersRender().onChange([this](MaskLayersProperty) {
        updateSecondaryMenu();
        editedStoreMayHaveChanged();
    }));
    m_subscriptions.add(vm->onChange([this](VideoControllerProperty property) {
        if (property == VideoControllerProperty::currentIndex) {
            VelistoStore::shared().onMediaChanged.send();
            mediaChanged();
        }
        if (property == VideoControllerProperty::currentIndex ||
            property == VideoControllerProperty::inputs) {
            const auto model = editor();
            if (model && model->currentIsVideo() != m_builtForVideo) {
                m_builtForVideo = model->currentIsVideo();
                rebuildMediaKindModels();
                mediaKindRebuilt();
            }
        }
        if (property == VideoControllerProperty::renderController)
            editedStoreMayHaveChanged();
    }));
}

void EditorSession::rebuildMediaKindModels() {
    const std::shared_ptr<VideoControllerViewModel>& vm = m_host->videoPlayer();
    // The views of the old models may outlive this call by a few turns of
    // the event loop (their items go through deferred deletion), so the old
    // models are kept until the next rebuild, or go with the session, before
    // the player. Only the generation before them is released here.
    m_retired.clear();
    rebuildOwnMediaKindModels(m_retired);
    if (m_maskMenu)
        m_retired.push_back(std::move(m_maskMenu));
    // The luminance-range mask is offered for photos only.
    m_maskMenu =
        std::make_unique<MaskMenuViewModel>(vm->renderController().maskLayersRender(), !m_builtForVideo);
    const std::weak_ptr<VideoControllerViewModel> weak = vm;
    m_maskMenu->onSelect = [weak](std::optional<std::string> id) {
        if (const auto player = weak.lock())
            player->renderController().maskLayersRender().select(std::move(id));
    };
    configureMaskMenu(*m_maskMenu);
    emit mediaKindChanged();
}

void EditorSession::updateSecondaryMenu() {
    const auto vm = editor();
    if (!vm || !m_secondaryMenu)
        return;
    std::optional<std::string> shown =
        m_secondaryMenu->showSelectedMask(vm->renderController().maskLayersRender());
    if (shown == m_secondaryMenuID)
        return;
    m_secondaryMenuID = std::move(shown);
    emit secondaryMenuChanged();
}

void EditorSession::mediaChanged() {
    const auto vm = editor();
    if (!vm)
        return;
    m_mediaBar->setCurrentIndex(vm->currentIndex());
    // The preset previews follow the current medium once the grid has started.
    if (m_presetsModel && m_presetsModel->renderContext())
        m_presetsModel->update(vm->currentMedium().photo, vm->renderContext(),
                               vm->currentIsVideo() ? PresetsViewModel::MediaType::video
                                                    : PresetsViewModel::MediaType::photo);
}

std::unique_ptr<ExportLutPreviewModel> EditorSession::makeExportLut(LutExportSource source) const {
    const auto vm = editor();
    if (!vm)
        return nullptr;
    ExportLutPreviewModel::InputSource input;
    switch (source) {
    case LutExportSource::videoPlayer:
        input = ExportLutPreviewModel::VideoFrame{vm->videoURL().value_or(vm->currentMedium().url),
                                                  vm->videoPlayer()->currentTime()};
        break;
    case LutExportSource::originalImage: {
        std::shared_ptr<const PixelBuffer> still;
        if (const auto context = RenderContextManager::shared().context())
            if (auto rendered = renderForMeasurement(vm->inputOriginalImage(), *context, PixelFormat::RGBA8,
                                                     ColorSpaceId::SRGB, kLutPreviewSide))
                still = std::make_shared<const PixelBuffer>(std::move(*rendered));
        input = still ? still : whiteImage();
        break;
    }
    case LutExportSource::white:
        input = whiteImage();
        break;
    }
    return std::make_unique<ExportLutPreviewModel>(
        std::move(input), *vm->renderController().filters(),
        ExportLutPreviewModel::Dependencies{VelistoStore::shared(),
                                            TelemetryService::shared(),
                                            VelistoStore::shared().lutsStore(),
                                            lutBundleImage("cube_icon"),
                                            {}});
}

} // namespace velisto
