#pragma once

#include "Services/Telemetry/CrashReportingProvider.h"
#include "Services/Telemetry/JsonLinesFile.h"
#include "Services/Telemetry/TelemetryFiles.h"

#include <filesystem>

namespace velisto {

// The crash reports: one JSON line per recorded error in "crashes.jsonl" of
// the telemetry folder, with the error's domain, code, description, detail
// and userInfo, and "underlying": the domain and code of each wrapped error,
// outermost first:
//     {"time":...,"domain":"Export","code":3,"description":"...","detail":"...",
//      "userInfo":{"k":"v"},"underlying":[{"domain":"Media","code":1}]}
// The recovery suggestion (a user-facing hint) is not kept. Any thread; a
// failed write is logged once and dropped.
class CrashReportsProvider : public CrashReportingProvider {
public:
    static constexpr std::string_view kFileName = "crashes.jsonl";

    explicit CrashReportsProvider(const std::filesystem::path& folder = defaultTelemetryFolder(),
                                  JsonLinesFileLimits limits = {});

    void recordError(const Error& error) override;

    const std::filesystem::path& filePath() const { return m_file.path(); }

private:
    JsonLinesFile m_file;
};

} // namespace velisto
