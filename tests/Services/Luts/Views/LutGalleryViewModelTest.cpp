/*
 * Checks the models behind the LUT strip and the full gallery: what they list, and how renaming,
 * removal, menus, export and card sizes behave. Most tests put LUT files in place, reload the
 * shared store, build a model on it and then reload that model, since a new model lists nothing by
 * itself. Model reloads end in an itemsChanged signal, so the tests wait for it before they read
 * items. Models made in one test share the store and the defaults, which lets one model show what
 * another has changed.
 */
#include "Services/Luts/Views/LutGalleryViewModel.h"
#include "Services/Luts/Views/LutGalleryFullViewModel.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/BackgroundJobs.h"
#include "TuCommon/PathComponent.h"

#include "LutViewsTestSupport.h"

#include <QSignalSpy>

namespace velisto::test {
namespace {

using Kind = LutGalleryViewModel::DisplayKind;

// Fixture that builds strip models on the store, caches and defaults inherited from LutViewsTest
// and keeps them alive until the test ends.
class LutGalleryTest : public LutViewsTest {
protected:
    // The returned reference stays valid when later calls grow the vector, because the vector
    // holds pointers and the models themselves do not move.
    LutGalleryViewModel& makeModel(LutGalleryViewModel::Display display = {}) {
        models.push_back(
            std::make_unique<LutGalleryViewModel>(*store, caches.previews.get(), samplePhoto(), defaults));
        models.back()->setDisplay(std::move(display));
        return *models.back();
    }
    // The spy has to exist before reload() is called, or a signal sent during the call would be
    // missed. Returns false if no itemsChanged arrives while waiting.
    bool reload(LutGalleryViewModel& model) {
        QSignalSpy spy(&model, &LutGalleryViewModel::itemsChanged);
        model.reload();
        return waitFor([&] { return spy.count() > 0; });
    }
    static std::vector<std::string> ids(const LutGalleryViewModel& model) {
        std::vector<std::string> result;
        for (const auto& item : model.storedLuts())
            result.push_back(item.id);
        return result;
    }
    std::vector<std::unique_ptr<LutGalleryViewModel>> models;
};

// The strip must follow the store's own order, so the expected ids are read from the store and not
// from the order in which the files were added.
TEST_F(LutGalleryTest, ListsNothingUntilReloadedThenTheDisplaysLuts) {
    const auto a = addLut("a");
    const auto b = addLut("b");
    const auto c = addLut("c");
    ASSERT_TRUE(reloadStore());
    auto& model = makeModel();
    EXPECT_TRUE(model.storedLuts().empty());

    ASSERT_TRUE(reload(model));
    ASSERT_EQ(model.storedLuts().size(), 3u);
    std::vector<std::string> expected;
    for (const auto& lut : store->userLUTs().value()->luts)
        expected.push_back(lut.path.string());
    EXPECT_EQ(ids(model), expected);
    EXPECT_EQ(model.storedLuts()[0].image, model.storedLuts()[2].image) << "one photo for every item";
    // The preview with the LUT applied is not there yet right after a reload; the item carries
    // only the plain photo.
    EXPECT_FALSE(model.storedLuts()[0].lutImage);

    const auto firstID = model.id();
    ASSERT_TRUE(reload(model));
    EXPECT_NE(model.id(), firstID) << "every reload renews the strip's id";

    // The store's onReload reloads the model.
    QSignalSpy spy(&model, &LutGalleryViewModel::itemsChanged);
    store->onReload.send();
    EXPECT_TRUE(waitFor([&] { return spy.count() > 0; }));
}

// The photo given at creation is compressed on a worker. A photo that was
// put under the previews before that compression landed stays: the late
// result of the older photo must not take its place.
TEST_F(LutGalleryTest, APhotoSetWhileTheFirstIsCompressedStays) {
    // The first model gives no sign of its own when its late result is dropped, so a second one,
    // the witness, is created after it and left with its original photo. Once the witness's photo
    // has been replaced by the compressed one, the compressions are taken as landed and the first
    // model can be checked.
    const auto a = addLut("a");
    ASSERT_TRUE(reloadStore());
    auto& model = makeModel();
    const auto newer = samplePhoto(60, 40);
    model.setInputImage(newer);
    auto& witness = makeModel();
    const auto witnessPhoto = witness.inputImage();
    finishBackgroundJobs();
    ASSERT_TRUE(waitFor([&] { return witness.inputImage() != witnessPhoto; })) << "the compressions landed";
    ASSERT_TRUE(reload(model));
    EXPECT_EQ(model.inputImage(), newer);
    ASSERT_EQ(model.storedLuts().size(), 1u);
    // The width of 60 comes from samplePhoto(60, 40) above, so it tells the newer photo from the
    // one given at creation.
    EXPECT_EQ(model.storedLuts()[0].image->extent().width, 60) << "the items carry the newer photo";
}

// Shows that isEmpty() is not the same as having no items: a strip can list a LUT and count as
// empty, or list nothing and not count as empty, depending on its display.
TEST_F(LutGalleryTest, DisplaysAndEmptiness) {
    const auto a = addLut("a");
    ASSERT_TRUE(reloadStore());

    auto& unknown = makeModel({Kind::linkedSource, "NOPE"});
    ASSERT_TRUE(reload(unknown));
    EXPECT_TRUE(unknown.storedLuts().empty());
    EXPECT_TRUE(unknown.isEmpty());

    // A folder that is not a linked source: listed, but not a linked folder.
    auto& notLinked = makeModel({Kind::linkedSource, "userLuts"});
    ASSERT_TRUE(reload(notLinked));
    EXPECT_EQ(notLinked.storedLuts().size(), 1u);
    EXPECT_FALSE(notLinked.linkedFolder());
    EXPECT_TRUE(notLinked.isEmpty());

    // Favourite names whose LUTs are gone: nothing listed, yet not empty.
    store->setFavorite(storage() / "gone.cube", false);
    auto& favorites = makeModel({Kind::favorites, {}});
    ASSERT_TRUE(reload(favorites));
    EXPECT_TRUE(favorites.storedLuts().empty());
    EXPECT_FALSE(favorites.isEmpty());

    auto& user = makeModel();
    ASSERT_TRUE(reload(user));
    EXPECT_FALSE(user.isEmpty());
    // The id counts in a comparison only for displays that use it: two user strips are equal
    // whatever their ids, two linked sources are not.
    EXPECT_TRUE((LutGalleryViewModel::Display{Kind::userLuts, "x"} ==
                 LutGalleryViewModel::Display{Kind::userLuts, "y"}));
    EXPECT_FALSE((LutGalleryViewModel::Display{Kind::linkedSource, "x"} ==
                  LutGalleryViewModel::Display{Kind::linkedSource, "y"}));
}

// Follows one LUT through naming, clearing the name, a display that refuses renaming, a call
// without an item and a failed write. The steps build on each other, so their order matters.
TEST_F(LutGalleryTest, RenameRules) {
    const auto path = addLut("warm");
    ASSERT_TRUE(reloadStore());
    auto& model = makeModel();
    ASSERT_TRUE(reload(model));
    ASSERT_EQ(model.storedLuts().size(), 1u);

    model.beginRename(0);
    EXPECT_TRUE(model.showRenameAlert());
    EXPECT_EQ(model.renameText(), "warm") << "no name: the file name without extension";

    // Waits for the list to be rebuilt, so that storedLuts()[0] read afterwards carries the new
    // name. The cases further down in which no name is written call performRename() directly.
    const auto renameTo = [&](const QString& text) {
        model.beginRename(0);
        model.setRenameText(text);
        QSignalSpy spy(&model, &LutGalleryViewModel::itemsChanged);
        model.performRename();
        return waitFor([&] { return spy.count() > 0; });
    };
    // White space is trimmed at both ends and kept inside, so "  Warm Film \n" is stored as "Warm
    // Film".
    ASSERT_TRUE(renameTo("  Warm Film \n"));
    EXPECT_EQ(model.storedLuts()[0].lut->lutName, "Warm Film");
    EXPECT_FALSE(model.showRenameAlert());
    EXPECT_TRUE(model.renameText().isEmpty());
    EXPECT_FALSE(model.lutToRename());
    model.beginRename(0);
    EXPECT_EQ(model.renameText(), "Warm Film") << "a set name fills the field";

    ASSERT_TRUE(renameTo("   "));
    EXPECT_FALSE(model.storedLuts()[0].lut->lutName) << "white space only clears the name";

    // Outside the user's own folder no name changes.
    model.setDisplay({Kind::favorites, {}});
    // The model is not reloaded after the change of display, so the item listed for the user's
    // folder is still there to be passed in.
    model.beginRename(model.storedLuts()[0]);
    model.setRenameText("Other");
    model.performRename();
    EXPECT_FALSE(model.showRenameAlert());
    EXPECT_TRUE(model.renameText().isEmpty());
    // Reading the store afresh shows that the refused name was not written to the library either.
    ASSERT_TRUE(reloadStore());
    EXPECT_FALSE(store->userLUTs().value()->luts[0].lutName);

    model.cancelRename();
    model.setRenameText("x");
    model.performRename(); // no item: nothing happens
    EXPECT_EQ(model.renameText(), "");

    // The library lost the LUT's record since the strip was built: the
    // rename fails and the app's one alert says so.
    model.setDisplay({});
    ASSERT_TRUE(reload(model));
    std::vector<Error> errors;
    // The subscription must be in place before the rename, and seen must stay in scope for the
    // errors to be collected. The count is checked without waiting, so the error has to arrive
    // during performRename().
    const Subscription seen = store->onError.subscribe([&](const Error& error) { errors.push_back(error); });
    // Writing an empty list drops the record while the strip still shows the item, which is how
    // the rename comes to fail.
    ASSERT_TRUE(loader->writeLuts({}));
    model.beginRename(0);
    model.setRenameText("Lost");
    model.performRename();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].description, "This LUT is not part of the LUT library.");
    EXPECT_FALSE(model.showRenameAlert());
}

