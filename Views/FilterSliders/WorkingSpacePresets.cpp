/*
 * Names the panel's sections, lists the working-space presets and applies one of them to a bound
 * record. Applying first pins the input and output entries to the old timeline pair and only then
 * changes the timeline, in single-field writes between the two onEdit calls.
 */
#include "Views/FilterSliders/WorkingSpacePresets.h"

namespace velisto {
namespace {

using CS = ColorSpaceTransformValue::ColorSpace;
using G = ColorSpaceTransformValue::Gamma;

// Indexed by the enum's value and searched to get back to it, so the order must match: timeline 0,
// input 1, output 2.
constexpr std::string_view sectionRaw[] = {"timeline", "input", "output"};

// One write of the panel: read the record, change one field, write it back.
template <class Change>
void writeField(const Binding<ColorSpaceTransformValue>& value, Change change) {
    // Reads afresh for each write, so the result of the previous one is kept.
    ColorSpaceTransformValue record = value.get();
    change(record);
    value.set(record);
}

} // namespace

std::string_view rawValue(ColorSpaceTransformSection section) {
    return sectionRaw[static_cast<std::size_t>(section)];
}

std::optional<ColorSpaceTransformSection> colorSpaceTransformSection(std::string_view raw) {
    for (std::size_t i = 0; i < std::size(sectionRaw); ++i)
        if (sectionRaw[i] == raw)
            return static_cast<ColorSpaceTransformSection>(i);
    return std::nullopt;
}

std::span<const WorkingSpacePreset> workingSpacePresets() {
    static const WorkingSpacePreset presets[] = {
        {"ws-dwg", "DaVinci Wide Gamut", CS::daVinciWideGamut, G::daVinciIntermediate},
        {"ws-rec709", "Rec.709", CS::rec709, G::rec709},
    };
    return presets;
}

void applyWorkingSpacePreset(CS colorSpace, G gamma, const Binding<ColorSpaceTransformValue>& value,
                             const std::function<void(bool)>& onEdit) {
    if (onEdit)
        onEdit(true);
    // The timeline as it was before the preset: what the followers keep.
    const ColorSpaceTransformValue before = value.get();
    // With the timeline at rec709 and an input that follows it, the input becomes an explicit
    // rec709 and stays so when the timeline turns to daVinciWideGamut.
    writeField(value, [&](auto& r) {
        r.inputColorSpace = ColorSpaceTransformValue::resolved(r.inputColorSpace, before.timelineColorSpace);
    });
    writeField(value, [&](auto& r) {
        r.inputGamma = ColorSpaceTransformValue::resolved(r.inputGamma, before.timelineGamma);
    });
    writeField(value, [&](auto& r) {
        r.outputColorSpace =
            ColorSpaceTransformValue::resolved(r.outputColorSpace, before.timelineColorSpace);
    });
    writeField(value, [&](auto& r) {
        r.outputGamma = ColorSpaceTransformValue::resolved(r.outputGamma, before.timelineGamma);
    });
    // The timeline moves last; otherwise the records in between would show followers resolving to
    // the new pair.
    writeField(value, [&](auto& r) { r.timelineColorSpace = colorSpace; });
    writeField(value, [&](auto& r) { r.timelineGamma = gamma; });
    if (onEdit)
        onEdit(false);
}

} // namespace velisto
