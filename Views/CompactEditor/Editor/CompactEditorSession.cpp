/*
 * Wires the screen model, the bars, the histogram chip and the two sheets of the compact editor
 * together. Building runs one turn after the host arrives and in a fixed order, because later
 * models connect to earlier ones. After that, taps go from the bars, chip and mask menu into the
 * screen model or the weakly held editor, and the screen model's `changed` signal carries state
 * back to the toolbar, the bar and the LUT sheet. Sheet models are let go on later turns, after
 * their views, and the destructor takes the rest down in an explicit order.
 */
#include "Views/CompactEditor/Editor/CompactEditorSession.h"

#include "CoreFolder/Editor/FilterGroupStateService.h"
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Platform/UI/DeviceTraits.h"
#include "Services/Presets/PresetActions.h"
#include "Services/Telemetry/AppAnalyticsProvider.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/Views/ViewModelLifetime.h"
#include "Views/CompactEditor/Editor/EditorExit.h"
#include "Views/FilterControls/FilterPanelRegistry.h"

namespace velisto {

namespace {

// Where the help's screen view is logged: the app's local analytics.
std::shared_ptr<AppAnalyticsProvider> screenViews() {
    // The first provider of the wanted type wins. Without one a new provider is made, so the
    // result is never null and build() needs no check.
    for (const auto& provider : TelemetryService::shared().analyticsProviders())
        if (auto app = std::dynamic_pointer_cast<AppAnalyticsProvider>(provider))
            return app;
    return std::make_shared<AppAnalyticsProvider>();
}

// The toolbar items of the compact screen, in order (no export-LUT item:
// LUT export lives in the bottom bar).
const QStringList& compactToolbarItems() {
    // Built on the first call and shared afterwards. The order here is the order handed to
    // setItems().
    static const QStringList items{"cancel",     "autoFilterMaker", "historyMenu", "splitMask",
                                   "savePreset", "hdrToggle",       "optionsMenu", "exportMedia"};
    return items;
}

} // namespace

CompactEditorSession::CompactEditorSession(QObject* parent)
    : EditorSession("compact editor", MaskLayerViewModel::Surface::photo, parent) {}

// The order is written out because several of these members belong to the base class, and those
// would otherwise outlive the members of this class, the screen model among them. Subscriptions go
// first, so that no editor change arrives while the models are half gone. The chip, toolbar and
// bar go before m_screen, so the signals it may send from disappeared() no longer reach them.
CompactEditorSession::~CompactEditorSession() {
    m_subscriptions.clear();
    m_retired.clear();
    // The help's models go before its editor; the models that observe the
    // preview player go before it.
    m_filterInfo.reset();
    m_filterInfoItem.reset();
    m_exportLut.reset();
    m_mediaBar.reset();
    m_presetsSection.reset();
    m_presetsModel.reset();
    m_histogramChip.reset();
    m_histogram.reset();
    m_toolbar.reset();
    m_bar.reset();
    m_secondaryMenu.reset();
    m_maskMenu.reset();
    m_previewContainer.reset();
    if (m_screen)
        m_screen->disappeared();
    m_screen.reset();
    m_crop.reset();
    m_preview.reset();
}

// Announces the host at once but makes no model yet, so until the queued call has run the model
// getters return null.
void CompactEditorSession::hostArrived() {
    emit hostChanged();
    m_buildQueued = true;
    // Queued with this object as context: if the session is deleted before the next turn, Qt drops
    // the call.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_buildQueued = false;
            // Both are checked when the call runs, not when it is queued. The host may be gone by
            // then, and if two hosts arrive in one turn, the second call finds m_screen and builds
            // nothing.
            if (m_host && !m_screen)
                build();
        },
        Qt::QueuedConnection);
}

// Before the build there is no toolbar and nothing to do here: buildBar() and buildToolbar() take
// m_tips themselves.
void CompactEditorSession::tipsArrived(TipsStore* tips) {
    if (m_toolbar)
        m_toolbar->setTips(tips);
}

