/*
 * Tests the LUT cells, the gallery strip with its rename dialog and card menu, and the object that
 * offers the store to QML. The cell tests watch `stateChanged` through one render, a failure with
 * a retry, and several requests for one file. The strip tests put LUTs on disk, reload the store
 * and then build a gallery model on it, as the model takes its list from the store. Answers arrive
 * through the event loop, so a change is waited for, while an expected absence gets a fixed time.
 */
#include "Services/Luts/Views/LutGalleryViewModel.h"
#include "Services/Luts/Views/LutImageViewViewModel.h"

#include "LutViewsTestSupport.h"
#include "support/QtMessageLog.h"

#include <QSignalSpy>

namespace velisto::test {
namespace {

// Without a path the value has no LUT at all, which is a different case from a LUT whose file is
// missing or broken.
VSModels::LUTListValue listValue(const std::string& id, std::optional<std::filesystem::path> path) {
    VSModels::LUTListValue value;
    value.id = id;
    if (path) {
        LUTValue lut;
        lut.path = *path;
        value.lut = lut;
    }
    return value;
}

class LutCellTest : public LutViewsTest {
protected:
    // The cells stay owned by the fixture, so a reference, or a QML view bound to the cell,
    // remains valid while more are added. The renderer may be null; such a cell never gets its
    // picture.
    LutImageViewViewModel& makeCell(VSModels::LUTListValue value, LUTRender* renderer) {
        cells.push_back(std::make_unique<LutImageViewViewModel>(std::move(value), renderer, samplePhoto()));
        return *cells.back();
    }
    // Counts signals since the spy was made, not since the last wait: a second result is awaited
    // with 2.
    bool finished(QSignalSpy& spy, int count = 1) {
        return waitFor([&] { return spy.count() >= count; }, 20000);
    }
    std::vector<std::unique_ptr<LutImageViewViewModel>> cells;
};

TEST_F(LutCellTest, ValueWithoutLutStaysUntintedAndNamedLut) {
    auto& cell = makeCell(listValue("1", std::nullopt), caches.previews.get());
    cell.appeared();
    // Nothing is to load, and there is no signal for an absence: a short fixed window.
    settle(100);
    EXPECT_FALSE(cell.loadFailed());
    EXPECT_FALSE(cell.lutImage());
    EXPECT_TRUE(cell.reloadID().isEmpty());
    EXPECT_EQ(cell.title(), "LUT");
}

TEST_F(LutCellTest, RendersOnceThenNeverAgain) {
    const auto lut = addLut("warm", true);
    auto& cell = makeCell(listValue("1", lut), caches.previews.get());
    // The spy is made before the cell appears, so the first change cannot be missed.
    QSignalSpy spy(&cell, &LutImageViewViewModel::stateChanged);
    cell.appeared();
    ASSERT_TRUE(finished(spy));
    ASSERT_TRUE(cell.lutImage());
    // The cell hands out a path to a rendered file, so the file itself has to be on disk when the
    // signal comes.
    EXPECT_TRUE(std::filesystem::exists(*cell.lutImage()));
    EXPECT_FALSE(cell.loadFailed());
    const auto reloadID = cell.reloadID();
    cell.appeared(); // a second appearance
    // No second render is to start, and there is no signal for an absence: a fixed window.
    settle(200);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(cell.reloadID(), reloadID);
}

TEST_F(LutCellTest, AFailureThenARetry) {
    const auto lut = storage() / "broken.cube";
    // No LUT has been stored in this test, so the library folder is created by hand before the
    // broken file is written into it.
    std::filesystem::create_directories(lut.parent_path());
    std::ofstream(lut) << "not a cube";
    auto& cell = makeCell(listValue("1", lut), caches.previews.get());
    QSignalSpy spy(&cell, &LutImageViewViewModel::stateChanged);
    cell.appeared();
    ASSERT_TRUE(finished(spy));
    EXPECT_TRUE(cell.loadFailed());
    EXPECT_FALSE(cell.lutImage());
    // A failure also gives the cell a reload id, unlike the cell without a LUT, whose id stays
    // empty.
    EXPECT_FALSE(cell.reloadID().isEmpty());

    // The stream is a temporary and closes at the end of the statement, so the whole cube is on
    // disk before the cell tries again.
    std::ofstream(lut, std::ios::trunc) << cubeText(true);
    // Forgets what was loaded for this path, so the retry depends on the file as it is now.
    lutsStore->removeAll();
    // After a failure a new appearance starts another render; after a success it does not.
    cell.appeared();
    ASSERT_TRUE(finished(spy, 2));
    EXPECT_FALSE(cell.loadFailed());
    EXPECT_TRUE(cell.lutImage());
}

TEST_F(LutCellTest, TwoRequestersOfOneFileInFlightBothEnd) {
    const auto good = addLut("good", true);
    const auto bad = storage() / "bad.cube";
    std::ofstream(bad) << "broken";
    auto& first = makeCell(listValue("1", good), caches.previews.get());
    auto& second = makeCell(listValue("2", good), caches.previews.get());
    auto& failing = makeCell(listValue("3", bad), caches.previews.get());
    auto& failingToo = makeCell(listValue("4", bad), caches.previews.get());
    QSignalSpy a(&first, &LutImageViewViewModel::stateChanged);
    QSignalSpy b(&second, &LutImageViewViewModel::stateChanged);
    QSignalSpy c(&failing, &LutImageViewViewModel::stateChanged);
    QSignalSpy d(&failingToo, &LutImageViewViewModel::stateChanged);
    // All four ask without returning to the event loop in between, so no answer can be delivered
    // before the last request is made.
    for (auto* cell : {&first, &second, &failing, &failingToo})
        cell->appeared();
    // Each cell is watched separately: if only the first requester of a file were answered, the
    // other one would wait until the time is up.
    ASSERT_TRUE(waitFor([&] { return a.count() && b.count() && c.count() && d.count(); }, 20000));
    // Both cells must point to the same rendered file.
    EXPECT_EQ(first.lutImage(), second.lutImage());
    EXPECT_TRUE(failing.loadFailed());
    EXPECT_TRUE(failingToo.loadFailed());
}

TEST_F(LutCellTest, CellsPendingRenderedAndFailed) {
    const auto good = addLut("good", true);
    const auto bad = storage() / "bad.cube";
    std::ofstream(bad) << "broken";
    auto& pending = makeCell(listValue("p", good), nullptr); // no renderer: stays pending
    auto& rendered = makeCell(listValue("r", good), caches.previews.get());
    auto& failed = makeCell(listValue("f", bad), caches.previews.get());
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.Luts
Rectangle {
    color: "black"
    required property var pending
    required property var rendered
    required property var failed
    property bool tapped: false
    property url tappedUrl
    Row {
        y: 100; x: 10; spacing: 10
        BaiscLutImageView { objectName: "pendingCell"; width: 120; height: 80; viewModel: pending
                            tappable: true; onImageTapped: url => { tapped = true; tappedUrl = url } }
        BaiscLutImageView { objectName: "renderedCell"; width: 120; height: 80; viewModel: rendered }
        BaiscLutImageView { objectName: "failedCell"; width: 120; height: 80; viewModel: failed }
    }
    LutImageView { x: 10; y: 220; width: 120; height: 110; viewModel: rendered }
})",
                     {{"pending", QVariant::fromValue(&pending)},
                      {"rendered", QVariant::fromValue(&rendered)},
                      {"failed", QVariant::fromValue(&failed)}}));
    // The view's own property is awaited here, since the model having its file does not yet mean
    // that the picture is shown.
    ASSERT_TRUE(waitFor([&] { return findItem("renderedCell")->property("pictureShown").toBool(); }, 20000));
    ASSERT_TRUE(waitFor([&] { return failed.loadFailed(); }, 20000));
    EXPECT_TRUE(findItem("lutCellSample")->isVisible());
    click("pendingCell");
    EXPECT_TRUE(root()->property("tapped").toBool());
    // The tap is still reported while the cell is pending, only with an empty address.
    EXPECT_TRUE(root()->property("tappedUrl").toUrl().isEmpty()) << "a tap before the render passes none";
    waitForFrame();
    screenshot("cells-pending-rendered-failed");
}

