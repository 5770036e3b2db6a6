/*
 * Checks how colour wheels are walked, both the primaries and the components of the colour grade.
 * A wheel that differs from its default is scrolled to, selected and brought to its target, and
 * unchanged ones are passed over without a pause. For the primaries a final pass then handles what
 * belongs to no wheel. Through walkTools the wheel panels take part only when their option is set.
 */
#include "Features/DebugViews/AutoEdit/Walk/WheelAnimation.h"

#include "WalkFixture.h"

namespace velisto::test {
namespace {

using PW = payload::PrimariesWheels;
using CG = payload::ColorGrading;

// One moved channel is enough to make its wheel count as changed.
std::shared_ptr<EditorFilters> primariesTarget(std::initializer_list<PrimariesSlider> moved) {
    auto target = std::make_shared<EditorFilters>();
    change<PW>(*target, FilterProperty::primariesWheels, [&](PW& v) {
        for (PrimariesSlider slider : moved)
            moveSlider(v.*slider);
    });
    return target;
}

class WheelAnimationTest : public WalkFixture {
protected:
    // Compares all primaries sliders, including those the target leaves at their defaults, so a
    // wheel moved by mistake fails as well.
    void expectPrimariesAt(const EditorFilters& target) {
        const PW now =
            valueOf<PW>(*host->renderController().currentFilters(), FilterProperty::primariesWheels);
        const PW goal = valueOf<PW>(target, FilterProperty::primariesWheels);
        for (PrimariesSlider slider : primariesWheelsSliders())
            EXPECT_EQ((now.*slider).currentValue, (goal.*slider).currentValue);
    }
};

TEST_F(WheelAnimationTest, OnlyLumMixTakesTheFinalPassAlone) {
    host->openPhoto();
    for (const bool showSliders : {true, false}) {
        // Clears the log so that the counts belong to one round. The store is not reset: in the
        // second round lumMix already has its target value, and the one sweep is still expected.
        host->writes.clear();
        auto target = primariesTarget({&PW::lumMix});
        const double animation = LiveAutoEditRunner::animationDuration(showSliders);
        const double seconds = timed(runner->animatePrimariesWheels(
            target, showSliders, LiveAutoEditRunner::holdDuration(showSliders), animation));
        // lumMix belongs to no wheel, so none is selected and nothing is scrolled to; the final
        // pass does all the work.
        EXPECT_EQ(host->count("primariesWheel"), 0u);
        EXPECT_EQ(host->count("scrollToFilterType"), 0u);
        EXPECT_EQ(host->count("futureEditImageForSlider"), showSliders ? 0u : 1u);
        expectPrimariesAt(*target);
        if (showSliders) { // the animation and the pause after it, nothing before
            EXPECT_NEAR(seconds, 2 * animation, 0.03);
        }
    }
}

TEST_F(WheelAnimationTest, ADefaultWheelIsSkippedWithoutPause) {
    host->openPhoto();
    // Gain and offset have lift and gamma as unchanged neighbours, which would show up in the log
    // or in the first time if they were visited.
    auto target = primariesTarget({&PW::gainR, &PW::offsetB});
    timed(runner->animatePrimariesWheels(target, true, 0.6, 0.4));
    const auto wheels = host->writesOf("primariesWheel");
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[0].value, "gain");
    EXPECT_EQ(wheels[1].value, "offset");
    // Lift and gamma cost nothing: gain shows after the scroll's 0.1 s and 0.3 s.
    EXPECT_NEAR(wheels[0].time, 0.4, 0.01);
    EXPECT_EQ(values("scrollToFilterType"), (std::vector<std::string>{"primariesWheels", "primariesWheels"}));
    expectPrimariesAt(*target);
}

TEST_F(WheelAnimationTest, TheWheelOptionWalksEachChangedColourOfTheColourGrade) {
    host->openPhoto();
    auto target = std::make_shared<EditorFilters>();
    change<CG>(*target, FilterProperty::colorGrade, [](CG& v) {
        v.shadowColor.colorValue = RGB{0.8, 0.9, 1.0};
        v.globalColor.colorValue = RGB{1.0, 0.9, 0.8};
    });
    timed(runner->walkTools(target, {true, true, true}, std::nullopt, 0.6, 0.4));
    // The order is that of the walk: shadow first, global last. The components between them are
    // unchanged and leave no entry.
    EXPECT_EQ(host->selectedColorGradeIDs, (std::vector<std::string>{"Shadow", "Global"}));
    EXPECT_EQ(values("scrollToFilter"), (std::vector<std::string>{"Shadow", "Global"}));
    const CG now = valueOf<CG>(*host->renderController().currentFilters(), FilterProperty::colorGrade);
    EXPECT_EQ(now.shadowColor.colorValue, (RGB{0.8, 0.9, 1.0}));
    EXPECT_EQ(now.globalColor.colorValue, (RGB{1.0, 0.9, 0.8}));
    EXPECT_EQ(values("currentEvent").front(), title(SliderGroup::colorGrade));
}

TEST_F(WheelAnimationTest, WithoutTheOptionTheWheelPanelsAreNotWalked) {
    host->openPhoto();
    auto target = primariesTarget({&PW::gainR});
    change<CG>(*target, FilterProperty::colorGrade, [](CG& v) {
        v.shadowColor.colorValue = RGB{0.8, 0.9, 1.0};
    });
    // Both wheel panels are modified, but the second option is off, so the walk ends at once
    // without a write.
    EXPECT_EQ(timed(runner->walkTools(target, {true, false, true}, std::nullopt, 0.6, 0.4)), 0);
    EXPECT_TRUE(host->writes.empty());
}

TEST_F(WheelAnimationTest, AComponentWalkedTwiceIsAppendedTwice) {
    host->openPhoto();
    auto target = std::make_shared<EditorFilters>();
    change<CG>(*target, FilterProperty::colorGrade, [](CG& v) {
        v.midtoneColor.colorValue = RGB{1, 0.8, 0.8};
    });
    timed(runner->animateColorGradeComponent(&CG::midtoneColor, target, false, 0.4, 0.2));
    timed(runner->animateColorGradeComponent(&CG::midtoneColor, target, false, 0.4, 0.2));
    // The second call finds the colour already at its target and still selects and sweeps it.
    EXPECT_EQ(host->selectedColorGradeIDs, (std::vector<std::string>{"Midtone", "Midtone"}));
    // Hidden sliders: set at once, then swept in.
    EXPECT_EQ(host->count("futureEditImageForSlider"), 2u);
}

} // namespace
} // namespace velisto::test
