/*
 * Runs a table of edit scripts against ResolveCurvesViewModel, then checks change notification and
 * path sampling in two tests of their own. A script builds a model, acts on it through a mutable
 * reference and inspects it through a const one, so the check step cannot disturb the result.
 * Points have x and y from 0 to 1, with y 0.5 as the neutral level. Hue curves are circular, so x
 * 1 meets x 0, while the luminance and saturation curves run between locked end points.
 */
#include "Views/CurvesEditor/ResolveCurvesViewModel.h"

#include <gtest/gtest.h>

#include <functional>

namespace velisto {
namespace {

using namespace curves;
using K = CurveKind;

// Both handles start as zero, which the Bezier scripts below rely on: a point with two zero
// handles counts as not yet shaped and may be filled in automatically.
Point at(std::string id, double x, double y, bool locked = false) {
    return Point{std::move(id), x, y, {}, {}, locked};
}

// Replaces the points of one kind and leaves the other default curves in place. The points go in
// through the constructor, so with bezier set the automatic handles are there by the time the
// model is returned. A width of 0 selects the fallback gap between points.
std::unique_ptr<ResolveCurvesViewModel> modelWith(K kind, std::vector<Point> points, bool bezier = false,
                                                  double width = 0) {
    Curves curves = defaultCurves();
    curves[kind].points = std::move(points);
    auto model = std::make_unique<ResolveCurvesViewModel>(kind, bezier, curves);
    model->setGraphWidth(width);
    return model;
}

// Keeps the stored order, so comparing the result with a sorted list also checks that the model
// sorts its points.
std::vector<double> xs(const ResolveCurvesViewModel& model) {
    std::vector<double> result;
    for (const Point& point : model.activeState().points)
        result.push_back(point.x);
    return result;
}

// Gives a copy, or nullopt for an unknown id. The scripts dereference the result without a check,
// so they may ask only for ids that must still be on the active curve.
std::optional<Point> pointNamed(const ResolveCurvesViewModel& model, const std::string& id) {
    for (const Point& point : model.activeState().points)
        if (point.id == id)
            return point;
    return std::nullopt;
}

// Each row: a model, a script of user actions on it, and what must hold after.
struct Script {
    // Shown with a failure through SCOPED_TRACE, the only thing that tells which row broke.
    const char* what;
    std::function<std::unique_ptr<ResolveCurvesViewModel>()> make;
    std::function<void(ResolveCurvesViewModel&)> run;
    std::function<void(const ResolveCurvesViewModel&)> check;
};

TEST(ResolveCurvesViewModel, EditingScripts) {
    // Rows share no state, since each make lambda builds its own model, so they can be added or
    // reordered freely.
    const std::vector<Script> scripts = {
        {"a double tap within the hit tolerance adds nothing",
         [] { return modelWith(K::hueVsSaturation, {at("a", 0.5, 0.5)}); },
         [](auto& m) { m.handleGraphTap(0.54, 0.53); },
         [](const auto& m) { EXPECT_EQ(xs(m), std::vector<double>{0.5}); }},
        {"a hue tap at 1.02 adds at 0.02 and selects it",
         [] { return modelWith(K::hueVsHue, {at("a", 0.5, 0.5)}); },
         [](auto& m) { m.handleGraphTap(1.02, 0.7); },
         [](const auto& m) {
             // Stops this check before the indexing below if the point was not added. The new
             // point comes first because 0.02 sorts before 0.5.
             ASSERT_EQ(m.activeState().points.size(), 2u);
             EXPECT_NEAR(m.activeState().points[0].x, 0.02, 1e-12);
             EXPECT_EQ(m.selectedPoint()->id, m.activeState().points[0].id);
             EXPECT_NEAR(m.selectedOutputValue(), 72, 1e-9); // (0.7 - 0.5) * 360
         }},
        {"width 280 gives a gap of 0.1: adding at 0.55 beside 0.5 selects it",
         [] {
             return modelWith(K::luminanceVsSaturation,
                              {at("l", 0, 0.5, true), at("a", 0.5, 0.5), at("r", 1, 0.5, true)}, false, 280);
         },
         [](auto& m) {
             EXPECT_NEAR(m.minimumGap(), 0.1, 1e-12);
             // 0.55 lies 0.05 from a, less than the gap of 0.1, so no fourth point appears and the
             // near one is selected instead.
             m.addPoint(0.55, 0.8);
         },
         [](const auto& m) {
             EXPECT_EQ(xs(m), (std::vector<double>{0, 0.5, 1}));
             EXPECT_EQ(m.selectedPoint()->id, "a");
         }},
        {"the gap falls back to 0.018 without a width",
         [] { return modelWith(K::hueVsHue, {at("a", 0.5, 0.5)}); },
         [](auto& m) { m.addHuePoint(0.52, 0.5); },
         [](const auto& m) {
             // The distance of 0.02 is just over 0.018, so both points stay. With the 0.1 gap of a
             // 280 wide graph the second would have been refused.
             EXPECT_EQ(xs(m), (std::vector<double>{0.5, 0.52}));
         }},
        {"locked end points move only vertically and are not deleted",
         [] {
             return modelWith(K::luminanceVsSaturation, {at("l", 0, 0.5, true), at("r", 1, 0.5, true)});
         },
         [](auto& m) {
             // Only the 0.9 takes effect; the x of 0.4 is ignored because the end must stay at 0.
             m.movePoint("l", 0.4, 0.9);
             m.deletePoint("r");
         },
         [](const auto& m) {
             EXPECT_EQ(xs(m), (std::vector<double>{0, 1}));
             EXPECT_EQ(pointNamed(m, "l")->y, 0.9);
         }},
        {"an inner point stops a gap before its neighbours",
         [] {
             return modelWith(
                 K::saturationVsSaturation,
                 {at("l", 0, 0.5, true), at("a", 0.3, 0.5), at("b", 0.6, 0.5), at("r", 1, 0.5, true)}, false,
                 280);
         },
         [](auto& m) {
             // The order of the two moves matters. With b still at 0.6, a stops at 0.6 - 0.1 =
             // 0.5; had b gone to 0.9 first, a could have reached 0.8. The y of 1.4 is clamped to
             // 1.
             m.movePoint("a", 0.9, 1.4); // past b
             // The locked end at 1 holds b at 1 - 0.1 = 0.9, and the y of -1 is clamped to 0.
             m.movePoint("b", 0.99, -1); // up to r
         },
         [](const auto& m) {
             EXPECT_NEAR(pointNamed(m, "a")->x, 0.5, 1e-12);
             EXPECT_EQ(pointNamed(m, "a")->y, 1);
             EXPECT_NEAR(pointNamed(m, "b")->x, 0.9, 1e-12);
             EXPECT_EQ(pointNamed(m, "b")->y, 0);
         }},
        {"a hue point dragged across 1 wraps inside its circular neighbours",
         [] {
             return modelWith(K::hueVsHue, {at("a", 0.3, 0.5), at("b", 0.9, 0.5)}, false, 280);
         },
         [](auto& m) {
             // Going right, the next neighbour of b is a one turn on, at 1.3, so b may go up to
             // 1.2. 1.05 is inside that and is stored as 0.05.
             m.movePoint("b", 1.05, 0.5);
             m.movePoint("a", 0.02, 0.5); // would pass b (now 0.05) going left: stops g after it
         },
         [](const auto& m) {
             EXPECT_NEAR(pointNamed(m, "b")->x, 0.05, 1e-12);
             // The limit is b at 0.05 plus the gap of 0.1.
             EXPECT_NEAR(pointNamed(m, "a")->x, 0.15, 1e-12);
         }},
        {"a lone hue point wraps freely",
         [] { return modelWith(K::hueVsLuminance, {at("a", 0.9, 0.5)}, false, 280); },
         [](auto& m) { m.movePoint("a", 1.25, 0.5); },
         [](const auto& m) { EXPECT_NEAR(pointNamed(m, "a")->x, 0.25, 1e-12); }},
        {"handles clamp and leave the other handle alone",
         [] { return modelWith(K::hueVsHue, {at("a", 0.5, 0.5)}, true); },
         [](auto& m) {
             // The arguments are a position on the graph, but the handle is stored as an offset
             // from its point. Here the offset is 0.49 across and -0.5 down, and both parts exceed
             // their maximum.
             m.moveHandle(HandleSide::trailing, "a", 0.99, 0.0);
             // The offset of -0.001 is too short, so it is pushed out to the minimum on its own
             // side of the point. The vertical 0.6 - 0.5 = 0.1 is within range and kept.
             m.moveHandle(HandleSide::leading, "a", 0.499, 0.6);
         },
         [](const auto& m) {
             const Point p = *pointNamed(m, "a");
             EXPECT_EQ(p.trailingHandle, (Handle{handleMaximumDx, -handleMaximumDy}));
             EXPECT_NEAR(p.leadingHandle.x, -handleMinimumDx, 1e-12);
             EXPECT_NEAR(p.leadingHandle.y, 0.1, 1e-12);
             EXPECT_EQ(m.selectedPoint()->id, "a");
         }},
        {"turning Bezier on fills only points whose two handles are zero",
         [] {
             return modelWith(K::hueVsSaturation, {at("a", 0.2, 0.3), at("b", 0.5, 0.8), at("c", 0.8, 0.5)});
         },
         [](auto& m) {
             // The handle is set while Bezier is still off, so that b already has one non-zero
             // handle when the filling runs.
             auto state = m.activeState();
             state.points[1].trailingHandle = {0.05, 0.05};
             m.setState(state, K::hueVsSaturation);
             m.setBezierEnabled(true);
         },
         [](const auto& m) {
             const Point a = *pointNamed(m, "a");
             const Point b = *pointNamed(m, "b");
             // a: previous is c across the wrap (x -0.2), next is b.
             const double slope = (0.8 - 0.5) / (0.5 - -0.2);
             // Handles reach a third of the way to the neighbour. Back to c that is 0.4 / 3, about
             // 0.133; forward to b it is 0.1, which times the slope of about 0.429 gives a y near
             // 0.043.
             EXPECT_NEAR(a.leadingHandle.x, -(0.2 - -0.2) / 3, 1e-12);
             EXPECT_NEAR(a.trailingHandle.y, slope * 0.3 / 3, 1e-12);
             // One non-zero handle is enough for b to be skipped whole, so its zero leading handle
             // stays zero.
             EXPECT_EQ(b.leadingHandle, Handle{});
             EXPECT_EQ(b.trailingHandle, (Handle{0.05, 0.05}));
             EXPECT_NE(pointNamed(m, "c")->trailingHandle, Handle{});
         }},
        {"open curves' end points get no automatic handles",
         [] {
             return modelWith(K::luminanceVsSaturation,
                              {at("l", 0, 0.2, true), at("a", 0.5, 0.5), at("r", 1, 0.9, true)}, true);
         },
         [](auto&) {},
         [](const auto& m) {
             EXPECT_EQ(pointNamed(m, "l")->trailingHandle, Handle{});
             EXPECT_EQ(pointNamed(m, "r")->leadingHandle, Handle{});
             // The slope runs from l to r, (0.9 - 0.2) / 1 = 0.7, and a third of the 0.5 to r
             // gives about 0.117, well inside the clamp.
             EXPECT_NEAR(pointNamed(m, "a")->trailingHandle.y, std::clamp(0.7 * 0.5 / 3, -0.3, 0.3), 1e-12);
         }},
        {"a triplet adds three points and selects the centre",
         [] { return modelWith(K::hueVsHue, {}, false, 280); },
         [](auto& m) { m.addHueTriplet(0.5, 0.8, false); },
         [](const auto& m) {
             const auto x = xs(m);
             ASSERT_EQ(x.size(), 3u);
             EXPECT_NEAR(x[0], 0.5 - hueTripletWidth, 1e-12);
             EXPECT_NEAR(x[2], 0.5 + hueTripletWidth, 1e-12);
             EXPECT_NEAR(m.selectedPoint()->x, 0.5, 1e-12);
             EXPECT_EQ(m.selectedPoint()->y, 0.8);
             // The side points sit at the neutral level, so the lift to 0.8 stays local to the
             // chosen hue.
             EXPECT_EQ(m.activeState().points[0].y, 0.5);
         }},
        {"a triplet keeps an existing centre unless asked to update it",
         [] {
             return modelWith(K::hueVsHue, {at("c", 0.02, 0.3), at("s", 0.98 - hueTripletWidth, 0.9)}, false,
                              280);
         },
         [](auto& m) {
             // Entry c is 0.02 from the centre at 0, and s is 0.02 from the left side point, which
             // wraps to 1 - 1/6. Both are within the gap of 0.1 and are reused. The right side at
             // 1/6 is about 0.147 from c, so that one is added.
             m.addHueTriplet(0, 0.7, false);
             EXPECT_EQ(pointNamed(m, "c")->y, 0.3);
             // A centre of 1 is the same hue as 0, so this call finds the three points already
             // there and changes only the y of c.
             m.addHueTriplet(1, 0.7, true);
         },
         [](const auto& m) {
             EXPECT_EQ(m.activeState().points.size(), 3u); // c, s and a new side at 1/6
             EXPECT_EQ(pointNamed(m, "c")->y, 0.7);
             EXPECT_EQ(pointNamed(m, "s")->y, 0.9); // a side point near an entry stays
             EXPECT_EQ(m.selectedPoint()->id, "c");
         }},
        {"monochrome patches add on Lum vs Sat",
         [] {
             return modelWith(K::luminanceVsSaturation, {at("l", 0, 0.5, true), at("r", 1, 0.5, true)});
         },
         [](auto& m) {
             m.selectMonochromePatch(MonochromePatch::black);
             m.selectMonochromePatch(MonochromePatch::white);
         },
         [](const auto& m) {
             EXPECT_EQ(xs(m), (std::vector<double>{0, 0.25, 0.75, 1}));
             // The later patch holds the selection; black went in at 0.25 and white at 0.75.
             EXPECT_EQ(m.selectedPoint()->x, 0.75);
         }},
        {"monochrome patches select the ends elsewhere",
         [] {
             return modelWith(K::saturationVsLuminance,
                              {at("l", 0, 0.5, true), at("a", 0.4, 0.5), at("r", 1, 0.5, true)});
         },
         [](auto& m) { m.selectMonochromePatch(MonochromePatch::white); },
         [](const auto& m) {
             EXPECT_EQ(xs(m).size(), 3u);
             // White stands for the end at x 1 here, so the locked point r is selected and no
             // point is added.
             EXPECT_EQ(m.selectedPoint()->id, "r");
         }},
        {"writing 45 into the hue rotation sets y 0.625",
         [] { return modelWith(K::hueVsHue, {at("a", 0.5, 0.5)}); },
         [](auto& m) {
             // Typed values act on the selected point, so one has to be selected first.
             m.selectNearestPoint(0.5, 0.5);
             m.setSelectedOutputValue(45);
         },
         [](const auto& m) {
             // 45 / 360 + 0.5 is 0.625, which a double holds exactly, so plain equality works in
             // both directions.
             EXPECT_EQ(pointNamed(m, "a")->y, 0.625);
             EXPECT_EQ(m.selectedOutputValue(), 45);
         }},
        {"a typed input moves the selected point", [] { return modelWith(K::hueVsHue, {at("a", 0.5, 0.5)}); },
         [](auto& m) {
             m.selectNearestPoint(0.5, 0.5);
             m.setSelectedInputValue(0);
         },
         [](const auto& m) { EXPECT_NEAR(pointNamed(m, "a")->x, 104.0 / 360, 1e-12); }},
        {"a readout with no selection moves nothing",
         [] { return modelWith(K::hueVsHue, {at("a", 0.5, 0.5)}); },
         [](auto& m) {
             m.setSelectedOutputValue(90);
             m.setSelectedInputValue(10);
         },
         [](const auto& m) { EXPECT_EQ(*pointNamed(m, "a"), at("a", 0.5, 0.5)); }},
        {"deleting the selected point clears the readouts",
         [] { return modelWith(K::hueVsLuminance, {at("a", 0.5, 0.8)}); },
         [](auto& m) {
             m.selectNearestPoint(0.5, 0.8);
             // The luminance readout is twice y, so 0.8 reads 1.6.
             EXPECT_NEAR(m.selectedOutputValue(), 1.6, 1e-12);
             m.deletePoint("a");
         },
         [](const auto& m) {
             EXPECT_FALSE(m.hasSelectedPoint());
             EXPECT_EQ(m.selectedInputValue(), 0);
             // With no selection the output falls back to the neutral reading, which for this kind
             // is 1, the value of y 0.5.
             EXPECT_EQ(m.selectedOutputValue(), 1);
         }},
        {"a tap away from every point keeps the selection",
         [] { return modelWith(K::hueVsHue, {at("a", 0.5, 0.5)}); },
         [](auto& m) {
             m.selectNearestPoint(0.49, 0.52);
             // A miss must not clear the selection, or the readouts would be lost with it.
             m.selectNearestPoint(0.1, 0.1);
         },
         [](const auto& m) { EXPECT_EQ(m.selectedPoint()->id, "a"); }},
        {"setHistograms adds no kind",
         [] {
             Curves curves = defaultCurves();
             // The kind is removed before the model is built, so an entry found later could only
             // have been made by setHistograms.
             curves.erase(K::saturationVsLuminance);
             return std::make_unique<ResolveCurvesViewModel>(K::hueVsHue, false, curves);
         },
         [](auto& m) {
             // The three lists go to curves by their horizontal axis: hue first, saturation
             // second, luminance third.
             m.setHistograms({{1, 2}, {3, 4}, {5, 6}});
         },
         [](const auto& m) {
             EXPECT_FALSE(m.curves().contains(K::saturationVsLuminance));
             EXPECT_EQ(m.curves().at(K::hueVsLuminance).histogram, (std::vector<double>{1, 2}));
             EXPECT_EQ(m.curves().at(K::luminanceVsSaturation).histogram, (std::vector<double>{5, 6}));
             EXPECT_EQ(m.curves().at(K::saturationVsSaturation).histogram, (std::vector<double>{3, 4}));
         }},
        {"both resets keep the measured histograms",
         [] { return modelWith(K::hueVsHue, {at("a", 0.5, 0.5)}); },
         [](auto& m) {
             m.setHistograms({{1, 2}, {3, 4}, {5, 6}});
             m.resetActiveCurve();
             // The default hue curve has no points, while the luminance curve checked after the
             // full reset returns to two.
             EXPECT_TRUE(m.activeState().points.empty());
             EXPECT_EQ(m.activeState().histogram, (std::vector<double>{1, 2}));
             m.resetAllCurves();
         },
         [](const auto& m) {
             for (K kind : allKinds)
                 EXPECT_EQ(m.curves().at(kind).histogram.size(), 2u);
             EXPECT_EQ(m.curves().at(K::luminanceVsSaturation).points.size(), 2u);
         }},
    };
    // A failed ASSERT inside a lambda leaves only that lambda, so the remaining scripts still run.
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.what);
        const auto model = script.make();
        script.run(*model);
        script.check(*model);
    }
}

