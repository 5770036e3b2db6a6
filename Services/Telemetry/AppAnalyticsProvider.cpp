#include "Services/Telemetry/AppAnalyticsProvider.h"

#include <nlohmann/json.hpp>

namespace velisto {

AppAnalyticsProvider::AppAnalyticsProvider(const std::filesystem::path& folder, JsonLinesFileLimits limits)
    : m_file(folder.empty() ? folder : folder / kFileName, limits) {}

void AppAnalyticsProvider::logEvent(std::string_view name,
                                    const std::optional<TelemetryParameters>& parameters) {
    nlohmann::json line = telemetryLine(name);
    if (parameters)
        line["parameters"] = toJson(*parameters);
    m_file.append(line);
}

void AppAnalyticsProvider::logScreenView(std::string_view screenName, std::string_view screenClass,
                                         const TelemetryParameters& extraParameters) {
    TelemetryParameters parameters = extraParameters;
    parameters.insert_or_assign("screen_name", std::string(screenName));
    parameters.insert_or_assign("screen_class", std::string(screenClass));
    logEvent(kScreenViewEvent, parameters);
}

} // namespace velisto
