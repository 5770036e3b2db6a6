// The crop editor over a real editor view model: opened on a payload or a
// smart-crop suggestion, confirmed into the open edit.
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Views/CompactEditor/Crop/CropEditorPresenter.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"

#include <QGuiApplication>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace velisto {
namespace {

// The presenter is a required property, so each load has to supply it along with this source.
constexpr const char* kHost = "import QtQuick\nimport Velisto.CropEditing\n"
                              "Item { id: host; required property CropEditorPresenter presenter\n"
                              "  CropEditorHost { presenter: host.presenter } }";

// A tall photo with a bright, textured face in its upper part.
PixelBuffer facePhoto() {
    PixelBuffer buffer = PixelBuffer::make(PixelFormat::RGBA8, 600, 900).value();
    for (int y = 0; y < 900; ++y) {
        auto* row = buffer.row<std::uint8_t>(y);
        for (int x = 0; x < 600; ++x) {
            // The face covers 220 by 250 pixels, x from 200 to 419 and y from 110 to 359. The
            // smart-crop test relies on its place near the top.
            const bool face = x >= 200 && x < 420 && y >= 110 && y < 360;
            // Integer division makes squares of 12 pixels that alternate between two skin tones,
            // giving the flat area some texture.
            const bool dark = (x / 12 + y / 12) % 2 == 0;
            // Runs from 40 in the top row to 99 in the last. Even with 50 added for blue it stays
            // within a byte.
            const std::uint8_t sky = static_cast<std::uint8_t>(40 + y * 60 / 900);
            row[4 * x] = face ? (dark ? 210 : 232) : sky;
            row[4 * x + 1] = face ? (dark ? 150 : 170) : static_cast<std::uint8_t>(sky + 20);
            row[4 * x + 2] = face ? (dark ? 118 : 132) : static_cast<std::uint8_t>(sky + 50);
            row[4 * x + 3] = 255;
        }
    }
    return buffer;
}

class CropEditorPresenterUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        // Installed before the editor is created, so that work it posts to the main dispatcher
        // runs on the application's event loop.
        setMainDispatcher(std::make_shared<QtMainDispatcher>(&test::uiApplication()));
        const auto path = test::makeTempDir("crop-presenter") / "face.png";
        ImageWriteOptions options;
        options.format = ImageFileFormat::PNG;
        ASSERT_TRUE(writeImage(facePhoto(), path, options));
        VideoControllerViewModel::Medium medium;
        medium.id = "face";
        medium.url = path;
        medium.ext = "png";
        medium.mediaType = VideoControllerViewModel::Medium::MediaType::photo;
        // The medium carries the same picture twice, as a file on disk and as a decoded image, so
        // the crop editor's input agrees with what the view model loads.
        medium.photo = Image::fromBuffer(std::make_shared<const PixelBuffer>(facePhoto()),
                                         BufferImageOptions{.alphaPremultiplied = false, .opaque = true});
        editor = VideoControllerViewModel::create({medium}, 0);
        editor->selectInput(0, true);
        // The tests read the current medium and the history at once, so setup has to wait until
        // the input is loaded and edited.
        ASSERT_TRUE(waitFor([&] { return editor->ready() && editor->inputEdited(); }, 10000));
        presenter = std::make_unique<CropEditorPresenter>(editor);
    }
    void TearDown() override {
        // The QML host holds a plain pointer to the presenter, so it goes first, and events
        // already posted are run before the presenter and the editor are released. The dispatcher
        // stays in place until everything that may post to it is gone.
        delete root();
        runPosted();
        presenter.reset();
        editor.reset();
        QmlHarness::TearDown();
        setMainDispatcher(nullptr);
    }

    std::shared_ptr<VideoControllerViewModel> editor;
    std::unique_ptr<CropEditorPresenter> presenter;
};

TEST_F(CropEditorPresenterUi, ConfirmingWritesTheCropAsOneUndoStep) {
    ASSERT_TRUE(load(kHost, {{"presenter", QVariant::fromValue(presenter.get())}}));
    // Its rectangle differs on purpose from the 0.3 square passed beside it, so the opened crop
    // shows which of the two was used.
    payload::Crop::TransformPayload transformation{{0, 0}, 0,    1, RectF{{0.25, 0.25}, {0.5, 0.5}},
                                                   false,  false};
    presenter->present(
        CropPayload{"p", editor->currentMedium().photo, RectF{{0, 0}, {0.3, 0.3}}, transformation});
    ASSERT_TRUE(
        waitFor([&] { return presenter->presented() && findItem("cropConfirmButton", false); }, 20000));
    // The transformation wins over the rectangle.
    ASSERT_TRUE(presenter->editor());
    EXPECT_NEAR(presenter->editor()->cropRect().x, 0.25, 1e-6);
    EXPECT_NEAR(presenter->editor()->cropRect().width, 0.5, 1e-6);
    EXPECT_TRUE(presenter->editor()->showsRotationControl());
    waitForStill();
    screenshot("crop-editor-from-payload");

    // Both are taken just before confirming, so the differences found later come from the
    // confirmation alone.
    const std::size_t history = editor->renderController().filtersHistory().size();
    const std::string imageID = editor->imageID();
    click("cropConfirmButton");
    ASSERT_TRUE(waitFor([&] { return !presenter->presented(); }, 20000));
    const auto crop = editor->currentCrop();
    ASSERT_TRUE(crop.normalizedRect);
    // A hundredth is six pixels of the 600 wide photo, looser than the 1e-6 asked for before
    // confirming.
    EXPECT_NEAR(crop.normalizedRect->origin.x, 0.25, 0.01);
    EXPECT_NEAR(crop.normalizedRect->size.width, 0.5, 0.01);
    ASSERT_TRUE(crop.transformation);
    ASSERT_TRUE(crop.cropInfo && crop.cropInfo->cropRegion);
    // One entry more, so a single undo takes back the rectangle, the transformation and the crop
    // information together.
    EXPECT_EQ(editor->renderController().filtersHistory().size(), history + 1);
    EXPECT_TRUE(waitFor([&] { return editor->imageID() != imageID; }, 5000)); // re-rendered
    // Dismissing also drops the crop editor, so the pointer must not be kept beyond this.
    EXPECT_FALSE(presenter->editor());
}

