#include "Features/DebugViews/AutoEdit/Runner/StepLoop.h"

#include "RunnerFixture.h"

#include <cmath>
#include <limits>

#include "GradingTools/Store/FilterProperty.h"

namespace velisto::test {
namespace {

class StepLoopTest : public RunnerFixture {};

TEST_F(StepLoopTest, WritesNPlusOneFractionsSpacedOverTheDuration) {
    struct Case {
        double duration;
        std::size_t writes;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case c : {Case{0, 1}, Case{0.01, 1}, Case{0.4, 25}, Case{0.6, 37}, Case{1.0, 61}, Case{nan, 1},
                         Case{-1, 1}, Case{inf, 1}}) {
        std::vector<std::pair<double, double>> seen;
        runTask(runSteps(c.duration, [&](double fraction) { seen.emplace_back(host->now(), fraction); }));
        ASSERT_EQ(seen.size(), c.writes) << c.duration;
        EXPECT_EQ(seen.back().second, 1.0) << c.duration;
        const long n = static_cast<long>(c.writes) - 1;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_FALSE(std::isnan(seen[i].second));
            if (n > 0) {
                EXPECT_DOUBLE_EQ(seen[i].second, static_cast<double>(i) / static_cast<double>(n));
                // Pauses of d / n, rounded up to whole milliseconds.
                EXPECT_NEAR(seen[i].first - seen[0].first, c.duration * static_cast<double>(i) / n, 0.001);
            }
        }
        host->writes.clear();
    }
}

} // namespace
} // namespace velisto::test