class LutStripTest : public LutViewsTest {};

TEST_F(LutStripTest, StripInThreeDisplaysWithItsRenameDialog) {
    const auto a = addLut("Warm", true);
    const auto b = addLut("Cool");
    addLut("Neutral");
    // The linked source is written straight into the library with no LUTs of its own, so its
    // display is expected to be empty.
    ASSERT_TRUE(loader->writeLinkedSources({LinkedLutSource{"L1", "Linked", {}, "/l", {}, {}, false}}));
    ASSERT_TRUE(reloadStore());
    // The second argument is false and yet the LUT becomes a favourite, as the favourites display
    // below shows with its one entry.
    store->setFavorite(a, false);
    LutGalleryViewModel model(*store, caches.previews.get(), samplePhoto(150, 100), defaults);
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.Luts
Rectangle {
    color: "black"
    required property LutGalleryViewModel gallery
    LutGalleryFake { x: 8; y: 120; viewModel: gallery; maxImageHeight: 120; containerWidth: 374 }
})",
                     {{"gallery", QVariant::fromValue(&model)}}));
    ASSERT_TRUE(waitFor([&] { return model.storedLuts().size() == 3; }));
    // Comes after the wait for three entries, because with no pictures in the window this check
    // would be true at once.
    ASSERT_TRUE(waitFor([&] { return lutPicturesShown(); }));
    waitForStill();
    screenshot("strip-user-luts");

    model.setDisplay({LutGalleryViewModel::DisplayKind::favorites, {}});
    model.reload();
    ASSERT_TRUE(waitFor([&] { return model.storedLuts().size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return lutPicturesShown(); }));
    waitForStill();
    screenshot("strip-favorites");

    model.setDisplay({LutGalleryViewModel::DisplayKind::linkedSource, "L1"});
    model.reload();
    // An empty list is the expected result here, so there are no pictures to wait for.
    ASSERT_TRUE(waitFor([&] { return model.storedLuts().empty(); }));
    waitForStill();
    screenshot("strip-linked-empty");

    // The default display is the user's own LUTs, hence three entries again.
    model.setDisplay({});
    model.reload();
    ASSERT_TRUE(waitFor([&] { return model.storedLuts().size() == 3; }));
    model.beginRename(0);
    // The dialog may not exist yet; the lookup with `false` gives null in that case, so polling
    // can go on until it appears.
    ASSERT_TRUE(waitFor(
        [&] { return findItem("lutRenameField", false) && findItem("lutRenameField")->isVisible(); }));
    auto* field = findItem("lutRenameField");
    field->forceActiveFocus();
    field->setProperty("text", "");
    typeText(QString(60, QChar('x')));
    ASSERT_TRUE(waitFor([&] { return field->property("text").toString().size() == 50; }))
        << "typing 60 characters leaves 50";
    waitForStill();
    screenshot("strip-rename-dialog");
    field->setProperty("text", "   ");
    // The blank name is given to the model as well, since the field's text was set from code and
    // not typed.
    model.setRenameText("   ");
    // The result of the wait is dropped on purpose: the check after it reports the failure.
    waitFor([&] { return !findItem("lutRenameConfirm")->isEnabled(); });
    EXPECT_FALSE(findItem("lutRenameConfirm")->isEnabled());
}

