/*
 * Checks the state behind the preview views without loading QML: how an image is fitted into a
 * view, how drags, double taps and a delayed reveal act on the split, and how images become
 * rendered buffers. Inputs go in through the models' own calls; results are read from getters and
 * from signal spies, whose counts tell a real change from a repeated value. In the split tests the
 * model writes into a separate config object, so the stored position and the drawn one can be
 * compared. Reveal, spring, feed and rendering need a running event loop, so those tests wait for
 * a condition with a 20 second ceiling.
 */
#include "CoreFolder/Preview/Views/GpuImageViewModel.h"
#include "CoreFolder/Preview/Views/HSplitImageViewModel.h"
#include "CoreFolder/Preview/Views/PreviewSizingModels.h"
#include "CoreFolder/Preview/Views/SplitMaskConfigModel.h"
#include "CoreFolder/RenderController/RenderController.h"
#include "Platform/ImageCore/Filter.h"
#include "PreviewUiSupport.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace velisto {
namespace {

using Orientation = SplitMaskConfigModel::Orientation;

// The crop rectangle gives the image the width and height that the fits read; the grey itself is
// not looked at.
EngineImageHandle imageOfSize(double width, double height) {
    return EngineImageHandle(
        Image::constantColor(Color{0.5f, 0.5f, 0.5f, 1})->cropped(Rect{0, 0, width, height}));
}

TEST(EditImagePreviewModel, FitsTheSourceImageIntoThePreview) {
    struct Case {
        const char* name;
        QSizeF view;
        EngineImageHandle original;
        EngineImageHandle edited;
        QSizeF expected;
    };
    const EngineImageHandle none;
    const Case cases[] = {
        {"landscape into a tall preview", {390, 600}, imageOfSize(4000, 3000), none, {390, 292.5}},
        {"portrait into a wide preview", {390, 300}, imageOfSize(3000, 4000), none, {225, 300}},
        {"the source wins over the edited image",
         {390, 300},
         imageOfSize(3000, 4000),
         imageOfSize(100, 100),
         {225, 300}},
        {"the edited image without a source", {400, 400}, none, imageOfSize(200, 100), {400, 200}},
        {"no size yet leaves the fit", {0, 0}, imageOfSize(4000, 3000), none, {0, 0}},
    };
    // A new model for each case: a 0 x 0 view keeps the previous fit, so a shared model would
    // carry the size of the case before into the last one.
    for (const Case& c : cases) {
        EditImagePreviewModel model;
        model.setViewSize(c.view);
        model.refit(c.original, c.edited);
        EXPECT_EQ(model.convertedSize(), c.expected) << c.name;
    }
}

// The spy is attached before the first call, so its count covers the whole test: one signal for
// the real fit and one for the refit without images. Setting the view size adds none by itself,
// and a refit in a 0 x 0 view neither changes the size nor announces it.
TEST(EditImagePreviewModel, NeitherImageRepublishesTheFitAndAZeroViewKeepsIt) {
    EditImagePreviewModel model;
    QSignalSpy announced(&model, &EditImagePreviewModel::convertedSizeChanged);
    model.setViewSize({390, 600});
    model.refit(imageOfSize(4000, 3000), {});
    ASSERT_EQ(model.convertedSize(), QSizeF(390, 292.5));
    model.refit({}, {});
    EXPECT_EQ(model.convertedSize(), QSizeF(390, 292.5));
    EXPECT_EQ(announced.count(), 2) << "the unchanged fit is announced again";
    model.setViewSize({0, 0});
    model.refit(imageOfSize(3000, 4000), {});
    EXPECT_EQ(model.convertedSize(), QSizeF(390, 292.5)) << "a 0 x 0 preview leaves convertedSize";
    EXPECT_EQ(announced.count(), 2);
}

// Without an image the fit is a square on the shorter side, 390 of 390 x 844. With 800 x 400 the
// width decides: 390 / 800 = 0.4875, and 400 * 0.4875 = 195.
TEST(SelfSizingModel, FitsASquareUntilThereIsAnImage) {
    SelfSizingModel model;
    QSignalSpy changed(&model, &SelfSizingModel::changed);
    EXPECT_FALSE(model.hasHeight());
    model.layoutChanged({390, 844}, {});
    EXPECT_EQ(model.convertedSize(), QSizeF(390, 390));
    EXPECT_TRUE(model.hasHeight());
    // The count is stored rather than compared with a number: the test leaves open how many
    // signals the first layout sends and only requires that an equal layout adds none.
    const int afterFirst = changed.count();
    model.layoutChanged({390, 844}, {});
    EXPECT_EQ(changed.count(), afterFirst) << "equal values announce nothing";
    model.layoutChanged({390, 844}, imageOfSize(800, 400));
    EXPECT_EQ(model.convertedSize(), QSizeF(390, 195));
}

// The split view's state without its view: the view writes maxSize and the
// drawn position; here the drawn position is set by hand.
class SplitModel : public ::testing::Test {
protected:
    // The application object comes first because the model's delayed reveal and its spring run on
    // the event loop. The 200 x 100 size is the base of the positions expected below: x / 200 for
    // a vertical divider, y / 100 for a horizontal one.
    void SetUp() override {
        test::uiApplication();
        model.setConfig(&config);
        model.setMaxSize({200, 100});
        config.setEnabled(true);
    }
    // A press, then moves along `path`, then the release.
    void drag(QPointF from, const std::vector<QPointF>& path) {
        model.pressed(from.x(), from.y());
        for (const QPointF& p : path)
            model.moved(p.x(), p.y());
        model.released();
    }

