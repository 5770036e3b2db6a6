#include "Services/Luts/Views/LutViewsTestSupport.h"

#include "Services/Media/PreviewImage.h"
#include "Views/LUTGalleryView/LUTGalleryV2ViewModel.h"
#include "Views/LUTGalleryView/LUTThumbnailRenderer.h"

#include <QQuickItem>

namespace velisto::test {
namespace {

class GalleryUi : public LutViewsTest {
protected:
    LUTGalleryV2ViewModel& makeGallery() {
        gallery = std::make_unique<LUTGalleryV2ViewModel>(LUTGalleryV2ViewModel::Dependencies{
            .store = store.get(),
            .lutRender = caches.previews.get(),
            .inputImage = samplePhoto(400, 300),
            .bundled = [this]() -> Expected<std::vector<VSModels::LUTFolder>> { return shipped; },
        });
        return *gallery;
    }
    void TearDown() override {
        LutViewsTest::TearDown();
        gallery.reset();
        runPosted(); // deferred deletions; no window is left to signal a frame
    }
    bool show() {
        if (!load(R"(
import QtQuick
import Velisto.LUTGallery
LUTGalleryV2 {
    required property LUTGalleryV2ViewModel galleryModel
    viewModel: galleryModel
    hasSettings: true
})",
                  {{"galleryModel", QVariant::fromValue(gallery.get())}}))
            return false;
        return waitFor([&] { return !gallery->isLoading(); });
    }
    bool thumbnailsShown() {
        return waitFor([&] {
            auto* picture = findItem("lutCellThumbnail", false);
            return picture && picture->isVisible();
        });
    }
    // A shipped category folder of real cube files (not the user's own).
    VSModels::LUTFolder shippedFolder(const std::string& name, const std::vector<std::string>& files) {
        VSModels::LUTFolder folder;
        folder.id = "bundled-" + name;
        folder.name = name;
        const auto root = makeTempDir("bundle") / name;
        for (const auto& file : files) {
            std::filesystem::create_directories(root);
            std::ofstream(root / file) << cubeText(true);
            folder.luts.push_back(LUTValue{.path = root / file});
        }
        return folder;
    }
    QString lutPath(const std::string& name) const {
        for (const auto& category : gallery->categories())
            for (const auto& lut : category.luts)
                if (LUTGalleryV2ViewModel::lutDisplayName(lut) == name || lut.path.stem() == name)
                    return QString::fromStdString(lut.path.string());
        return {};
    }

