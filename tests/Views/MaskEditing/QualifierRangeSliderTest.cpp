/*
 * Tests the geometry and drag arithmetic of a two-handled range slider by calling it directly,
 * with no window on screen. Positions are fractions of the track, and a drag distance is divided
 * by the track's width in points. The slider reports a dragged window through a callback and
 * leaves its own low and high alone, so the owner has to store them. A drag runs from an anchor
 * taken at its first change until dragEnded drops it.
 */
#include "Views/MaskEditing/QualifierRangeSlider.h"

#include <gtest/gtest.h>

#include <vector>

namespace velisto {

namespace {

using Segment = QualifierRangeSlider::Segment;
using Handle = QualifierRangeSlider::Handle;
using Window = QualifierRangeSlider::Window;

QualifierRangeSlider sliderOver(double low, double high, bool wraps) {
    QualifierRangeSlider s;
    s.low = low;
    s.high = high;
    s.wraps = wraps;
    s.minWidth = 0.01;
    return s;
}

// Records what a slider reports.
struct Reports {
    std::vector<Window> windows;
    std::vector<bool> editing;
    void attach(QualifierRangeSlider& s) {
        s.onWindowChange = [this](double low, double high) { windows.push_back({low, high}); };
        s.onEditingChanged = [this](bool e) { editing.push_back(e); };
    }
};

} // namespace

TEST(QualifierRangeSlider, SegmentsAndHandles) {
    struct Case {
        double low, high;
        bool wraps;
        std::vector<Segment> segments;
        double lowX, highX; // over a width of 100
    };
    // A wrapping window past 1 is cut in two: 0.9...1.1 becomes 0.9...1 and 0...0.1, and its high
    // handle sits at 10, left of the low one. Without wrapping, the parts outside the track are
    // cut off.
    const std::vector<Case> cases{
        {-0.2, 1.3, false, {{0, 1}}, 0, 100},
        {0.2, 0.6, false, {{0.2, 0.6}}, 20, 60},
        {0.9, 1.1, true, {{0.9, 1}, {0, 0.1}}, 90, 10},
        {0.2, 1.2, true, {{0, 1}}, 0, 100},
        {-0.5, 0.7, true, {{0, 1}}, 0, 100},
        {0.1, 1.0995, true, {{0.1, 1}, {0, 0.0995}}, 0, 100}, // 0.9995 ≥ 0.999: handles at the ends
        {0.1, 1.09, true, {{0.1, 1}, {0, 0.09}}, 10, 9},
    };
    for (const Case& c : cases) {
        const QualifierRangeSlider s = sliderOver(c.low, c.high, c.wraps);
        const auto segments = s.segments();
        // The loop below indexes the expected segments by the actual count, so a mismatch has to
        // stop the test here.
        ASSERT_EQ(segments.size(), c.segments.size()) << c.low << "..." << c.high;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            EXPECT_NEAR(segments[i].start, c.segments[i].start, 1e-9) << c.low << "..." << c.high;
            EXPECT_NEAR(segments[i].end, c.segments[i].end, 1e-9) << c.low << "..." << c.high;
        }
        EXPECT_NEAR(s.handles(100).lowX, c.lowX, 1e-9) << c.low << "..." << c.high;
        EXPECT_NEAR(s.handles(100).highX, c.highX, 1e-9) << c.low << "..." << c.high;
    }
    EXPECT_FALSE(QualifierRangeSlider::drawsRamp(0.005, 100)) << "half a point draws no ramp";
    EXPECT_TRUE(QualifierRangeSlider::drawsRamp(0.006, 100));
}

