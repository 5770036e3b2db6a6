/*
 * A LutPicker is driven here without any QML, over the fixture's store and thumbnail cache, while
 * the stack, the stacking switch and the colour space are plain fields it reaches through
 * callbacks. Choosing a LUT queues a PendingLoad instead of loading it, and answer() completes
 * that load later, so a test decides which load ends first and whether it succeeds. Tests add LUT
 * files before calling appear(), because folderLut() searches just the folder the picker shows.
 * Results are then read from the bound record, the list of editing reports and the picker's own
 * getters.
 */
#include "Views/LutPicker/LutPicker.h"

#include "Platform/UI/TipsStore.h"
#include "Services/Luts/Views/LutViewsTestSupport.h"
#include "Views/LutPicker/LUTSortMenuModel.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velisto::test {
namespace {

namespace fs = std::filesystem;

// The picker over a real store and library; loads are answered by the test
// (through the real loaded-LUT store), in the order it chooses.
class LutPickerTest : public LutViewsTest {
protected:
    // A load the picker has asked for and is still waiting on. Until `done` is called the LUT
    // stays in loadingLuts().
    struct PendingLoad {
        LUTValue lut;
        ColorSpaceId colorSpace;
        LutPicker::LoadDone done;
    };

    void SetUp() override {
        LutViewsTest::SetUp();
        tips = std::make_unique<TipsStore>(makeTempDir("tips") / "tips.json");
    }
    void TearDown() override {
        // The picker goes first because its setHasMultipleLuts callback dereferences `tips`.
        picker.reset();
        tips.reset();
        LutViewsTest::TearDown();
    }

    // Builds a new picker, but does not start it; appear() does that. The callbacks capture the
    // fixture and read its fields when called, so a test can flip `stacking` after the picker
    // exists.
    LutPicker& makePicker() {
        picker = std::make_unique<LutPicker>(LutPicker::Dependencies{
            .store = *store,
            .load =
                [this](const LUTValue& lut, ColorSpaceId colorSpace, LutPicker::LoadDone done) {
                    // Queued without an answer, which keeps the LUT loading for as long as a test
                    // wants.
                    pending.push_back({lut, colorSpace, std::move(done)});
                },
            .stackEnabled = [this] { return stacking; },
            .setHasMultipleLuts =
                [this](bool multiple) {
                    tips->setParameter(TipId::lutSortStack, tipkey::hasMultipleLuts, multiple);
                },
        });
        // The first pair reads and writes `value`, making that field the picker's record. The
        // second callback logs editing reports in order, and the third builds the render
        // configuration afresh on each call.
        picker->setContext(
            {[this] { return value; }, [this](const payload::Luts& v) { value = v; }},
            [this](bool editing) { edits.push_back(editing); },
            [this] {
                // `colorSpace` is the fixture's field here, not the parameter of the load callback
                // above. Its p3 reaches the loads as ColorSpaceId::DisplayP3.
                return LutRenderConfig{caches.details.get(), samplePhoto(), colorSpace};
            });
        return *picker;
    }
    // Opens the picker the way its first appearance does.
    bool appear() {
        makePicker().appeared();
        // The folder is not there as soon as appeared() returns, so a test that skipped this wait
        // could look up LUTs in an empty list.
        return waitFor([&] { return picker->currentLuts().has_value(); });
    }
    LUTValue folderLut(const std::string& name) const {
        for (const LUTValue& lut : picker->folderLuts())
            if (lut.displayName() == name)
                return lut;
        // ADD_FAILURE is used because ASSERT macros need a function returning void. The test goes
        // on with a default LUT and is marked as failed.
        ADD_FAILURE() << "no LUT " << name;
        return {};
    }
    // Answers the pending load of `name`: through the real store, or `error`.
    void answer(const std::string& name, std::optional<Error> error = std::nullopt) {
        // With two pending loads of the same name, the one queued first is answered.
        const auto found = std::ranges::find_if(
            pending, [&](const PendingLoad& load) { return load.lut.displayName() == name; });
        // A failed ASSERT leaves this helper, not the calling test.
        ASSERT_NE(found, pending.end()) << "no load of " << name;
        // The load is moved out and erased before `done` runs, so a load queued from inside `done`
        // cannot invalidate `found`.
        PendingLoad load = std::move(*found);
        pending.erase(found);
        if (error)
            load.done(std::unexpected(*error));
        else
            load.done(lutsStore->load(load.lut, nullptr, load.colorSpace));
    }
    // Names in stack order, with a LUT that was stacked twice appearing twice.
    std::vector<std::string> stackNames() const {
        std::vector<std::string> names;
        for (const auto& entry : value.luts)
            names.push_back(entry.lut.displayName());
        return names;
    }
    // Links a tree with one LUT at each of three levels: Looks/top, Looks/Film/film and
    // Looks/Film/Deep/deep. A listing of the whole root therefore has 3 entries, while Film has
    // one LUT of its own.
    fs::path linkedLooks() {
        const fs::path root = makeTempDir("linked") / "Looks";
        fs::create_directories(root / "Film" / "Deep");
        std::ofstream(root / "top.cube") << cubeText();
        std::ofstream(root / "Film" / "film.cube") << cubeText(true);
        std::ofstream(root / "Film" / "Deep" / "deep.cube") << cubeText(true);
        std::optional<Expected<FolderSyncResult>> linked;
        store->addLinkedLutFolder(root, [&](Expected<FolderSyncResult> result) { linked = result; });
        // Both the callback and the store's folder list are awaited, since callers read
        // linkedSourceFolders() straight afterwards.
        EXPECT_TRUE(
            waitFor([&] { return linked.has_value() && !store->linkedSourceFolders().value().empty(); }));
        // The first operand guards the dereference in case the wait timed out.
        EXPECT_TRUE(linked && *linked);
        return root;
    }

