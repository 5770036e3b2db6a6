/*
 * Maps panel sections to their stored words and titles, and converts the set of open sections to
 * and from one comma-separated text. The words also serve as section names towards the views, so
 * changing one affects both saved settings and callers. Decoding ignores what it doesn't know, so
 * it cannot fail.
 */
#include "Features/VideoDetails/FilterPanel/FiltersSection.h"

#include "TuCommon/Localization.h"

namespace velisto {

std::string_view rawValue(FiltersSection section) {
    switch (section) {
    case FiltersSection::balance:
        return "balance";
    case FiltersSection::light:
        return "light";
    case FiltersSection::luts:
        return "luts";
    case FiltersSection::hsv:
        return "hsv";
    case FiltersSection::style:
        return "style";
    case FiltersSection::grain:
        return "grain";
    case FiltersSection::colorGrade:
        return "colorGrade";
    case FiltersSection::halation:
        return "halation";
    }
    // Reached just for a value outside the enumerators, since the switch covers each of them.
    return "balance";
}

// Searches through rawValue(), so both directions share one table and cannot drift apart.
std::optional<FiltersSection> filtersSectionFromRawValue(std::string_view raw) {
    for (FiltersSection section : kAllFiltersSections)
        if (rawValue(section) == raw)
            return section;
    return std::nullopt;
}

std::string sectionTitle(FiltersSection section) {
    switch (section) {
    case FiltersSection::balance:
        return "Balance";
    case FiltersSection::light:
        return "Primaries";
    case FiltersSection::luts:
        return "";
    case FiltersSection::hsv:
        return "HSV";
    case FiltersSection::style:
        return "Style";
    case FiltersSection::grain:
        return "Grain";
    case FiltersSection::colorGrade:
        return localized("Color Grade");
    case FiltersSection::halation:
        return "Halation";
    }
    return "";
}

FiltersSections defaultActiveSections() {
    // The set orders itself by enumerator, not as listed here, so this encodes as
    // "balance,light,luts,style,grain".
    return {FiltersSection::luts, FiltersSection::balance, FiltersSection::light, FiltersSection::style,
            FiltersSection::grain};
}

FiltersSections decodeActiveSections(std::string_view stored) {
    FiltersSections sections;
    std::size_t start = 0;
    // After a trailing comma start equals the size, which substr() accepts as an empty piece.
    // "luts,,foo,grain" gives {luts, grain}: the empty piece and "foo" match no section.
    while (start <= stored.size()) {
        const std::size_t comma = stored.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? stored.size() : comma;
        if (const auto section = filtersSectionFromRawValue(stored.substr(start, end - start)))
            sections.insert(*section);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return sections;
}

std::string encodeActiveSections(const FiltersSections& sections) {
    std::string text;
    for (FiltersSection section : sections) {
        if (!text.empty())
            text += ',';
        text += rawValue(section);
    }
    return text;
}

} // namespace velisto