TEST(QualifierRangeSlider, HandleDragsClampFromTheAnchor) {
    struct Case {
        Handle handle;
        bool wraps;
        double translation;
        Window expected;
    };
    // The window 0.3...0.6 over 100 points.
    const std::vector<Case> cases{
        {Handle::low, false, -50, {0, 0.6}},     // past the start
        {Handle::low, false, 50, {0.59, 0.6}},   // past high − minWidth
        {Handle::high, false, 60, {0.3, 1}},     // past the end
        {Handle::high, false, -60, {0.3, 0.31}}, // below low + minWidth
        {Handle::low, true, -80, {-0.4, 0.6}},   // down to high − 1
        {Handle::high, true, 90, {0.3, 1.3}},    // up to low + 1
        {Handle::low, true, -20, {0.1, 0.6}},
    };
    for (const Case& c : cases) {
        // A fresh slider for each case, because no drag is ended here and an old anchor would
        // carry over.
        QualifierRangeSlider s = sliderOver(0.3, 0.6, c.wraps);
        Reports r;
        r.attach(s);
        s.handleDragChanged(c.handle, c.translation, 100);
        ASSERT_EQ(r.windows.size(), 1u);
        EXPECT_NEAR(r.windows[0].low, c.expected.low, 1e-9) << c.translation;
        EXPECT_NEAR(r.windows[0].high, c.expected.high, 1e-9) << c.translation;
    }
}

TEST(QualifierRangeSlider, WindowDragsKeepTheWidth) {
    QualifierRangeSlider clamped = sliderOver(0.2, 0.5, false);
    Reports r;
    r.attach(clamped);
    clamped.windowDragChanged(-40, 100);
    // Still the same drag, so this counts from 0.2...0.5 and not from the window just reported.
    // Low would reach 1.0 and is held at 0.7, where high meets the end and the width is still 0.3.
    clamped.windowDragChanged(80, 100);
    ASSERT_EQ(r.windows.size(), 2u);
    EXPECT_EQ(r.windows[0], (Window{0, 0.3}));
    EXPECT_NEAR(r.windows[1].low, 0.7, 1e-9);
    EXPECT_NEAR(r.windows[1].high, 1.0, 1e-9);

    QualifierRangeSlider circular = sliderOver(0.1, 0.4, true);
    Reports w;
    w.attach(circular);
    circular.windowDragChanged(-30, 100);
    ASSERT_EQ(w.windows.size(), 1u);
    EXPECT_NEAR(w.windows[0].low, -0.2, 1e-9) << "reported unchanged outside 0...1";
    EXPECT_NEAR(w.windows[0].high, 0.1, 1e-9);
}

TEST(QualifierRangeSlider, OneAnchorPerDragAndOneEnd) {
    QualifierRangeSlider s = sliderOver(0.3, 0.6, false);
    Reports r;
    r.attach(s);
    s.handleDragChanged(Handle::high, 10, 100);
    // The owner stores the new window; the drag still runs from the anchor.
    s.low = 0.3;
    s.high = 0.7;
    s.handleDragChanged(Handle::high, 20, 100);
    ASSERT_EQ(r.windows.size(), 2u);
    // 0.6 + 0.2 = 0.8; counted from the stored 0.7 it would be 0.9.
    EXPECT_NEAR(r.windows[1].high, 0.8, 1e-9) << "from the anchor, not the stored value";
    s.dragEnded();
    EXPECT_FALSE(s.anchor());
    // Both changes report true, and the end adds a single false.
    EXPECT_EQ(r.editing, (std::vector<bool>{true, true, false}));

    // A new drag anchors afresh.
    s.windowDragChanged(10, 100);
    // The new anchor is the owner's 0.3...0.7, not the last reported 0.3...0.8, so high arrives at
    // 0.8 and not at 0.9.
    EXPECT_NEAR(r.windows.back().low, 0.4, 1e-9);
    EXPECT_NEAR(r.windows.back().high, 0.8, 1e-9);
}

TEST(QualifierRangeSlider, ZeroWidthAndResetWithoutCallback) {
    QualifierRangeSlider s = sliderOver(0.3, 0.6, true);
    Reports r;
    r.attach(s);
    // A change over a track without width is dropped before it starts a drag, so the dragEnded
    // below has nothing to end and reports no false.
    for (double width : {0.0, -5.0}) {
        s.handleDragChanged(Handle::low, 10, width);
        s.windowDragChanged(10, width);
    }
    s.dragEnded();
    EXPECT_TRUE(r.windows.empty()) << "nothing divided by a zero width";
    EXPECT_TRUE(r.editing.empty());

    s.doubleTapped(); // no onReset: nothing happens
    int resets = 0;
    s.onReset = [&] { ++resets; };
    s.doubleTapped();
    EXPECT_EQ(resets, 1);
}

} // namespace velisto
