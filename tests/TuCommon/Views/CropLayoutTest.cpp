/*
 * Checks the crop geometry as plain arithmetic, with no pixels or user interface. A layout holds
 * the box as fractions of the view, the placement of the picture under it and two flips; turns,
 * drags and new aspects take one layout and return another, which is then made into a report or a
 * stored transformation and read back. Throughout, the box has to stay in the view with its
 * corners on the picture, which slack and expectCovered measure. A turn made in several steps
 * needs its rest zoom taken once, at the start.
 */
#include "TuCommon/Views/CropLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>

namespace velisto {

namespace {

// Both are 4:3, so the image fills the view; one unit of the view is ten image pixels.
constexpr ViewSize kImage{4000, 3000};
constexpr ViewSize kView{400, 300};
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string text(const ViewRect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
    return s.str();
}

ViewPoint centreOf(const ViewRect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Gives the loops one fixed order of corners. The index has to lie in 0 to 3, as it is not
// checked.
ViewPoint corner(const CropRegion& r, int i) {
    const ViewPoint corners[] = {r.topLeft, r.topRight, r.bottomLeft, r.bottomRight};
    return corners[i];
}

// How far the box's corners are from leaving the picture (negative when
// one is off it): 0 means a corner is on the picture's edge.
double slack(const CropLayout& layout, ViewSize image) {
    // Region corners are fractions of the picture, so p.x and 1 - p.x are the distances to its
    // left and right edges. A corner at (0.2, 0.9) yields 0.1, from the bottom edge. The starting
    // 1 never remains, because one of two opposite distances is at most 0.5.
    const CropRegion region = cropRegion(layout, image);
    double least = 1;
    for (int i = 0; i < 4; ++i) {
        const ViewPoint p = corner(region, i);
        least = std::min({least, p.x, 1 - p.x, p.y, 1 - p.y});
    }
    return least;
}

// Holds both rules of a layout: corners on the picture and box within the view. The first allows
// for the tolerance of the covering zoom, the second, at the far sides, for the rounding of a sum.
void expectCovered(const CropLayout& layout, ViewSize image, const std::string& name) {
    EXPECT_GE(slack(layout, image), -2 * kCoverTolerance) << name;
    const ViewRect& b = layout.box;
    EXPECT_GE(b.x, 0) << name << " box " << text(b);
    EXPECT_GE(b.y, 0) << name << " box " << text(b);
    EXPECT_LE(b.x + b.width, 1 + 1e-12) << name << " box " << text(b);
    EXPECT_LE(b.y + b.height, 1 + 1e-12) << name << " box " << text(b);
}

void expectRectNear(const ViewRect& actual, const ViewRect& expected, double tolerance,
                    const std::string& name) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << name << " got " << text(actual);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << name << " got " << text(actual);
    EXPECT_NEAR(actual.width, expected.width, tolerance) << name << " got " << text(actual);
    EXPECT_NEAR(actual.height, expected.height, tolerance) << name << " got " << text(actual);
}

void expectRegionNear(const CropRegion& actual, const CropRegion& expected, double tolerance,
                      const std::string& name) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corner(actual, i).x, corner(expected, i).x, tolerance) << name << " corner " << i;
        EXPECT_NEAR(corner(actual, i).y, corner(expected, i).y, tolerance) << name << " corner " << i;
    }
}

// The default placement is the untouched picture: no turn, zoom 1, filling the view.
CropLayout level(const ViewRect& box, bool flipH = false, bool flipV = false) {
    return CropLayout{box, {}, flipH, flipV};
}

// One turn made in a single step, with the rest zoom taken from its own start. A walk through many
// angles takes the rest zoom once instead and calls turnedLayout for each step.
CropLayout turnedFrom(const CropLayout& start, double degrees, ViewSize image) {
    return turnedLayout(start, degrees, restZoomForTurn(start, image), image);
}

} // namespace