// Needs a live host and must run once, which hostArrived() checks. The order matters: the bar
// state comes before the screen model, the screen model before the bar, toolbar and chip that
// connect to it, and the starting state is pushed last.
void CompactEditorSession::build() {
    const std::shared_ptr<VideoControllerViewModel>& vm = m_host->videoPlayer();
    RenderController& controller = vm->renderController();
    m_telemetry = std::make_unique<TelemetryObject>(TelemetryService::shared(), screenViews());
    buildPreviewAndExit();
    // Made before the screen and the bar because both get this same object; two separate states
    // would let them drift apart.
    m_barState = std::make_shared<ButtonsBottomViewModel>();

    CompactEditorModel::Dependencies screen;
    screen.player = vm;
    screen.bar = m_barState;
    screen.exit = exitAction();
    screen.saveAndExit = saveAndExitAction();
    // Looks the toolbar up when called, not now: it is made further down, after the screen model.
    screen.presentBackConfirmation = [this] {
        if (m_toolbar && m_toolbar->cancelDialog())
            m_toolbar->cancelDialog()->present();
    };
    m_screen = std::make_unique<CompactEditorModel>(std::move(screen));
    // May fire while the toolbar does not exist yet; syncToolbar() returns early then.
    connect(m_screen.get(), &CompactEditorModel::changed, this, [this] {
        syncToolbar();
        updateExportLut();
    });
    // The window's close button leaves as Cancel does.
    connect(m_host, &EditorHost::exitRequested, m_screen.get(), [this] { m_screen->cancelEditing(); });
    // The signal carries the group as an int, so it is cast back to the enum here.
    connect(m_screen.get(), &CompactEditorModel::filterInfoRequested, this,
            [this](int group) { openFilterInfo(static_cast<SliderGroup>(group)); });

    buildBar();
    buildToolbar();

    m_histogram = std::make_unique<HistogramStateModel>(controller);
    // The chip's flag is read from and written to the screen model, so there is one copy of it.
    // With the model gone, a read gives false and a write is dropped.
    const QPointer<CompactEditorModel> model = m_screen.get();
    m_histogramChip = std::make_unique<CompactHistogramMenuModel>(
        TelemetryService::shared(),
        compactEditorHistogramActions(vm,
                                      Binding<bool>{[model] { return model && model->isHistogramVisible(); },
                                                    [model](const bool& visible) {
                                                        if (model)
                                                            model->setHistogramVisible(visible);
                                                    }}));
    // Also reads the current mode and medium type at once, so the chip is right before the first
    // change arrives.
    m_histogramChip->followEditor(vm);
    // Only what the chip shows: every other change (its own reported size
    // among them) must not re-evaluate the chip's size.
    connect(m_screen.get(), &CompactEditorModel::isHistogramVisibleChanged, m_histogramChip.get(),
            [this] { m_histogramChip->visibilityChanged(); });
    connect(m_screen.get(), &CompactEditorModel::isSliderGroupOpenChanged, m_histogramChip.get(),
            [this] { m_histogramChip->setShowingFilters(m_screen->isSliderGroupOpen()); });

    buildSecondaryMenu(true);
    buildPresetsAndMediaBar();
    followEditor();
    // These three calls push the starting state. Later updates come from the base class hooks
    // editedStoreMayHaveChanged() and mediaKindRebuilt() and from the screen's `changed` signal.
    updateBarStore();
    updateBarCallbacks();
    syncToolbar();
    // The notify signal of the screen, bar, toolbar, chip, histogram and telemetry properties. It
    // goes out after the last of them is made, so a binding that re-reads them finds the full set.
    emit builtChanged();
}

// Valid once build() has made the screen model; there is no null check here.
void CompactEditorSession::openQualifierSettings(const std::string& maskID) {
    m_screen->openQualifierSettings(maskID);
}

