#pragma once

// The sections of the classic filter panel and the stored form of the open
// ones: the raw values of the open sections joined by "," under
// "activeSections" (any order decodes to the same set).

#include "TuCommon/DefaultsStore.h"
#include "TuCommon/UserDefault.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace velisto {

enum class FiltersSection { balance, light, luts, hsv, style, grain, colorGrade, halation };

inline constexpr std::array<FiltersSection, 8> kAllFiltersSections = {
    FiltersSection::balance, FiltersSection::light, FiltersSection::luts,       FiltersSection::hsv,
    FiltersSection::style,   FiltersSection::grain, FiltersSection::colorGrade, FiltersSection::halation};

std::string_view rawValue(FiltersSection section);
// Exact match of the eight raw values; anything else is no section.
std::optional<FiltersSection> filtersSectionFromRawValue(std::string_view raw);
// The card's title ("Primaries" for light; the LUT block has none).
std::string sectionTitle(FiltersSection section);

using FiltersSections = std::set<FiltersSection>;

// LUTs, Balance, Primaries, Style and Grain: the sections open at first launch.
FiltersSections defaultActiveSections();
// Splits at ",", drops empty pieces and unknown words.
FiltersSections decodeActiveSections(std::string_view stored);
std::string encodeActiveSections(const FiltersSections& sections);

inline constexpr std::string_view kActiveSectionsKey = "activeSections";
inline UserDefault<std::string> activeSectionsSetting(DefaultsStore& defaults = DefaultsStore::standard()) {
    return UserDefault<std::string>(std::string(kActiveSectionsKey), "", defaults);
}

} // namespace velisto