    std::vector<VSModels::LUTFolder> shipped;
    std::unique_ptr<LUTGalleryV2ViewModel> gallery;
};

TEST_F(GalleryUi, GridAndSingleLayoutsAStoredUnknownLayoutShowsTheGrid) {
    addLut("Warm");
    addLut("Cold", true);
    addLut("Teal");
    shipped = {shippedFolder("Film", {"Kodak.cube", "Fuji.cube"})};
    ASSERT_TRUE(reloadStore());
    AppSettings::lutGalleryV2Layout().setValue("weird");
    makeGallery();
    ASSERT_TRUE(show());
    EXPECT_EQ(gallery->columnCount(), 2);
    ASSERT_TRUE(thumbnailsShown());
    waitForFrame();
    screenshot("gallery-grid");

    click("layoutButton_single");
    EXPECT_EQ(AppSettings::lutGalleryV2Layout().value(), "single");
    EXPECT_EQ(gallery->columnCount(), 1);
    waitForFrame();
    screenshot("gallery-single");
}

TEST_F(GalleryUi, CellMenuOffersRenameAndDeleteOnlyForTheUsersOwnLuts) {
    addLut("Warm");
    shipped = {shippedFolder("Film", {"Kodak.cube"})};
    ASSERT_TRUE(reloadStore());
    makeGallery();
    ASSERT_TRUE(show());
    ASSERT_TRUE(thumbnailsShown());
    click("lutCellMenuButton");
    ASSERT_TRUE(waitFor([&] { return findItem("lutCellRename")->isVisible(); }));
    // Every item draws its symbol.
    for (const auto& [item, symbol] :
         {std::pair{"lutCellFavorite", "star"}, std::pair{"lutCellExport", "square.and.arrow.up"},
          std::pair{"lutCellRename", "pencil"}, std::pair{"lutCellDelete", "trash"}}) {
        SCOPED_TRACE(item);
        auto* drawn = findItem(QString(item) + "Symbol");
        ASSERT_NE(drawn, nullptr);
        EXPECT_TRUE(drawn->isVisible());
        EXPECT_EQ(drawn->property("name").toString(), symbol);
        EXPECT_FALSE(drawn->property("text").toString().isEmpty()) << "a glyph of the icon font";
    }
    waitForFrame();
    screenshot("cell-menu-user");
    pressKey(Qt::Key_Escape);
    waitForStill();

    click("lut_category_Film");
    ASSERT_TRUE(waitFor([&] { return findItem("lutCell_Kodak", false) != nullptr; }));
    waitForStill();
    click("lutCellMenuButton");
    ASSERT_TRUE(waitFor([&] { return findItem("lutCellExport")->isVisible(); }));
    EXPECT_FALSE(findItem("lutCellRename")->isVisible());
    EXPECT_FALSE(findItem("lutCellDelete")->isVisible());
    waitForFrame();
    screenshot("cell-menu-shipped");
}

TEST_F(GalleryUi, RenameCutsTheFiftyFirstCharacterAndSaves) {
    addLut("Warm");
    ASSERT_TRUE(reloadStore());
    makeGallery();
    ASSERT_TRUE(show());
    click("lutCellMenuButton");
    ASSERT_TRUE(waitFor([&] { return findItem("lutCellRename")->isVisible(); }));
    click("lutCellRename");
    ASSERT_TRUE(waitFor([&] { return findItem("lutRenameField")->isVisible(); }));
    EXPECT_EQ(gallery->renameText(), "Warm");
    findItem("lutRenameField")->forceActiveFocus();
    findItem("lutRenameField")->setProperty("text", "");
    typeText(QString(51, 'a'));
    waitForStill();
    EXPECT_EQ(gallery->renameText(), QString(50, 'a'));
    screenshot("rename-dialog");

    // Escape closes without a button: no rename, the field cleared.
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !gallery->renamePresented(); }));
    EXPECT_TRUE(gallery->renameText().isEmpty());
}

TEST_F(GalleryUi, DeleteConfirmationClearsItsTargetBeforeTheStoreWorks) {
    addLut("Warm");
    addLut("Cold");
    ASSERT_TRUE(reloadStore());
    makeGallery();
    ASSERT_TRUE(show());
    gallery->beginDelete(lutPath("Warm"));
    ASSERT_TRUE(waitFor([&] { return findItem("confirmationMessage", false) != nullptr; }));
    waitForFrame();
    screenshot("delete-confirmation");
    click("confirmationAction1");
    EXPECT_FALSE(gallery->deleteTarget());
    ASSERT_TRUE(waitFor([&] { return lutPath("Warm").isEmpty(); }));
    EXPECT_FALSE(lutPath("Cold").isEmpty());
}

TEST_F(GalleryUi, SyncReviewAndRemovalOfALinkedFolder) {
    const auto folder = makeTempDir("linked") / "Linked";
    std::filesystem::create_directories(folder / "Sub");
    std::ofstream(folder / "top.cube") << cubeText();
    auto linked = loader->linkLutFolder(folder);
    ASSERT_TRUE(linked);
    std::ofstream(folder / "new.cube") << cubeText(true);
    std::ofstream(folder / "Sub" / "deep.cube") << cubeText(true);
    std::filesystem::remove(folder / "top.cube");
    ASSERT_TRUE(reloadStore());
    makeGallery();
    ASSERT_TRUE(show());
    click("lut_category_Linked");
    ASSERT_TRUE(waitFor([&] { return findItem("linkedFolderMenuButton")->isVisible(); }));
    click("linkedFolderMenuButton");
    ASSERT_TRUE(waitFor([&] { return findItem("linkedFolderSync")->isVisible(); }));
    EXPECT_EQ(findItem("linkedFolderSyncSymbol")->property("name").toString(), "arrow.triangle.2.circlepath");
    EXPECT_EQ(findItem("linkedFolderRemoveSymbol")->property("name").toString(), "trash");
    screenshot("linked-folder-menu");
    click("linkedFolderSync");
    ASSERT_TRUE(waitFor([&] { return findItem("linkedLutSyncReview", false) != nullptr; }));
    waitForFrame();
    screenshot("sync-review");
    EXPECT_EQ(gallery->syncSelectedAdded().size(), 2u);

    click("syncReviewApply");
    ASSERT_TRUE(waitFor([&] { return !gallery->syncingSourceID() && gallery->syncResultMessage(); }));
    EXPECT_EQ(*gallery->syncResultMessage(), "Added 2, Updated 0, Unchanged 0");
    ASSERT_TRUE(waitFor([&] { return !lutPath("deep").isEmpty(); }));

    // The menu of the sync has finished closing before it opens again.
    ASSERT_TRUE(waitFor([&] { return !findObject("linkedFolderMenu")->property("visible").toBool(); }));
    waitForStill();
    screenshot("after-sync");
    click("linkedFolderMenuButton");
    ASSERT_TRUE(waitFor([&] { return findItem("linkedFolderRemove")->isVisible(); }));
    click("linkedFolderRemove");
    ASSERT_TRUE(waitFor([&] { return findItem("confirmationMessage", false) != nullptr; }));
    waitForFrame();
    screenshot("removal-confirmation");
    click("confirmationAction0");
    ASSERT_TRUE(waitFor([&] { return gallery->syncResultMessage() == "Removed linked folder: Linked"; }));
}

