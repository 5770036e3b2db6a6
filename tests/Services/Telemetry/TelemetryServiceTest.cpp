/*
 * Checks how TelemetryService spreads calls over its three provider lists, using recorders in
 * place of real providers. A Rig builds a service over a chosen number of recorders and keeps hold
 * of them, so a row can call the service and then inspect what each recorder received. The rows
 * cover event order, absent against empty parameters, error delivery, remote flag lookup and empty
 * lists. The last test leaves the recorders aside and checks the shared instance with its real
 * providers.
 */
#include "Services/Telemetry/TelemetryService.h"
#include "Services/Telemetry/AdEventsAnalyticsProvider.h"
#include "Services/Telemetry/AppAnalyticsProvider.h"
#include "Services/Telemetry/CrashReportsProvider.h"
#include "support/RecordingTelemetryProvider.h"
#include "Services/Telemetry/RemoteSettingsProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace velisto {
namespace {

using Recorder = RecordingTelemetryProvider;

// A service over recorders: `analytics` and `crash` of them in those lists,
// `remote` in the remote-config list, each a distinct recorder.
struct Rig {
    std::vector<std::shared_ptr<Recorder>> analytics, crash, remote;
    std::unique_ptr<TelemetryService> service;

    Rig(int analyticsCount, int crashCount, int remoteCount) {
        // The service takes lists of provider interfaces while the Rig keeps lists of recorders,
        // so two lists are filled side by side.
        TelemetryService::AnalyticsProviders a;
        TelemetryService::CrashProviders c;
        TelemetryService::RemoteConfigProviders r;
        // emplace_back returns the new element, so one statement puts the same recorder in both
        // lists. The Rig and the service then share it, and what the service sends can be read
        // from the Rig.
        for (int i = 0; i < analyticsCount; ++i)
            a.push_back(analytics.emplace_back(std::make_shared<Recorder>()));
        for (int i = 0; i < crashCount; ++i)
            c.push_back(crash.emplace_back(std::make_shared<Recorder>()));
        for (int i = 0; i < remoteCount; ++i)
            r.push_back(remote.emplace_back(std::make_shared<Recorder>()));
        // Created last, because the lists are moved into the service and must be complete by then.
        service = std::make_unique<TelemetryService>(std::move(a), std::move(c), std::move(r));
    }
};

// One scenario with the sizes of the three provider lists; run gets a Rig built to those sizes.
struct ServiceCase {
    std::string name;
    int analytics = 2, crash = 1, remote = 1;
    std::function<void(Rig&)> run;
};

void PrintTo(const ServiceCase& row, std::ostream* out) {
    *out << row.name;
}

class TelemetryServiceTable : public ::testing::TestWithParam<ServiceCase> {};

TEST_P(TelemetryServiceTable, Holds) {
    // A fresh Rig for each row, so recorded events and read counts start from nothing.
    Rig rig(GetParam().analytics, GetParam().crash, GetParam().remote);
    GetParam().run(rig);
}

// The values are given as std::string and std::int64_t explicitly, so that they do not enter as a
// character pointer and a plain int.
const TelemetryParameters kSome{{"lutType", std::string("cube")}, {"itemCount", std::int64_t{3}}};

INSTANTIATE_TEST_SUITE_P(
    Cases, TelemetryServiceTable,
    ::testing::Values(ServiceCase{"AnalyticsBeforeAppEventsForEveryEvent", 2, 1, 1,
                                  [](Rig& rig) {
                                      for (int i = 0; i < 5; ++i)
                                          rig.service->logEvent("event" + std::to_string(i), kSome);
                                      const auto first = rig.analytics[0]->events();
                                      const auto second = rig.analytics[1]->events();
                                      // ASSERT leaves the lambda on a mismatch, so the loop below
                                      // does not index past the end of a shorter list.
                                      ASSERT_EQ(first.size(), 5u);
                                      ASSERT_EQ(second.size(), 5u);
                                      for (std::size_t i = 0; i < first.size(); ++i) {
                                          EXPECT_EQ(first[i].name, second[i].name);
                                          EXPECT_EQ(first[i].parameters, kSome);
                                          // Sequence numbers are compared across recorders. For
                                          // event 0 the first provider must have a lower number
                                          // than the second, so list order is delivery order.
                                          EXPECT_LT(first[i].sequence, second[i].sequence) << first[i].name;
                                          // Ties neighbouring events together: the second provider
                                          // must have received event 0 before the first one
                                          // receives event 1. Delivering all events to one
                                          // provider and then to the next would fail here.
                                          if (i > 0)
                                              EXPECT_LT(second[i - 1].sequence, first[i].sequence);
                                      }
                                  }},
                      ServiceCase{"NoParametersAndEmptyParametersStayApart", 2, 1, 1,
                                  [](Rig& rig) {
                                      // Logged without the argument, which must arrive as an empty
                                      // optional; the next call passes a map with no entries,
                                      // which must arrive as a present but empty one.
                                      rig.service->logEvent("bare");
                                      rig.service->logEvent("empty", TelemetryParameters{});
                                      for (const auto& recorder : rig.analytics) {
                                          const auto events = recorder->events();
                                          ASSERT_EQ(events.size(), 2u);
                                          EXPECT_FALSE(events[0].parameters.has_value());
                                          ASSERT_TRUE(events[1].parameters.has_value());
                                          EXPECT_TRUE(events[1].parameters->empty());
                                      }
                                  }},
                      ServiceCase{"RecordErrorReachesEveryCrashProviderInOrder", 2, 3, 1,
                                  [](Rig& rig) {
                                      const Error error{"Export", 7, "The video could not be written"};
                                      rig.service->recordError(error);
                                      // Each of the three crash recorders must hold exactly one
                                      // equal error, so both a skipped provider and a double
                                      // report would fail.
                                      for (const auto& recorder : rig.crash)
                                          EXPECT_EQ(recorder->errors(), std::vector<Error>{error});
                                      // Errors stay in the crash list and are not also turned into
                                      // analytics events.
                                      for (const auto& recorder : rig.analytics)
                                          EXPECT_TRUE(recorder->events().empty());
                                  }},
                      ServiceCase{"NoRemoteProviderGivesNone", 2, 1, 0,
                                  [](Rig& rig) {
                                      // With no remote provider the answer is none, which a caller
                                      // can tell from a flag that is set to false.
                                      EXPECT_EQ(rig.service->boolForKey("review_on_dashboard"), std::nullopt);
                                      EXPECT_EQ(rig.service->numberForKey("max_batch"), std::nullopt);
                                      // Recorders can answer flag reads too, so zero reads shows
                                      // that the service does not fall back on the other lists.
                                      for (const auto& recorder : rig.analytics)
                                          EXPECT_EQ(recorder->flagReadCount(), 0);
                                      for (const auto& recorder : rig.crash)
                                          EXPECT_EQ(recorder->flagReadCount(), 0);
                                  }},
                      ServiceCase{"OnlyTheFirstRemoteProviderIsAsked", 2, 1, 2,
                                  [](Rig& rig) {
                                      rig.remote[0]->setBool("review_on_dashboard", true);
                                      rig.remote[0]->setNumber("max_batch", 20);
                                      // The second provider holds opposite values, so merging the
                                      // two or preferring the later one would change the answers
                                      // below.
                                      rig.remote[1]->setBool("review_on_dashboard", false);
                                      rig.remote[1]->setNumber("max_batch", 5);
                                      EXPECT_EQ(rig.service->boolForKey("review_on_dashboard"), true);
                                      EXPECT_EQ(rig.service->numberForKey("max_batch"), 20.0);
                                      // An unknown key gives false or 0 here and not none, because
                                      // a provider exists and its answer counts. The second
                                      // provider is not tried as a fallback.
                                      EXPECT_EQ(rig.service->boolForKey("missing"), false);
                                      EXPECT_EQ(rig.service->numberForKey("missing"), 0.0);
                                      // Two reads of known keys and two of "missing" make 4, all
                                      // on the first recorder.
                                      EXPECT_EQ(rig.remote[0]->flagReadCount(), 4);
                                      EXPECT_EQ(rig.remote[1]->flagReadCount(), 0);
                                  }},
                      ServiceCase{"EmptyAnalyticsListIsANoOp", 0, 1, 1,
                                  [](Rig& rig) {
                                      rig.service->logEvent("nobody_listens", kSome);
                                      // With nobody in the analytics list the event is dropped,
                                      // not handed to the crash or remote recorders.
                                      EXPECT_TRUE(rig.crash[0]->events().empty());
                                      EXPECT_TRUE(rig.remote[0]->events().empty());
                                      EXPECT_TRUE(rig.service->analyticsProviders().empty());
                                  }}),
    [](const ::testing::TestParamInfo<ServiceCase>& info) { return info.param.name; });

// The app's service is made once, also when threads race to it, with the
// local providers in their fixed order.
TEST(TelemetryServiceShared, OneInstanceUnderConcurrentFirstUse) {
    constexpr int kThreads = 8;
    // Sized before the threads start, so each one writes its own element and the vector never
    // reallocates under them. No lock is needed.
    std::vector<TelemetryService*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&seen, i] { seen[i] = &TelemetryService::shared(); });
    // All threads are joined before the pointers are read, which makes their writes visible here.
    for (auto& thread : threads)
        thread.join();
    for (auto* service : seen)
        EXPECT_EQ(service, seen.front());

    const TelemetryService& shared = *seen.front();
    EXPECT_EQ(shared.analyticsProviders().size(), 2u);
    EXPECT_EQ(shared.crashProviders().size(), 1u);
    EXPECT_EQ(shared.remoteConfigProviders().size(), 1u);
    // The order matters as well as the types: events go out in list order, so the app's analytics
    // come before the ad events.
    EXPECT_TRUE(std::dynamic_pointer_cast<AppAnalyticsProvider>(shared.analyticsProviders()[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<AdEventsAnalyticsProvider>(shared.analyticsProviders()[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<CrashReportsProvider>(shared.crashProviders()[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<RemoteSettingsProvider>(shared.remoteConfigProviders()[0]));
}

} // namespace
} // namespace velisto
