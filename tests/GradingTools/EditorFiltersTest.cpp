/*
 * Checks the store that keeps one record per filter property and the set of disabled filters, and
 * above all when it signals a change. ChangeCounter subscribes to every slot and counts signals,
 * while ObservationScope shows which reads are tracked. Writes through set() and setDisabled() are
 * compared first and skipped when equal; modify(), modifyDisabled() and setEnabled() signal
 * regardless. The later tests apply the same rules through bindings and whole slider groups.
 */
#include "GradingTools/Store/EditorFilters.h"
#include "GradingTools/Store/ObservationScope.h"

#include "ValueInspection.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <stdexcept>

namespace velisto {
namespace {

using P = FilterProperty;
using T = EditorFilterTypes;

// Counts the change signals of every property of a store.
class ChangeCounter {
public:
    // Subscribes to each property slot and to the disabled set, whose slot is the last one; hence
    // the <= in the loop. The callbacks capture this, so a counter must stay where it was
    // constructed.
    explicit ChangeCounter(const EditorFilters& store) {
        for (std::size_t slot = 0; slot <= EditorFilters::disabledSlot; ++slot) {
            m_subscriptions.add(store.onSlotChange(slot, [this, slot] { ++m_counts[slot]; }));
        }
    }
    // The numeric value of a property is its slot number.
    int count(FilterProperty property) const { return m_counts[static_cast<std::size_t>(property)]; }
    int disabledCount() const { return m_counts[EditorFilters::disabledSlot]; }
    int total() const {
        int sum = 0;
        for (const int count : m_counts) {
            sum += count;
        }
        return sum;
    }

private:
    std::array<int, EditorFilters::disabledSlot + 1> m_counts{};
    // Declared after m_counts and therefore destroyed before it, so the callbacks' target outlives
    // the bag.
    SubscriptionBag m_subscriptions;
};

// Takes the record by value and changes only the slider position, so all ids stay as they were.
// Works for plain slider filters only: std::get throws when the payload is of another kind.
FilterSliderConfig moved(FilterSliderConfig record, double position) {
    std::get<SliderConfig>(record.value.payload()).currentValue = position;
    return record;
}

TEST(EditorFilters, NewStoreHoldsAFreshDefaultRecordPerProperty) {
    const EditorFilters store;
    const EditorFilters other;
    const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    std::set<std::string> ids;
    for (const FilterProperty property : allFilterProperties()) {
        const FilterSliderConfig record = store.get(property);
        SCOPED_TRACE(std::string(propertyName(property)));
        EXPECT_TRUE(std::regex_match(record.id, uuid));
        ids.insert(record.id);
        // Ids of both stores go into one set, so an id shared between stores is noticed as well as
        // one repeated within a store.
        ids.insert(other.get(property).id);
        EXPECT_EQ(record.type, filterType(property));
        EXPECT_EQ(record.value.kind(), valueCase(record.type));
        EXPECT_FALSE(record.value.isModified());
        // Built afresh: the default parameters, but new slider ids.
        const FilterSliderConfig cached = defaultFilterSliderConfig(record.type);
        EXPECT_EQ(test::withoutIds(record.value), test::withoutIds(cached.value));
        EXPECT_NE(record, cached);
        // Filters with several sliders have no single adjustment and skip this check.
        if (const auto adjustment = sliderAdjustment(record.type)) {
            EXPECT_EQ(std::get<SliderConfig>(record.value.payload()).type, *adjustment);
        }
    }
    EXPECT_EQ(ids.size(), 2 * filterPropertyCount);
    EXPECT_TRUE(store.disabled().empty());
}

// The property and the filter type can have different names, as hsl and hsv do, so the lookup
// needs a table. The loop checks that going from type to property and back ends at the same type.
TEST(EditorFilters, LookupByFilterTypeUsesTheStoreTable) {
    const EditorFilters store;
    EXPECT_EQ(store.config(T::hsv), store.get(P::hsl));
    EXPECT_EQ(store.config(T::noiseReducation), store.get(P::noiseReduction));
    EXPECT_EQ(keyPathByFilterType(T::desatch), P::desatch);
    for (const EditorFilterTypes type : allCases<EditorFilterTypes>()) {
        EXPECT_EQ(store.config(type).type, type);
        EXPECT_EQ(filterType(keyPathByFilterType(type)), type);
    }
}

TEST(EditorFilters, EqualWritesAreSkippedAndOthersSignalTheirRecordOnly) {
    EditorFilters store;
    ChangeCounter counter(store);

    const FilterSliderConfig exposure = store.get(P::exposure);
    // True means that the record was accepted, not that anything changed: the write is equal and
    // no signal follows.
    EXPECT_TRUE(store.set(P::exposure, exposure));
    EXPECT_EQ(counter.total(), 0);

    // Only the id differs: a change, and the new id is stored.
    FilterSliderConfig renamed = exposure;
    renamed.id = "9F0C2B6E-52C1-4C3A-9A43-6E3B5A1F0D11";
    store.set(P::exposure, renamed);
    EXPECT_EQ(counter.count(P::exposure), 1);
    EXPECT_EQ(store.get(P::exposure).id, renamed.id);

    // One notification per changed record, none for the others.
    store.set(P::contrast, moved(store.get(P::contrast), 0.3));
    store.set(P::tint, moved(store.get(P::tint), -0.2));
    // Writes back what is already stored, so the tint count stays at 1.
    store.set(P::tint, store.get(P::tint));
    EXPECT_EQ(counter.count(P::contrast), 1);
    EXPECT_EQ(counter.count(P::tint), 1);
    // One signal each for exposure, contrast and tint; the skipped writes add nothing.
    EXPECT_EQ(counter.total(), 3);

    // A fresh default over a record that is already at its default is a change.
    store.set(P::grain, defaultValue(T::grain));
    EXPECT_EQ(counter.count(P::grain), 1);
}

// A record has to fit its property in both type and payload case. set() refuses a bad one before
// any signal and returns false, whereas modify() can judge only after the callback has run.
TEST(EditorFilters, MismatchedRecordsAreRefused) {
    EditorFilters store;
    ChangeCounter counter(store);
    const FilterSliderConfig before = store.get(P::exposure);

    EXPECT_FALSE(store.set(P::exposure, store.get(P::contrast)));
    // Keeps the right type and swaps the payload, so only the check of the case can refuse it.
    FilterSliderConfig wrongCase = before;
    wrongCase.value = EditorFilterValue{payload::Grain{}};
    EXPECT_FALSE(store.set(P::exposure, wrongCase));
    store.modify(P::exposure, [](FilterSliderConfig& record) { record.type = T::contrast; });

    EXPECT_EQ(store.get(P::exposure), before);
    EXPECT_EQ(counter.count(P::exposure), 1); // the modification announced, then was undone
}

TEST(EditorFilters, InPlaceModificationAlwaysSignalsOnce) {
    EditorFilters store;
    ChangeCounter counter(store);
    // The callback changes nothing and a signal still goes out, because modify() does not compare.
    store.modify(P::bloom, [](FilterSliderConfig&) {});
    EXPECT_EQ(counter.count(P::bloom), 1);

    store.modify(P::hsl, [](FilterSliderConfig& record) {
        std::get<HSLFilterCore>(record.value.payload()).inputShift[0] = CIVectorCodableWrapper{{0.1, 1, 1}};
    });
    EXPECT_EQ(counter.count(P::hsl), 1);
    EXPECT_TRUE(store.get(P::hsl).value.isModified());

    // A mutation that fails part-way still ends its announcement and changes nothing.
    const FilterSliderConfig grain = store.get(P::grain);
    EXPECT_THROW(store.modify(P::grain,
                              [](FilterSliderConfig& record) {
                                  // The id is changed before the throw, so the check on the stored
                                  // record shows that a half-done mutation is dropped.
                                  record.id = "changed";
                                  throw std::runtime_error("abandoned");
                              }),
                 std::runtime_error);
    EXPECT_EQ(counter.count(P::grain), 1);
    EXPECT_EQ(store.get(P::grain), grain);
}

TEST(EditorFilters, DisabledSetWritesCompareMembers) {
    EditorFilters store;
    ChangeCounter counter(store);
    store.setDisabled({T::grain, T::bloom});
    EXPECT_EQ(counter.disabledCount(), 1);
    // The same two members in another order are an equal set, so the count stays at 1.
    store.setDisabled({T::bloom, T::grain});
    EXPECT_EQ(counter.disabledCount(), 1);
    store.setDisabled({T::bloom});
    EXPECT_EQ(counter.disabledCount(), 2);
    store.modifyDisabled([](DisabledFilters&) {});
    EXPECT_EQ(counter.disabledCount(), 3);
}

// The subscription is kept outside the block, so the callback still works after the scope has
// closed.
TEST(EditorFilters, ScopesAreToldOfTheirOwnReadsOnly) {
    EditorFilters store;
    int told = 0;
    Subscription subscription;
    {
        ObservationScope scope;
        // Read inside the scope, so that the scope observes them.
        store.get(P::exposure);
        store.config(T::grain);
        subscription = scope.onChange([&told] { ++told; });
        EXPECT_TRUE(scope.hasRead(store, P::exposure));
        EXPECT_TRUE(scope.hasRead(store, P::grain));
        // The disabled set is tracked apart from the records, and reading records does not touch
        // it.
        EXPECT_FALSE(scope.hasReadDisabled(store));
    }
    // Contrast was not read inside the scope, so its change is not reported there.
    store.set(P::contrast, moved(store.get(P::contrast), 0.4));
    store.set(P::exposure, store.get(P::exposure)); // equal: not a change
    // A read-modify-write through the property that leaves the record equal.
    FilterSliderConfig unchanged = store.get(P::grain);
    store.set(P::grain, unchanged);
    EXPECT_EQ(told, 0);
    store.modify(P::grain, [](FilterSliderConfig&) {});
    EXPECT_EQ(told, 1);
    // Exposure was read in the scope, yet the earlier grain signal has already used up the one
    // notification.
    store.set(P::exposure, moved(store.get(P::exposure), 0.5));
    EXPECT_EQ(told, 1); // told once; observing again means tracking again
}

TEST(EditorFilters, EqualWriteRegistersNoAccess) {
    EditorFilters store;
    // Read before the scope opens, so that any access found later comes from set() itself.
    const FilterSliderConfig record = store.get(P::fade);
    ObservationScope scope;
    store.set(P::fade, record);
    // The comparison inside set() must not count as a read; otherwise code that only writes would
    // observe its own target.
    EXPECT_TRUE(scope.accesses().empty());
}

TEST(EditorFilters, BindingsFollowThePanelOrder) {
    auto store = std::make_shared<EditorFilters>();
    const auto light = EditorFilters::bindings(SliderGroup::primaries, store);
    // An ASSERT, because the lines below index up to 11.
    ASSERT_EQ(light.size(), 12u);
    EXPECT_EQ(light[0].get(), store->get(P::exposure));
    EXPECT_EQ(light[11].get(), store->get(P::vibrance));
    const auto shift = EditorFilters::bindings(SliderGroup::hsv, store);
    ASSERT_EQ(shift.size(), 1u);
    EXPECT_EQ(shift[0].get(), store->get(P::hsl));
    EXPECT_EQ(EditorFilters::binding(T::noiseReducation, store).get(), store->get(P::noiseReduction));

    ChangeCounter counter(*store);
    // Writing through a binding follows the rule of set(): an equal record gives no signal.
    light[1].set(light[1].get());
    EXPECT_EQ(counter.total(), 0);
    light[1].set(moved(light[1].get(), 0.25));
    EXPECT_EQ(counter.count(P::contrast), 1);
    EXPECT_EQ(counter.total(), 1);
}

TEST(EditorFilters, GroupModifiedStopsAtTheFirstModifiedFilter) {
    EditorFilters store;
    EXPECT_FALSE(store.isGroupModified(SliderGroup::details));
    store.set(P::clarity, moved(store.get(P::clarity), 0.3));

    ObservationScope scope;
    EXPECT_TRUE(store.isGroupModified(SliderGroup::details));
    // A single access means that the search ended at clarity. An observer therefore depends on no
    // filter beyond the one that decided the answer.
    EXPECT_EQ(scope.accesses().size(), 1u);
    EXPECT_TRUE(scope.hasRead(store, P::clarity));
    EXPECT_FALSE(scope.hasRead(store, P::structure));

    // A disabled filter keeps its record and still counts.
    store.setEnabled(false, T::clarity);
    EXPECT_TRUE(store.isGroupModified(SliderGroup::details));
    EXPECT_DOUBLE_EQ(std::get<SliderConfig>(store.get(P::clarity).value.payload()).currentValue, 0.3);
}

TEST(EditorFilters, EnablingFiltersAndPanels) {
    EditorFilters store;
    ChangeCounter counter(store);
    // The set stays empty, but setEnabled() signals without comparing.
    store.setEnabled(true, T::grain); // not disabled: still one signal
    EXPECT_EQ(counter.disabledCount(), 1);
    EXPECT_TRUE(store.disabled().empty());

    store.setGroupEnabled(false, SliderGroup::details);
    // Six signals on top of the first one, 1 + 6 = 7: the group call signals per filter and not
    // once for the panel.
    EXPECT_EQ(counter.disabledCount(), 7);
    EXPECT_FALSE(store.isGroupEnabled(SliderGroup::details));
    store.setGroupEnabled(false, SliderGroup::details);
    // Everything was disabled already, yet six more signals arrive: 7 + 6 = 13.
    EXPECT_EQ(counter.disabledCount(), 13);

    store.setEnabled(true, T::fade);
    // One enabled filter is enough for the group to count as enabled, although clarity is still
    // off.
    EXPECT_TRUE(store.isGroupEnabled(SliderGroup::details));
    EXPECT_TRUE(store.isEnabled(T::fade));
    EXPECT_FALSE(store.isEnabled(T::clarity));
    EXPECT_TRUE(store.isGroupEnabled(SliderGroup::balance));
}

} // namespace
} // namespace velisto