// Untouched, the editor reports exactly the crop it was given.
TEST(CropLayout, LevelPictureShowsTheBoxAsItIs) {
    const CropLayout layout = level({0.1, 0.2, 0.3, 0.45});
    EXPECT_EQ(unturnedCrop(layout, kImage), layout.box);
    // The far sides are written as sums because the comparison is exact, and 0.2 + 0.45 may round
    // differently from a literal 0.65.
    EXPECT_EQ(cropRegion(layout, kImage),
              (CropRegion{{0.1, 0.2}, {0.1 + 0.3, 0.2}, {0.1, 0.2 + 0.45}, {0.1 + 0.3, 0.2 + 0.45}}));
    // pictureAt takes a point of the view to the point of the picture under it; untouched, the two
    // agree bit for bit.
    for (const ViewPoint p : {ViewPoint{0, 0}, ViewPoint{0.1, 0.7}, ViewPoint{1, 1}, ViewPoint{0.33, 0.95}})
        EXPECT_EQ(pictureAt(layout.picture, p, kImage), p);
    EXPECT_EQ(displayedPictureCentre(layout, kImage), (ViewPoint{0.5, 0.5}));

    // The same crop seen mirrored: the corner shown top-left is the box's
    // right-hand one in the image.
    const CropLayout mirrored = level({0.1, 0.2, 0.3, 0.45}, true, false);
    EXPECT_EQ(displayedBox(mirrored), (ViewRect{1 - 0.1 - 0.3, 0.2, 0.3, 0.45}));
    EXPECT_EQ(cropRegion(mirrored, kImage).topLeft, (ViewPoint{0.1 + 0.3, 0.2}));
    EXPECT_EQ(unturnedCrop(mirrored, kImage), layout.box);
}

