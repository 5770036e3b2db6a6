/*
 * Drives the mask editing page with mouse input and model calls, and checks what reaches the mask
 * stack, the edit history and the screen. The fixture builds an editor over a generated photo,
 * puts the preview and menu models on top of it, and sends menu actions to the render controller,
 * while a report handler turns mask changes into history entries. Results arrive through posted
 * work, so the tests act and then wait for a condition instead of reading at once. A typical step
 * notes the history size, makes one edit and waits for one more entry; some then pause to catch a
 * surplus one. The video test builds a separate editor of its own.
 */
#include "CoreFolder/Editor/EditReportHandler.h"
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "CoreFolder/Masks/LuminanceRangeMask.h"
#include "CoreFolder/Preview/Views/EditorPreviewPlayer.h"
#include "Platform/ImageCore/RenderContext.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/Media/VideoWriter.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "TuCommon/MainDispatcher.h"
#include "Views/Masks/MaskMenuViewModel.h"
#include "Views/Masks/MediaPreviewContainerModel.h"
#include "support/ImageCompare.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace velisto {
namespace {

// Red rises and blue falls from left to right while green rises downwards, so the card holds many
// hues: its top left pixel is 40, 60, 200, a blue, and at 800 by 600 its bottom right one is 219,
// 179, 51, a yellow. The products are taken before the integer divisions, which would otherwise
// give 0 across the whole card.
PixelBuffer gradientCard(int width, int height) {
    PixelBuffer buffer = PixelBuffer::make(PixelFormat::RGBA8, width, height, ColorSpaceId::SRGB).value();
    for (int y = 0; y < height; ++y) {
        auto* row = buffer.row<std::uint8_t>(y);
        for (int x = 0; x < width; ++x) {
            row[4 * x] = static_cast<std::uint8_t>(40 + 180 * x / width);
            row[4 * x + 1] = static_cast<std::uint8_t>(60 + 120 * y / height);
            row[4 * x + 2] = static_cast<std::uint8_t>(200 - 150 * x / width);
            row[4 * x + 3] = 255;
        }
    }
    return buffer;
}

// The largest difference between two drawings (1 when either is missing).
double drawingDifference(const MaskBitmap& a, const MaskBitmap& b) {
    // Counting a missing drawing as fully different means that a wait for a difference of 0 cannot
    // succeed before there is a bitmap to compare.
    if (!a || !b)
        return 1;
    return test::compareImages(*a, *b).maxDifference;
}

PixelBuffer renderRGBA8(const ImagePtr& image) {
    // Built on the first call and shared by the later ones, since the tests render inside polling
    // loops.
    static RenderContext context;
    RenderRequest request;
    request.straightAlpha = true;
    return context.render(image, image->extent(), PixelFormat::RGBA8, ColorSpaceId::SRGB, request).value();
}

// The hue (0..1) and saturation of an 8-bit pixel.
std::pair<double, double> hueAndSaturation(const std::uint8_t* p) {
    const double r = p[0] / 255.0, g = p[1] / 255.0, b = p[2] / 255.0;
    const double high = std::max({r, g, b}), delta = high - std::min({r, g, b});
    // Grey pixels have no hue. Leaving here also keeps the divisions below from dividing by zero,
    // because a positive delta implies a positive maximum.
    if (!(delta > 0))
        return {0, 0};
    // The branches give a position on a circle of six parts. For 219, 179, 51 red is highest and
    // the hue is (128 / 168) / 6, about 0.127.
    double hue = high == r   ? std::fmod((g - b) / delta, 6.0)
                 : high == g ? (b - r) / delta + 2
                             : (r - g) / delta + 4;
    hue /= 6;
    // Red with more blue than green comes out negative: 1, 0, 0.5 gives -0.083, which is turned
    // into 0.917.
    return {hue < 0 ? hue + 1 : hue, delta / high};
}

// The first well-saturated pixel of the photo whose hue is within 0.02 of `hue`.
std::optional<QPoint> pixelOfHue(const PixelBuffer& photo, double hue) {
    for (int y = 0; y < photo.height(); y += 2)
        for (int x = 0; x < photo.width(); x += 2) {
            const auto [h, saturation] = hueAndSaturation(photo.row<std::uint8_t>(y) + 4 * x);
            // Hue is a circle, so the shorter way round counts: 0.995 and 0.005 differ by 0.99 one
            // way and by 0.01 the other.
            const double d = std::abs(h - hue);
            if (saturation > 0.3 && std::min(d, 1 - d) < 0.02)
                return QPoint(x, y);
        }
    return std::nullopt;
}

// Used to read how strongly a matte covers a pixel. The image must be RGBA8, since the column is
// multiplied by four bytes.
double redAt(const PixelBuffer& image, QPoint p) {
    return image.row<std::uint8_t>(p.y())[4 * p.x()] / 255.0;
}

// A host page as the compact editor lays it out: the preview section over
// the mask layer menu, over a real photo and the editor's own mask stack.
// Menu actions go to the render controller; mask changes and movements are
// recorded in the history by the edit-report handler, as the editor does.
class MaskEditingUi : public test::QmlHarness {
protected:
    // The order matters: the main dispatcher is in place before the editor is created, the editor
    // is ready before the models are built on it, and the report handler subscribes last, after
    // the photo has loaded.
    void SetUp() override {
        test::QmlHarness::SetUp();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(&test::uiApplication()));
        const auto path = test::makeTempDir("masks-ui") / "photo.png";
        ImageWriteOptions options;
        options.format = ImageFileFormat::PNG;
        ASSERT_TRUE(writeImage(gradientCard(800, 600), path, options).has_value());
        VideoControllerViewModel::Medium medium;
        medium.id = "photo";
        medium.url = path;
        medium.mediaType = VideoControllerViewModel::Medium::MediaType::photo;
        medium.ext = "png";
        VideoControllerViewModel::Dependencies dependencies;
        dependencies.dispatcher = &dispatcher;
        editor = VideoControllerViewModel::create({medium}, 0, dependencies);
        // Loading finishes through posted work, so readiness has to be waited for with the event
        // loop running.
        editor->selectInput(0, true);
        ASSERT_TRUE(waitFor([&] { return editor->ready(); }, 20000));
        // The container keeps a plain pointer to the player, and the menu works on the mask stack
        // inside the editor's render controller. TearDown therefore releases them in the opposite
        // order.
        player = std::make_unique<EditorPreviewPlayer>(editor, MaskLayerViewModel::Surface::photo);
        container = std::make_unique<MediaPreviewContainerModel>(player.get(), false);
        menu = std::make_unique<MaskMenuViewModel>(editor->renderController().maskLayersRender(), true);
        menu->onActions = [this](const std::vector<MaskMenuActionType>& actions) {
            editor->renderController().performMaskActions(actions);
        };
        reports = std::make_unique<EditReportHandler>(editor);
        changes = reports->subscribeToMaskChanges();
        movements = reports->subscribeToMaskMovements();
    }
    // The page goes first because it shows the container and the menu. Work already posted then
    // runs while the models still exist, the subscriptions end before their handler goes, and the
    // editor is released after the objects built on it.
    void TearDown() override {
        delete root();
        runPosted();
        changes.cancel();
        movements.cancel();
        reports.reset();
        menu.reset();
        container.reset();
        player.reset();
        editor.reset();
        test::QmlHarness::TearDown();
        setMainDispatcher(nullptr);
    }
    // The page receives plain pointers to the two models, so it must be deleted before them. The
    // object names in the text are what findItem and findChild look for in the tests, and the
    // section's height of 420 is behind the view centre of 195, 210 used later.
    QObject* loadHost() {
        return load(
            R"(
import QtQuick
import Velisto.MaskUI
Rectangle {
    color: "#111214"
    required property MediaPreviewContainerModel container
    required property MaskMenuViewModel menu
    MediaPreviewSection {
        objectName: "section"
        width: parent.width
        height: 420
        model: parent.container
    }
    Rectangle {
        y: 420
        width: parent.width
        height: parent.height - 420
        color: "#1c1c1e"
        SelectMaskMenuView {
            objectName: "maskMenu"
            anchors.fill: parent
            viewModel: menu
        }
    }
}
)",
            {{"container", QVariant::fromValue(container.get())}, {"menu", QVariant::fromValue(menu.get())}});
    }
    // Generous limits: CI runs this on a loaded machine.
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 20000) {
        return test::QmlHarness::waitFor(condition, timeoutMs);
    }
    // This is the live stack, so a condition that calls it again on each poll sees the newest
    // layers.
    MaskLayersRender& stack() { return editor->renderController().maskLayersRender(); }
    std::size_t historySize() { return editor->renderController().filtersHistory().size(); }
    // A content point (unzoomed medium points) in the preview container.
    QPointF atContent(double x, double y) {
        // At zoom 3 the content point 100, 50 lies 300 right of and 150 below the content's
        // origin. The result holds for the current zoom and scroll position, so it has to be
        // worked out again after either changes.
        const double zoom = container->zoomScale();
        return {container->contentX() + x * zoom, container->contentY() + y * zoom};
    }
    // Waits for the item to appear and then for the menu to come to rest, so that the click does
    // not aim at an item still in motion. A failed ASSERT leaves just this helper; the calling
    // test goes on to its own waits.
    void chooseFromAddMenu(const QString& title) {
        click("maskMenuAddButton");
        ASSERT_TRUE(waitFor([&] { return findItem("maskMenuItem-" + title, false) != nullptr; }));
        waitForStill();
        click("maskMenuItem-" + title);
        waitForStill();
    }
    // Two clicks within the double-tap interval.
    void doubleClick(QQuickItem* item, QPointF at) {
        // The point is mapped once, so both clicks hit the same scene position even if the first
        // one moves something.
        const QPoint p = item->mapToScene(at).toPoint();
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, p);
    }

    // The editor holds a pointer to this dispatcher. Declared ahead of the editor, it is also
    // destroyed after it.
    QtMainDispatcher dispatcher{&test::uiApplication()};
    std::shared_ptr<VideoControllerViewModel> editor;
    std::unique_ptr<EditorPreviewPlayer> player;
    std::unique_ptr<MediaPreviewContainerModel> container;
    std::unique_ptr<MaskMenuViewModel> menu;
    std::unique_ptr<EditReportHandler> reports;
    Subscription changes;
    Subscription movements;
};

