#pragma once

#include "Services/Telemetry/TelemetryParameters.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velisto {

// Where the local providers write: "Library/Caches/Telemetry/" of the app's
// folders; empty when the app folder cannot be found (every write is then
// dropped).
std::filesystem::path defaultTelemetryFolder();

// Now in ISO 8601 UTC with milliseconds: "2026-01-31T09:30:00.250Z".
std::string telemetryTimestamp();

// The start of every event line: {"time": telemetryTimestamp(), "name": name}.
nlohmann::json telemetryLine(std::string_view name);

nlohmann::json toJson(const TelemetryParameters& parameters);

} // namespace velisto
