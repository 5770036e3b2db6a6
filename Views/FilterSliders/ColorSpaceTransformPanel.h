#pragma once

// The rules of the colour space transform panel, without Qt: the camera
// presets, the offered colour spaces and gammas, the "Match timeline
// values" switches with the values they put back, the tone-mapping switch
// and the one-line summaries of the sections not shown. Every change the
// panel makes itself is one bracketed edit: onEdit(true), the writes,
// onEdit(false). Main thread only.

#include "Views/FilterSliders/WorkingSpacePresets.h"

#include <span>
#include <string>
#include <vector>

namespace velisto {

// "Reset" (input and output follow a Rec.709 timeline), then the camera log
// profiles onto a DaVinci Wide Gamut timeline; tone mapping automatic in
// every row. Built once.
std::span<const CSTCamera> cameraPresets();
const CSTCamera* cameraPreset(std::string_view id);

// The colour spaces offered in a column: all but timeline, the ACES pair,
// the P3 trio and XYZ (11). A value holding one of those is still shown.
std::span<const ColorSpaceTransformValue::ColorSpace> colorSpaceOptions();
// The gammas offered: all but timeline and the ACES log pair (16).
std::span<const ColorSpaceTransformValue::Gamma> gammaOptions();

// "Timeline", "Input", "Output", localised.
std::string sectionLabel(ColorSpaceTransformSection section);
// The colour-space title, " · ", the gamma title; an input or output field
// holding `timeline` shows the timeline's.
std::string sectionSummary(const ColorSpaceTransformValue& value, ColorSpaceTransformSection section);
// The sections other than `shown`, in timeline, input, output order.
std::vector<ColorSpaceTransformSection> summarySections(ColorSpaceTransformSection shown);

// Input or output follows the timeline: both its fields hold `timeline`.
// Never for the timeline section itself.
bool isSectionMatched(const ColorSpaceTransformValue& value, ColorSpaceTransformSection section);
// On: keeps the section's pair (resolved against the timeline) in its
// member of `restore`, then writes `timeline` into its colour space, then
// its gamma. Off: writes back the kept pair, or the timeline's current one
// when nothing was kept; the kept pair stays. Nothing for the timeline.
void setSectionMatched(ColorSpaceTransformSection section, bool matched,
                       const Binding<ColorSpaceTransformValue>& value,
                       ColorSpaceTransformMatchTimelineRestore& restore,
                       const std::function<void(bool)>& onEdit);

// The switch shows `toneMapping` when set, else whether the effective input
// gamma is a log encoding (isToneMappingEnabled()). Setting it stores an
// explicit value; only a camera preset makes it automatic again.
void setToneMapping(bool enabled, const Binding<ColorSpaceTransformValue>& value,
                    const std::function<void(bool)>& onEdit);

// Writes the preset's whole transform (tone mapping becomes automatic).
void applyCameraPreset(const CSTCamera& preset, const Binding<ColorSpaceTransformValue>& value,
                       const std::function<void(bool)>& onEdit);

} // namespace velisto