// One long session in which later parts rely on what earlier ones left: layer 0 is the linear
// mask, layer 1 the radial one and layer 2 the drawn one. Moving or removing a part changes these
// indices and the menu rows.
TEST_F(MaskEditingUi, MenuControlsZoomAndSplitWithOneHistoryEntryEach) {
    ASSERT_TRUE(loadHost());
    // The 800 by 600 photo fitted to a width of 390 is 390 * 600 / 800 = 292.5 high. The
    // coordinates below assume this size.
    ASSERT_TRUE(waitFor([&] { return container->contentSize() == QSizeF(390, 292.5); }, 20000));
    QQuickItem* preview = findItem("previewContainer");
    waitForStill();

    // A linear mask from the header's add menu: one entry.
    std::size_t entries = historySize();
    chooseFromAddMenu("Linear Mask");
    ASSERT_TRUE(waitFor([&] { return stack().maskLayers().size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return historySize() == entries + 1; })) << historySize() - entries;
    const std::string linearID = stack().maskLayers()[0].masks[0].id;
    // The drag needs a control to grab, and that appears some time after the layer does.
    ASSERT_TRUE(waitFor([&] { return player->maskLayers()->controlFor(QString::fromStdString(linearID)); }));

    // Drag the end handle down by 40: one entry for the whole drag.
    entries = historySize();
    // The drag starts at the middle of the photo, 0.5 of 390 and of 292.5, where the end handle of
    // a new linear mask lies. It should finish at 186.25 / 292.5, about 0.637.
    drag(preview, atContent(195, 146.25), atContent(195, 186.25), 16);
    ASSERT_TRUE(waitFor([&] { return historySize() == entries + 1; })) << historySize() - entries;
    const NormalizedGradientPoints* linear = stack().maskLayers()[0].masks[0].value.linear();
    ASSERT_TRUE(linear);
    EXPECT_NEAR(linear->end.y, 186.25 / 292.5, 0.02);
    EXPECT_NEAR(linear->center.y, 0.3, 1e-6) << "only the end moved";
    waitForStill();
    screenshot("mask-ui-linear-zoom1");

    // A radial mask: a layer of its own; drag its right handle out by 30.
    entries = historySize();
    chooseFromAddMenu("Radial Mask");
    ASSERT_TRUE(waitFor([&] { return stack().maskLayers().size() == 2; }));
    ASSERT_TRUE(waitFor([&] { return historySize() == entries + 1; }));
    entries = historySize();
    // A new radial mask is centred with a radius of 0.25 of the width, so its right handle is at
    // 195 + 97.5 = 292.5. Thirty points further out the radius is 127.5 / 390, about 0.327.
    drag(preview, atContent(292.5, 146.25), atContent(322.5, 146.25), 16);
    ASSERT_TRUE(waitFor([&] { return historySize() == entries + 1; })) << historySize() - entries;
    const NormalizedRadialGradientData* radial = stack().maskLayers()[1].masks[0].value.radial();
    ASSERT_TRUE(radial);
    EXPECT_NEAR(radial->radiusX, 127.5 / 390, 0.02);
    waitForStill();
    screenshot("mask-ui-radial");
    // One undo takes the whole drag back, and a redo brings it again.
    editor->renderController().undo();
    // The mask is looked up again on each poll, because a pointer taken before the undo need not
    // survive it. The radii before and after the drag differ by about 0.077, far more than the
    // tolerances, so the two states cannot be confused.
    ASSERT_TRUE(waitFor([&] {
        const auto* r = stack().maskLayers()[1].masks[0].value.radial();
        return r && std::abs(r->radiusX - 0.25) < 1e-6;
    }));
    editor->renderController().redo();
    ASSERT_TRUE(waitFor([&] {
        const auto* r = stack().maskLayers()[1].masks[0].value.radial();
        return r && std::abs(r->radiusX - 127.5 / 390) < 0.02;
    }));

    // A drawn mask: one stroke, one entry once it is committed.
    entries = historySize();
    chooseFromAddMenu("Draw Mask");
    ASSERT_TRUE(waitFor([&] { return stack().maskLayers().size() == 3; }));
    ASSERT_TRUE(waitFor([&] { return historySize() == entries + 1; }));
    entries = historySize();
    // A copy, not a pointer, because the stroke changes the record in place of which it would be
    // compared.
    const DrawMaskData before = *stack().maskLayers()[2].masks[0].value.draw();
    drag(preview, atContent(80, 120), atContent(300, 180), 20);
    ASSERT_TRUE(waitFor([&] { return historySize() == entries + 1; }, 20000)) << historySize() - entries;
    EXPECT_NE(stack().maskLayers()[2].masks[0].value.draw()->lastPos, before.lastPos);
    // The wait above succeeds as soon as the count first fits, so a second entry arriving late
    // would go unnoticed without this pause.
    settle(300); // Fixed: nothing signals that no further step comes.
    EXPECT_EQ(historySize(), entries + 1) << "one stroke, one entry";
    screenshot("mask-ui-stroke");

    // The group: a subtracting radial mask added to the linear layer through
    // the selected row's menu ("Subtract" > "Radial Mask").
    menu->tapRow(static_cast<int>(menu->rows().size()) - 2); // the linear layer's row
    // The next menu item acts on the linear layer's row, so the selection has to have arrived
    // there first.
    ASSERT_TRUE(waitFor([&] { return stack().selectedMaskID() == linearID; }));
    entries = historySize();
    menu->triggerMenuItem(static_cast<int>(menu->rows().size()) - 2, {1, 1});
    ASSERT_TRUE(waitFor([&] { return stack().maskLayers()[0].masks.size() == 2; }));
    ASSERT_TRUE(waitFor([&] { return historySize() == entries + 1; }));
    waitForStill();
    screenshot("mask-ui-menu-group");

    // The group header's own pull-down: "Hide Mask" hides the whole layer
    // as one edit.
    entries = historySize();
    // The header's button is named after the layer's id, unlike the controls above, which are
    // found by a mask's id.
    const std::string groupID = stack().maskLayers()[0].id;
    click(QString::fromStdString("maskRowMenuButton-" + groupID));
    ASSERT_TRUE(waitFor([&] { return findItem("maskMenuItem-Hide Mask", false) != nullptr; }));
    // The entries of the submenus can be found as soon as the pull-down is open, without opening
    // the submenus.
    ASSERT_TRUE(findItem("maskMenuItem-Subtract", false)) << "the submenus' entries";
    ASSERT_TRUE(findItem("maskMenuItem-Move", false));
    waitForStill();
    screenshot("mask-ui-group-menu-open");
    click("maskMenuItem-Hide Mask");
    ASSERT_TRUE(waitFor([&] {
        // The group now holds two masks and both must change, yet the history may grow by just one
        // entry.
        const auto& masks = stack().maskLayers()[0].masks;
        return std::ranges::all_of(masks, [](const ImageLayers::Value& m) {
            return m.settings.visibility == MaskVisibility::dotOnly;
        });
    }));
    ASSERT_TRUE(waitFor([&] { return historySize() == entries + 1; }));
    settle(300); // Fixed: nothing signals that no further step comes.
    EXPECT_EQ(historySize(), entries + 1) << "one entry for the whole group";

    // Zoom: the base image selected (the pan works), a double tap gives 3x.
    menu->tapRow(static_cast<int>(menu->rows().size()) - 1);
    ASSERT_TRUE(waitFor([&] { return container->scrollPanEnabled(); }));
    doubleClick(preview, atContent(300, 200));
    ASSERT_TRUE(waitFor([&] { return std::abs(container->zoomScale() - 3) < 1e-9; }));
    // The drag below is 80 points to the right, and at least half of it has to show up in the
    // content's position.
    const double x = container->contentX();
    drag(preview, {100, 200}, {180, 200}, 10);
    ASSERT_TRUE(waitFor([&] { return container->contentX() > x + 40; })) << container->contentX() - x;
    // The group's controls at 3x.
    menu->tapRow(static_cast<int>(menu->rows().size()) - 2);
    // Selecting a mask turns panning off, so that a drag belongs to the mask's controls and not to
    // the scroll position.
    ASSERT_TRUE(waitFor([&] { return !container->scrollPanEnabled(); }));
    waitForStill();
    screenshot("mask-ui-controls-zoom3");

    // The split switched on while zoomed lands at the visible centre; a drag moves it.
    menu->tapRow(static_cast<int>(menu->rows().size()) - 1);
    // Read before the split is switched on, as the place where the divider is expected: a fraction
    // of the photo's width, which at 3x is generally not 0.5.
    const double visibleX = container->zoom().visibleCenterUnitPoint().x;
    player->splitMaskConfig()->setEnabled(true);
    ASSERT_TRUE(waitFor([&] { return container->splitEnabled(); }));
    EXPECT_NEAR(container->shownSplit().position, visibleX, 1e-3);
    // The base image is selected, which would normally allow panning; the split takes the drag
    // over instead.
    EXPECT_FALSE(container->scrollPanEnabled());
    player->setIsShowingControls(true);
    QQuickItem* split = findItem("splitDragArea");
    // In the split's own (content) points, around the middle of the view.
    const ViewPoint middle = container->zoom().contentPoint({195, 210});
    drag(split, {middle.x - 20, middle.y}, {middle.x + 20, middle.y}, 10);
    // The divider follows the pointer and does not add the length of the drag: it started near
    // middle.x and is expected at middle.x + 20, while adding the 40 points dragged would put it
    // at middle.x + 40.
    ASSERT_TRUE(waitFor([&] {
        return std::abs(editor->renderController().splitMaskConfig().position - (middle.x + 20) / 390.0) <
               0.01;
    })) << editor->renderController().splitMaskConfig().position;
    EXPECT_FALSE(player->isShowingControls()) << "hidden as the split drag began";
    // Shown again by hand, so that a second hiding by the same drag could be noticed. The false
    // passed to splitPan stands for a pan already under way.
    player->setIsShowingControls(true);
    container->splitPan(middle.x, middle.y, false);
    EXPECT_TRUE(player->isShowingControls()) << "not again while it goes on";
    // A tap on the medium toggles the controls and leaves the divider where it is.
    const double dragged = editor->renderController().splitMaskConfig().position;
    // Well to the left of the divider, and the next tap is to the right of it, so a tap that moved
    // the divider would change its position clearly.
    click(split, QPointF(middle.x - 60, middle.y));
    EXPECT_FALSE(player->isShowingControls()) << "a tap hides the controls";
    EXPECT_EQ(editor->renderController().splitMaskConfig().position, dragged) << "a tap moves no divider";
    click(split, QPointF(middle.x + 60, middle.y));
    EXPECT_TRUE(player->isShowingControls()) << "the next tap shows them";
    EXPECT_EQ(editor->renderController().splitMaskConfig().position, dragged);
    container->splitDoubleTap();
    EXPECT_EQ(editor->renderController().splitMaskConfig().position, 0.5);
    waitForStill();
    screenshot("mask-ui-split");

    // The qualifier editor replaces the list.
    chooseFromAddMenu("HSL Qualifier");
    ASSERT_TRUE(waitFor([&] { return menu->qualifierEditor() != nullptr; }));
    waitForStill();
    screenshot("mask-ui-qualifier-editor");
}

