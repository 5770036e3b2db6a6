/*
 * Loads the preview's QML views in a phone-sized scene and checks the geometry, visibility and
 * models of the items found in it by object name. The first two tests hand an image straight to a
 * view; the others show an editor's photo through a player that the preview is given. Changes go
 * in through the editor, the player or simulated taps and drags. Rendering and layout finish some
 * time later, so tests wait for a size, an item or a picture before they measure or take a
 * screenshot.
 */
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "CoreFolder/Preview/Views/EditorPreviewPlayer.h"
#include "CoreFolder/Preview/Views/GpuImageViewModel.h"
#include "CoreFolder/Preview/Views/PreviewSizingModels.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "PreviewUiSupport.h"
#include "TuCommon/Views/ZoomableModel.h"
#include "support/TestHome.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <gtest/gtest.h>

namespace velisto {
namespace {

using test::PreviewUi;

// Gives null when the item is missing and also when its property holds no such model, so a caller
// has to be sure of both before it uses the result.
GpuImageViewModel* imageViewModel(QQuickItem* gpuImageViewView) {
    return gpuImageViewView ? gpuImageViewView->property("viewModel").value<GpuImageViewModel*>() : nullptr;
}

TEST_F(PreviewUi, GpuImageViewShowsTheImageInAspectFit) {
    const EngineImageHandle card(test::testCard(800, 400));
    QObject* root = load(R"(
import QtQuick
import Velisto.Preview
Item {
    id: screen
    property var image
    property size reported
    Rectangle { anchors.fill: parent; color: "#303438" }
    GpuImageViewView {
        objectName: "view"
        anchors.fill: parent
        image: screen.image
        onSizingUpdate: size => screen.reported = size
    }
}
)",
                         {{"image", QVariant::fromValue(card)}});
    ASSERT_TRUE(root);
    GpuImageViewModel* model = imageViewModel(findItem("view"));
    ASSERT_TRUE(model);
    ASSERT_TRUE(waitFor([&] { return !model->buffer().isNull(); }, 20000));
    EXPECT_EQ(root->property("reported").toSizeF(), QSizeF(800, 400)) << "the image's size is reported";
    // Only an upper bound, because the buffer may hold fewer pixels than the image; it must not
    // hold more.
    EXPECT_LE(model->buffer().width(), 800);
    // The width limits the fit: 390 / 800 = 0.4875, and 400 x 0.4875 = 195.
    EXPECT_EQ(findItem("gpuImage")->property("paintedRect").toRectF().size(), QSizeF(390, 195));
    screenshot("gpu-image-aspect-fit");

    // An empty handle has to clear the picture already shown, not just leave out the next one.
    root->setProperty("image", QVariant::fromValue(EngineImageHandle()));
    ASSERT_TRUE(waitFor([&] { return model->buffer().isNull(); }));
    EXPECT_EQ(root->property("reported").toSizeF(), QSizeF(kPhoneSize)) << "no image: the view's size";
    unload();
}

TEST_F(PreviewUi, SelfSizingViewFitsItsImageOrASquare) {
    struct Case {
        const char* name;
        EngineImageHandle image;
        QSizeF expected;
    };
    // Without an image the frame is as high as it is wide. The wide card keeps its ratio: 200 x
    // 390 / 400 = 195.
    const Case cases[] = {
        {"self-sizing-square", EngineImageHandle(), {390, 390}},
        {"self-sizing-wide", EngineImageHandle(test::testCard(400, 200)), {390, 195}},
    };
    for (const Case& c : cases) {
        QObject* root = load(R"(
import QtQuick
import Velisto.Preview
Item {
    id: screen
    property var image
    Rectangle { anchors.fill: parent; color: "#303438" }
    SelfSizingGpuView { objectName: "selfSizing"; anchors.fill: parent; image: screen.image }
}
)",
                             {{"image", QVariant::fromValue(c.image)}});
        ASSERT_TRUE(root);
        QQuickItem* frame = findItem("selfSizingFrame");
        ASSERT_TRUE(frame);
        ASSERT_TRUE(waitFor([&] { return frame->size() == c.expected; })) << c.name;
        auto* sizing = findItem("selfSizing")->property("sizing").value<SelfSizingModel*>();
        ASSERT_TRUE(sizing);
        EXPECT_TRUE(sizing->hasHeight());
        screenshot(c.name);
        // Both cases use the same object names, so the first scene goes before the second is
        // loaded.
        unload();
    }
}

