/*
 * Covers the walk over the editor's panels: which panels it visits and in what order, the badge it
 * shows, and how each one is brought in. A target grade is compared with defaults, and each
 * modified panel is scrolled to, labelled and then either animated with its sliders shown or set
 * and swept in with them hidden. Records outside the walked panels are left for
 * setUnwalkedRecords, which is called after the walk. The tests read the order of the host's
 * writes and the store that is current at the time. The start time of a walk is checked here too.
 */
#include "Features/DebugViews/AutoEdit/Walk/ToolWalk.h"

#include "WalkFixture.h"

#include <limits>

namespace velisto::test {
namespace {

using G = SliderGroup;

class ToolWalkTest : public WalkFixture {
protected:
    // Hold and animation lengths come from showSliders, so the tests state only the options:
    // sliders shown, wheels included, overlays on. Returns the virtual seconds spent.
    double walk(std::shared_ptr<const EditorFilters> target, AutoEditWalkOptions options,
                std::optional<std::string> prefix = std::nullopt) {
        return timed(runner->walkTools(std::move(target), options, std::move(prefix),
                                       LiveAutoEditRunner::holdDuration(options.showSliders),
                                       LiveAutoEditRunner::animationDuration(options.showSliders)));
    }
    const EditorFilters& working() { return *host->renderController().currentFilters(); }
};

TEST(ToolWalkGroups, AreTheThirteenPanelsOfTheDefaultOrderAndTheWheelsJoinWithTheirOption) {
    const std::vector<G> expected{G::rgbMixer,        G::splitTone2499Log, G::filmSaturation, G::desatch,
                                  G::tetra,           G::lensDistortion,   G::crtEmulation,   G::blanking,
                                  G::colorSeparation, G::colorSlice,       G::diffusion,      G::bloom,
                                  G::printSimulation};
    EXPECT_EQ(LiveAutoEditRunner::autoEditToolGroups(), expected);
    EXPECT_EQ(toolWalkGroups(false), expected);

    // The wheels join at their places in the order; a reordered one is followed.
    std::vector<G> order(defaultOrder().begin(), defaultOrder().end());
    // Reversing the default order gives a sequence that a fixed list could not match by chance.
    std::reverse(order.begin(), order.end());
    std::vector<G> inOrder;
    // Derives the expected result by filtering that order, so the wheels land wherever it places
    // them and not at the end of the list.
    for (const G group : order)
        if (group == G::colorGrade || group == G::primariesWheels ||
            std::find(expected.begin(), expected.end(), group) != expected.end())
            inOrder.push_back(group);
    EXPECT_EQ(toolWalkGroups(true, order), inOrder);
    // Thirteen panels and the two wheel panels. The count fails if the order lacks one of them,
    // which the comparison above would miss, as both sides would drop it.
    EXPECT_EQ(inOrder.size(), 15u);
}

TEST(ToolWalkBadge, IsTheTitleWithOrWithoutPrefixAndNoneWithoutOverlays) {
    EXPECT_EQ(toolWalkBadge(G::bloom, std::nullopt, true), "Bloom");
    EXPECT_EQ(toolWalkBadge(G::bloom, "Layer", true), "Layer \u00B7 Bloom");
    // A prefix does not bring the badge back once overlays are off.
    EXPECT_EQ(toolWalkBadge(G::bloom, "Layer", false), std::nullopt);
}

TEST_F(ToolWalkTest, WalksOnlyTheModifiedPanelsInOrderAndSweepsEachIn) {
    host->openPhoto();
    auto target = bloomAndFilmSaturation();
    // Exposure lies outside the walked panels.
    change<SliderConfig>(*target, FilterProperty::exposure, [](auto& v) { moveSlider(v); });
    walk(target, {false, false, true});

    EXPECT_EQ(values("scrollToGroup"), (std::vector<std::string>{"Film Saturation", "Bloom"}));
    // Each panel writes its title twice and then clears it, so no badge is left between panels or
    // after the last one.
    EXPECT_EQ(values("currentEvent"), (std::vector<std::string>{"Film Saturation", "Film Saturation", "nil",
                                                                "Bloom", "Bloom", "nil"}));
    // One sweep per panel; the split ends off.
    EXPECT_EQ(host->count("futureEditImageForSlider"), 2u);
    ASSERT_FALSE(host->splitWrites.empty());
    EXPECT_FALSE(host->splitWrites.back().second.enabled);

    EXPECT_TRUE(
        valueOf<payload::BloomV2>(working(), FilterProperty::bloom)
            .intensity.valuesEqual(valueOf<payload::BloomV2>(*target, FilterProperty::bloom).intensity));
    EXPECT_TRUE(working().isGroupModified(G::filmSaturation));
    EXPECT_FALSE(working().get(FilterProperty::exposure).value.isModified());

    // The records the walk left are set afterwards; walked ones stay as they are.
    const FilterSliderConfig bloom = working().get(FilterProperty::bloom);
    setUnwalkedRecords(*host, *target);
    EXPECT_EQ(working().get(FilterProperty::exposure).value.sliderValue().currentValue,
              target->get(FilterProperty::exposure).value.sliderValue().currentValue);
    EXPECT_EQ(working().get(FilterProperty::bloom), bloom);
}

TEST_F(ToolWalkTest, BadgesCarryThePrefix) {
    host->openPhoto();
    walk(bloomAndFilmSaturation(), {false, false, true}, "Layer");
    const auto events = values("currentEvent");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "Layer \u00B7 Film Saturation");
    EXPECT_NE(std::find(events.begin(), events.end(), "Layer \u00B7 Bloom"), events.end());
}

TEST_F(ToolWalkTest, OverlaysOffWriteOnlyNil) {
    host->openPhoto();
    walk(bloomAndFilmSaturation(), {false, false, false}, "Layer");
    // Guards the loop below, which would pass without checking anything if no event had been
    // written. With overlays off the walk still clears the badge; it just never sets one.
    ASSERT_FALSE(values("currentEvent").empty());
    for (const std::string& event : values("currentEvent"))
        EXPECT_EQ(event, "nil");
}

TEST_F(ToolWalkTest, ShownSlidersOpenTheBarAnimateAndNeverSweep) {
    host->openPhoto();
    useBar();
    walk(bloomAndFilmSaturation(), {true, false, true});

    // Each panel is opened twice, and the scroll goes to a filter row instead of the group. No
    // split and no sweep are used, because the moving sliders already show the change.
    EXPECT_EQ(values("openSliderGroup"),
              (std::vector<std::string>{"Film Saturation", "Film Saturation", "Bloom", "Bloom"}));
    EXPECT_EQ(values("scrollToFilterType"), (std::vector<std::string>{"filmSaturation", "bloomIntensity"}));
    EXPECT_EQ(host->count("scrollToGroup"), 0u);
    EXPECT_TRUE(host->splitWrites.empty());
    EXPECT_EQ(host->count("futureEditImageForSlider"), 0u);
    // Each 0.4 s animation asks for a still render per frame: 25 each.
    EXPECT_EQ(host->count("requestStillRender"), 50u);
}

TEST_F(ToolWalkTest, HiddenSlidersSelectThePanelThroughTheBarsTransition) {
    host->openPhoto();
    useBar();
    // With a bar present but sliders hidden, the panel is selected in the bar and no slider group
    // is opened.
    walk(bloomAndFilmSaturation(), {false, false, true});
    EXPECT_EQ(values("selectPanel"), (std::vector<std::string>{"Film Saturation", "Bloom"}));
    EXPECT_EQ(host->count("openSliderGroup"), 0u);
    EXPECT_EQ(host->count("scrollToFilterType"), 0u);
}

TEST_F(ToolWalkTest, ATargetWithoutWalkedChangesReturnsAtOnce) {
    host->openPhoto();
    auto target = std::make_shared<EditorFilters>();
    // Exposure alone is modified, which no walked panel covers. The walk therefore takes zero time
    // and writes nothing, not even a cleared badge.
    change<SliderConfig>(*target, FilterProperty::exposure, [](auto& v) { moveSlider(v); });
    EXPECT_EQ(walk(target, {false, false, true}), 0);
    EXPECT_TRUE(host->writes.empty());
}

TEST_F(ToolWalkTest, WritesTheSelectedMaskLayersStore) {
    host->openPhoto();
    MaskLayersRender& stack = host->renderController().maskLayersRender();
    stack.addImageEditLayer();
    ASSERT_EQ(stack.maskLayers().size(), 1u);
    stack.select(stack.maskLayers().front().masks.back().id);
    // Both stores are fetched while the mask is selected, and they must differ, or the checks at
    // the end would look at one store twice.
    const auto base = host->renderController().filters();
    const auto layer = host->renderController().currentFilters();
    ASSERT_NE(base, layer);

    auto target = bloomAndFilmSaturation();
    walk(target, {true, false, true});
    // The second pass must follow the selection as the walk does, so it runs before the base store
    // is checked for stray changes.
    setUnwalkedRecords(*host, *target);
    EXPECT_TRUE(layer->isGroupModified(G::bloom));
    EXPECT_TRUE(layer->isGroupModified(G::filmSaturation));
    EXPECT_FALSE(base->isGroupModified(G::bloom));
    EXPECT_FALSE(base->isGroupModified(G::filmSaturation));
}

TEST_F(ToolWalkTest, StartTimeIsThePlayheadOnlyWithThreeSecondsLeftOfAVideo) {
    // NaN stands for an unknown time or length. It has to give 0, not be passed on as a start
    // time.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        bool video;
        bool player;
        double time;
        double duration;
        int index;
        double expected;
    };
    // The columns follow Case: video, player, time, duration, index, expected. The limit is
    // inclusive: at 7 of 10 exactly 3 s remain and the playhead is kept, while at 7.5 only 2.5 s
    // remain and the walk starts at 0. A photo, a video without a player and an index outside the
    // list also give 0.
    const Case cases[] = {
        {true, true, 4, 10, 0, 4},   {true, true, 7, 10, 0, 7},  {true, true, 7.5, 10, 0, 0},
        {true, true, 0, 10, 0, 0},   {true, false, 4, 10, 0, 0}, {false, true, 4, 10, 0, 0},
        {true, true, nan, 10, 0, 0}, {true, true, 4, nan, 0, 0}, {true, true, 4, 10, 3, 0},
    };
    for (const Case& c : cases) {
        // The list holds one medium, so index 3 in the last case refers to nothing.
        host->media = {c.video ? FakeAutoEditHost::video() : FakeAutoEditHost::photo()};
        host->hasPlayer = c.player;
        host->time = c.time;
        host->mediaDuration = c.duration;
        host->index = c.index;
        EXPECT_EQ(runner->autoEditStartTime(), c.expected) << c.time << " of " << c.duration;
    }
}

} // namespace
} // namespace velisto::test