// A double tap zooms in and back out animated; with reduce motion the medium
// is at its new zoom at once and fades in there.
TEST_F(MaskEditingUi, ADoubleTapZoomsAnimatedOrWithReduceMotionAtOnce) {
    ASSERT_TRUE(loadHost());
    ASSERT_TRUE(waitFor([&] { return container->contentSize() == QSizeF(390, 292.5); }, 20000));
    QQuickItem* preview = findItem("previewContainer");
    QQuickItem* content = findItem("previewContent");
    waitForStill();
    // Two double taps take the zoom from 1 to 3 and back to 1, so the second pass starts from the
    // same state as the first.
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduce motion" : "motion");
        preview->setProperty("reduceMotion", reduceMotion);
        for (const double to : {3.0, 1.0}) {
            const double from = content->scale();
            settle(400); // Fixed: past the double-tap interval, which only time ends.
            doubleClick(preview, atContent(200, 150));
            // Catches the first change after the taps. With motion that must be an in-between
            // scale; with reduced motion it must already be the target, with the opacity below 1.
            ASSERT_TRUE(waitFor([&] { return content->scale() != from; }));
            const double first = content->scale();
            if (reduceMotion) {
                EXPECT_EQ(first, to) << "at once";
                EXPECT_LT(content->opacity(), 1) << "fading in";
            } else {
                EXPECT_TRUE(std::min(from, to) < first && first < std::max(from, to)) << first;
            }
            // Both values are needed: with reduced motion the scale is right from the start and
            // the opacity shows when the fade is over, while with motion the scale is the one that
            // arrives late.
            ASSERT_TRUE(waitFor([&] { return content->scale() == to && content->opacity() == 1; }));
            // Once at rest, the item on screen must agree with the model, which atContent uses to
            // aim.
            EXPECT_DOUBLE_EQ(content->x(), container->contentX());
            EXPECT_DOUBLE_EQ(content->y(), container->contentY());
        }
    }
}