// The still preview over a real editor: an 800 x 600 photo in the
// 390 x 844 preview fits to 390 x 292.5; the split, the zoom and the mask
// overlay sit on it.
class EditPreviewUi : public PreviewUi {
protected:
    void SetUp() override {
        PreviewUi::SetUp();
        // The editor opens its medium by path, so the test card has to exist as a file first.
        const auto path = test::makeTempDir("preview") / "card.png";
        ImageWriteOptions options;
        options.format = ImageFileFormat::PNG;
        ASSERT_TRUE(writeImage(test::testCardBuffer(800, 600), path, options).has_value());
        VideoControllerViewModel::Medium medium;
        medium.id = "card";
        medium.url = path;
        medium.mediaType = VideoControllerViewModel::Medium::MediaType::photo;
        medium.ext = "png";
        VideoControllerViewModel::Dependencies dependencies;
        dependencies.dispatcher = &dispatcher;
        editor = VideoControllerViewModel::create({medium}, 0, dependencies);
        editor->selectInput(0, true);
        ASSERT_TRUE(waitFor([&] { return editor->ready(); }, 10000));
        player = std::make_unique<EditorPreviewPlayer>(editor, MaskLayerViewModel::Surface::declarative);
    }
    // The scene goes first because it holds a bare pointer to the player; then the player, which
    // was built on the editor, and the editor last.
    void TearDown() override {
        unload();
        player.reset();
        editor.reset();
        PreviewUi::TearDown();
    }
    QObject* loadPreview() {
        return load("import QtQuick\nimport Velisto.Preview\n"
                    "EditImagePreview { objectName: 'preview' }",
                    {{"player", QVariant::fromValue(player.get())}});
    }
    // Looks the item up anew on each call, so it can be used inside a wait, but the preview must
    // be loaded.
    EditImagePreviewModel* sizing() {
        return findItem("preview")->property("sizing").value<EditImagePreviewModel*>();
    }

    // Declared before the editor, which keeps a pointer to it, so that it is destroyed after the
    // editor.
    QtMainDispatcher dispatcher{&test::uiApplication()};
    std::shared_ptr<VideoControllerViewModel> editor;
    std::unique_ptr<EditorPreviewPlayer> player;
};

TEST_F(EditPreviewUi, ShowsTheEditedImageFittedToThePreview) {
    ASSERT_TRUE(loadPreview());
    ASSERT_TRUE(waitFor([&] { return sizing()->convertedSize() == QSizeF(390, 292.5); }, 20000));
    GpuImageViewModel* image = imageViewModel(findItem("previewImage"));
    ASSERT_TRUE(image);
    ASSERT_TRUE(waitFor([&] { return !image->buffer().isNull(); }, 20000));
    QQuickItem* overlay = findItem("previewMaskOverlay");
    EXPECT_EQ(overlay->size(), QSizeF(390, 292.5)) << "the overlay is framed to the fitted image";
    // Passing false lets the lookup come back null, for items that are expected to be absent or
    // may not be there yet.
    EXPECT_FALSE(findItem("previewSplit", false)) << "no split while it is off";
    screenshot("preview-fitted");

    // The photo and its fitted size stay the same after a refresh, so the changed id is the sign
    // that a new picture has arrived.
    const QString imageID = player->imageID();
    editor->refreshPreview(true);
    ASSERT_TRUE(waitFor([&] { return player->imageID() != imageID; }, 20000));
    EXPECT_EQ(sizing()->convertedSize(), QSizeF(390, 292.5)) << "refitted to the same photo";
}