// The name field holds and hands on exactly what is typed, letter case and
// all, after a name already there.
TEST_F(LutStripTest, TheRenameFieldHoldsWhatIsTyped) {
    // `held` is always `start` followed by `typed`; the case with nothing typed checks that
    // showing a name does not change it.
    const struct {
        const char* start;
        const char* typed;
        const char* held;
    } cases[] = {
        {"", "warm look", "warm look"},
        {"warm_3_crlf", "", "warm_3_crlf"},
        {"warm_3_crlf", " two", "warm_3_crlf two"},
        {"", "A b", "A b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + '" + c.typed + "'");
        ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.Luts
Item {
    id: screen
    required property string start
    property string edited: start
    LutNameDialog { presented: true; text: screen.start; onTextEdited: t => screen.edited = t }
})",
                         {{"start", QString(c.start)}}));
        ASSERT_TRUE(waitFor(
            [&] { return findItem("lutRenameField", false) && findItem("lutRenameField")->isVisible(); }));
        auto* field = findItem("lutRenameField");
        field->forceActiveFocus();
        // The cursor goes to the end so that typing continues the name: "warm_3_crlf" and " two"
        // give "warm_3_crlf two".
        field->setProperty("cursorPosition", field->property("text").toString().size());
        typeText(QString::fromUtf8(c.typed));
        waitFor([&] { return field->property("text").toString().toStdString() == c.held; });
        EXPECT_EQ(field->property("text").toString().toStdString(), c.held);
        // `edited` begins as the start text, so the case with nothing typed holds without any edit
        // signal.
        EXPECT_EQ(root()->property("edited").toString().toStdString(), c.held) << "the name handed on";
        if (std::string_view(c.typed) == "warm look") {
            waitForStill();
            screenshot("rename-typed-words");
        }
    }
}