// Turning zooms the picture about the box centre just enough to cover the
// box: the box and the picture point at its centre stay, every corner lies
// on the picture and one on its edge.
TEST(CropLayout, TurningZoomsThePictureJustEnough) {
    struct Case {
        const char* name;
        ViewSize image;
        ViewRect box;
        double degrees;
        bool flipH = false;
        bool flipV = false;
    };
    // All of these force a zoom, as the check for more than 1 below expects. The long strips bring
    // out the pixel ratio: turned by 45 degrees, the whole 10000 x 100 picture needs (10000 + 100)
    // * sin 45 / 100, a zoom of about 71.
    const Case cases[] = {
        {"whole image, clockwise", kImage, {0, 0, 1, 1}, 10},
        {"whole image, -45", kImage, {0, 0, 1, 1}, -45},
        {"whole image, +45, flipped", kImage, {0, 0, 1, 1}, 45, true},
        {"flipped vertically", kImage, {0.1, 0.1, 0.8, 0.8}, 30, false, true},
        {"flipped twice", kImage, {0.05, 0.5, 0.5, 0.45}, -12, true, true},
        {"box at the left edge", kImage, {0, 0.2, 0.3, 0.6}, 20},
        {"box in the bottom-right corner", kImage, {0.7, 0.8, 0.3, 0.2}, -30},
        {"thin box along the top edge", kImage, {0, 0, 1, 0.05}, 45},
        {"panorama 100:1", {10000, 100}, {0, 0, 1, 1}, 45},
        {"strip 1:100", {100, 10000}, {0, 0, 1, 1}, -45},
        {"panorama, box at its far end", {10000, 100}, {0.9, 0, 0.1, 1}, 30, true},
    };
    for (const Case& c : cases) {
        const CropLayout start = level(c.box, c.flipH, c.flipV);
        const CropLayout turned = turnedFrom(start, c.degrees, c.image);
        const ViewPoint centre = centreOf(c.box);
        EXPECT_EQ(displayedRotationDegrees(turned), c.degrees) << c.name;
        EXPECT_EQ(turned.box, c.box) << c.name << ": the box stays";
        // Taken at the box centre, the point the zoom must hold still. Zoomed about another point,
        // the content under the box would drift as the picture turns.
        const ViewPoint before = pictureAt(start.picture, centre, c.image);
        const ViewPoint after = pictureAt(turned.picture, centre, c.image);
        EXPECT_NEAR(after.x, before.x, 1e-12) << c.name << ": zoomed about the box centre";
        EXPECT_NEAR(after.y, before.y, 1e-12) << c.name;
        EXPECT_GT(turned.picture.zoom, 1) << c.name;
        expectCovered(turned, c.image, c.name);
        // Coverage alone would also pass with far too much zoom. Slack near 0 means a corner sits
        // on the picture's edge, so less zoom would uncover it.
        EXPECT_NEAR(slack(turned, c.image), 0, 2 * kCoverTolerance) << c.name << ": no more zoom than needed";

        const ViewRect crop = unturnedCrop(turned, c.image);
        // The box covers 1 / zoom as much of the picture in width and height alike, which is why
        // its ratio stays too.
        EXPECT_NEAR(crop.width, c.box.width / turned.picture.zoom, 1e-12) << c.name;
        EXPECT_NEAR(crop.width / crop.height, c.box.width / c.box.height, 1e-9) << c.name;
        EXPECT_NEAR(centreOf(crop).x, before.x, 1e-12) << c.name;

        // What the editor reports lies within the image.
        const CropInfo info = makeCropInfo(turned, kView, c.image);
        // The sign of the scale carries the flip, its size the zoom.
        EXPECT_EQ(info.scaleX, (c.flipH ? -1 : 1) * turned.picture.zoom) << c.name;
        EXPECT_NEAR(info.rotation, c.degrees * std::numbers::pi / 180, 1e-12) << c.name;
        const auto rect = normalizedCropRect(info, c.image);
        ASSERT_TRUE(rect) << c.name;
        EXPECT_GE(rect->x, 0) << c.name;
        EXPECT_GE(rect->y, 0) << c.name;
        EXPECT_LE(rect->x + rect->width, 1) << c.name;
        EXPECT_LE(rect->y + rect->height, 1) << c.name;
    }

    // The whole 4000 x 3000 image turned by 10 degrees: the box's height on
    // the picture, 4000 sin + 3000 cos, must come down to 3000.
    const double ten = 10 * std::numbers::pi / 180;
    // This comes to (694.6 + 2954.4) / 3000, about 1.216. The width asks for less, (4000 cos +
    // 3000 sin) / 4000 or about 1.115, and the larger of the two decides.
    EXPECT_NEAR(turnedFrom(level({0, 0, 1, 1}), 10, kImage).picture.zoom,
                (4000 * std::sin(ten) + 3000 * std::cos(ten)) / 3000, 1e-8);
    // A small box in the middle needs no zoom at all.
    const CropLayout small = turnedFrom(level({0.4, 0.4, 0.2, 0.2}), 30, kImage);
    // Exactly 1, not less, although there is room: the 800 x 600 px box spans about 993 x 920 px
    // of the picture at 30 degrees, which leaves some 0.35 of the height free above and below.
    EXPECT_EQ(small.picture.zoom, 1);
    EXPECT_GT(slack(small, kImage), 0.1);
}

