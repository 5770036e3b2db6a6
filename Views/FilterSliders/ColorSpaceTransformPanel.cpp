/*
 * Holds the presets, option lists and edit rules of the colour space transform panel as functions
 * without a panel object. Input and output can store the value `timeline`, which means they follow
 * the timeline's own pair; shownPair turns that into the actual values for summaries and for
 * restoring. The edits here work on the caller's binding and wrap their writes in onEdit(true) and
 * onEdit(false), so several writes form one edit.
 */
#include "Views/FilterSliders/ColorSpaceTransformPanel.h"

#include "TuCommon/Localization.h"

#include <algorithm>
#include <array>

namespace velisto {
namespace {

using CS = ColorSpaceTransformValue::ColorSpace;
using G = ColorSpaceTransformValue::Gamma;
using Section = ColorSpaceTransformSection;

// Takes the pairs in the order input, output, timeline. Tone mapping is not a parameter and keeps
// the record's default.
ColorSpaceTransformValue transform(CS inSpace, G inGamma, CS outSpace, G outGamma, CS timeline,
                                   G timelineGamma) {
    ColorSpaceTransformValue value;
    value.inputColorSpace = inSpace;
    value.inputGamma = inGamma;
    value.outputColorSpace = outSpace;
    value.outputGamma = outGamma;
    value.timelineColorSpace = timeline;
    value.timelineGamma = timelineGamma;
    return value;
}

// The shape shared by the camera presets: the camera's own pair as input, Rec. 709 for both output
// fields and the wide-gamut intermediate pair as timeline.
CSTCamera onDaVinciTimeline(std::string id, std::string name, CS space, G gamma) {
    return {std::move(id), std::move(name),
            transform(space, gamma, CS::rec709, G::rec709, CS::daVinciWideGamut, G::daVinciIntermediate)};
}

// Keeps the order of allCases. Taking an array by reference lets callers pass a plain braced list.
template <class E, std::size_t N>
std::vector<E> allBut(const E (&left)[N]) {
    std::vector<E> kept;
    for (E option : allCases<E>())
        if (std::ranges::find(left, option) == std::end(left))
            kept.push_back(option);
    return kept;
}

// The pair a section shows: its own fields, or the timeline's where they follow it.
ColorSpaceTransformMatchTimelineRestore::Values shownPair(const ColorSpaceTransformValue& v,
                                                          Section section) {
    // Colour space and gamma are resolved separately, so an input with space `timeline` and gamma
    // appleLog shows the timeline's space beside appleLog.
    switch (section) {
    case Section::timeline:
        return {v.timelineColorSpace, v.timelineGamma};
    case Section::input:
        return {ColorSpaceTransformValue::resolved(v.inputColorSpace, v.timelineColorSpace),
                ColorSpaceTransformValue::resolved(v.inputGamma, v.timelineGamma)};
    case Section::output:
        break;
    }
    return {ColorSpaceTransformValue::resolved(v.outputColorSpace, v.timelineColorSpace),
            ColorSpaceTransformValue::resolved(v.outputGamma, v.timelineGamma)};
}

template <class Change>
void writeField(const Binding<ColorSpaceTransformValue>& value, Change change) {
    // Reads the record afresh for each write, so a second write builds on what the first left in
    // the binding.
    ColorSpaceTransformValue record = value.get();
    change(record);
    value.set(record);
}

void report(const std::function<void(bool)>& onEdit, bool isEditing) {
    if (onEdit)
        onEdit(isEditing);
}

} // namespace

std::span<const CSTCamera> cameraPresets() {
    // Built on the first call and kept for the run. The localized name is fixed at that moment,
    // and the pointers cameraPreset returns stay valid.
    static const std::vector<CSTCamera> presets{
        {"reset", localized("Reset"),
         transform(CS::timeline, G::timeline, CS::timeline, G::timeline, CS::rec709, G::rec709)},
        onDaVinciTimeline("applelog-dwg-rec709", "Apple Log", CS::appleWideGamutRGB, G::appleLog),
        onDaVinciTimeline("applelog2-dwg-rec709", "Apple Log 2", CS::appleWideGamut2, G::appleLog),
        onDaVinciTimeline("arri-logc3-dwg-rec709", "ARRI LogC3", CS::arriWideGamut3, G::arriLogC3),
        onDaVinciTimeline("djidlog-dwg-rec709", "DJI D-Log", CS::djiDGamut, G::djiDLog),
        onDaVinciTimeline("ilog-dwg-rec709", "Insta360 I-Log", CS::rec2020, G::insta360ILog),
        onDaVinciTimeline("slog3-dwg-rec709", "Sony S-Log3", CS::sonySGamut3Cine, G::sonySLog3),
    };
    return presets;
}

const CSTCamera* cameraPreset(std::string_view id) {
    for (const CSTCamera& preset : cameraPresets())
        if (preset.id == id)
            return &preset;
    return nullptr;
}

std::span<const CS> colorSpaceOptions() {
    // `timeline` is left out of the menu; a section is made to follow the timeline through
    // setSectionMatched instead.
    static const std::vector<CS> options =
        allBut({CS::timeline, CS::acesAP0, CS::acesAP1, CS::p3DCI, CS::p3D60, CS::p3D65, CS::xyz});
    return options;
}

std::span<const G> gammaOptions() {
    static const std::vector<G> options = allBut({G::timeline, G::acescc, G::acescct});
    return options;
}

std::string sectionLabel(Section section) {
    // Indexed by the numeric value of the section, so the labels must stay in enum order.
    constexpr std::array<std::string_view, 3> labels{"Timeline", "Input", "Output"};
    return localized(labels[static_cast<std::size_t>(section)]);
}

// A section that follows the timeline gives the same text as the Timeline section, as the resolved
// pair is shown and not the word for following.
std::string sectionSummary(const ColorSpaceTransformValue& value, Section section) {
    const auto pair = shownPair(value, section);
    return payload::title(pair.colorSpace) + " \u00B7 " + payload::title(pair.gamma);
}

std::vector<Section> summarySections(Section shown) {
    std::vector<Section> sections;
    for (Section section : {Section::timeline, Section::input, Section::output})
        if (section != shown)
            sections.push_back(section);
    return sections;
}

// Both fields must follow. An input with space `timeline` but gamma appleLog is not matched.
bool isSectionMatched(const ColorSpaceTransformValue& value, Section section) {
    switch (section) {
    case Section::timeline:
        return false;
    case Section::input:
        return value.inputColorSpace == CS::timeline && value.inputGamma == G::timeline;
    case Section::output:
        break;
    }
    return value.outputColorSpace == CS::timeline && value.outputGamma == G::timeline;
}

// Switching on keeps the shown pair and makes both fields follow; switching off puts the pair
// back. An input of appleWideGamutRGB and appleLog becomes timeline and timeline, then returns as
// it was. Input and output have separate memories, which last beyond switching off.
void setSectionMatched(Section section, bool matched, const Binding<ColorSpaceTransformValue>& value,
                       ColorSpaceTransformMatchTimelineRestore& restore,
                       const std::function<void(bool)>& onEdit) {
    if (section == Section::timeline)
        return;
    const bool input = section == Section::input;
    CS ColorSpaceTransformValue::*space =
        input ? &ColorSpaceTransformValue::inputColorSpace : &ColorSpaceTransformValue::outputColorSpace;
    G ColorSpaceTransformValue::*gamma =
        input ? &ColorSpaceTransformValue::inputGamma : &ColorSpaceTransformValue::outputGamma;
    auto& kept = input ? restore.input : restore.output;
    report(onEdit, true);
    if (matched) {
        // Must come before the writes, which overwrite the pair. Because it is resolved, a field
        // that was already following comes back as a concrete value.
        kept = shownPair(value.get(), section);
        writeField(value, [&](auto& r) { r.*space = CS::timeline; });
        writeField(value, [&](auto& r) { r.*gamma = G::timeline; });
    } else {
        // With nothing kept, the timeline's current values are copied in. After the reset preset
        // that gives rec709 twice: the summary looks the same, but the section no longer follows
        // later timeline changes.
        writeField(value, [&](auto& r) { r.*space = kept ? kept->colorSpace : r.timelineColorSpace; });
        writeField(value, [&](auto& r) { r.*gamma = kept ? kept->gamma : r.timelineGamma; });
    }
    report(onEdit, false);
}

void setToneMapping(bool enabled, const Binding<ColorSpaceTransformValue>& value,
                    const std::function<void(bool)>& onEdit) {
    report(onEdit, true);
    writeField(value, [&](auto& r) { r.toneMapping = enabled; });
    report(onEdit, false);
}

void applyCameraPreset(const CSTCamera& preset, const Binding<ColorSpaceTransformValue>& value,
                       const std::function<void(bool)>& onEdit) {
    report(onEdit, true);
    // Replaces the whole record, so the timeline pair and tone mapping change along with the input
    // and output.
    value.set(preset.transform);
    report(onEdit, false);
}

} // namespace velisto