// A library reload replaces every card and its cell model: the old cards
// go without reading their gone models (no "TypeError ... of null").
TEST_F(LutStripTest, AReloadReplacesTheCardsQuietly) {
    addLut("Warm", true);
    addLut("Cool");
    ASSERT_TRUE(reloadStore());
    LutGalleryViewModel model(*store, caches.previews.get(), samplePhoto(150, 100), defaults);
    model.setShowCursor(true);
    // Opened before the QML is loaded, so messages from building the cards are caught as well as
    // those from the reloads.
    test::QtMessageLog log;
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.Luts
Rectangle {
    color: "black"
    required property LutGalleryViewModel gallery
    LutGalleryFake { x: 8; y: 120; viewModel: gallery; maxImageHeight: 120; containerWidth: 374 }
})",
                     {{"gallery", QVariant::fromValue(&model)}}));
    ASSERT_TRUE(waitFor([&] { return findItem("lutCard_1", false) != nullptr; }));
    for (int reload = 0; reload < 3; ++reload) {
        const QString before = model.id();
        model.reload();
        // The model takes a new id with each reload, which serves as the sign that the new list
        // has arrived even though its content is the same.
        ASSERT_TRUE(waitFor([&] { return model.id() != before; }));
        // Gives the window a frame with the new cards before the next reload replaces them.
        waitForFrame();
    }
    ASSERT_TRUE(findItem("lutCard_1"));
    EXPECT_EQ(log.matching({"TypeError", "ReferenceError", "Unable to assign"}), std::vector<std::string>{});
}

// A card's menu, open, hides the page under it: the window's picture of the
// menu is the same with the page drawn behind it and with the page gone (the
// style's own menu panel does not draw without a GPU).
TEST_F(LutStripTest, TheCardMenuHidesThePageUnderIt) {
    addLut("Warm", true);
    ASSERT_TRUE(reloadStore());
    LutGalleryViewModel model(*store, caches.previews.get(), samplePhoto(150, 100), defaults);
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.Luts
Rectangle {
    objectName: "page"
    color: "#3a5a7a"
    required property LutGalleryViewModel gallery
    LutGalleryFake { x: 8; y: 120; viewModel: gallery; maxImageHeight: 120; containerWidth: 374 }
})",
                     {{"gallery", QVariant::fromValue(&model)}}));
    ASSERT_TRUE(waitFor([&] { return findItem("lutCardMenuButton_0", false) != nullptr; }));
    waitForStill();
    click("lutCardMenuButton_0");
    // Looked up as an object because a menu is a popup and not an item in the window's tree.
    QObject* menu = findObject("lutCardMenu_0");
    ASSERT_TRUE(waitFor([&] { return menu->property("opened").toBool(); }));
    waitForStill();
    const QImage drawnOver = grabPopupPanel(menu);
    ASSERT_FALSE(drawnOver.isNull());
    screenshot("strip-card-menu-open");
    // The page is made transparent and not removed, so the card and its open menu stay alive for
    // the second picture.
    findItem("page")->setOpacity(0);
    waitForStill();
    // If the menu had closed, the comparison below would say nothing about it.
    EXPECT_TRUE(menu->property("opened").toBool());
    EXPECT_TRUE(sameCoveringPanel(drawnOver, grabPopupPanel(menu))) << "the page shows through the menu";
}

} // namespace
} // namespace velisto::test

#include "Services/Luts/Views/VelistoStoreObject.h"

namespace velisto::test {
namespace {

class StoreObjectTest : public LutViewsTest {};

// The favourite is set, and its effects are read at once without waiting; only the library reload
// at the end is asynchronous.
TEST_F(StoreObjectTest, ForwardsEventsAndFavourites) {
    const auto lut = addLut("a");
    VelistoStoreObject face(*store);
    QSignalSpy reloaded(&face, &VelistoStoreObject::reloaded);
    QSignalSpy library(&face, &VelistoStoreObject::libraryChanged);
    QSignalSpy batch(&face, &VelistoStoreObject::batchEditEnabledChanged);
    face.setFavorite(QString::fromStdString(lut.string()), false);
    EXPECT_TRUE(face.isFavorite(QString::fromStdString(lut.string())));
    // The list holds file names, not the full path that was passed in.
    EXPECT_EQ(face.favLuts(), QStringList{"a.cube"});
    EXPECT_EQ(reloaded.count(), 1);
    EXPECT_GE(library.count(), 1);
    face.setBatchEditEnabled(true);
    face.setBatchEditEnabled(true);
    EXPECT_EQ(batch.count(), 1) << "only real changes";
    face.reload();
    // The count includes the signal from the favourite, so the reload is the second one.
    EXPECT_TRUE(waitFor([&] { return reloaded.count() == 2; }, 20000));
    EXPECT_FALSE(face.lutFolderMenu().isEmpty());
}

} // namespace
} // namespace velisto::test
