/*
 * Holds the fixed preset table and the pure functions that put a preset or an edited curve into a
 * copy of a record, leaving the caller to write the result back; it also formats levels as percent
 * text.
 */
#include "Views/GradingPanels/ToneCurvePresets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velisto {
namespace {

// The position here is the index ToneCurvePresetsModel::apply() takes, so reordering changes what
// an index selects.
constexpr auto kPresets = std::to_array<CurvePreset>({
    {"Linear (Reset)", "minus.circle", {0, 0.25, 0.5, 0.75, 1}},
    {"S-Curve (Contrast)", "waveform.path", {0, 0.15, 0.5, 0.85, 1}},
    {"Inverted S-Curve", "waveform.path", {0, 0.35, 0.5, 0.65, 1}},
    {"Fade/Matte", "sun.haze", {0.1, 0.3, 0.5, 0.7, 0.95}},
    {"Film - Lifted Blacks", "film", {0.05, 0.25, 0.5, 0.78, 1}},
    {"Crushed Blacks", "moon.fill", {0, 0.1, 0.5, 0.8, 1}},
    {"High Key (Bright)", "sun.max", {0.2, 0.4, 0.6, 0.85, 1}},
    {"Low Key (Dark)", "moon", {0, 0.15, 0.35, 0.6, 0.85}},
    {"Medium Contrast", "circle.lefthalf.filled", {0, 0.2, 0.5, 0.8, 1}},
    {"High Contrast", "circle.fill", {0, 0.1, 0.5, 0.9, 1}},
});

} // namespace

std::span<const CurvePreset> curvePresets() {
    return kPresets;
}

const CurvePreset* curvePreset(std::string_view title) {
    // Exact, case-sensitive match; the pointer refers to the static table and stays valid.
    const auto found = std::ranges::find(kPresets, title, &CurvePreset::title);
    return found == kPresets.end() ? nullptr : &*found;
}

payload::ToneCurves withPreset(payload::ToneCurves value, const CurvePreset& preset) {
    value[value.selectedChannel].points.assign(preset.points.begin(), preset.points.end());
    return value;
}

payload::ToneCurves withCurveData(payload::ToneCurves value, const payload::ToneCurves::Data& data) {
    value[data.type] = data;
    return value;
}

std::string curvePointPercentText(double level) {
    const double percent = level * 100;
    // Converting a double beyond the range of long long is undefined, hence the bounds and the 0
    // for NaN and infinities.
    const double held = std::isfinite(percent) ? std::clamp(percent, -1e9, 1e9) : 0.0;
    // 0.29 * 100 falls just below 29 in binary and would truncate to 28; the nudge follows the
    // sign, so -0.29 gives -29%.
    const double nudged = held + (held < 0 ? -1e-4 : 1e-4);
    char text[32];
    std::snprintf(text, sizeof text, "%lld%%", static_cast<long long>(std::trunc(nudged)));
    return text;
}

} // namespace velisto
