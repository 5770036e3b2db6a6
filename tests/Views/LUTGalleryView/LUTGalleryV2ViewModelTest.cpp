#include "GalleryTestSupport.h"

#include "Platform/ImageIO/ImageSource.h"
#include "Services/Media/PreviewImage.h"
#include "TuCommon/AppFolders.h"

#include <QSignalSpy>

namespace velisto::test {
namespace {

using Category = LUTGalleryV2ViewModel::Category;

std::shared_ptr<const PixelBuffer> picture(int width, int height) {
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = buffer->row<std::uint8_t>(y);
        for (int x = 0; x < width; ++x) {
            row[4 * x] = static_cast<std::uint8_t>(x % 256);
            row[4 * x + 1] = static_cast<std::uint8_t>(y % 256);
            row[4 * x + 2] = 90;
            row[4 * x + 3] = 255;
        }
    }
    return std::make_shared<const PixelBuffer>(std::move(*buffer));
}

TEST_F(GalleryTest, LoadBuildsCategoriesInOrderWithUniqueIDsAndFavouritesOnce) {
    writeRecords({addStoredLut("mine.cube", 1)});
    const auto film = link("Film", {"top.cube", "Sub/deep.cube"});
    shipped = {folder("Film", {"f.cube", "mine.cube"}), folder("Empty", {}),
               folder("Nested", {}, {folder("Inner", {"n.cube"})})};
    auto& store = makeStore();
    ASSERT_TRUE(reloadStore());
    store.setFavorite(std::filesystem::path("/x/mine.cube"), false); // by file name: two LUTs carry it
    drain();
    auto& model = makeModel();
    EXPECT_TRUE(model.isLoading());
    EXPECT_FALSE(model.selectedCategory());

    ASSERT_TRUE(load(model));
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(model.reloadTick(), 1);
    const auto& user = store.userLUTs().value();
    ASSERT_TRUE(user);
    EXPECT_EQ(ids(model), (std::vector<std::string>{LUTGalleryV2ViewModel::kFavoritesID, user->name, "Film",
                                                    "Film (2)", "Nested"}));
    const auto& categories = model.categories();
    EXPECT_TRUE(categories[0].isFavorites);
    ASSERT_EQ(categories[0].luts.size(), 1u) << "one favourite per file name";
    EXPECT_EQ(categories[0].luts[0].path, store.userLUTs().value()->luts[0].path) << "the first one met";
    EXPECT_EQ(categories[2].name, "Film");
    EXPECT_EQ(categories[2].sourceID, film) << "the linked root offers sync and removal";
    EXPECT_EQ(categories[2].luts.size(), 2u) << "the LUTs of its subfolders too";
    EXPECT_EQ(categories[3].name, "Film");
    EXPECT_FALSE(categories[3].sourceID);
    EXPECT_EQ(categories[4].luts.size(), 1u) << "LUTs only in subfolders still make a category";
    EXPECT_EQ(model.selectedCategoryID(), user->name) << "the favourites are passed over";

    // A selection that survives a reload stays; one that vanished falls back.
    model.setSelectedCategoryID("Nested");
    ASSERT_TRUE(load(model));
    EXPECT_EQ(model.selectedCategoryID(), "Nested");
    EXPECT_EQ(model.reloadTick(), 2);
    shipped.pop_back();
    ASSERT_TRUE(load(model));
    EXPECT_EQ(model.selectedCategoryID(), user->name);

    // No favourites: no favourites category, a real folder comes first.
    store.setFavorite(std::filesystem::path("/x/mine.cube"), true);
    drain();
    ASSERT_TRUE(load(model));
    EXPECT_EQ(ids(model).front(), user->name);
}

TEST_F(GalleryTest, AnEmptyLibraryGivesNoCategoryAndNoSelection) {
    makeStore();
    auto& model = makeModel();
    ASSERT_TRUE(load(model));
    EXPECT_TRUE(model.categories().empty());
    EXPECT_FALSE(model.selectedCategoryID());
    EXPECT_FALSE(model.selectedCategory());
}

TEST_F(GalleryTest, AFailedLoadKeepsTheCategoriesAndEndsLoading) {
    shipped = {folder("Film", {"f.cube"})};
    makeStore();
    bool fail = false;
    auto& model = makeModel([&]() -> Expected<std::vector<VSModels::LUTFolder>> {
        if (fail)
            return std::unexpected(Error{.description = "bundle unreadable"});
        return shipped;
    });
    fail = true;
    ASSERT_TRUE(load(model));
    EXPECT_FALSE(model.isLoading()) << "the first load ended, though it failed";
    EXPECT_TRUE(model.categories().empty());
    fail = false;
    ASSERT_TRUE(load(model));
    ASSERT_EQ(ids(model), (std::vector<std::string>{"Film"}));
    fail = true;
    ASSERT_TRUE(load(model));
    EXPECT_EQ(ids(model), (std::vector<std::string>{"Film"}));
    EXPECT_EQ(model.reloadTick(), 1) << "only successful loads count";
}

TEST_F(GalleryTest, ARenameOrASwappedFileIsPublishedThoughTheCategoryLooksTheSame) {
    shipped = {folder("Film", {"a.cube"})};
    makeStore();
    auto& model = makeModel();
    ASSERT_TRUE(load(model));
    QSignalSpy spy(&model, &LUTGalleryV2ViewModel::categoriesChanged);

    ASSERT_TRUE(load(model));
    EXPECT_EQ(spy.count(), 0) << "an identical load notifies nothing";

    shipped = {folder("Film", {"b.cube"})}; // one file swapped for another: same id, count and source
    ASSERT_TRUE((model.categories()[0] == Category{"Film", "Film", {LUTValue{}}, std::nullopt, false}));
    ASSERT_TRUE(load(model));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(model.categories()[0].luts[0].path.filename(), "b.cube");

    shipped[0].luts[0].lutName = "Renamed";
    ASSERT_TRUE(load(model));
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(model.categories()[0].luts[0].lutName, "Renamed");
}

TEST_F(GalleryTest, OfOverlappingLoadsTheNewestPublishes) {
    shipped = {folder("Old", {"a.cube"})};
    makeStore();
    auto& model = makeModel();
    QSignalSpy spy(&model, &LUTGalleryV2ViewModel::categoriesChanged);
    bool firstDone = false;
    bool secondDone = false;
    model.load([&] { firstDone = true; });
    model.load([&] { secondDone = true; });
    shipped = {folder("New", {"b.cube"})};
    ASSERT_TRUE(settle([&] { return firstDone && secondDone; }));
    EXPECT_EQ(ids(model).size(), 1u);
    EXPECT_LE(spy.count(), 1) << "the older load publishes nothing";
    EXPECT_EQ(model.reloadTick(), 1);
}

TEST_F(GalleryTest, InputKeyStartsAtZeroAndRenewsOnEveryPhotoChange) {
    auto& store = makeStore();
    auto& model = makeModel();
    EXPECT_EQ(model.inputKey(), "0");
    store.onDashboardImageChanged.send();
    EXPECT_EQ(model.inputKey(), "1");
    EXPECT_EQ(model.thumbnailKey("/a/b/Film.cube"), "1#/a/b/Film.cube");
    store.onDashboardImageChanged.send();
    EXPECT_EQ(model.inputKey(), "2");
}

TEST_F(GalleryTest, UploadStoresAFittedJpegAndRendersAgain) {
    makeStore();
    auto& model = makeModel();
    const auto picked = picture(3000, 1500);
    ASSERT_TRUE(model.saveUploaded(picked));
    EXPECT_EQ(model.uploadedImage(), picked) << "the picked photo itself, not the scaled copy";
    EXPECT_EQ(model.previewMode(), DashboardImageMode::UserUploaded);
    EXPECT_EQ(AppSettings::dashboardImageMode().value(), "userUploaded");
    ASSERT_TRUE(settle([&] { return model.inputKey() == "1"; })) << "the photo-changed event renews the key";

    const auto file = documents() / "UserThumbnails" / "uploaded.jpg";
    auto source = ImageSource::open(file);
    ASSERT_TRUE(source);
    auto stored = source->decode();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->width(), 1200);
    EXPECT_EQ(stored->height(), 600);
    ASSERT_TRUE(model.inputImage());
    EXPECT_EQ(model.inputImage()->width(), 1200) << "thumbnails are graded on the stored photo now";
}

