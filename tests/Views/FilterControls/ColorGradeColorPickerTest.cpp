/*
 * Checks the colour wheel in three layers: the conversion between a touch and a colour, the picker
 * model that turns drags into writes and reports, and the rendered disc behind it. Angle gives the
 * hue and distance from the centre the saturation, and the disc has to show the same colours at
 * the same places. The picker keeps its colour outside, behind a getter and setter held by the
 * fixture.
 */
#include "Views/FilterControls/ColorGradeColorPickerModel.h"
#include "Views/FilterControls/HueSaturationDisc.h"

#include "Platform/ImageCore/RenderContext.h"

#include <gtest/gtest.h>

#include <array>

namespace velisto {
namespace {

TEST(ColorGradeColorPicker, TheTouchGivesHueByAngleAndSaturationByDistance) {
    struct Case {
        QPointF touch;
        double hue, saturation;
    };
    const QPointF centre(100, 100);
    const Case cases[] = {
        {{100, 100}, 0, 0},    {{150, 100}, 0, 0.5},   {{100, 50}, 90, 0.5},
        {{50, 100}, 180, 0.5}, {{100, 150}, 270, 0.5}, {{400, 100}, 0, 1}, // beyond the rim
    };
    for (const Case& c : cases) {
        const HSV hsv = wheelColor(centre, c.touch, 200, 1);
        EXPECT_NEAR(hsv.h, c.hue, 1e-9);
        EXPECT_NEAR(hsv.s, c.saturation, 1e-9);
        EXPECT_EQ(hsv.v, 1);
    }
    // White has no saturation, so its knob sits in the centre.
    EXPECT_EQ(knobOffset(RGB{1, 1, 1}, 200), QPointF(0, 0));
    const QPointF red = knobOffset(RGB{1, 0, 0}, 200);
    EXPECT_NEAR(red.x(), 100, 1e-9);
    EXPECT_NEAR(red.y(), 0, 1e-9);
    // knobOffset has to recover the hue from RGB, so the result is compared with a looser
    // tolerance than the plain red.
    const QPointF blueMagenta = knobOffset(HSV{270, 1, 1}.toRGB(), 200);
    EXPECT_NEAR(blueMagenta.y(), 100, 1e-6); // below the centre on screen
}

struct PickerFixture {
    // Starts black, a colour the picker could be tempted to replace on showing, which the write
    // count would reveal.
    RGB stored{0, 0, 0};
    int writes = 0;
    std::vector<bool> dragging;
    std::vector<double> hues;
    ColorGradeColorPickerModel picker;

