#pragma once

// Which slider row of the classic panel edits which field of the classic
// filter set, section by section, in the order the rows are shown, with
// each row's track style and percent mapping. Sections whose content is
// no slider list (the LUT block, Color Grade, Grain, HSV) have no rows.

#include "Features/VideoDetails/FilterPanel/FiltersSection.h"
#include "Presets/SavedEdit/ClassicFilters.h"

#include <span>
#include <string_view>

namespace velisto {

struct SectionSlider {
    enum class Track { normal, temp, tint };
    enum class Percent { ofUpperBound, fromMidpoint };

    std::string_view field; // "exposure", "halation.threshold", ...
    VSFilter& (*record)(Filters&);
    Track track = Track::normal;
    Percent percent = Percent::ofUpperBound;
};

std::span<const SectionSlider> sectionSliders(FiltersSection section);
// The row of a field, or null for none.
const SectionSlider* sectionSlider(std::string_view field);

} // namespace velisto