TEST_F(GalleryTest, AFailedUploadKeepsTheModeAndTheFileAndSaysSo) {
    makeStore();
    auto& model = makeModel();
    // "UserThumbnails" cannot be made: a file stands in its place.
    writeText(documents() / "UserThumbnails", "not a folder");
    EXPECT_FALSE(model.saveUploaded(picture(400, 300)));
    EXPECT_EQ(model.previewMode(), DashboardImageMode::DefaultDemo);
    EXPECT_EQ(AppSettings::dashboardImageMode().value(), "defaultDemo");
    EXPECT_FALSE(model.uploadedImage());
    ASSERT_TRUE(model.syncResultMessage());
    EXPECT_FALSE(model.syncResultMessage()->empty());
    drain();
    EXPECT_EQ(model.inputKey(), "0") << "nothing renders again";
}

TEST_F(GalleryTest, RenameTrimsClearsOnWhiteSpaceAndAFailureReloadsNothing) {
    writeRecords({addStoredLut("warm.cube", 1)});
    auto& store = makeStore();
    ASSERT_TRUE(reloadStore());
    auto& model = makeModel();
    ASSERT_TRUE(load(model));
    int reloads = 0;
    auto counting = store.onReload.connect([&] { ++reloads; });
    const auto lut = [&] { return store.userLUTs().value()->luts.at(0); };

    const auto renameTo = [&](const QString& text, LUTValue target) {
        model.beginRename(QString::fromStdString(target.path.string()));
        model.setRenameTarget(target);
        model.setRenameText(text);
        return run([&](std::function<void()> done) { model.commitRename(std::move(done)); });
    };
    model.beginRename(QString::fromStdString(lut().path.string()));
    EXPECT_EQ(model.renameText(), "warm") << "the field starts with the display name";
    ASSERT_TRUE(model.renameTarget());

    ASSERT_TRUE(renameTo("  Warm Film \n", lut()));
    EXPECT_FALSE(model.renameTarget());
    ASSERT_TRUE(settle([&] { return reloads == 1; }));
    EXPECT_EQ(lut().lutName, "Warm Film");

    ASSERT_TRUE(renameTo(" \t ", lut()));
    ASSERT_TRUE(settle([&] { return reloads == 2; }));
    EXPECT_FALSE(lut().lutName) << "white space only clears the title";

    // A file the library keeps no record of is not renamed, and says so.
    LUTValue unrecorded = lut();
    unrecorded.path = unrecorded.path.parent_path() / "stray.cube";
    writeText(unrecorded.path, kCube);
    ASSERT_TRUE(renameTo("Name", unrecorded));
    drain();
    EXPECT_EQ(reloads, 2);
    ASSERT_TRUE(model.syncResultMessage());
    EXPECT_EQ(*model.syncResultMessage(), "This LUT is not part of the LUT library.");

    const auto target = lut();
    writeText(lutsFile(), "{ unreadable"); // the library cannot read its records now
    ASSERT_TRUE(renameTo("Name", target));
    EXPECT_FALSE(model.renameTarget()) << "the target is cleared either way";
    drain();
    EXPECT_EQ(reloads, 2) << "a failed rename reloads nothing";
    EXPECT_TRUE(model.syncResultMessage());

    // Nothing to rename: nothing happens.
    ASSERT_TRUE(run([&](std::function<void()> done) { model.commitRename(std::move(done)); }));
}

