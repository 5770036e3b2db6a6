/*
 * Checks how a finished grade is split into the render states of a phased video: a raw state
 * followed by one state for each stage. Grade builds a store and a mask layer with values that
 * belong to different phases, makePhasedVideoRenderStates() turns them into states, and the tests
 * look up which filters each state already holds. The states must own their stores, so pointers
 * are compared as well as contents. The last test covers filterTypes(), which flattens slider
 * groups into filter types.
 */
#include "Features/DebugViews/AutoEdit/Phased/PhasedStages.h"
#include "Features/DebugViews/AutoEdit/Phased/PhasedVideoRenderState.h"

#include "GradingTools/Store/FilterProperty.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using Types = EditorFilterTypes;

void setSlider(EditorFilters& store, Types type, double value) {
    store.modify(keyPathByFilterType(type), [&](FilterSliderConfig& record) {
        // A type whose value is not a SliderConfig is skipped silently, so a wrong type shows up
        // only as a failed expectation later.
        if (SliderConfig* slider = record.value.get<SliderConfig>())
            slider->currentValue = value;
    });
}

// Looks at the value alone. A filter that is switched off but has a changed value is not default,
// and the stage tables rely on this: exposure counts as present from state 2 although it is
// disabled there.
bool isDefault(const EditorFilters& store, Types type) {
    return !store.config(type).value.isModified();
}

// A grade touching every phase: a crop, a LUT, exposure (basic), a colour
// grade tint via saturation (colour tone has `hsv`), grain (film), with
// exposure and grain switched off.
struct Grade {
    // Held by shared_ptr like the stores in the states, so a test can compare pointers and tell a
    // copy from the same store.
    std::shared_ptr<EditorFilters> store = std::make_shared<EditorFilters>();
    std::vector<ImageLayers::Container> layers;

    Grade() {
        store->modify(FilterProperty::crop, [](FilterSliderConfig& record) {
            record.value = payload::Crop{.normalizedRect = RectF{{0.1, 0.1}, {0.5, 0.5}}};
        });
        store->modify(FilterProperty::luts, [](FilterSliderConfig& record) {
            payload::Luts luts;
            luts.luts.push_back({});
            luts.luts.back().lut.path = "/nowhere/look.cube";
            record.value = luts;
        });
        setSlider(*store, Types::exposure, 1.5);
        store->modify(FilterProperty::grain, [](FilterSliderConfig& record) {
            record.value.get<payload::Grain>()->grainIntensity.currentValue = 0.6;
        });
        // Switching off leaves the values 1.5 and 0.6 in place, so values and switches can be
        // followed through the stages separately.
        store->setDisabled({Types::exposure, Types::grain});

        ImageLayers::Container layer;
        layer.id = "layer-1";
        layer.layerName = "Sky";
        layer.masks.push_back({.id = "m1", .value = MaskType(NormalizedRadialGradientData{})});
        // A layer that is off must come through each stage still off rather than be dropped.
        layer.isEnabled = false;
        setSlider(*layer.filter, Types::exposure, -1);
        layer.filter->modify(FilterProperty::grain, [](FilterSliderConfig& record) {
            record.value.get<payload::Grain>()->grainIntensity.currentValue = 0.3;
        });
        // Only grain is off in the layer, while the global store also has exposure off, so mixing
        // up the two disabled sets would show.
        layer.filter->setDisabled({Types::grain});
        layers.push_back(layer);
    }
};

TEST(PhasedStatesTest, SixStatesBuildTheGradeUpPhaseByPhase) {
    Grade grade;
    // One raw state plus five stages gives six. The last two arguments turn the captions on and
    // the fake log start off.
    const auto states = makePhasedVideoRenderStates(*grade.store, grade.layers, phasedStages(), true, false);
    ASSERT_EQ(states.size(), 6u);
    const std::vector<std::optional<std::string>> labels{
        "RAW VIDEO", "CST + LUTS", "BASIC ADJUSTMENTS", "COLOR TONE", "FILM ADJUSTMENTS", "FINAL"};
    for (std::size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(states[i].label, labels[i]);
        // Every stage frames the same crop, in stores of its own.
        EXPECT_EQ(states[i].filters->config(Types::crop), grade.store->config(Types::crop));
        // This compares pointers, not contents: even the final state, whose values equal the
        // grade's, needs a store of its own.
        EXPECT_NE(states[i].filters, grade.store);
        ASSERT_EQ(states[i].masks.size(), 1u);
        EXPECT_NE(states[i].masks[0].filter, grade.layers[0].filter);
        EXPECT_EQ(states[i].masks[0].id, "layer-1");
        EXPECT_EQ(states[i].masks[0].layerName, "Sky");
        EXPECT_FALSE(states[i].masks[0].isEnabled);
        EXPECT_EQ(states[i].masks[0].masks, grade.layers[0].masks);
    }
    // The LUT arrives with "CST + LUTS", exposure with the basic phase, grain
    // only with "FILM ADJUSTMENTS".
    const auto hasLut = [&](std::size_t i) { return !isDefault(*states[i].filters, Types::luts); };
    const auto hasExposure = [&](std::size_t i) { return !isDefault(*states[i].filters, Types::exposure); };
    const auto hasGrain = [&](std::size_t i) { return !isDefault(*states[i].filters, Types::grain); };
    const auto layerHasGrain = [&](std::size_t i) {
        return !isDefault(*states[i].masks[0].filter, Types::grain);
    };
    // Indexed by state: 0 raw, 1 CST + LUTS, 2 basic, 3 colour tone, 4 film, 5 final. A row turns
    // true once and stays true, because each stage keeps what the earlier ones brought.
    const std::vector<bool> lut{false, true, true, true, true, true};
    const std::vector<bool> exposure{false, false, true, true, true, true};
    const std::vector<bool> grain{false, false, false, false, true, true};
    for (std::size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hasLut(i), lut[i]);
        EXPECT_EQ(hasExposure(i), exposure[i]);
        EXPECT_EQ(hasGrain(i), grain[i]);
        // The layer's filters arrive in step with the global ones, so both share the grain row.
        EXPECT_EQ(layerHasGrain(i), grain[i]);
        if (i >= 2)
            EXPECT_EQ(states[i].masks[0].filter->config(Types::exposure),
                      grade.layers[0].filter->config(Types::exposure));
        else
            EXPECT_TRUE(isDefault(*states[i].masks[0].filter, Types::exposure));
    }
    // Switched-off filters stay off where the stage holds them, and only there.
    EXPECT_EQ(states[0].filters->disabled(), DisabledFilters{});
    EXPECT_EQ(states[1].filters->disabled(), DisabledFilters{});
    // Grain is switched off in the grade too, but it is not listed here because state 2 does not
    // hold it yet; it joins the set at state 4.
    EXPECT_EQ(states[2].filters->disabled(), DisabledFilters{Types::exposure});
    EXPECT_EQ(states[4].filters->disabled(), (DisabledFilters{Types::exposure, Types::grain}));
    EXPECT_EQ(states[5].filters->disabled(), (DisabledFilters{Types::exposure, Types::grain}));
    // The layer already has its exposure at this point, but that one is switched on, so the set
    // stays empty until grain arrives.
    EXPECT_EQ(states[3].masks[0].filter->disabled(), DisabledFilters{});
    EXPECT_EQ(states[4].masks[0].filter->disabled(), DisabledFilters{Types::grain});
    EXPECT_EQ(states[5].masks[0].filter->disabled(), DisabledFilters{Types::grain});
}

