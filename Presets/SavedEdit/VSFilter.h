#pragma once

#include "Presets/SavedEdit/VSFilterType.h"
#include "TuCommon/Json/JsonKit.h"

#include <functional>
#include <tuple>

namespace velisto {

// A classic scalar adjustment: its kind, its number and a transform the
// classic filter set may attach. The transform is not stored; a decoded
// filter gets the identity.
struct VSFilter {
    VSFilterType type = VSFilterType::exposure;
    double value = 0;
    std::function<double(double)> onUpdate = [](double value) { return value; };

    // The transform takes no part in equality.
    bool operator==(const VSFilter& other) const { return type == other.type && value == other.value; }

    static constexpr auto jsonKeys() {
        return std::tuple{json::key("type", &VSFilter::type), json::key("value", &VSFilter::value)};
    }
};

} // namespace velisto
