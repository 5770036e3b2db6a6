#include "Features/VideoDetails/ClassicEditor/ClassicEditorSession.h"

#include "CoreFolder/Core/RenderContextManager.h"
#include "CoreFolder/Core/SerialExecutor.h"
#include "CoreFolder/Editor/EditReportHandler.h"
#include "CoreFolder/Editor/FilterGroupStateService.h"
#include "CoreFolder/Editor/HistogramMath.h"
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "CoreFolder/LUTRender/LUTRender.h"
#include "CoreFolder/Masks/MaskRendererRegistry.h"
#include "CoreFolder/Masks/Views/SelectedMaskSecondaryMenuViewModel.h"
#include "CoreFolder/Preview/Views/EditorPreviewPlayer.h"
#include "Features/VideoDetails/ClassicEditor/EditorClassicTarget.h"
#include "Features/VideoDetails/Export/MediaExportSheets.h"
#include "Features/VideoDetails/FilterPanel/FiltersViewModel.h"
#include "Platform/UI/ReviewPrompt.h"
#include "Platform/UI/TipsStore.h"
#include "Services/Luts/Views/ExportLutPreviewModel.h"
#include "Services/Luts/Views/LutBundleImages.h"
#include "Services/Luts/Views/VelistoStoreObject.h"
#include "Services/Projects/EditorHost.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"
#include "Views/CompactEditor/Controls/TopFiltersMenuModel.h"
#include "Views/CompactEditor/Crop/CropEditorPresenter.h"
#include "Views/CompactEditor/Editor/EditorExit.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterControls/LongFilterListViewModel.h"
#include "Views/Masks/MaskMenuViewModel.h"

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

ClassicEditorSession::ClassicEditorSession(QObject* parent) : QObject(parent) {}

ClassicEditorSession::~ClassicEditorSession() {
    m_subscriptions.clear();
    m_retired.clear();
    // The models that observe the preview player go before it.
    m_mediaExport.reset();
    m_exportLut.reset();
    m_mediaBar.reset();
    m_presetsSection.reset();
    m_presetsModel.reset();
    m_screen.reset();
    m_topMenu.reset();
    m_filtersPanel.reset();
    m_filterList.reset();
    m_secondaryMenu.reset();
    m_maskMenu.reset();
    m_crop.reset();
    m_preview.reset();
    m_reports.reset();
}

void ClassicEditorSession::setHost(EditorHost* host) {
    if (host == m_host || !host)
        return;
    if (m_host) {
        VELISTO_LOG_WARNING("The classic editor's session takes one host");
        return;
    }
    m_host = host;
    build();
    emit hostChanged();
}

void ClassicEditorSession::setTips(TipsStore* tips) {
    if (tips == m_tips)
        return;
    m_tips = tips;
    if (m_topMenu)
        m_topMenu->setTips(tips);
    emit tipsChanged();
}

ViewDetailsViewModel* ClassicEditorSession::media() const {
    return m_host ? m_host->viewModel() : nullptr;
}

QString ClassicEditorSession::secondaryMenuID() const {
    return m_secondaryMenuID ? QString::fromStdString(*m_secondaryMenuID) : QString();
}