// The same call means two things: in the favourites strip it takes away the mark and leaves the
// file, in the user's strip it deletes the file.
TEST_F(LutGalleryTest, RemovalDependsOnTheDisplay) {
    const auto keep = addLut("keep");
    const auto drop = addLut("drop");
    ASSERT_TRUE(reloadStore());
    // The second argument is not the state of the mark: after this call with false, the favourites
    // strip lists the LUT.
    store->setFavorite(keep, false);

    auto& favorites = makeModel({Kind::favorites, {}});
    ASSERT_TRUE(reload(favorites));
    ASSERT_EQ(favorites.storedLuts().size(), 1u);
    favorites.removeLut(0);
    EXPECT_TRUE(std::filesystem::exists(keep)) << "only the favourite mark goes";
    EXPECT_FALSE(store->isFavorite(keep));

    auto& user = makeModel();
    ASSERT_TRUE(reload(user));
    user.removeLut(std::optional(drop));
    EXPECT_FALSE(std::filesystem::exists(drop));
    // The file is gone as soon as removeLut() returns, but the store's list may follow later,
    // hence the wait. The one LUT left is "keep".
    EXPECT_TRUE(waitFor([&] { return store->loadedLUTs().value().size() == 1; }));
}

// The cursor is shown by default without a stored value, so the key must be absent until someone
// sets it. The second model then reads what the first one wrote to the shared defaults.
TEST_F(LutGalleryTest, CursorSettingPersistsButIsNotWrittenAtCreation) {
    auto& first = makeModel();
    EXPECT_TRUE(first.showCursor());
    EXPECT_FALSE(defaults.contains(LutGalleryViewModel::kShowCursorKey));
    first.setShowCursor(false);
    EXPECT_EQ(defaults.value<bool>(LutGalleryViewModel::kShowCursorKey), false);
    auto& second = makeModel();
    EXPECT_FALSE(second.showCursor());
}

