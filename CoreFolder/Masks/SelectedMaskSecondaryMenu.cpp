/*
 * Maps the kind of the selected mask to one control and routes taps and slider edits to it.
 * content() is the single place where the kind is decided, and the button follows it. Popover
 * state lives here, while slider values go through the binding and the host learns of them from
 * the action callback.
 */
#include "CoreFolder/Masks/SelectedMaskSecondaryMenu.h"

#include "CoreFolder/Masks/MaskLayersRender.h"

namespace velisto {

SelectedMaskSecondaryMenu::SelectedMaskSecondaryMenu(BrushProperties& brush, ActionHandler onAction)
    : m_brush(brush), m_onAction(std::move(onAction)) {}

void SelectedMaskSecondaryMenu::setMask(ImageLayers::Value mask,
                                        std::optional<ValueBinding<SliderConfig>> feathering) {
    // Compared before the move below replaces the old mask, so a refresh of the same mask leaves
    // an open popover alone.
    if (mask.id != m_mask.id) {
        m_showingBrushSettings = false;
        m_showBrushFeathering = false;
    }
    m_mask = std::move(mask);
    m_featheringBinding = std::move(feathering);
}

SelectedMaskSecondaryMenu::Content SelectedMaskSecondaryMenu::content() const {
    switch (m_mask.value.kind()) {
    case MaskType::Kind::radial:
        return Content::radialSettings;
    case MaskType::Kind::draw:
        return Content::brushSettings;
    case MaskType::Kind::luminanceRange:
        return Content::qualifierSettings;
    // These kinds have no control, so the button is absent and a tap does nothing.
    case MaskType::Kind::linear:
    case MaskType::Kind::image:
        break;
    }
    return Content::none;
}

void SelectedMaskSecondaryMenu::tapButton() {
    switch (content()) {
    case Content::radialSettings:
        m_showBrushFeathering = !m_showBrushFeathering;
        break;
    case Content::brushSettings:
        m_showingBrushSettings = !m_showingBrushSettings;
        break;
    case Content::qualifierSettings:
        if (m_onAction)
            m_onAction(SelectedMaskSecondaryMenuAction::openQualifierSettings());
        break;
    case Content::none:
        break;
    }
}

void SelectedMaskSecondaryMenu::dismissPopover() {
    m_showingBrushSettings = false;
    m_showBrushFeathering = false;
}

// A binding without a get function counts as no feathering.
std::optional<SliderConfig> SelectedMaskSecondaryMenu::feathering() const {
    if (!m_featheringBinding || !m_featheringBinding->get)
        return std::nullopt;
    return m_featheringBinding->get();
}

void SelectedMaskSecondaryMenu::setFeathering(const SliderConfig& slider) {
    if (!m_featheringBinding)
        return;
    // Written before the action is sent, so a host that renders inside the callback can already
    // read the new value.
    if (m_featheringBinding->set)
        m_featheringBinding->set(slider);
    if (m_onAction)
        m_onAction(SelectedMaskSecondaryMenuAction::featherUpdate(true));
}

void SelectedMaskSecondaryMenu::featherEditingChanged(bool isEditing) {
    // The start of editing is not reported; live changes come from setFeathering().
    if (!isEditing && m_onAction)
        m_onAction(SelectedMaskSecondaryMenuAction::featherUpdate(false));
}

bool showsSelectedMaskSecondaryMenu(const MaskLayersRender& layers) {
    if (!layers.selectedMaskID())
        return false;
    // A selected mask without a containing layer still shows the control.
    const ImageLayers::Container* layer = layers.selectedContainer();
    return !layer || layer->isEnabled;
}

} // namespace velisto