    // The record behind the picker's binding. Tests also write to it directly to set up a stack.
    payload::Luts value;
    // One element per editing report, in order. Tests clear it just before the action they
    // measure.
    std::vector<bool> edits;
    bool stacking = true;
    ColorSpaceType colorSpace = ColorSpaceType::p3;
    std::vector<PendingLoad> pending;
    std::unique_ptr<TipsStore> tips;
    std::unique_ptr<LutPicker> picker;
};

TEST_F(LutPickerTest, OpensOnTheUserFolderAndApplyingFollowsTheTable) {
    addLut("Warm", true);
    addLut("Cold");
    ASSERT_TRUE(appear());
    EXPECT_EQ(picker->currentLuts()->id, kUserLutsFolderID);
    EXPECT_EQ(picker->folderTitle(), picker->currentLuts()->name);
    // Opening the folder also writes to the record: these two flags describe the folder being
    // shown.
    EXPECT_TRUE(value.currentFolderIsUserUploaded && value.currentFolderHasDates);

    // `noLut` is a load that succeeds but delivers an empty value, which is a different path from
    // an error.
    enum class Outcome { success, failure, noLut };
    // `stack`, `editingKept` and `edits` are the state expected after the load ends. With stacking
    // off, a success replaces Cold with Warm, so the edited entry is gone and editing closes. A
    // failure leaves the stack and the editing alone but still reports false once, and an empty
    // result reports nothing.
    const struct {
        bool stacking;
        Outcome outcome;
        std::vector<std::string> stack;
        bool editingKept;
        std::vector<bool> edits;
    } cases[] = {
        {true, Outcome::success, {"Cold", "Warm"}, true, {false}},
        {false, Outcome::success, {"Warm"}, false, {false}},
        {true, Outcome::failure, {"Cold"}, true, {false}},
        {false, Outcome::failure, {"Cold"}, true, {false}},
        {true, Outcome::noLut, {"Cold"}, true, {}},
        {false, Outcome::noLut, {"Cold"}, true, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "stacking " << row.stacking << ", outcome " << int(row.outcome));
        // One LUT applied and being edited before the tap.
        value.luts = {payload::Luts::Data{}};
        value.luts[0].lut = folderLut("Cold");
        // The fresh entry becomes the edited one, whatever the previous row left behind. Had
        // toggling closed the editor instead, the assertion below would stop the test.
        picker->toggleEditing(value.luts[0].id);
        ASSERT_TRUE(picker->editingLutId());
        // Reports made while setting up must not count towards the row's expectation.
        edits.clear();
        stacking = row.stacking;

        picker->handleLutSelection(folderLut("Warm"));
        // Loading LUTs are keyed by file path, not by entry id, because no stack entry exists yet.
        EXPECT_TRUE(picker->loadingLuts().contains(folderLut("Warm").path.string()));
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].colorSpace, ColorSpaceId::DisplayP3) << "loaded in the medium's colour space";
        if (row.outcome == Outcome::failure) {
            // makeError() yields a wrapped error; error() takes out the plain Error that answer()
            // wraps again.
            answer("Warm", makeError("Test.Lut", 1, "Invalid Lookup Table (LUT)", "test").error());
        } else if (row.outcome == Outcome::noLut) {
            // Taken off the queue by hand because answer() can deliver a loaded LUT or an error,
            // but not an empty success.
            PendingLoad load = std::move(pending[0]);
            pending.clear();
            load.done(UniqueLUTValue{});
        } else {
            answer("Warm");
        }
        // The loading mark has to go after each of the three outcomes, or the cell would stay
        // busy.
        EXPECT_TRUE(picker->loadingLuts().empty());
        EXPECT_EQ(stackNames(), row.stack);
        EXPECT_EQ(picker->editingLutId().has_value(), row.editingKept);
        EXPECT_EQ(edits, row.edits);
        if (row.stack.size() == 2) {
            // Entries are addressed by id when they are edited or removed, so two of them must not
            // share one.
            EXPECT_NE(value.luts[0].id, value.luts[1].id);
            EXPECT_DOUBLE_EQ(value.luts[1].intensity.currentValue, 1.0)
                << "a new LUT starts at full strength";
        }
    }
}