    // The model is given a pointer to config, so config is declared first: members are destroyed
    // in reverse order, and the model goes while its config still exists.
    SplitMaskConfigModel config;
    HSplitImageViewModel model;
};

// The position is the touch divided by the size along the split's axis, clamped to 0 to 1: 150 /
// 200 = 0.75, while 260 / 200 ends at 1. A drag starts only at 10 points from the press; (107, 56)
// is about 9.2 away from (100, 50) and moves nothing. Once started it keeps following the touch,
// even back near the press: 104 / 200 = 0.52. With zero size, 0 / 0 counts as 1.
TEST_F(SplitModel, DragsMoveTheSplitToTheTouch) {
    struct Case {
        const char* name;
        Orientation orientation;
        QSizeF size;
        QPointF from;
        std::vector<QPointF> path;
        double expected;
    };
    const Case cases[] = {
        {"across, vertical", Orientation::Vertical, {200, 100}, {100, 50}, {{120, 50}, {150, 60}}, 0.75},
        {"beyond the trailing edge", Orientation::Vertical, {200, 100}, {100, 50}, {{260, 50}}, 1},
        {"beyond the leading edge", Orientation::Vertical, {200, 100}, {100, 50}, {{-40, 50}}, 0},
        {"beyond the bottom edge", Orientation::Horizontal, {200, 100}, {100, 50}, {{100, 140}}, 1},
        {"beyond the top edge", Orientation::Horizontal, {200, 100}, {100, 50}, {{100, -5}}, 0},
        {"along the height", Orientation::Horizontal, {200, 100}, {100, 50}, {{100, 20}}, 0.2},
        {"shorter than 10 points", Orientation::Vertical, {200, 100}, {100, 50}, {{107, 56}, {103, 52}}, 0.5},
        {"back within 10 points after moving",
         Orientation::Vertical,
         {200, 100},
         {100, 50},
         {{140, 50}, {104, 50}},
         0.52},
        {"zero size, touch at 0", Orientation::Vertical, {0, 0}, {12, 0}, {{0, 0}}, 1},
    };
    for (const Case& c : cases) {
        // Config and model are shared by the cases, so the position goes back to 0.5 each time.
        // The short drag depends on it, since its expected value is the untouched start.
        config.setPosition(0.5);
        config.setOrientation(c.orientation);
        model.setMaxSize(c.size);
        drag(c.from, c.path);
        EXPECT_DOUBLE_EQ(config.position(), c.expected) << c.name;
        EXPECT_FALSE(model.dragging()) << c.name;
    }
}

// Two moves give exactly two writes, 0.75 and then 0.25, so neither the press nor the release may
// write. The other fields are set beforehand to show that a drag carries them over unchanged.
TEST_F(SplitModel, ADragWritesOnlyThePositionAndTheEndAddsNothing) {
    config.setIgnored(true);
    config.setDividerWidth(3);
    const SplitMaskConfiguration before = config.config();
    QSignalSpy changes(&config, &SplitMaskConfigModel::configChanged);
    model.pressed(100, 50);
    model.moved(150, 50);
    model.moved(50, 50);
    const int duringDrag = changes.count();
    model.released();
    EXPECT_EQ(changes.count(), duringDrag) << "the end of the drag writes nothing";
    SplitMaskConfiguration after = config.config();
    EXPECT_DOUBLE_EQ(after.position, 0.25);
    // With the one field that may differ put back, comparing the whole struct covers the remaining
    // fields at once.
    after.position = before.position;
    EXPECT_EQ(after, before);
    EXPECT_EQ(duringDrag, 2) << "every change of the drag writes";
}

// Two delays are involved: the divider appears some time after the view does, and after a double
// tap the drawn line takes time to reach the stored position.
TEST_F(SplitModel, TheDividerIsRevealedOnceAfterTheDelay) {
    QSignalSpy revealed(&model, &HSplitImageViewModel::showCursorChanged);
    EXPECT_FALSE(model.dividerShown());
    QElapsedTimer clock;
    clock.start();
    model.appeared();
    QTest::qWait(HSplitImageViewModel::kRevealDelayMs / 3);
    config.setPosition(0.2);
    // A stalled machine may have slept past the delay; the early checks only
    // mean something while it has not passed.
    if (clock.elapsed() < HSplitImageViewModel::kRevealDelayMs) {
        EXPECT_FALSE(model.showCursor()) << "hidden until the delay has passed";
        // Before the reveal a double tap must be ignored, so the position stays at 0.2 instead of
        // jumping to the centre.
        model.dividerDoubleTapped();
        EXPECT_DOUBLE_EQ(config.position(), 0.2) << "nothing to double-tap yet";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.showCursor(); }, 20000));
    EXPECT_TRUE(model.dividerShown());
    model.dividerDoubleTapped();
    EXPECT_DOUBLE_EQ(config.position(), 0.5) << "a double tap centres the split at once";
    // The config holds the target and layoutPosition the line as drawn, which still stands at 0.2
    // until the spring is advanced.
    EXPECT_DOUBLE_EQ(model.layoutPosition(), 0.2) << "the drawn line springs there";
    ASSERT_TRUE(model.springing());
    // No event loop runs between the tap and this step, so the drawn line has moved by this one
    // advance alone, and the bounds do not depend on the machine's speed.
    model.advance(0.1);
    EXPECT_GT(model.layoutPosition(), 0.3);
    EXPECT_LT(model.layoutPosition(), 0.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.springing(); }, 20000));
    EXPECT_DOUBLE_EQ(model.layoutPosition(), 0.5);
    // A second appearance must not start the reveal again; the spy has been counting since before
    // the first one.
    model.appeared();
    // No second reveal is to come, and there is no signal for an absence: past the delay.
    QTest::qWait(HSplitImageViewModel::kRevealDelayMs + 50);
    EXPECT_EQ(revealed.count(), 1) << "revealed once per view";
}

