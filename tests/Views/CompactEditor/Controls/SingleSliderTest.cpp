/*
 * Checks the single-value slider at three levels: the table of ranges with its label formatters,
 * the SingleSlider logic driven by direct calls, and SingleSliderModel driven through its gesture
 * recognisers. A value written from outside only updates the slider, while a move made between the
 * start and end of editing also reaches the change callback. The end of an edit goes out through a
 * static subject rather than the callback, so listeners tell rows apart by scope. Tests that
 * depend on time install a ManualDispatcher as the main dispatcher, advance it by hand and remove
 * it at the end.
 */
#include "Views/CompactEditor/Controls/SingleSlider.h"
#include "Views/CompactEditor/Controls/SingleSliderModel.h"

#include "GradingTools/Values/RawValueTable.h"
#include "TuCommon/ManualDispatcher.h"

#include <QLocale>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace velisto {
namespace {

using T = VSFilterType;

// Fifteen kinds are spelled out row by row; the closing count of 25 fails as soon as the enum
// gains or loses a case.
TEST(SingleSliderKinds, TheTableOfTwentyFiveKinds) {
    struct Row {
        T type;
        // Lower bound first, upper bound second, resting value last. The resting value need not be
        // a bound or the midpoint, as with 10 on the glow's range of 1 to 100.
        SliderKind kind;
        const char* name;
    };
    const Row rows[] = {
        {T::exposure, {-1, 1, 0.01, 0}, "Exposure"},
        {T::contrast, {0, 2, 0.01, 1}, "Contrast"},
        {T::temperature, {-3000, 3000, 1, 0}, "Temperature"},
        {T::tint, {-100, 100, 0.01, 0}, "Tint"},
        {T::lut, {0, 1, 0.01, 1}, "Intensity"},
        {T::hslHue, {-0.2, 0.2, 0.001, 0}, "Hue"},
        {T::hslLum, {0, 2, 0.01, 1}, "Brightness"},
        {T::dehaze, {0, 0.25, 0.01, 0}, "Dehaze"},
        {T::denoise, {0, 10, 0.01, 0}, "Noise Reduction"},
        {T::colorGradeBlend, {0, 1, 0.01, 0.5}, "Blending"},
        {T::gamma, {0, 3, 0.01, 0}, "Gamma"},
        {T::halationThreshold, {0, 1, 0.01, 0.9}, "Limit"},
        {T::halationGlow, {1, 100, 0.01, 10}, "Glow"},
        {T::blackPoint, {-1, 1, 0.01, 0}, "Black Point"},
        {T::bloomRadius, {0, 30, 1, 10}, "Bloom Radius"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(sliderKind(r.type), r.kind) << rawValue(r.type);
        const SingleSlider::Config c = SingleSlider::configFor(r.type);
        EXPECT_EQ(c.name, r.name);
        // A reset returns to this number and the weight of the name depends on it, so the
        // configuration has to carry the same one as the kind.
        EXPECT_EQ(c.initalValue, r.kind.resting);
    }
    EXPECT_EQ(allCases<VSFilterType>().size(), 25u);
}

TEST(SingleSliderKinds, PercentsAndTemperatureLabels) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(formatPercent(1.0, english), "100%");
    EXPECT_EQ(formatPercent(-0.35, english), "-35%");
    // 0.4 percent rounds to nothing, and the negative side has to lose its sign too, so "-0%" must
    // not appear.
    EXPECT_EQ(formatPercent(0.004, english), "0%");
    EXPECT_EQ(formatPercent(-0.004, english), "0%");
    EXPECT_EQ(formatPercent(1.0, german), "100%");
    EXPECT_EQ(formatPercent(-0.35, german), "-35%");
    EXPECT_EQ(formatPercent(0.004, german), "0%");

    // The first helper measures against the upper bound, 0.05 / 0.2 = 0.25; the second subtracts
    // the midpoint, 0.8 - 1 = -0.2.
    EXPECT_DOUBLE_EQ(percentOfUpperBound(0.05, -0.2, 0.2), 0.25);
    EXPECT_DOUBLE_EQ(offsetFromMidpoint(0.8, 0, 2), -0.2);
    EXPECT_EQ(temperatureLabel(0), "6500K");
    // The stored number is an offset from 6500, so -3000 reads as 3500K.
    EXPECT_EQ(temperatureLabel(-3000), "3500K");
}

class SingleSliderTest : public ::testing::Test {
protected:
    std::vector<double> changes;
    std::vector<EditingEnded> ended;
    // Declared after the vector its handler writes to, so it is destroyed before that vector.
    Subscription sub =
        SingleSlider::editingEnded().subscribe([this](const EditingEnded& e) { ended.push_back(e); });
    SingleSlider::Config config(std::optional<double> resting) {
        SingleSlider::Config c;
        c.initalValue = resting;
        return c;
    }
};

TEST_F(SingleSliderTest, NameWeightAndReset) {
    SingleSlider atRest(config(0), 0, nullptr);
    EXPECT_FALSE(atRest.nameIsBold());
    atRest.setBoundValue(0.01);
    EXPECT_TRUE(atRest.nameIsBold());
    // Without a resting value the slider can't be at rest, so the name is bold even at 0.
    EXPECT_TRUE(SingleSlider(config(std::nullopt), 0, nullptr).nameIsBold());

    SingleSlider withResting(config(0.5), 0.7, [this](double v) { changes.push_back(v); });
    withResting.resetToInitialValue();
    EXPECT_EQ(withResting.value(), 0.5);
    SingleSlider without(config(std::nullopt), 0.7, [this](double v) { changes.push_back(v); });
    // With nothing to return to, the reset keeps 0.7 but still calls the callback, which is why
    // 0.7 is in the list below.
    without.resetToInitialValue();
    EXPECT_EQ(without.value(), 0.7);
    EXPECT_EQ(changes, (std::vector<double>{0.5, 0.7}));
    EXPECT_TRUE(ended.empty());
}

TEST_F(SingleSliderTest, OneEndPerDragWithTheRowsScopeAndNoChangeFromOutside) {
    // Only the address matters; it serves as the identity of the scope.
    const int editor = 0;
    SingleSlider::Config c = config(0);
    c.scope = &editor;
    SingleSlider slider(c, 0, [this](double v) { changes.push_back(v); });
    slider.sliderMoved(0.3); // not touched: a move from outside
    slider.setBoundValue(0.4);
    EXPECT_TRUE(changes.empty());

    slider.setEditing(true);
    // A repeated start or end is absorbed; otherwise listeners would hear two ends for one drag.
    slider.setEditing(true);
    slider.sliderMoved(0.5);
    slider.sliderMoved(0.6);
    slider.setEditing(false);
    slider.setEditing(false);
    EXPECT_EQ(changes, (std::vector<double>{0.5, 0.6}));
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].scope, &editor);
}

