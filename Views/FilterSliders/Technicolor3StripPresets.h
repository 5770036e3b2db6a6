#pragma once

#include "GradingTools/Values/EditorFilterValue.h"

#include <optional>
#include <span>
#include <string_view>

namespace velisto {

// The channel levels the three-strip header menu offers, in menu order.
enum class Technicolor3StripPreset : std::uint8_t { classic, warmShift, coolShift };

struct Technicolor3StripPresetRow {
    Technicolor3StripPreset preset;
    std::string_view rawValue; // also the menu title (a localisation key)
    std::string_view symbol;
    double red;
    double green;
    double blue;
};

std::span<const Technicolor3StripPresetRow> technicolor3StripPresets();
const Technicolor3StripPresetRow& presetRow(Technicolor3StripPreset preset);
// Exactly the three raw values; none for any other text.
std::optional<Technicolor3StripPreset> technicolor3StripPresetFromRaw(std::string_view raw);

// `record` with the three levels of `preset` as the channels' current
// values; ids, bounds, defaults and `preserveClipping` stay.
payload::Technicolor3Strip withPreset(payload::Technicolor3Strip record, Technicolor3StripPreset preset);

} // namespace velisto
