/*
 * Checks the arithmetic of the LUT gallery's height, the menu built from a folder tree, and the
 * sync flow for linked folders. The flow tests run on a fake library that stores each callback the
 * flow hands it, so a test first makes a request, then answers it by calling the stored callback,
 * and reads flow.state() and the recorded show calls around that moment. Time moves only through a
 * ManualDispatcher, which makes the expiry of messages exact to the millisecond.
 */
#include "Features/Dashboard/Home/LinkedFolderSync.h"

#include "TuCommon/ManualDispatcher.h"

#include <gtest/gtest.h>

#include <map>

namespace velisto {
namespace {

using namespace std::chrono_literals;

// The arguments are the available width, the number of LUTs and the photo's width and height. A
// card is 220 high at most and the gallery adds 40, which gives the recurring 260.
TEST(GalleryHeightTest, ShrinksWithManyLutsButNeverBelowTheMinimum) {
    EXPECT_DOUBLE_EQ(galleryHeight(0, 10, 3, 2), 260) << "not measured yet";
    EXPECT_DOUBLE_EQ(galleryHeight(10, 10, 3, 2), 260);
    // A single 3:2 card is 330 wide at full height. That is more than the 326 left if 358 loses
    // the same 32 points as the 600 below, yet the height stays at 260.
    EXPECT_DOUBLE_EQ(galleryHeight(358, 1, 3, 2), 260) << "one LUT";
    // Two 3:2 cards on 600 points: 220 * 1.5 * 2 = 660 natural, 568 available.
    EXPECT_NEAR(galleryHeight(600, 2, 3, 2), 220 * 568.0 / 660 + 40, 1e-9);
    // Thirty cards would be 9900 wide at full height, so fitting them all would squeeze each to a
    // few points; the card height stops at 140 instead.
    EXPECT_DOUBLE_EQ(galleryHeight(358, 30, 3, 2), 180) << "never below 140 + 40";
    EXPECT_DOUBLE_EQ(galleryHeight(2000, 2, 3, 2), 260) << "room enough";
    EXPECT_DOUBLE_EQ(galleryHeight(358, 2, 0, 0), 260) << "no photo: zero width fits";
}

// Leaves sourceID and isLinkedSource at their defaults; the menu tests don't need them, and
// addFolder in the fixture fills them in.
VSModels::LUTFolder folder(std::string id, std::string name,
                           std::vector<VSModels::LUTFolder> subfolders = {}) {
    VSModels::LUTFolder made;
    made.id = std::move(id);
    made.name = std::move(name);
    made.folders = std::move(subfolders);
    return made;
}

TEST(LinkedMenuEntryTest, NestedTreesWithSameNamedFoldersStayApart) {
    const auto tree =
        folder("root", "Film", {folder("a", "Kodak", {folder("a1", "Warm")}), folder("b", "Kodak")});
    const MenuContent entry = linkedMenuEntry(tree);
    // Points into entry, so entry has to stay alive for as long as root, first and second are
    // used.
    const auto* root = entry.asSubmenu();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->id, "root");
    EXPECT_EQ(root->text, "Film");
    // Four entries: the folder's own item, a divider, then one entry for each of the two
    // subfolders in their given order.
    ASSERT_EQ(root->content.size(), 4u);
    EXPECT_EQ(root->content[0].asItem()->id, "root") << "the folder itself comes first";
    EXPECT_TRUE(root->content[1].isDivider());
    const auto* first = root->content[2].asSubmenu();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, "a");
    // The nested submenu has the same layout, so index 2 is its first subfolder, after its own
    // item and the divider.
    EXPECT_EQ(first->content[2].asItem()->id, "a1");
    // The second Kodak has no subfolders and therefore becomes a plain item; only its id tells it
    // from the first.
    const auto* second = root->content[3].asItem();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->id, "b");
    EXPECT_EQ(second->text, "Kodak");
    EXPECT_EQ(second->systemImage, "folder");

    const MenuContent leaf = linkedMenuEntry(folder("x", "Solo"));
    ASSERT_TRUE(leaf.asItem());
    // Dividers get fresh ids, so two submenus never share one.
    EXPECT_NE(linkedMenuEntry(tree).asSubmenu()->content[1].id(), root->content[1].id());
}

