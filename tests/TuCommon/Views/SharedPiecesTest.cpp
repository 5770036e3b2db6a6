/*
 * Checks small shared pieces directly in C++, without loading a QML scene. The tests share
 * nothing: each builds its own inputs and reads results from return values, a signal spy or
 * variables captured by lambdas.
 */
#include "TuCommon/Views/ColorPickerCoordinator.h"
#include "TuCommon/Views/CornerPaths.h"
#include "TuCommon/Views/MyLayout.h"
#include "TuCommon/Views/TabItemsModel.h"
#include "support/QmlHarness.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velisto {

// States 0 to 3 have a share, and a number on either side of that range gives no value rather than
// a fallback. The comparison is exact, so the shares must be the very doubles written here.
TEST(MyLayout, UpperSharesByLayoutState) {
    EXPECT_EQ(MyLayout::upperShare(0), 0.55);
    EXPECT_EQ(MyLayout::upperShare(1), 0.75);
    EXPECT_EQ(MyLayout::upperShare(2), 0.94);
    EXPECT_EQ(MyLayout::upperShare(3), 0.55);
    EXPECT_EQ(MyLayout::upperShare(4), std::nullopt);
    EXPECT_EQ(MyLayout::upperShare(-1), std::nullopt);
}

// The second-to-last tab is the special case. With 2 items index 0 is 2 - 2, so the target is 1;
// with 1 item index 0 is already the last and stays its own target.
TEST(TabItemsModel, ScrollTargetKeepsTheNextTabInView) {
    struct Case {
        int count, selected, expected;
    } cases[] = {
        {5, 3, 4},   // second-to-last: the last too
        {5, 4, 4},   // last
        {5, 1, 1},   // elsewhere: itself
        {1, 0, 0},   // one item
        {2, 0, 1},   // two items, first is the second-to-last
        {0, -1, -1}, // empty
        {3, -1, -1}, // no selection
        {3, 7, -1},  // a selection that matches nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(TabItemsModel::scrollTarget(c.count, c.selected), c.expected)
            << c.count << "/" << c.selected;
}

// The spy is attached before setItems, so a count of 1 means that filling the model does not
// signal and that selecting "f" twice signals once. "f" is index 1 of 3, the second-to-last, hence
// the scroll target 2.
TEST(TabItemsModel, ExposesRolesAndSelection) {
    TabItemsModel model;
    QSignalSpy selected(&model, &TabItemsModel::selectedIdChanged);
    model.setItems({{"a", "All", ""}, {"f", "Favourites", "star.fill"}, {"c", "Cinema", ""}});
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(1), TabItemsModel::IconNameRole).toString(), "star.fill");
    EXPECT_EQ(model.roleNames().value(TabItemsModel::IdRole), "itemId");
    model.select("f");
    model.select("f");
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(model.scrollTargetIndex(), 2);
}

TEST(CornerPaths, RoundsOnlyTheChosenCorners) {
    const QPainterPath square = roundedCornerPath({100, 50}, 10, {});
    EXPECT_EQ(square.boundingRect(), QRectF(0, 0, 100, 50));
    for (int i = 0; i < square.elementCount(); ++i)
        EXPECT_NE(square.elementAt(i).type, QPainterPath::CurveToElement) << "no corner is rounded";

    const QPainterPath top = roundedCornerPath({100, 50}, 10, Corner::TopLeft | Corner::TopRight);
    EXPECT_TRUE(top.contains(QPointF(1, 49))) << "bottom-left stays square";
    EXPECT_TRUE(top.contains(QPointF(99, 49))) << "bottom-right stays square";
    // With both control points on the corner, a radius of 10 puts the middle of the curve at
    // (1.25, 1.25), so (1, 1) falls just outside it. A larger offset here would land inside the
    // path.
    EXPECT_FALSE(top.contains(QPointF(1, 1))) << "top-left is rounded";
    EXPECT_FALSE(top.contains(QPointF(99, 1))) << "top-right is rounded";
    // The numeric flag values are pinned, so renumbering the corners fails here.
    EXPECT_EQ(static_cast<int>(Corner::BottomLeft), 1);
    EXPECT_EQ(static_cast<int>(Corner::TopRight), 8);

    // Both control points on the corner: the curve passes inside a circular arc.
    const QPainterPath one = roundedCornerPath({100, 100}, 40, Corner::TopRight);
    const double d = 40 - 40 / std::sqrt(2.0); // where a circular arc crosses the diagonal
    EXPECT_TRUE(one.contains(QPointF(100 - d - 1, d + 1)));
    CornerPaths paths;
    // The path starts one radius to the right of the rounded top-left corner.
    EXPECT_TRUE(paths.svgPath(100, 50, 10, CornerPaths::TopLeft).startsWith("M 10 0"));
}

TEST(ColorPickerCoordinator, ForwardsColoursAndTheEnd) {
    std::vector<QColor> colours;
    int dismissed = 0;
    ColorPickerCoordinator coordinator([&](const QColor& c) { colours.push_back(c); }, [&] { ++dismissed; });
    coordinator.colorSelected(QColor(255, 128, 0));
    // A default-constructed QColor is invalid. It must not reach the callback, which is why one
    // colour is expected after two calls.
    coordinator.colorSelected(QColor());
    coordinator.finished();
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours[0], QColor(255, 128, 0));
    EXPECT_EQ(dismissed, 1);
}

} // namespace velisto
