/*
 * Turns the set of open filter panels into one text in the defaults store and back. Nothing is
 * cached here: load() reads and parses the stored text on each call, and save() replaces it whole.
 */
#include "CoreFolder/Editor/FilterGroupStateService.h"

#include "GradingTools/Values/SliderGroup.h"
#include "TuCommon/DefaultsStore.h"

namespace velisto {

FilterGroupStateService::FilterGroupStateService(DefaultsStore& defaults, std::string key)
    : m_defaults(defaults), m_key(std::move(key)) {}

FilterGroupState FilterGroupStateService::load() const {
    const auto stored = m_defaults.value<std::string>(m_key);
    return parse(stored.value_or(std::string()));
}

void FilterGroupStateService::save(const FilterGroupState& state) {
    m_defaults.set(m_key, format(state.openGroups));
}

FilterGroupState FilterGroupStateService::allOpen() {
    FilterGroupState state;
    for (SliderGroup group : defaultOrder())
        state.openGroups.insert(std::string(rawValue(group)));
    return state;
}

FilterGroupState FilterGroupStateService::parse(std::string_view stored) {
    if (stored.empty())
        return allOpen();
    FilterGroupState state;
    std::size_t start = 0;
    while (start <= stored.size()) {
        // With no comma left, find() returns npos, which the clamp turns into the text's end. For
        // "a,,b" the pieces are [0, 1), the skipped empty [2, 2) and [3, 4); start then becomes 5,
        // past the size of 4, and the loop ends.
        const std::size_t comma = std::min(stored.find(',', start), stored.size());
        if (comma > start)
            state.openGroups.insert(std::string(stored.substr(start, comma - start)));
        start = comma + 1;
    }
    return state;
}

std::string FilterGroupStateService::format(const std::set<std::string>& openGroups) {
    if (openGroups.empty())
        return ",";
    std::string text;
    // The set iterates in sorted order, so equal sets give identical text.
    for (const std::string& group : openGroups) {
        if (!text.empty())
            text += ',';
        text += group;
    }
    return text;
}

} // namespace velisto