    explicit PickerFixture(bool isActive = true) {
        ColorGradeColorPickerModel::Options options;
        options.radius = 200;
        options.isActive = isActive;
        // Drag reports, colour reports and writes are recorded apart, since a double tap causes
        // some of them but not others.
        options.onDragging = [this](bool d) { dragging.push_back(d); };
        options.onChange = [this](const HSV& hsv) { hues.push_back(hsv.h); };
        picker.configure({[this] { return stored; },
                          [this](const RGB& rgb) {
                              ++writes;
                              stored = rgb;
                          }},
                         options);
    }
};

TEST(ColorGradeColorPicker, ADragWritesEveryChangeAndEndsOnce) {
    PickerFixture f;
    EXPECT_EQ(f.writes, 0); // showing the picker writes nothing, not even black
    // Drag positions are offsets from the centre of the wheel, not view coordinates.
    f.picker.dragChanged({0, 0});
    EXPECT_EQ(f.stored, (RGB{1, 1, 1})); // the centre: grey at the brightness
    f.picker.dragChanged({0, -50});
    // Past the rim the saturation stays at 1, so this gives pure red.
    f.picker.dragChanged({500, 0});
    EXPECT_TRUE(f.picker.isDragging());
    f.picker.dragEnded();
    // With no drag under way the second end is ignored, which leaves a single false in the list.
    f.picker.dragEnded();
    EXPECT_EQ(f.writes, 3);
    EXPECT_EQ(f.stored, (RGB{1, 0, 0}));
    // True is sent with every change of the drag, not only with the first.
    EXPECT_EQ(f.dragging, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(f.hues, (std::vector<double>{0, 90, 0}));
    EXPECT_FALSE(f.picker.isDragging());
}

TEST(ColorGradeColorPicker, AnInactivePickerOnlyTakesTheDoubleTap) {
    PickerFixture f(false);
    f.picker.dragChanged({30, 0});
    f.picker.dragEnded();
    EXPECT_EQ(f.writes, 0);
    EXPECT_TRUE(f.dragging.empty());
    // The double tap returns the colour to white even when the picker is inactive. It reports a
    // complete true and false course but no hue.
    f.picker.doubleTapKnob();
    EXPECT_EQ(f.stored, (RGB{1, 1, 1}));
    EXPECT_EQ(f.dragging, (std::vector<bool>{true, false}));
    EXPECT_TRUE(f.hues.empty());
}

// A picker given a new brightness draws its disc at that brightness, so the
// disc always shows the colours a touch would pick.
TEST(ColorGradeColorPicker, ANewBrightnessRedrawsTheDisc) {
    PickerFixture f;
    const EngineImageHandle before = f.picker.disc();
    ColorGradeColorPickerModel::Options dimmer;
    dimmer.radius = 200;
    dimmer.brightness = 0.5;
    // The radius stays 200, so only the brightness can account for the new image.
    f.picker.configure({[&] { return f.stored; }, [&](const RGB& rgb) { f.stored = rgb; }}, dimmer);
    EXPECT_NE(f.picker.disc().image(), before.image());
    EXPECT_EQ(f.writes, 0);
}

// Valid only for buffers with four floats per pixel, as rendered below, and it checks no bounds.
std::array<float, 4> pixel(const PixelBuffer& buffer, int x, int y) {
    const float* p = buffer.row<float>(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

TEST(HueSaturationDisc, FadesTowardsItsCentreAndShowsHuesByAngle) {
    const ImagePtr disc = hueSaturationDisc(200, 1);
    ASSERT_TRUE(disc);
    // Compares pointers: equal arguments must return the very same image, not an equal one.
    EXPECT_EQ(disc, hueSaturationDisc(200, 1)); // cached
    EXPECT_NE(disc, hueSaturationDisc(130, 1)); // a new radius renders again
    EXPECT_EQ(disc->extent().width, 160);

    RenderContext context;
    RenderRequest request;
    // With premultiplied alpha the faded pixels would have darkened colours, and the channel
    // limits below would measure the fade as well as the hue.
    request.straightAlpha = true;
    const PixelBuffer buffer =
        context.render(disc, disc->extent(), PixelFormat::RGBAFloat, ColorSpaceId::SRGB, request).value();
    const int w = buffer.width();
    const int h = buffer.height();
    const auto centre = pixel(buffer, w / 2, h / 2);
    // The samples lie 5 pixels in from the edges, where saturation is high, and away from the
    // border itself. Row 5 is near the top, so rows run downwards as on screen.
    const auto right = pixel(buffer, w - 6, h / 2);
    const auto left = pixel(buffer, 5, h / 2);
    const auto top = pixel(buffer, w / 2, 5);
    EXPECT_LT(centre[3], 0.3f * right[3]); // faded centre
    EXPECT_GT(right[3], 0.8f);
    EXPECT_GT(right[0], 0.8f); // hue 0: red
    EXPECT_LT(right[2], 0.2f);
    EXPECT_GT(left[2], 0.8f); // hue 180: cyan
    EXPECT_GT(left[1], 0.8f);
    EXPECT_LT(left[0], 0.2f);
    EXPECT_GT(top[1], 0.8f); // hue 90: yellow-green, above the centre
    EXPECT_LT(top[2], 0.2f);
    EXPECT_TRUE(hueSaturationRing(200, 3, 4.8, 8));
}

} // namespace
} // namespace velisto