TEST_F(EditPreviewUi, TheSplitShowsWhileEnabledAndHidesTheControls) {
    ASSERT_TRUE(loadPreview());
    ASSERT_TRUE(waitFor([&] { return sizing()->convertedSize() == QSizeF(390, 292.5); }, 20000));
    // Checked first so that the hiding below is known to be caused by the split.
    EXPECT_TRUE(editor->isShowingControls());
    player->splitMaskConfig()->setEnabled(true);
    ASSERT_TRUE(waitFor([&] { return findItem("previewSplit", false) != nullptr; }));
    QQuickItem* split = findItem("previewSplit");
    EXPECT_EQ(split->size(), QSizeF(390, 292.5)) << "framed to the fitted image";
    ASSERT_TRUE(waitFor([&] { return !editor->isShowingControls(); })) << "hidden when the split first shows";
    QQuickItem* dividerLayer = findItem("splitDividerLayer");
    // The divider is dragged only once it is fully opaque.
    ASSERT_TRUE(waitFor([&] { return dividerLayer->isVisible() && dividerLayer->opacity() == 1; }));

    // The drag ends at x 292.5 of 390, which is 0.75 of the width; the 10 points of vertical
    // movement must not count. The margin of 0.005 is about 2 points.
    drag(findItem("splitDragArea"), {195, 150}, {292.5, 140});
    EXPECT_NEAR(editor->renderController().splitMaskConfig().position, 0.75, 0.005)
        << "the render controller's split moves";
    ASSERT_TRUE(waitFor([&] { return !imageViewModel(findItem("previewImage"))->buffer().isNull(); }));
    screenshot("preview-split");

    player->splitMaskConfig()->setEnabled(false);
    ASSERT_TRUE(waitFor([&] { return findItem("previewSplit", false) == nullptr; }));
}

// Zoomed 3x about (120, 400), the photo (fitted at y 275.75, 292.5 high)
// covers the view from y 27.25 down: once it rests, the sharp picture lies
// over exactly the whole device pixels of that, and goes with the next change.
TEST_F(EditPreviewUi, AZoomedPhotoAtRestGetsItsSharpPictureOverTheShownPart) {
    ASSERT_TRUE(loadPreview());
    ASSERT_TRUE(waitFor([&] { return sizing()->convertedSize() == QSizeF(390, 292.5); }, 20000));
    ASSERT_TRUE(waitFor([&] { return !imageViewModel(findItem("previewImage"))->buffer().isNull(); }, 20000));
    auto* zoom = findItem("previewZoom")->property("model").value<ZoomableModel*>();
    QQuickItem* detail = findItem("previewDetail");
    ASSERT_TRUE(zoom && detail);
    EXPECT_FALSE(detail->isVisible()) << "nothing to sharpen at the fit";

    doubleTap(findItem("previewZoom"), {120, 400});
    ASSERT_TRUE(waitFor([&] { return zoom->scaleX() == 3; }));
    ASSERT_TRUE(waitFor([&] { return detail->isVisible(); }, 20000));
    // Mapped into the preview's coordinates, which takes in the zoom, so the numbers are what is
    // seen on screen.
    const QRectF onScreen = detail->mapRectToItem(findItem("preview"), detail->boundingRect());
    EXPECT_NEAR(onScreen.x(), 0, 1e-6);
    // The zoomed top edge is at 400 - 3 x (400 - 275.75) = 27.25. Pixel row 27 is only partly
    // covered, so the sharp picture starts at row 28 and is 844 - 28 = 816 high. Sideways the
    // photo runs from -240 to 930 and fills the full width.
    EXPECT_NEAR(onScreen.y(), 28, 1e-6);
    EXPECT_NEAR(onScreen.width(), 390, 1e-6);
    EXPECT_NEAR(onScreen.height(), 844 - 28, 1e-6);
    EXPECT_EQ(detail->property("sourceSize").toSize(), QSize(390, 816)) << "one pixel a screen pixel";
    screenshot("preview-zoomed-sharp");

    drag(findItem("previewZoom"), {200, 400}, {260, 420});
    // Checked without a wait: the old picture must be gone right after the pan, before a new one
    // can be made for the new position.
    EXPECT_FALSE(detail->isVisible()) << "a pan takes it away";
    ASSERT_TRUE(waitFor([&] { return detail->isVisible(); }, 20000)) << "and it comes back at rest";
}

