/*
 * Supplies the folder, timestamp and JSON building blocks for telemetry lines.
 */
#include "Services/Telemetry/TelemetryFiles.h"

#include "TuCommon/AppFolders.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace velisto {

std::filesystem::path defaultTelemetryFolder() {
    const auto caches = appDirectory(AppDirectory::Caches);
    return caches ? *caches / "Telemetry" : std::filesystem::path();
}

std::string telemetryTimestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The part below one second: a count ending in 600250 gives 250. For a clock before 1970 the
    // remainder can be negative, and is written as 000.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // The date takes 19 characters and ".250Z" five more, so with the terminator 25 of the 32
    // bytes are used.
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis < 0 ? 0 : millis));
    return text;
}

nlohmann::json telemetryLine(std::string_view name) {
    nlohmann::json line = nlohmann::json::object();
    line["time"] = telemetryTimestamp();
    line["name"] = std::string(name);
    return line;
}

nlohmann::json toJson(const TelemetryParameters& parameters) {
    nlohmann::json object = nlohmann::json::object();
    // visit assigns the alternative actually held, so a bool stays a JSON boolean and a string a
    // string; an empty map gives {}, not null.
    for (const auto& [key, value] : parameters)
        std::visit([&object, &key](const auto& item) { object[key] = item; }, value);
    return object;
}

} // namespace velisto
