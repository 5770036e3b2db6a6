/*
 * Holds the presets as one constant table and finds rows in it by enum value or by raw text, then
 * copies a row's levels into a record.
 */
#include "Views/FilterSliders/Technicolor3StripPresets.h"

namespace velisto {
namespace {

// Rows must stand in enum order, because presetRow() uses the enum value as the index: warmShift
// is 1 and so gives 0.25, 0.2 and 0.15.
constexpr Technicolor3StripPresetRow presetRows[] = {
    {Technicolor3StripPreset::classic, "Classic", "film", 0.33, 0.33, 0.33},
    {Technicolor3StripPreset::warmShift, "Warm Shift", "sun.max", 0.25, 0.2, 0.15},
    {Technicolor3StripPreset::coolShift, "Cool Shift", "snowflake", 0.15, 0.25, 0.45},
};

} // namespace

std::span<const Technicolor3StripPresetRow> technicolor3StripPresets() {
    return presetRows;
}

const Technicolor3StripPresetRow& presetRow(Technicolor3StripPreset preset) {
    return presetRows[static_cast<std::size_t>(preset)];
}

std::optional<Technicolor3StripPreset> technicolor3StripPresetFromRaw(std::string_view raw) {
    for (const Technicolor3StripPresetRow& row : presetRows)
        if (row.rawValue == raw)
            return row.preset;
    return std::nullopt;
}

// The record is taken by value, so the caller's own copy stays unchanged until it stores the
// result.
payload::Technicolor3Strip withPreset(payload::Technicolor3Strip record, Technicolor3StripPreset preset) {
    const Technicolor3StripPresetRow& row = presetRow(preset);
    record.adjLevelR.currentValue = row.red;
    record.adjLevelG.currentValue = row.green;
    record.adjLevelB.currentValue = row.blue;
    return record;
}

} // namespace velisto