// A store and loader of scripted answers, answered when the test says.
struct FakeLibrary {
    // Filled when the flow calls the operation and not cleared once answered, so a test that makes
    // a second request resets it first if it wants to be sure which callback it holds.
    std::optional<LinkedFolderSyncFlow::Answer<FolderSyncPreview>> pendingPreview;
    std::optional<LinkedFolderSyncFlow::Answer<FolderSyncResult>> pendingSync;
    // Empty both before any sync and after a sync without a selection; pendingSync tells the two
    // apart.
    std::optional<FolderSyncSelection> syncedSelection;
    std::optional<LinkedFolderSyncFlow::Answer<void>> pendingRemove;
    std::map<std::string, VSModels::LUTFolder> folders;
    std::optional<std::string> shown;
    // Every id passed to show, in order; an empty entry means no linked folder is shown any more.
    std::vector<std::optional<std::string>> shows;

    // The lambdas capture this, so the library must outlive the flow and must not be moved.
    LinkedFolderSyncFlow::Operations operations() {
        return {
            .preview = [this](const std::string&, auto answer) { pendingPreview = std::move(answer); },
            .sync =
                [this](const std::string&, const std::optional<FolderSyncSelection>& selection, auto answer) {
                    syncedSelection = selection;
                    pendingSync = std::move(answer);
                },
            .remove = [this](const std::string&, auto answer) { pendingRemove = std::move(answer); },
            .folder = [this](const std::string& id) -> std::optional<VSModels::LUTFolder> {
                if (auto found = folders.find(id); found != folders.end())
                    return found->second;
                return std::nullopt;
            },
            .shownLinkedFolderID = [this] { return shown; },
            .show =
                [this](const std::optional<std::string>& id) {
                    shown = id;
                    shows.push_back(id);
                },
        };
    }
};

class LinkedFolderSyncFlowTest : public ::testing::Test {
protected:
    // A folder whose id equals its source id is the linked root: ("S", "S") is a source, ("sub",
    // "S") is a folder below it. The comparison reads made.sourceID because the parameter has been
    // moved from by then.
    void addFolder(std::string id, std::string sourceID) {
        auto made = folder(id, id);
        made.sourceID = std::move(sourceID);
        made.isLinkedSource = made.sourceID == id;
        library.folders[id] = made;
    }
    FolderSyncPreview previewWith(std::vector<std::string> added, std::vector<std::string> deleted) {
        FolderSyncPreview preview{"S", {}, {}};
        for (auto& path : added)
            preview.added.push_back({path, path});
        for (auto& path : deleted)
            preview.deleted.push_back({path, path});
        return preview;
    }

    // The flow is declared last because it is built from the other two and must be destroyed
    // before them.
    ManualDispatcher dispatcher;
    FakeLibrary library;
    LinkedFolderSyncFlow flow{library.operations(), &dispatcher};
};

TEST_F(LinkedFolderSyncFlowTest, ReviewStartsWithEveryNewFileAndKeepsAShownSubfolder) {
    addFolder("S", "S");
    addFolder("sub", "S");
    library.shown = "sub";
    flow.requestSync("S");
    EXPECT_EQ(flow.state().syncingSourceID, "S");
    flow.requestSync("S"); // disabled while one runs
    ASSERT_TRUE(library.pendingPreview);

    (*library.pendingPreview)(previewWith({"new/a.cube", "b.cube"}, {"gone.cube"}));
    EXPECT_FALSE(flow.state().syncingSourceID);
    ASSERT_TRUE(flow.state().preview);
    EXPECT_EQ(flow.state().previewSourceID, "S");
    // New files start selected and deletions start unselected, so confirming without a toggle
    // removes nothing.
    EXPECT_EQ(flow.state().selectedAddedPaths, (std::set<std::string>{"new/a.cube", "b.cube"}));
    EXPECT_TRUE(flow.state().selectedDeletedPaths.empty());

    flow.toggleAdded("b.cube");
    flow.toggleDeleted("gone.cube");
    flow.confirmReview();
    EXPECT_FALSE(flow.state().preview) << "the sheet closes first";
    EXPECT_EQ(flow.state().syncingSourceID, "S");
    ASSERT_TRUE(library.syncedSelection);
    EXPECT_EQ(library.syncedSelection->addedPaths, (std::set<std::string>{"new/a.cube"}));
    EXPECT_EQ(library.syncedSelection->deletedPaths, (std::set<std::string>{"gone.cube"}));

    (*library.pendingSync)(FolderSyncResult{1, 0, 3, 0, 1, "S"});
    EXPECT_FALSE(flow.state().syncingSourceID);
    // Of the five numbers in the result, the message uses the first, second, third and fifth.
    EXPECT_EQ(flow.state().resultMessage, "Added 1, Updated 0, Unchanged 3, Removed 1");
    ASSERT_EQ(library.shows.size(), 1u);
    EXPECT_EQ(library.shows[0], "sub") << "the subfolder survived the sync";
}