// The divider is centred on the split: 0.25 * 200 = 50, and a width of 2 puts its left edge at 49.
// Turned horizontal, the same position gives 0.25 * 100 = 25 and a top edge at 24. The rectangle
// is not clipped to the view, so position 0 puts it at -1.
TEST_F(SplitModel, DividerFollowsOrientationAndShowDivider) {
    config.setDividerWidth(2);
    config.setPosition(0.25);
    EXPECT_TRUE(model.vertical());
    EXPECT_EQ(model.leftRect(), QRectF(0, 0, 50, 100));
    EXPECT_EQ(model.dividerRect(), QRectF(49, 0, 2, 100));

    config.setOrientation(Orientation::Horizontal);
    EXPECT_FALSE(model.vertical());
    EXPECT_EQ(model.leftRect(), QRectF(0, 0, 200, 25)) << "the mask switches at once";
    EXPECT_EQ(model.dividerRect(), QRectF(0, 24, 200, 2));
    EXPECT_DOUBLE_EQ(config.position(), 0.25) << "the position is kept";

    config.setPosition(0);
    EXPECT_EQ(model.leftRect().height(), 0) << "position 0 hides the first content";
    EXPECT_EQ(model.dividerRect().y(), -1) << "half the divider lies outside";
    config.setPosition(1);
    EXPECT_EQ(model.leftRect(), QRectF(0, 0, 200, 100));

    // The reveal has to be over before the divider is switched off; otherwise dividerShown would
    // be false merely because the delay was still running.
    model.appeared();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.showCursor(); }, 20000));
    config.setShowDivider(false);
    EXPECT_FALSE(model.dividerShown());
    EXPECT_EQ(model.dividerColor().alphaF(), 0);
    config.setPosition(0.3);
    model.dividerDoubleTapped();
    EXPECT_DOUBLE_EQ(config.position(), 0.3) << "no divider, nothing to double-tap";
    drag({100, 50}, {{100, 80}});
    EXPECT_DOUBLE_EQ(config.position(), 0.8) << "drags still move the split";
}