TEST_F(LutGalleryTest, MenusByDisplay) {
    const auto lut = addLut("a");
    ASSERT_TRUE(reloadStore());
    // Joins title and icon, as in "Rename/pencil", so that one comparison covers the entries,
    // their icons and their order.
    const auto titles = [&](LutGalleryViewModel& model) {
        std::vector<std::string> result;
        for (const auto& entry : model.menuEntries(0)) {
            const auto map = entry.toMap();
            result.push_back(map["title"].toString().toStdString() + "/" +
                             map["icon"].toString().toStdString());
        }
        return result;
    };
    auto& user = makeModel();
    ASSERT_TRUE(reload(user));
    EXPECT_EQ(titles(user), (std::vector<std::string>{"Favorite/star", "Export/custom.cube.rectangle.stack",
                                                      "Rename/pencil", "Delete/trash"}));
    user.menuAction(0, "favorite");
    EXPECT_TRUE(store->isFavorite(lut));
    auto& favorites = makeModel({Kind::favorites, {}});
    ASSERT_TRUE(reload(favorites));
    // Favourites offer no renaming, and "Unfavorite" appears twice: once as the star toggle and
    // once in the place where the user's strip has "Delete".
    EXPECT_EQ(titles(favorites),
              (std::vector<std::string>{"Unfavorite/star.fill", "Export/custom.cube.rectangle.stack",
                                        "Unfavorite/trash"}));
}

