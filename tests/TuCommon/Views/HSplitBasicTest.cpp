/*
 * Drives the HSplitBasic QML item with mouse input and checks the HSplitBasicModel behind it. The
 * fixture loads a scene and waits for the item's width to reach the model; drags then change
 * locationX, the divider's offset from the middle, and with it cursorPct. The two run opposite
 * ways: cursorPct is 0.5 - locationX / maxWidth, held within 0 and 1, and the line stands at
 * maxWidth * (1 - cursorPct). The last test uses the model alone, without a scene.
 */
#include "TuCommon/Views/HSplitBasicModel.h"
#include "support/QmlHarness.h"

#include <QTest>

#include <gtest/gtest.h>

namespace velisto {
namespace {

class HSplitBasicTest : public test::QmlHarness {
protected:
    // Returns null when the QML does not load, so callers assert on the result before using it.
    HSplitBasicModel* load(bool showCursor, bool hideLine, int width = 300) {
        const QByteArray qml = R"(
import QtQuick
import Velisto.TuCommon
Item {
    property alias split: split
    HSplitBasic {
        id: split
        objectName: "split"
        x: 40; y: 100; width: )" +
                               QByteArray::number(width) +
                               R"(; height: 200
        showCursor: )" + (showCursor ? "true" : "false") +
                               R"(
        hideLine: )" + (hideLine ? "true" : "false") +
                               R"(
        leftContent: Component { Rectangle { color: "#d08030" } }
        rightContent: Component { Rectangle { color: "#3060c0" } }
    }
})";
        if (!QmlHarness::load(qml))
            return nullptr;
        auto* split = findItem("split");
        auto* model = split->property("model").value<HSplitBasicModel*>();
        // The model ignores drags until it has a width, so one sent before this point would be
        // lost.
        waitFor([&] { return model->maxWidth() == width; });
        return model;
    }
    QQuickItem* area() { return findItem("hsplitDragArea"); }
};

TEST_F(HSplitBasicTest, DragsMoveFromWhereTheDividerStoodAndPinAtTheEdges) {
    auto* model = load(true, false);
    ASSERT_TRUE(model);
    EXPECT_DOUBLE_EQ(model->cursorPct(), 0.5);

    // A drag of 60 points towards the trailing edge, begun away from the divider.
    drag(area(), {20, 100}, {80, 100});
    // From the middle, 60 points right gives 0.5 - 60 / 300 = 0.3, and the right mask is 300 * 0.7
    // = 210 wide.
    EXPECT_NEAR(model->locationX(), 60, 0.5);
    EXPECT_NEAR(model->cursorPct(), 0.3, 0.002);
    EXPECT_NEAR(findItem("hsplitRightMask")->width(), 210, 0.5);
    screenshot("split-mid-drag-done");

    // The next drag starts from there, not from the touch.
    drag(area(), {250, 50}, {220, 50});
    EXPECT_NEAR(model->locationX(), 30, 0.5);

    // Both drags overshoot: from an offset of 30, moving 650 left passes the limit of -150, where
    // cursorPct is 1.
    drag(area(), {150, 100}, {-500, 100}, 20);
    EXPECT_DOUBLE_EQ(model->cursorPct(), 1.0) << "pinned at the leading edge";
    drag(area(), {0, 100}, {900, 100}, 20);
    EXPECT_DOUBLE_EQ(model->cursorPct(), 0.0) << "pinned at the trailing edge";
    EXPECT_FALSE(model->dragging());
}

TEST_F(HSplitBasicTest, MidDragScreenshot) {
    auto* model = load(true, false);
    ASSERT_TRUE(model);
    // Press and move without releasing, so the shot shows a drag in progress.
    QQuickItem* dragArea = area();
    // Mouse events take window coordinates, while the drag area lies inside an item placed at 40,
    // 100.
    const auto at = [&](double x) { return dragArea->mapToScene({x, 100}).toPoint(); };
    QTest::mousePress(window(), Qt::LeftButton, {}, at(150));
    // Eight moves of 5 points carry the pointer from 150 to 110, with a frame between them so the
    // scene can follow.
    for (int step = 1; step <= 8; ++step) {
        QTest::mouseMove(window(), at(150 - 5 * step));
        waitForFrame();
    }
    EXPECT_TRUE(model->dragging());
    screenshot("split-mid-drag");
    EXPECT_NEAR(findItem("hsplitLine")->x(), 110, 1);
    EXPECT_TRUE(findItem("hsplitHandle")->isVisible());
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at(110));
    // The release may reach the model a little later, so wait before checking it.
    waitFor([&] { return !model->dragging(); });
    EXPECT_FALSE(model->dragging());
}

TEST_F(HSplitBasicTest, WithoutTheCursorThereIsNoHandleNoLineAndNoDrag) {
    auto* model = load(false, false);
    ASSERT_TRUE(model);
    EXPECT_FALSE(findItem("hsplitCursorLayer")->isVisible());
    // If it took effect, this drag of 180 points would pin cursorPct at 0, so an unchanged 0.5
    // shows that it was ignored.
    drag(findItem("split"), {20, 100}, {200, 100});
    EXPECT_DOUBLE_EQ(model->cursorPct(), 0.5);
}

TEST_F(HSplitBasicTest, HideLineKeepsADraggableHandle) {
    auto* model = load(true, true);
    ASSERT_TRUE(model);
    EXPECT_EQ(findItem("hsplitLine")->opacity(), 0);
    EXPECT_TRUE(findItem("hsplitHandle")->isVisible());
    drag(area(), {100, 100}, {70, 100});
    EXPECT_NEAR(model->cursorPct(), 0.6, 0.002);
}

TEST_F(HSplitBasicTest, AResizeKeepsTheFraction) {
    auto* model = load(true, false);
    ASSERT_TRUE(model);
    drag(area(), {20, 100}, {80, 100});
    // Read back instead of assumed, since the drag lands only approximately on 0.3 and the
    // comparison after the resize is strict.
    const double pct = model->cursorPct();
    findItem("split")->setWidth(200);
    // The new width reaches the model after setWidth, and checking earlier could pass against the
    // old one.
    ASSERT_TRUE(waitFor([&] { return model->maxWidth() == 200; }));
    EXPECT_DOUBLE_EQ(model->cursorPct(), pct);
    EXPECT_NEAR(findItem("hsplitRightMask")->width(), 200 * (1 - pct), 0.5);
}

TEST(HSplitBasicModel, DragsAreIgnoredUntilAWidthIsMeasured) {
    HSplitBasicModel model;
    model.dragChanged(40);
    model.dragEnded();
    EXPECT_DOUBLE_EQ(model.cursorPct(), 0.5);
    EXPECT_DOUBLE_EQ(model.locationX(), 0);
    model.setMaxWidth(100);
    model.dragChanged(25);
    // 0.5 - 25 / 100 = 0.25. Had the ignored 40 points been kept, the divider would be pinned at 0
    // instead.
    EXPECT_DOUBLE_EQ(model.cursorPct(), 0.25);
}

} // namespace
} // namespace velisto