// Slider back and forth is one turn: the zoom relaxes to where the turn
// began, and back at the start angle the crop is exactly what it was.
TEST(CropLayout, TurningBackLeavesTheCropAsItWas) {
    const CropLayout starts[] = {
        level({0, 0, 1, 1}),
        level({0.2, 0.1, 0.6, 0.8}),
        level({0, 0.25, 0.5, 0.75}, true, false),
        level({0.05, 0.5, 0.5, 0.45}, true, true),
    };
    for (const CropLayout& start : starts) {
        // Taken before the first step and passed to all of them, so the whole walk relaxes towards
        // the same zoom.
        const double rest = restZoomForTurn(start, kImage);
        EXPECT_EQ(rest, 1);
        CropLayout layout = start;
        for (int degrees = 1; degrees <= 30; ++degrees)
            layout = turnedLayout(layout, degrees, rest, kImage);
        const std::string name = "from " + text(start.box);
        EXPECT_GT(layout.picture.zoom, 1) << name;
        expectCovered(layout, kImage, name);
        // Goes past the start to -7 and returns to 0 from the other side. Each layout feeds the
        // next, so an error kept from step to step would show in the exact comparisons.
        for (int degrees = 29; degrees >= -7; --degrees)
            layout = turnedLayout(layout, degrees, rest, kImage);
        for (int degrees = -6; degrees <= 0; ++degrees)
            layout = turnedLayout(layout, degrees, rest, kImage);
        EXPECT_EQ(displayedRotationDegrees(layout), 0) << name;
        EXPECT_EQ(layout.picture.zoom, 1) << name;
        EXPECT_EQ(layout.box, start.box) << name;
        EXPECT_EQ(unturnedCrop(layout, kImage), unturnedCrop(start, kImage)) << name;
        EXPECT_EQ(cropRegion(layout, kImage), cropRegion(start, kImage)) << name;
    }

    // A zoom with room to spare is where the turn relaxes to.
    const ViewRect box{0.3, 0.3, 0.2, 0.2};
    const CropLayout zoomed{box, {centreOf(box), {0.42, 0.38}, 0, 1.5}};
    // So small a box does not need the 1.5 to be covered, so that zoom is kept as the floor for
    // the turn.
    EXPECT_EQ(restZoomForTurn(zoomed, kImage), 1.5);
    const CropLayout back = turnedLayout(turnedFrom(zoomed, 40, kImage), 0, 1.5, kImage);
    EXPECT_EQ(back.picture, zoomed.picture);

    // A zoom the turn forced gives way when a later turn (say, after the
    // crop was reopened) goes back.
    const CropLayout turned = turnedFrom(level({0, 0, 1, 1}), 30, kImage);
    // At 30 degrees the whole image needs (4000 sin 30 + 3000 cos 30) / 3000, about 1.53. The
    // picture has just that much, so the zoom counts as forced and the next turn may relax to 1.
    EXPECT_EQ(restZoomForTurn(turned, kImage), 1);
    EXPECT_EQ(turnedFrom(turned, 0, kImage).picture.zoom, 1);
}

// A level, unzoomed picture covers the whole view, so drags are exactly the
// plain ones there.
TEST(CropLayout, LevelDragsAreThePlainOnes) {
    const ViewRect mid{0.1, 0.1, 0.5, 0.5};
    for (const CropHandle handle :
         {CropHandle::TopLeft, CropHandle::Right, CropHandle::Bottom, CropHandle::Body}) {
        for (const double aspect : {0.0, 1.0}) {
            // Moving 0.7 to the right takes the right edge from 0.6 to 1.3, past the view, so the
            // limits are compared as well as the free movement. Aspect 0 leaves the shape free, 1
            // asks for a square in pixels.
            const ViewRect plain = dragCropHandle(mid, handle, 0.7, -0.4, aspect, kImage);
            const ViewRect covered = coveredDrag(mid, handle, 0.7, -0.4, aspect, CropPlacement{}, kImage);
            expectRectNear(covered, plain, 1e-12, "handle " + std::to_string(static_cast<int>(handle)));
        }
    }
}