namespace velisto::test {
namespace {

class ToolStepTest : public RunnerFixture {
protected:
    // Each change of one record of a store, with its time and value.
    struct Watch {
        std::vector<std::pair<double, FilterSliderConfig>> changes;
        Subscription subscription;
    };
    std::unique_ptr<Watch> watch(std::shared_ptr<EditorFilters> store, EditorFilterTypes type) {
        auto w = std::make_unique<Watch>();
        w->subscription = store->onChange(keyPathByFilterType(type), [this, store, type, raw = w.get()] {
            raw->changes.emplace_back(host->now(), store->config(type));
        });
        return w;
    }
    static std::shared_ptr<EditorFilters> exposureTarget(double value) {
        auto target = std::make_shared<EditorFilters>();
        FilterSliderConfig record = target->config(EditorFilterTypes::exposure);
        record.value.get<SliderConfig>()->currentValue = value;
        target->set(keyPathByFilterType(EditorFilterTypes::exposure), record);
        return target;
    }
};

TEST_F(ToolStepTest, SplitSweepWrites37PositionsFromOneToZero) {
    host->openVideo();
    runTask(runner->animateSplitPosition(0, 1, 0.6));
    const auto& w = host->splitWrites;
    ASSERT_EQ(w.size(), 3u + 37u + 1u);
    EXPECT_FALSE(w[0].second.enabled);
    EXPECT_EQ(w[1].second.position, 1.0);
    EXPECT_TRUE(w[2].second.enabled);
    for (std::size_t i = 0; i < 37; ++i) {
        EXPECT_NEAR(w[3 + i].second.position, 1.0 - i / 36.0, 1e-12);
        EXPECT_NEAR(w[3 + i].first - w[3].first, 0.6 * i / 36.0, 0.001);
    }
    EXPECT_NEAR(w[3].first - w[2].first, 0.2, 0.001);
    EXPECT_FALSE(w.back().second.enabled);

    // No whole step: one write of the end position, no NaN.
    host->splitWrites.clear();
    runTask(runner->animateSplitPosition(0, 1, 0.01));
    ASSERT_EQ(host->splitWrites.size(), 5u);
    EXPECT_EQ(host->splitWrites[3].second.position, 0.0);
    // Out-of-range progress rests at an edge.
    host->splitWrites.clear();
    runTask(runner->animateSplitPosition(-1, 2, std::nan("")));
    EXPECT_EQ(host->splitWrites[1].second.position, 1.0);
    EXPECT_EQ(host->splitWrites[3].second.position, 0.0);
}

TEST_F(ToolStepTest, UpdateToolWritesAndRefreshesPerKind) {
    struct Case {
        const char* name;
        double duration;
        std::size_t writes; // n + 1
    };
    const double start = exposureOf(*host->renderController().filters());
    for (const Case c : {Case{"zero", 0, 1}, Case{"under a frame", 0.01, 1}, Case{"0.4", 0.4, 25},
                         Case{"0.6", 0.6, 37}, Case{"1.0", 1.0, 61}}) {
        host->openPhoto();
        auto store = std::make_shared<EditorFilters>();
        host->renderController().setFilters(store);
        auto changes = watch(store, EditorFilterTypes::exposure);
        host->writes.clear();
        runTask(runner->updateTool(EditorFilterTypes::exposure, exposureTarget(1.0), true, c.duration));
        // The first write rewrites the start value, which signals nothing.
        const std::size_t signalled = c.writes == 1 ? 1 : c.writes - 1;
        ASSERT_EQ(changes->changes.size(), signalled) << c.name;
        EXPECT_DOUBLE_EQ(exposureOf(*store), 1.0) << c.name;
        for (std::size_t i = 0; i + 1 < changes->changes.size(); ++i) {
            const double value = changes->changes[i].second.value.get<SliderConfig>()->currentValue;
            EXPECT_NEAR(value, start + (1.0 - start) * (i + 1) / (c.writes - 1), 1e-9) << c.name;
        }
        if (c.duration == 0) {
            EXPECT_EQ(host->writesOf("refreshPreview").size(), 1u);
            EXPECT_EQ(host->writesOf("refreshPreview").front().value, "debounced");
        } else {
            EXPECT_EQ(host->count("requestStillRender"), c.writes) << c.name;
        }
    }

    // A paused video redraws its frame at every write; a playing one never.
    host->openVideo();
    host->writes.clear();
    runTask(runner->updateTool(EditorFilterTypes::exposure, exposureTarget(0.2), true, 0.4));
    EXPECT_EQ(host->count("redrawPausedVideoFrame"), 25u);
    host->rate = 1;
    host->writes.clear();
    runTask(runner->updateTool(EditorFilterTypes::exposure, exposureTarget(0.3), true, 0.4));
    EXPECT_EQ(host->count("redrawPausedVideoFrame"), 0u);
    EXPECT_EQ(host->count("followEditWhilePlaying"), 25u);
    // Without refresh nothing is redrawn; an equal target still takes its time.
    host->writes.clear();
    const double before = host->now();
    runTask(runner->updateTool(EditorFilterTypes::exposure, exposureTarget(0.3), false, 0.4));
    EXPECT_TRUE(host->writes.empty());
    EXPECT_GE(host->now() - before, 0.4);
}

TEST_F(ToolStepTest, WritesFollowASelectedMaskLayer) {
    host->openPhoto();
    MaskLayersRender& stack = host->renderController().maskLayersRender();
    stack.addImageEditLayer();
    ASSERT_EQ(stack.maskLayers().size(), 1u);
    ASSERT_FALSE(stack.maskLayers().front().masks.empty());
    stack.select(stack.maskLayers().front().masks.front().id);
    ASSERT_TRUE(stack.selectedContainer());
    const double base = exposureOf(*host->renderController().filters());
    runTask(runner->updateTool(EditorFilterTypes::exposure, exposureTarget(0.8), true, 0.2));
    EXPECT_DOUBLE_EQ(exposureOf(*stack.maskLayers().front().filter), 0.8);
    EXPECT_DOUBLE_EQ(exposureOf(*host->renderController().filters()), base);
}

TEST_F(ToolStepTest, SingleSlidersReReadEachFrameListsDoNot) {
    host->openPhoto();
    auto store = std::make_shared<EditorFilters>();
    host->renderController().setFilters(store);
    const auto modify = [&](EditorFilterTypes type, auto&& change) {
        FilterSliderConfig record = store->config(type);
        change(record.value);
        store->set(keyPathByFilterType(type), record);
    };

    // Colour grade: another slider changed mid-way survives.
    SliderConfig shadow = store->config(EditorFilterTypes::colorGrade).value.colorGradeValue().shadowColor;
    shadow.colorValue = RGB{1, 0.2, 0.2};
    shadow.colorGradeBlend = 0.9;
    dispatcher->postAfter(std::chrono::milliseconds(100), [&] {
        modify(EditorFilterTypes::colorGrade, [](EditorFilterValue& value) {
            value.get<payload::ColorGrading>()->midtoneColor.colorGradeBlend = 0.1;
        });
    });
    runTask(runner->animateColorGradeSlider(&payload::ColorGrading::shadowColor, shadow, 0.4));
    const payload::ColorGrading grading =
        store->config(EditorFilterTypes::colorGrade).value.colorGradeValue();
    EXPECT_EQ(grading.shadowColor.colorGradeBlend, 0.9);
    EXPECT_EQ(grading.midtoneColor.colorGradeBlend, 0.1);

    // Colour separation: every frame writes the whole value from the fixed
    // start, so an unlisted slider changed mid-way goes back.
    payload::ColorSeparation target =
        *store->config(EditorFilterTypes::colorSeparation).value.get<payload::ColorSeparation>();
    const double hueStart = target.targetHue.currentValue;
    target.strength.currentValue = target.strength.currentValue + 0.5;
    dispatcher->postAfter(std::chrono::milliseconds(100), [&] {
        modify(EditorFilterTypes::colorSeparation, [hueStart](EditorFilterValue& value) {
            value.get<payload::ColorSeparation>()->targetHue.currentValue = hueStart + 0.3;
        });
    });
    host->writes.clear();
    runTask(runner->animateColorSeparationSliders({&payload::ColorSeparation::strength}, target, 0.4));
    // Keep the record: the payload lives in it.
    const FilterSliderConfig record = store->config(EditorFilterTypes::colorSeparation);
    const auto* separation = record.value.get<payload::ColorSeparation>();
    EXPECT_EQ(separation->strength.currentValue, target.strength.currentValue);
    EXPECT_EQ(separation->targetHue.currentValue, hueStart);
    EXPECT_EQ(host->count("requestStillRender"), 25u);

    // The apply variant at duration 0: one write, no refresh.
    host->writes.clear();
    target.strength.currentValue -= 0.25;
    runTask(runner->applyColorSeparationSliders({&payload::ColorSeparation::strength}, target, 0));
    EXPECT_TRUE(host->writes.empty());
    EXPECT_EQ(store->config(EditorFilterTypes::colorSeparation)
                  .value.get<payload::ColorSeparation>()
                  ->strength.currentValue,
              target.strength.currentValue);
}

} // namespace
} // namespace velisto::test