TEST_F(GalleryUi, FullScreenSpringsBackAt120AndClosesPastIt) {
    addLut("Warm");
    ASSERT_TRUE(reloadStore());
    makeGallery();
    ASSERT_TRUE(show());
    ASSERT_TRUE(thumbnailsShown());
    click("lutCellTap");
    ASSERT_TRUE(waitFor([&] {
        auto* image = findItem("lutFullScreenImage", false);
        return image && image->isVisible();
    }));
    waitForFrame();
    screenshot("full-screen");

    auto* area = findItem("lutFullScreenArea");
    drag(area, {195, 300}, {195, 420});
    waitForStill();
    ASSERT_NE(findItem("lutGalleryFullScreen", false), nullptr) << "120 points springs back";
    drag(area, {195, 300}, {195, 420.5});
    // It fades out before it goes.
    ASSERT_TRUE(waitFor([&] {
        auto* view = findItem("lutGalleryFullScreen", false);
        return view && view->opacity() < 0.99;
    }));
    ASSERT_TRUE(waitFor([&] { return findItem("lutGalleryFullScreen", false) == nullptr; }));
}

// The full-screen view grades the photo the app previews now, not the
// picture the gallery last took: here the dashboard's photo became a portrait
// upload the gallery has not heard of yet, and the caches were cleared.
TEST_F(GalleryUi, FullScreenGradesTheCurrentPreviewPhoto) {
    addLut("Warm");
    ASSERT_TRUE(reloadStore());
    makeGallery(); // a landscape input
    ASSERT_TRUE(show());
    ASSERT_TRUE(thumbnailsShown());
    ASSERT_TRUE(saveUploadedPreviewImage(*samplePhoto(300, 400)));
    storeDashboardImageMode(DashboardImageMode::UserUploaded);
    ASSERT_TRUE(caches.previews->clearCache());
    gallery->renderer()->clear();
    click("lutCellTap");
    ASSERT_TRUE(waitFor([&] {
        auto* image = findItem("lutFullScreenImage", false);
        return image && image->isVisible();
    }));
    auto* frame = findItem("lutFullScreenFrame");
    EXPECT_GT(frame->height(), frame->width()) << "the portrait photo";
    screenshot("full-screen-current-preview");
}

// A new key the cache already holds leaves a cell's picture alone.
TEST_F(GalleryUi, ACellKeepsItsPictureWhenTheCacheHoldsItsNewKey) {
    addLut("Warm");
    ASSERT_TRUE(reloadStore());
    makeGallery();
    ASSERT_TRUE(show());
    ASSERT_TRUE(thumbnailsShown());
    const auto shown = findItem("lutCellThumbnail")->property("buffer").value<PixelBufferHandle>();
    ASSERT_FALSE(shown.isNull());
    const LUTValue lut = gallery->selectedCategory()->luts.at(0);
    bool rendered = false;
    gallery->renderer()->thumbnail(lut, samplePhoto(200, 200), "1",
                                   [&](LUTThumbnailRenderer::Image image) { rendered = image != nullptr; });
    ASSERT_TRUE(waitFor([&] { return rendered; }));

    store->onDashboardImageChanged.send(); // the gallery's key becomes "1"
    ASSERT_EQ(gallery->inputKey(), "1");
    waitForStill(); // a swap would arrive a turn later
    EXPECT_EQ(findItem("lutCellThumbnail")->property("buffer").value<PixelBufferHandle>(), shown);
    EXPECT_EQ(gallery->renderer()->inFlightCount(), 0u) << "nothing rendered for a cached key";
}

