#pragma once

#include "Services/Telemetry/AnalyticsProvider.h"
#include "Services/Telemetry/JsonLinesFile.h"
#include "Services/Telemetry/TelemetryFiles.h"

#include <filesystem>

namespace velisto {

// The app's analytics: one JSON line per event in "analytics.jsonl" of the
// telemetry folder:
//     {"time":"2026-01-31T09:30:00.250Z","name":"export_video_start","parameters":{...}}
// "parameters" is there only when the event has parameters ({} when they
// are given but empty). Screen views go here too, and only here.
//
// No device, advertising or user identifier is written, and nothing leaves
// the machine. Any thread; a failed write is logged once and dropped (see
// JsonLinesFile).
class AppAnalyticsProvider : public AnalyticsProvider {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::string_view kScreenViewEvent = "screen_view";

    explicit AppAnalyticsProvider(const std::filesystem::path& folder = defaultTelemetryFolder(),
                                  JsonLinesFileLimits limits = {});

    void logEvent(std::string_view name, const std::optional<TelemetryParameters>& parameters) override;

    // A "screen_view" line with "screen_name", "screen_class" and the extra
    // parameters (the two names win over extras of the same key). It does
    // not pass through TelemetryService, so no other provider sees it.
    void logScreenView(std::string_view screenName, std::string_view screenClass,
                       const TelemetryParameters& extraParameters = {});

    const std::filesystem::path& filePath() const { return m_file.path(); }

private:
    JsonLinesFile m_file;
};

} // namespace velisto
