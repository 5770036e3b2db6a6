#include "Views/CompactEditor/Editor/ButtonsBottomController.h"

#include "Platform/UI/ConfirmationDialogModel.h"
#include "Platform/UI/TipsStore.h"
#include "Services/Luts/Views/LutBundleImages.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/Localization.h"
#include "TuCommon/Views/InterfacePictures.h"
#include "Views/CompactEditor/Editor/SliderGroupPanelModel.h"
#include "Views/FilterControls/FilterPanelRegistry.h"

namespace velisto {
namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QUrl pictureUrl(const std::string& name) {
    if (name.empty())
        return {};
    if (const auto path = lutBundleImage(name))
        return QUrl::fromLocalFile(QString::fromStdString(path->string()));
    return interfacePictureUrl(name, "png");
}

} // namespace

ButtonsBottomController::ButtonsBottomController(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_dependencies(std::move(dependencies)) {
    if (!m_dependencies.model)
        m_dependencies.model = std::make_shared<ButtonsBottomViewModel>();
    if (!m_dependencies.groupStateService)
        m_dependencies.groupStateService.emplace(DefaultsStore::standard());
    if (!m_dependencies.telemetry)
        m_dependencies.telemetry = &TelemetryService::shared();
    if (!m_dependencies.registry)
        m_dependencies.registry = &FilterPanelRegistry::shared();
    if (m_dependencies.filterGroupState) {
        m_groupState = *m_dependencies.filterGroupState;
    } else {
        m_ownGroupState = std::make_shared<FilterGroupState>(m_dependencies.groupStateService->load());
        m_groupState = {[own = m_ownGroupState] { return *own; },
                        [own = m_ownGroupState](const FilterGroupState& state) { *own = state; }};
    }
    m_face = new ButtonsBottomModel(m_dependencies.model, this);
    m_panel = new SliderGroupPanelModel(*this);
    m_modelChanges = m_dependencies.model->changed.connect([this](const char*) {
        refreshTabs();
        refreshGroupButtons();
        refreshFocusDimmed();
        m_panel->barModelChanged();
    });
    m_announcedTabs = tabs();
    m_groupButtons = new SliderGroupButtonsModel(this);
    m_groupButtons->setButtons(currentGroupButtons());
    rebuildCropDialog();
}

ButtonsBottomController::~ButtonsBottomController() {
    // The panel answers model changes; it goes first, before the face.
    m_modelChanges = {};
    delete m_panel;
    m_panel = nullptr;
}

void ButtonsBottomController::setStore(std::shared_ptr<EditorFilters> store) {
    if (store == m_store)
        return;
    m_store = std::move(store);
    observeStore();
    m_panel->storeChanged();
    refreshGroupButtons();
}

void ButtonsBottomController::observeStore() {
    m_storeSubscriptions.clear();
    if (!m_store)
        return;
    for (std::size_t slot = 0; slot <= EditorFilters::disabledSlot; ++slot)
        m_storeSubscriptions.add(m_store->onSlotChange(slot, [this] { refreshGroupButtons(); }));
}

void ButtonsBottomController::setCallbacks(ButtonsBottomCallbacks callbacks) {
    const bool hadSmartCrop = bool(m_callbacks.onSmartCrop);
    m_callbacks = std::move(callbacks);
    if (hadSmartCrop != bool(m_callbacks.onSmartCrop))
        rebuildCropDialog();
    refreshTabs();
}

std::vector<BottomTabButton> ButtonsBottomController::tabs() const {
    const ButtonsBottomViewModel& model = *m_face->viewModel();
    return bottomTabButtons({model.selectedFirstButton(), model.filmPanelEnabled(), bool(m_callbacks.onCrop),
                             bool(m_callbacks.onExportLUT)});
}

QVariantList ButtonsBottomController::tabButtons() const {
    QVariantList list;
    for (const BottomTabButton& button : m_announcedTabs)
        list.push_back(QVariantMap{{"kind", int(button.kind)},
                                   {"title", QString::fromStdString(button.title)},
                                   {"icon", QString::fromStdString(button.icon)},
                                   {"image", pictureUrl(button.image)},
                                   {"selected", button.selected},
                                   {"identifier", QString::fromStdString(button.identifier)}});
    return list;
}

std::vector<SliderGroupButtonsModel::Button> ButtonsBottomController::currentGroupButtons() const {
    const ButtonsBottomViewModel& model = *m_face->viewModel();
    std::vector<SliderGroupButtonsModel::Button> buttons;
    for (SliderGroup group : model.visibleSliderGroups())
        buttons.push_back(
            {group, model.selectedSliderGroup() == group, m_store && m_store->isGroupModified(group)});
    return buttons;
}

void ButtonsBottomController::refreshGroupButtons() {
    // Before the row exists (the constructor) there is nothing to refresh.
    if (m_groupButtons)
        m_groupButtons->setButtons(currentGroupButtons());
}

void ButtonsBottomController::refreshTabs() {
    std::vector<BottomTabButton> now = tabs();
    if (now == m_announcedTabs)
        return;
    m_announcedTabs = std::move(now);
    emit tabButtonsChanged();
}

void ButtonsBottomController::setSliderFocusActive(bool active) {
    if (active == m_sliderFocusActive)
        return;
    m_sliderFocusActive = active;
    emit sliderFocusChanged();
    refreshFocusDimmed();
}

void ButtonsBottomController::setFocusedSliderConfigId(const QString& id) {
    if (id == m_focusedSliderConfigId)
        return;
    m_focusedSliderConfigId = id;
    emit sliderFocusChanged();
    m_panel->barEnvironmentChanged();
}

bool ButtonsBottomController::isFocusDimmed() const {
    const ButtonsBottomViewModel& model = *m_face->viewModel();
    return velisto::isFocusDimmed(m_sliderFocusActive, model.isSliderGroupOpen(), model.showContent());
}

void ButtonsBottomController::refreshFocusDimmed() {
    const bool now = isFocusDimmed();
    if (now == m_announcedDimmed)
        return;
    m_announcedDimmed = now;
    emit focusDimmedChanged();
    m_panel->barEnvironmentChanged();
}

void ButtonsBottomController::rebuildCropDialog() {
    std::vector<ConfirmationDialogModel::Action> actions;
    for (CropDialogChoice choice : cropDialogChoices(bool(m_callbacks.onSmartCrop))) {
        switch (choice) {
        case CropDialogChoice::manualCrop:
            actions.push_back({qs(localized("Manual Crop")), ConfirmationDialogModel::Role::Default, [this] {
                                   if (auto onCrop = m_callbacks.onCrop)
                                       onCrop();
                               }});
            break;
        case CropDialogChoice::autoCrop:
            actions.push_back({qs(localized("Auto Crop")), ConfirmationDialogModel::Role::Default, [this] {
                                   if (auto onSmartCrop = m_callbacks.onSmartCrop)
                                       onSmartCrop();
                               }});
            break;
        case CropDialogChoice::cancel:
            actions.push_back({qs(localized("Cancel")), ConfirmationDialogModel::Role::Cancel, {}});
            break;
        }
    }
    if (m_cropDialog)
        m_cropDialog->deleteLater();
    m_cropDialog =
        new ConfirmationDialogModel(qs(localized("Crop")), true, QString(), std::move(actions), this);
    emit cropDialogChanged();
}

bool ButtonsBottomController::showCropModeDialog() const {
    return m_cropDialog && m_cropDialog->presented();
}

void ButtonsBottomController::tapTab(Tab tab) {
    switch (tab) {
    case Filters:
        m_face->viewModel()->tabButtonTapped(FirstButtonType::filters);
        break;
    case Film:
        m_face->viewModel()->tabButtonTapped(FirstButtonType::film);
        break;
    case Presets:
        m_face->viewModel()->tabButtonTapped(FirstButtonType::presets);
        break;
    case Masks:
        m_face->viewModel()->tabButtonTapped(FirstButtonType::masks);
        break;
    case Crop:
        if (!m_callbacks.onCrop)
            return;
        if (cropTapOutcome(bool(m_callbacks.onSmartCrop)) == CropTapOutcome::showModeDialog)
            m_cropDialog->present();
        else if (auto onCrop = m_callbacks.onCrop)
            onCrop();
        break;
    case ExportLUT:
        if (auto onExportLUT = m_callbacks.onExportLUT)
            onExportLUT();
        break;
    }
}

void ButtonsBottomController::tapGroup(const QString& groupId) {
    const std::optional<SliderGroup> group = fromRawValue<SliderGroup>(groupId.toStdString());
    if (!group)
        return;
    ButtonsBottomViewModel& model = *m_face->viewModel();
    if (model.selectedSliderGroup() == group && model.showContent()) {
        model.setSelectedSliderGroup(std::nullopt);
        model.setShowContent(false);
        return;
    }
    // Cancels the running transition before it starts the new one.
    model.selectSliderGroup(*group);
}

void ButtonsBottomController::exportLUTTipActed() {
    if (TipsStore* tips = m_dependencies.tips)
        tips->setParameter(TipId::exportAsLUT, tipkey::hasBeenShown, true);
}

} // namespace velisto