void ClassicEditorSession::build() {
    const std::shared_ptr<VideoControllerViewModel>& vm = m_host->videoPlayer();
    RenderController& controller = vm->renderController();
    MaskLayersRender& masks = controller.maskLayersRender();
    m_usesGradingPipeline = VelistoStore::shared().renderPipelineType() == RenderPipelineType::version2;

    m_reports = std::make_unique<EditReportHandler>(vm);
    m_subscriptions.add(m_reports->subscribeToMaskChanges());
    m_subscriptions.add(m_reports->subscribeToMaskMovements());
    // The screen's preview stack is the editor preview views with the
    // declarative mask controls.
    m_preview = std::make_unique<EditorPreviewPlayer>(vm, MaskLayerViewModel::Surface::declarative);
    m_crop = std::make_unique<CropEditorPresenter>(vm);

    // Leaving: the editor's save chain, the app store's session guards and
    // the editor's own LUT render session; the worker outlives no owner.
    m_exitWorker = std::make_shared<SerialExecutor>("classic-editor-exit");
    EditorExitTarget exitTarget = editorExitTarget(vm, m_host->projects(), VelistoStore::shared());
    // The clean-up runs after the screen and its host are gone, so it works
    // on a session record of its own (the editor's "EditRendered" folder and
    // the app's loaded LUTs), kept alive by the clean-up's closures.
    auto sessionRender =
        std::make_shared<LUTRender>(LUTRender::detailPreviews(), nullptr, VelistoStore::shared().lutsStore());
    EditorExitServices exitServices = editorExitServices(VelistoStore::shared(), *sessionRender,
                                                         MaskRendererRegistry::shared(), m_exitWorker);
    exitServices.clearSessionState = [clear = exitServices.clearSessionState, sessionRender] { clear(); };
    exitServices.removeSessionFolders = [remove = exitServices.removeSessionFolders, sessionRender] {
        remove();
    };
    const QPointer<EditorHost> host = m_host;
    const auto dismiss = [host] {
        if (host)
            host->close();
    };
    ClassicEditorModel::Dependencies screen;
    screen.target = classicEditorTarget(vm, *m_crop, VelistoStore::shared());
    screen.exit = [exitTarget, exitServices, dismiss] { exitEditor(exitTarget, dismiss, exitServices); };
    screen.saveAndExit = [exitTarget, exitServices, dismiss](std::function<void(bool)> isSaving) {
        saveAndExitEditor(exitTarget, dismiss, std::move(isSaving), exitServices);
    };
    screen.stayed = [host] {
        if (host)
            host->declineExit();
    };
    m_screen = std::make_unique<ClassicEditorModel>(std::move(screen));
    // The window's close button leaves as the back button does.
    connect(m_host, &EditorHost::exitRequested, m_screen.get(), [this] { m_screen->back(); });
    m_mediaExport = std::make_unique<MediaExportSheets>(ReviewPrompt::app());

    m_topMenu = std::make_unique<TopFiltersMenuModel>();
    m_topMenu->setSplitMaskConfig(m_preview->splitMaskConfig());
    m_topMenu->setTips(m_tips);
    connect(m_topMenu.get(), &TopFiltersMenuModel::action, m_screen.get(),
            [this](TopFiltersMenuModel::Action action) { m_screen->handleTopMenuActionValue(int(action)); });
    const auto syncTopMenu = [this] {
        m_topMenu->setLayoutState(m_screen->layoutState());
        m_topMenu->setIsVideo(m_screen->isVideo());
        m_topMenu->setShouldHideMaskOption(m_screen->isBatch());
    };
    syncTopMenu();
    connect(m_screen.get(), &ClassicEditorModel::editorChanged, m_topMenu.get(), syncTopMenu);
    connect(m_screen.get(), &ClassicEditorModel::exportSheetChanged, this, [this] { updateExportModels(); });

    if (m_usesGradingPipeline) {
        LongFilterListViewModel::Dependencies list;
        const std::weak_ptr<VideoControllerViewModel> weak = vm;
        list.groupState =
            Binding<FilterGroupState>{[weak] {
                                          const auto model = weak.lock();
                                          return model ? model->filterGroupState() : FilterGroupState{};
                                      },
                                      [weak](const FilterGroupState& state) {
                                          if (const auto model = weak.lock()) {
                                              const bool histogramGroupsMoved =
                                                  model->filterGroupState().openGroups != state.openGroups;
                                              model->setFilterGroupState(state);
                                              // The hue histogram is counted only while its groups are open.
                                              if (histogramGroupsMoved)
                                                  model->reloadHistogram();
                                          }
                                      }};
        list.hueHistogram = Binding<HistogramState>{[weak] {
                                                        const auto model = weak.lock();
                                                        return model
                                                                   ? model->renderController().hueHistogram()
                                                                   : HistogramState{};
                                                    },
                                                    [weak](const HistogramState& state) {
                                                        if (const auto model = weak.lock())
                                                            model->renderController().setHueHistogram(state);
                                                    }};
        list.onEdit = [this](const SliderConfigUpdate& update) { m_reports->handleSliderUpdate(update); };
        // The LUT picker grades its thumbnails with the editor's own renderer and photo.
        list.lutConfig = [host = m_host] { return host ? host->lutRenderConfig() : LutRenderConfig{}; };
        list.registry = &FilterPanelRegistry::shared();
        m_filterList = std::make_unique<LongFilterListViewModel>(
            FilterGroupStateService(DefaultsStore::standard()), std::move(list));
        updateFilterListStore();
    } else {
        makeFiltersPanel();
    }

    m_secondaryMenu = std::make_unique<SelectedMaskSecondaryMenuViewModel>(controller.brushSettings());
    connect(m_secondaryMenu.get(), &SelectedMaskSecondaryMenuViewModel::featherUpdate, this,
            [this](bool isLive) {
                const auto model = m_host ? m_host->videoPlayer() : nullptr;
                if (!model)
                    return;
                if (!isLive)
                    model->renderController().recordHistory();
                model->refreshPreview(false);
            });
    connect(m_secondaryMenu.get(), &SelectedMaskSecondaryMenuViewModel::openQualifierSettings, this, [this] {
        const auto model = m_host ? m_host->videoPlayer() : nullptr;
        if (!model || !m_secondaryMenuID)
            return;
        const std::string id = *m_secondaryMenuID;
        MaskLayersRender& layers = model->renderController().maskLayersRender();
        layers.select(id);
        layers.setPresentedLuminanceRangeMaskID(id);
        m_screen->setLayout(int(EditorLayoutType::masks));
    });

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

    m_builtForVideo = vm->currentIsVideo();
    buildMediaKindModels();
    updateSecondaryMenu();

    m_subscriptions.add(masks.onChange([this](MaskLayersProperty) {
        updateSecondaryMenu();
        updateFilterListStore();
    }));
    m_subscriptions.add(vm->onChange([this](VideoControllerProperty property) {
        if (property == VideoControllerProperty::currentIndex) {
            VelistoStore::shared().onMediaChanged.send();
            mediaChanged();
        }
        if (property == VideoControllerProperty::currentIndex ||
            property == VideoControllerProperty::inputs) {
            const auto model = m_host ? m_host->videoPlayer() : nullptr;
            if (model && model->currentIsVideo() != m_builtForVideo) {
                m_builtForVideo = model->currentIsVideo();
                buildMediaKindModels();
            }
        }
        if (property == VideoControllerProperty::renderController)
            updateFilterListStore();
    }));
}

