#include "CoreFolder/Masks/Views/LinearMaskControlViewModel.h"
#include "MaskViewsUiSupport.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QStyleHints>

#include <gtest/gtest.h>

namespace velisto {

// The linear control over a 390 x 390 image: the end handle slides along the
// gradient, the rotation handle turns it, a drag elsewhere moves it whole,
// and the stored, normalised points follow once the drags settle. Taps step
// the visibility; with dot only the end and rotation handles go.
TEST_F(MaskViewsUi, LinearControlEditsTheMask) {
    ImageMaskItem::LinearData stored{{"s", MaskVisibility::full}, {"l", {0.5, 0.3}, {0.5, 0.5}, false}};
    LinearMaskControlViewModel vm(bindingTo(stored));
    QSignalSpy states(&vm, &LinearMaskControlViewModel::controlStateChanged);
    ASSERT_TRUE(load("import QtQuick\nimport Velisto.Masks\n"
                     "Item { required property LinearMaskControlViewModel viewModel\n"
                     "  Rectangle { anchors.fill: parent; color: '#404850' }\n"
                     "  LinearMaskControlView { viewModel: parent.viewModel\n"
                     "    x: 0; y: 200; width: 390; height: 390 } }",
                     {{"viewModel", QVariant::fromValue(&vm)}}));
    ASSERT_EQ(vm.center(), QPointF(195, 117));
    ASSERT_EQ(vm.end(), QPointF(195, 195));
    screenshot("linear-opened");

    QQuickItem* area = findItem("linearGestureArea");
    ASSERT_TRUE(area);
    drag(area, vm.end(), vm.end() + QPointF(25, 60));
    EXPECT_NEAR(vm.end().x(), 195, 1e-9) << "sideways does not rotate";
    EXPECT_NEAR(vm.end().y(), 255, 1);
    drag(area, vm.rotationHandle(), {195 + 138, 117});
    EXPECT_NEAR(vm.end().x(), 195 + 138, 1) << "turned, length kept";
    EXPECT_NEAR(vm.end().y(), 117, 1);
    drag(area, {60, 360}, {80, 330});
    EXPECT_NEAR(vm.center().x(), 215, 1) << "a drag elsewhere moves it whole";
    EXPECT_NEAR(vm.end().y(), 87, 1);
    EXPECT_EQ(states.count(), 6) << "start and end of each drag";
    ASSERT_TRUE(waitFor([&] { return std::abs(stored.points.center.x - 215.0 / 390) < 0.005; }));
    EXPECT_NEAR(stored.points.end.x, (215.0 + 138) / 390, 0.005);
    EXPECT_NE(stored.points.id, "l");
    screenshot("linear-edited");

    // Taps apart by more than a double click's interval.
    const int pause = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
    QQuickItem* endHandle = findItem("linearEndHandle");
    ASSERT_TRUE(endHandle);
    click(area, QPointF(40, 40));
    ASSERT_TRUE(waitFor([&] { return stored.settings.visibility == MaskVisibility::linesOnly; }));
    EXPECT_FALSE(vm.showsPreview());
    // A tap must not join the last into a double tap: Qt signals no end of the interval.
    settle(pause);
    click(area, QPointF(40, 40));
    ASSERT_TRUE(waitFor([&] { return stored.settings.visibility == MaskVisibility::dotOnly; }));
    waitFor([&] { return !endHandle->isVisible(); });
    EXPECT_FALSE(endHandle->isVisible());
    screenshot("linear-dot-only");
    const QPointF end = vm.end();
    drag(area, end, end + QPointF(0, 40));
    EXPECT_NEAR(vm.center().y(), 117 - 30 + 40, 1) << "dot only: the end cannot be grabbed";
    settle(pause); // as above: no signal ends the double-tap interval
    click(area, QPointF(40, 40));
    ASSERT_TRUE(waitFor([&] { return stored.settings.visibility == MaskVisibility::full; }));
    waitFor([&] { return endHandle->isVisible(); });
    EXPECT_TRUE(endHandle->isVisible());

    vm.setTemporarilyHidden(true);
    waitFor([&] { return !findItem("linearPreview")->isVisible(); });
    EXPECT_FALSE(findItem("linearPreview")->isVisible());
    EXPECT_FALSE(vm.showsLines());
    screenshot("linear-temporarily-hidden");
    unload();
}

} // namespace velisto
