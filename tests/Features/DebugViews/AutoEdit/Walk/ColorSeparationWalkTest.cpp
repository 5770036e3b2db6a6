/*
 * Checks how the runner walks the colour separation panel against the fake host. A target grade is
 * built with some sliders moved, the runner plays it step by step into the current store, and the
 * tests read the host's log, the virtual time and the store afterwards. Steps whose sliders sit at
 * their defaults cost no time, and a closing pass writes whatever the steps left. The final state
 * is compared exactly, so a walk that ends merely close to its target fails.
 */
#include "Features/DebugViews/AutoEdit/Walk/ColorSeparationWalk.h"

#include "WalkFixture.h"

namespace velisto::test {
namespace {

using CS = payload::ColorSeparation;
using Mode = ColorSeparationDisplayMode;

// "colorSeparationSection" values of the fake host.
const std::string kTarget = "0";
const std::string kMasks = "1";

// Builds a fresh target on each call. The wash is switched on even for an empty list, so
// expectFinished has a value to check that no slider carries.
std::shared_ptr<EditorFilters> separationTarget(std::initializer_list<ColorSeparationSlider> moved) {
    auto target = std::make_shared<EditorFilters>();
    change<CS>(*target, FilterProperty::colorSeparation, [&](CS& v) {
        for (ColorSeparationSlider slider : moved)
            moveSlider(v.*slider);
        v.colorWash = true;
    });
    return target;
}

class ColorSeparationWalkTest : public WalkFixture {
protected:
    // The hold and the animation length both follow from showSliders, so a test picks its timing
    // by that flag alone. Returns virtual seconds. The other two options keep the wheels out and
    // the overlays on.
    double separate(std::shared_ptr<const EditorFilters> target, bool showSliders) {
        return timed(runner->animateColorSeparation(std::move(target), {showSliders, false, true},
                                                    LiveAutoEditRunner::holdDuration(showSliders),
                                                    LiveAutoEditRunner::animationDuration(showSliders)));
    }
    // Every slider, the wash and the mode at the target's values, mask off.
    void expectFinished(const EditorFilters& target) {
        const CS now =
            valueOf<CS>(*host->renderController().currentFilters(), FilterProperty::colorSeparation);
        // Values are compared for exact equality. The mode is the exception: it is checked against
        // maskOff and not against the target, because the walk passes through mask displays and
        // must leave none of them showing.
        const CS goal = valueOf<CS>(target, FilterProperty::colorSeparation);
        for (ColorSeparationSlider slider : colorSeparationSliders())
            EXPECT_EQ((now.*slider).currentValue, (goal.*slider).currentValue);
        EXPECT_EQ(now.colorWash, goal.colorWash);
        EXPECT_EQ(now.displayMode, Mode::maskOff);
    }
};

// Tests the step table alone, without a host. The order counts, both of the steps and of the
// sliders inside step one, since the vectors are compared element by element.
TEST(ColorSeparationSteps, AreFiveThatNeverShowOutputOrMoveTheMethod) {
    const auto steps = colorSeparationSteps();
    ASSERT_EQ(steps.size(), 5u);
    using S = ColorSeparationFilterSection;
    EXPECT_EQ(steps[0].section, S::target);
    EXPECT_EQ(steps[0].displayMode, Mode::targetColor);
    EXPECT_EQ(steps[0].sliders, (std::vector<ColorSeparationSlider>{&CS::targetHue, &CS::targetSaturation}));
    EXPECT_EQ(steps[1].displayMode, Mode::maskOff);
    EXPECT_EQ(steps[2].displayMode, Mode::saturationMask);
    EXPECT_EQ(steps[3].displayMode, Mode::luminanceMask);
    EXPECT_EQ(steps[4].section, S::masks);
    EXPECT_EQ(steps[4].displayMode, Mode::maskOff);
    // separationMethod belongs to no step, so a target that changes it relies on the closing pass
    // to set it.
    for (const auto& step : steps) {
        EXPECT_NE(step.section, S::output);
        EXPECT_EQ(std::count(step.sliders.begin(), step.sliders.end(), &CS::separationMethod), 0);
    }
}

TEST_F(ColorSeparationWalkTest, OnlyTargetHueRunsStepOneThenTheFinishSetsTheRest) {
    host->openPhoto();
    // targetHue is listed in the first step, so the other four have nothing to show. The total of
    // 1.0 s below proves that they are skipped without a pause, as one more step would push it
    // past the 0.02 s tolerance.
    auto target = separationTarget({&CS::targetHue});
    // The finish also sets what no step moves.
    change<CS>(*target, FilterProperty::colorSeparation, [](CS& v) { moveSlider(v.separationMethod); });
    const double seconds = separate(target, false);

    EXPECT_EQ(values("colorSeparationSection"), (std::vector<std::string>{kTarget}));
    // Step 1 shows the target colour and holds: no sweep.
    EXPECT_EQ(host->count("futureEditImageForSlider"), 0u);
    expectFinished(*target);
    // 0.4 s before the step, the 0.4 s hold, the pause after it.
    EXPECT_NEAR(seconds, 0.4 + 0.4 + 0.2, 0.02);
}

TEST_F(ColorSeparationWalkTest, AllDefaultsRunOnlyTheFinish) {
    host->openPhoto();
    auto target = separationTarget({});
    // Puts the working store off the target first: strength is moved and a mask display is on. The
    // target has strength at its default, so the finish has to write defaults back as well and not
    // just the moved sliders.
    change<CS>(*host->renderController().currentFilters(), FilterProperty::colorSeparation, [](CS& v) {
        moveSlider(v.strength);
        v.displayMode = Mode::saturationMask;
    });
    // The target's wash is on, yet no step runs and no time passes: the wash by itself starts
    // none. What remains is a single forced preview refresh.
    EXPECT_EQ(separate(target, false), 0);
    EXPECT_EQ(host->count("colorSeparationSection"), 0u);
    expectFinished(*target);
    EXPECT_EQ(values("refreshPreview"), (std::vector<std::string>{"force"}));
}

TEST_F(ColorSeparationWalkTest, MaskOffStepsWipeAndMaskDisplaysHold) {
    host->openPhoto();
    // These sliders are spread so that each of the five steps has something to do, which the five
    // section writes below confirm.
    auto target =
        separationTarget({&CS::strength, &CS::targetHue, &CS::targetSaturation, &CS::complementaryHue,
                          &CS::highSaturationMask, &CS::luminanceMask, &CS::preserveNeutrals});
    const auto store = host->renderController().currentFilters();
    std::vector<Mode> shown;
    // Each display mode with the number of sweeps begun before it showed.
    std::vector<std::size_t> sweepsBefore;
    // Listens on the store while the walk runs, because the modes in between are gone by the time
    // it returns.
    auto watch = store->onChange(FilterProperty::colorSeparation, [&] {
        const Mode mode = valueOf<CS>(*store, FilterProperty::colorSeparation).displayMode;
        // A step can write the record several times in the same mode, so only a change of mode is
        // noted. This also folds the finish into step five, as both are at maskOff.
        if (shown.empty() || shown.back() != mode) {
            shown.push_back(mode);
            sweepsBefore.push_back(host->count("futureEditImageForSlider"));
        }
    });
    separate(target, false);

    // The section is written once per step even when it stays the same: twice for the target
    // section, then three times for the masks.
    EXPECT_EQ(values("colorSeparationSection"),
              (std::vector<std::string>{kTarget, kTarget, kMasks, kMasks, kMasks}));
    EXPECT_EQ(shown, (std::vector<Mode>{Mode::targetColor, Mode::maskOff, Mode::saturationMask,
                                        Mode::luminanceMask, Mode::maskOff}));
    // Steps 2 and 5 sweep in (the first sweep comes after step 2 showed);
    // the others hold. The split is off afterwards.
    EXPECT_EQ(sweepsBefore, (std::vector<std::size_t>{0, 0, 1, 1, 1}));
    EXPECT_EQ(host->count("futureEditImageForSlider"), 2u);
    EXPECT_FALSE(host->renderController().splitMaskConfig().enabled);
    expectFinished(*target);
}

TEST_F(ColorSeparationWalkTest, ShownSlidersAnimateEachStepWithoutHoldOrSweep) {
    host->openPhoto();
    // The two sliders fall in different steps, one with the mask off and one with a mask display.
    // Both are animated alike here, and nothing is written to the split.
    auto target = separationTarget({&CS::strength, &CS::highSaturationMask});
    const double seconds = separate(target, true);
    EXPECT_EQ(host->count("futureEditImageForSlider"), 0u);
    EXPECT_TRUE(host->splitWrites.empty());
    // Two steps, each 0.4 s + the 0.4 s animation + the 0.4 s pause.
    EXPECT_NEAR(seconds, 2 * 1.2, 0.05);
    expectFinished(*target);
}

TEST_F(ColorSeparationWalkTest, ThePanelGetsNoSweepOfTheWalkAndTheWalkEndsAtMaskOff) {
    host->openPhoto();
    auto target = separationTarget({&CS::targetHue});
    // Goes through walkTools this time. Other panels get a sweep there when sliders are hidden,
    // but this one plays its own steps, and a lone targetHue only holds.
    timed(runner->walkTools(target, {false, false, true}, std::nullopt, 0.4, 0.2));
    EXPECT_EQ(host->count("futureEditImageForSlider"), 0u);
    EXPECT_EQ(
        valueOf<CS>(*host->renderController().currentFilters(), FilterProperty::colorSeparation).displayMode,
        Mode::maskOff);
}

TEST_F(ColorSeparationWalkTest, WritesTheSelectedMaskLayer) {
    host->openPhoto();
    MaskLayersRender& stack = host->renderController().maskLayersRender();
    stack.addImageEditLayer();
    // Selecting a mask makes currentFilters return the layer's store. expectFinished therefore
    // reads the layer, while the last check looks at the base grade, which must stay unmodified.
    stack.select(stack.maskLayers().front().masks.back().id);
    auto target = separationTarget({&CS::targetHue, &CS::strength});
    separate(target, false);
    expectFinished(*target);
    EXPECT_FALSE(host->renderController().filters()->isGroupModified(SliderGroup::colorSeparation));
}

TEST_F(ColorSeparationWalkTest, ScrollingWithHiddenSlidersNeitherScrollsNorPauses) {
    // No medium is opened, as scrolling needs none. With hidden sliders the call returns in zero
    // time and writes nothing; otherwise it scrolls to the filter's row and waits 0.1 s.
    EXPECT_EQ(timed(runner->scrollToTool(EditorFilterTypes::bloom, SliderGroup::bloom, false)), 0);
    EXPECT_TRUE(host->writes.empty());
    EXPECT_NEAR(timed(runner->scrollToTool(EditorFilterTypes::bloom, SliderGroup::bloom, true)), 0.1, 0.002);
    EXPECT_EQ(values("scrollToFilterType"), (std::vector<std::string>{"bloomIntensity"}));
}

} // namespace
} // namespace velisto::test
