/*
 * Checks the draw lists that the mask drawing functions build, without painting anything. Each
 * test sets up a control state or plain geometry, calls a drawing function and examines the
 * returned commands, which are variants, by type, by count or by exact value. Most states come
 * from one helper whose media and bounds sizes agree, so a coordinate in a test is the coordinate
 * expected in the list. Order in a list matters too: several checks take the first command of a
 * type or index straight into the list.
 */
#include "CoreFolder/Masks/MaskControlDrawing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velisto::MaskDrawing {

namespace {

// Adds one for each variant that currently holds T, so a list without any T, or an empty one,
// gives 0.
template <class T>
int countOf(const DrawList& list) {
    int n = 0;
    for (const Command& c : list)
        n += std::holds_alternative<T>(c);
    return n;
}

// Pairs with the const reference overload below. A call such as firstOf<Disc>(drawControl(...))
// picks this one and fails to compile, so callers must keep the list in a named variable for as
// long as they use the pointer.
template <class T>
const T* firstOf(DrawList&&) = delete; // would point into a temporary

// Returns a pointer into the caller's list, or null when no command holds T. Tests that would
// crash on null assert the pointer before reading through it.
template <class T>
const T* firstOf(const DrawList& list) {
    for (const Command& c : list)
        if (const T* found = std::get_if<T>(&c))
            return found;
    return nullptr;
}

// Media and bounds are both 400 x 300, so the scale between them is 1 and a normalised (0.5, 0.5)
// lands on (200, 150).
ControlState activeState() {
    ControlState s;
    s.isActiveMask = true;
    s.mediaCoordinateSize = {400, 300};
    s.bounds = {400, 300};
    return s;
}

} // namespace

TEST(MaskControlDrawing, LinearFillConditions) {
    // Each row changes one thing in a state that would otherwise draw the fill. The lambdas
    // capture nothing, which is what lets them convert to plain function pointers.
    struct Case {
        const char* name;
        void (*change)(ControlState&, MaskVisibility&);
        bool fills;
    };
    const std::vector<Case> cases{
        {"active full", [](ControlState&, MaskVisibility&) {}, true},
        {"composite", [](ControlState& s, MaskVisibility&) { s.isCompositeFillActive = true; }, false},
        {"inactive", [](ControlState& s, MaskVisibility&) { s.isActiveMask = false; }, false},
        {"subtract", [](ControlState& s, MaskVisibility&) { s.isSubtractiveMask = true; }, false},
        {"linesOnly", [](ControlState&, MaskVisibility& v) { v = MaskVisibility::linesOnly; }, false},
        {"dotOnly", [](ControlState&, MaskVisibility& v) { v = MaskVisibility::dotOnly; }, false},
        {"hidden", [](ControlState& s, MaskVisibility&) { s.isOverlayHidden = true; }, false},
        {"zero media",
         [](ControlState& s, MaskVisibility&) {
             s.mediaCoordinateSize = {0, 300};
         },
         false},
    };
    for (const Case& c : cases) {
        // State and visibility are built anew for every row, so one row's change cannot leak into
        // the next.
        ControlState state = activeState();
        MaskVisibility visibility = MaskVisibility::full;
        c.change(state, visibility);
        const DrawList list = linearControl(state, {200, 100}, {200, 200}, visibility, false);
        EXPECT_EQ(countOf<LinearGradientFill>(list), c.fills ? 1 : 0) << c.name;
    }

    // The composite case still draws lines and handles.
    ControlState composite = activeState();
    composite.isCompositeFillActive = true;
    composite.isContextMaskVisible = true;
    const DrawList list = linearControl(composite, {200, 100}, {200, 200}, MaskVisibility::full, false);
    // These counts show that the composite flag removes the gradient alone: the full set of lines
    // and handles is still there for the user to grab.
    EXPECT_EQ(countOf<Line>(list), 4);
    EXPECT_EQ(countOf<Disc>(list), 3);
    EXPECT_EQ(countOf<Badge>(list), 1);
    // The guide between the handles: dashed 2 on, 2 off, inset 5 from each.
    const auto* guide = firstOf<Line>(list);
    // Relies on the guide being the first Line in the list. The handles sit at y 100 and 200, so
    // an inset of 5 at both ends leaves 105 to 195.
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->dash, (std::vector<double>{2, 2}));
    EXPECT_EQ(guide->from, (PointF{200, 105}));
    EXPECT_EQ(guide->to, (PointF{200, 195}));
    // The guides through the two handles are kept on the medium; the dashed
    // guide between them is not clipped.
    EXPECT_FALSE(guide->clip);
    // Counts the lines whose clip equals the media rectangle exactly. Two of the four must match;
    // a clip of any other size, or none, does not count.
    int clippedToMedia = 0;
    for (const Command& command : list)
        if (const Line* line = std::get_if<Line>(&command); line && line->clip == RectF{{0, 0}, composite.mediaSize()})
            ++clippedToMedia;
    EXPECT_EQ(clippedToMedia, 2);

    const DrawList inverted =
        linearControl(activeState(), {200, 100}, {200, 200}, MaskVisibility::full, true);
    const auto* fill = firstOf<LinearGradientFill>(inverted);
    ASSERT_TRUE(fill);
    // Must stop the test on failure, because front() and back() on an empty vector are undefined.
    ASSERT_EQ(fill->stops.size(), 9u);
    EXPECT_DOUBLE_EQ(fill->stops.front().color.a, 0) << "inverted starts clear";
    EXPECT_DOUBLE_EQ(fill->stops.back().color.a, 0.5);
}

