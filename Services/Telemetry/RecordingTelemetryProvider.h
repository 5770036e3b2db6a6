#pragma once

#include "Services/Telemetry/AnalyticsProvider.h"
#include "Services/Telemetry/CrashReportingProvider.h"
#include "Services/Telemetry/RemoteConfigProvider.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace velisto {

// A provider for tests: it implements all three interfaces, records every
// event and error, and answers flags from values the test sets (a key with
// none, or of the other type, reads false or 0). fetchAndActivate() calls
// its completion at once, on the calling thread, with the result the test
// set (success by default). Thread-safe.
class RecordingTelemetryProvider : public AnalyticsProvider,
                                   public CrashReportingProvider,
                                   public RemoteConfigProvider {
public:
    struct Event {
        std::string name;
        std::optional<TelemetryParameters> parameters;
        // From one process-wide counter, so tests can compare the order of
        // calls across several recorders.
        std::uint64_t sequence = 0;
    };

    void logEvent(std::string_view name, const std::optional<TelemetryParameters>& parameters) override;
    void recordError(const Error& error) override;
    bool boolForKey(std::string_view key) const override;
    double numberForKey(std::string_view key) const override;
    void fetchAndActivate(FetchCompletion completion) override;

    void setBool(std::string key, bool value);
    void setNumber(std::string key, double value);
    void setFetchResult(Expected<void> result);

    std::vector<Event> events() const;
    std::vector<std::string> eventNames() const;
    std::vector<Error> errors() const;
    // How often boolForKey() and numberForKey() were asked, together.
    int flagReadCount() const;
    int fetchCount() const;
    void clear();

private:
    using FlagValue = std::variant<bool, double>;

    mutable std::mutex m_mutex;
    std::vector<Event> m_events;
    std::vector<Error> m_errors;
    std::map<std::string, FlagValue, std::less<>> m_flags;
    Expected<void> m_fetchResult;
    mutable int m_flagReads = 0;
    int m_fetches = 0;
};

} // namespace velisto
