/*
 * Exercises the path from an EditorFilters store through its snapshots to a reader on another
 * thread. Edits go in with set() or setEnabled(), snapshot() hands out the current state, and a
 * FilterSnapshotChannel carries it to the thread that calls latest(). A snapshot taken earlier
 * keeps its values, and records that an edit did not touch are shared between the old and the new
 * one.
 */
#include "GradingTools/Store/EditorFilters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace velisto {
namespace {

using P = FilterProperty;
using T = EditorFilterTypes;

// Changes its by-value parameter, so the store sees nothing until the result is passed to set().
// std::get throws if the payload holds something other than a SliderConfig.
FilterSliderConfig moved(FilterSliderConfig record, double position) {
    std::get<SliderConfig>(record.value.payload()).currentValue = position;
    return record;
}

double position(const FilterSliderConfig& record) {
    return std::get<SliderConfig>(record.value.payload()).currentValue;
}

TEST(FilterSnapshot, SharesUnchangedRecordsAndKeepsOldValues) {
    EditorFilters store;
    const auto before = store.snapshot();
    EXPECT_EQ(store.snapshot(), before); // nothing changed: the same snapshot
    // The type hsv and the property hsl lead to the same record.
    EXPECT_EQ(before->config(T::hsv), store.get(P::hsl));

    store.set(P::exposure, moved(store.get(P::exposure), 0.75));
    const auto after = store.snapshot();
    ASSERT_NE(after, before);
    EXPECT_EQ(position(before->record(P::exposure)), 0.0);
    EXPECT_EQ(position(after->record(P::exposure)), 0.75);
    for (const FilterProperty property : allFilterProperties()) {
        EXPECT_EQ(after->sharesRecord(*before, property), property != P::exposure) << propertyName(property);
    }

    store.setEnabled(false, T::grain);
    EXPECT_FALSE(store.snapshot()->isEnabled(T::grain));
    EXPECT_TRUE(after->isEnabled(T::grain));
}

TEST(FilterSnapshot, EitherDisabledRuleCanBeApplied) {
    EditorFilters store;
    store.set(P::exposure, moved(store.get(P::exposure), 0.5));
    store.set(P::contrast, moved(store.get(P::contrast), 0.5));
    store.setEnabled(false, T::exposure);
    store.setEnabled(false, T::contrast);
    const auto snapshot = store.snapshot();

    // Only the listed types that are disabled take their cached default.
    const T listed[] = {T::exposure, T::highlights};
    // Highlights is listed but still enabled, so its record stays shared. Contrast is disabled but
    // not listed, so it keeps 0.5.
    const FilterSnapshot rendered = snapshot->withDefaultsForDisabled(listed);
    EXPECT_EQ(rendered.config(T::exposure), defaultFilterSliderConfig(T::exposure));
    EXPECT_EQ(position(rendered.config(T::contrast)), 0.5);
    EXPECT_TRUE(rendered.sharesRecord(*snapshot, P::highlights));
    EXPECT_EQ(position(snapshot->config(T::exposure)), 0.5);
}

TEST(FilterSnapshot, RenderThreadReadsPublishedSnapshotsWhileTheStoreChanges) {
    EditorFilters store;
    FilterSnapshotChannel channel;
    channel.publish(store.snapshot());
    // Publishing hangs on exposure alone, and the loop below writes contrast first, so a snapshot
    // goes out once both halves of the pair are in place. Swapping the two writes would publish a
    // new exposure with the old contrast.
    const Subscription republish = store.onChange(P::exposure, [&] { channel.publish(store.snapshot()); });

    std::atomic<bool> done = false;
    std::atomic<int> inconsistent = 0;
    std::thread renderer([&] {
        while (!done) {
            const auto snapshot = channel.latest();
            // Each snapshot is whole: its two sliders were written as a pair.
            const double exposure = position(snapshot->record(P::exposure));
            const double contrast = position(snapshot->record(P::contrast));
            if (exposure != -contrast) {
                ++inconsistent;
            }
        }
    });
    for (int i = 1; i <= 2000; ++i) {
        // Cycles through 0.01 to 0.99 and back to 0. The last pass gives 2000 % 100 = 0, hence the
        // final exposure of 0.0 expected below.
        const double value = (i % 100) / 100.0;
        store.set(P::contrast, moved(store.get(P::contrast), -value));
        store.set(P::exposure, moved(store.get(P::exposure), value));
    }
    // Has to precede join(), or the renderer would never leave its loop.
    done = true;
    renderer.join();
    EXPECT_EQ(inconsistent, 0);
    EXPECT_EQ(position(channel.latest()->record(P::exposure)), 0.0);
}

} // namespace
} // namespace velisto
