#include "Views/FilterHelp/FilterInfoScreenModel.h"

#include "CoreFolder/Preview/Views/EditorPreviewPlayer.h"
#include "GradingTools/Store/ControlUpdates.h"
#include "GradingTools/Values/AutoEditSliderType.h"
#include "Services/Projects/ViewDetailsViewModel.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/Localization.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterControls/GroupedFilterSliderViewModel.h"
#include "Views/FilterHelp/FilterInfoContent.h"
#include "Views/Masks/MediaPreviewContainerModel.h"

#include <QVariantMap>

#include <chrono>

namespace velisto {
namespace {

constexpr std::chrono::milliseconds kHoldDuration{50};
constexpr double kHoldMovement = 12;

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What the help's panel shows: no header elements, header padding, one
// colour-grade wheel open at a time in the compact style, and no slider
// focus (the help is no place to hide the screen around a slider).
FilterSliderEnvironment::Values helpEnvironment() {
    FilterSliderEnvironment::Values values;
    values.headerElements = {};
    values.showsHeaderPadding = true;
    values.colorGradeAllowsMultipleOpen = false;
    values.colorGradeRadius = 150;
    values.colorGradeUsesCompactStyle = true;
    values.sliderFocusModeEnabled = false;
    return values;
}

} // namespace

FilterInfoScreenModel::FilterInfoScreenModel(FilterInfoScreenItem& item, TelemetryService& telemetry,
                                             FilterPanelRegistry* registry, QObject* parent)
    : QObject(parent), m_item(item), m_telemetry(telemetry),
      m_registry(registry ? *registry : FilterPanelRegistry::shared()), m_group(item.group()) {
    const auto& player = m_item.player();
    m_previewPlayer = std::make_unique<EditorPreviewPlayer>(player, MaskLayerViewModel::Surface::photo);
    m_preview = std::make_unique<MediaPreviewContainerModel>(m_previewPlayer.get(), player->currentIsVideo());
    m_previewHold = makeHold(m_previewRecognizer);
    m_buttonHold = makeHold(m_buttonRecognizer);
    m_subscriptions.add(controller().onChange([this](RenderControllerProperty property) {
        if (property == RenderControllerProperty::filtersHistory ||
            property == RenderControllerProperty::undoStack)
            emit historyChanged();
        // Loading, undo, redo and reset replace the store: the panel edits the current one.
        if (property == RenderControllerProperty::filters && m_panel)
            m_panel->setStore(controller().filters());
    }));
    if (ViewDetailsViewModel* viewModel = m_item.viewModel())
        m_indexConnection = connect(viewModel, &ViewDetailsViewModel::currentIndexWritten, this,
                                    [this](int) { loadMedium(false); });
    rebuildPanel();
}

FilterInfoScreenModel::~FilterInfoScreenModel() {
    endBefore();
    // The panel's rows write into the store through bindings to this model.
    delete m_panel.data();
}

GestureSetModel* FilterInfoScreenModel::makeHold(std::unique_ptr<LongPressRecognizer>& recognizer) {
    auto* gestures = new GestureSetModel(this);
    recognizer = std::make_unique<LongPressRecognizer>(
        kHoldDuration, kHoldMovement, [this](GesturePhase phase, GesturePoint) {
            if (phase == GesturePhase::began)
                beginBefore();
            else if (phase == GesturePhase::ended || phase == GesturePhase::cancelled)
                endBefore();
        });
    gestures->set().add(*recognizer);
    return gestures;
}

RenderController& FilterInfoScreenModel::controller() const {
    return m_item.player()->renderController();
}

QString FilterInfoScreenModel::groupId() const {
    return qs(rawValue(m_group));
}

QString FilterInfoScreenModel::title() const {
    return QString::fromStdString(velisto::title(m_group));
}

QString FilterInfoScreenModel::paragraph() const {
    return QString::fromStdString(velisto::paragraph(m_group));
}

QVariantList FilterInfoScreenModel::sliderRows() const {
    QVariantList rows;
    for (const SliderDescriptionRow& row : velisto::sliderRows(m_group))
        rows.push_back(QVariantMap{{"key", qs(rawValue(row.key))},
                                   {"title", QString::fromStdString(row.title)},
                                   {"description", QString::fromStdString(row.description)}});
    return rows;
}

QVariantList FilterInfoScreenModel::menuEntries() const {
    QVariantList entries;
    for (SliderGroup group : defaultOrder())
        entries.push_back(QVariantMap{{"id", qs(rawValue(group))},
                                      {"title", QString::fromStdString(velisto::title(group))},
                                      {"checked", group == m_group}});
    return entries;
}

QObject* FilterInfoScreenModel::panel() const {
    return m_panel.data();
}

QObject* FilterInfoScreenModel::preview() const {
    return m_preview.get();
}

QString FilterInfoScreenModel::holdAccessibilityLabel() const {
    return QString::fromStdString(localized("Hold for Before"));
}

QString FilterInfoScreenModel::slidersHeadline() const {
    return QString::fromStdString(localized("Sliders"));
}

bool FilterInfoScreenModel::canUndo() const {
    return controller().filtersHistory().size() >= 2;
}

bool FilterInfoScreenModel::canRedo() const {
    return !controller().undoStack().empty();
}

bool FilterInfoScreenModel::canReset() const {
    return canUndo();
}

void FilterInfoScreenModel::logGroup(const char* event) const {
    m_telemetry.logEvent(event, TelemetryParameters{{"groupId", std::string(rawValue(m_group))},
                                                    {"groupName", velisto::title(m_group)}});
}

void FilterInfoScreenModel::appear() {
    logGroup("filter_info_screen_show");
    loadMedium(true);
}

void FilterInfoScreenModel::disappear() {
    endBefore();
}

void FilterInfoScreenModel::loadMedium(bool force) {
    VideoControllerViewModel& player = *m_item.player();
    const ViewDetailsViewModel* viewModel = m_item.viewModel();
    const int index = viewModel ? viewModel->currentIndexInt() : player.currentIndex();
    if (!force && index == player.currentIndex() && player.ready())
        return;
    if (index < 0 || index >= static_cast<int>(player.inputs().size()))
        return;
    // selectInput sets the editor up once and loads the photo or the video.
    if (index != player.currentIndex() || !player.ready()) {
        player.selectInput(index, true);
        return;
    }
    const auto& medium = player.inputs()[static_cast<std::size_t>(index)];
    using MediaType = VideoControllerViewModel::Medium::MediaType;
    if (!player.inputOriginalImage() && medium.mediaType == MediaType::photo)
        player.loadImageInput(medium.url);
    else if (!player.videoPlayer() && medium.mediaType == MediaType::video)
        player.loadVideo(medium);
}

void FilterInfoScreenModel::selectGroup(const QString& groupId) {
    if (const auto group = fromRawValue<SliderGroup>(groupId.toStdString()))
        selectGroup(*group);
}

void FilterInfoScreenModel::selectGroup(SliderGroup group) {
    if (group == m_group)
        return;
    m_group = group;
    logGroup("filter_info_group_selected");
    // Safe only because the help edits its own editor (see FilterInfoScreenItem).
    controller().reset();
    m_item.player()->refreshPreview(true);
    rebuildPanel();
    emit groupChanged();
    emit historyChanged();
    emit scrollToTopRequested();
}

void FilterInfoScreenModel::rebuildPanel() {
    GroupedFilterSliderViewModel* old = m_panel.data();
    auto* panel = new GroupedFilterSliderViewModel(m_group, m_registry, this);
    panel->setObjectName(groupId());
    panel->setEnvironment(helpEnvironment());
    panel->setChrome(true, true);
    const std::weak_ptr<VideoControllerViewModel> weak = m_item.player();
    panel->setSharedState({[weak] {
                               const auto player = weak.lock();
                               return player ? player->filterGroupState().selectedColorGradeIds
                                             : std::vector<std::string>{};
                           },
                           [weak](const std::vector<std::string>& ids) {
                               if (const auto player = weak.lock()) {
                                   FilterGroupState state = player->filterGroupState();
                                   state.selectedColorGradeIds = ids;
                                   player->setFilterGroupState(std::move(state));
                               }
                           }},
                          {[weak] {
                               const auto player = weak.lock();
                               return player ? player->renderController().hueHistogram() : HistogramState{};
                           },
                           [weak](const HistogramState& histogram) {
                               if (const auto player = weak.lock())
                                   player->renderController().setHueHistogram(histogram);
                           }});
    panel->setOnAction([this](const HeaderGroupAction& action) { handleAction(action); });
    panel->setStore(controller().filters());
    panel->setOpen(true);
    m_panel = panel;
    // QML may still hold the old panel until it rebinds.
    if (old)
        old->deleteLater();
}

void FilterInfoScreenModel::handleAction(const HeaderGroupAction& action) {
    const auto update = applyToStore(action, m_group, *controller().filters());
    if (!update)
        return;
    m_item.player()->refreshPreview(false);
    if (update->isEditing)
        return;
    controller().maskLayersRender().hideFullMaskOverlays();
    controller().recordHistory();
}

void FilterInfoScreenModel::undo() {
    m_item.player()->undo();
}

void FilterInfoScreenModel::redo() {
    m_item.player()->redo();
}

void FilterInfoScreenModel::reset() {
    controller().reset();
    m_item.player()->applyEdits();
}

void FilterInfoScreenModel::beginBefore() {
    if (m_isShowingBefore)
        return;
    m_isShowingBefore = true;
    m_telemetry.logEvent("before_after_tapped",
                         TelemetryParameters{{"source", std::string("filter_info_screen")}});
    const SplitMaskConfiguration current = controller().splitMaskConfig();
    m_savedSplitConfig = current;
    SplitMaskConfiguration before = current;
    before.enabled = true;
    before.position = 1.0;
    before.showDivider = false;
    controller().setSplitMaskConfig(before);
    emit isShowingBeforeChanged();
}

void FilterInfoScreenModel::endBefore() {
    if (!m_isShowingBefore)
        return;
    m_isShowingBefore = false;
    if (m_savedSplitConfig) {
        controller().setSplitMaskConfig(*m_savedSplitConfig);
    } else {
        SplitMaskConfiguration config = controller().splitMaskConfig();
        config.enabled = false;
        controller().setSplitMaskConfig(config);
        m_item.player()->refreshPreview(true);
    }
    m_savedSplitConfig.reset();
    emit isShowingBeforeChanged();
}

} // namespace velisto