// With the split at x = 100 the divider covers only 99 to 101, but touches 8 and 8.5 points from
// its centre still hit, while one 10 points away misses.
TEST_F(SplitModel, OnlyTheShownDividerCanBeHit) {
    config.setDividerWidth(2);
    EXPECT_FALSE(model.hitsDivider(100, 50)) << "nothing to hit before the reveal";
    model.appeared();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.showCursor(); }, 20000));
    struct Case {
        double x;
        bool hits;
    } cases[] = {{100, true}, {92, true}, {108.5, true}, {90, false}, {140, false}};
    for (const Case& c : cases)
        EXPECT_EQ(model.hitsDivider(c.x, 50), c.hits) << c.x;
    config.setShowDivider(false);
    EXPECT_FALSE(model.hitsDivider(100, 50)) << "a hidden divider has nothing to hit";
}

TEST(SplitMaskConfigModel, FollowsTheRenderControllersSplit) {
    RenderController controller;
    // The caller owns the returned model. It is declared after the controller, so it is destroyed
    // first.
    std::unique_ptr<SplitMaskConfigModel> model(SplitMaskConfigModel::of(controller));
    QSignalSpy changes(model.get(), &SplitMaskConfigModel::configChanged);
    EXPECT_FALSE(model->enabled());
    EXPECT_DOUBLE_EQ(model->position(), 0.5);
    model->setPosition(0.3);
    EXPECT_DOUBLE_EQ(controller.splitMaskConfig().position, 0.3);
    // The config is set as a whole, so the change starts from the controller's current one; this
    // keeps the position of 0.3 that the last write must find equal.
    SplitMaskConfiguration outside = controller.splitMaskConfig();
    outside.enabled = true;
    controller.setSplitMaskConfig(outside);
    EXPECT_TRUE(model->enabled());
    model->setPosition(0.3);
    EXPECT_EQ(changes.count(), 2) << "an equal write announces nothing";
}

// The axis ratios are 780 / 4000 = 0.195 and 1200 / 3000 = 0.4. Fit takes the smaller, fill and
// stretch the larger, and the result is capped at 1: 300 x 200 would otherwise be scaled by 2.6.
// An empty image or view gives 0 rather than a division by zero.
TEST(GpuImageViewModel, RendersAtTheViewsPixelSizeNeverLarger) {
    struct Case {
        QSizeF image, viewPixels;
        int resizeMode;
        double expected;
    } cases[] = {
        {{4000, 3000}, {780, 1200}, 1, 0.195}, // fit: the width decides
        {{4000, 3000}, {780, 1200}, 2, 0.4},   // fill: the height decides
        {{4000, 3000}, {780, 1200}, 0, 0.4},   // stretch covers both axes
        {{300, 200}, {780, 1200}, 1, 1},       // never enlarged
        {{300, 200}, {0, 0}, 1, 0},            // no view yet
        {{0, 0}, {780, 1200}, 1, 0},           // no image area
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GpuImageViewModel::renderScale(c.image, c.viewPixels, c.resizeMode), c.expected)
            << c.image.width() << " in " << c.viewPixels.width() << " mode " << c.resizeMode;
}

