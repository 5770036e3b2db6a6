#pragma once

// HSLQualifierEditor: the logic of the panel that edits one colour-qualifier
// mask (a hue, a saturation and a luminance window, each with soft edges and
// an on/off switch, and the refinements of the matte). It reads and writes
// the mask's LuminanceRangeMaskData through a binding, keeps no copy of it,
// and tells its host about edits:
// - onEditingChanged gets every report of the range sliders and the single
//   sliders unchanged, and false once after every discrete change (a switch,
//   a reset), after the write;
// - onShowMatteWhileEditingChanged gets each flip of the matte switch, which
//   is also stored in AppSettings::qualifierShowsMatteWhileEditing.
// The panel never writes the record's id or isInverted.
//
// Main thread only.

#include "CoreFolder/Masks/MaskTypes.h"
#include "CoreFolder/Masks/ValueBinding.h"
#include "Views/MaskEditing/QualifierRangeSlider.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velisto {

class HSLQualifierEditor {
public:
    enum class Tab { hue, saturation, luminance, refine };
    static constexpr std::array<Tab, 4> allTabs{Tab::hue, Tab::saturation, Tab::luminance, Tab::refine};
    static std::string_view rawValue(Tab tab);
    static std::optional<Tab> tabFromRawValue(std::string_view raw);
    // The untranslated label ("Hue", "Sat", "Lum", "Refine").
    static std::string_view label(Tab tab);

    // One single-value slider of a tab.
    struct SliderSpec {
        std::string_view key;   // stable name for the view ("hueCenter", ...)
        std::string_view title; // untranslated
        double LuminanceRangeMaskData::*field = nullptr;
        double from = 0;
        double to = 1;
        double step = 0.001;
        double scale = 100;
        bool degrees = false;
    };
    // The sliders of a tab, in the order the panel shows them.
    static std::span<const SliderSpec> sliders(Tab tab);
    static const SliderSpec* slider(std::string_view key);

    // The value text of a slider: value × scale as a whole number ("%.0f",
    // with a degree sign for the hue softness).
    static std::string valueText(const SliderSpec& spec, double value);

    HSLQualifierEditor(ValueBinding<LuminanceRangeMaskData> data, ValueBinding<bool> isPicking);

    std::function<void(bool)> onEditingChanged;
    std::function<void()> onDismiss;
    std::function<void(bool)> onShowMatteWhileEditingChanged;

    LuminanceRangeMaskData data() const { return m_data.get(); }
    ValueBinding<bool>& isPicking() { return m_isPicking; }

    // hue when it is on, else saturation when on, else luminance when on,
    // else hue; never refine.
    static Tab defaultTab(const LuminanceRangeMaskData& data);
    Tab currentTab() const { return m_tab ? *m_tab : defaultTab(m_data.get()); }
    // The first showing fixes the default tab; later only the tab bar changes it.
    void appear();
    void selectTab(Tab tab) { m_tab = tab; }

    // Whether a tab's switch is on (refine has none and is always on).
    bool isEnabled(Tab tab) const;
    void setEnabled(Tab tab, bool enabled);

    // The range slider of a tab (none for refine), its inputs set from the
    // record as it is now and its reports wired to the record.
    QualifierRangeSlider* rangeSlider(Tab tab);

    // The hue window as the slider shows it: centre ± half the width.
    QualifierRangeSlider::Window hueWindow() const;
    void setHueWindow(double low, double high);
    void setSaturationWindow(double low, double high);
    void setLuminanceWindow(double low, double high);
    void resetRange(Tab tab);

    double value(const SliderSpec& spec) const { return m_data.get().*(spec.field); }
    // A single slider's move (reported by its view already snapped to the
    // bounds and step); no editing report, the slider sends its own.
    void setValue(const SliderSpec& spec, double value);
    // A single slider's reset: the default record's value (refine: 0).
    void resetSlider(const SliderSpec& spec);
    // The header's reset of the current tab.
    void resetCurrentTab();

    // The end colour of the saturation track: the hue of the centre while
    // the hue qualifier narrows the range, else white. Hue 0...1.
    std::optional<double> saturationTrackHue() const;

    bool showsMatteWhileEditing() const { return m_showsMatteWhileEditing; }
    void setShowsMatteWhileEditing(bool shows);

    void dismiss() const {
        if (onDismiss)
            onDismiss();
    }

private:
    void edit(const std::function<void(LuminanceRangeMaskData&)>& change);
    void finished() const;
    void syncSliders();

    ValueBinding<LuminanceRangeMaskData> m_data;
    ValueBinding<bool> m_isPicking;
    std::optional<Tab> m_tab;
    bool m_showsMatteWhileEditing;
    QualifierRangeSlider m_hueSlider;
    QualifierRangeSlider m_saturationSlider;
    QualifierRangeSlider m_luminanceSlider;
};

} // namespace velisto
