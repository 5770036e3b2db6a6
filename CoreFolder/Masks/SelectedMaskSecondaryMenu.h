#pragma once

// The small control shown next to the mask menu while a mask is selected:
// the brush panel for a drawn mask, the feathering slider for a radial mask
// and a shortcut to the qualifier settings of a luminance-range mask. It
// never changes the layer stack; it edits the brush settings and the
// feathering through bindings and tells its host what happened through one
// callback, synchronously. Main thread only.

#include "CoreFolder/Masks/BrushProperties.h"
#include "CoreFolder/Masks/ImageLayers.h"
#include "CoreFolder/Masks/ValueBinding.h"
#include "GradingTools/Values/SliderConfig.h"

#include <functional>
#include <optional>

namespace velisto {

class MaskLayersRender;

struct SelectedMaskSecondaryMenuAction {
    enum class Kind { featherUpdate, openQualifierSettings };

    Kind kind = Kind::featherUpdate;
    // featherUpdate: true for a live change while the slider moves (re-render),
    // false once editing ends (record an undo step, then re-render).
    bool isLive = false;

    static SelectedMaskSecondaryMenuAction featherUpdate(bool isLive) {
        return {Kind::featherUpdate, isLive};
    }
    static SelectedMaskSecondaryMenuAction openQualifierSettings() {
        return {Kind::openQualifierSettings, false};
    }
    bool operator==(const SelectedMaskSecondaryMenuAction&) const = default;
};

class SelectedMaskSecondaryMenu {
public:
    // What the control offers for the selected mask's kind.
    enum class Content { none, radialSettings, brushSettings, qualifierSettings };
    using ActionHandler = std::function<void(const SelectedMaskSecondaryMenuAction&)>;

    SelectedMaskSecondaryMenu(BrushProperties& brush, ActionHandler onAction);

    // The selected mask and, for a radial mask, the binding of its feathering
    // slider. The mask's id is the control's identity: another id closes both
    // popovers, the same id keeps them.
    void setMask(ImageLayers::Value mask, std::optional<ValueBinding<SliderConfig>> feathering);
    const ImageLayers::Value& mask() const { return m_mask; }

    Content content() const;
    bool hasButton() const { return content() != Content::none; }
    bool showingBrushSettings() const { return m_showingBrushSettings; }
    bool showBrushFeathering() const { return m_showBrushFeathering; }

    // The menu button: toggles the kind's popover, or asks for the qualifier
    // settings of a luminance-range mask.
    void tapButton();
    // The open popover was dismissed (a tap outside, Escape).
    void dismissPopover();

    BrushProperties& brush() { return m_brush; }
    // The feathering slider as its binding reads it now; none when the mask
    // has no feathering binding.
    std::optional<SliderConfig> feathering() const;
    // Writes the slider through the binding, then reports a live change.
    void setFeathering(const SliderConfig& slider);
    // The slider's editing state: its end reports the finished change.
    void featherEditingChanged(bool isEditing);

private:
    BrushProperties& m_brush;
    ActionHandler m_onAction;
    ImageLayers::Value m_mask;
    std::optional<ValueBinding<SliderConfig>> m_featheringBinding;
    bool m_showingBrushSettings = false;
    bool m_showBrushFeathering = false;
};

// The hosts show the control only while a mask is selected and the layer
// that holds it (if any) has its edits enabled.
bool showsSelectedMaskSecondaryMenu(const MaskLayersRender& layers);

} // namespace velisto