// A tap on the photo already chosen changes nothing and clears no cache;
// a tap on the other one switches.
TEST_F(GalleryUi, TappingThePhotoAlreadyChosenChangesNothing) {
    storeDashboardImageMode(DashboardImageMode::DefaultDemo);
    addLut("Warm");
    ASSERT_TRUE(reloadStore());
    makeGallery();
    ASSERT_TRUE(show());
    ASSERT_TRUE(thumbnailsShown());
    int announcements = 0;
    const Subscription counting = store->onDashboardImageChanged.connect([&] { ++announcements; });
    const LUTValue lut = gallery->selectedCategory()->luts.at(0);

    click("previewDemoTile");
    settle(100); // Fixed: nothing signals that no further step comes.
    EXPECT_EQ(announcements, 0);
    EXPECT_EQ(gallery->inputKey(), "0");
    EXPECT_TRUE(gallery->renderer()->isCached(LUTThumbnailRenderer::thumbnailKey("0", lut)));
    EXPECT_EQ(storedDashboardImageMode(), DashboardImageMode::DefaultDemo);

    ASSERT_TRUE(gallery->saveUploaded(samplePhoto(300, 400)));
    ASSERT_TRUE(
        waitFor([&] { return gallery->inputKey() == "1" && findItem("previewUploadedTile")->isVisible(); }));
    ASSERT_TRUE(
        waitFor([&] { return gallery->renderer()->isCached(LUTThumbnailRenderer::thumbnailKey("1", lut)); }));
    announcements = 0;
    click("previewUploadedTile");
    settle(100); // Fixed: nothing signals that no further step comes.
    EXPECT_EQ(announcements, 0);
    EXPECT_EQ(gallery->inputKey(), "1");
    EXPECT_TRUE(gallery->renderer()->isCached(LUTThumbnailRenderer::thumbnailKey("1", lut)));

    click("previewDemoTile");
    ASSERT_TRUE(waitFor([&] { return announcements == 1; }));
    EXPECT_EQ(storedDashboardImageMode(), DashboardImageMode::DefaultDemo);
    screenshot("preview-card-demo-again");
}

TEST_F(GalleryUi, AFavouriteShowsUnderFavoritesAndANewPhotoRendersEveryThumbnailAgain) {
    addLut("Warm");
    ASSERT_TRUE(reloadStore());
    makeGallery();
    ASSERT_TRUE(show());
    ASSERT_TRUE(thumbnailsShown());
    click("lutCellMenuButton");
    ASSERT_TRUE(waitFor([&] { return findItem("lutCellFavorite")->isVisible(); }));
    click("lutCellFavorite");
    ASSERT_TRUE(waitFor([&] { return findItem("lut_category___velisto_favorites__", false) != nullptr; }));
    EXPECT_EQ(findItem("lutCellFavoriteSymbol")->property("name").toString(), "star.fill");
    click("lut_category___velisto_favorites__");
    EXPECT_EQ(gallery->selectedCategory()->id, LUTGalleryV2ViewModel::kFavoritesID);
    EXPECT_EQ(gallery->selectedCategory()->luts.size(), 1u);

    // An uploaded photo: a new key, and every cell renders again over it.
    ASSERT_TRUE(gallery->saveUploaded(samplePhoto(300, 400)));
    ASSERT_TRUE(waitFor([&] { return gallery->inputKey() == "1"; }));
    ASSERT_TRUE(waitFor([&] {
        return gallery->renderer()->isCached(
            LUTThumbnailRenderer::thumbnailKey("1", gallery->selectedCategory()->luts.at(0)));
    }));
    EXPECT_TRUE(gallery->hasUploadedImage());
    ASSERT_TRUE(thumbnailsShown());
    waitForFrame();
    screenshot("gallery-favorites-uploaded-photo");
}

} // namespace
} // namespace velisto::test
