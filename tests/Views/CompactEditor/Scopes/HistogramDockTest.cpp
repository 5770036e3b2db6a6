#include "Views/CompactEditor/Scopes/HistogramDock.h"
#include "TuCommon/AppSettings.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using D = HistogramDock;

// A 390 x 600 area at window y 100 with a 120 x 60 chip; the controls below
// start at window y 600, so bottom corners sit above y 500 - 8.
HistogramDockLayout layout(double clearance = 0) {
    HistogramDockLayout l;
    l.bounds = {390, 600};
    l.geoTop = 100;
    l.chipSize = {120, 60};
    l.anchorTop = 600;
    l.bottomTrailingClearance = clearance;
    return l;
}

TEST(HistogramDock, RawValuesAndTheStoredDefault) {
    for (D dock : kHistogramDocks)
        EXPECT_EQ(histogramDockFromRawValue(rawValue(dock)), dock);
    EXPECT_EQ(histogramDockFromRawValue("BottomTrailing"), std::nullopt);
    EXPECT_EQ(storedHistogramDock("sideways"), D::bottomTrailing);
    EXPECT_EQ(storedHistogramDock(AppSettings::compactEditorHistogramDock().value()), D::bottomTrailing);
}

TEST(HistogramDock, DockedCentresWithAndWithoutTheClearance) {
    const struct {
        D dock;
        double clearance;
        ViewPoint centre;
    } cases[] = {
        {D::topLeading, 0, {72, 42}},     {D::topTrailing, 0, {318, 42}},
        {D::bottomLeading, 0, {72, 462}}, {D::bottomTrailing, 0, {318, 462}},
        {D::topTrailing, 54, {318, 42}},  {D::bottomTrailing, 54, {264, 462}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layout(c.clearance).position(c.dock), c.centre) << rawValue(c.dock) << " " << c.clearance;

    // No anchor inside the area: the bottom corners sit bottomGap above its bottom.
    for (double anchorTop : {0.0, 100.0, 40.0}) {
        HistogramDockLayout l = layout();
        l.anchorTop = anchorTop;
        EXPECT_EQ(l.position(D::bottomLeading), (ViewPoint{72, 600 - 8 - 30})) << anchorTop;
    }
    // An anchor just under the area's top: the bottom corners stay level
    // with the top ones, inside the area.
    for (double anchorTop : {101.0, 130.0, 180.0}) {
        HistogramDockLayout l = layout();
        l.anchorTop = anchorTop;
        EXPECT_EQ(l.position(D::bottomLeading), (ViewPoint{72, 42})) << anchorTop;
    }
}

TEST(HistogramDock, ClampingOnlyWhenTheAreaIsLargerThanTheChip) {
    // A drag stops above the anchor (the open panel or the bar), not at the
    // area's bottom.
    EXPECT_EQ(layout().clamped({-500, 5000}), (ViewPoint{68, 462}));
    EXPECT_EQ(layout().clamped({200, 300}), (ViewPoint{200, 300}));
    HistogramDockLayout noAnchor = layout();
    noAnchor.anchorTop = 0;
    EXPECT_EQ(noAnchor.clamped({-500, 5000}), (ViewPoint{68, 562}));
    HistogramDockLayout lowAnchor = layout();
    lowAnchor.anchorTop = 900;
    EXPECT_EQ(lowAnchor.clamped({-500, 5000}), (ViewPoint{68, 562})) << "an anchor below the area";
    HistogramDockLayout highAnchor = layout();
    highAnchor.anchorTop = 150;
    EXPECT_EQ(highAnchor.clamped({-500, 5000}), (ViewPoint{-500, 5000})) << "no room above the anchor";
    HistogramDockLayout narrow = layout();
    narrow.bounds = {120, 600};
    EXPECT_EQ(narrow.clamped({-500, 5000}), (ViewPoint{-500, 5000}));
    HistogramDockLayout flat = layout();
    flat.bounds = {390, 50};
    EXPECT_EQ(flat.clamped({-500, 5000}), (ViewPoint{-500, 5000}));
}

TEST(HistogramDock, NearestCornerWithTiesKeepingTheEarlierOne) {
    const HistogramDockLayout l = layout();
    // Exactly between the two top corners, and between the two leading ones.
    EXPECT_EQ(l.nearestDock(D::topTrailing, {-123, 0}), D::topLeading);
    EXPECT_EQ(l.nearestDock(D::bottomLeading, {0, -210}), D::topLeading);
    EXPECT_EQ(l.nearestDock(D::topLeading, {200, 300}), D::bottomTrailing);
    EXPECT_EQ(l.nearestDock(D::bottomTrailing, {0, 0}), D::bottomTrailing);
    // Far past the top edge: clamped first, so still the near top corner.
    EXPECT_EQ(l.nearestDock(D::bottomTrailing, {10, -100000}), D::topTrailing);
}

TEST(HistogramDock, EveryDragEndWritesTheCorner) {
    AppSettings::compactEditorHistogramDock().setValue("topLeading");
    EXPECT_EQ(finishHistogramChipDrag(layout(), D::bottomTrailing, {0, 0}), D::bottomTrailing);
    EXPECT_EQ(AppSettings::compactEditorHistogramDock().value(), "bottomTrailing");
    EXPECT_EQ(finishHistogramChipDrag(layout(), D::bottomTrailing, {-300, -400}), D::topLeading);
    EXPECT_EQ(AppSettings::compactEditorHistogramDock().value(), "topLeading");
}

} // namespace
} // namespace velisto