void ClassicEditorSession::mediaChanged() {
    const auto vm = m_host ? m_host->videoPlayer() : nullptr;
    if (!vm)
        return;
    m_mediaBar->setCurrentIndex(vm->currentIndex());
    // The preset previews follow the current medium once the grid has started.
    if (m_presetsModel && m_presetsModel->renderContext())
        m_presetsModel->update(vm->currentMedium().photo, vm->renderContext(),
                               vm->currentIsVideo() ? PresetsViewModel::MediaType::video
                                                    : PresetsViewModel::MediaType::photo);
}

void ClassicEditorSession::buildMediaKindModels() {
    const std::shared_ptr<VideoControllerViewModel>& vm = m_host->videoPlayer();
    MaskLayersRender& masks = vm->renderController().maskLayersRender();
    // The views of the old models may outlive this call by a few turns of
    // the event loop (their items go through deferred deletion), so the old
    // models are kept until the next rebuild, or go with the session, before
    // the player. Only the generation before them is released here.
    m_retired.clear();
    if (m_maskMenu)
        m_retired.push_back(std::move(m_maskMenu));
    m_maskMenu = std::make_unique<MaskMenuViewModel>(masks, !m_builtForVideo);
    const std::weak_ptr<VideoControllerViewModel> weak = vm;
    m_maskMenu->onActions = [weak](const std::vector<MaskMenuActionType>& actions) {
        if (const auto model = weak.lock())
            model->renderController().performMaskActions(actions);
    };
    m_maskMenu->onSelect = [weak](std::optional<std::string> id) {
        if (const auto model = weak.lock())
            model->renderController().maskLayersRender().select(std::move(id));
    };
    m_maskMenu->onDone = [this] { m_screen->setLayout(int(EditorLayoutType::regular)); };
    m_maskMenu->onQualifierEditing = [this](bool editing) { m_reports->handleQualifierEditing(editing); };
    emit mediaKindChanged();
}