// Checks the pixels behind a drawn mask as well as its record, since an undo that restored just
// the record would leave the stroke visible.
TEST_F(MaskEditingUi, OneStrokeIsOneUndoStepForItsPixels) {
    ASSERT_TRUE(loadHost());
    ASSERT_TRUE(waitFor([&] { return container->contentSize() == QSizeF(390, 292.5); }, 20000));
    QQuickItem* preview = findItem("previewContainer");
    waitForStill();

    std::size_t entries = historySize();
    chooseFromAddMenu("Draw Mask");
    ASSERT_TRUE(waitFor([&] { return stack().maskLayers().size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return historySize() == entries + 1; }));
    // The renderer is registered under the id in the drawing's own data, so that one is used here
    // and not the mask's.
    const std::string drawID = stack().maskLayers()[0].masks[0].value.draw()->id;
    ASSERT_TRUE(waitFor([&] { return stack().registry().renderer(drawID) != nullptr; }));
    const auto drawing = [&] {
        // Looked up on each call, because an undo or redo may put another renderer in place. With
        // no renderer the result is null, which drawingDifference counts as 1.
        const auto renderer = stack().registry().renderer(drawID);
        return renderer ? renderer->currentBitmap() : nullptr;
    };
    // Kept as a reference for the comparisons after the undo. This works because later drawing
    // leaves a bitmap that was already handed out unchanged.
    const MaskBitmap blank = drawing();
    ASSERT_TRUE(blank);
    const DrawMaskData before = *stack().maskLayers()[0].masks[0].value.draw();

    // One stroke across the photo: one entry, and the canvas holds it.
    entries = historySize();
    drag(preview, atContent(80, 120), atContent(300, 180), 20);
    ASSERT_TRUE(waitFor([&] { return historySize() == entries + 1; })) << historySize() - entries;
    settle(300); // Fixed: nothing signals that no further step comes.
    EXPECT_EQ(historySize(), entries + 1) << "one stroke, one entry";
    const MaskBitmap stroke = drawing();
    ASSERT_GT(drawingDifference(blank, stroke), 0.5) << "the stroke painted the canvas";
    const PointF strokeEnd = stack().maskLayers()[0].masks[0].value.draw()->lastPos;
    screenshot("mask-ui-stroke-painted");

    // One undo: the canvas is blank again and the dot is back where it was.
    editor->renderController().undo();
    // The difference must be exactly 0: the undo restores the earlier pixels and does not merely
    // paint over the stroke.
    ASSERT_TRUE(waitFor([&] { return drawingDifference(blank, drawing()) == 0; }))
        << drawingDifference(blank, drawing());
    // Adding the mask was an entry of its own, so one step back must not remove the layer.
    ASSERT_EQ(stack().maskLayers().size(), 1u) << "the mask stays, only the stroke goes";
    EXPECT_EQ(stack().maskLayers()[0].masks[0].value.draw()->lastPos, before.lastPos);
    waitForStill();
    screenshot("mask-ui-stroke-undone");

    // One redo brings the stroke back.
    editor->renderController().redo();
    ASSERT_TRUE(waitFor([&] { return drawingDifference(stroke, drawing()) == 0; }))
        << drawingDifference(stroke, drawing());
    EXPECT_EQ(stack().maskLayers()[0].masks[0].value.draw()->lastPos, strokeEnd);
    waitForStill();
    screenshot("mask-ui-stroke-redone");

    // A second stroke drawn over the restored canvas: its undo goes back to
    // the first stroke, which the history kept apart from the new drawing.
    entries = historySize();
    // Drawing after a redo continues from restored pixels, so this also shows that the new stroke
    // did not alter the bitmap which the history keeps for the first one.
    drag(preview, atContent(100, 250), atContent(350, 60), 20);
    ASSERT_TRUE(waitFor([&] { return historySize() == entries + 1; })) << historySize() - entries;
    ASSERT_GT(drawingDifference(stroke, drawing()), 0.5);
    editor->renderController().undo();
    ASSERT_TRUE(waitFor([&] { return drawingDifference(stroke, drawing()) == 0; }))
        << drawingDifference(stroke, drawing());
}