TEST_F(GalleryTest, ExportNamesStayInsideTheShareFolderAndAFailedCopyShowsNoSheet) {
    makeStore();
    auto& model = makeModel();
    const auto file = makeTempDir("export") / "source.cube";
    writeText(file, kCube);
    const auto tmp = *appDirectory(AppDirectory::Temporary);
    for (const std::string name : {"../x", "a/b"}) {
        SCOPED_TRACE(name);
        model.exportLut(LUTValue{.path = file, .lutName = name});
        ASSERT_TRUE(model.exportFile());
        ASSERT_TRUE(model.exportFile()->exportedURL());
        const auto copy = std::filesystem::weakly_canonical(*model.exportFile()->exportedURL());
        EXPECT_TRUE(std::filesystem::exists(copy));
        EXPECT_EQ(copy.string().rfind(std::filesystem::weakly_canonical(tmp).string(), 0), 0u) << copy;
        EXPECT_EQ(copy.filename().string().find('/'), std::string::npos);
        EXPECT_EQ(copy.extension(), ".cube");
        EXPECT_EQ(model.shareService()->title().toStdString(), name + ". LUT Export from Velisto.");
        // The app's own picture of a shared LUT goes with it.
        EXPECT_EQ(model.shareService()->icon().fileName(), "share_lut_icon.png");
        model.dismissExport();
        EXPECT_FALSE(model.exportFile());
        EXPECT_FALSE(std::filesystem::exists(copy)) << "closing the sheet deletes the copy";
    }
    EXPECT_TRUE(std::filesystem::exists(file));

    // No copy, no sheet: the failure is the result message.
    model.exportLut(LUTValue{.path = "/missing/gone.cube"});
    EXPECT_FALSE(model.exportFile());
    EXPECT_FALSE(model.exportPresented());
    EXPECT_TRUE(model.syncResultMessage());
}

