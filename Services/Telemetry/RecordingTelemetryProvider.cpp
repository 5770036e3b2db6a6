/*
 * Stores what callers send to telemetry and serves flags and a fetch result set beforehand. One
 * mutex guards all of a recorder's state, and the getters return copies, so a caller can inspect a
 * snapshot while other threads go on recording.
 */
#include "Services/Telemetry/RecordingTelemetryProvider.h"

#include <atomic>

namespace velisto {

namespace {
// Atomic because each recorder locks only its own mutex, while this counter is shared by all of
// them.
std::atomic<std::uint64_t> g_nextSequence{1};
} // namespace

void RecordingTelemetryProvider::logEvent(std::string_view name,
                                          const std::optional<TelemetryParameters>& parameters) {
    std::lock_guard lock(m_mutex);
    // The number is taken under the lock, so sequence rises along m_events even when several
    // threads log.
    m_events.push_back(Event{std::string(name), parameters, g_nextSequence++});
}

void RecordingTelemetryProvider::recordError(const Error& error) {
    std::lock_guard lock(m_mutex);
    m_errors.push_back(error);
}

bool RecordingTelemetryProvider::boolForKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    // Counted before the lookup, so reads of a missing or wrong-typed key count too.
    ++m_flagReads;
    const auto found = m_flags.find(key);
    if (found == m_flags.end())
        return false;
    // get_if gives null when the key holds a number, which then reads as false.
    const bool* value = std::get_if<bool>(&found->second);
    return value && *value;
}

double RecordingTelemetryProvider::numberForKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    ++m_flagReads;
    const auto found = m_flags.find(key);
    if (found == m_flags.end())
        return 0;
    const double* value = std::get_if<double>(&found->second);
    return value ? *value : 0;
}

void RecordingTelemetryProvider::fetchAndActivate(FetchCompletion completion) {
    // The result is copied out so that the completion runs after the lock is released. The mutex
    // is not recursive: a completion calling boolForKey() under it would deadlock.
    Expected<void> result;
    {
        std::lock_guard lock(m_mutex);
        ++m_fetches;
        result = m_fetchResult;
    }
    if (completion)
        completion(std::move(result));
}

void RecordingTelemetryProvider::setBool(std::string key, bool value) {
    std::lock_guard lock(m_mutex);
    m_flags.insert_or_assign(std::move(key), FlagValue(value));
}

void RecordingTelemetryProvider::setNumber(std::string key, double value) {
    std::lock_guard lock(m_mutex);
    // Replaces the type as well as the value: after setBool("a", true) and setNumber("a", 3),
    // boolForKey("a") is false and numberForKey("a") is 3.
    m_flags.insert_or_assign(std::move(key), FlagValue(value));
}

void RecordingTelemetryProvider::setFetchResult(Expected<void> result) {
    std::lock_guard lock(m_mutex);
    m_fetchResult = std::move(result);
}

std::vector<RecordingTelemetryProvider::Event> RecordingTelemetryProvider::events() const {
    std::lock_guard lock(m_mutex);
    return m_events;
}

std::vector<std::string> RecordingTelemetryProvider::eventNames() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    names.reserve(m_events.size());
    for (const auto& event : m_events)
        names.push_back(event.name);
    return names;
}

std::vector<Error> RecordingTelemetryProvider::errors() const {
    std::lock_guard lock(m_mutex);
    return m_errors;
}

int RecordingTelemetryProvider::flagReadCount() const {
    std::lock_guard lock(m_mutex);
    return m_flagReads;
}

int RecordingTelemetryProvider::fetchCount() const {
    std::lock_guard lock(m_mutex);
    return m_fetches;
}

// Flags, the fetch result and the process-wide sequence stay as they were.
void RecordingTelemetryProvider::clear() {
    std::lock_guard lock(m_mutex);
    m_events.clear();
    m_errors.clear();
    m_flagReads = 0;
    m_fetches = 0;
}

} // namespace velisto
