/*
 * Builds the models behind the classic editor screen in one pass when a host arrives, and takes
 * them down in a fixed order. The report handler and the preview come first, because the screen,
 * the menus and the filter controls are made over them. From then on the models talk through
 * signals: top menu actions go to the screen model, its editorChanged feeds the menu, and its
 * exportSheetChanged opens and closes the export models. Several callbacks hold the edit weakly
 * and do nothing once it is gone.
 */
#include "Features/VideoDetails/ClassicEditor/ClassicEditorSession.h"

#include "CoreFolder/Editor/EditReportHandler.h"
#include "CoreFolder/Editor/FilterGroupStateService.h"
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Features/VideoDetails/ClassicEditor/EditorClassicTarget.h"
#include "Platform/UI/ReviewPrompt.h"
#include "Services/Luts/Views/VelistoStoreObject.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/Views/ViewModelLifetime.h"
#include "Views/CompactEditor/Controls/TopFiltersMenuModel.h"
#include "Views/CompactEditor/Crop/CropEditorPresenter.h"
#include "Views/CompactEditor/Editor/EditorExit.h"
#include "Views/FilterControls/FilterPanelRegistry.h"

namespace velisto {

ClassicEditorSession::ClassicEditorSession(QObject* parent)
    : EditorSession("classic editor", MaskLayerViewModel::Surface::declarative, parent) {}

// The resets are explicit because the models hold references and callbacks into each other.
// m_storeObject is left to member destruction, which comes after the filters panel that was given
// a raw pointer to it.
ClassicEditorSession::~ClassicEditorSession() {
    // Subscriptions go first, so that a change in the edit does not call into models that are
    // already being taken down.
    m_subscriptions.clear();
    m_retired.clear();
    // The models that observe the preview player go before it.
    m_mediaExport.reset();
    m_exportLut.reset();
    m_mediaBar.reset();
    m_presetsSection.reset();
    m_presetsModel.reset();
    // The screen's target was made over *m_crop, so the screen has to go before the crop
    // presenter.
    m_screen.reset();
    m_topMenu.reset();
    m_filtersPanel.reset();
    m_filterList.reset();
    m_secondaryMenu.reset();
    m_maskMenu.reset();
    m_crop.reset();
    m_preview.reset();
    // Last, because callbacks held by the filter list and the mask menu call through m_reports.
    m_reports.reset();
}

void ClassicEditorSession::hostArrived() {
    build();
    // Sent only after build(), since QML re-reads the model getters on this signal and would
    // otherwise still find null.
    emit hostChanged();
    emit builtChanged();
}

// Tips can arrive before there is a menu; build() then hands over m_tips itself.
void ClassicEditorSession::tipsArrived(TipsStore* tips) {
    if (m_topMenu)
        m_topMenu->setTips(tips);
}

ViewDetailsViewModel* ClassicEditorSession::media() const {
    return m_host ? m_host->viewModel() : nullptr;
}

// Needs m_host to be set. The steps depend on each other: the preview and crop before the screen,
// the screen before the top menu's connections.
void ClassicEditorSession::build() {
    const std::shared_ptr<VideoControllerViewModel>& vm = m_host->videoPlayer();
    // Read once per build; it decides whether the filter list or the classic panel is made below,
    // so the other one stays null.
    m_usesGradingPipeline = VelistoStore::shared().renderPipelineType() == RenderPipelineType::version2;

    m_reports = std::make_unique<EditReportHandler>(vm);
    m_subscriptions.add(m_reports->subscribeToMaskChanges());
    m_subscriptions.add(m_reports->subscribeToMaskMovements());
    // The screen's preview stack is the editor preview views with the
    // declarative mask controls.
    buildPreviewAndExit();
    // The screen keeps the callback below, and a QPointer turns null if the host is destroyed,
    // where a plain pointer would dangle.
    const QPointer<EditorHost> host = m_host;
    ClassicEditorModel::Dependencies screen;
    screen.target = classicEditorTarget(vm, *m_crop, VelistoStore::shared());
    screen.exit = exitAction();
    screen.saveAndExit = saveAndExitAction();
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
    // The screen is the connection's context object, so the connection ends with it and the lambda
    // never meets a null m_screen. The cast relies on both action enums having the same order.
    connect(m_topMenu.get(), &TopFiltersMenuModel::action, m_screen.get(),
            [this](TopFiltersMenuModel::Action action) { m_screen->handleTopMenuActionValue(int(action)); });
    const auto syncTopMenu = [this] {
        m_topMenu->setLayoutState(m_screen->layoutState());
        m_topMenu->setIsVideo(m_screen->isVideo());
        m_topMenu->setShouldHideMaskOption(m_screen->isBatch());
    };
    // editorChanged fires only on a change, so the menu's first values have to be pushed by hand.
    syncTopMenu();
    connect(m_screen.get(), &ClassicEditorModel::editorChanged, m_topMenu.get(), syncTopMenu);
    connect(m_screen.get(), &ClassicEditorModel::exportSheetChanged, this, [this] { updateExportModels(); });

    if (m_usesGradingPipeline) {
        LongFilterListViewModel::Dependencies list;
        // Weak, so that the list's callbacks do not keep the edit alive. After it is gone the
        // getter gives a default state and the setter does nothing.
        const std::weak_ptr<VideoControllerViewModel> weak = vm;
        list.groupState =
            Binding<FilterGroupState>{[weak] {
                                          const auto model = weak.lock();
                                          return model ? model->filterGroupState() : FilterGroupState{};
                                      },
                                      [weak](const FilterGroupState& state) {
                                          if (const auto model = weak.lock()) {
                                              // Compared before the write below; afterwards the
                                              // model would already hold the new groups and no
                                              // move would be seen.
                                              const bool histogramGroupsMoved =
                                                  model->filterGroupState().openGroups != state.openGroups;
                                              model->setFilterGroupState(state);
                                              // The hue histogram is counted only while its groups are open.
                                              if (histogramGroupsMoved)
                                                  model->reloadHistogram();
                                          }
                                      }};
        list.hueHistogram = hueHistogramBinding(weak);
        list.observeHistogram = hueHistogramObserver(weak);
        list.onEdit = [this](const SliderConfigUpdate& update) { m_reports->handleSliderUpdate(update); };
        // The LUT picker grades its thumbnails with the editor's own renderer and photo.
        list.lutConfig = [host = m_host] { return host ? host->lutRenderConfig() : LutRenderConfig{}; };
        list.registry = &FilterPanelRegistry::shared();
        m_filterList = std::make_unique<LongFilterListViewModel>(
            FilterGroupStateService(DefaultsStore::standard()), std::move(list));
        // The list is made without a store and gets the one being edited here.
        updateFilterListStore();
    } else {
        makeFiltersPanel();
    }

    buildSecondaryMenu(false);
    buildPresetsAndMediaBar();
    followEditor();
}

// Selects the mask and marks its luminance range as presented before switching the layout, so the
// masks layout opens with both already in place. Without an open edit it does nothing.
void ClassicEditorSession::openQualifierSettings(const std::string& maskID) {
    const auto model = editor();
    if (!model)
        return;
    MaskLayersRender& layers = model->renderController().maskLayersRender();
    layers.select(maskID);
    layers.setPresentedLuminanceRangeMaskID(maskID);
    m_screen->setLayout(int(EditorLayoutType::masks));
}

void ClassicEditorSession::configureMaskMenu(MaskMenuViewModel& menu) {
    const std::weak_ptr<VideoControllerViewModel> weak = editor();
    menu.onActions = [weak](const std::vector<MaskMenuActionType>& actions) {
        if (const auto model = weak.lock())
            model->renderController().performMaskActions(actions);
    };
    menu.onDone = [this] { m_screen->setLayout(int(EditorLayoutType::regular)); };
    menu.onQualifierEditing = [this](bool editing) { m_reports->handleQualifierEditing(editing); };
}

// Runs at build and again whenever the edited store may have changed, so it has to cope with a
// missing edit or list.
void ClassicEditorSession::updateFilterListStore() {
    const auto vm = editor();
    if (!vm || !m_filterList)
        return;
    // The store being edited: the selected layer's, else the global one.
    std::shared_ptr<EditorFilters> store = vm->renderController().currentFilters();
    // Compared by pointer, so that repeated calls for the same layer do not set the store again.
    if (store != m_filterList->store())
        m_filterList->setStore(std::move(store));
}

// The store object is made first because the panel takes a raw pointer to it.
void ClassicEditorSession::makeFiltersPanel() {
    m_storeObject = std::make_unique<VelistoStoreObject>(VelistoStore::shared());
    m_filtersPanel =
        std::make_unique<FiltersViewModel>(m_preview.get(), m_storeObject.get(), m_host->viewModel(), m_tips);
    emit filtersPanelChanged();
}

void ClassicEditorSession::updateExportModels() {
    const auto vm = editor();
    const QString sheet = m_screen ? m_screen->exportSheet() : QString();
    if (!vm)
        return;
    // Any other sheet closes the media models, so going straight from "exportMedia" to "exportLUT"
    // also ends the media export.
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
                    // A sheet was opened again before this queued step ran, so the model is kept.
                    if (m_screen && !m_screen->exportSheet().isEmpty())
                        return;
                    // The sheet's view lets go first, the model on the turn after.
                    releaseAfterViews(this, m_exportLut, [this] { emit exportLutChanged(); });
                },
                Qt::QueuedConnection);
        }
        return;
    }
    // A model still waiting for its release is reused; the LUT source is read only when a new one
    // is made.
    if (sheet == QLatin1String("exportLUT") && !m_exportLut) {
        m_exportLut = makeExportLut(m_screen->lutExportSource());
        emit exportLutChanged();
    }
}

} // namespace velisto