void CompactEditorSession::buildBar() {
    // The bar's bindings hold the editor weakly, so they don't prolong its life. Once it is gone,
    // reading the group state gives a default FilterGroupState and writing does nothing.
    const std::weak_ptr<VideoControllerViewModel> weak = m_host->videoPlayer();
    ButtonsBottomController::Dependencies bar;
    bar.model = m_barState;
    bar.filterGroupState =
        Binding<FilterGroupState>{[weak] {
                                      const auto model = weak.lock();
                                      return model ? model->filterGroupState() : FilterGroupState{};
                                  },
                                  [weak](const FilterGroupState& state) {
                                      if (const auto model = weak.lock())
                                          model->setFilterGroupState(state);
                                  }};
    bar.hueHistogram = hueHistogramBinding(weak);
    bar.observeHistogram = hueHistogramObserver(weak);
    bar.lutConfig = [host = m_host] { return host ? host->lutRenderConfig() : LutRenderConfig{}; };
    bar.groupStateService.emplace(DefaultsStore::standard());
    bar.telemetry = &TelemetryService::shared();
    bar.registry = &FilterPanelRegistry::shared();
    bar.tips = m_tips;
    // The traits object lives only for this function: both values are read once and stay fixed for
    // the life of the bar.
    const std::unique_ptr<DeviceTraits> traits(
        DeviceTraits::fromEnvironment(DeviceTraits::processEnvironment()));
    bar.isPad = traits->isPad();
    bar.reduceMotion = traits->reduceMotion();
    m_bar = std::make_unique<ButtonsBottomController>(std::move(bar));
    // The bar and its panel follow the screen's focus mode.
    connect(m_screen.get(), &CompactEditorModel::changed, m_bar.get(), [this] {
        m_bar->setSliderFocusActive(m_screen->isSliderFocusActive());
        m_bar->setFocusedSliderConfigId(m_screen->focusedSliderConfigIdText());
    });
}

// Replaces the bar's whole callback set. The set captures the crop presenter and depends on the
// media kind as they are now, so it is made again after each media kind rebuild. An older set
// could point at a replaced presenter, and its crop taps would then do nothing.
void CompactEditorSession::updateBarCallbacks() {
    // A media kind rebuild may come before buildBar(); build() calls this again once the bar
    // exists.
    if (!m_bar)
        return;
    const QPointer<CompactEditorModel> model = m_screen.get();
    const QPointer<CropEditorPresenter> crop = m_crop.get();
    const std::weak_ptr<VideoControllerViewModel> weak = m_host->videoPlayer();
    ButtonsBottomCallbacks callbacks;
    callbacks.onEdit = [model](const SliderConfigUpdate& update) {
        if (model)
            model->handleSliderUpdate(update);
    };
    callbacks.onOpenGroupsChange = [model](const std::set<std::string>& groups) {
        if (model)
            model->saveOpenGroups(groups);
    };
    callbacks.onExportLUT = [model] {
        if (model)
            model->exportLUT();
    };
    callbacks.onShowFilterInfo = [model](SliderGroup group) {
        if (model)
            model->showFilterInfo(group);
    };
    callbacks.onCrop = [weak, crop] {
        // Nothing opens without a payload. The presenter is checked when the payload arrives, as
        // it may have been replaced or deleted since the tap.
        if (const auto vm = weak.lock())
            vm->prepareCropPayload([crop](std::optional<CropPayload> payload) {
                if (payload && crop)
                    crop->present(std::move(*payload));
            });
    };
    // Smart crop for photos only: a video's bar offers none.
    if (!m_builtForVideo)
        callbacks.onSmartCrop = [crop] {
            // The setting is read at the tap, so changing it takes effect without new callbacks.
            if (crop)
                crop->smartCrop(AppSettings::smartCropApplyImmediately().value());
        };
    m_bar->setCallbacks(std::move(callbacks));
}