// The copy takes the display name, or the file's own name if there is none. Slashes become
// underscores, so "../up/x" gives ".._up_x.cube" and the copy cannot land outside the temporary
// folder, while the title keeps the name as it was.
TEST_F(LutGalleryTest, ExportSharesACopyNamedAfterTheLut) {
    const auto abc = addLut("abc");
    ASSERT_TRUE(reloadStore());
    auto& user = makeModel();
    ASSERT_TRUE(reload(user));
    const auto temporary = *appDirectory(AppDirectory::Temporary);
    const struct {
        const char* name;
        std::optional<std::string> lutName;
        std::string copyName;
        const char* title;
    } cases[] = {
        {"a display name", "Warm Film", "Warm Film.cube", "Warm Film. LUT Export from Velisto."},
        {"no display name", std::nullopt, abc.filename().string(), "LUT Export from Velisto."},
        {"a name that is a path", "../up/x", ".._up_x.cube", "../up/x. LUT Export from Velisto."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VSModels::LUTListValue item;
        item.id = abc.string();
        item.lut = LUTValue{.path = abc, .lutName = c.lutName};
        user.prepareExport(item);
        ASSERT_TRUE(user.exportURL());
        ASSERT_TRUE(user.sharePresented());
        // Held by value, because clearExport() empties exportURL() and the path is needed
        // afterwards to see that the file is gone.
        const std::filesystem::path copy = *user.exportURL()->exportedURL();
        EXPECT_EQ(copy.filename().string(), c.copyName);
        EXPECT_TRUE(std::filesystem::exists(copy));
        EXPECT_TRUE(isInsideFolder(copy, temporary));
        EXPECT_EQ(user.shareService()->fileUrl().toLocalFile().toStdString(), copy.string());
        // The sheet names what is shared, as the share sheet's link title does.
        EXPECT_EQ(user.shareService()->title(), c.title);

        user.clearExport();
        EXPECT_FALSE(std::filesystem::exists(copy)) << "the copy goes with the share sheet";
        EXPECT_FALSE(user.exportURL());
        EXPECT_FALSE(user.sharePresented());
        user.clearExport(); // a second call changes nothing
        EXPECT_FALSE(user.exportURL());
    }

    // The card menu's "Export" offers the card's LUT; an item without one does nothing.
    user.menuAction(0, "export");
    ASSERT_TRUE(user.sharePresented());
    // url() is the LUT's own file, whereas exportedURL() above is the temporary copy.
    EXPECT_EQ(user.exportURL()->url(), abc);
    user.clearExport();
    user.prepareExport(VSModels::LUTListValue{.id = "none"});
    EXPECT_FALSE(user.exportURL());
}

// Cards start at height 200 in the photo's proportions and shrink together to fit the container.
// Three square cards in 500 lose two gaps of 16, and (500 - 32) / 3 = 156. Five cards in 300 would
// be (300 - 64) / 5 = 47.2 wide, about 31 high, so the lower limit of 80 applies and the width is
// 80 * 300 / 200 = 120. A missing width, or one of 10, leaves the full height.
TEST(LutGalleryCardSize, TheStripsExamples) {
    const struct {
        const char* name;
        QSizeF photo;
        int count;
        std::optional<double> container;
        QSizeF expected;
    } cases[] = {
        {"one item never shrinks", {300, 200}, 1, 100, {300, 200}},
        {"three square cards fill 500", {100, 100}, 3, 500, {156, 156}},
        {"five cards stop at the lowest height", {300, 200}, 5, 300, {120, 80}},
        {"no container width", {100, 100}, 2, std::nullopt, {200, 200}},
        {"a container of 10 or less", {100, 100}, 2, 10, {200, 200}},
    };
    for (const auto& c : cases) {
        const auto size = LutGalleryViewModel::cardSize(c.photo, c.count, c.container, 16, 200, 80);
        EXPECT_NEAR(size.width(), c.expected.width(), 1e-9) << c.name;
        EXPECT_NEAR(size.height(), c.expected.height(), 1e-9) << c.name;
    }
}

TEST_F(LutGalleryTest, FullGalleryFolders) {
    auto folder = [](const std::string& id) {
        VSModels::LUTFolder value;
        value.id = id;
        return value;
    };
    std::vector<VSModels::LUTFolder> shipped{folder("shipped-1"), folder("shipped-2")};
    {
        // This model is built before reloadStore(), so only the shipped folders are listed and the
        // first of them is selected.
        LutGalleryFullViewModel model(
            *store, caches.previews.get(), samplePhoto(), defaults,
            [&]() -> Expected<std::vector<VSModels::LUTFolder>> { return shipped; });
        ASSERT_TRUE(model.loadFolders());
        ASSERT_EQ(model.folders().size(), 2u) << "no user folder before the first reload";
        EXPECT_EQ(model.selectedLutFolder()->id, "shipped-1");
    }
    addLut("a");
    // The linked sources must be written before the store is reloaded, because the folder list is
    // built from what the store has read.
    ASSERT_TRUE(loader->writeLinkedSources({LinkedLutSource{"L1", "Alpha", {}, "/a", {}, {}, false},
                                            LinkedLutSource{"L2", "Beta", {}, "/b", {}, {}, false}}));
    ASSERT_TRUE(reloadStore());
    bool fail = false;
    // The callback captures fail and shipped by reference, so changing them later alters what the
    // next loadFolders() receives.
    LutGalleryFullViewModel model(*store, caches.previews.get(), samplePhoto(), defaults,
                                  [&]() -> Expected<std::vector<VSModels::LUTFolder>> {
                                      if (fail)
                                          return makeError("Test", 1, "bundle unreadable");
                                      return shipped;
                                  });
    ASSERT_TRUE(model.loadFolders());
    std::vector<std::string> order;
    for (const auto& value : model.folders())
        order.push_back(value.id);
    // The user's folder comes first, then the linked sources in the order written, then the
    // shipped folders.
    EXPECT_EQ(order, (std::vector<std::string>{"userLuts", "L1", "L2", "shipped-1", "shipped-2"}));
    EXPECT_EQ(model.selectedLutFolder()->id, "userLuts");

    fail = true;
    // With the shipped list emptied as well, the five folders found below can only be those kept
    // from the earlier load.
    shipped.clear();
    EXPECT_FALSE(model.loadFolders());
    EXPECT_EQ(model.folders().size(), 5u) << "a failed load changes nothing";
}

} // namespace
} // namespace velisto::test
