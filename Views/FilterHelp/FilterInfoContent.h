#pragma once

#include "GradingTools/Values/AutoEditSliderType.h"
#include "GradingTools/Values/SliderGroup.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace velisto {

// The help texts of one tool: its paragraph, the explanation of each slider
// that has one, and the text every other slider of the tool shows. Texts are
// English literals, which are also their keys in the main string table; they
// are looked up at display time (paragraph(), sliderText()).
struct FilterInfoContent {
    std::string description;
    std::unordered_map<AutoEditSliderType, std::string> sliderDescriptions;
    std::string defaultSliderDescription;

    bool operator==(const FilterInfoContent&) const = default;

    // The entry of `group` in byGroup(), or Balance's when the table has
    // none (every group has one).
    static FilterInfoContent content(SliderGroup group);
    // The fixed catalogue: one entry per group, built once on first use
    // (thread-safe) and never changed.
    static const std::unordered_map<SliderGroup, FilterInfoContent>& byGroup();
};

// One row of a help screen's "Sliders" section.
struct SliderDescriptionRow {
    AutoEditSliderType key;
    std::string title;
    std::string description;

    bool operator==(const SliderDescriptionRow&) const = default;
};

// The localised paragraph of `group`.
std::string paragraph(SliderGroup group);
// The localised text of `key` within `group`: its own, else the default.
std::string sliderText(SliderGroup group, AutoEditSliderType key);
// The rows of `group`, one per key of the group in catalogue order (never
// the dictionary's order), each with its localised title and text.
std::vector<SliderDescriptionRow> sliderRows(SliderGroup group);

} // namespace velisto
