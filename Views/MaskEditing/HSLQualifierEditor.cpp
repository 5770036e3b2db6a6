/*
 * Edits a qualifier mask's record through a binding, for four tabs of sliders described by static
 * tables. Every change to the record goes through edit(), which reads a copy, changes it, writes
 * it back whole and then copies the new values into the three range sliders. Those sliders hold
 * only a mirror of the record: their callbacks lead back into the window setters here. Switches
 * and resets also report the end of an edit, while plain value and window writes do not, so that a
 * drag can send many of them.
 */
#include "Views/MaskEditing/HSLQualifierEditor.h"

#include "TuCommon/AppSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velisto {

namespace {

using Spec = HSLQualifierEditor::SliderSpec;
using D = LuminanceRangeMaskData;

// Narrowest hue window, as a fraction of the circle. The constructor gives the same minimum to all
// three range sliders.
constexpr double hueMinWidth = 0.01;

// Each row gives the key, title, record field, lowest and highest value, step and display scale,
// with a final true for a value shown in degrees. A hueSoft of 0.25 times 360 thus reads 90°. The
// tables have static storage, so the spans and pointers handed out from them stay valid.
constexpr std::array hueSliders{
    Spec{"hueCenter", "Center", &D::hueCenter, 0, 1, 0.001, 100},
    Spec{"hueWidth", "Width", &D::hueWidth, hueMinWidth, 1, 0.001, 100},
    Spec{"hueSoft", "Soft", &D::hueSoft, 0, 0.25, 0.002, 360, true},
};
constexpr std::array saturationSliders{
    Spec{"satLow", "Low", &D::satLow, 0, 1, 0.001, 100},
    Spec{"satHigh", "High", &D::satHigh, 0, 1, 0.001, 100},
    Spec{"satSoftLow", "L. Soft", &D::satSoftLow, 0, 0.25, 0.002, 100},
    Spec{"satSoftHigh", "H. Soft", &D::satSoftHigh, 0, 0.25, 0.002, 100},
};
// The low side's softness lives in the field named feather. Both luminance softness values reach
// 0.5, twice the limit of the other tabs.
constexpr std::array luminanceSliders{
    Spec{"low", "Low", &D::low, 0, 1, 0.001, 100},
    Spec{"high", "High", &D::high, 0, 1, 0.001, 100},
    Spec{"feather", "L. Soft", &D::feather, 0, 0.5, 0.005, 100},
    Spec{"featherHigh", "H. Soft", &D::featherHigh, 0, 0.5, 0.005, 100},
};
// inOutRatio alone can go below zero, so its text runs from -100 to 100.
constexpr std::array refineSliders{
    Spec{"preFilter", "Pre-Filter", &D::preFilter, 0, 1, 0.01, 100},
    Spec{"cleanBlack", "Clean Black", &D::cleanBlack, 0, 1, 0.01, 100},
    Spec{"cleanWhite", "Clean White", &D::cleanWhite, 0, 1, 0.01, 100},
    Spec{"blackClip", "Black Clip", &D::blackClip, 0, 1, 0.01, 100},
    Spec{"whiteClip", "White Clip", &D::whiteClip, 0, 1, 0.01, 100},
    Spec{"blur", "Blur", &D::blur, 0, 1, 0.01, 100},
    Spec{"inOutRatio", "In/Out Ratio", &D::inOutRatio, -1, 1, 0.01, 100},
};

} // namespace

std::string_view HSLQualifierEditor::rawValue(Tab tab) {
    switch (tab) {
    case Tab::hue:
        return "hue";
    case Tab::saturation:
        return "saturation";
    case Tab::luminance:
        return "luminance";
    case Tab::refine:
        return "refine";
    }
    return "hue";
}

// The inverse of rawValue, found by comparing with each tab's name, so a new tab needs only its
// rawValue case and a place in allTabs. The match is exact, including case.
std::optional<HSLQualifierEditor::Tab> HSLQualifierEditor::tabFromRawValue(std::string_view raw) {
    for (Tab tab : allTabs)
        if (rawValue(tab) == raw)
            return tab;
    return std::nullopt;
}

std::string_view HSLQualifierEditor::label(Tab tab) {
    switch (tab) {
    case Tab::hue:
        return "Hue";
    case Tab::saturation:
        return "Sat";
    case Tab::luminance:
        return "Lum";
    case Tab::refine:
        return "Refine";
    }
    return "Hue";
}

std::span<const Spec> HSLQualifierEditor::sliders(Tab tab) {
    switch (tab) {
    case Tab::hue:
        return hueSliders;
    case Tab::saturation:
        return saturationSliders;
    case Tab::luminance:
        return luminanceSliders;
    case Tab::refine:
        return refineSliders;
    }
    return {};
}

// Returns the first match over all tabs, so keys must be unique across the tables; that is why
// saturation uses satLow beside luminance's low.
const Spec* HSLQualifierEditor::slider(std::string_view key) {
    for (Tab tab : allTabs)
        for (const Spec& spec : sliders(tab))
            if (spec.key == key)
                return &spec;
    return nullptr;
}