TEST_F(LutPickerTest, TapRulesLoadingCellsAndNewestTapWithoutStacking) {
    addLut("A");
    addLut("B");
    ASSERT_TRUE(appear());

    // A second tap on a loading cell starts nothing.
    picker->handleLutSelection(folderLut("A"));
    picker->handleLutSelection(folderLut("A"));
    // The first load is still unanswered, so the repeated tap must leave the queue at one.
    EXPECT_EQ(pending.size(), 1u);
    answer("A");
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"A"}));
    // Once loaded, the same LUT stacks again, as a second entry.
    picker->handleLutSelection(folderLut("A"));
    answer("A");
    ASSERT_EQ(stackNames(), (std::vector<std::string>{"A", "A"}));
    // Same file, yet two ids, so each copy can be edited or removed alone.
    EXPECT_NE(value.luts[0].id, value.luts[1].id);

    // Stacking on: the order in which loads finish.
    value.luts.clear();
    picker->handleLutSelection(folderLut("A"));
    picker->handleLutSelection(folderLut("B"));
    answer("B");
    answer("A");
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"B", "A"}));

    // Stacking off: the last tap wins, whichever load ends last.
    stacking = false;
    // If B ends first, it fills the stack and the late A is dropped. If A ends first, it is
    // dropped at once because B was tapped after it. Both orders leave {B}.
    for (const bool lastTappedFinishesFirst : {true, false}) {
        value.luts.clear();
        edits.clear();
        picker->handleLutSelection(folderLut("A"));
        picker->handleLutSelection(folderLut("B"));
        if (lastTappedFinishesFirst) {
            answer("B");
            answer("A");
        } else {
            answer("A");
            answer("B");
        }
        EXPECT_EQ(stackNames(), (std::vector<std::string>{"B"})) << lastTappedFinishesFirst;
        // The dropped load makes no report of its own.
        EXPECT_EQ(edits, (std::vector<bool>{false})) << "one stack change, one report";
        // A dropped load still has to clear its loading mark.
        EXPECT_TRUE(picker->loadingLuts().empty());
    }
}