TEST(PhasedStatesTest, FinalIsACopyThatLaterEditsDoNotReach) {
    Grade grade;
    const auto states = makePhasedVideoRenderStates(*grade.store, grade.layers, phasedStages(), true, false);
    const PhasedVideoRenderState& final = states.back();
    for (FilterProperty property : allFilterProperties())
        EXPECT_EQ(final.filters->get(property), grade.store->get(property)) << propertyName(property);
    // A copy of the record, so that the layer edit below cannot change the expected value along
    // with the source.
    const FilterSliderConfig before = final.masks[0].filter->config(Types::exposure);
    // The source goes from 1.5 to -3 and its layer from -1 to 2; a state that shared either store
    // would show the new number.
    setSlider(*grade.store, Types::exposure, -3);
    setSlider(*grade.layers[0].filter, Types::exposure, 2);
    EXPECT_DOUBLE_EQ(final.filters->config(Types::exposure).value.sliderValue().currentValue, 1.5);
    EXPECT_EQ(final.masks[0].filter->config(Types::exposure), before);
}

TEST(PhasedStatesTest, CaptionsOffAndFakeLogStart) {
    Grade grade;
    for (bool fakeLog : {false, true}) {
        SCOPED_TRACE(fakeLog);
        const auto states = makePhasedVideoRenderStates(*grade.store, {}, phasedStages(), false, fakeLog);
        ASSERT_EQ(states.size(), 6u);
        for (const auto& state : states) {
            EXPECT_EQ(state.label, std::nullopt);
            EXPECT_TRUE(state.masks.empty());
        }
        const auto transform =
            states[0].filters->config(Types::colorSpaceTransform).value.colorSpaceTransformValue();
        // The grade never touches this filter, so without the fake log the raw state keeps the
        // default payload and the field checks below do not apply.
        if (!fakeLog) {
            EXPECT_EQ(transform, payload::ColorSpaceTransform{});
            continue;
        }
        using CST = payload::ColorSpaceTransform;
        // The conversion runs from display Rec.709 to ARRI LogC3 in Wide Gamut 3, which gives
        // finished footage the flat look of camera log.
        EXPECT_EQ(transform.inputColorSpace, CST::ColorSpace::rec709);
        EXPECT_EQ(transform.inputGamma, CST::Gamma::rec709);
        EXPECT_EQ(transform.outputColorSpace, CST::ColorSpace::arriWideGamut3);
        EXPECT_EQ(transform.outputGamma, CST::Gamma::arriLogC3);
        EXPECT_EQ(transform.timelineColorSpace, CST::ColorSpace::daVinciWideGamut);
        EXPECT_EQ(transform.timelineGamma, CST::Gamma::daVinciIntermediate);
        EXPECT_EQ(transform.toneMapping, std::nullopt);
        // Only the raw stage starts from fake log; the phases use the grade's own.
        EXPECT_TRUE(isDefault(*states[1].filters, Types::colorSpaceTransform));
    }
}

TEST(PhasedStatesTest, FilterTypesOfPanelsKeepTheFirstOccurrence) {
    const SliderGroup groups[] = {SliderGroup::luts, SliderGroup::colorSpaceTransform, SliderGroup::luts};
    // The second luts adds nothing and does not move the first, so the result follows the order of
    // the panels, not a sorted one.
    EXPECT_EQ(filterTypes(groups), (std::vector<Types>{Types::luts, Types::colorSpaceTransform}));
    EXPECT_TRUE(filterTypes(std::span<const SliderGroup>{}).empty());
}

} // namespace
} // namespace velisto