TEST_F(LinkedFolderSyncFlowTest, NoChangesApplyAtOnceAndAVanishedSubfolderShowsTheRoot) {
    addFolder("S", "S");
    library.shown = "sub"; // removed by the sync: not in the store
    flow.requestSync("S");
    (*library.pendingPreview)(previewWith({}, {}));
    EXPECT_FALSE(flow.state().preview) << "no sheet";
    ASSERT_TRUE(library.pendingSync);
    // Without a review there is no selection to pass on, so the sync gets an empty optional and
    // not two empty sets.
    EXPECT_FALSE(library.syncedSelection);
    (*library.pendingSync)(FolderSyncResult{0, 0, 2, 0, 0, "S"});
    EXPECT_EQ(library.shows.back(), "S");
}

TEST_F(LinkedFolderSyncFlowTest, CancellingAppliesNothingAndFailuresClearTheSpinner) {
    flow.requestSync("S");
    (*library.pendingPreview)(previewWith({"a.cube"}, {}));
    flow.cancelReview();
    EXPECT_FALSE(flow.state().preview);
    EXPECT_FALSE(library.pendingSync);
    flow.confirmReview(); // nothing pending: nothing happens
    EXPECT_FALSE(library.pendingSync);

    // Drops the callback of the cancelled review, so the failure below can only go to the second
    // request.
    library.pendingPreview.reset();
    flow.requestSync("S");
    (*library.pendingPreview)(std::unexpected(Error{"Test", 1, "The folder is gone."}));
    EXPECT_FALSE(flow.state().syncingSourceID);
    EXPECT_FALSE(flow.state().preview);
    EXPECT_EQ(flow.state().resultMessage, "The folder is gone.");
}

TEST_F(LinkedFolderSyncFlowTest, RemovalNamesTheSourceAndLeavesItsShelf) {
    addFolder("S", "S");
    library.shown = "S";
    flow.askToRemove("S", "Film Looks");
    EXPECT_EQ(flow.state().pendingRemoveLinkedSourceID, "S");
    flow.cancelRemoval();
    EXPECT_FALSE(flow.state().pendingRemoveLinkedSourceID);
    EXPECT_TRUE(flow.state().pendingRemoveLinkedSourceName.empty());
    flow.confirmRemoval(); // nothing pending
    EXPECT_FALSE(library.pendingRemove);

    flow.askToRemove("S", "Film Looks");
    flow.confirmRemoval();
    EXPECT_EQ(flow.state().syncingSourceID, "S");
    // The folder leaves the library before the answer arrives, so a lookup during the answer finds
    // nothing.
    library.folders.erase("S");
    (*library.pendingRemove)({});
    EXPECT_EQ(library.shows.back(), std::nullopt) << "back to the user's LUTs";
    EXPECT_EQ(flow.state().resultMessage, "Removed linked folder: Film Looks");
    EXPECT_FALSE(flow.state().syncingSourceID);
}

// On the test's clock, "first" is due to expire at 3000 ms and "second", shown at 2000 ms, at 5000
// ms. The steps read the state at 3500, 4999 and 5000 ms.
TEST_F(LinkedFolderSyncFlowTest, AMessageLastsThreeSecondsAndANewerOneKeepsItsOwn) {
    flow.showMessage("first");
    dispatcher.advance(2000ms);
    flow.showMessage("second");
    dispatcher.advance(1500ms); // the first timer fires: not its token
    EXPECT_EQ(flow.state().resultMessage, "second");
    dispatcher.advance(1499ms);
    EXPECT_EQ(flow.state().resultMessage, "second");
    dispatcher.advance(1ms);
    EXPECT_FALSE(flow.state().resultMessage);

    flow.showMessage("third");
    flow.clearMessage(); // a shelf switch
    EXPECT_FALSE(flow.state().resultMessage);
}

} // namespace
} // namespace velisto