// Follows one drag of the hue window past the end of the track and compares the matte on screen at
// each step with one computed from the record at that moment. It then checks that the whole drag
// is one history entry and that one undo brings back both the window and the matte.
TEST_F(MaskEditingUi, TheMatteFollowsTheHueWindowAcrossTheTrackEnd) {
    // The qualifier's editing reports reach the history, as in the editor.
    menu->onQualifierEditing = [this](bool editing) { reports->handleQualifierEditing(editing); };
    ASSERT_TRUE(loadHost());
    ASSERT_TRUE(waitFor([&] { return container->contentSize() == QSizeF(390, 292.5); }, 20000));
    waitForStill();
    chooseFromAddMenu("HSL Qualifier");
    ASSERT_TRUE(waitFor([&] { return menu->qualifierEditor() != nullptr; }));
    // Returns a copy, so each call gives the state at that moment and nothing points into the
    // stack across an undo.
    const auto record = [&] { return *stack().maskLayers()[0].masks[0].value.luminanceRange(); };
    // A window of 0.4 around 0.8: its high end at the track's end.
    menu->qualifierEditor()->setSliderValue("hueWidth", 0.4);
    menu->qualifierEditor()->setSliderValue("hueCenter", 0.8);
    // Closes the edit as the end of a slider movement does, so that these preparations are not
    // counted as part of the drag measured later.
    menu->qualifierEditor()->sliderEditingChanged(false);
    ASSERT_TRUE(waitFor([&] {
        return std::abs(record().hueCenter - 0.8) < 1e-9 && std::abs(record().hueWidth - 0.4) < 1e-9;
    }));

    // The matte over the photo: pixels of hue 0.7 are in it, of hue 0.2 out.
    QQuickItem* matte = nullptr;
    // Finding the item is not enough, as its image arrives later. The pointer found here is kept,
    // and shown() reads the image from it anew each time.
    ASSERT_TRUE(waitFor([&] {
        matte = findItem("qualifierMatte", false);
        return matte && !matte->property("image").value<EngineImageHandle>().isNull();
    }));
    const auto shown = [&] { return matte->property("image").value<EngineImageHandle>(); };
    // Positions found in this photo are used on the matte too, so both must have the same size in
    // pixels.
    const PixelBuffer photo = renderRGBA8(stack().previewSourceImage());
    const std::optional<QPoint> violet = pixelOfHue(photo, 0.7);
    const std::optional<QPoint> yellow = pixelOfHue(photo, 0.2);
    ASSERT_TRUE(violet && yellow) << "the card holds both hues";
    PixelBuffer before = renderRGBA8(shown().image());
    // The window covers 0.6...1.0, which holds 0.7 and leaves out 0.2. A margin of 0.3 is asked
    // for and not full white against black, so a soft edge does not fail the test.
    EXPECT_GT(redAt(before, *violet), redAt(before, *yellow) + 0.3);
    waitForStill();
    screenshot("mask-ui-qualifier-matte-before");

    // The window dragged by 0.3 of the track in six steps: its centre runs
    // 0.85, 0.9, 0.95, 0 (the end), 0.05, 0.1, and at every step the matte
    // shown is the one of the window as it is then.
    QQuickItem* slider = findItem("qualifierRangeSlider");
    ASSERT_TRUE(slider);
    const double width = slider->width();
    const auto at = [&](double fraction) {
        return slider->mapToScene({fraction * width, slider->height() / 2}).toPoint();
    };
    const std::size_t entries = historySize();
    // 0.65 lies inside the window and off its handles, so the press takes hold of the whole
    // window. It also leaves room for 0.3 of travel to 0.95, still on the track.
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, at(0.65));
    for (int step = 1; step <= 6; ++step) {
        const double centre = std::fmod(0.8 + 0.05 * step, 1.0);
        QTest::mouseMove(window(), at(0.65 + 0.05 * step), 8);
        ASSERT_TRUE(waitFor([&] {
            // At the fourth step the centre is expected at 0, while the record may hold something
            // like 0.999. The shorter way round the circle treats those as close.
            const double d = std::abs(record().hueCenter - centre);
            return std::min(d, 1 - d) < 0.01;
        })) << step
            << ": " << record().hueCenter;
        EXPECT_NEAR(record().hueWidth, 0.4, 1e-9);
        // Made from the record and the source photo independently of the preview, so a matte left
        // over from an earlier step does not match.
        const PixelBuffer expected =
            renderRGBA8(makeLuminanceRangeMaskImage(record(), stack().previewSourceImage(), false, true));
        // The record changes before the matte is drawn again, so the image is polled and may be
        // missing in between.
        ASSERT_TRUE(waitFor([&] {
            const EngineImageHandle image = shown();
            return !image.isNull() &&
                   test::compareImages(expected, renderRGBA8(image.image())).maxDifference < 0.01;
        })) << "step "
            << step;
        PixelBuffer now = renderRGBA8(shown().image());
        // Without this check a drag that left the matte as it was could go unnoticed, because the
        // comparison above would then hold from the start.
        EXPECT_GT(test::compareImages(before, now).maxDifference, 0.1) << "the matte moved at step " << step;
        // The next step is compared with this matte. After the loop it is the final one, which the
        // checks after the release read.
        before = std::move(now);
        if (step == 4)
            screenshot("mask-ui-qualifier-matte-at-the-end");
    }
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, at(0.95), 8);
    ASSERT_TRUE(waitFor([&] { return historySize() == entries + 1; })) << historySize() - entries;
    EXPECT_NEAR(record().hueCenter, 0.1, 0.01);
    // The centre is now 0.1 with a width of 0.4, so the window runs from -0.1 to 0.3, which on the
    // circle is 0.9...1 and 0...0.3.
    EXPECT_GT(redAt(before, *yellow), redAt(before, *violet) + 0.3)
        << "the wrapped window holds 0.2, not 0.7";
    settle(200); // Fixed: nothing signals that no further step comes.
    EXPECT_EQ(historySize(), entries + 1) << "one drag, one entry";
    screenshot("mask-ui-qualifier-matte-wrapped");

    // One undo puts the window back around 0.8, and the matte with it.
    editor->renderController().undo();
    // The drag passed through six positions, yet a single undo has to go back to the one before
    // the first.
    ASSERT_TRUE(waitFor([&] { return std::abs(record().hueCenter - 0.8) < 1e-9; })) << record().hueCenter;
    ASSERT_TRUE(waitFor([&] {
        const EngineImageHandle image = shown();
        if (image.isNull())
            return false;
        const PixelBuffer pixels = renderRGBA8(image.image());
        return redAt(pixels, *violet) > redAt(pixels, *yellow) + 0.3;
    }));
}