TEST_F(SingleSliderTest, ADragBegunJustAfterAppearingStaysPut) {
    auto dispatcher = std::make_shared<ManualDispatcher>();
    setMainDispatcher(dispatcher);
    SingleSliderModel row;
    row.setKind("exposure");
    row.setValue(0.2);
    // Work falling due between 50 and 250 ms after the value was set runs while the drag is held,
    // and must not pull the thumb back to 0.2.
    dispatcher->advance(std::chrono::milliseconds(50));
    row.setEditing(true);
    row.moved(0.6);
    dispatcher->advance(std::chrono::milliseconds(200));
    EXPECT_EQ(row.shownValue(), 0.6);
    EXPECT_EQ(row.value(), 0.6);
    row.setEditing(false);
    setMainDispatcher(nullptr);
}

// Touches through the row's recognisers: a drag takes hold only on the
// thumb (or anywhere on an interactive track) and ends once; a double tap
// resets on the thumb, or anywhere on an interactive track.
TEST_F(SingleSliderTest, TouchesThroughTheRecognisers) {
    auto dispatcher = std::make_shared<ManualDispatcher>();
    setMainDispatcher(dispatcher);
    {
        SingleSliderModel row; // exposure: -1 ... 1, resting 0
        row.setKind("exposure");
        row.setValue(0.5);
        row.setTrackWidth(200); // the thumb sits at 150
        QSignalSpy reported(&row, &SingleSliderModel::change);
        GestureSet& touches = row.gestures()->set();
        auto tap = [&](double x) {
            touches.touchDown(1, {x, 17});
            touches.touchUp(1, {x, 17});
        };
        auto drag = [&](double from, double to) {
            touches.touchDown(1, {from, 17});
            touches.touchMoved(1, {(from + to) / 2, 17});
            touches.touchMoved(1, {to, 17});
            touches.touchUp(1, {to, 17});
            dispatcher->advance(std::chrono::seconds(1)); // past the double-tap interval
        };

        drag(60, 100); // off the thumb
        EXPECT_EQ(reported.count(), 0);
        EXPECT_TRUE(ended.empty());
        EXPECT_EQ(row.value(), 0.5);

        // A move of 20 on a track of 200 is a tenth of the range of 2, so 0.5 becomes 0.7. Jumping
        // to the finger at 175 would give 0.75 instead.
        drag(155, 175); // a grip 5 right of the thumb's centre moves the thumb by 20
        EXPECT_FALSE(row.editing());
        EXPECT_NEAR(row.value(), 0.7, 1e-9);
        ASSERT_EQ(ended.size(), 1u);

        tap(60);
        tap(60); // a double tap off the thumb
        EXPECT_NEAR(row.value(), 0.7, 1e-9);
        dispatcher->advance(std::chrono::seconds(1));
        const int before = reported.count();
        // At 0.7 the thumb sits at 170, so 172 is on it. The two taps together report one change,
        // the reset.
        tap(172);
        tap(172);
        EXPECT_EQ(row.value(), 0);
        ASSERT_EQ(reported.count(), before + 1);
        EXPECT_EQ(reported.last().at(0).toDouble(), 0);
        dispatcher->advance(std::chrono::seconds(1));

        // The tint track: a touch anywhere moves the thumb there; a double tap anywhere resets.
        SingleSliderModel tint;
        tint.setKind("tint"); // -100 ... 100
        tint.setInteractiveTrack(true);
        tint.setTrackWidth(200);
        GestureSet& tintTouches = tint.gestures()->set();
        tintTouches.touchDown(1, {150, 17});
        EXPECT_TRUE(tint.editing());
        EXPECT_NEAR(tint.shownValue(), 50, 1e-9);
        tintTouches.touchUp(1, {150, 17});
        // No time has passed since the first touch, so this one completes a double tap, and the
        // reset wins over the 52 that position 152 stands for.
        tintTouches.touchDown(1, {152, 17});
        tintTouches.touchUp(1, {152, 17});
        EXPECT_EQ(tint.value(), 0);
    }
    // The block above has ended, so both models are destroyed before their dispatcher is taken
    // away.
    setMainDispatcher(nullptr);
}

} // namespace
} // namespace velisto
