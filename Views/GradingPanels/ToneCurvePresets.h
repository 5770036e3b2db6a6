#pragma once

#include "GradingTools/Values/ToneCurves.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace velisto {

// One fixed curve of the tone-curve presets menu: five output levels at
// evenly spaced inputs, with the menu entry's title and symbol.
struct CurvePreset {
    std::string_view title;
    std::string_view symbolName;
    std::array<double, payload::ToneCurves::levelCount> points;
};

// The ten presets in menu order.
std::span<const CurvePreset> curvePresets();
// The preset of exactly this title, or null.
const CurvePreset* curvePreset(std::string_view title);

// The selected channel's points replaced by the preset's; its type and
// defaults, the other channels and the selection stay.
payload::ToneCurves withPreset(payload::ToneCurves value, const CurvePreset& preset);
// `data` put into its own channel's slot (by `data.type`, whichever channel
// is selected now: a late report of an editor lands where it came from).
payload::ToneCurves withCurveData(payload::ToneCurves value, const payload::ToneCurves::Data& data);

// A level as a whole percent, truncated toward zero after a nudge of 1e-4
// so that a level stored as 0.29 reads "29%"; non-finite levels read "0%"
// and huge ones are held to +-1e9 %.
std::string curvePointPercentText(double level);

} // namespace velisto
