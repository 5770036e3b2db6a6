#pragma once

#include "Presets/SavedEdit/OverlayAndBands.h"

#include <array>
#include <functional>

namespace velisto {

// An sRGB colour of a band button, components 0...1.
struct BandColour {
    double red, green, blue;
    bool operator==(const BandColour&) const = default;
};

// The eight band colours, in band order.
const std::array<BandColour, 8>& colorSelectButtonColors();
// Bands index-2 ... index+2 (modulo 8): the hue row's strip.
std::array<BandColour, 5> bandStripColors(int index);

// The rules of the eight-band HSL control: the selected band, its vector as
// shown, and the write of the whole vector on every change. Over a short
// stored list it edits eight bands (the list is brought to eight first).
class HLSControl {
public:
    HLSControl(HSLFilter& filter, std::function<void()> onUpdate);

    int current() const { return m_current; }
    double hue() const { return m_hue; }
    double saturation() const { return m_saturation; }
    double luminance() const { return m_luminance; }

    // Selects a band (0...7) and shows its vector.
    void selectBand(int band);
    void loadBand();
    void setHue(double value);
    void setSaturation(double value);
    void setLuminance(double value);

private:
    void applyBand();

    HSLFilter& m_filter;
    std::function<void()> m_onUpdate;
    int m_current = 0;
    double m_hue = 0;
    double m_saturation = 1;
    double m_luminance = 1;
};

} // namespace velisto