// After a turn, a drag goes as far as the picture allows and no further;
// the sides it does not hold stay where they are.
TEST(CropLayout, DragsStopAtThePicturesEdge) {
    struct Case {
        const char* name;
        CropHandle handle; // as shown
        double dx, dy;
        double aspect = 0;
        bool flipH = false;
        ViewRect box{0.2, 0.2, 0.6, 0.6}; // 4:3 in pixels
    };
    // Locked ratios are in pixels: 0.6 x 0.6 of the image is 2400 x 1800, and the 0.45 x 0.6 box
    // of the square case is 1800 x 1800, so both start at the ratio they are dragged with.
    const Case cases[] = {
        {"right edge far out", CropHandle::Right, 0.5, 0},
        {"left edge far out", CropHandle::Left, -0.5, 0},
        {"top-left corner far out", CropHandle::TopLeft, -0.5, -0.5},
        {"bottom-right corner out at 4:3", CropHandle::BottomRight, 0.4, 0.4, 4.0 / 3},
        {"top edge out, square", CropHandle::Top, 0, -0.5, 1, false, {0.3, 0.2, 0.45, 0.6}},
        {"body far right", CropHandle::Body, 0.6, 0},
        {"body far down and left", CropHandle::Body, -0.5, 0.5},
        {"mirrored: the right edge shown", CropHandle::Right, 0.5, 0, 0, true},
        {"mirrored: the bottom-left corner shown", CropHandle::BottomLeft, -0.5, 0.5, 0, true},
    };
    for (const Case& c : cases) {
        // At 20 degrees the 2400 x 1800 px box spans about 2871 x 2512 px of the picture. That
        // fits without zoom and leaves a margin, so the drags have some way to go before they are
        // stopped.
        const CropLayout start = turnedFrom(level(c.box, c.flipH), 20, kImage);
        const CropLayout moved = draggedLayout(start, c.handle, c.dx, c.dy, c.aspect, kImage);
        EXPECT_EQ(moved.picture, start.picture) << c.name << ": the picture stays put";
        expectCovered(moved, kImage, c.name);
        const ViewRect before = displayedBox(start);
        const ViewRect after = displayedBox(moved);
        // An outward drag has to enlarge the box. Moving the body keeps the size, so its factor 0
        // asks only for a box that is not empty.
        EXPECT_GT(after.width * after.height,
                  before.width * before.height * (c.handle == CropHandle::Body ? 0 : 1))
            << c.name;
        // As far as allowed: a corner on the picture's edge, or the box at the view's.
        const bool atView = after.x < 1e-12 || after.y < 1e-12 || after.x + after.width > 1 - 1e-12 ||
                            after.y + after.height > 1 - 1e-12;
        EXPECT_TRUE(std::abs(slack(moved, kImage)) < 2 * kCoverTolerance || atView) << c.name << text(after);

        const double eps = 1e-12;
        // Sides are compared as displayed, so mirrored cases share the branches of plain ones,
        // although in the image it is the opposite side that moves.
        switch (c.handle) {
        case CropHandle::Right:
            EXPECT_NEAR(after.x, before.x, eps) << c.name;
            EXPECT_NEAR(after.y, before.y, eps) << c.name;
            EXPECT_NEAR(after.height, before.height, eps) << c.name;
            break;
        case CropHandle::Left:
            EXPECT_NEAR(after.x + after.width, before.x + before.width, eps) << c.name;
            EXPECT_NEAR(after.height, before.height, eps) << c.name;
            break;
        case CropHandle::TopLeft:
            EXPECT_NEAR(after.x + after.width, before.x + before.width, eps) << c.name;
            EXPECT_NEAR(after.y + after.height, before.y + before.height, eps) << c.name;
            break;
        case CropHandle::BottomRight:
            EXPECT_NEAR(after.x, before.x, eps) << c.name;
            EXPECT_NEAR(after.y, before.y, eps) << c.name;
            EXPECT_NEAR(after.width * kImage.width / (after.height * kImage.height), c.aspect, 1e-9)
                << c.name;
            break;
        case CropHandle::BottomLeft:
            EXPECT_NEAR(after.x + after.width, before.x + before.width, eps) << c.name;
            EXPECT_NEAR(after.y, before.y, eps) << c.name;
            break;
        case CropHandle::Top:
            EXPECT_NEAR(after.y + after.height, before.y + before.height, eps) << c.name;
            // With the ratio locked, a higher box also grows wider, so the left and right sides
            // are not expected to stay.
            EXPECT_NEAR(after.width * kImage.width, after.height * kImage.height, 1e-6) << c.name;
            break;
        case CropHandle::Body:
            EXPECT_NEAR(after.width, before.width, eps) << c.name;
            EXPECT_NEAR(after.height, before.height, eps) << c.name;
            break;
        default:
            break;
        }
    }
    // A free corner slides: stopped on one side, it still follows the
    // pointer on the other.
    const CropLayout start = turnedFrom(level({0.2, 0.2, 0.6, 0.6}), 20, kImage);
    const CropLayout right = draggedLayout(start, CropHandle::Right, 0.5, 0, 0, kImage);
    const CropLayout corner = draggedLayout(start, CropHandle::BottomRight, 0.5, -0.05, 0, kImage);
    EXPECT_LT(right.box.width, 0.6 + 0.5);
    // The rightward 0.5 is cut to what the right edge reaches alone, while the upward 0.05 is
    // taken in full. Shortening both parts of the move together would fail here.
    EXPECT_NEAR(corner.box.width, right.box.width, 1e-12);
    EXPECT_NEAR(corner.box.height, 0.6 - 0.05, 1e-12);

    // Inward drags go exactly as far as asked.
    const CropLayout in = draggedLayout(start, CropHandle::Right, -0.1, 0, 0, kImage);
    EXPECT_NEAR(in.box.width, 0.5, 1e-12);
}