TEST_F(EditPreviewUi, DoubleTapZoomsAndTheMaskOverlayFollowsTheSelection) {
    ASSERT_TRUE(loadPreview());
    ASSERT_TRUE(waitFor([&] { return sizing()->convertedSize() == QSizeF(390, 292.5); }, 20000));
    ASSERT_TRUE(waitFor([&] { return !imageViewModel(findItem("previewImage"))->buffer().isNull(); }, 20000));
    auto* zoom = findItem("previewZoom")->property("model").value<ZoomableModel*>();
    ASSERT_TRUE(zoom);
    EXPECT_EQ(zoom->minZoomScale(), 1);
    EXPECT_EQ(zoom->doubleTapZoomScale(), 3);

    QQuickItem* zoomArea = findItem("previewZoom");
    doubleTap(zoomArea, {120, 400});
    ASSERT_TRUE(waitFor([&] { return zoom->scaleX() == 3; }));
    // A point x is shown at 3x + translate, so 120 stays in place when translate is 120 - 360 =
    // -240.
    EXPECT_DOUBLE_EQ(zoom->translateX(), 120 - 3 * 120) << "zoomed about the tapped point";
    waitForStill();
    screenshot("preview-zoomed");
    // The next taps must not make a triple tap: Qt signals no end of the double-click interval.
    settle(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    // The same gesture on the zoomed photo goes back to the fit instead of zooming further.
    doubleTap(zoomArea, {120, 400});
    ASSERT_TRUE(waitFor([&] { return zoom->isIdentity(); }));

    MaskLayersRender& stack = editor->renderController().maskLayersRender();
    stack.addNewMaskLayer(MaskType(NormalizedRadialGradientData{}));
    // The ids are copied out as strings, since adding a mask changes the list they are read from.
    const std::string layerID = stack.maskLayers().back().id;
    stack.addMask(layerID, MaskType(NormalizedGradientPoints{}), ImageLayers::MaskCombinationMode::add);
    // A new mask goes to the front of its layer, so the linear one, added second, is front() and
    // the radial one is back().
    const std::string linearID = stack.maskLayers().back().masks.front().id;
    const std::string radialID = stack.maskLayers().back().masks.back().id;
    // No selection is made here: adding the masks is enough for the controls of both to appear.
    ASSERT_TRUE(waitFor([&] {
        return findItem(QString::fromStdString("maskControl-" + linearID), false) &&
               findItem(QString::fromStdString("maskControl-" + radialID), false);
    }));
    EXPECT_EQ(findItem(QString::fromStdString("maskControl-" + linearID))->size(), QSizeF(390, 292.5));
    waitForStill();
    screenshot("preview-mask-overlay");

    // Clearing the selection takes the controls out of the scene, while the masks themselves stay
    // in the stack.
    stack.select(std::nullopt);
    ASSERT_TRUE(waitFor([&] { return !findItem(QString::fromStdString("maskControl-" + linearID), false); }));
}

// A qualifier mask in a layer of several masks carries its combination
// badge at the centre of the medium.
TEST_F(EditPreviewUi, QualifierBadgeSitsAtTheMediumsCentre) {
    ASSERT_TRUE(loadPreview());
    ASSERT_TRUE(waitFor([&] { return sizing()->convertedSize() == QSizeF(390, 292.5); }, 20000));
    MaskLayersRender& stack = editor->renderController().maskLayersRender();
    stack.addNewMaskLayer(
        MaskType(NormalizedRadialGradientData{"r", {0.3, 0.6}, 0.2f, 0.15f, 0, 0.3, false}));
    const std::string layerID = stack.maskLayers().back().id;
    stack.addMask(layerID, MaskType(LuminanceRangeMaskData{}), ImageLayers::MaskCombinationMode::intersect);
    // The front mask is the luminance one just added; it is selected so that its badge is shown.
    stack.select(stack.maskLayers().back().masks.front().id);
    QQuickItem* badge = nullptr;
    // The item is looked up on every poll and kept in badge. It may still be null, so visibility
    // is tested only after the lookup succeeds.
    ASSERT_TRUE(waitFor([&] { return (badge = findItem("qualifierBadge", false)) && badge->isVisible(); }));
    QQuickItem* medium = findItem("previewMaskOverlay");
    // The centres are compared in scene coordinates, so neither the badge's size nor its parent
    // matters.
    EXPECT_EQ(badge->mapToScene(QPointF(badge->width() / 2, badge->height() / 2)),
              medium->mapToScene(QPointF(medium->width() / 2, medium->height() / 2)));
    waitForStill();
    screenshot("preview-qualifier-badge");
}

TEST_F(EditPreviewUi, MaskOverlayShowsEveryKindAndHides) {
    ASSERT_TRUE(loadPreview());
    ASSERT_TRUE(waitFor([&] { return sizing()->convertedSize() == QSizeF(390, 292.5); }, 20000));
    ASSERT_TRUE(waitFor([&] { return !imageViewModel(findItem("previewImage"))->buffer().isNull(); }, 20000));

    MaskLayersRender& stack = editor->renderController().maskLayersRender();
    stack.addNewMaskLayer(
        MaskType(NormalizedRadialGradientData{"r", {0.3, 0.6}, 0.2f, 0.15f, 0, 0.3, false}));
    const std::string layerID = stack.maskLayers().back().id;
    stack.addMask(layerID, MaskType(DrawMaskData{"overlay-brush", {0.8, 0.3}}),
                  ImageLayers::MaskCombinationMode::add);
    stack.addMask(layerID, MaskType(NormalizedGradientPoints{"l", {0.5, 0.3}, {0.6, 0.6}, false}),
                  ImageLayers::MaskCombinationMode::subtract);
    // Each mask was added at the front, so the linear one, added last, is first in the list.
    const std::string linearID = stack.maskLayers().back().masks.front().id;
    stack.select(linearID);
    MaskLayerViewModel* overlay = player->maskLayers();
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(waitFor([&] {
        return findItem("maskComposite", false) &&
               findItem(QString::fromStdString("maskControl-" + linearID), false);
    }));
    // The brush mask shows its dot although the linear mask is the selected one.
    ASSERT_TRUE(findItem("drawMaskDot", false));
    // The combined fill reaches 2 points past the medium on every side,
    // clipped to the medium.
    QQuickItem* medium = findItem("previewMaskOverlay");
    const QRectF mediumRect = medium->mapRectToScene(QRectF(0, 0, medium->width(), medium->height()));
    QQuickItem* fill = findItem("maskCompositeFill");
    // The fill is 4 points larger each way, 394 x 296.5 over a medium of 390 x 292.5. Its parent
    // has exactly the medium's bounds and clips, so the extra edge is never seen.
    EXPECT_EQ(fill->mapRectToScene(QRectF(0, 0, fill->width(), fill->height())),
              mediumRect.adjusted(-2, -2, 2, 2));
    EXPECT_TRUE(fill->parentItem()->clip());
    EXPECT_EQ(fill->parentItem()->mapRectToScene(
                  QRectF(0, 0, fill->parentItem()->width(), fill->parentItem()->height())),
              mediumRect);
    waitForStill();
    screenshot("preview-overlay-three-masks");

    overlay->setOverlayHidden(true);
    ASSERT_TRUE(waitFor([&] { return !findItem("maskComposite")->isVisible(); }));
    // Hiding makes the control transparent but leaves it in the scene, which is why it can still
    // be found here.
    EXPECT_EQ(findItem(QString::fromStdString("maskControl-" + linearID))->opacity(), 0);
    waitForStill();
    screenshot("preview-overlay-hidden");
    overlay->setOverlayHidden(false);
    ASSERT_TRUE(waitFor([&] { return findItem("maskComposite")->isVisible(); }));
}

} // namespace
} // namespace velisto
