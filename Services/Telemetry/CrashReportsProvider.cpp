#include "Services/Telemetry/CrashReportsProvider.h"

#include <nlohmann/json.hpp>

namespace velisto {

namespace {
// Far beyond any real chain; it only bounds a line should a chain loop.
constexpr int kMaxUnderlyingDepth = 32;
} // namespace

CrashReportsProvider::CrashReportsProvider(const std::filesystem::path& folder, JsonLinesFileLimits limits)
    : m_file(folder.empty() ? folder : folder / kFileName, limits) {}

void CrashReportsProvider::recordError(const Error& error) {
    nlohmann::json line = nlohmann::json::object();
    line["time"] = telemetryTimestamp();
    line["domain"] = error.domain;
    line["code"] = error.code;
    line["description"] = error.description;
    line["detail"] = error.detail;
    nlohmann::json userInfo = nlohmann::json::object();
    for (const auto& [key, value] : error.userInfo)
        userInfo[key] = value;
    line["userInfo"] = std::move(userInfo);
    nlohmann::json underlying = nlohmann::json::array();
    int depth = 0;
    for (const Error* cause = error.underlying.get(); cause && depth < kMaxUnderlyingDepth;
         cause = cause->underlying.get(), ++depth)
        underlying.push_back({{"domain", cause->domain}, {"code", cause->code}});
    line["underlying"] = std::move(underlying);
    m_file.append(line);
}

} // namespace velisto