// With centre and end on the same point there is no direction to derive, and dividing by the zero
// length would give NaN or infinity. Such values would spread into every guide computed from that
// direction, so both ends of each line are checked.
TEST(MaskControlDrawing, LinearEndOnTheCentreStaysFinite) {
    const DrawList list = linearControl(activeState(), {100, 100}, {100, 100}, MaskVisibility::full, false);
    for (const Command& c : list)
        if (const Line* line = std::get_if<Line>(&c)) {
            EXPECT_TRUE(std::isfinite(line->from.x) && std::isfinite(line->from.y));
            EXPECT_TRUE(std::isfinite(line->to.x) && std::isfinite(line->to.y));
        }
}

TEST(MaskControlDrawing, RadialPreviewStops) {
    struct Case {
        double feathering;
        bool inverted;
        std::vector<GradientStop> stops;
    };
    // Feathering 0 and 1 give two stops; values between them add a middle stop at the feathering
    // itself, held within limits: 0.95 becomes 0.9 and 0.005 becomes 0.01. Inverting swaps the two
    // colours and leaves the locations alone.
    const std::vector<Case> cases{
        {0, false, {{0, halfRed}, {1, clear}}},
        {0.5, false, {{0, halfRed}, {0.5, halfRed}, {1, clear}}},
        {0.95, true, {{0, clear}, {0.9, clear}, {1, halfRed}}},
        {0.005, true, {{0, clear}, {0.01, clear}, {1, halfRed}}},
        {1, false, {{0, halfRed}, {1, halfRed}}},
    };
    for (const Case& c : cases) {
        NormalizedRadialGradientData data;
        data.feathering = c.feathering;
        data.isInverted = c.inverted;
        EXPECT_EQ(radialPreviewStops(data), c.stops) << c.feathering << " " << c.inverted;
    }
    NormalizedRadialGradientData data;
    // On a 4000 wide image radiusX is 0.25 * 4000 = 1000. The ellipse is a circle of that radius
    // squeezed vertically by 0.125 / 0.25 = 0.5. A zero width yields an empty list.
    data.radiusX = 0.25f;
    data.radiusY = 0.125f;
    const DrawList preview = radialPreview(data, {4000, 3000});
    const auto* fill = firstOf<RadialGradientFill>(preview);
    ASSERT_TRUE(fill);
    EXPECT_DOUBLE_EQ(fill->radius, 1000) << "radii are fractions of the width";
    EXPECT_DOUBLE_EQ(fill->verticalScale, 0.5);
    EXPECT_TRUE(radialPreview(data, {0, 3000}).empty());
}

