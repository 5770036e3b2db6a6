#include "Services/Telemetry/AdEventsAnalyticsProvider.h"
#include "Services/Telemetry/AppAnalyticsProvider.h"
#include "Services/Telemetry/CrashReportsProvider.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TelemetryTestSupport.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <thread>

namespace velisto {
namespace {

using test::readJsonLines;

const std::filesystem::path telemetryFolder() {
    return test::testHome() / "Library/Caches/Telemetry";
}

// Every event shape, written through the app's default providers on the
// fresh home, read back from both files.
TEST(LocalAnalyticsProviders, LinesReadBackForEveryShape) {
    AppAnalyticsProvider analytics;
    AdEventsAnalyticsProvider appEvents;
    ASSERT_EQ(analytics.filePath(), telemetryFolder() / "analytics.jsonl");
    ASSERT_EQ(appEvents.filePath(), telemetryFolder() / "app-events.jsonl");
    TelemetryService service(
        {std::make_shared<AppAnalyticsProvider>(), std::make_shared<AdEventsAnalyticsProvider>()}, {}, {});

    const std::string awkwardName = "say \"hi\"\nthen \\ leave";
    const TelemetryParameters kinds{{"flag", true},
                                    {"count", std::int64_t{-42}},
                                    {"ratio", 0.25},
                                    {"text", std::string("a \"quoted\"\nline")}};
    service.logEvent("no_parameters");
    service.logEvent("empty_parameters", TelemetryParameters{});
    service.logEvent("every_kind", kinds);
    service.logEvent(awkwardName);

    const auto analyticsLines = readJsonLines(analytics.filePath());
    ASSERT_EQ(analyticsLines.size(), 4u);
    for (const auto& line : analyticsLines) {
        ASSERT_TRUE(line.is_object()) << "a line did not parse";
        EXPECT_TRUE(std::regex_match(line.at("time").get<std::string>(),
                                     std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
            << line.at("time");
    }
    EXPECT_EQ(analyticsLines[0].at("name"), "no_parameters");
    EXPECT_FALSE(analyticsLines[0].contains("parameters"));
    EXPECT_EQ(analyticsLines[1].at("parameters"), nlohmann::json::object());
    const auto& values = analyticsLines[2].at("parameters");
    EXPECT_EQ(values.at("flag"), true);
    EXPECT_EQ(values.at("count"), -42);
    EXPECT_TRUE(values.at("count").is_number_integer());
    EXPECT_EQ(values.at("ratio"), 0.25);
    EXPECT_EQ(values.at("text"), "a \"quoted\"\nline");
    EXPECT_EQ(analyticsLines[3].at("name"), awkwardName);

    const auto appEventLines = readJsonLines(appEvents.filePath());
    ASSERT_EQ(appEventLines.size(), 4u);
    EXPECT_EQ(appEventLines[0].at("call"), "nameOnly");
    EXPECT_FALSE(appEventLines[0].contains("parameters"));
    EXPECT_EQ(appEventLines[1].at("call"), "withParameters");
    EXPECT_EQ(appEventLines[1].at("parameters"), nlohmann::json::object());
    EXPECT_EQ(appEventLines[2].at("call"), "withParameters");
    EXPECT_EQ(appEventLines[2].at("parameters"), values);
    EXPECT_EQ(appEventLines[3].at("name"), awkwardName);
    EXPECT_EQ(appEventLines[3].at("call"), "nameOnly");
}

// Screen views go to the analytics file only.
TEST(LocalAnalyticsProviders, ScreenViewIsAnAnalyticsLine) {
    AppAnalyticsProvider analytics;
    analytics.logScreenView("Settings", "View", {{"source", std::string("menu")}});
    const auto lines = readJsonLines(analytics.filePath());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("name"), "screen_view");
    EXPECT_EQ(lines[0].at("parameters"),
              (nlohmann::json{{"screen_name", "Settings"}, {"screen_class", "View"}, {"source", "menu"}}));
    EXPECT_FALSE(std::filesystem::exists(telemetryFolder() / "app-events.jsonl"));
}

TEST(CrashReportsProvider, LineCarriesTheErrorAndItsUnderlyingChain) {
    Error root{"POSIX", 13, "Permission denied"};
    Error middle = withUnderlying(Error{"Media", 4, "The clip could not be read"}, root);
    Error outer = withUnderlying(
        Error{"Export", 2, "The video could not be exported", "Try again", "frame 12"}, middle);
    outer.userInfo = {{"codec", "hevc"}, {"container", "mov"}};

    CrashReportsProvider crashes;
    ASSERT_EQ(crashes.filePath(), telemetryFolder() / "crashes.jsonl");
    crashes.recordError(outer);
    const auto lines = readJsonLines(crashes.filePath());
    ASSERT_EQ(lines.size(), 1u);
    const auto& line = lines[0];
    EXPECT_EQ(line.at("domain"), "Export");
    EXPECT_EQ(line.at("code"), 2);
    EXPECT_EQ(line.at("description"), "The video could not be exported");
    EXPECT_EQ(line.at("detail"), "frame 12");
    EXPECT_EQ(line.at("userInfo"), (nlohmann::json{{"codec", "hevc"}, {"container", "mov"}}));
    EXPECT_EQ(line.at("underlying"), (nlohmann::json::array({{{"domain", "Media"}, {"code", 4}},
                                                             {{"domain", "POSIX"}, {"code", 13}}})));
    EXPECT_TRUE(line.contains("time"));
    EXPECT_FALSE(line.contains("recoverySuggestion"));
}

// Past the bound the file moves to ".1" and older archives shift; the live
// file and the archives kept hold the newest lines, in order.
TEST(JsonLinesRotation, KeepsTheNewestLines) {
    const auto folder = test::makeTempDir("rotation");
    const JsonLinesFileLimits limits{.maxBytes = 600, .archivedFiles = 2};
    AppAnalyticsProvider analytics(folder, limits);
    constexpr int kEvents = 200;
    for (int i = 0; i < kEvents; ++i)
        analytics.logEvent("event", TelemetryParameters{{"index", std::int64_t{i}}});

    const auto file = analytics.filePath();
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".3"));
    std::vector<std::int64_t> kept;
    for (const auto& path :
         {std::filesystem::path(file.string() + ".2"), std::filesystem::path(file.string() + ".1"), file}) {
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_LE(std::filesystem::file_size(path), limits.maxBytes) << path;
        for (const auto& line : readJsonLines(path))
            kept.push_back(line.at("parameters").at("index").get<std::int64_t>());
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), kEvents - 1);
    for (std::size_t i = 1; i < kept.size(); ++i)
        EXPECT_EQ(kept[i], kept[i - 1] + 1) << "a line between the kept files was lost";
    EXPECT_LT(kept.front(), kEvents - 10);
}