TEST_F(GalleryTest, SyncWithoutChangesAppliesAtOnceOtherwiseOpensTheReview) {
    const auto id = link("Linked", {"a.cube", "b.cube"});
    makeStore();
    ASSERT_TRUE(reloadStore());
    auto& model = makeModel();

    ASSERT_TRUE(run([&](std::function<void()> done) { model.beginSync(id, std::move(done)); }));
    EXPECT_FALSE(model.syncReview()) << "nothing added or deleted: no review";
    EXPECT_FALSE(model.syncingSourceID());
    ASSERT_TRUE(model.syncResultMessage());
    EXPECT_EQ(*model.syncResultMessage(), "Added 0, Updated 0, Unchanged 2");

    writeText(linkedFolders["Linked"] / "Sub" / "c.cube", kCube);
    std::filesystem::remove(linkedFolders["Linked"] / "b.cube");
    ASSERT_TRUE(run([&](std::function<void()> done) { model.beginSync(id, std::move(done)); }));
    ASSERT_TRUE(model.syncReview());
    EXPECT_FALSE(model.syncingSourceID());
    EXPECT_EQ(model.syncSelectedAdded(), (std::set<std::string>{"Sub/c.cube"})) << "added files start chosen";
    EXPECT_TRUE(model.syncSelectedDeleted().empty()) << "deletions do not";
    EXPECT_TRUE(model.syncReviewModel()->presented());

    // Stray paths (no candidate, escaping the folder) never reach the store.
    auto added = model.syncSelectedAdded();
    added.insert({"../outside.cube", "/etc/passwd", "other.cube"});
    model.setSyncSelectedAdded(added);
    model.setSyncSelectedDeleted({"b.cube", "../a.cube"});
    ASSERT_TRUE(run([&](std::function<void()> done) { model.confirmSync(std::move(done)); }));
    EXPECT_FALSE(model.syncReview());
    EXPECT_FALSE(model.syncingSourceID());
    ASSERT_TRUE(model.syncResultMessage());
    EXPECT_EQ(*model.syncResultMessage(), "Added 1, Updated 0, Unchanged 1, Removed 1");
}

