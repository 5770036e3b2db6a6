/*
 * Checks the functions that connect a filter record to the panel that edits it: which panel kind a
 * value case gets, how typed adapters read and write the payload inside a record, and which header
 * actions are reported. The adapter tests run on local records reached through bindingTo, with
 * Sent collecting the actions, so no view or store is needed. Case adapters write silently and
 * leave reporting to editReporter, while lookup adapters write and report in one step.
 */
#include "Views/FilterControls/FilterPanelDispatch.h"

#include "GradingTools/Values/AutoEditSliderType.h"
#include "TuCommon/Views/FilterSliderEnvironment.h"

#include <gtest/gtest.h>

#include <set>
#include <variant>

namespace velisto {
namespace {

using C = EditorFilterValue::Case;

// A binding over a record held by the test.
FilterBinding bindingTo(FilterSliderConfig& record) {
    // The getter returns a copy and the setter replaces the whole record, so an adapter has to
    // read, change and write back to keep the other fields. The record must outlive the binding.
    return {[&record] { return record; }, [&record](const FilterSliderConfig& value) { record = value; }};
}

struct Sent {
    std::vector<HeaderGroupAction> actions;
    GroupActionHandler handler() {
        return [this](const HeaderGroupAction& action) { actions.push_back(action); };
    }
};

TEST(FilterPanelDispatch, EveryCaseHasItsPanelAndAnAdapterThatKeepsTheRecordsIdentity) {
    std::set<C> seen;
    for (const auto& [type, original] : defaultFilterSliderConfigs()) {
        const C kind = original.value.kind();
        // The kinds met are counted against caseCount after the loop, so a case that no default
        // record uses makes the test fail.
        seen.insert(kind);
        SCOPED_TRACE(rawValue(type));
        const FilterPanelSlot slot = panelSlot(kind, false);
        EXPECT_EQ(slot.kind.empty(), kind == C::crop);

        // std::visit calls the lambda with the concrete payload type as P, so each record is
        // tested with the adapter of its own case.
        std::visit(
            [&, type = type, original = original]<class P>(const P& payload) {
                FilterSliderConfig record = original;
                Binding<P> adapter = caseAdapter<P>(bindingTo(record));
                EXPECT_TRUE(adapter.get() == payload);
                // Writing the payload it already holds must change nothing in the record, id and
                // type included.
                adapter.set(payload);
                EXPECT_EQ(record, original);

                // Another case in the record: a fallback of the record's own
                // type, the same at every read.
                FilterSliderConfig wrong = original;
                // The value must be of a foreign case for every record: Crop normally, and a
                // slider for the crop record itself, for which Crop would be no mismatch.
                wrong.value = kind == C::crop ? EditorFilterValue(SliderConfig(AdjustmentType::exposure))
                                              : EditorFilterValue(EditorFilterValue::Crop{});
                Binding<P> fallback = caseAdapter<P>(bindingTo(wrong));
                const P first = fallback.get();
                EXPECT_TRUE(first == fallback.get());
                EXPECT_TRUE(first == payloadOrFallback<P>(defaultFilterSliderConfig(type)));
                // Writing the fallback repairs the record: it takes its proper case again while id
                // and type stay.
                fallback.set(first);
                EXPECT_EQ(wrong.id, original.id);
                EXPECT_EQ(wrong.type, type);
                EXPECT_EQ(wrong.value.kind(), kind);
            },
            original.value.payload());
    }
    EXPECT_EQ(seen.size(), EditorFilterValue::caseCount);
    EXPECT_EQ(panelSlot(C::colorGrade, true).kind, "ColorGradeFilterSliderSmall");
    EXPECT_EQ(panelSlot(C::colorGrade, false), (FilterPanelSlot{"ColorGradeFilterSlider", false, 0, 4}));
    EXPECT_EQ(panelSlot(C::rgbMixer, false).topPadding, 4);
}

TEST(FilterPanelDispatch, TheSliderAdapterWritesOnlyTheCurrentValue) {
    FilterSliderConfig record = defaultFilterSliderConfig(EditorFilterTypes::contrast);
    const SliderConfig stored = *record.value.get<SliderConfig>();
    // Carries its own type, bounds and colour as well, so that anything copied besides the 0.4
    // shows up in the comparison of the whole config below.
    SliderConfig written(AdjustmentType::exposure);
    written.currentValue = 0.4;
    written.bounds = {-9, 9};
    written.colorValue = RGB{1, 0, 0};
    caseAdapter<SliderConfig>(bindingTo(record)).set(written);
    SliderConfig expected = stored;
    expected.currentValue = 0.4;
    EXPECT_EQ(*record.value.get<SliderConfig>(), expected);

    // A record that lost its case takes its own type's default, not exposure.
    record.value = EditorFilterValue::Crop{};
    caseAdapter<SliderConfig>(bindingTo(record)).set(written);
    ASSERT_TRUE(record.value.get<SliderConfig>());
    EXPECT_EQ(record.value.get<SliderConfig>()->type, AdjustmentType::contrast);
    EXPECT_DOUBLE_EQ(record.value.get<SliderConfig>()->currentValue, 0.4);
}

TEST(FilterPanelDispatch, ReporterEnableActionGroupSwitchAndLookupAdapter) {
    Sent sent;
    FilterSliderConfig record = defaultFilterSliderConfig(EditorFilterTypes::bloom);
    FilterBinding binding = bindingTo(record);
    auto bloom = caseAdapter<EditorFilterValue::BloomV2>(binding);
    auto edited = bloom.get();
    edited.intensity.currentValue = 0.7;
    bloom.set(edited);
    EXPECT_TRUE(sent.actions.empty()); // writes report nothing
    // The update carries the record as the binding gives it now, the 0.7 just written included,
    // plus the flag passed in.
    editReporter(binding, sent.handler())(true);
    ASSERT_EQ(sent.actions.size(), 1u);
    EXPECT_EQ(sent.actions[0], (HeaderGroupAction{HeaderGroupAction::ConfigUpdate{{record, true}}}));

    sent.actions.clear();
    // The second argument holds the filters that are switched off. Exposure is in it, so the
    // action switches it on; with an empty set the next call switches it off.
    filterEnableAction(EditorFilterTypes::exposure, {EditorFilterTypes::exposure}, sent.handler())();
    filterEnableAction(EditorFilterTypes::exposure, {}, sent.handler())();
    EXPECT_EQ(sent.actions, (std::vector<HeaderGroupAction>{
                                {HeaderGroupAction::SetFilterEnabled{EditorFilterTypes::exposure, true}},
                                {HeaderGroupAction::SetFilterEnabled{EditorFilterTypes::exposure, false}}}));

    sent.actions.clear();
    for (SliderGroup group : {SliderGroup::textures, SliderGroup::toneCurves, SliderGroup::resolveCurves})
        runGroupSwitch(group, {true, true, true}, sent.handler());
    EXPECT_TRUE(sent.actions.empty());
    // The second flag is the group's present enabled state, and the action asks for the opposite:
    // true sends false, false sends true.
    runGroupSwitch(SliderGroup::bloom, {false, true, false}, sent.handler());
    runGroupSwitch(SliderGroup::bloom, {false, false, false}, sent.handler());
    EXPECT_EQ(sent.actions, (std::vector<HeaderGroupAction>{{HeaderGroupAction::SetGroupEnabled{false}},
                                                            {HeaderGroupAction::SetGroupEnabled{true}}}));

    // Two records of one case: the first is read and written, one report.
    sent.actions.clear();
    FilterSliderConfig firstCurves = defaultFilterSliderConfig(EditorFilterTypes::toneCurves);
    FilterSliderConfig secondCurves = defaultFilterSliderConfig(EditorFilterTypes::toneCurves);
    secondCurves.id = "second";
    FilterSliderConfig grain = defaultFilterSliderConfig(EditorFilterTypes::grain);
    // The grain record comes first but holds another case, so the search passes over it and stops
    // at firstCurves.
    auto lookup = lookupAdapter<EditorFilterValue::ToneCurves>(
        {bindingTo(grain), bindingTo(firstCurves), bindingTo(secondCurves)}, sent.handler());
    EditorFilterValue::ToneCurves curves = lookup.get();
    EXPECT_TRUE(curves == *firstCurves.value.get<EditorFilterValue::ToneCurves>());
    curves.selectedChannel = EditorFilterValue::ToneCurves::CurveType::red;
    lookup.set(curves);
    EXPECT_TRUE(*firstCurves.value.get<EditorFilterValue::ToneCurves>() == curves);
    EXPECT_FALSE(*secondCurves.value.get<EditorFilterValue::ToneCurves>() == curves);
    EXPECT_EQ(sent.actions,
              (std::vector<HeaderGroupAction>{{HeaderGroupAction::ConfigUpdate{{firstCurves, false}}}}));
    // No record of the case: the family default, and writes go nowhere.
    sent.actions.clear();
    auto none = lookupAdapter<EditorFilterValue::ToneCurves>({bindingTo(grain)}, sent.handler());
    none.set(curves);
    EXPECT_TRUE(sent.actions.empty());
}

TEST(FilterPanelDispatch, TitleWeightAndHeaderLayout) {
    // The flags are open, enabled and changed: heavy means closed, enabled and changed all at
    // once, and each of the other two lines breaks one condition.
    EXPECT_TRUE(groupTitleIsHeavy({false, true, true}));
    EXPECT_FALSE(groupTitleIsHeavy({true, true, true}));
    EXPECT_FALSE(groupTitleIsHeavy({false, true, false}));

    struct Case {
        bool title, menu, info, padding, overflow;
        HeaderLayout expected;
    };
    // In the third case overflow is asked for but the menu is off, and the fourth expected flag is
    // false: overflow needs the menu. The last two cases differ in padding alone, which turns on
    // just the sixth flag.
    const Case cases[] = {
        {true, true, false, false, true, {true, true, true, true, false, true}}, // the default
        {true, true, true, false, false, {true, true, true, false, true, true}},
        {true, false, false, false, true, {true, true, false, false, false, true}},
        {false, false, false, false, true, {false, false, false, false, false, false}},
        {false, false, false, true, true, {false, false, false, false, false, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(headerLayout(c.title, c.menu, c.info, c.padding, c.overflow), c.expected);

    EXPECT_EQ(headerAccessoryKind(SliderGroup::toneCurves), "ToneCurveFilterSliderPresetsView");
    EXPECT_EQ(headerAccessoryKind(SliderGroup::luts), "LUTSortMenuView");
    EXPECT_EQ(headerAccessoryKind(SliderGroup::colorSeparation), "ColorSeparationDisplayModeMenu");
    EXPECT_EQ(headerAccessoryKind(SliderGroup::technicolor3Strip), "Technicolor3StripPresetsView");
    EXPECT_EQ(headerAccessoryKind(SliderGroup::bloom), "");
}

TEST(FilterPanelDispatch, EnvironmentDefaults) {
    const FilterSliderEnvironment::Values values;
    EXPECT_EQ(values.headerElements, FilterSliderEnvironment::HeaderElements(
                                         FilterSliderHeaderElement::Title | FilterSliderHeaderElement::Menu));
    EXPECT_FALSE(values.showsHeaderPadding);
    EXPECT_FALSE(values.colorGradeUsesCompactStyle);
    EXPECT_TRUE(values.colorGradeAllowsMultipleOpen);
    EXPECT_EQ(values.colorGradeRadius, 200);
}

TEST(FilterPanelDispatch, NoTwoSliderRowsOfTheGroupsShareAnIdentity) {
    std::set<std::string_view> identities;
    for (SliderGroup group : allCases<SliderGroup>())
        for (EditorFilterTypes type : filterTypes(group)) {
            const FilterSliderConfig record = defaultFilterSliderConfig(type);
            // Records whose value is not a single slider are passed over. insert gives second as
            // false for an identity already seen, so the message names the later of two clashing
            // filters.
            if (const SliderConfig* slider = record.value.get<SliderConfig>())
                EXPECT_TRUE(identities.insert(rawValue(autoEditKeyOrExposure(slider->type))).second)
                    << rawValue(type);
        }
    // Without a lower bound the test would also pass if the loop met no slider at all.
    EXPECT_GE(identities.size(), 20u);
}

} // namespace
} // namespace velisto
