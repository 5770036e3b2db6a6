#pragma once

#include "Services/Telemetry/AnalyticsProvider.h"
#include "Services/Telemetry/JsonLinesFile.h"
#include "Services/Telemetry/TelemetryFiles.h"

#include <filesystem>

namespace velisto {

// The app-events log: one JSON line per event in "app-events.jsonl" of the
// telemetry folder, saying which call the event made:
//     {"time":...,"name":"lut_add","call":"nameOnly"}
//     {"time":...,"name":"lut_add","call":"withParameters","parameters":{...}}
// No parameters make the name-only call; given parameters (also empty ones)
// the parameter call, with every key carried over as it is.
//
// It records no device, advertising or user identifier and sends nothing
// anywhere. Any thread; a failed write is logged once and dropped.
class AdEventsAnalyticsProvider : public AnalyticsProvider {
public:
    static constexpr std::string_view kFileName = "app-events.jsonl";
    static constexpr std::string_view kNameOnlyCall = "nameOnly";
    static constexpr std::string_view kParameterCall = "withParameters";

    explicit AdEventsAnalyticsProvider(const std::filesystem::path& folder = defaultTelemetryFolder(),
                                       JsonLinesFileLimits limits = {});

    void logEvent(std::string_view name, const std::optional<TelemetryParameters>& parameters) override;

    const std::filesystem::path& filePath() const { return m_file.path(); }

private:
    JsonLinesFile m_file;
};

} // namespace velisto
