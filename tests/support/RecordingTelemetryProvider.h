#pragma once

#include "Services/Telemetry/AnalyticsProvider.h"
#include "Services/Telemetry/CrashReportingProvider.h"
#include "Services/Telemetry/RemoteConfigProvider.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace velisto {

// A telemetry double for tests: it implements all three interfaces, records every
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
    static std::atomic<std::uint64_t>& nextSequence() {
        static std::atomic<std::uint64_t> next{1};
        return next;
    }

    using FlagValue = std::variant<bool, double>;

    mutable std::mutex m_mutex;
    std::vector<Event> m_events;
    std::vector<Error> m_errors;
    std::map<std::string, FlagValue, std::less<>> m_flags;
    Expected<void> m_fetchResult;
    mutable int m_flagReads = 0;
    int m_fetches = 0;
};

inline void RecordingTelemetryProvider::logEvent(std::string_view name,
                                                 const std::optional<TelemetryParameters>& parameters) {
    std::lock_guard lock(m_mutex);
    m_events.push_back(Event{std::string(name), parameters, nextSequence()++});
}

inline void RecordingTelemetryProvider::recordError(const Error& error) {
    std::lock_guard lock(m_mutex);
    m_errors.push_back(error);
}

inline bool RecordingTelemetryProvider::boolForKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    ++m_flagReads;
    const auto found = m_flags.find(key);
    if (found == m_flags.end())
        return false;
    const bool* value = std::get_if<bool>(&found->second);
    return value && *value;
}

inline double RecordingTelemetryProvider::numberForKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    ++m_flagReads;
    const auto found = m_flags.find(key);
    if (found == m_flags.end())
        return 0;
    const double* value = std::get_if<double>(&found->second);
    return value ? *value : 0;
}

inline void RecordingTelemetryProvider::fetchAndActivate(FetchCompletion completion) {
    Expected<void> result;
    {
        std::lock_guard lock(m_mutex);
        ++m_fetches;
        result = m_fetchResult;
    }
    if (completion)
        completion(std::move(result));
}

inline void RecordingTelemetryProvider::setBool(std::string key, bool value) {
    std::lock_guard lock(m_mutex);
    m_flags.insert_or_assign(std::move(key), FlagValue(value));
}

inline void RecordingTelemetryProvider::setNumber(std::string key, double value) {
    std::lock_guard lock(m_mutex);
    m_flags.insert_or_assign(std::move(key), FlagValue(value));
}

inline void RecordingTelemetryProvider::setFetchResult(Expected<void> result) {
    std::lock_guard lock(m_mutex);
    m_fetchResult = std::move(result);
}

inline std::vector<RecordingTelemetryProvider::Event> RecordingTelemetryProvider::events() const {
    std::lock_guard lock(m_mutex);
    return m_events;
}

inline std::vector<std::string> RecordingTelemetryProvider::eventNames() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    names.reserve(m_events.size());
    for (const auto& event : m_events)
        names.push_back(event.name);
    return names;
}

inline std::vector<Error> RecordingTelemetryProvider::errors() const {
    std::lock_guard lock(m_mutex);
    return m_errors;
}

inline int RecordingTelemetryProvider::flagReadCount() const {
    std::lock_guard lock(m_mutex);
    return m_flagReads;
}

inline int RecordingTelemetryProvider::fetchCount() const {
    std::lock_guard lock(m_mutex);
    return m_fetches;
}

inline void RecordingTelemetryProvider::clear() {
    std::lock_guard lock(m_mutex);
    m_events.clear();
    m_errors.clear();
    m_flagReads = 0;
    m_fetches = 0;
}

} // namespace velisto
