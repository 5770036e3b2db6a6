#pragma once

#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/DefaultsStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace velisto {

// Whether the home screen may ask for a review now. Stateless: it reads the
// remote flag "review_on_dashboard", the export count and the build last
// asked for, and changes nothing. The caller that acts on a true answer
// writes the build under lastVersionKey, then shows the request. The export
// screens keep the count under exportCountKey and, when the flag is off,
// ask by themselves; both paths write lastVersionKey, so a build is asked
// for at most once. Main thread.
class ReviewManager {
public:
    static constexpr std::string_view exportCountKey = "totalExportCount";
    static constexpr std::string_view lastVersionKey = "lastVersionPromptedForReview";
    static constexpr std::string_view reviewFlagKey = "review_on_dashboard";
    static constexpr std::int64_t minimumExportsRequired = 2;

    // `buildNumber` is the app's build; none for a build that has no number.
    ReviewManager(const TelemetryService& telemetry, DefaultsStore& userDefaults,
                  std::optional<std::string> buildNumber);

    // The app's gate: TelemetryService::shared(), the standard store and the
    // build set with setSharedBuildNumber() (none until then).
    static ReviewManager& shared();
    // Called once by the Shell at start-up, before shared() is first used.
    static void setSharedBuildNumber(std::optional<std::string> buildNumber);

    // In this order, false at the first that fails: the remote flag is true;
    // at least minimumExportsRequired exports are stored; there is a build
    // number; the build last asked for differs from it.
    bool shouldRequestReview() const;

    const std::optional<std::string>& buildNumber() const { return m_buildNumber; }

private:
    const TelemetryService& m_telemetry;
    DefaultsStore& m_userDefaults;
    std::optional<std::string> m_buildNumber;
};

} // namespace velisto
