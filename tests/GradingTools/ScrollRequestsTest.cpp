/*
 * Checks the three process-wide channels that carry scroll requests as strings: each is a single
 * shared object, and a sent value reaches only those subscribed to that channel at that moment.
 */
#include "GradingTools/Store/ScrollRequests.h"

#include <gtest/gtest.h>

#include <vector>

namespace velisto {
namespace {

TEST(ScrollRequests, ThreeProcessWideChannels) {
    EXPECT_EQ(&scrollToGroupSubject(), &scrollToGroupSubject());
    // Compared as untyped addresses, so the check does not depend on the channels having the same
    // type.
    EXPECT_NE(static_cast<const void*>(&scrollToGroupSubject()), &scrollToFilterTypeSubject());
    EXPECT_NE(static_cast<const void*>(&scrollToFilterTypeSubject()), &scrollToFilterSubject());
}

TEST(ScrollRequests, DeliverToPresentSubscribersOfTheirChannelOnly) {
    scrollToGroupSubject().send("Light"); // nobody listens: lost

    // Declared before the subscriptions, so the vectors outlive the callbacks that write to them.
    std::vector<std::string> groups, groupsToo, types, sliders;
    const Subscription a =
        scrollToGroupSubject().subscribe([&](const std::string& v) { groups.push_back(v); });
    const Subscription b =
        scrollToGroupSubject().subscribe([&](const std::string& v) { groupsToo.push_back(v); });
    const Subscription c =
        scrollToFilterTypeSubject().subscribe([&](const std::string& v) { types.push_back(v); });
    const Subscription d =
        scrollToFilterSubject().subscribe([&](const std::string& v) { sliders.push_back(v); });

    scrollToGroupSubject().send("Color Shift");
    // A name that matches no panel is delivered like any other; the channel does not check what it
    // carries.
    scrollToGroupSubject().send("no such panel");
    scrollToFilterSubject().send("Midtone");

    EXPECT_EQ(groups, (std::vector<std::string>{"Color Shift", "no such panel"}));
    EXPECT_EQ(groupsToo, groups);
    EXPECT_TRUE(types.empty());
    EXPECT_EQ(sliders, (std::vector<std::string>{"Midtone"}));
}

} // namespace
} // namespace velisto