// Covers the parts laid over the preview: when the caption's container shows, where the badge sits
// and which text it gets, and that hiding the mask overlay for a moment disturbs neither the zoom
// nor the items.
TEST_F(MaskEditingUi, SectionCaptionBadgeAndTheTemporaryHide) {
    ASSERT_TRUE(loadHost());
    ASSERT_TRUE(waitFor([&] { return container->contentSize() == QSizeF(390, 292.5); }, 20000));
    EXPECT_TRUE(findItem("autoEditCaptionContainer")->isVisible()) << "there, empty, while the UI shows";
    // With the interface hidden for a run, an empty caption container disappears too; the event
    // set below brings it back although the interface stays hidden.
    editor->setHideUIForAutoRun(true);
    ASSERT_TRUE(waitFor([&] { return !findItem("autoEditCaptionContainer")->isVisible(); }));
    editor->setCurrentEvent("Exposure +0.3");
    editor->setCurrentAutoEditBadge("Auto 2/5");
    ASSERT_TRUE(waitFor([&] { return findItem("autoEditCaptionContainer")->isVisible(); }));
    QQuickItem* badge = findItem("autoEditBadge");
    ASSERT_TRUE(waitFor([&] { return badge->isVisible(); }));
    EXPECT_EQ(badge->mapToItem(findItem("section"), QPointF(0, 0)), QPointF(14, 14));
    EXPECT_FALSE(findItem("loadingView")->isVisible()) << "a photo never shows the loading view";
    // A character the font cannot draw is left out, not shown as a box.
    editor->setCurrentAutoEditBadge("\uF8FF Edited on iPhone");
    // The character is in Unicode's private use area, so whether a glyph exists depends on the
    // fonts of the machine. The test asks the same question of the bold application font, and
    // expects the space after the character to go along with it.
    QFont bold = QGuiApplication::font();
    bold.setBold(true);
    const QString expected = QFontMetricsF(bold).inFontUcs4(0xF8FF)
                                 ? QString::fromUtf8("\uF8FF Edited on iPhone")
                                 : QString("Edited on iPhone");
    ASSERT_TRUE(waitFor([&] { return badge->property("text").toString() == expected; }));

    // The temporary hide keeps the zoom and the container.
    stack().handleAction(MaskMenuActionType::make(MaskMenuActionType::Kind::addNewRadialMask));
    container->zoomAround(2, 195, 210);
    // Keeping the pointer shows that the same item is still there afterwards; a rebuilt container
    // could have the right zoom and yet be a new object.
    QQuickItem* before = findItem("previewContainer");
    root()->findChild<QQuickItem*>("section")->setProperty("maskOverlayTempHidden", true);
    ASSERT_TRUE(waitFor([&] { return player->maskLayers()->isOverlayHidden(); }));
    EXPECT_DOUBLE_EQ(container->zoomScale(), 2);
    EXPECT_EQ(findItem("previewContainer"), before);
    root()->findChild<QQuickItem*>("section")->setProperty("maskOverlayTempHidden", false);
    ASSERT_TRUE(waitFor([&] { return !player->maskLayers()->isOverlayHidden(); }));
    waitForStill();
    screenshot("mask-ui-section-caption-badge");
}

