/*
 * Tests how an action from a panel header is applied to the filter store: the two switches change
 * the store and return a config to report, while the other actions leave it untouched.
 */
#include "GradingTools/Store/ControlUpdates.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using Action = HeaderGroupAction;
using T = EditorFilterTypes;

TEST(ControlUpdates, PanelSwitchDisablesEveryFilterAndReportsTheFirst) {
    EditorFilters store;
    int signals = 0;
    const Subscription counting = store.onDisabledChange([&] { ++signals; });
    const auto update = applyToStore(Action{Action::SetGroupEnabled{false}}, SliderGroup::primaries, store);
    ASSERT_TRUE(update);
    // A single update is returned for the twelve filters switched off, carrying exposure's config
    // as it stands after the change. The store signals once per filter, not once per panel.
    EXPECT_EQ(update->config, store.config(T::exposure));
    EXPECT_FALSE(update->isEditing);
    EXPECT_EQ(store.disabled().size(), 12u);
    EXPECT_EQ(signals, 12);
}

TEST(ControlUpdates, FilterSwitchFlipsOneFilter) {
    EditorFilters store;
    store.setEnabled(false, T::fade);
    // The panel sends true for a disabled filter, false for an enabled one.
    const auto first = applyToStore(Action{Action::SetFilterEnabled{T::fade, !store.isEnabled(T::fade)}},
                                    SliderGroup::details, store);
    EXPECT_TRUE(store.isEnabled(T::fade));
    EXPECT_EQ(first->config, store.config(T::fade));
    applyToStore(Action{Action::SetFilterEnabled{T::fade, !store.isEnabled(T::fade)}}, SliderGroup::details,
                 store);
    EXPECT_FALSE(store.isEnabled(T::fade));
}

TEST(ControlUpdates, OtherActionsLeaveTheStoreAlone) {
    EditorFilters store;
    const auto before = store.snapshot();
    const SliderConfigUpdate carried{store.config(T::grain), true};
    // A config update comes back equal to the one sent and is not written to the store; the three
    // actions below give no update at all.
    EXPECT_EQ(applyToStore(Action{Action::ConfigUpdate{carried}}, SliderGroup::grain, store), carried);
    for (const Action& action :
         {Action{Action::Toggle{}}, Action{Action::ResetAll{}}, Action{Action::ShowInfo{}}}) {
        EXPECT_FALSE(applyToStore(action, SliderGroup::grain, store));
    }
    EXPECT_EQ(store.snapshot(), before);
}

} // namespace
} // namespace velisto
