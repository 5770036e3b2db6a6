#pragma once

#include "GradingTools/Store/EditorFilters.h"

#include <optional>
#include <variant>

namespace velisto {

// A changed filter record as a panel reports it: the whole record as it now
// stands in the store, and whether the interaction that made it goes on
// (a slider or curve still being dragged).
struct SliderConfigUpdate {
    FilterSliderConfig config;
    bool isEditing = false;

    bool operator==(const SliderConfigUpdate&) const = default;
};

// What a panel and its header ask of the screen that shows them. An action
// names no panel: each panel's handler is bound to its panel.
struct HeaderGroupAction {
    // Switch the whole panel on or off (only panels with supportsEnableToggle()).
    struct SetGroupEnabled {
        bool enabled = true;
        bool operator==(const SetGroupEnabled&) const = default;
    };
    // Switch one filter of the panel on or off.
    struct SetFilterEnabled {
        EditorFilterTypes type;
        bool enabled = true;
        bool operator==(const SetFilterEnabled&) const = default;
    };
    // A control changed a record (already written to the store).
    struct ConfigUpdate {
        SliderConfigUpdate update;
        bool operator==(const ConfigUpdate&) const = default;
    };
    // Open or close the panel.
    struct Toggle {
        bool operator==(const Toggle&) const = default;
    };
    // Sent by no panel; every receiver ignores it.
    struct ResetAll {
        bool operator==(const ResetAll&) const = default;
    };
    // The header's info button.
    struct ShowInfo {
        bool operator==(const ShowInfo&) const = default;
    };

    std::variant<SetGroupEnabled, SetFilterEnabled, ConfigUpdate, Toggle, ResetAll, ShowInfo> action;

    bool operator==(const HeaderGroupAction&) const = default;
};

// The store side of the filter lists' handling of an action for `group`:
// SetGroupEnabled and SetFilterEnabled switch filters in the store and give
// the update to report (the record of the panel's first filter type, or of the
// switched filter, not editing); ConfigUpdate gives its own update unchanged;
// the other cases change nothing and give none.
std::optional<SliderConfigUpdate> applyToStore(const HeaderGroupAction& action, SliderGroup group,
                                               EditorFilters& store);

} // namespace velisto