TEST(CropLayout, AspectOnATurnedPictureZoomsToCover) {
    const CropLayout turned = turnedFrom(level({0.3, 0.3, 0.4, 0.4}), 25, kImage);
    // At full width a 16:9 box is 4000 x 2250 px, 0.75 of the view's height. The old box, 1600 x
    // 1200 px, fitted at 25 degrees without zoom; this one does not.
    const CropLayout wide = layoutWithAspect(turned, 16.0 / 9, kImage);
    EXPECT_NEAR(wide.box.width * kImage.width / (wide.box.height * kImage.height), 16.0 / 9, 1e-9);
    EXPECT_NEAR(wide.box.width, 1, 1e-12) << "as large as the view allows";
    EXPECT_GT(wide.picture.zoom, turned.picture.zoom);
    EXPECT_EQ(wide.picture.rotationDegrees, turned.picture.rotationDegrees);
    expectCovered(wide, kImage, "16:9");
    EXPECT_NEAR(slack(wide, kImage), 0, 2 * kCoverTolerance);

    // From the whole picture turned, the lower box needs less zoom: the
    // picture relaxes to just cover it.
    const CropLayout whole = turnedFrom(level({0, 0, 1, 1}), 25, kImage);
    const CropLayout lower = layoutWithAspect(whole, 16.0 / 9, kImage);
    // By (width * sin + height * cos) / 3000, the whole image needs about 1.47 at 25 degrees and
    // the 2250 px high box about 1.24.
    EXPECT_LT(lower.picture.zoom, whole.picture.zoom);
    expectCovered(lower, kImage, "16:9 from the whole picture");
    EXPECT_NEAR(slack(lower, kImage), 0, 2 * kCoverTolerance);
    // Level, a new aspect leaves the picture as it is.
    EXPECT_EQ(layoutWithAspect(level({0.1, 0.1, 0.5, 0.5}), 1, kImage).picture, CropPlacement{});
}

// The report leads back to the crop through the region and, without it,
// through the crop size, translation and scale.
TEST(CropLayout, ReportRoundTripsTheCrop) {
    const ViewRect box{0.2, 0.3, 0.5, 0.4};
    const CropPlacement placements[] = {
        {},
        {{0.45, 0.5}, {0.5, 0.5}, 0, 1.6},
        {{0.3, 0.6}, {0.52, 0.47}, 0, 2.5},
    };
    for (const CropPlacement& picture : placements) {
        for (bool flipH : {false, true}) {
            for (bool flipV : {false, true}) {
                const CropLayout layout{box, picture, flipH, flipV};
                const ViewRect crop = unturnedCrop(layout, kImage);
                const std::string name = "zoom " + std::to_string(picture.zoom);
                expectCovered(layout, kImage, name);
                CropInfo info = makeCropInfo(layout, {350, 262.5}, kImage);
                EXPECT_EQ(info.scaleX, flipH ? -picture.zoom : picture.zoom);
                expectRectNear(*normalizedCropRect(info, kImage), crop, 1e-9, name + " from the region");
                info.cropRegion.reset();
                expectRectNear(*normalizedCropRect(info, kImage), crop, 1e-9, name + " from the crop size");

                const CropTransformation t = makeCropTransformation(layout, {350, 262.5}, kImage);
                EXPECT_EQ(t.maskFrame, crop);
                // Carries no sign, unlike scaleX above: the transformation keeps its flips in
                // fields of their own.
                EXPECT_EQ(t.scale, picture.zoom);
                EXPECT_EQ(t.horizontallyFlipped, flipH);
            }
        }
    }
    // Turned, the crop size still gives the unturned crop, clipped to the image.
    const CropLayout turned = turnedFrom(level({0, 0, 1, 1}), 20, kImage);
    CropInfo info = makeCropInfo(turned, kView, kImage);
    // Without the corners the turn drops out, so the result is the unturned crop and not the
    // larger bounding box of the turned one.
    info.cropRegion.reset();
    expectRectNear(*normalizedCropRect(info, kImage), sanitizedCropRect(unturnedCrop(turned, kImage)), 1e-9,
                   "turned, from the crop size");
}