TEST_F(GalleryTest, FailuresEndTheOperationAndShowTheirMessage) {
    const auto id = link("Linked", {"a.cube"});
    makeStore();
    ASSERT_TRUE(reloadStore());
    auto& model = makeModel();

    ASSERT_TRUE(run([&](std::function<void()> done) { model.beginSync("missing", std::move(done)); }));
    EXPECT_FALSE(model.syncingSourceID());
    EXPECT_FALSE(model.syncReview());
    ASSERT_TRUE(model.syncResultMessage());
    EXPECT_FALSE(model.syncResultMessage()->empty());

    ASSERT_TRUE(
        run([&](std::function<void()> done) { model.applySync("missing", std::nullopt, std::move(done)); }));
    EXPECT_FALSE(model.syncingSourceID());
    EXPECT_TRUE(model.syncResultMessage());

    ASSERT_TRUE(run([&](std::function<void()> done) {
        model.confirmRemoval({"missing", "Gone"}, std::move(done));
    }));
    EXPECT_FALSE(model.syncingSourceID());
    EXPECT_NE(model.syncResultMessage(), "Removed linked folder: Gone");

    // A sync in flight shows its source; the menu is off meanwhile.
    model.beginSync(id, {});
    EXPECT_EQ(model.syncingSourceID(), id);
    ASSERT_TRUE(settle([&] { return !model.syncingSourceID(); }));
}

TEST_F(GalleryTest, RemovingTheSelectedLinkedFolderClearsTheSelection) {
    const auto id = link("Linked", {"a.cube"});
    shipped = {folder("Film", {"f.cube"})};
    makeStore();
    ASSERT_TRUE(reloadStore());
    auto& model = makeModel();
    ASSERT_TRUE(load(model));
    model.setSelectedCategoryID("Linked");
    ASSERT_EQ(model.selectedCategory()->sourceID, id);
    model.askToRemoveSelectedFolder();
    ASSERT_TRUE(model.removalTarget());
    EXPECT_EQ(model.removalTarget()->name, "Linked");
    EXPECT_EQ(model.removalMessage(), "Remove \"Linked\" and all LUTs imported from it?");

    ASSERT_TRUE(run(
        [&](std::function<void()> done) { model.confirmRemoval(*model.removalTarget(), std::move(done)); }));
    EXPECT_FALSE(model.removalTarget());
    EXPECT_FALSE(model.syncingSourceID());
    EXPECT_EQ(model.syncResultMessage(), "Removed linked folder: Linked");
    ASSERT_TRUE(settle([&] { return ids(model) == std::vector<std::string>{"Film"}; }))
        << "the store's reload reaches the model";
    EXPECT_EQ(model.selectedCategory()->id, "Film");
}

TEST_F(GalleryTest, ANewerResultMessageKeepsItsFullThreeSeconds) {
    makeStore();
    auto& model = makeModel();
    model.exportLut(LUTValue{.path = "/missing/one.cube"});
    ASSERT_TRUE(model.syncResultMessage());
    m_dispatcher->advance(std::chrono::milliseconds(2000));
    model.exportLut(LUTValue{.path = "/missing/two.cube"});
    m_dispatcher->advance(std::chrono::milliseconds(1500));
    EXPECT_TRUE(model.syncResultMessage()) << "the first message's timer leaves the second alone";
    m_dispatcher->advance(std::chrono::milliseconds(1499));
    EXPECT_TRUE(model.syncResultMessage());
    m_dispatcher->advance(std::chrono::milliseconds(2));
    EXPECT_FALSE(model.syncResultMessage());
}

TEST_F(GalleryTest, DeleteClearsItsTargetBeforeTheStoreWorks) {
    writeRecords({addStoredLut("warm.cube", 1)});
    auto& store = makeStore();
    ASSERT_TRUE(reloadStore());
    auto& model = makeModel();
    ASSERT_TRUE(load(model));
    const auto path = QString::fromStdString(store.userLUTs().value()->luts.at(0).path.string());
    model.beginDelete(path);
    ASSERT_TRUE(model.deletePresented());
    EXPECT_EQ(model.deleteMessage(), "Delete \"warm\"? This cannot be undone.");
    model.confirmDelete();
    EXPECT_FALSE(model.deleteTarget()) << "cleared before any store work ran";
    ASSERT_TRUE(settle([&] { return model.categories().empty(); }));
    EXPECT_FALSE(std::filesystem::exists(storage() / "warm.cube"));
}

} // namespace
} // namespace velisto::test
