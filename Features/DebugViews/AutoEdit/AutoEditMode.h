#pragma once

// The kind of content one auto edit run makes, and how a staggered export
// uses its chosen panels. Raw values equal the case names; titles and
// descriptions are fixed English texts, not localised.

#include "Features/DebugViews/AutoEdit/EnumTitles.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace velisto {

enum class AutoEditMode : std::uint8_t {
    sliderWalkthrough,
    carouselTutorial,
    presetSequence,
    phasedVideoSequence,
    phasedVideoRender,
    staggeredExport,
    cinematicReveal,
    gradeBuildRender,
    lookReelRender,
    wipeProgression,
    lookGridRender,
    phaseGridRender,
};

enum class StaggeredExportSelectionMode : std::uint8_t { excludeSelected, includeOnlySelected };

template <>
struct EnumTraits<AutoEditMode> {
    using Raw = std::string_view;
    static std::span<const EnumEntry<AutoEditMode, Raw>> entries();
};
template <>
struct EnumTitles<AutoEditMode> {
    static std::span<const std::string_view> titles();
};
template <>
struct EnumTraits<StaggeredExportSelectionMode> {
    using Raw = std::string_view;
    static std::span<const EnumEntry<StaggeredExportSelectionMode, Raw>> entries();
};
template <>
struct EnumTitles<StaggeredExportSelectionMode> {
    static std::span<const std::string_view> titles();
};

// The one-line description shown under the mode picker.
std::string_view modeDescription(AutoEditMode mode);

// The modes whose sheet shows the preset grid.
bool usesPresets(AutoEditMode mode);
// The modes in which the runner makes something.
bool hasRun(AutoEditMode mode);

} // namespace velisto
