/*
 * Edits one band of an eight-band HSL filter at a time. loadBand() caches the selected band's hue,
 * saturation and luminance; a setter changes one of them, and applyBand() writes all three back
 * and calls the update callback. The filter is held by reference, so it must outlive the control,
 * and loadBand() has to run again after it changes elsewhere.
 */
#include "Views/CompactEditor/Controls/HLSControl.h"

#include <algorithm>

namespace velisto {

const std::array<BandColour, 8>& colorSelectButtonColors() {
    static const std::array<BandColour, 8> colours = {{
        {0.8980392156862745, 0, 0},
        {0.9764705882352941, 0.45098039215686275, 0.023529411764705882},
        {1, 1, 0.0784313725490196},
        {0.08235294117647059, 0.6901960784313725, 0.10196078431372549},
        {0.07450980392156863, 0.9176470588235294, 0.788235294117647},
        {0.011764705882352941, 0.2627450980392157, 0.8745098039215686},
        {0.49411764705882355, 0.11764705882352941, 0.611764705882353},
        {0.7607843137254902, 0, 0.47058823529411764},
    }};
    return colours;
}

std::array<BandColour, 5> bandStripColors(int index) {
    std::array<BandColour, 5> strip{};
    // In C++ % keeps the sign, so 8 is added before the second modulo. For index 0 and i 0, -2 % 8
    // is -2, which becomes 6; the whole strip is bands 6, 7, 0, 1, 2.
    for (int i = 0; i < 5; ++i)
        strip[i] = colorSelectButtonColors()[((index + i - 2) % 8 + 8) % 8];
    return strip;
}

HLSControl::HLSControl(HSLFilter& filter, std::function<void()> onUpdate)
    : m_filter(filter), m_onUpdate(std::move(onUpdate)) {
    loadBand();
}

void HLSControl::selectBand(int band) {
    m_current = std::clamp(band, 0, 7);
    loadBand();
}

void HLSControl::loadBand() {
    // Only this local copy is normalized, so showing a band doesn't write the filter.
    std::vector<CIVectorCodableWrapper> bands = m_filter.inputShift;
    HSLFilter::normalizeBands(bands);
    const auto& v = bands[m_current].vector;
    // Components missing from a short vector read as 0, 1 and 1.
    m_hue = v.size() > 0 ? v[0] : 0;
    m_saturation = v.size() > 1 ? v[1] : 1;
    m_luminance = v.size() > 2 ? v[2] : 1;
}

void HLSControl::applyBand() {
    HSLFilter copy = m_filter;
    HSLFilter::normalizeBands(copy.inputShift);
    copy.inputShift[m_current] = CIVectorCodableWrapper{{m_hue, m_saturation, m_luminance}};
    m_filter = std::move(copy);
    if (m_onUpdate)
        m_onUpdate();
}

void HLSControl::setHue(double value) {
    m_hue = value;
    applyBand();
}
void HLSControl::setSaturation(double value) {
    m_saturation = value;
    applyBand();
}
void HLSControl::setLuminance(double value) {
    m_luminance = value;
    applyBand();
}

} // namespace velisto
