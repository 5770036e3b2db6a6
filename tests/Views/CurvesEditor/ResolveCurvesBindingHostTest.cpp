/*
 * Tests the host that sits between a curve model and a stored value behind a binding. Changes in
 * the model are written through the binding and reported as edits where they alter points, while
 * changes from outside are taken into the model without a report. Values that need repair or
 * automatic handles are written back later through the dispatcher, so a test has to run it to see
 * that write. The fixture counts writes and records reports separately, because the two do not
 * always go together.
 */
#include "Views/CurvesEditor/ResolveCurvesBindingHost.h"

#include "TuCommon/ManualDispatcher.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velisto {
namespace {

using namespace curves;
using K = CurveKind;

// A stored value behind a binding that counts its writes, and the edit
// reports the host makes.
class BindingHostTest : public ::testing::Test {
protected:
    // The binding, the histogram source and the edit callback all refer to the fixture's members,
    // so a test sets the stored value before calling this and may change it behind the host's back
    // afterwards.
    std::unique_ptr<ResolveCurvesBindingHost> makeHost() {
        return std::make_unique<ResolveCurvesBindingHost>(
            Binding<payload::ResolveCurves>{[this] { return stored; },
                                            [this](const payload::ResolveCurves& value) {
                                                stored = value;
                                                ++writes;
                                            }},
            [this] { return histograms; }, [this](bool editing) { edits.push_back(editing); }, dispatcher);
    }
    static payload::ResolveCurves withHuePoints(std::vector<Point> points, bool bezier = false) {
        payload::ResolveCurves value;
        value.bezierEnabled = bezier;
        value.setPoints(std::move(points), K::hueVsHue);
        return value;
    }