// Most actions go to the screen model, so an edit or exit from the toolbar takes the same path as
// one from elsewhere on the screen. Targets are held by QPointer or weakly: a late tap or result
// finds null and does nothing.
void CompactEditorSession::buildToolbar() {
    const std::shared_ptr<VideoControllerViewModel>& vm = m_host->videoPlayer();
    const QPointer<CompactEditorModel> model = m_screen.get();
    const QPointer<EditorHost> host = m_host;
    const std::weak_ptr<VideoControllerViewModel> weak = vm;
    EditorToolbarActions actions;
    actions.dismiss = [host] {
        if (host)
            host->close();
    };
    actions.exportMedia = [model] {
        if (model)
            model->exportMedia();
    };
    actions.savePreset = [weak] {
        if (const auto player = weak.lock())
            saveAsNewPreset(*player, VelistoStore::shared(), [weak](Expected<void> result) {
                // The save reports its own failure in the editor's alert.
                const auto editor = weak.lock();
                // A result that comes after the editor has gone, or while it has no alert, is
                // dropped silently.
                if (!result && editor && editor->alert())
                    editor->alert()->error.send(result.error());
            });
    };
    actions.showAutoFilterMaker = [model] {
        if (model)
            model->requestAutoEdit();
    };
    actions.cancel = [model] {
        if (model)
            model->cancelEditing();
    };
    actions.undo = [model] {
        if (model)
            model->undo();
    };
    actions.redo = [model] {
        if (model)
            model->redo();
    };
    actions.reset = [model] {
        if (model)
            model->resetEdits();
    };
    // Saving and discarding leave through the screen model. Cancelling stays in the editor and
    // tells the host so, because the host's own close request ends up in the same cancelEditing()
    // path.
    actions.cancelDialog = EditorToolbarActions::CancelDialog{
        .onSaveAndExit =
            [model] {
                if (model)
                    model->saveAndExit();
            },
        .onDiscardChanges =
            [model] {
                if (model)
                    model->discardAndExit();
            },
        .onCancel =
            [host = QPointer<EditorHost>(m_host)] {
                if (host)
                    host->declineExit();
            },
    };
    actions.exitTarget = m_exitTarget;
    actions.exitServices = m_exitServices;
    m_toolbar = std::make_unique<EditorToolbarModel>(vm, std::move(actions));
    m_toolbar->setItems(compactToolbarItems());
    m_toolbar->setTips(m_tips);
}

// Runs on each `changed` of the screen and once at the end of build(). The check covers signals
// that arrive before the toolbar is made or after the destructor has reset it.
void CompactEditorSession::syncToolbar() {
    const auto vm = editor();
    if (!m_toolbar || !m_screen || !vm)
        return;
    m_toolbar->setLayoutState(static_cast<int>(vm->layoutState()));
    m_toolbar->setIsSavingProject(m_screen->isSavingProject());
    m_toolbar->setCanUndo(m_screen->canUndo());
    m_toolbar->setCanRedo(m_screen->canRedo());
    m_toolbar->setCanReset(m_screen->canReset());
    m_toolbar->setIsSliderFocusActive(m_screen->isSliderFocusActive());
}

// The old container is handed to the caller, not deleted here, so a view still bound to it can let
// go first; on the first call there is none. m_preview and m_builtForVideo must already describe
// the new medium, since the new container is made from both.
void CompactEditorSession::rebuildOwnMediaKindModels(std::vector<std::unique_ptr<QObject>>& retired) {
    if (m_previewContainer)
        retired.push_back(std::move(m_previewContainer));
    m_previewContainer = std::make_unique<MediaPreviewContainerModel>(m_preview.get(), m_builtForVideo);
}

// Takes the screen pointer at the moment of the call, so a menu configured before m_screen exists
// would have handlers that do nothing.
void CompactEditorSession::configureMaskMenu(MaskMenuViewModel& menu) {
    menu.setSmallState(true);
    const QPointer<CompactEditorModel> model = m_screen.get();
    menu.onActions = [model](const std::vector<MaskMenuActionType>& actions) {
        if (model)
            model->handleMaskMenuActions(actions);
    };
    // Done needs no work from this session; the handler is set so that the menu has something to
    // call.
    menu.onDone = [] {};
    menu.onQualifierEditing = [model](bool editing) {
        if (model)
            model->reports().handleQualifierEditing(editing);
    };
}