// The caption slides in from the bottom and out to it with its last text,
// its changed digits roll, and the badge fades in and out; with reduced
// motion the caption fades in place.
TEST_F(MaskEditingUi, CaptionAndBadgeMove) {
    ASSERT_TRUE(loadHost());
    ASSERT_TRUE(waitFor([&] { return container->contentSize() == QSizeF(390, 292.5); }, 20000));
    QQuickItem* caption = findItem("autoEditCaption");
    QQuickItem* box = findItem("autoEditCaptionContainer");
    const auto shown = [&] { return caption->property("shown").toBool(); };
    // The caption's vertical position inside its container once it has slid in. At or below the
    // container's height it is fully out.
    const double restingY = 4;

    editor->setCurrentEvent("Step 1 of 5");
    // The property turns true when the caption starts to come in, which lets the next line catch
    // it still on its way.
    ASSERT_TRUE(waitFor(shown));
    EXPECT_GT(caption->y(), restingY) << "moving in, not there at once";
    ASSERT_TRUE(waitFor([&] { return caption->y() == restingY; }));

    editor->setCurrentEvent("Step 2 of 5");
    ASSERT_TRUE(waitFor([&] { return caption->property("text").toString() == "Step 2 of 5"; }));
    EXPECT_TRUE(caption->property("rolling").toBool()) << "the changed digit rolls";
    waitForFrame();
    screenshot("mask-ui-caption-rolling");
    ASSERT_TRUE(waitFor([&] { return !caption->property("rolling").toBool(); }));
    // This text changes a digit and also gets longer, so rolling is checked for more than texts of
    // equal length.
    editor->setCurrentEvent("Step 2 of 6 now");
    ASSERT_TRUE(waitFor([&] { return caption->property("text").toString() == "Step 2 of 6 now"; }));
    EXPECT_TRUE(caption->property("rolling").toBool());
    ASSERT_TRUE(waitFor([&] { return !caption->property("rolling").toBool(); }));

    // Clearing the event starts the way out. The text has to stay until the caption is gone, or an
    // empty caption would be seen sliding away.
    editor->setCurrentEvent(std::nullopt);
    ASSERT_TRUE(waitFor([&] { return !shown(); }));
    EXPECT_EQ(caption->property("text").toString(), "Step 2 of 6 now") << "leaves with its text";
    EXPECT_LT(caption->y(), box->height());
    ASSERT_TRUE(waitFor([&] { return caption->y() >= box->height(); }));

    // In a run the container goes with the step, once its caption is out.
    editor->setHideUIForAutoRun(true);
    editor->setCurrentEvent("Step 6 of 6");
    ASSERT_TRUE(waitFor([&] { return shown() && caption->y() == restingY; }));
    editor->setCurrentEvent(std::nullopt);
    ASSERT_TRUE(waitFor([&] { return !shown(); }));
    EXPECT_TRUE(box->isVisible()) << "the caption is still leaving";
    ASSERT_TRUE(waitFor([&] { return !box->isVisible(); }));
    EXPECT_GE(caption->y(), box->height());
    // Ends the run, so that the container shows again for the reduced motion part below.
    editor->setHideUIForAutoRun(false);

    QQuickItem* badge = findItem("autoEditBadge");
    editor->setCurrentAutoEditBadge("Auto 1/5");
    ASSERT_TRUE(waitFor([&] { return badge->isVisible(); }));
    EXPECT_LT(badge->opacity(), 1) << "fading in";
    ASSERT_TRUE(waitFor([&] { return badge->opacity() == 1; }));
    editor->setCurrentAutoEditBadge(std::nullopt);
    // Catches the fade out after it has begun. The badge must still be visible with its old text
    // then, and is hidden later.
    ASSERT_TRUE(waitFor([&] { return badge->opacity() < 1; }));
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->property("text").toString(), "Auto 1/5");
    ASSERT_TRUE(waitFor([&] { return !badge->isVisible(); }));

    // Set on the section itself, after the caption has already left by sliding, so the hidden
    // state has to change from outside the container to transparent in place.
    root()->findChild<QQuickItem*>("section")->setProperty("reduceMotion", true);
    // The hidden caption now rests in place, faded out.
    ASSERT_TRUE(waitFor([&] { return caption->opacity() == 0; }));
    editor->setCurrentEvent("Step 3 of 6");
    ASSERT_TRUE(waitFor(shown));
    // With reduced motion the position is final from the first moment and the opacity alone shows
    // the change.
    EXPECT_EQ(caption->y(), restingY) << "no movement";
    EXPECT_LT(caption->opacity(), 1) << "a fade instead";
    ASSERT_TRUE(waitFor([&] { return caption->opacity() == 1; }));
}

