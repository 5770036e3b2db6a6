#pragma once

#include "Presets/SavedEdit/VSFilterType.h"
#include "TuCommon/Json/JsonKit.h"

#include <functional>
#include <tuple>

namespace velisto {

// A classic scalar adjustment: its kind, its number and a change callback.
// The callback is not stored; a decoded filter gets one that does nothing.
struct VSFilter {
    VSFilterType type = VSFilterType::exposure;
    double value = 0;
    std::function<void()> onUpdate = [] {};

    // The callback takes no part in equality.
    bool operator==(const VSFilter& other) const { return type == other.type && value == other.value; }

    static constexpr auto jsonKeys() {
        return std::tuple{json::key("type", &VSFilter::type), json::key("value", &VSFilter::value)};
    }
};

} // namespace velisto