TEST_F(LutPickerTest, RemovingAndEditingWorkByEntryId) {
    addLut("A");
    addLut("B");
    addLut("C");
    ASSERT_TRUE(appear());
    for (const char* name : {"A", "A", "B", "C"}) {
        picker->handleLutSelection(folderLut(name));
        answer(name);
    }
    ASSERT_EQ(stackNames(), (std::vector<std::string>{"A", "A", "B", "C"}));
    // The ids are copied now because the indexes shift as entries are removed: `c` starts at index
    // 3 and moves to 2 once the first A is gone.
    const std::string firstA = value.luts[0].id, secondA = value.luts[1].id, c = value.luts[3].id;

    // The intensity row edits the entry it was opened for, also after an
    // entry before it went.
    picker->toggleEditing(c);
    // Taken while `c` is at index 3 and kept across the removals below, to show that it follows
    // the entry rather than the position.
    const Binding<SliderConfig> intensity = picker->intensityBinding();
    edits.clear();
    picker->removeLut(firstA);
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(value.luts[0].id, secondA) << "only the chosen entry of the file goes";
    // Removing an entry reports false even though the edited entry, `c`, is still in the stack.
    EXPECT_EQ(edits, (std::vector<bool>{false}));
    SliderConfig lowered = intensity.get();
    lowered.currentValue = 0.4;
    intensity.set(lowered);
    // Index 2 is where `c` sits now. A binding tied to the old index 3 would have missed it.
    EXPECT_DOUBLE_EQ(value.luts[2].intensity.currentValue, 0.4);
    EXPECT_DOUBLE_EQ(value.luts[1].intensity.currentValue, 1.0);

    // "Edit" on the edited chip closes it; removing the edited entry does too.
    picker->toggleEditing(c);
    // `c` was still being edited after the other entry went, so this toggle closes it. The next
    // one opens it again for the removal.
    EXPECT_FALSE(picker->editingLutId());
    picker->toggleEditing(c);
    picker->removeLut(c);
    EXPECT_FALSE(picker->editingLutId());
    EXPECT_FALSE(picker->editingEntry());
    intensity.set(lowered);
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"A", "B"}))
        << "a write after the entry went does nothing";
}

TEST_F(LutPickerTest, LinkedFoldersMenusTitlesAndTheVanishedFolderFallback) {
    addLut("Mine");
    linkedLooks();
    ASSERT_TRUE(appear());
    // Copies, so the ids and paths stay usable after the link has been removed from the store.
    const VSModels::LUTFolder root = store->linkedSourceFolders().value()[0];
    const VSModels::LUTFolder film = root.folders.at(0);
    ASSERT_EQ(film.name, "Film");

    // The flag tells the two menus apart: false for a choice in the folder menu, true for one in
    // the LUT menu. The first field is a folder id in one case and a LUT's path in the other.
    picker->handleMenuSelection({film.id, film.name, std::nullopt}, false);
    // A subfolder's title carries its parent's name, while the root's title is its name alone.
    EXPECT_EQ(picker->folderTitle(), "Looks/Film");
    EXPECT_EQ(picker->lutMenu().back().asItem()->text, "LUTs in: Looks/Film");
    picker->handleMenuSelection({root.id, root.name, std::nullopt}, false);
    EXPECT_EQ(picker->folderTitle(), "Looks");
    // top, film and deep make three.
    EXPECT_EQ(picker->folderLuts().size(), 3u) << "a linked root lists its whole tree";

    // A LUT two folders down, chosen in the LUT menu.
    const std::string menuID = picker->reloadMenuID();
    const LUTValue deep = film.folders.at(0).luts.at(0);
    picker->handleMenuSelection({deep.path.string(), "deep", std::nullopt}, true);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].lut.path, deep.path);
    EXPECT_NE(picker->reloadMenuID(), menuID) << "the LUT menu is made again";
    answer("deep");
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"deep"}));
    // An item that names no LUT (an empty subfolder's) changes nothing.
    picker->handleMenuSelection({film.id, film.name, std::nullopt}, true);
    EXPECT_TRUE(pending.empty());
    // Film's id came through the LUT menu, so it must not switch the folder either.
    EXPECT_EQ(picker->folderTitle(), "Looks");
    // A folder id that matches nothing shows no folder.
    picker->handleMenuSelection({"no-such-folder", "x", std::nullopt}, false);
    EXPECT_FALSE(picker->currentLuts());
    EXPECT_EQ(picker->folderTitle(), "Select a Folder");
    EXPECT_TRUE(picker->folderLuts().empty());
    EXPECT_TRUE(picker->lutMenu().empty());

    // The shown folder vanishes: the next reload falls back to the user's own.
    picker->handleMenuSelection({film.id, film.name, std::nullopt}, false);
    std::optional<Expected<void>> removed;
    // The removal finishes later, through the callback. The reload signal is sent after it, when
    // the folder is really gone from the store.
    store->removeLinkedLutFolder(*root.sourceID, [&](Expected<void> result) { removed = result; });
    ASSERT_TRUE(waitFor([&] { return removed.has_value(); }));
    ASSERT_TRUE(*removed);
    store->onReload.send();
    ASSERT_TRUE(
        waitFor([&] { return picker->currentLuts() && picker->currentLuts()->id == kUserLutsFolderID; }));
    // "deep" came from the folder that vanished, and its entry survives the fallback.
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"deep"})) << "the stack stays";
}

