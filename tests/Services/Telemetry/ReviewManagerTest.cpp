/*
 * Checks when ReviewManager agrees to ask for a review, from the remote flag, the stored export
 * count, the build stored at the last prompt and the current build. Each table row describes one
 * such combination; the test builds a telemetry service and a defaults store from it and compares
 * the answer. Rows leave a value out by giving none, which is kept distinct from a false, zero or
 * empty value.
 */
#include "Services/Telemetry/ReviewManager.h"
#include "support/RecordingTelemetryProvider.h"
#include "TuCommon/AppSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace velisto {
namespace {

struct ReviewCase {
    std::string name;
    // None: the service has no remote-config provider.
    std::optional<bool> flag;
    // The stored count; none leaves the key out.
    std::optional<nlohmann::json> storedCount;
    // Written under lastVersionKey when present; the current build below goes to the constructor
    // and is not stored.
    std::optional<std::string> storedBuild;
    std::optional<std::string> currentBuild;
    bool expected = false;
};

void PrintTo(const ReviewCase& row, std::ostream* out) {
    *out << row.name;
}

class ReviewGateTable : public ::testing::TestWithParam<ReviewCase> {};

TEST_P(ReviewGateTable, Answers) {
    const ReviewCase& row = GetParam();
    auto remote = std::make_shared<RecordingTelemetryProvider>();
    TelemetryService::RemoteConfigProviders remotes;
    // Without a flag the provider list stays empty, so the service answers none rather than false.
    // Both must lead to no review.
    if (row.flag) {
        remote->setBool("review_on_dashboard", *row.flag);
        remotes.push_back(remote);
    }
    const TelemetryService telemetry({}, {}, remotes);
    DefaultsStore store{std::filesystem::path()};
    if (row.storedCount)
        store.setObject(ReviewManager::exportCountKey, *row.storedCount);
    if (row.storedBuild)
        store.set(ReviewManager::lastVersionKey, *row.storedBuild);

    const ReviewManager gate(telemetry, store, row.currentBuild);
    EXPECT_EQ(gate.shouldRequestReview(), row.expected);
    // No side effects: asking again gives the same and writes nothing.
    EXPECT_EQ(gate.shouldRequestReview(), row.expected);
    EXPECT_EQ(store.contains(ReviewManager::lastVersionKey), row.storedBuild.has_value());
    // Compares the raw JSON, so a count stored as the text "5" must remain text and not be
    // rewritten as a number.
    EXPECT_EQ(store.object(ReviewManager::exportCountKey), row.storedCount);
}

// The threshold is 2: a count of 1 is refused and 2 is enough when no build is stored. A count of
// 5 is still refused if build "42" was already prompted, or if the current build is unknown. The
// text "5" counts as 0 and so falls below the threshold.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReviewGateTable,
    ::testing::Values(ReviewCase{"FlagTrueCountOneNewBuild", true, 1, "41", "42", false},
                      ReviewCase{"FlagTrueCountTwoNoStoredBuild", true, 2, std::nullopt, "42", true},
                      ReviewCase{"FlagTrueCountFiveSameBuild", true, 5, "42", "42", false},
                      ReviewCase{"NoRemoteProvider", std::nullopt, 50, std::nullopt, "42", false},
                      ReviewCase{"FlagFalse", false, 50, std::nullopt, "42", false},
                      ReviewCase{"NoBuildNumber", true, 5, std::nullopt, std::nullopt, false},
                      ReviewCase{"WrongTypedCountReadsZero", true, "5", std::nullopt, "42", false},
                      ReviewCase{"MissingCountReadsZero", true, std::nullopt, std::nullopt, "42", false}),
    [](const ::testing::TestParamInfo<ReviewCase>& info) { return info.param.name; });

TEST(ReviewGate, KeysAndSettingsAgree) {
    EXPECT_EQ(ReviewManager::exportCountKey, "totalExportCount");
    EXPECT_EQ(ReviewManager::lastVersionKey, "lastVersionPromptedForReview");
    EXPECT_EQ(ReviewManager::minimumExportsRequired, 2);
    // The settings and the manager must name the same stored keys, or the count written through
    // one would not be seen by the other.
    EXPECT_EQ(AppSettings::totalExportCount().key(), ReviewManager::exportCountKey);
    EXPECT_EQ(AppSettings::totalExportCount().defaultValue(), 0);
    EXPECT_EQ(AppSettings::lastVersionPromptedForReview().key(), ReviewManager::lastVersionKey);
    EXPECT_EQ(AppSettings::lastVersionPromptedForReview().defaultValue(), "");
}

} // namespace
} // namespace velisto