TEST(CropLayout, QuarterTurnReportsTurnedCorners) {
    // The box is 2000 x 1500 px in the middle of the picture. Turned upright it is 2000 px high,
    // which fits the 3000, so zoom 1 is enough. The rectangle expected below is 0.3125, 0.1667,
    // 0.375 wide and 0.6667 high.
    const CropLayout layout{{0.25, 0.25, 0.5, 0.5}, {{0.5, 0.5}, {0.5, 0.5}, 90, 1}};
    const CropInfo info = makeCropInfo(layout, kView, kImage);
    // A quarter turn of a 2000 x 1500 px box about its centre is 1500 x 2000 px.
    expectRectNear(*normalizedCropRect(info, kImage),
                   ViewRect{0.5 - 750.0 / 4000, 0.5 - 1000.0 / 3000, 1500.0 / 4000, 2000.0 / 3000}, 1e-9,
                   "quarter turn");
    EXPECT_DOUBLE_EQ(info.rotation, std::numbers::pi / 2);
}

// Reopened from its transformation, the crop is the same, however it was
// turned, zoomed, moved or mirrored.
TEST(CropLayout, RestoringATransformationShowsTheSameCrop) {
    const CropLayout turned = turnedFrom(level({0.1, 0.15, 0.7, 0.6}), 30, kImage);
    constexpr ViewSize kPanorama{10000, 100};
    struct Case {
        const char* name;
        CropLayout layout;
        ViewSize image = kImage;
    };
    const Case cases[] = {
        {"level", level({0.1, 0.2, 0.3, 0.4})},
        {"level, flipped twice", level({0.1, 0.2, 0.3, 0.4}, true, true)},
        {"turned", turned},
        {"turned, then moved and narrowed",
         draggedLayout(draggedLayout(turned, CropHandle::Body, 0.2, -0.3, 0, kImage), CropHandle::Left, 0.1,
                       0, 0, kImage)},
        {"mirrored, turned -45 at the top edge",
         turnedFrom(level({0.5, 0, 0.5, 0.5}, true, false), -45, kImage)},
        {"panorama turned 44", turnedFrom(level({0, 0, 1, 1}, false, true), 44, kPanorama), kPanorama},
        {"zoomed with room to spare", CropLayout{{0.3, 0.3, 0.2, 0.2}, {{0.4, 0.4}, {0.42, 0.38}, 0, 1.5}}},
    };
    for (const auto& [name, layout, image] : cases) {
        const CropTransformation t = makeCropTransformation(layout, kView, image);
        const CropLayout restored = restoredLayout(t, 45, image);
        expectCovered(restored, image, name);
        expectRegionNear(cropRegion(restored, image), cropRegion(layout, image), 1e-9, name);
        // The transformation stores the unturned crop itself, so this can be held closer than the
        // region, which also depends on an angle taken to radians and back. The box's place in the
        // view is not compared, only what it takes in.
        expectRectNear(unturnedCrop(restored, image), unturnedCrop(layout, image), 1e-12, name);
        EXPECT_NEAR(displayedRotationDegrees(restored), displayedRotationDegrees(layout), 1e-9) << name;
        EXPECT_NEAR(restored.picture.zoom, layout.picture.zoom, 1e-9) << name;
        EXPECT_EQ(restored.flipHorizontal, layout.flipHorizontal) << name;
        EXPECT_EQ(restored.flipVertical, layout.flipVertical) << name;
    }
    // A level crop comes back exactly.
    const CropLayout plain = level({0.1, 0.2, 0.3, 0.4}, true, false);
    const CropLayout back = restoredLayout(makeCropTransformation(plain, kView, kImage), 45, kImage);
    EXPECT_EQ(back.box, plain.box);
    EXPECT_EQ(unturnedCrop(back, kImage), plain.box);
    EXPECT_EQ(cropRegion(back, kImage), cropRegion(plain, kImage));
    // The reopened crop gives the first transformation again, so opening and saving repeatedly
    // does not shift a level crop.
    EXPECT_EQ(makeCropTransformation(back, kView, kImage), makeCropTransformation(plain, kView, kImage));
}