TEST(MaskControlDrawing, RayToEdge) {
    const RectF rect{{0, 0}, {100, 50}};
    EXPECT_DOUBLE_EQ(rayToEdgeDistance({50, 25}, {1, 0}, rect), 50) << "inside";
    // The result counts multiples of the direction vector, not points travelled. From (50, 25)
    // along (1, 1) the right edge needs 50 steps and the bottom edge 25, so 25 wins, though the
    // path itself is about 35.4 long.
    EXPECT_DOUBLE_EQ(rayToEdgeDistance({50, 25}, {1, 1}, rect), 25) << "the nearer axis";
    EXPECT_DOUBLE_EQ(rayToEdgeDistance({100, 25}, {1, 0}, rect), 0) << "on the edge";
    EXPECT_DOUBLE_EQ(rayToEdgeDistance({50, 25}, {0, -1}, rect), 25) << "axis-parallel";
    // A start outside the rectangle and a zero direction both give 0 instead of a negative or
    // infinite distance.
    EXPECT_DOUBLE_EQ(rayToEdgeDistance({150, 25}, {1, 0}, rect), 0) << "pointing away";
    EXPECT_DOUBLE_EQ(rayToEdgeDistance({50, 25}, {0, 0}, rect), 0) << "no direction";
}

TEST(MaskControlDrawing, DrawDotAndBadge) {
    ControlState state;
    state.mediaCoordinateSize = {400, 300};
    const DrawList dotList = drawControl(state, {0.5, 0.5}, MaskVisibility::full);
    const auto* dot = firstOf<Disc>(dotList);
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->center, (PointF{200, 150}));
    EXPECT_EQ(dot->ring, white);
    // A position already in canvas points passes through unchanged, while (0.5, 0.3) is taken as
    // fractions and scaled by the size: 0.5 * 4000 and 0.3 * 3000.
    EXPECT_EQ(drawMaskDotPosition({120, 80}, {400, 300}), (PointF{120, 80})) << "canvas points";
    EXPECT_EQ(drawMaskDotPosition({0.5, 0.3}, {4000, 3000}), (PointF{2000, 900}));

    state.mediaCoordinateSize = {};
    state.bounds = {200, 100};
    const DrawList onBounds = drawControl(state, {0.5, 0.5}, MaskVisibility::full);
    EXPECT_EQ(firstOf<Disc>(onBounds)->center, (PointF{100, 50}))
        << "the bounds stand in for a zero media size";

    // An active mask at full visibility draws no dot, dotOnly brings it back with the accent ring,
    // and a hidden overlay removes it even then.
    ControlState active = activeState();
    EXPECT_TRUE(drawControl(active, {0.5, 0.5}, MaskVisibility::full).empty())
        << "the canvas is the feedback";
    const DrawList activeDot = drawControl(active, {0.5, 0.5}, MaskVisibility::dotOnly);
    EXPECT_EQ(firstOf<Disc>(activeDot)->ring, accentBlue);
    active.isOverlayHidden = true;
    EXPECT_TRUE(drawControl(active, {0.5, 0.5}, MaskVisibility::dotOnly).empty());

    const DrawList badge = badgeView({24, 24}, ImageLayers::MaskCombinationMode::subtract);
    ASSERT_EQ(badge.size(), 1u);
    // Half of 24 less a margin of 2 gives the radius of 10. By the same sum a 4 x 4 view has
    // radius 0 and a 3 x 30 view a negative one from its shorter side, so neither draws a badge.
    EXPECT_DOUBLE_EQ(std::get<Badge>(badge[0]).radius, 10);
    EXPECT_EQ(std::get<Badge>(badge[0]).center, (PointF{12, 12}));
    EXPECT_TRUE(badgeView({4, 4}, ImageLayers::MaskCombinationMode::add).empty());
    EXPECT_TRUE(badgeView({3, 30}, ImageLayers::MaskCombinationMode::add).empty());
}