TEST_F(CropEditorPresenterUi, CancelOnlyDismisses) {
    ASSERT_TRUE(load(kHost, {{"presenter", QVariant::fromValue(presenter.get())}}));
    // With neither a rectangle nor a transformation in the payload, any rectangle found after
    // cancelling would have been written by the editor.
    presenter->present(CropPayload{"p", editor->currentMedium().photo, std::nullopt, std::nullopt});
    ASSERT_TRUE(
        waitFor([&] { return presenter->presented() && findItem("cropCancelButton", false); }, 20000));
    const std::size_t history = editor->renderController().filtersHistory().size();
    click("cropCancelButton");
    ASSERT_TRUE(waitFor([&] { return !presenter->presented(); }, 20000));
    EXPECT_FALSE(editor->currentCrop().normalizedRect);
    EXPECT_EQ(editor->renderController().filtersHistory().size(), history);
}

// The editor is a sheet at the large detent: a swipe down on its grabber
// lets it go as cancel does, writing nothing.
TEST_F(CropEditorPresenterUi, ASwipeDownDismissesTheSheetAsCancelDoes) {
    ASSERT_TRUE(load(kHost, {{"presenter", QVariant::fromValue(presenter.get())}}));
    presenter->present(CropPayload{"p", editor->currentMedium().photo, std::nullopt, std::nullopt});
    ASSERT_TRUE(
        waitFor([&] { return presenter->presented() && findItem("cropCancelButton", false); }, 20000));
    // The sheet has to come to rest first; otherwise the grabber would still be moving when the
    // drag begins.
    waitForStill();
    screenshot("crop-editor-sheet");
    const std::size_t history = editor->renderController().filtersHistory().size();
    QQuickItem* grabber = findItem("bottomSheetGrabber");
    ASSERT_TRUE(grabber);
    drag(grabber, QPointF(grabber->width() / 2, 10), QPointF(grabber->width() / 2, 600), 12);
    ASSERT_TRUE(waitFor([&] { return !presenter->presented(); }, 20000));
    EXPECT_FALSE(editor->currentCrop().normalizedRect);
    EXPECT_EQ(editor->renderController().filtersHistory().size(), history);
}

TEST_F(CropEditorPresenterUi, SmartCropOpensOnTheSuggestion) {
    ASSERT_TRUE(load(kHost, {{"presenter", QVariant::fromValue(presenter.get())}}));
    // Full width and 600 / 900 of the height is 600 by 600 pixels. The suggestion is expected to
    // keep this shape, hence the comparison in pixels below rather than in fractions.
    editor->applyCrop(RectF{{0, 0}, {1, 600.0 / 900}}, std::nullopt, std::nullopt); // square in pixels
    presenter->smartCrop(false);
    ASSERT_TRUE(
        waitFor([&] { return presenter->presented() && findItem("cropConfirmButton", false); }, 10000));
    const ViewRect rect = presenter->editor()->cropRect();
    EXPECT_NEAR(rect.width * 600, rect.height * 900, 4);
    // 0.2 of the height is pixel 180, and the face begins at 110.
    EXPECT_LT(rect.y, 0.2); // framed on the face, near the top
    waitForStill();
    screenshot("crop-editor-smart-crop");
}

// The editor view model gone: a report arriving later is dropped.
TEST_F(CropEditorPresenterUi, AReportAfterTheEditorIsGoneIsDropped) {
    // No QML is loaded here: the presenter builds its crop editor by itself, and the wait is
    // needed because it isn't there straight after the call.
    presenter->present(CropPayload{"p", editor->currentMedium().photo, std::nullopt, std::nullopt});
    ASSERT_TRUE(waitFor([&] { return presenter->editor() != nullptr; }, 20000));
    editor.reset();
    // The crop editor outlives the view model, so confirming is still possible. The result has
    // nowhere to go, yet the presenter must still let go of the crop editor.
    presenter->editor()->confirm();
    EXPECT_TRUE(waitFor([&] { return presenter->editor() == nullptr; }, 20000));
}

} // namespace
} // namespace velisto