TEST_F(LutPickerTest, ANewMediumClearsTheThumbnailCacheAndKeepsTheStack) {
    addLut("A");
    ASSERT_TRUE(appear());
    picker->handleLutSelection(folderLut("A"));
    answer("A");
    // A rendered thumbnail in the editor's cache.
    std::optional<Expected<fs::path>> rendered;
    caches.details->loadPreview(folderLut("A"), "test", samplePhoto(),
                                [&](Expected<fs::path> file) { rendered = file; });
    // The file has to exist before the medium changes, otherwise the later check that it is gone
    // would prove nothing.
    ASSERT_TRUE(waitFor([&] { return rendered.has_value(); }));
    ASSERT_TRUE(*rendered);
    ASSERT_TRUE(fs::exists(**rendered));

    // Both values are read before the signal, to compare with afterwards.
    const std::uint64_t generation = picker->thumbnailGeneration();
    const std::string menuID = picker->reloadMenuID();
    store->onMediaChanged.send();
    ASSERT_TRUE(waitFor([&] { return picker->thumbnailGeneration() != generation; }));
    // No further wait here: once the generation has moved, the old file must already be gone.
    EXPECT_FALSE(fs::exists(**rendered));
    EXPECT_NE(picker->reloadMenuID(), menuID);
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"A"}));
}

TEST_F(LutPickerTest, TheSortTipShowsOnceWithTwoLutsAndNeverAgain) {
    addLut("Only");
    ASSERT_TRUE(appear());
    // Opening the folder with one LUT must leave the tip ineligible.
    EXPECT_FALSE(tips->isEligible(TipId::lutSortStack)) << "one LUT: nothing to sort";
    addLut("Second");
    // The picker is already open, so the new file needs a reload of the store before the folder
    // can list it.
    ASSERT_TRUE(reloadStore());
    // Going to another folder and back opens the user folder anew, now with two LUTs.
    picker->handleMenuSelection({kFavoriteLutsFolderID, "Favorites", std::nullopt}, false);
    picker->handleMenuSelection({kUserLutsFolderID, "Mine", std::nullopt}, false);
    ASSERT_EQ(picker->folderLuts().size(), 2u);
    EXPECT_TRUE(tips->isEligible(TipId::lutSortStack));

    // Shown, then closed through the sort menu.
    tips->tipShown("LUTSortStackTip");
    // The menu model works on the same tips store as the picker, so its dismissal counts for the
    // tip checked below.
    LUTSortMenuModel menu(tips.get());
    menu.tipDismissed();
    tips->tipClosed("LUTSortStackTip");
    picker->handleMenuSelection({kFavoriteLutsFolderID, "Favorites", std::nullopt}, false);
    picker->handleMenuSelection({kUserLutsFolderID, "Mine", std::nullopt}, false);
    // The parameter is still true, so it is the dismissal, not the LUT count, that keeps the tip
    // from showing again.
    EXPECT_TRUE(tips->parameter(TipId::lutSortStack, tipkey::hasMultipleLuts));
    EXPECT_FALSE(tips->isEligible(TipId::lutSortStack));
}

} // namespace
} // namespace velisto::test