// Scales the stored fraction and rounds it to a whole number: 0.256 at scale 100 reads 26.
std::string HSLQualifierEditor::valueText(const SliderSpec& spec, double value) {
    char text[48];
    std::snprintf(text, sizeof text, spec.degrees ? "%.0f\u00b0" : "%.0f", value * spec.scale);
    return text;
}

// The callbacks capture this, so they are tied to this object's address. The forwarder looks up
// onEditingChanged when it is called, which lets the owner set it after construction.
HSLQualifierEditor::HSLQualifierEditor(ValueBinding<LuminanceRangeMaskData> data,
                                       ValueBinding<bool> isPicking)
    : m_data(std::move(data)), m_isPicking(std::move(isPicking)),
      m_showsMatteWhileEditing(AppSettings::qualifierShowsMatteWhileEditing().value()) {
    const auto forward = [this](bool editing) {
        if (onEditingChanged)
            onEditingChanged(editing);
    };
    m_hueSlider.wraps = true;
    m_hueSlider.onWindowChange = [this](double low, double high) { setHueWindow(low, high); };
    m_hueSlider.onReset = [this] { resetRange(Tab::hue); };
    m_saturationSlider.onWindowChange = [this](double low, double high) { setSaturationWindow(low, high); };
    m_saturationSlider.onReset = [this] { resetRange(Tab::saturation); };
    m_luminanceSlider.onWindowChange = [this](double low, double high) { setLuminanceWindow(low, high); };
    m_luminanceSlider.onReset = [this] { resetRange(Tab::luminance); };
    for (QualifierRangeSlider* s : {&m_hueSlider, &m_saturationSlider, &m_luminanceSlider}) {
        s->minWidth = hueMinWidth;
        s->onEditingChanged = forward;
    }
    // Fills the range sliders from the record, so they hold its values before the first edit.
    syncSliders();
}

// The first enabled range wins, in the order hue, saturation, luminance; with none enabled it is
// hue.
HSLQualifierEditor::Tab HSLQualifierEditor::defaultTab(const LuminanceRangeMaskData& data) {
    if (data.hueEnabled)
        return Tab::hue;
    if (data.satEnabled)
        return Tab::saturation;
    if (data.lumEnabled)
        return Tab::luminance;
    return Tab::hue;
}

// The default is picked only while no tab is set, so appearing again keeps the tab already chosen.
void HSLQualifierEditor::appear() {
    if (!m_tab)
        m_tab = defaultTab(m_data.get());
}

// The change works on a copy and the record is set once, so a change to several fields, such as a
// hue window's width and centre, arrives as one write. Callers that make a complete edit must call
// finished() themselves.
void HSLQualifierEditor::edit(const std::function<void(LuminanceRangeMaskData&)>& change) {
    LuminanceRangeMaskData next = m_data.get();
    change(next);
    m_data.set(next);
    syncSliders();
}

void HSLQualifierEditor::finished() const {
    if (onEditingChanged)
        onEditingChanged(false);
}

// Copies from the record to the sliders, never back. Hue has one softness for both sides, whereas
// the other two have one for each.
void HSLQualifierEditor::syncSliders() {
    const LuminanceRangeMaskData d = m_data.get();
    const QualifierRangeSlider::Window hue = hueWindow();
    m_hueSlider.low = hue.low;
    m_hueSlider.high = hue.high;
    m_hueSlider.softLow = m_hueSlider.softHigh = d.hueSoft;
    m_saturationSlider.low = d.satLow;
    m_saturationSlider.high = d.satHigh;
    m_saturationSlider.softLow = d.satSoftLow;
    m_saturationSlider.softHigh = d.satSoftHigh;
    m_luminanceSlider.low = d.low;
    m_luminanceSlider.high = d.high;
    m_luminanceSlider.softLow = d.feather;
    m_luminanceSlider.softHigh = d.featherHigh;
}

bool HSLQualifierEditor::isEnabled(Tab tab) const {
    const LuminanceRangeMaskData d = m_data.get();
    switch (tab) {
    case Tab::hue:
        return d.hueEnabled;
    case Tab::saturation:
        return d.satEnabled;
    case Tab::luminance:
        return d.lumEnabled;
    case Tab::refine:
        return true;
    }
    return true;
}

// The refine tab has no switch, so the call returns before writing or reporting anything.
void HSLQualifierEditor::setEnabled(Tab tab, bool enabled) {
    if (tab == Tab::refine)
        return;
    edit([&](LuminanceRangeMaskData& d) {
        (tab == Tab::hue ? d.hueEnabled : tab == Tab::saturation ? d.satEnabled : d.lumEnabled) = enabled;
    });
    finished();
}

// Syncs first, because the host may have changed the record since the last edit. Callers must
// handle the null of the refine tab.
QualifierRangeSlider* HSLQualifierEditor::rangeSlider(Tab tab) {
    syncSliders();
    switch (tab) {
    case Tab::hue:
        return &m_hueSlider;
    case Tab::saturation:
        return &m_saturationSlider;
    case Tab::luminance:
        return &m_luminanceSlider;
    case Tab::refine:
        return nullptr;
    }
    return nullptr;
}