// The reported size and the buffer differ on purpose: sizing gives the image's full 400 x 200,
// while the buffer is rendered at half of that to fill the 200 x 100 view.
TEST(GpuImageViewModel, ShowsTheGivenOrFedImageAndReportsItsSize) {
    test::uiApplication();
    GpuImageViewModel model;
    ImageFeed feed;
    QSignalSpy sizing(&model, &GpuImageViewModel::sizingUpdate);
    model.setViewSize({200, 100});
    ASSERT_EQ(sizing.count(), 1);
    EXPECT_EQ(sizing.last().at(0).toSizeF(), QSizeF(200, 100)) << "no image: the view's size";

    model.setImage(EngineImageHandle(test::testCard(400, 200)));
    EXPECT_EQ(sizing.last().at(0).toSizeF(), QSizeF(400, 200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.buffer().isNull(); }, 20000));
    EXPECT_EQ(model.buffer().width(), 200) << "rendered at the view's size";
    EXPECT_EQ(model.buffer().height(), 100);

    model.setImageFeed(&feed);
    const ImagePtr fed = test::testCard(100, 100);
    feed.send(fed);
    // No event loop has run since send, so a model that took the image directly would already show
    // it here.
    EXPECT_NE(model.shownImage().image(), fed) << "delivered at the next turn, not inside send";
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.shownImage().image() == fed; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.buffer().width() == 100; }, 20000));

    ImageFeed other;
    model.setImageFeed(&other);
    feed.send(test::testCard(50, 50));
    // The old feed is not to be heard, and there is no signal for an absence: a short window.
    QTest::qWait(50);
    EXPECT_EQ(model.shownImage().image(), fed) << "the replaced feed is no longer heard";
    // Both feeds send null, but only the current one can clear the model; the buffer must go
    // together with the image.
    feed.send(nullptr);
    other.send(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.shownImage().isNull(); }, 20000));
    EXPECT_TRUE(model.buffer().isNull());
}

// Regression: every new image cancelled the running render, so a stream of
// images (a dragged slider) showed nothing until it stopped.
TEST(GpuImageViewModel, AStreamOfImagesKeepsPublishingAndEndsOnTheLast) {
    test::uiApplication();
    GpuImageViewModel model;
    model.setViewSize({400, 300});
    QSignalSpy buffers(&model, &GpuImageViewModel::bufferChanged);
    // Graded on every render, so each takes a while.
    const ImagePtr card = test::testCard(1600, 1200);
    int sent = 0;
    const bool published = QTest::qWaitFor(
        [&] {
            // The wait evaluates this condition again and again, so every check sends another
            // image and the stream does not pause before three buffers are published. The radius
            // runs from 4 to 10, which makes each image differ from the one before.
            auto blurred =
                card->applyingFilter("CIGaussianBlur", FilterInputs{{"inputRadius", 4.0 + sent % 7}});
            model.setImage(EngineImageHandle(blurred ? *blurred : card));
            ++sent;
            return buffers.count() >= 3;
        },
        20000);
    EXPECT_TRUE(published) << "frames while new images keep coming; " << sent << " sent";
    // The size identifies the last image: 1600 x 1200 cards fit the 400 x 300 view at 400 x 300,
    // while this one stays 300 x 300.
    const ImagePtr last = test::testCard(300, 300);
    model.setImage(EngineImageHandle(last));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return model.buffer().width() == 300 && model.buffer().height() == 300; }, 20000))
        << "the last image is the one left on screen";
}

} // namespace
} // namespace velisto
