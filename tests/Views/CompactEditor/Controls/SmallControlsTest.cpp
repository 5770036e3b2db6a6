/*
 * Exercises four small editor controls through their logic alone, with no view loaded. The colour
 * wheel turns touch points into hue and saturation and announces the start and end of a drag. The
 * HLS control edits one band at a time in a filter it shares with the caller. The placeholder's
 * pulse runs on the main dispatcher, so its tests replace that with a hand-driven one, and the
 * grain chooser's functions take a filter and return a changed copy.
 */
#include "Views/CompactEditor/Controls/ColourWheel.h"
#include "Views/CompactEditor/Controls/GrainChooser.h"
#include "Views/CompactEditor/Controls/HLSControl.h"
#include "Views/CompactEditor/Controls/NoLutsPlaceholderModel.h"

#include "TuCommon/ManualDispatcher.h"

#include <QImage>
#include <QUrl>
#include <gtest/gtest.h>

namespace velisto {
namespace {

TEST(ColourWheelTest, TouchMaths) {
    const ViewPoint centre{100, 100};
    const double radius = 200;
    // At the centre there is no direction to measure, so the hue is fixed at 0.
    EXPECT_EQ(wheelPosition(centre, centre, radius), (WheelPosition{0, 0}));
    // Saturation is full at half the radius: 50 of 200 gives 0.5, and the point 200 away further
    // down is held at 1. Screen y grows downward, yet a point above the centre has hue 90 and one
    // below it 270.
    const WheelPosition up = wheelPosition(centre, {100, 50}, radius); // radius * 0.25 above
    EXPECT_NEAR(up.hue, 90, 1e-9);
    EXPECT_NEAR(up.saturation, 0.5, 1e-9);
    const WheelPosition beyond = wheelPosition(centre, {100, 300}, radius);
    EXPECT_NEAR(beyond.hue, 270, 1e-9);
    EXPECT_EQ(beyond.saturation, 1);
}

TEST(ColourWheelTest, InactiveSendsNothingAndDoubleTapRestoresTheFirstColour) {
    std::vector<ColourWheelDrag> drags;
    Subscription sub =
        colorWheelDraggingSubject().subscribe([&](const ColourWheelDrag& d) { drags.push_back(d); });
    std::vector<HSV> changes;
    const int editor = 0;
    ColourWheel wheel({200, 0.8, false, &editor}, RGB{1, 0, 0},
                      [&](const HSV& hsv) { changes.push_back(hsv); });
    wheel.appear();
    EXPECT_NEAR(wheel.colour().toHSV().v, 0.8, 1e-9); // rewritten with the wheel's brightness
    // Taken after appear(), so the colour to restore is the red already dimmed to 0.8, not the
    // pure red passed in. The empty change list below shows that this rewrite is not reported.
    const RGB first = wheel.colour();
    wheel.dragMoved({100, 100}, {100, 50});
    wheel.dragEnded();
    EXPECT_TRUE(drags.empty());
    EXPECT_TRUE(changes.empty());

    wheel.config().isActive = true;
    // There is no separate call to begin a drag: the first move on an active wheel publishes true,
    // and dragEnded() publishes false.
    wheel.dragMoved({100, 100}, {100, 50});
    EXPECT_TRUE(wheel.isDragging());
    wheel.dragEnded();
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[0], (ColourWheelDrag{&editor, true}));
    EXPECT_EQ(drags[1], (ColourWheelDrag{&editor, false}));
    // A second capture here would make the dragged colour the one that the double tap restores.
    wheel.appear(); // only once
    wheel.doubleTap();
    EXPECT_EQ(wheel.colour(), first);
    EXPECT_NEAR(changes.back().v, 0.8, 1e-9);
}

TEST(HLSControlTest, StripsShownValuesAndWrites) {
    // A colour that isn't in the palette yields the palette's size, which matches none of the
    // expected indices.
    auto indexOf = [](const BandColour& c) {
        const auto& all = colorSelectButtonColors();
        return int(std::find(all.begin(), all.end(), c) - all.begin());
    };
    // A strip shows the band with two neighbours on either side, wrapping round the eight bands:
    // band 0 starts at 6, and band 7 runs on to 0 and 1.
    const std::pair<int, std::array<int, 5>> strips[] = {
        {0, {6, 7, 0, 1, 2}}, {4, {2, 3, 4, 5, 6}}, {7, {5, 6, 7, 0, 1}}};
    for (const auto& [band, expected] : strips) {
        const auto strip = bandStripColors(band);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(indexOf(strip[i]), expected[i]) << band;
    }

    HSLFilter filter;
    // The three components are hue, saturation and luminance. Hue is neutral at 0, the other two
    // at 1, so 0.8 shows as -0.2 and 1.2 as 0.2.
    filter.inputShift[3] = CIVectorCodableWrapper{{0.05, 0.8, 1.2}};
    int updates = 0;
    // The control writes straight into this filter, so the filter has to outlive it.
    HLSControl control(filter, [&] { ++updates; });
    control.selectBand(3);
    EXPECT_DOUBLE_EQ(percentOfUpperBound(control.hue(), -0.2, 0.2), 0.25);
    EXPECT_NEAR(offsetFromMidpoint(control.saturation(), 0, 2), -0.2, 1e-12);
    EXPECT_NEAR(offsetFromMidpoint(control.luminance(), 0, 2), 0.2, 1e-12);
    // Selecting a band and reading its values is not an edit; only the setters call back, once for
    // each write.
    EXPECT_EQ(updates, 0);

    control.selectBand(0);
    control.setSaturation(1.5);
    EXPECT_EQ(filter.inputShift[0], (CIVectorCodableWrapper{{0, 1.5, 1}}));
    control.setSaturation(1.6);
    EXPECT_EQ(updates, 2);
}

TEST(HLSControlTest, AStoredShortListEditsAsEightBands) {
    HSLFilter filter;
    filter.inputShift = {CIVectorCodableWrapper{{0.1, 1, 1}}, CIVectorCodableWrapper{{0, 1.2, 1}}};
    HLSControl control(filter, [] {});
    EXPECT_EQ(filter.inputShift.size(), 2u); // showing writes nothing
    control.selectBand(6);
    // Band 6 lies beyond the two stored entries and reads as neutral.
    EXPECT_EQ(control.saturation(), 1);
    control.setLuminance(0.5);
    // The first write pads the list to eight with neutral bands and leaves the stored ones as they
    // were.
    ASSERT_EQ(filter.inputShift.size(), 8u);
    EXPECT_EQ(filter.inputShift[0], (CIVectorCodableWrapper{{0.1, 1, 1}}));
    EXPECT_EQ(filter.inputShift[6], (CIVectorCodableWrapper{{0, 1, 0.5}}));
}

TEST(NoLutsPlaceholderTest, ThePulseTurnsAfterSeventeenTicks) {
    auto dispatcher = std::make_shared<ManualDispatcher>();
    setMainDispatcher(dispatcher);
    {
        NoLutsPlaceholderModel placeholder;
        // The pulse starts on construction and ticks once a second, adding 0.3 to the brightness:
        // 4.8 after 16 ticks, still rising, then 5.1 at the seventeenth, where it turns.
        dispatcher->advance(std::chrono::seconds(16));
        EXPECT_TRUE(placeholder.increasing());
        dispatcher->advance(std::chrono::seconds(1));
        EXPECT_FALSE(placeholder.increasing());
        EXPECT_NEAR(placeholder.brightness(), 5.1, 1e-9);
        EXPECT_NEAR(placeholder.darkening(), -0.81, 1e-9);
    }
    dispatcher->advance(std::chrono::seconds(3)); // a gone placeholder ticks no more
    setMainDispatcher(nullptr);
}

// A hidden placeholder schedules nothing (an idle screen draws nothing) and,
// shown again, pulses on from the level it had.
TEST(NoLutsPlaceholderTest, AStoppedPulsePostsNothingAndGoesOnWhenRunAgain) {
    auto dispatcher = std::make_shared<ManualDispatcher>();
    setMainDispatcher(dispatcher);
    {
        NoLutsPlaceholderModel placeholder;
        dispatcher->advance(std::chrono::seconds(2));
        EXPECT_NEAR(placeholder.brightness(), 0.6, 1e-9);
        placeholder.setRunning(false);
        dispatcher->advance(std::chrono::seconds(5));
        EXPECT_NEAR(placeholder.brightness(), 0.6, 1e-9);
        // Stopping has to leave the queue empty, not just ignore the ticks that still arrive.
        EXPECT_EQ(dispatcher->pendingCount(), 0u);
        placeholder.setRunning(true);
        placeholder.setRunning(true); // running twice schedules one pulse, not two
        dispatcher->advance(std::chrono::seconds(1));
        // One tick on from 0.6. Two pulses running side by side would have reached 1.2 and left
        // two entries pending.
        EXPECT_NEAR(placeholder.brightness(), 0.9, 1e-9);
        EXPECT_EQ(dispatcher->pendingCount(), 1u);
    }
    setMainDispatcher(nullptr);
}

// The generated "empty_state" picture is found and is a real picture.
TEST(NoLutsPlaceholderTest, TheGeneratedPictureIsFound) {
    const QUrl picture = NoLutsPlaceholderModel::picture();
    ASSERT_TRUE(picture.isLocalFile());
    const QImage image(picture.toLocalFile());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), image.height());
    EXPECT_TRUE(image.hasAlphaChannel());
}

} // namespace
} // namespace velisto

