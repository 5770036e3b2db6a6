#include "Platform/UI/SheetDetents.h"
#include "support/QmlHarness.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velisto {

TEST(SheetDetents, ResolvesSharesAndPointsWithinTheContainer) {
    EXPECT_DOUBLE_EQ(SheetDetents::resolve(0.5, 844), 422);
    EXPECT_DOUBLE_EQ(SheetDetents::resolve(1.0, 844), 844);
    EXPECT_DOUBLE_EQ(SheetDetents::resolve(300, 844), 300);
    EXPECT_DOUBLE_EQ(SheetDetents::resolve(2000, 844), 844);
    EXPECT_DOUBLE_EQ(SheetDetents::resolve(-0.5, 844), 0);
    EXPECT_DOUBLE_EQ(SheetDetents::resolve(0.5, -10), 0);
}

struct SettleCase {
    const char* name;
    QList<qreal> heights;
    qreal height;
    qreal velocity;
    bool dismissible;
    int expected;
};

TEST(SheetDetents, SettlesAtTheNearestProjectedDetent) {
    const SettleCase cases[] = {
        {"slow drag near medium", {422, 844}, 450, 0, true, 0},
        {"slow drag near large", {422, 844}, 700, 0, true, 1},
        {"fling up from medium", {422, 844}, 500, -2500, true, 1},
        {"fling down from large", {422, 844}, 800, 2500, true, 0},
        {"dragged far down dismisses", {422, 844}, 150, 0, true, -1},
        {"not dismissible stays at smallest", {422, 844}, 150, 3000, false, 0},
        {"unsorted detents", {844, 422}, 430, 0, true, 1},
        {"no detents dismisses", {}, 300, 0, true, -1},
        {"no detents, not dismissible", {}, 300, 0, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SheetDetents::settle(c.heights, c.height, c.velocity, c.dismissible), c.expected) << c.name;
}

TEST(SheetDetents, ReleaseMovesToTheChosenDetentAndNotifies) {
    SheetDetents detents;
    detents.setContainerHeight(844);
    QSignalSpy heightSpy(&detents, &SheetDetents::currentHeightChanged);
    EXPECT_DOUBLE_EQ(detents.currentHeight(), 422);
    EXPECT_EQ(detents.release(800, 0, true), 1);
    EXPECT_DOUBLE_EQ(detents.currentHeight(), 844);
    EXPECT_EQ(heightSpy.count(), 1);
    EXPECT_EQ(detents.release(50, 0, true), -1);
    EXPECT_EQ(detents.currentIndex(), 1) << "a dismissal leaves the detent to the closing sheet";
    detents.setDetents({0.25});
    EXPECT_EQ(detents.currentIndex(), 0);
    EXPECT_DOUBLE_EQ(detents.currentHeight(), 211);
}

} // namespace velisto