    ManualDispatcher dispatcher;
    payload::ResolveCurves stored = withHuePoints({{"A", 0.5, 0.5}});
    Histograms histograms{{0, 1, 0}, {0.5, 0.5}, {1, 2, 3}};
    int writes = 0;
    std::vector<bool> edits;
};

TEST_F(BindingHostTest, ADragReportsTrueForEachChangeThenOneFalse) {
    auto host = makeHost();
    EXPECT_EQ(writes, 0); // nothing to adjust on the way in
    host->editingChanged(true);
    for (double y : {0.6, 0.7, 0.7, 0.8}) // the repeated position changes nothing
        host->model().movePoint("A", 0.5, y);
    host->editingChanged(false);
    // Four moves were made, but the second 0.7 changes nothing, so there are three reports of
    // true, followed by the false that ends the drag.
    EXPECT_EQ(edits, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(stored.points(K::hueVsHue)[0].y, 0.8);
    EXPECT_EQ(stored, host->model().config());
    EXPECT_FALSE(host->hasPendingInteractiveEdit());

    // A change outside a drag is one finished edit.
    host->model().resetActiveCurve();
    EXPECT_EQ(edits.back(), false);
    EXPECT_EQ(edits.size(), 5u);
    EXPECT_TRUE(stored.points(K::hueVsHue).empty());
}

TEST_F(BindingHostTest, ACurveOrBezierSwitchAloneIsWrittenButNotReported) {
    // The point already has handles, so switching Bezier on has none to fill in and changes the
    // flag alone.
    stored = withHuePoints({{"A", 0.5, 0.5, {-0.1, 0}, {0.1, 0}}});
    auto host = makeHost();
    host->model().setActiveCurve(K::saturationVsLuminance);
    EXPECT_EQ(stored.activeCurve, K::saturationVsLuminance);
    host->model().setBezierEnabled(true);
    EXPECT_TRUE(stored.bezierEnabled);
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(edits.empty());
}

TEST_F(BindingHostTest, AnOutsideValueIsTakenWithoutReportOrWriteBack) {
    auto host = makeHost();
    // A selection is made first so that the test can show it being dropped when the outside value
    // arrives.
    host->model().selectNearestPoint(0.5, 0.5);
    stored = withHuePoints({{"B", 0.25, 0.9}, {"C", 0.75, 0.1}});
    stored.activeCurve = K::hueVsLuminance;
    host->storedValueChanged();
    EXPECT_EQ(host->model().config(), stored);
    EXPECT_EQ(host->model().activeCurve(), K::hueVsLuminance);
    EXPECT_FALSE(host->model().hasSelectedPoint());
    // The outside value does not supply histograms, so the host must attach the measured ones
    // again when it takes that value.
    EXPECT_EQ(host->model().curves().at(K::hueVsHue).histogram, histograms.hue);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(edits.empty());
    // The flag must be down again once the value is taken, so that it marks just the time of
    // taking it.
    EXPECT_FALSE(host->isApplyingExternalConfig());

    // Its own write coming back changes nothing.
    host->storedValueChanged();
    EXPECT_EQ(writes, 0);
}

TEST_F(BindingHostTest, AutomaticHandlesAndSoundPointsAreWrittenBackOnceUnreported) {
    // At creation: Bezier on, points without handles, one point out of range.
    stored = withHuePoints({{"A", 0.2, 0.3}, {"B", 0.6, 1.7}}, true);
    auto host = makeHost();
    EXPECT_EQ(writes, 0); // after the owner's current update
    dispatcher.runReady();
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(edits.empty());
    const auto written = stored.points(K::hueVsHue);
    // With Bezier on, a point whose handles are both zero gets automatic ones. The y of 1.7 is
    // clamped to 1 in the same write.
    EXPECT_NE(written[0].trailingHandle, Handle{});
    EXPECT_EQ(written[1].y, 1);
    EXPECT_EQ(stored, host->model().config());

    // An outside value (undo, a preset) on a curve the Bezier switch never saw.
    payload::ResolveCurves outside = withHuePoints({}, true);
    outside.setPoints({{"L", 0, 0.5, {}, {}, true}, {"M", 0.5, 0.8}, {"R", 1, 0.5, {}, {}, true}},
                      K::luminanceVsSaturation);
    outside.activeCurve = K::luminanceVsSaturation;
    stored = outside;
    // The host is told twice before the dispatcher runs, yet both calls lead to a single write,
    // taking the total from 1 to 2.
    host->storedValueChanged();
    host->storedValueChanged(); // the owner's next rebuild: one write still
    dispatcher.runReady();
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(edits.empty());
    EXPECT_NE(stored.points(K::luminanceVsSaturation)[1].leadingHandle, Handle{});
    EXPECT_EQ(stored, host->model().config());
}

TEST_F(BindingHostTest, AWriteBackQueuedForAHostThatIsGoneDoesNothing) {
    stored = withHuePoints({{"A", 0.2, 0.3}, {"B", 0.6, 0.4}}, true);
    // Such a value queues a write-back at creation, and the host is destroyed before it runs. The
    // queued task must notice this and leave both the binding and the host alone.
    makeHost().reset();
    dispatcher.runReady();
    EXPECT_EQ(writes, 0);
}

TEST_F(BindingHostTest, LeavingMidDragDeliversOneFalse) {
    auto host = makeHost();
    host->editingChanged(true);
    host->model().movePoint("A", 0.5, 0.9);
    host->disappeared();
    host->editingChanged(false);
    host->disappeared();
    // Leaving ends the drag with the one false. The late end of the drag and the second departure
    // find nothing pending and add no report.
    EXPECT_EQ(edits, (std::vector<bool>{true, false}));
}

TEST_F(BindingHostTest, OnlyRealHistogramChangesReachTheModel) {
    auto host = makeHost();
    int changes = 0;
    const Subscription subscription = host->model().changed.connect([&] { ++changes; });
    // The histograms are the same as at creation, so the model sends no change signal and nothing
    // is redrawn for them.
    host->histogramsChanged();
    EXPECT_EQ(changes, 0);
    histograms.luminance = {4, 4, 4, 4};
    host->histogramsChanged();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(host->model().curves().at(K::luminanceVsSaturation).histogram, histograms.luminance);
    // Histograms are not part of the stored value, so a new one changes the model without a write
    // or an edit report.
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(edits.empty());
}

} // namespace
} // namespace velisto