TEST(CropLayout, RestoringRepairsWhatCannotBeShown) {
    struct Case {
        const char* name;
        CropTransformation t;
        ViewRect expectedCrop;
        double expectedDegrees;
    };
    const double ten = 10 * std::numbers::pi / 180;
    // About 1.216, the zoom that just covers the whole image at 10 degrees. The crop is then 1 /
    // 1.216 = 0.822 of each side and starts at 0.5 - 0.411 = 0.089.
    const double zoomForTen = (4000 * std::sin(ten) + 3000 * std::cos(ten)) / 3000;
    const ViewRect turnedWhole{0.5 - 0.5 / zoomForTen, 0.5 - 0.5 / zoomForTen, 1 / zoomForTen,
                               1 / zoomForTen};
    // An unusable mask frame gives way to the whole picture; an unusable scale or rotation is
    // replaced and leaves the mask frame alone. The clipped mask runs from -0.2 to 0.5 across and
    // from 0.1 to 2.1 down, so 0.5 x 0.9 is left. In the last case the centre lies at 0.9 + 0.2 =
    // 1.1, off the picture.
    const Case cases[] = {
        {"NaN mask frame", {{}, 0, 1, {kNaN, 0, 1, 1}}, {0, 0, 1, 1}, 0},
        {"empty mask frame", {{}, 0, 1, {0.2, 0.2, 0, 0.5}}, {0, 0, 1, 1}, 0},
        {"scale 0, as an old record stores it", {{}, 0, 0, {0.1, 0.1, 0.5, 0.5}}, {0.1, 0.1, 0.5, 0.5}, 0},
        {"NaN rotation", {{}, kNaN, 1, {0.1, 0.1, 0.5, 0.5}}, {0.1, 0.1, 0.5, 0.5}, 0},
        {"level mask partly off the picture is clipped",
         {{}, 0, 1, {-0.2, 0.1, 0.7, 2}},
         {0, 0.1, 0.5, 0.9},
         0},
        {"huge zoom", {{}, 0, 1e6, {0, 0, 1, 1}}, {0, 0, 1, 1}, 0},
        // Turned without zoom, the box showed empty corners: it is zoomed
        // about its centre until the picture covers it.
        {"turned whole picture with empty corners", {{}, ten, 1, {0, 0, 1, 1}}, turnedWhole, 10},
        {"turned mask centred off the picture: the whole picture",
         {{}, ten, 1, {0.9, 0.2, 0.4, 0.2}},
         turnedWhole,
         10},
    };
    for (const Case& c : cases) {
        const CropLayout layout = restoredLayout(c.t, 45, kImage);
        expectCovered(layout, kImage, c.name);
        expectRectNear(unturnedCrop(layout, kImage), c.expectedCrop, 1e-8, c.name);
        EXPECT_NEAR(displayedRotationDegrees(layout), c.expectedDegrees, 1e-9) << c.name;
    }
    CropTransformation steep;
    steep.rotation = std::numbers::pi / 2;
    // The stored 90 degrees exceed the limit of 45 handed in, so the angle is cut to the limit
    // rather than dropped to 0.
    EXPECT_EQ(displayedRotationDegrees(restoredLayout(steep, 45, kImage)), 45);
}

} // namespace velisto