namespace velisto {
namespace {

TEST(GrainChooserTest, TwoTapsOnTheSelectedCardClearThenReselectWithTheOldIntensity) {
    GrainOverlayFilter filter;
    filter.selected = GrainOverlayFiltersOptions::mm8;
    filter.intensity = 0.4;
    // Tapping the selected card clears only the selection. Intensity and id stay in the filter, so
    // the next tap brings back 0.4 under the same id.
    const GrainOverlayFilter cleared = tappedGrainCard(filter, GrainOverlayFiltersOptions::mm8);
    EXPECT_EQ(cleared.selected, std::nullopt);
    const GrainOverlayFilter again = tappedGrainCard(cleared, GrainOverlayFiltersOptions::mm8);
    EXPECT_EQ(again.selected, GrainOverlayFiltersOptions::mm8);
    EXPECT_EQ(again.intensity, 0.4);
    EXPECT_EQ(again.id, filter.id);
    EXPECT_EQ(tappedGrainCard(again, GrainOverlayFiltersOptions::ex).selected,
              GrainOverlayFiltersOptions::ex);
    EXPECT_EQ(withGrainIntensity(again, 0.7).selected, GrainOverlayFiltersOptions::mm8);

    GrainStripScroll scroll;
    using R = GrainStripScroll::Request;
    EXPECT_EQ(scroll.appeared(GrainOverlayFiltersOptions::mm8), (R{GrainOverlayFiltersOptions::mm8, false}));
    // Only the first appearance asks for a scroll, and it carries false where a later change of
    // selection carries true. A cleared selection has no card to scroll to.
    EXPECT_EQ(scroll.appeared(GrainOverlayFiltersOptions::mm8), std::nullopt);
    EXPECT_EQ(scroll.selectionChanged(std::nullopt), std::nullopt);
    EXPECT_EQ(scroll.selectionChanged(GrainOverlayFiltersOptions::ex),
              (R{GrainOverlayFiltersOptions::ex, true}));
}

} // namespace
} // namespace velisto