void CompactEditorSession::updateBarStore() {
    const auto vm = editor();
    if (!vm || !m_bar)
        return;
    // The store being edited: the selected layer's, else the global one.
    std::shared_ptr<EditorFilters> store = vm->renderController().currentFilters();
    // Compares identity, not contents. Selecting a layer brings a different store and sets it; a
    // further notice with the same layer selected finds the same pointer and leaves the bar alone.
    if (store != m_bar->store())
        m_bar->setStore(std::move(store));
}

// Keeps one LUT model per opening of the sheet, driven by the screen's `changed` signal. Opening
// makes the model, further changes while it is open return early, and closing queues its release.
void CompactEditorSession::updateExportLut() {
    const auto vm = editor();
    if (!vm || !m_screen)
        return;
    if (m_screen->exportSheet().isEmpty()) {
        if (m_exportLut) {
            // The closed sheet lets its model go on the next turn, after its
            // own close has finished with it.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // The sheet was opened again before this turn came, so the model is in use and
                    // stays.
                    if (m_screen && !m_screen->exportSheet().isEmpty())
                        return;
                    // The sheet's view lets go first, the model on the turn after.
                    releaseAfterViews(this, m_exportLut, [this] { emit exportLutChanged(); });
                },
                Qt::QueuedConnection);
        }
        return;
    }
    if (m_exportLut)
        return;
    // The picture source is read once, at opening; later changes of the medium don't alter a sheet
    // that is already open.
    m_exportLut = makeExportLut(m_screen->lutExportSource());
    emit exportLutChanged();
}

void CompactEditorSession::openFilterInfo(SliderGroup group) {
    const auto vm = editor();
    // One help at a time. A request is also ignored in the turn between dismissal and release,
    // while m_filterInfo still exists.
    if (!vm || m_filterInfo)
        return;
    // The help works on models of its own over the batch: another tool in
    // the help resets its whole edit, which must never be the open one.
    std::unique_ptr<ViewDetailsViewModel> pager;
    // If the pager can't be made, it stays null and the help opens without it.
    if (auto made = ViewDetailsViewModel::create(VelistoStore::shared(), vm->inputs(), vm->currentIndex(),
                                                 DefaultsStore::standard()))
        pager = std::move(*made);
    m_filterInfoItem = FilterInfoScreenItem::make(group, vm->inputs(), vm->currentIndex(),
                                                  m_host->editorDependencies(), std::move(pager));
    // Built over the item, so the item must be made first and must go last.
    m_filterInfo = std::make_unique<FilterInfoScreenModel>(*m_filterInfoItem, TelemetryService::shared());
    m_screen->setFilterInfoShown(true);
    emit filterInfoChanged();
}

// Clears the shown flag at once but keeps the models for two more turns: in the first the session
// gives them up and tells the views, in the second they are deleted.
void CompactEditorSession::dismissFilterInfo() {
    if (!m_filterInfo)
        return;
    m_screen->setFilterInfoShown(false);
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The help was marked as shown again in the meantime, so its models stay.
            if (m_screen && m_screen->isFilterInfoShown())
                return;
            // The sheet's view lets go first (its deletion is posted by this
            // change); the models and the help's editor go after it.
            auto retired = std::make_shared<
                std::pair<std::unique_ptr<FilterInfoScreenModel>, std::unique_ptr<FilterInfoScreenItem>>>(
                std::move(m_filterInfo), std::move(m_filterInfoItem));
            // Both members were moved from and are null by now, so a binding that reads
            // filterInfo() on this signal gets null and drops its view.
            emit filterInfoChanged();
            QMetaObject::invokeMethod(
                this,
                [retired] {
                    // The explicit order is needed: a pair destroys its second element first,
                    // which would delete the item under the model built over it.
                    retired->first.reset();
                    retired->second.reset();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

} // namespace velisto
