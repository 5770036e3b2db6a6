#include "Services/Telemetry/AdEventsAnalyticsProvider.h"

#include <nlohmann/json.hpp>

namespace velisto {

AdEventsAnalyticsProvider::AdEventsAnalyticsProvider(const std::filesystem::path& folder,
                                                     JsonLinesFileLimits limits)
    : m_file(folder.empty() ? folder : folder / kFileName, limits) {}

void AdEventsAnalyticsProvider::logEvent(std::string_view name,
                                         const std::optional<TelemetryParameters>& parameters) {
    nlohmann::json line = telemetryLine(name);
    if (!parameters) {
        line["call"] = kNameOnlyCall;
    } else {
        line["call"] = kParameterCall;
        // The event parameter names are the keys' own text, so distinct keys
        // stay distinct.
        line["parameters"] = toJson(*parameters);
    }
    m_file.append(line);
}

} // namespace velisto