// A video shows the loading indicator until it can play; a photo never does
// (SectionCaptionBadgeAndTheTemporaryHide).
TEST_F(MaskEditingUi, VideoShowsLoadingUntilReady) {
    const auto path = test::makeTempDir("masks-ui-video") / "clip.mp4";
    VideoWriterSettings settings;
    settings.codec = VideoCodec::H264;
    settings.width = 160;
    settings.height = 90;
    settings.frameRateNumerator = 30;
    settings.encoderPreset = "ultrafast";
    auto writer = VideoWriter::create(path, settings);
    ASSERT_TRUE(writer);
    // The same card serves for all ten frames; at 30 frames per second the clip lasts a third of a
    // second, enough for the editor to open.
    PixelBuffer frame = gradientCard(160, 90);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(writer->appendFrame(frame));
    // The file has to be finished before the editor opens it.
    ASSERT_TRUE(writer->finish());

    VideoControllerViewModel::Medium medium;
    medium.id = "clip";
    medium.url = path;
    medium.mediaType = VideoControllerViewModel::Medium::MediaType::video;
    medium.ext = "mp4";
    VideoControllerViewModel::Dependencies dependencies;
    dependencies.dispatcher = &dispatcher;
    // Nothing is selected yet, so the video cannot become ready and the loading view can be
    // checked without a race. Selecting the input further down starts the loading.
    auto video = VideoControllerViewModel::create({medium}, 0, dependencies);
    auto videoPlayer = std::make_unique<EditorPreviewPlayer>(video, MaskLayerViewModel::Surface::declarative);
    auto videoSection = std::make_unique<MediaPreviewContainerModel>(videoPlayer.get(), true);
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.MaskUI
Rectangle {
    color: "#111214"
    required property MediaPreviewContainerModel container
    MediaPreviewSection { anchors.fill: parent; model: parent.container }
}
)",
                     {{"container", QVariant::fromValue(videoSection.get())}}));
    QQuickItem* loading = findItem("loadingView");
    EXPECT_TRUE(loading->isVisible()) << "not ready yet";
    screenshot("mask-ui-video-loading");
    video->selectInput(0, true);
    ASSERT_TRUE(waitFor([&] { return video->ready(); }, 20000));
    EXPECT_TRUE(waitFor([&] { return !loading->isVisible(); }));
}

// A subtracted mask's row in a group carries the minus badge 0.3 of the
// thumbnail down and to the right of its centre; added masks carry none.
TEST_F(MaskEditingUi, ASubtractedMaskRowCarriesTheMinusBadge) {
    ASSERT_TRUE(loadHost());
    MaskLayersRender& masks = stack();
    masks.addNewMaskLayer(
        MaskType(NormalizedRadialGradientData{"r", {0.3, 0.6}, 0.2f, 0.15f, 0, 0.3, false}));
    const std::string layerID = masks.maskLayers().back().id;
    masks.addMask(layerID, MaskType(NormalizedGradientPoints{"l", {0.5, 0.3}, {0.6, 0.6}, false}),
                  ImageLayers::MaskCombinationMode::subtract);
    // Taken after both masks were added, because adding may move the layers in memory. Nothing
    // below changes the stack, so the reference stays good.
    const ImageLayers::Container& layer = masks.maskLayers().back();
    ASSERT_EQ(layer.masks.size(), 2u);
    // Finds the mask by how it is combined, so the test does not depend on the order of the masks
    // within the group.
    const auto idOf = [&](ImageLayers::MaskCombinationMode mode) {
        for (const auto& mask : layer.masks)
            if (mask.combinationMode == mode)
                return QString::fromStdString(mask.id);
        return QString();
    };
    const QString subtracted = idOf(ImageLayers::MaskCombinationMode::subtract);
    QQuickItem* badge = nullptr;
    // The lambda assigns the badge as it looks for it, so the item found is at hand once the wait
    // succeeds.
    ASSERT_TRUE(waitFor([&] {
        return (badge = findItem("maskRowSubtractBadge-" + subtracted, false)) && badge->isVisible();
    }));
    QQuickItem* thumbnail = findItem("maskRowThumbnail-" + subtracted);
    // Both centres are taken in the thumbnail's coordinates, so the row's place in the list drops
    // out. For a thumbnail 40 wide the badge's centre would be 12 to the right.
    const QPointF offset = badge->mapToItem(thumbnail, QPointF(badge->width() / 2, badge->height() / 2)) -
                           QPointF(thumbnail->width() / 2, thumbnail->height() / 2);
    EXPECT_NEAR(offset.x(), 0.3 * thumbnail->width(), 0.01);
    EXPECT_NEAR(offset.y(), 0.3 * thumbnail->height(), 0.01);
    // The badge item exists in the other mask's row as well and is merely hidden, so visibility is
    // checked and not absence.
    for (const auto& mask : layer.masks)
        if (mask.combinationMode != ImageLayers::MaskCombinationMode::subtract)
            EXPECT_FALSE(findItem("maskRowSubtractBadge-" + QString::fromStdString(mask.id))->isVisible());
    waitForStill();
    screenshot("mask-ui-subtract-badge");
}

} // namespace
} // namespace velisto
