/*
 * Checks the geometry and the timing behind the control of a linear gradient mask. The geometry
 * tests pass plain points to functions and compare the coordinates and fade stops that come back.
 * The view model test reads and writes a local value through a getter and a setter, and advances a
 * manual dispatcher so that the reload delay passes without real waiting.
 */
#include "CoreFolder/Masks/Views/LinearMaskControlViewModel.h"
#include "TuCommon/ManualDispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace velisto {

using namespace std::chrono_literals;

// Handles 6 points from the line's ends, guides at right angles through the
// centre and the end, the stem from the end handle to the rotation handle.
TEST(LinearControlGeometry, LinesFollowTheGradientDirection) {
    const auto g = LinearControlGeometry::of({100, 100}, {100, 200}, {100, 260});
    EXPECT_EQ(g.lineStart, (PointF{100, 106}));
    EXPECT_EQ(g.lineEnd, (PointF{100, 194}));
    // The guide reaches 5000 points to either side of the centre's x of 100.
    EXPECT_EQ(g.centerGuideStart, (PointF{5100, 100}));
    EXPECT_EQ(g.centerGuideEnd, (PointF{-4900, 100}));
    EXPECT_EQ(g.endGuideStart.y, 200);
    // The stem starts 6 points past the end at 200 and stops 5 short of the rotation handle at
    // 260.
    EXPECT_EQ(g.stemStart, (PointF{100, 206}));
    EXPECT_EQ(g.stemEnd, (PointF{100, 255}));
    // Centre and end coincide, so the direction has length 0 and plain normalising would give NaN.
    const auto same = LinearControlGeometry::of({50, 50}, {50, 50}, {110, 50});
    EXPECT_TRUE(std::isfinite(same.lineStart.x) && std::isfinite(same.centerGuideEnd.y))
        << "no division by zero";
}

TEST(LinearControlGeometry, PreviewStopsFadeAlongASmoothstep) {
    const QVariantList stops = linearPreviewStops({0, 0}, {0, 100}, false);
    ASSERT_EQ(stops.size(), 9);
    // Field 0 of a stop is its position along the line, field 1 its opacity.
    const auto at = [](const QVariantList& list, int i, int field) {
        return list[i].toList()[field].toDouble();
    };
    EXPECT_DOUBLE_EQ(at(stops, 0, 1), 1);
    EXPECT_DOUBLE_EQ(at(stops, 2, 0), 0.25);
    // The smoothstep t x t x (3 - 2t) at t = 0.25 is 0.0625 x 2.5 = 0.15625, which leaves an
    // opacity of 0.84375.
    EXPECT_DOUBLE_EQ(at(stops, 2, 1), 1 - 0.25 * 0.25 * 2.5);
    EXPECT_DOUBLE_EQ(at(stops, 4, 1), 0.5);
    EXPECT_DOUBLE_EQ(at(stops, 8, 1), 0);
    const QVariantList inverted = linearPreviewStops({0, 0}, {0, 100}, true);
    EXPECT_DOUBLE_EQ(at(inverted, 0, 1), 0);
    EXPECT_DOUBLE_EQ(at(inverted, 8, 1), 1);
    EXPECT_TRUE(linearPreviewStops({3, 4}, {3, 4}, false).isEmpty()) << "centre on the end draws nothing";
}

// The handles move to a new view size when the control reloads its points,
// 10 ms after the last size change, and the view hears of it then.
TEST(LinearMaskControlViewModel, FollowsASizeChangeOnceTheControlReloads) {
    auto dispatcher = std::make_shared<ManualDispatcher>();
    setMainDispatcher(dispatcher);
    {
        ImageMaskItem::LinearData stored{{"s", MaskVisibility::full}, {"l", {0.5, 0.3}, {0.5, 0.5}, false}};
        // Both lambdas hold a reference to stored, which is declared first and so outlives the
        // view model.
        LinearMaskControlViewModel vm(
            {[&stored] { return stored; }, [&stored](const ImageMaskItem::LinearData& v) { stored = v; }});
        int changes = 0;
        QObject::connect(&vm, &LinearMaskControlViewModel::geometryChanged, [&] { ++changes; });
        vm.appear(200, 400);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(vm.center(), QPointF(100, 120));

        vm.setViewSize(300, 600);
        dispatcher->advance(5ms);
        vm.setViewSize(400, 800);
        // This is 14 ms after the first size change but 9 ms after the second, so a wait that did
        // not restart would already have reloaded.
        dispatcher->advance(9ms);
        EXPECT_EQ(changes, 1) << "waits for the last size change";
        EXPECT_EQ(vm.center(), QPointF(100, 120));
        dispatcher->advance(1ms);
        EXPECT_EQ(changes, 2);
        // The stored fractions (0.5, 0.3) on 400 x 800; the size of 300 x 600 in between never
        // reaches the handles.
        EXPECT_EQ(vm.center(), QPointF(200, 240));
        EXPECT_EQ(vm.end(), QPointF(200, 400));

        // Reloads the control directly, past setViewSize, so no delay has to pass before the
        // signal.
        vm.control().appear({100, 200});
        EXPECT_EQ(changes, 3) << "every reload of the control is heard";
        EXPECT_EQ(vm.center(), QPointF(50, 60));
    }
    // The block has ended, so the view model is destroyed while the dispatcher is still set.
    setMainDispatcher(nullptr);
}

} // namespace velisto
