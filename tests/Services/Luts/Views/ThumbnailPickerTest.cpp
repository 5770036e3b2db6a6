/*
 * Drives the choice between the demo picture and the user's own preview photo, from the size
 * arithmetic and the stored mode string up to the picker model and its QML views. The fixture
 * builds a fresh model for each test over the store of the base fixture, a picture cache and the
 * shared photo library, and counts the store's change announcements. A typical test calls the
 * model, waits until the count has risen, then compares the model, the stored setting and the file
 * on disk, which have to agree. The setting is reached through a static accessor, so it is put
 * back to the demo before each fixture test.
 */
#include "LutViewsTestSupport.h"
#include "Platform/ImageIO/ImageCache.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/UI/PhotoPickerController.h"
#include "Services/Luts/Views/ThumbnailPickerModel.h"
#include "Services/Media/MediaFileChecks.h"
#include "Services/Media/PreviewImage.h"

#include <QQuickItem>

namespace velisto::test {
namespace {

namespace fs = std::filesystem;

TEST(PreviewImageTest, UploadedPhotoSizeFitsTheBox) {
    // The longer side becomes 1200 and the other follows in proportion: 4000x3000 is scaled by 0.3
    // to 1200x900. Small photos are enlarged too, 100x50 by 12 to 1200x600. A zero side has no
    // usable ratio, so 640x0 gives the full 1200x1200 box.
    const struct {
        int width, height;
        PreviewPixelSize expected;
    } cases[] = {
        {4000, 3000, {1200, 900}}, {3000, 4000, {900, 1200}}, {100, 50, {1200, 600}},
        {50, 100, {600, 1200}},    {500, 500, {1200, 1200}},  {640, 0, {1200, 1200}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uploadedPreviewSize(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST(PreviewImageTest, UnknownStoredModesReadAsTheDemo) {
    // The stored text must match exactly: a trailing space or a capital first letter is enough to
    // read as the demo.
    for (const char* raw : {"defaultDemo", "", "userUploaded ", "UserUploaded"}) {
        AppSettings::dashboardImageMode().setValue(raw);
        EXPECT_EQ(storedDashboardImageMode(), DashboardImageMode::DefaultDemo) << raw;
    }
    AppSettings::dashboardImageMode().setValue("userUploaded");
    EXPECT_EQ(storedDashboardImageMode(), DashboardImageMode::UserUploaded);
    // Without the file the current preview is not the user's photo.
    EXPECT_EQ(readUploadedPreviewImage(), nullptr);
    // This test has no fixture to reset the setting, so it puts the demo back itself for whatever
    // runs next.
    AppSettings::dashboardImageMode().setValue("defaultDemo");
}

// Fixture for the picker model. The handler connected in SetUp writes to the members below, so a
// test reads them only after waiting for the announcement it expects.
class ThumbnailPickerTest : public LutViewsTest {
protected:
    void SetUp() override {
        LutViewsTest::SetUp();
        // Set before the model is built, so that it starts from the demo whatever an earlier test
        // stored.
        AppSettings::dashboardImageMode().setValue("defaultDemo");
        // The store and the library are handed over as plain pointers, so both must outlive the
        // model. The cache is shared, which lets a test look at its memory count after the model
        // has worked on it.
        model = std::make_unique<ThumbnailPickerModel>(ThumbnailPickerModel::Dependencies{
            .store = store.get(), .imageCache = imageCache, .library = &PhotoLibrary::shared()});
        changes = store->onDashboardImageChanged.connect([this] {
            // The disk part is empty by the time the change is announced.
            std::error_code error;
            const auto folder = *appDirectory(AppDirectory::Caches) / "ImageCache";
            // The overload with an error code does not throw out of the handler, and it returns
            // false on an error, so a folder that cannot be read counts as not empty. Because of
            // the && one bad announcement keeps the flag false for the rest of the test.
            diskEmptyAtEachChange = diskEmptyAtEachChange && fs::is_empty(folder, error);
            ++changeCount;
        });
    }
    void TearDown() override {
        // The model holds the raw store pointer from SetUp, so it goes before the base fixture
        // tears down.
        model.reset();
        LutViewsTest::TearDown();
    }
    // Counts from the start of the test, not from the call: after one save, the removal is awaited
    // with 2. It is satisfied by more announcements than asked for, so an exact number needs its
    // own check on changeCount.
    bool waitForChanges(int count) {
        return waitFor([&] { return changeCount >= count; }, 10000);
    }

    std::shared_ptr<ImageCache> imageCache = std::make_shared<ImageCache>();
    std::unique_ptr<ThumbnailPickerModel> model;
    Subscription changes;
    int changeCount = 0;
    bool diskEmptyAtEachChange = true;
};

TEST_F(ThumbnailPickerTest, SavingSelectsTheFittedPhotoAndRemovingGoesBackToTheDemo) {
    model->reload();
    EXPECT_FALSE(model->userSelected());
    EXPECT_FALSE(model->hasUploadedImage());

    // Something in the picture cache, so the clearing has work to do.
    const fs::path cached = *appDirectory(AppDirectory::Caches) / "photo.jpg";
    fs::create_directories(cached.parent_path());
    ASSERT_TRUE(writeImage(*samplePhoto(64, 48), cached, ImageWriteOptions{}));
    ASSERT_TRUE(imageCache->loadNow(cached, {32, 32}, false));

    ASSERT_TRUE(model->saveImage(samplePhoto(400, 300)));
    EXPECT_TRUE(model->userSelected());
    EXPECT_EQ(AppSettings::dashboardImageMode().value(), "userUploaded");
    ASSERT_TRUE(waitForChanges(1));
    // The wait above would also pass with two announcements; this pins a save to exactly one.
    EXPECT_EQ(changeCount, 1);
    EXPECT_TRUE(diskEmptyAtEachChange);
    EXPECT_EQ(imageCache->memoryCount(), 0u);

    const auto file = uploadedPreviewImageURL();
    ASSERT_TRUE(file && fs::exists(*file));
    auto source = ImageSource::open(*file);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->info().type.format, ImageFileFormat::JPEG);
    // 400x300 is scaled by 3, so the saved JPEG is 1200x900, by the same rule as the size table
    // above.
    EXPECT_EQ(source->info().width, 1200);
    EXPECT_EQ(source->info().height, 900);
    EXPECT_EQ(currentPreviewImage()->width(), 1200);

    model->removeUploadedImage();
    // The path was taken while the photo existed, so it still names the place to look at after the
    // removal.
    EXPECT_FALSE(fs::exists(*file));
    EXPECT_FALSE(model->hasUploadedImage());
    EXPECT_FALSE(model->userSelected());
    EXPECT_EQ(AppSettings::dashboardImageMode().value(), "defaultDemo");
    ASSERT_TRUE(waitForChanges(2));
}

TEST_F(ThumbnailPickerTest, AMissingFileResetsTheModeAndAFailedWriteKeepsTheChoice) {
    ASSERT_TRUE(model->saveImage(samplePhoto(300, 400)));
    ASSERT_TRUE(waitForChanges(1));
    // Deleted behind the app's back: the next appearance falls back.
    fs::remove(*uploadedPreviewImageURL());
    model->reload();
    EXPECT_FALSE(model->hasUploadedImage());
    EXPECT_FALSE(model->userSelected());
    EXPECT_EQ(AppSettings::dashboardImageMode().value(), "defaultDemo");
    // The fallback found by reload is announced like a save or a removal, which makes this the
    // second change.
    ASSERT_TRUE(waitForChanges(2));

    // A folder that cannot be made: the demo stays chosen, nothing is sent.
    const fs::path folder = uploadedPreviewImageURL()->parent_path();
    fs::remove_all(folder);
    // A plain file now has the folder's name, so the directory cannot be created and the write
    // fails. The temporary stream closes at the end of the statement, before saveImage runs.
    std::ofstream(folder) << "in the way";
    EXPECT_FALSE(model->saveImage(samplePhoto(300, 400)));
    EXPECT_FALSE(model->userSelected());
    EXPECT_FALSE(model->hasUploadedImage());
    EXPECT_EQ(AppSettings::dashboardImageMode().value(), "defaultDemo");
    // No further change is to come, and there is no signal for an absence: a short fixed window.
    settle(100);
    EXPECT_EQ(changeCount, 2);
    // Clears the blocking file away, so that a later save can make the folder again.
    fs::remove(folder);
}

// The picked photo is decoded in the background (the model never waits for
// it) and saved on the main thread once it is read.
TEST_F(ThumbnailPickerTest, APickedPhotoIsDecodedInTheBackgroundAndSaved) {
    // The same shared library was given to the model in SetUp, so a file written here can turn up
    // in its picker.
    const fs::path folder = PhotoLibrary::shared().folder();
    fs::create_directories(folder);
    ASSERT_TRUE(writeImage(*samplePhoto(400, 300), folder / "picked.jpg", ImageWriteOptions{}));
    ASSERT_TRUE(load("import QtQuick\nimport Velisto.UI\nRectangle {\n id: host\n width: 390; height: 844\n"
                     " required property PhotoPickerController controller\n"
                     " PhotoPicker { controller: host.controller }\n}",
                     {{"controller", QVariant::fromValue(model->photoPicker())}}));
    model->addPhoto();
    // Polled, because the cell need not exist as soon as addPhoto returns.
    ASSERT_TRUE(waitFor([&] { return findItem("photoPickerCell0", false) != nullptr; }));
    click(findItem("photoPickerCell0")); // a limit of one finishes on the first tap
    // The click only starts the work. The selection changes once the photo is decoded and saved,
    // hence the longer limit.
    ASSERT_TRUE(waitFor([&] { return model->userSelected(); }, 10000));
    EXPECT_TRUE(model->hasUploadedImage());
    EXPECT_EQ(AppSettings::dashboardImageMode().value(), "userUploaded");
    ASSERT_TRUE(waitForChanges(1));
}

TEST_F(ThumbnailPickerTest, TheRowShowsTheTilesAndTheRemoveButton) {
    // Saved before the view is loaded, so there is an uploaded photo for the remove button to act
    // on.
    ASSERT_TRUE(model->saveImage(samplePhoto(400, 300)));
    QObject* root = load(R"(
import QtQuick
import Velisto.Luts
Rectangle {
    required property var m
    width: 390; height: 120; color: "black"
    ThumbnailPickerView { x: 16; y: 25; model: m; allowsRemovingUploadedImage: true }
})",
                         {{"m", QVariant::fromValue(model.get())}});
    ASSERT_TRUE(root);
    QQuickItem* remove = findItem("thumbnailRemoveButton");
    ASSERT_TRUE(remove);
    EXPECT_TRUE(waitFor([&] { return remove->isVisible(); }));
    ASSERT_TRUE(findItem("thumbnailAddTile"));
    screenshot("preview_picker");
    click(findItem("thumbnailDemoTile"));
    // Choosing the demo tile has to reach the model through the view; the test makes no model call
    // of its own here.
    EXPECT_TRUE(waitFor([&] { return !model->userSelected(); }));
}

} // namespace
} // namespace velisto::test
