/*
 * Checks crop arithmetic on rects whose x, y, width and height are fractions of the image, using a
 * 4000 x 3000 image where a size is needed. Tables of cases drive normalizedCropRect and
 * dragCropHandle, while fitCropAspect and sanitizedCropRect are called directly; expectRectNear
 * compares the results. The normalizedCropRect table starts from centredInfo and alters a field or
 * two, so expected values can be worked out from its 400 x 300 view and 200 x 150 box. An empty
 * optional means the crop is cancelled.
 */
#include "TuCommon/Views/CropMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

namespace velisto {

// expectRectNear streams the actual rect into its failure messages and relies on this overload.
// The last two numbers are a size, not a second corner.
std::ostream& operator<<(std::ostream& os, const ViewRect& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

namespace {

// The sides differ, so a pixel aspect and a normalised aspect are different numbers. On a square
// image they would agree, and the aspect cases could not tell them apart.
constexpr ViewSize kImage{4000, 3000};
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Corners go in as top-left, top-right, bottom-left, bottom-right. Nothing is sorted or checked,
// so cases can pass equal edges, NaN or values outside 0 to 1.
CropRegion box(double left, double top, double right, double bottom) {
    return {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
}

// A 400 x 300 view of the 4000 x 3000 image, crop box centred at a quarter of it.
CropInfo centredInfo() {
    // The region, translation and scale keep their defaults, which the "no region" case shows to
    // mean a centred box: 200 / 400 = 0.5 wide, starting at 0.25.
    CropInfo info;
    info.imageViewSize = {400, 300};
    info.cropSize = {200, 150};
    return info;
}

void expectRectNear(const std::optional<ViewRect>& actual, const std::optional<ViewRect>& expected,
                    const char* name) {
    // A fatal assertion in a helper returns from the helper alone, so a table loop still reaches
    // its next entry. Past this line both sides agree on having a value, so testing one is enough
    // before dereferencing both.
    ASSERT_EQ(actual.has_value(), expected.has_value()) << name;
    if (!actual)
        return;
    EXPECT_NEAR(actual->x, expected->x, 1e-9) << name << " got " << *actual;
    EXPECT_NEAR(actual->y, expected->y, 1e-9) << name << " got " << *actual;
    EXPECT_NEAR(actual->width, expected->width, 1e-9) << name << " got " << *actual;
    EXPECT_NEAR(actual->height, expected->height, 1e-9) << name << " got " << *actual;
}

} // namespace

// The expected values follow an order: a usable region wins and is clamped to the image; one with
// no area, none inside the image or a NaN corner gives way to the crop size; the crop is cancelled
// when that cannot give a rect either.
TEST(CropMath, NormalizedRectFromTheReport) {
    struct Case {
        const char* name;
        std::function<void(CropInfo&)> change;
        std::optional<ViewRect> expected;
    };
    const Case cases[] = {
        {"region inside the image", [](CropInfo& i) { i.cropRegion = box(0.1, 0.2, 0.6, 0.7); },
         ViewRect{0.1, 0.2, 0.5, 0.5}},
        // The region starts left of the image: both edges are clamped, so it
        // ends where it ended (0.5), not 0.2 further.
        {"region starting before the left edge", [](CropInfo& i) { i.cropRegion = box(-0.2, 0, 0.5, 1); },
         ViewRect{0, 0, 0.5, 1}},
        {"region starting above the top edge", [](CropInfo& i) { i.cropRegion = box(0.1, -0.3, 0.9, 0.4); },
         ViewRect{0.1, 0, 0.8, 0.4}},
        {"region past the right and bottom edges",
         [](CropInfo& i) { i.cropRegion = box(0.5, 0.6, 1.3, 1.4); }, ViewRect{0.5, 0.6, 0.5, 0.4}},
        {"region past every edge", [](CropInfo& i) { i.cropRegion = box(-0.1, -0.1, 1.1, 1.1); },
         ViewRect{0, 0, 1, 1}},
        {"turned region: its bounding box",
         [](CropInfo& i) {
             // The corners form a diamond, so no single corner holds both minimums. Taking the
             // extremes of x and y gives 0.1 to 0.9 each way, hence a side of 0.8.
             i.cropRegion = CropRegion{{0.5, 0.1}, {0.9, 0.5}, {0.1, 0.5}, {0.5, 0.9}};
         },
         ViewRect{0.1, 0.1, 0.8, 0.8}},
        {"no region: from the crop size", [](CropInfo&) {}, ViewRect{0.25, 0.25, 0.5, 0.5}},
        {"corners sharing one x: from the crop size",
         [](CropInfo& i) { i.cropRegion = box(0.3, 0.1, 0.3, 0.9); }, ViewRect{0.25, 0.25, 0.5, 0.5}},
        {"corners sharing one y: from the crop size",
         [](CropInfo& i) { i.cropRegion = box(0.1, 0.4, 0.9, 0.4); }, ViewRect{0.25, 0.25, 0.5, 0.5}},
        {"region wholly outside: from the crop size", [](CropInfo& i) { i.cropRegion = box(1.2, 0, 1.5, 1); },
         ViewRect{0.25, 0.25, 0.5, 0.5}},
        {"NaN corners: from the crop size", [](CropInfo& i) { i.cropRegion = box(kNaN, 0, 0.5, 1); },
         ViewRect{0.25, 0.25, 0.5, 0.5}},
        {"translation moves the box",
         [](CropInfo& i) {
             // Moving the image right moves the box left within it: x is 0.25 - 100 / 400 = 0, and
             // y is 0.25 + 75 / 300 = 0.5.
             i.translation = {100, -75};
         },
         ViewRect{0, 0.5, 0.5, 0.5}},
        {"flipped image uses the scale's magnitude", [](CropInfo& i) { i.scaleX = -1, i.scaleY = -1; },
         ViewRect{0.25, 0.25, 0.5, 0.5}},
        {"zoomed view", [](CropInfo& i) { i.scaleX = i.scaleY = 2; }, ViewRect{0.375, 0.375, 0.25, 0.25}},
        {"box partly outside is clipped",
         [](CropInfo& i) {
             // The box would span 0.25 - 150 / 400 = -0.125 to 0.375, so clipping at 0 leaves a
             // width of 0.375.
             i.translation = {150, 0};
         },
         ViewRect{0, 0.25, 0.375, 0.5}},
        {"box wholly outside cancels",
         [](CropInfo& i) {
             // The box would span -2.25 to -1.75, which leaves nothing of the image to keep.
             i.translation = {1000, 0};
         },
         std::nullopt},
        {"view width 0 cancels", [](CropInfo& i) { i.imageViewSize.width = 0; }, std::nullopt},
        {"view height negative cancels", [](CropInfo& i) { i.imageViewSize.height = -3; }, std::nullopt},
        {"horizontal scale 0 cancels", [](CropInfo& i) { i.scaleX = 0; }, std::nullopt},
        {"vertical scale 0 cancels", [](CropInfo& i) { i.scaleY = 0; }, std::nullopt},
        {"degenerate region and view size 0 cancels",
         [](CropInfo& i) { i.cropRegion = box(0.3, 0.3, 0.3, 0.3), i.imageViewSize = {}; }, std::nullopt},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so one entry's change cannot leak into the next.
        CropInfo info = centredInfo();
        c.change(info);
        expectRectNear(normalizedCropRect(info, kImage), c.expected, c.name);
    }
}

TEST(CropMath, ImageWithoutSizeCancelsTheFallback) {
    // With no region set, the result depends on the image's own size, and a width of 0 gives no
    // rect.
    EXPECT_FALSE(normalizedCropRect(centredInfo(), ViewSize{0, 3000}).has_value());
}

TEST(CropMath, DragMovesOnlyTheHeldPart) {
    struct Case {
        const char* name;
        ViewRect start;
        CropHandle handle;
        // The drag is in fractions of the image, and the aspect is width over height in pixels. An
        // aspect of 0 leaves the shape free.
        double dx, dy, aspect;
        ViewRect expected;
    };
    // Its right and bottom edges are at 0.6, leaving 0.1 of room before it and 0.4 after it.
    const ViewRect mid{0.1, 0.1, 0.5, 0.5};
    const Case cases[] = {
        {"right edge out", mid, CropHandle::Right, 0.2, 0.3, 0, {0.1, 0.1, 0.7, 0.5}},
        {"left edge past the image", mid, CropHandle::Left, -0.5, 0, 0, {0, 0.1, 0.6, 0.5}},
        {"top-left corner in", mid, CropHandle::TopLeft, 0.1, 0.2, 0, {0.2, 0.3, 0.4, 0.3}},
        {"bottom edge below the image", mid, CropHandle::Bottom, 0, 2, 0, {0.1, 0.1, 0.5, 0.9}},
        {"right edge collapses to the minimum",
         mid,
         CropHandle::Right,
         -1,
         0,
         0,
         {0.1, 0.1, kMinCropSide, 0.5}},
        {"body stays inside", mid, CropHandle::Body, 1, 1, 0, {0.5, 0.5, 0.5, 0.5}},
        {"body moves", mid, CropHandle::Body, -0.05, 0.1, 0, {0.05, 0.2, 0.5, 0.5}},
        {"NaN drag does nothing", mid, CropHandle::Right, kNaN, 0, 0, mid},
        // Square pixels on a 4:3 image: normalised width is 3/4 of the height.
        {"square corner drag follows the width",
         {0, 0, 0.75, 1},
         CropHandle::BottomRight,
         -0.15,
         0,
         1,
         {0, 0, 0.6, 0.8}},
        {"square corner drag limited by the image",
         {0, 0, 0.6, 0.8},
         CropHandle::BottomRight,
         0.3,
         0,
         1,
         {0, 0, 0.75, 1}},
        {"square top edge keeps the centre",
         {0.2, 0.2, 0.3, 0.4},
         CropHandle::Top,
         0,
         -0.2,
         1,
         {0.125, 0, 0.45, 0.6}},
        {"square left edge limited by the height room",
         {0.5, 0.3, 0.3, 0.4},
         CropHandle::Left,
         -0.5,
         0,
         1,
         {0.05, 0, 0.75, 1}},
    };
    // In the last entry the right edge stays at 0.8 and the centre at y 0.5. Reaching x 0 would
    // need a height of 0.8 / 0.75, more than the image has, so height stops at 1, width at 0.75
    // and x at 0.05.
    for (const Case& c : cases)
        expectRectNear(dragCropHandle(c.start, c.handle, c.dx, c.dy, c.aspect, kImage), c.expected, c.name);
}

TEST(CropMath, AspectPresetsFitTheImage) {
    // In fractions, 16:9 becomes 16 / 9 * 3 / 4 = 4 / 3, so full width needs a height of 0.75,
    // centred at y 0.125.
    expectRectNear(fitCropAspect({0, 0, 1, 1}, 16.0 / 9, kImage), ViewRect{0, 0.125, 1, 0.75}, "16:9");
    expectRectNear(fitCropAspect({0, 0, 1, 1}, 1, kImage), ViewRect{0.125, 0, 0.75, 1}, "square");
    // The result grows to the largest fit instead of keeping the old size. Centred on 0.1 it would
    // begin at -0.275, so it is shifted to 0, not cut.
    expectRectNear(fitCropAspect({0, 0, 0.2, 0.2}, 1, kImage), ViewRect{0, 0, 0.75, 1},
                   "square from a corner");
    expectRectNear(fitCropAspect({0.1, 0.1, 0.3, 0.3}, 0, kImage), ViewRect{0.1, 0.1, 0.3, 0.3}, "free");
}

TEST(CropMath, StoredRectsAreSanitized) {
    // Edges are clipped, not the size: the right edge stays at -0.2 + 0.7 = 0.5, and the bottom
    // drops from 2.1 to 1.
    expectRectNear(sanitizedCropRect({-0.2, 0.1, 0.7, 2}), ViewRect{0, 0.1, 0.5, 0.9}, "clipped");
    // A rect with nothing inside the image, or with NaN in it, becomes the whole image, so the
    // caller still gets a usable crop.
    expectRectNear(sanitizedCropRect({2, 2, 1, 1}), ViewRect{0, 0, 1, 1}, "outside");
    expectRectNear(sanitizedCropRect({kNaN, 0, 1, 1}), ViewRect{0, 0, 1, 1}, "NaN");
}

} // namespace velisto
