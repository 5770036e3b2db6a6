#pragma once

#include "CoreFolder/Editor/EditorMediaTypes.h"

#include <string>
#include <string_view>

namespace velisto {

class DefaultsStore;

// The one load and save of the filter list's open panels, for the long
// list, the editor's view model and the compact editor alike.
//
// Stored format: one text under `key`, the raw values of the open
// SliderGroup panels joined with "," in no fixed order, no spaces, no
// escaping. Loading splits at every "," and drops empty pieces; pieces are
// not trimmed, and pieces that name no panel are kept (they match nothing
// and are written back). A missing, empty or non-text value opens every
// panel. Closing every panel stores ",", which loads as none open (a plain
// empty text would read back as every panel open).
//
// Main thread, like its callers; the store itself is thread-safe.
class FilterGroupStateService {
public:
    static constexpr std::string_view defaultKey = "filter_group_states";

    explicit FilterGroupStateService(DefaultsStore& defaults, std::string key = std::string(defaultKey));

    FilterGroupState load() const;
    // Stores the open panels at once; selectedColorGradeIds is never stored.
    void save(const FilterGroupState& state);

    // Every panel of the long list's order open, no selected colour-grade ids.
    static FilterGroupState allOpen();
    // The state a stored text stands for (the rules above).
    static FilterGroupState parse(std::string_view stored);
    // The text stored for `openGroups`.
    static std::string format(const std::set<std::string>& openGroups);

private:
    DefaultsStore& m_defaults;
    std::string m_key;
};

} // namespace velisto
