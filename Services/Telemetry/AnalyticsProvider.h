#pragma once

#include "Services/Telemetry/TelemetryParameters.h"

#include <optional>
#include <string_view>

namespace velisto {

// A back end for named analytics events. Implementations accept calls from
// any thread and never fail to the caller: a failure is theirs to log.
class AnalyticsProvider {
public:
    virtual ~AnalyticsProvider() = default;

    virtual void logEvent(std::string_view name, const std::optional<TelemetryParameters>& parameters) = 0;
};

} // namespace velisto
