/*
 * Runs small scenarios against NotificationCenter through one parameterized test: each row carries
 * a name and a function that makes its own centre, registers observers, posts names and compares
 * what ran. The rows pin down observer order, changes to the observer list made during a post,
 * matching by name, and how a Subscription and its centre may outlive each other. Observers report
 * through locals captured by reference, so those locals are declared before the observer is
 * registered. A separate test checks the name strings and the default centre.
 */
#include "Services/Telemetry/NotificationCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto {
namespace {

struct CenterCase {
    std::string name;
    std::function<void()> run;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it when it prints a row;
// without it the row would be shown as raw bytes.
void PrintTo(const CenterCase& row, std::ostream* out) {
    *out << row.name;
}

class NotificationCenterTable : public ::testing::TestWithParam<CenterCase> {};

TEST_P(NotificationCenterTable, Holds) {
    GetParam().run();
}

constexpr std::string_view kRoute = NotificationName::dashboardRouteChanged;
constexpr std::string_view kQuality = NotificationName::previewQualityChanged;

// The last argument names each test after its row, so row names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotificationCenterTable,
    ::testing::Values(CenterCase{"ObserversRunInRegistrationOrder",
                                 [] {
                                     NotificationCenter center;
                                     std::vector<int> calls;
                                     // The handles must be kept: dropping a Subscription ends its
                                     // observation, as the PostWithNoObservers row shows. The
                                     // vector also relocates its elements as it grows, so a
                                     // registration has to survive a move of its handle.
                                     std::vector<Subscription> subscriptions;
                                     for (int i = 0; i < 4; ++i)
                                         subscriptions.push_back(
                                             center.observe(kRoute, [&calls, i] { calls.push_back(i); }));
                                     center.post(kRoute);
                                     center.post(kRoute);
                                     // Two posts to four observers give 0 to 3 twice, so an
                                     // observer stays registered after it has run and the order
                                     // does not change between posts.
                                     EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
                                 }},
                      CenterCase{"CancellingInsideACallback",
                                 [] {
                                     NotificationCenter center;
                                     std::vector<std::string> calls;
                                     // Declared empty up front because the first observer refers
                                     // to it, while the real registration must come after that
                                     // observer to have a later turn.
                                     Subscription second;
                                     std::optional<Subscription> added;
                                     Subscription first = center.observe(kRoute, [&] {
                                         calls.push_back("first");
                                         second.cancel();
                                         // Registers once only. The second post runs this callback
                                         // again, and assigning anew would replace the handle and
                                         // end the earlier registration.
                                         if (!added)
                                             added =
                                                 center.observe(kRoute, [&] { calls.push_back("added"); });
                                     });
                                     second = center.observe(kRoute, [&] { calls.push_back("second"); });
                                     Subscription self;
                                     // The callback reaches its own handle by reference, so the
                                     // assignment has to be finished before the first post runs
                                     // it.
                                     self = center.observe(kRoute, [&] {
                                         calls.push_back("self");
                                         self.cancel();
                                     });
                                     center.post(kRoute);
                                     // In the first post "first" cancels "second" before its turn,
                                     // so it is skipped at once. "added" joins during the post and
                                     // has to wait for the next one, while "self" still completes
                                     // the call in which it cancels itself.
                                     EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
                                     calls.clear();
                                     center.post(kRoute);
                                     // Now "second" and "self" are gone and "added" takes part.
                                     // "first" cancels an already cancelled handle here, which
                                     // must do no harm.
                                     EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
                                 }},
                      CenterCase{"NamesAreKeptApart",
                                 [] {
                                     NotificationCenter center;
                                     int route = 0, quality = 0;
                                     auto a = center.observe(kRoute, [&] { ++route; });
                                     auto b = center.observe(kQuality, [&] { ++quality; });
                                     center.post(kQuality);
                                     center.post(NotificationName::highlightsShadowsPathChanged);
                                     // This name begins with the whole route name, so a centre
                                     // that matched by prefix would raise the route count and fail
                                     // the check below.
                                     center.post("Velisto.dashboardRouteChanged.other");
                                     EXPECT_EQ(route, 0);
                                     EXPECT_EQ(quality, 1);
                                     center.post(kRoute);
                                     EXPECT_EQ(route, 1);
                                 }},
                      CenterCase{"PostWithNoObservers",
                                 [] {
                                     NotificationCenter center;
                                     center.post(kRoute);
                                     {
                                         // The inner scope destroys the handle without a call to
                                         // cancel(), so its destructor alone has to remove the
                                         // observer.
                                         auto gone = center.observe(
                                             kRoute, [] { FAIL() << "cancelled observer ran"; });
                                     }
                                     center.post(kRoute);
                                     EXPECT_EQ(center.observerCount(kRoute), 0u);
                                 }},
                      CenterCase{"SubscriptionOutlivesItsCentre",
                                 [] {
                                     // Declared outside the block so that it is still alive when
                                     // the centre is destroyed.
                                     Subscription kept;
                                     {
                                         NotificationCenter center;
                                         kept = center.observe(kRoute, [] {});
                                         EXPECT_EQ(center.observerCount(kRoute), 1u);
                                     }
                                     // The end of the centre does not flip the handle: it stays
                                     // active until cancel() is called, and that call must work
                                     // without touching the destroyed centre.
                                     EXPECT_TRUE(kept.isActive());
                                     kept.cancel();
                                     EXPECT_FALSE(kept.isActive());
                                 }}),
    [](const ::testing::TestParamInfo<CenterCase>& info) { return info.param.name; });

TEST(NotificationCenter, NamesAndDefaultCentre) {
    EXPECT_EQ(NotificationName::dashboardRouteChanged, "Velisto.dashboardRouteChanged");
    EXPECT_EQ(NotificationName::previewQualityChanged, "Velisto.previewQualityChanged");
    EXPECT_EQ(NotificationName::highlightsShadowsPathChanged, "Velisto.highlightsShadowsPathChanged");
    EXPECT_EQ(NotificationName::applicationDidBecomeActive, "Velisto.applicationDidBecomeActive");
    // Two calls must give the same address, otherwise observers and posters that each ask for the
    // default centre would not meet.
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
}

} // namespace
} // namespace velisto