// Eight threads at once, through two providers naming the same file: every
// line arrives whole, none is lost.
TEST(JsonLinesConcurrency, EightThreadsLoseAndInterleaveNothing) {
    const auto folder = test::makeTempDir("threads");
    // A bound far above what is written, so every line stays in one file.
    const JsonLinesFileLimits limits{.maxBytes = 64'000'000};
    AppAnalyticsProvider first(folder, limits), second(folder, limits);
    constexpr int kThreads = 8, kPerThread = 400;
    const std::string padding(300, 'x');
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            auto& provider = t % 2 ? first : second;
            for (int i = 0; i < kPerThread; ++i)
                provider.logEvent("threaded", TelemetryParameters{{"thread", std::int64_t{t}},
                                                                  {"index", std::int64_t{i}},
                                                                  {"padding", padding}});
        });
    for (auto& thread : threads)
        thread.join();

    const auto lines = readJsonLines(first.filePath());
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kPerThread));
    std::set<std::pair<std::int64_t, std::int64_t>> seen;
    for (const auto& line : lines) {
        ASSERT_TRUE(line.is_object()) << "a torn or interleaved line";
        const auto& parameters = line.at("parameters");
        seen.emplace(parameters.at("thread").get<std::int64_t>(), parameters.at("index").get<std::int64_t>());
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kPerThread));
}

// A Caches folder that cannot hold the telemetry folder (here a plain file
// stands where the folder would be, which holds also for root): the lines
// are dropped and nothing reaches the caller.
TEST(JsonLinesFailure, UnwritableCachesDropsLinesQuietly) {
    const auto caches = test::testHome() / "Library/Caches";
    std::filesystem::create_directories(caches);
    // An earlier test of this process may have made the folder.
    std::filesystem::remove_all(caches / "Telemetry");
    std::ofstream(caches / "Telemetry") << "not a folder";

    TelemetryService service(
        {std::make_shared<AppAnalyticsProvider>(), std::make_shared<AdEventsAnalyticsProvider>()},
        {std::make_shared<CrashReportsProvider>()}, {});
    EXPECT_NO_THROW({
        for (int i = 0; i < 3; ++i) {
            service.logEvent("lost", TelemetryParameters{{"i", std::int64_t{i}}});
            service.recordError(Error{"Test", 1, "lost"});
        }
    });
    EXPECT_TRUE(std::filesystem::is_regular_file(caches / "Telemetry"));
    EXPECT_EQ(test::countLines(caches / "Telemetry"), 1u);
}

} // namespace
} // namespace velisto