// A white ring over the accent disc, then the sign: bars for add and
// subtract, two round-capped diagonals for intersect; radius 10 gives arms
// of 9, bars 3 thick, diagonals reaching 0.72 * 4.5 from the centre.
TEST(MaskControlDrawing, BadgeGlyphPerMode) {
    using Mode = ImageLayers::MaskCombinationMode;
    const PointF c{12, 12};
    // Both bars are centred on (12, 12): the arm of 9 runs from 7.5 to 16.5 and the thickness of 3
    // from 10.5 to 13.5.
    const Bar across{RectF{{7.5, 10.5}, {9, 3}}};
    const Bar upright{RectF{{10.5, 7.5}, {3, 9}}};
    // This is 3.24, so each diagonal runs between 8.76 and 15.24 on both axes.
    const double a = 0.72 * 4.5;
    const Line down{{c.x - a, c.y - a}, {c.x + a, c.y + a}, 3, white, {}, LineCap::round, {}};
    const Line up{{c.x - a, c.y + a}, {c.x + a, c.y - a}, 3, white, {}, LineCap::round, {}};
    const struct {
        Mode mode;
        DrawList sign;
    } cases[] = {{Mode::add, {across, upright}}, {Mode::subtract, {across}}, {Mode::intersect, {down, up}}};
    for (const auto& tc : cases) {
        const DrawList glyph = badgeGlyph(Badge{c, 10, tc.mode});
        // The two discs come first and the sign follows. Stopping here on a wrong size keeps the
        // indexing and the begin() + 2 below within the list.
        ASSERT_EQ(glyph.size(), 2 + tc.sign.size()) << int(tc.mode);
        // Discs are sized by diameter, so radius 10 gives 20, and an inset of 1.5 on both sides
        // leaves 17 for the accent.
        EXPECT_EQ(std::get<Disc>(glyph[0]), (Disc{c, 20, white, 0, white, Shadow{}}))
            << "white under the shadow";
        EXPECT_EQ(std::get<Disc>(glyph[1]), (Disc{c, 17, accentBlue, 0, white, {}})) << "accent inset by 1.5";
        EXPECT_EQ(DrawList(glyph.begin() + 2, glyph.end()), tc.sign) << int(tc.mode);
    }
    // A corner badge's radius of 4.5 keeps bars of the 1.5-point minimum.
    EXPECT_DOUBLE_EQ(std::get<Bar>(badgeGlyph(Badge{c, 4.5, Mode::subtract})[2]).rect.size.height, 1.5);
}

TEST(MaskControlDrawing, RadialControlShowsEdgesOnlyWhenActive) {
    // Full visibility draws the ellipse outline and linesOnly has four edge dots, while dotOnly or
    // a zero radius drops the outline. An inactive mask is reduced to a single command whatever
    // its radii.
    ControlState state = activeState();
    EXPECT_EQ(countOf<Ellipse>(radialControl(state, {200, 150}, 100, 80, MaskVisibility::full)), 1);
    EXPECT_EQ(countOf<Dot>(radialControl(state, {200, 150}, 100, 80, MaskVisibility::linesOnly)), 4);
    EXPECT_EQ(countOf<Ellipse>(radialControl(state, {200, 150}, 100, 80, MaskVisibility::dotOnly)), 0);
    EXPECT_EQ(countOf<Ellipse>(radialControl(state, {200, 150}, 0, 80, MaskVisibility::full)), 0);
    state.isActiveMask = false;
    const DrawList inactive = radialControl(state, {200, 150}, 100, 80, MaskVisibility::full);
    EXPECT_EQ(inactive.size(), 1u) << "the centre dot alone";
}

} // namespace velisto::MaskDrawing
