#include "Views/CompactEditor/Editor/CompactEditorModel.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/MainDispatcher.h"
#include "Views/CompactEditor/Controls/ButtonsBottomViewModel.h"
#include "Views/CompactEditor/Editor/EditorSettings.h"
#include "Views/FilterControls/SliderRowRules.h"
#include "Views/NewFeatures/NewFeatureItem.h"

#include <string_view>
#include <tuple>

namespace velisto {

namespace {

std::optional<ViewSize> extentSize(const ImagePtr& image) {
    if (!image || !image->extent().isFinite())
        return std::nullopt;
    const Rect extent = image->extent();
    return ViewSize{extent.width, extent.height};
}

QString text(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

} // namespace

CompactEditorModel::CompactEditorModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_deps(std::move(dependencies)), m_player(m_deps.player), m_reports(m_deps.player) {
    if (!m_deps.settings)
        m_deps.settings = &EditorSettings::shared();
    if (!m_deps.dispatcher)
        m_deps.dispatcher = &mainDispatcher();
    // The model holds the editor weakly, like every closure it hands out.
    const std::shared_ptr<VideoControllerViewModel> player = std::move(m_deps.player);
    m_isHistogramVisible = AppSettings::compactEditorHistogramVisible().value();
    m_histogramDock = storedHistogramDock(AppSettings::compactEditorHistogramDock().value());

    if (player) {
        m_subscriptions.add(player->onChange([this](VideoControllerProperty) { update(); }));
        m_subscriptions.add(
            player->renderController().onChange([this](RenderControllerProperty) { update(); }));
        m_subscriptions.add(
            player->renderController().maskLayersRender().onChange([this](MaskLayersProperty) { update(); }));
    }
    if (m_deps.bar)
        m_subscriptions.add(m_deps.bar->changed.connect([this](const char* property) {
            // The masks panel closing, or giving way to another tab, leaves
            // the qualifier editor it shows.
            const auto player = m_player.lock();
            if (player && std::string_view(property) == "selectedFirstButton" &&
                m_deps.bar->selectedFirstButton() != FirstButtonType::masks)
                player->renderController().maskLayersRender().setPresentedLuminanceRangeMaskID(std::nullopt);
            update();
        }));
    m_subscriptions.add(m_deps.settings->changed.connect([this](EditorPreference) { update(); }));
    m_subscriptions.add(sliderEditingSubject().subscribe(
        [this](const SliderEditing& editing) { handleSliderEditing(editing); }));
    // Every mask drag and mask event is one undo step, through the one handler.
    m_subscriptions.add(m_reports.subscribeToMaskMovements());
    m_subscriptions.add(m_reports.subscribeToMaskChanges());
    m_shown = shown();
}

CompactEditorModel::~CompactEditorModel() {
    *m_alive = false;
    m_subscriptions.clear();
}

// ---- State ------------------------------------------------------------------------

bool CompactEditorModel::isVideo() const {
    const auto player = m_player.lock();
    return player && player->currentIsVideo();
}

bool CompactEditorModel::isBatch() const {
    const auto player = m_player.lock();
    return player && player->inputs().size() >= 2;
}

bool CompactEditorModel::ready() const {
    const auto player = m_player.lock();
    return player && player->ready();
}

bool CompactEditorModel::hideUIForAutoRun() const {
    const auto player = m_player.lock();
    return player && player->hideUIForAutoRun();
}

QString CompactEditorModel::currentEvent() const {
    const auto player = m_player.lock();
    return player ? text(player->currentEvent()) : QString();
}

QString CompactEditorModel::currentAutoEditBadge() const {
    const auto player = m_player.lock();
    return player ? text(player->currentAutoEditBadge()) : QString();
}

bool CompactEditorModel::isSliderGroupOpen() const {
    return m_deps.bar && m_deps.bar->isSliderGroupOpen();
}

QString CompactEditorModel::focusedSliderConfigIdText() const {
    return text(m_focusedSliderConfigId);
}

bool CompactEditorModel::isSliderFocusActive() const {
    return velisto::isSliderFocusActive(m_isCompactSliderEditing, isSliderGroupOpen());
}

QRectF CompactEditorModel::previewFrameRect() const {
    return {m_previewFrame.x, m_previewFrame.y, m_previewFrame.width, m_previewFrame.height};
}

void CompactEditorModel::setPreviewFrame(const QRectF& frame) {
    const ViewRect next{frame.x(), frame.y(), frame.width(), frame.height()};
    if (next == m_previewFrame)
        return;
    m_previewFrame = next;
    update();
}

void CompactEditorModel::setMediaControlsTop(double top) {
    if (top == m_mediaControlsTop)
        return;
    m_mediaControlsTop = top;
    update();
}

void CompactEditorModel::setBottomChromeTop(double top) {
    if (top == m_bottomChromeTop)
        return;
    m_bottomChromeTop = top;
    update();
}

QSizeF CompactEditorModel::histogramChipSizeQt() const {
    return {m_histogramChipSize.width, m_histogramChipSize.height};
}

void CompactEditorModel::setHistogramChipSize(const QSizeF& size) {
    const ViewSize next{size.width(), size.height()};
    if (next == m_histogramChipSize)
        return;
    m_histogramChipSize = next;
    update();
}

std::optional<ViewSize> CompactEditorModel::mediaSize() const {
    const auto player = m_player.lock();
    if (!player)
        return std::nullopt;
    std::optional<ViewSize> frame;
    if (const auto& size = player->videoFrameSize())
        frame = ViewSize{double(size->width), double(size->height)};
    return compactMediaSize(player->currentIsVideo(), frame, extentSize(player->inputEdited()),
                            extentSize(player->inputOriginalImage()));
}

double CompactEditorModel::previewLift() const {
    const EditorSettings& settings = *m_deps.settings;
    return velisto::previewLift({
        .liftsPreview = settings.value(EditorPreference::liftsPreview),
        .isSliderGroupOpen = isSliderGroupOpen(),
        .fullscreenWhileEditing = settings.value(EditorPreference::fullscreenWhileEditing),
        .isSliderFocusActive = isSliderFocusActive(),
        .mediaBottomY = mediaBottomY(mediaSize(), m_previewFrame),
        .panelTopY = m_deps.bar ? m_deps.bar->panelTopY() : 0,
    });
}

double CompactEditorModel::histogramAnchorTop() const {
    return velisto::histogramAnchorTop(m_bottomChromeTop, m_deps.bar ? m_deps.bar->panelTopY() : 0,
                                       isVideo() || isBatch(), m_mediaControlsTop);
}

double CompactEditorModel::maskControlClearance() const {
    const auto player = m_player.lock();
    if (!player)
        return 0;
    const MaskLayersRender& masks = player->renderController().maskLayersRender();
    std::optional<bool> layerEnabled;
    if (const ImageLayers::Container* layer = masks.selectedContainer())
        layerEnabled = layer->isEnabled;
    std::optional<MaskType::Kind> kind;
    if (const ImageLayers::Value* mask = masks.selectedMask())
        kind = mask->value.kind();
    return velisto::maskControlClearance(layerEnabled, kind);
}

QString CompactEditorModel::histogramDockName() const {
    return QString::fromUtf8(rawValue(m_histogramDock).data(), qsizetype(rawValue(m_histogramDock).size()));
}

void CompactEditorModel::setHistogramDockName(const QString& raw) {
    const HistogramDock dock = storedHistogramDock(raw.toStdString());
    if (dock == m_histogramDock)
        return;
    m_histogramDock = dock;
    update();
}

void CompactEditorModel::setHistogramVisible(bool visible) {
    if (visible == m_isHistogramVisible)
        return;
    m_isHistogramVisible = visible;
    AppSettings::compactEditorHistogramVisible().setValue(visible);
    if (visible) {
        if (const auto player = m_player.lock()) {
            player->reloadHistogram();
            if (player->currentIsVideo())
                player->scheduleHistogramReload();
        }
    }
    update();
}

bool CompactEditorModel::canUndo() const {
    const auto player = m_player.lock();
    return player && player->renderController().filtersHistory().size() > 1;
}

bool CompactEditorModel::canRedo() const {
    const auto player = m_player.lock();
    return player && !player->renderController().undoStack().empty();
}

bool CompactEditorModel::canReset() const {
    return canUndo();
}

LutExportSource CompactEditorModel::lutExportSource() const {
    const auto player = m_player.lock();
    if (!player)
        return LutExportSource::white;
    return velisto::lutExportSource(player->currentIsVideo(), player->videoPlayer() != nullptr,
                                    player->inputOriginalImage() != nullptr);
}

QString CompactEditorModel::lutExportSourceName() const {
    switch (lutExportSource()) {
    case LutExportSource::videoPlayer:
        return QStringLiteral("videoPlayer");
    case LutExportSource::originalImage:
        return QStringLiteral("originalImage");
    case LutExportSource::white:
        return QStringLiteral("white");
    }
    return QStringLiteral("white");
}

CompactEditorModel::Shown CompactEditorModel::shown() const {
    return {isVideo(),
            isBatch(),
            ready(),
            hideUIForAutoRun(),
            currentEvent(),
            currentAutoEditBadge(),
            isSliderGroupOpen(),
            m_isCompactSliderEditing,
            m_focusedSliderConfigId,
            m_previewFrame,
            m_mediaControlsTop,
            m_bottomChromeTop,
            m_histogramChipSize,
            previewLift(),
            histogramAnchorTop(),
            maskControlClearance(),
            m_histogramDock,
            m_isHistogramVisible,
            canUndo(),
            canRedo(),
            canReset(),
            m_isSavingProject,
            m_showNewFeatureSheet,
            m_exportSheet,
            m_isFilterInfoShown,
            lutExportSource(),
            isSliderFocusActive()};
}

void CompactEditorModel::notifyChanges(const Shown& before, const Shown& now) {
    using Signal = void (CompactEditorModel::*)();
    // Emits `signal` when the field differs.
    const auto notify = [&](const auto& field, Signal signal) {
        if (before.*field != now.*field)
            emit(this->*signal)();
    };
    notify(&Shown::video, &CompactEditorModel::isVideoChanged);
    notify(&Shown::batch, &CompactEditorModel::isBatchChanged);
    notify(&Shown::ready, &CompactEditorModel::readyChanged);
    notify(&Shown::groupOpen, &CompactEditorModel::isSliderGroupOpenChanged);
    notify(&Shown::editing, &CompactEditorModel::isCompactSliderEditingChanged);
    notify(&Shown::focused, &CompactEditorModel::focusedSliderConfigIdChanged);
    notify(&Shown::focusActive, &CompactEditorModel::isSliderFocusActiveChanged);
    notify(&Shown::frame, &CompactEditorModel::previewFrameChanged);
    notify(&Shown::controlsTop, &CompactEditorModel::mediaControlsTopChanged);
    notify(&Shown::chromeTop, &CompactEditorModel::bottomChromeTopChanged);
    notify(&Shown::chipSize, &CompactEditorModel::histogramChipSizeChanged);
    notify(&Shown::lift, &CompactEditorModel::previewLiftChanged);
    notify(&Shown::anchor, &CompactEditorModel::histogramAnchorTopChanged);
    notify(&Shown::clearance, &CompactEditorModel::maskControlClearanceChanged);
    notify(&Shown::dock, &CompactEditorModel::histogramDockChanged);
    notify(&Shown::histogramVisible, &CompactEditorModel::isHistogramVisibleChanged);
    notify(&Shown::undo, &CompactEditorModel::canUndoChanged);
    notify(&Shown::redo, &CompactEditorModel::canRedoChanged);
    notify(&Shown::reset, &CompactEditorModel::canResetChanged);
    notify(&Shown::saving, &CompactEditorModel::isSavingProjectChanged);
    notify(&Shown::newFeatures, &CompactEditorModel::showNewFeatureSheetChanged);
    notify(&Shown::exportSheet, &CompactEditorModel::exportSheetChanged);
    notify(&Shown::filterInfo, &CompactEditorModel::isFilterInfoShownChanged);
    notify(&Shown::lutSource, &CompactEditorModel::lutExportSourceChanged);
}

void CompactEditorModel::update() {
    Shown now = shown();
    if (now == m_shown)
        return;
    // The run's state has a signal of its own: a run hiding the controls
    // moves every frame the screen reports, which must not re-evaluate it.
    const auto run = [](const Shown& s) { return std::tie(s.hideUI, s.event, s.badge); };
    const bool runChanged = run(now) != run(m_shown);
    Shown rest = now;
    rest.hideUI = m_shown.hideUI;
    rest.event = m_shown.event;
    rest.badge = m_shown.badge;
    const bool restChanged = rest != m_shown;
    const Shown before = std::exchange(m_shown, std::move(now));
    if (runChanged)
        emit runStateChanged();
    if (restChanged) {
        notifyChanges(before, m_shown);
        emit changed();
    }
}

// ---- Lifecycle ----------------------------------------------------------------------

void CompactEditorModel::appeared() {
    if (!m_didAppear) {
        m_didAppear = true;
        if (shouldShowNewFeatureSheet(AppSettings::lastSeenFeatureVersion().value()))
            m_showNewFeatureSheet = true;
    }
    if (const auto player = m_player.lock())
        player->compactButtonsViewModel = m_deps.bar;
    update();
}

void CompactEditorModel::disappeared() {
    const auto player = m_player.lock();
    if (!player || !m_deps.bar)
        return;
    // A newer screen may have lent its own bar since; that one stays.
    if (player->compactButtonsViewModel.lock() == std::static_pointer_cast<CompactBottomBar>(m_deps.bar))
        player->compactButtonsViewModel.reset();
}

void CompactEditorModel::newFeatureSheetDismissed() {
    AppSettings::lastSeenFeatureVersion().setValue(kNewFeatureVersion);
    m_showNewFeatureSheet = false;
    update();
}

// ---- Intents ----------------------------------------------------------------------

void CompactEditorModel::handleSliderUpdate(const SliderConfigUpdate& update) {
    m_isCompactSliderEditing = update.isEditing;
    if (!update.isEditing)
        m_focusedSliderConfigId.reset();
    this->update();
    // Re-renders; a finished edit hides the full-mask overlays and records
    // one undo step.
    m_reports.handleSliderUpdate(update);
}

void CompactEditorModel::handleSliderEditing(const SliderEditing& editing) {
    // The help's sliders never enter focus mode here.
    if (m_isFilterInfoShown)
        return;
    m_isCompactSliderEditing = editing.isEditing;
    if (editing.isEditing)
        m_focusedSliderConfigId = editing.id;
    else
        m_focusedSliderConfigId.reset();
    update();
}

void CompactEditorModel::saveOpenGroups(const std::set<std::string>&) {
    if (const auto player = m_player.lock())
        player->reloadHistogram();
}

void CompactEditorModel::showFilterInfo(SliderGroup group) {
    clearFocus();
    emit filterInfoRequested(static_cast<int>(group));
}

void CompactEditorModel::setFilterInfoShown(bool shown) {
    if (shown == m_isFilterInfoShown)
        return;
    m_isFilterInfoShown = shown;
    // Dismissing the help leaves focus mode too.
    if (!shown)
        clearFocus();
    update();
}

void CompactEditorModel::handleMaskMenuActions(const std::vector<MaskMenuActionType>& actions) {
    clearFocus();
    if (const auto player = m_player.lock())
        player->renderController().performMaskActions(actions);
}

void CompactEditorModel::openQualifierSettings(const std::string& maskID) {
    const auto player = m_player.lock();
    if (!player)
        return;
    MaskLayersRender& layers = player->renderController().maskLayersRender();
    layers.select(maskID);
    layers.setPresentedLuminanceRangeMaskID(maskID);
    // Only from another tab: on the masks tab the bar stays as it is.
    if (m_deps.bar && m_deps.bar->selectedFirstButton() != FirstButtonType::masks)
        m_deps.bar->showTab(FirstButtonType::masks);
}

void CompactEditorModel::cancelEditing() {
    const auto player = m_player.lock();
    if (!player || m_isSavingProject)
        return;
    if (player->renderController().filtersHistory().size() == std::size_t(player->baselineHistoryDepth)) {
        m_deps.exit();
        return;
    }
    if (m_deps.presentBackConfirmation)
        m_deps.presentBackConfirmation();
}

void CompactEditorModel::saveAndExit() {
    if (m_isSavingProject)
        return;
    setSavingProject(true);
    m_deps.saveAndExit([this, alive = std::weak_ptr<bool>(m_alive)](bool saving) {
        if (alive.lock())
            setSavingProject(saving);
    });
}

void CompactEditorModel::discardAndExit() {
    // The same way out as Cancel: the session is cleared only after a
    // running save has finished writing.
    m_deps.exit();
}

void CompactEditorModel::undo() {
    if (const auto player = m_player.lock())
        player->undo();
}

void CompactEditorModel::redo() {
    if (const auto player = m_player.lock())
        player->redo();
}

void CompactEditorModel::resetEdits() {
    if (const auto player = m_player.lock()) {
        player->renderController().reset();
        player->applyEdits();
    }
}

void CompactEditorModel::exportMedia() {
    const auto player = m_player.lock();
    if (!player)
        return;
    player->renderController().resetColorToolDisplayModes();
    if (player->currentIsVideo()) {
        emit exportRequested();
        return;
    }
    // A photo's sheet opens on the next turn, after the reset has been seen.
    m_deps.dispatcher->post([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock())
            emit exportRequested();
    });
}

void CompactEditorModel::exportLUT() {
    if (const auto player = m_player.lock())
        player->renderController().resetColorToolDisplayModes();
    m_exportSheet = QStringLiteral("exportLUT");
    update();
}

void CompactEditorModel::dismissExportSheet() {
    m_exportSheet.clear();
    update();
}

void CompactEditorModel::requestAutoEdit() {
    emit autoEditRequested();
}

void CompactEditorModel::clearFocus() {
    m_isCompactSliderEditing = false;
    m_focusedSliderConfigId.reset();
    update();
}

void CompactEditorModel::setSavingProject(bool saving) {
    if (saving == m_isSavingProject)
        return;
    m_isSavingProject = saving;
    update();
}

} // namespace velisto