// The window may reach past the ends of the track: centre 0.05 with width 0.2 gives -0.05 to 0.15,
// which the wrapping slider takes as crossing the seam.
QualifierRangeSlider::Window HSLQualifierEditor::hueWindow() const {
    const LuminanceRangeMaskData d = m_data.get();
    return {d.hueCenter - d.hueWidth * 0.5, d.hueCenter + d.hueWidth * 0.5};
}

void HSLQualifierEditor::setHueWindow(double low, double high) {
    // A NaN would pass through the clamp and the floor unchanged and end up in the record.
    if (!std::isfinite(low) || !std::isfinite(high))
        return;
    // Width first (clamped), then the centre wrapped onto the circle.
    edit([&](LuminanceRangeMaskData& d) {
        // A window from 0.85 to 1.25 has width 0.4 and middle 1.05, stored as centre 0.05. A
        // negative middle wraps too, since floor rounds down: -0.1 becomes 0.9.
        d.hueWidth = std::clamp(high - low, hueMinWidth, 1.0);
        const double mid = (low + high) * 0.5;
        d.hueCenter = mid - std::floor(mid);
    });
}

void HSLQualifierEditor::setSaturationWindow(double low, double high) {
    edit([&](LuminanceRangeMaskData& d) {
        d.satLow = low;
        d.satHigh = high;
    });
}

void HSLQualifierEditor::setLuminanceWindow(double low, double high) {
    edit([&](LuminanceRangeMaskData& d) {
        d.low = low;
        d.high = high;
    });
}

// Puts back only the window, leaving the softness and the switch alone, unlike resetCurrentTab.
// This is what the range sliders' onReset calls.
void HSLQualifierEditor::resetRange(Tab tab) {
    const LuminanceRangeMaskData fresh;
    edit([&](LuminanceRangeMaskData& d) {
        switch (tab) {
        case Tab::hue:
            d.hueCenter = fresh.hueCenter;
            d.hueWidth = fresh.hueWidth;
            break;
        case Tab::saturation:
            d.satLow = fresh.satLow;
            d.satHigh = fresh.satHigh;
            break;
        case Tab::luminance:
            d.low = fresh.low;
            d.high = fresh.high;
            break;
        case Tab::refine:
            break;
        }
    });
    finished();
}

// Ignores values that are not finite and clamps the rest to the slider's own range. The end of the
// edit is not reported here, as it comes from the control's release.
void HSLQualifierEditor::setValue(const SliderSpec& spec, double value) {
    if (!std::isfinite(value))
        return;
    edit([&](LuminanceRangeMaskData& d) { d.*(spec.field) = std::clamp(value, spec.from, spec.to); });
}

void HSLQualifierEditor::resetSlider(const SliderSpec& spec) {
    // A refine slider goes back to 0, any other to the value of a newly made record. Specs are
    // matched by the field they point to, so a copy of a spec works as well.
    const bool isRefine =
        std::ranges::any_of(refineSliders, [&](const Spec& s) { return s.field == spec.field; });
    const LuminanceRangeMaskData fresh;
    edit([&](LuminanceRangeMaskData& d) { d.*(spec.field) = isRefine ? 0.0 : fresh.*(spec.field); });
    finished();
}

// Restores the tab's switch and all its sliders from a newly made record, then reports once. For
// hue and saturation the slider fields include the window, so the range goes back too.
void HSLQualifierEditor::resetCurrentTab() {
    const LuminanceRangeMaskData fresh;
    const Tab tab = currentTab();
    edit([&](LuminanceRangeMaskData& d) {
        switch (tab) {
        case Tab::hue:
            d.hueEnabled = fresh.hueEnabled;
            break;
        case Tab::saturation:
            d.satEnabled = fresh.satEnabled;
            break;
        case Tab::luminance:
            d.lumEnabled = fresh.lumEnabled;
            break;
        case Tab::refine:
            break;
        }
        for (const Spec& spec : sliders(tab))
            d.*(spec.field) = fresh.*(spec.field);
    });
    finished();
}

// Gives a hue only when the hue range is on and narrower than the whole track. Otherwise no single
// hue stands for the selection, and the caller gets nullopt.
std::optional<double> HSLQualifierEditor::saturationTrackHue() const {
    const LuminanceRangeMaskData d = m_data.get();
    if (d.hueEnabled && d.hueWidth < QualifierRangeSlider::wholeTrackWidth)
        return d.hueCenter;
    return std::nullopt;
}

// Kept in the app settings and not in the mask's record, so an editor made later starts with the
// same choice. The value is stored before the callback runs, so a listener that reads it back sees
// the new one.
void HSLQualifierEditor::setShowsMatteWhileEditing(bool shows) {
    m_showsMatteWhileEditing = shows;
    AppSettings::qualifierShowsMatteWhileEditing().setValue(shows);
    if (onShowMatteWhileEditingChanged)
        onShowMatteWhileEditingChanged(shows);
}

} // namespace velisto