void ClassicEditorSession::updateSecondaryMenu() {
    const auto vm = m_host ? m_host->videoPlayer() : nullptr;
    if (!vm || !m_secondaryMenu)
        return;
    std::optional<std::string> shown =
        m_secondaryMenu->showSelectedMask(vm->renderController().maskLayersRender());
    if (shown == m_secondaryMenuID)
        return;
    m_secondaryMenuID = std::move(shown);
    emit secondaryMenuChanged();
}

void ClassicEditorSession::updateFilterListStore() {
    const auto vm = m_host ? m_host->videoPlayer() : nullptr;
    if (!vm || !m_filterList)
        return;
    // The store being edited: the selected layer's, else the global one.
    std::shared_ptr<EditorFilters> store = vm->renderController().currentFilters();
    if (store != m_filterList->store())
        m_filterList->setStore(std::move(store));
}

void ClassicEditorSession::makeFiltersPanel() {
    m_storeObject = std::make_unique<VelistoStoreObject>(VelistoStore::shared());
    m_filtersPanel =
        std::make_unique<FiltersViewModel>(m_preview.get(), m_storeObject.get(), m_host->viewModel(), m_tips);
    emit filtersPanelChanged();
}

void ClassicEditorSession::updateExportModels() {
    const auto vm = m_host ? m_host->videoPlayer() : nullptr;
    const QString sheet = m_screen ? m_screen->exportSheet() : QString();
    if (!vm)
        return;
    if (sheet == QLatin1String("exportMedia"))
        m_mediaExport->open(vm);
    else
        m_mediaExport->close();
    if (sheet.isEmpty()) {
        if (m_exportLut) {
            // A closed sheet lets its model go on the next turn, after the
            // sheet's own close has finished with it.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_screen && !m_screen->exportSheet().isEmpty())
                        return;
                    m_exportLut.reset();
                    emit exportChanged();
                },
                Qt::QueuedConnection);
        }
        return;
    }
    if (sheet == QLatin1String("exportLUT") && !m_exportLut) {
        ExportLutPreviewModel::InputSource input;
        switch (m_screen->lutExportSource()) {
        case ClassicEditorTarget::LutExportSource::videoPlayer:
            input = ExportLutPreviewModel::VideoFrame{vm->videoURL().value_or(vm->currentMedium().url),
                                                      vm->videoPlayer()->currentTime()};
            break;
        case ClassicEditorTarget::LutExportSource::originalImage: {
            std::shared_ptr<const PixelBuffer> still;
            if (const auto context = RenderContextManager::shared().context())
                if (auto rendered =
                        renderForMeasurement(vm->inputOriginalImage(), *context, PixelFormat::RGBA8,
                                             ColorSpaceId::SRGB, kLutPreviewSide))
                    still = std::make_shared<const PixelBuffer>(std::move(*rendered));
            input = still ? still : whiteImage();
            break;
        }
        case ClassicEditorTarget::LutExportSource::white:
            input = whiteImage();
            break;
        }
        m_exportLut = std::make_unique<ExportLutPreviewModel>(
            std::move(input), *vm->renderController().filters(),
            ExportLutPreviewModel::Dependencies{VelistoStore::shared(),
                                                TelemetryService::shared(),
                                                VelistoStore::shared().lutsStore(),
                                                lutBundleImage("cube_icon"),
                                                {}});
        emit exportChanged();
    }
}

} // namespace velisto
