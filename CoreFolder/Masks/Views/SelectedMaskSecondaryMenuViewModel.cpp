#include "CoreFolder/Masks/Views/SelectedMaskSecondaryMenuViewModel.h"

#include "CoreFolder/Masks/MaskLayersRender.h"

#include "GradingTools/Values/AdjustmentType.h"

namespace velisto {

SelectedMaskSecondaryMenuViewModel::SelectedMaskSecondaryMenuViewModel(BrushProperties& brush,
                                                                       QObject* parent)
    : QObject(parent), m_brushPanel(brush),
      m_menu(brush, [this](const SelectedMaskSecondaryMenuAction& action) {
          switch (action.kind) {
          case SelectedMaskSecondaryMenuAction::Kind::featherUpdate:
              emit featherUpdate(action.isLive);
              break;
          case SelectedMaskSecondaryMenuAction::Kind::openQualifierSettings:
              emit openQualifierSettings();
              break;
          }
      }) {}

template <class F>
void SelectedMaskSecondaryMenuViewModel::changing(F&& operation) {
    const auto content = m_menu.content();
    const bool brushShown = m_menu.showingBrushSettings(), featheringShown = m_menu.showBrushFeathering();
    const auto feathering = m_menu.feathering();
    operation();
    if (m_menu.content() != content)
        emit maskChanged();
    if (m_menu.showingBrushSettings() != brushShown || m_menu.showBrushFeathering() != featheringShown)
        emit popoversChanged();
    const auto now = m_menu.feathering();
    if (now.has_value() != feathering.has_value() || (now && !now->valuesEqual(*feathering)))
        emit featheringChanged();
}

void SelectedMaskSecondaryMenuViewModel::setMask(const ImageLayers::Value& mask,
                                                 std::optional<ValueBinding<SliderConfig>> feathering) {
    changing([&] { m_menu.setMask(mask, std::move(feathering)); });
}

std::optional<std::string> SelectedMaskSecondaryMenuViewModel::showSelectedMask(MaskLayersRender& masks) {
    const ImageLayers::Value* mask = masks.selectedMask();
    const ImageLayers::Container* layer = masks.selectedContainer();
    if (!mask || (layer && !layer->isEnabled))
        return std::nullopt;
    setMask(*mask, masks.selectedMaskFeatherSlider());
    return mask->id;
}

void SelectedMaskSecondaryMenuViewModel::setSmallState(bool small) {
    if (small == m_isSmallState)
        return;
    m_isSmallState = small;
    emit isSmallStateChanged();
}

QString SelectedMaskSecondaryMenuViewModel::featheringTitle() const {
    const auto slider = m_menu.feathering();
    return slider ? QString::fromStdString(title(slider->type)) : QString();
}

double SelectedMaskSecondaryMenuViewModel::featheringValue() const {
    const auto slider = m_menu.feathering();
    return slider ? slider->currentValue : 0;
}

void SelectedMaskSecondaryMenuViewModel::setFeatheringValue(double value) {
    const auto slider = m_menu.feathering();
    if (!slider || slider->currentValue == value)
        return;
    SliderConfig written = *slider;
    written.currentValue = value;
    changing([&] { m_menu.setFeathering(written); });
}

QString SelectedMaskSecondaryMenuViewModel::featheringText() const {
    const auto slider = m_menu.feathering();
    return slider ? QString::fromStdString(slider->displayValue()) : QString();
}

double SelectedMaskSecondaryMenuViewModel::featheringMinimum() const {
    const auto slider = m_menu.feathering();
    return slider ? slider->bounds.lower : 0;
}

double SelectedMaskSecondaryMenuViewModel::featheringMaximum() const {
    const auto slider = m_menu.feathering();
    return slider ? slider->bounds.upper : 1;
}

double SelectedMaskSecondaryMenuViewModel::featheringStep() const {
    const auto slider = m_menu.feathering();
    return slider ? slider->steps : 0;
}

void SelectedMaskSecondaryMenuViewModel::tapButton() {
    changing([&] { m_menu.tapButton(); });
}

void SelectedMaskSecondaryMenuViewModel::dismissPopover() {
    changing([&] { m_menu.dismissPopover(); });
}

void SelectedMaskSecondaryMenuViewModel::featherEditingChanged(bool isEditing) {
    m_menu.featherEditingChanged(isEditing);
}

} // namespace velisto
