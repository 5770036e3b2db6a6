#pragma once

// The records of the colour space transform panel: its tabs, its camera and
// working-space presets, the values its "Match timeline values" switch puts
// back, and the operation that applies a working-space preset. Plain C++.

#include "GradingTools/Values/EditorFilterValue.h"
#include "TuCommon/Binding.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velisto {

using ColorSpaceTransformValue = payload::ColorSpaceTransform;

enum class ColorSpaceTransformSection : std::uint8_t { timeline, input, output };
std::string_view rawValue(ColorSpaceTransformSection section);
// Exactly "timeline", "input" or "output".
std::optional<ColorSpaceTransformSection> colorSpaceTransformSection(std::string_view raw);

struct WorkingSpacePreset {
    std::string id;
    std::string displayName; // shown as stored
    ColorSpaceTransformValue::ColorSpace colorSpace;
    ColorSpaceTransformValue::Gamma gamma;
    bool operator==(const WorkingSpacePreset&) const = default;
};

struct CSTCamera {
    std::string id;
    std::string displayName;
    ColorSpaceTransformValue transform;
    bool operator==(const CSTCamera&) const = default;
};

struct ColorSpaceTransformMatchTimelineRestore {
    struct Values {
        ColorSpaceTransformValue::ColorSpace colorSpace;
        ColorSpaceTransformValue::Gamma gamma;
        bool operator==(const Values&) const = default;
    };
    std::optional<Values> input;
    std::optional<Values> output;
    bool operator==(const ColorSpaceTransformMatchTimelineRestore&) const = default;
};

// DaVinci Wide Gamut, then Rec.709.
std::span<const WorkingSpacePreset> workingSpacePresets();

// Makes the timeline the preset's pair while every input and output entry
// that followed the timeline keeps the pair it had, now explicit:
// onEdit(true), six whole-record writes (input space and gamma, output space
// and gamma, each written back even when explicit; then the timeline's space
// and gamma), onEdit(false). `toneMapping` is never touched. One finished
// edit, so one undo step.
void applyWorkingSpacePreset(ColorSpaceTransformValue::ColorSpace colorSpace,
                             ColorSpaceTransformValue::Gamma gamma,
                             const Binding<ColorSpaceTransformValue>& value,
                             const std::function<void(bool)>& onEdit);

} // namespace velisto
