/*
 * Drives the split view in a real window with drags and double taps, and compares the position in
 * the shared config with the geometry of the items on screen. Each test owns its
 * SplitMaskConfigModel and passes it to the QML page; gestures write the position, a fraction from
 * 0 to 1, and the masks and the divider follow it. Gestures start only after the reveal has shown
 * the divider. The page points at the test's local config, so each test unloads it before
 * returning.
 */
#include "CoreFolder/Preview/Views/HSplitImageViewModel.h"
#include "CoreFolder/Preview/Views/SplitMaskConfigModel.h"
#include "PreviewUiSupport.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <gtest/gtest.h>

namespace velisto {
namespace {

using test::PreviewUi;

// A 300 x 500 split between a red "before" and a blue "after", 40 points
// in from the window's left edge, so drags can pass both edges.
constexpr QPointF kOrigin{40, 120};
// Has to match the width and height written in the QML text below, since the expected fractions
// are points divided by 300 or 500.
constexpr QSizeF kSize{300, 500};

// The config is a required property, so each load has to supply one. The two contents differ in
// colour and label so that a screenshot shows which side is which.
const char* const kSplitScreen = R"(
import QtQuick
import Velisto.Preview
Item {
    id: screen
    required property SplitMaskConfigModel config
    Rectangle { anchors.fill: parent; color: "#202428" }
    HSplitImageView {
        objectName: "split"
        x: 40; y: 120; width: 300; height: 500
        config: screen.config
        leftContent: Component { Rectangle { color: "#c84040"
            Text { x: 12; y: 12; text: "before"; color: "white"; font.pixelSize: 22 } } }
        rightContent: Component { Rectangle { color: "#3a5cc8"
            Text { anchors.right: parent.right; anchors.rightMargin: 12; y: 12; text: "after"
                   color: "white"; font.pixelSize: 22 } } }
    }
}
)";

class SplitViewUi : public PreviewUi {
protected:
    // Gives null when the split is missing, so that a test can assert on it.
    HSplitImageViewModel* splitModel() {
        QQuickItem* split = findItem("split");
        return split ? split->property("viewModel").value<HSplitImageViewModel*>() : nullptr;
    }
    QQuickItem* dragArea() { return findItem("splitDragArea"); }
    // Taps the middle of the divider wherever it lies now, which keeps the helper independent of
    // the position. A failed assertion leaves only this helper, not the test that called it.
    void doubleTapDivider() {
        QQuickItem* divider = findItem("splitDivider");
        ASSERT_TRUE(divider);
        doubleTap(divider, {divider->width() / 2, divider->height() / 2});
    }
};

TEST_F(SplitViewUi, DragsMoveTheLineAndADoubleTapCentresIt) {
    SplitMaskConfigModel config;
    config.setEnabled(true);
    // Half of this width is the 2 added to the divider's x further down, to get its centre line.
    config.setDividerWidth(4);
    ASSERT_TRUE(load(kSplitScreen, {{"config", QVariant::fromValue(&config)}}));
    HSplitImageViewModel* model = splitModel();
    ASSERT_TRUE(model);
    QQuickItem* dividerLayer = findItem("splitDividerLayer");
    ASSERT_TRUE(dividerLayer);
    // The reveal may already be over when load returns, so the hidden state is checked only if it
    // can still be seen.
    if (!model->showCursor()) {
        EXPECT_FALSE(dividerLayer->isVisible()) << "no divider before the reveal";
        screenshot("split-before-reveal");
    }
    ASSERT_TRUE(waitFor([&] { return model->showCursor() && dividerLayer->opacity() == 1; }));
    EXPECT_TRUE(dividerLayer->isVisible());
    EXPECT_EQ(model->maxSize(), kSize);
    screenshot("split-revealed");

    QQuickItem* area = dragArea();
    ASSERT_TRUE(area);
    // Points are in the drag area's own coordinates: 225 / 300 = 0.75. The 10 points downwards do
    // not count while the line is vertical. The tolerance of 0.005 is 1.5 points.
    drag(area, {150, 250}, {225, 260});
    EXPECT_NEAR(config.position(), 0.75, 0.005) << "the line follows the touch";
    QQuickItem* leftMask = findItem("splitLeftMask");
    EXPECT_NEAR(leftMask->width(), 225, 1.5);
    screenshot("split-dragged");

    // 330 / 300 would be 1.1 and is held at 1; in the next drag -30 / 300 is held at 0. That drag
    // also shows that the line goes to the touch and not by the distance moved: 180 points back
    // from 1 would only reach 0.4.
    drag(area, {150, 250}, {330, 250});
    EXPECT_EQ(config.position(), 1) << "beyond the trailing edge";
    drag(area, {150, 250}, {-30, 250});
    EXPECT_EQ(config.position(), 0) << "beyond the leading edge";
    EXPECT_EQ(leftMask->width(), 0);
    screenshot("split-at-leading-edge");

    config.setPosition(0.3);
    // The movement is about 8.5 points long. The line stands at x = 90 and the touch at 100, so a
    // drag that took effect would show as a position of 0.33 or more.
    drag(area, {100, 250}, {106, 256}, 3);
    EXPECT_DOUBLE_EQ(config.position(), 0.3) << "a movement under 10 points changes nothing";

    doubleTapDivider();
    EXPECT_DOUBLE_EQ(config.position(), 0.5) << "written at once";
    QQuickItem* divider = findItem("splitDivider");
    // The config jumps at once, but the divider travels, so its place is awaited: the middle of
    // 300 is 150.
    ASSERT_TRUE(waitFor([&] { return std::abs(divider->x() + 2 - 150) < 0.5; }));
    screenshot("split-reset");
    unload();
}

// With reduced motion a double tap moves the line at once and fades it in
// where it landed.
TEST_F(SplitViewUi, UnderReducedMotionADoubleTapMovesTheLineAtOnceAndFadesIt) {
    SplitMaskConfigModel config;
    config.setEnabled(true);
    config.setDividerWidth(4);
    config.setPosition(0.3);
    ASSERT_TRUE(load(kSplitScreen, {{"config", QVariant::fromValue(&config)}}));
    // Set on the view itself after loading, and before the double tap that is to obey it.
    findItem("split")->setProperty("reduceMotion", true);
    HSplitImageViewModel* model = splitModel();
    QQuickItem* dividerLayer = findItem("splitDividerLayer");
    ASSERT_TRUE(waitFor([&] { return model->showCursor() && dividerLayer->opacity() == 1; }));
    doubleTapDivider();
    EXPECT_DOUBLE_EQ(config.position(), 0.5);
    // The layout position is the one that would lag behind the config during a spring, so equality
    // right after the tap proves the jump.
    EXPECT_DOUBLE_EQ(model->layoutPosition(), 0.5) << "no spring";
    EXPECT_FALSE(model->springing());
    EXPECT_LT(dividerLayer->opacity(), 1) << "the line fades in";
    screenshot("split-reset-fading");
    ASSERT_TRUE(waitFor([&] { return dividerLayer->opacity() == 1; }));
    screenshot("split-reset-faded");
    unload();
}

TEST_F(SplitViewUi, OrientationAndHiddenDivider) {
    SplitMaskConfigModel config;
    config.setEnabled(true);
    config.setPosition(0.4);
    ASSERT_TRUE(load(kSplitScreen, {{"config", QVariant::fromValue(&config)}}));
    HSplitImageViewModel* model = splitModel();
    ASSERT_TRUE(model);
    ASSERT_TRUE(waitFor([&] { return model->showCursor(); }));

    config.setOrientation(SplitMaskConfigModel::Orientation::Horizontal);
    // The new orientation needs a layout pass before the item sizes can be read.
    waitForFrame();
    QQuickItem* leftMask = findItem("splitLeftMask");
    QQuickItem* divider = findItem("splitDivider");
    EXPECT_EQ(leftMask->width(), kSize.width()) << "the first content shows above the line";
    EXPECT_NEAR(leftMask->height(), 0.4 * kSize.height(), 1e-9);
    EXPECT_EQ(divider->width(), kSize.width());
    // 0.4 of the height of 500 is 200. The divider's own thickness is taken out by comparing its
    // middle.
    EXPECT_NEAR(divider->y() + divider->height() / 2, 200, 1e-9) << "centred on the line";
    EXPECT_DOUBLE_EQ(config.position(), 0.4) << "the position is kept";
    screenshot("split-horizontal");

    // Only y counts now: 600 / 500 is held at 1, and the 10 points sideways are ignored.
    drag(dragArea(), {150, 100}, {160, 600});
    EXPECT_EQ(config.position(), 1) << "beyond the bottom edge";

    config.setShowDivider(false);
    QQuickItem* dividerLayer = findItem("splitDividerLayer");
    ASSERT_TRUE(waitFor([&] { return !dividerLayer->isVisible(); }));
    // The drag starts with the position at 1 and ends at 125 / 500 = 0.25, the place of the touch.
    drag(dragArea(), {150, 250}, {150, 125});
    EXPECT_NEAR(config.position(), 0.25, 0.005) << "without a divider drags still move the split";
    EXPECT_NEAR(leftMask->height(), 125, 1.5) << "and the contents still split";
    screenshot("split-without-divider");
    unload();
}

} // namespace
} // namespace velisto