TEST(ResolveCurvesViewModel, EachCallIsOneObservedChange) {
    const auto owned = modelWith(K::hueVsHue, {at("a", 0.2, 0.5), at("b", 0.6, 0.5)}, true, 280);
    ResolveCurvesViewModel& model = *owned;
    int changes = 0;
    const Subscription subscription = model.changed.connect([&] { ++changes; });
    // With a gap of 0.1 the new point, 0.2 from both others, is really inserted. All the follow-up
    // work must arrive as one notification, or observers would see half-finished states.
    model.addHuePoint(0.4, 0.9); // sorts, fills handles, selects, syncs readouts
    EXPECT_EQ(changes, 1);
    model.setActiveCurve(K::hueVsHue); // the same curve: no change
    // Writing back equal curves counts as no change either.
    model.setCurves(model.curves());
    EXPECT_EQ(changes, 1);
    model.setActiveCurve(K::luminanceVsSaturation);
    EXPECT_EQ(changes, 2);
}

TEST(ResolveCurvesViewModel, CurvePathsComeFromTheSampler) {
    EXPECT_TRUE(ResolveCurvesViewModel::curvePaths({}, K::hueVsHue, false, 0, 100).empty());
    // A lone hue point gives a level line over the full width. Screen y grows downwards, so 0.75
    // at height 100 becomes (1 - 0.75) * 100 = 25.
    const auto flat = ResolveCurvesViewModel::curvePaths({at("a", 0.3, 0.75)}, K::hueVsHue, false, 240, 100);
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0].front(), (CurveSample{0, 25}));
    EXPECT_EQ(flat[0].back(), (CurveSample{240, 25}));
}

} // namespace
} // namespace velisto
