/*
 * Checks the list of LUTs applied to a picture: adding from a folder, editing the intensity of one
 * row and removing rows. The list works on the filters held by the editor's render controller.
 * Loading a LUT is asynchronous, and its result arrives only when the test runs the dispatcher, so
 * the tests pump after starting a load. Rows are addressed by position, since the same LUT may
 * stand in the stack several times.
 */
#include "Views/ClassicLuts/LutFiltersList.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Services/Luts/LutFileReader.h"
#include "TuCommon/ManualDispatcher.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace velisto {
namespace {

// The LUT list over a real editor and real LUT files; the editor's main
// thread is a ManualDispatcher the test drives while its worker loads.
class LutFiltersListTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = test::makeTempDir("lutlist");
        lutsStore = std::make_shared<LoadedLutsStore>(lutFileReader());
        VideoControllerViewModel::Medium medium;
        medium.id = "photo";
        medium.url = folder / "none.png";
        VideoControllerViewModel::Dependencies dependencies;
        dependencies.dispatcher = &dispatcher;
        dependencies.lutsStore = lutsStore;
        editor = VideoControllerViewModel::create({medium}, 0, dependencies);
        list = std::make_unique<LutFiltersList>(
            *editor, lutsStore, [this] { ++changes; },
            [this](const std::string& id) { startedEdits.push_back(id); });
        a = writeLut("a", false);
        b = writeLut("b", true);
    }
    // The list was built on a reference to the editor and has to go first. What is still queued
    // runs last, while the dispatcher member exists.
    void TearDown() override {
        list.reset();
        editor.reset();
        dispatcher.runReady();
    }

    // Writes a 2 x 2 x 2 cube, either the identity or its inverse. Red changes fastest in the
    // .cube format, so it takes the lowest bit of i: i = 1 is written as 1 0 0, or inverted as 0 1
    // 1.
    LUTValue writeLut(const std::string& name, bool invert) {
        std::string text = "LUT_3D_SIZE 2\n";
        for (int i = 0; i < 8; ++i) {
            const int r = i & 1, g = (i >> 1) & 1, bl = (i >> 2) & 1;
            text += invert ? std::to_string(1 - r) + " " + std::to_string(1 - g) + " " +
                                 std::to_string(1 - bl) + "\n"
                           : std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(bl) + "\n";
        }
        LUTValue lut;
        lut.path = folder / (name + ".cube");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed out.
        std::ofstream(lut.path) << text;
        return lut;
    }
    // Alternates between running queued work and a short sleep that gives the loading worker time.
    // The condition is tested before the deadline, so one that already holds returns at once.
    bool pumpUntil(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            dispatcher.runReady();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Waits both for the loading mark to clear and for the stack to grow by one, so that the next
    // call is not ignored as a tap during a load.
    void apply(const LUTValue& lut) {
        const auto count = luts().size();
        ASSERT_TRUE(list->applyFolderLut(lut));
        ASSERT_TRUE(pumpUntil([&] { return !editor->loadingLUTID() && luts().size() == count + 1; }));
    }
    const std::vector<LUTValue>& luts() const { return editor->renderController().filtersV1().luts; }
    void setLuts(std::vector<LUTValue> stack) {
        Filters filters = editor->renderController().filtersV1();
        filters.luts = std::move(stack);
        editor->renderController().setFiltersV1(std::move(filters));
    }

    std::filesystem::path folder;
    ManualDispatcher dispatcher;
    std::shared_ptr<LoadedLutsStore> lutsStore;
    std::shared_ptr<VideoControllerViewModel> editor;
    std::unique_ptr<LutFiltersList> list;
    LUTValue a, b;
    int changes = 0;
    std::vector<std::string> startedEdits;
};

TEST_F(LutFiltersListTest, TheSameLutTwiceGivesTwoRowsWithDistinctIds) {
    EXPECT_FALSE(list->selected());
    apply(a);
    EXPECT_TRUE(list->selected()) << "the applied section shows with the first LUT";
    apply(a);
    const auto rows = list->appliedRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].rowID, rows[1].rowID);
    EXPECT_EQ(rows[0].entry.lut.id, rows[1].entry.lut.id) << "one loaded entry";
    // The position is appended to the entry's id, which is what tells two rows of one LUT apart.
    EXPECT_EQ(rows[1].rowID, rows[1].entry.id + "1");
}

TEST_F(LutFiltersListTest, TapsAreIgnoredWhileALutLoadsEvenTwoInOneTurn) {
    const auto steps = editor->renderController().filtersHistory().size();
    ASSERT_TRUE(list->applyFolderLut(a));
    EXPECT_EQ(editor->loadingLUTID(), a.id()) << "marked before the call returns";
    EXPECT_FALSE(list->applyFolderLut(a)) << "the second tap of the same turn";
    EXPECT_FALSE(list->applyFolderLut(b));
    ASSERT_TRUE(pumpUntil([&] { return !editor->loadingLUTID(); }));
    dispatcher.runReady();
    EXPECT_EQ(luts().size(), 1u) << "one load, one LUT";
    EXPECT_EQ(editor->renderController().filtersHistory().size(), steps + 1) << "one undo step for it";
}

TEST_F(LutFiltersListTest, TheSliderShowsOnlyWhileTheEditedPositionHoldsTheEditedLut) {
    apply(a);
    apply(b);
    EXPECT_FALSE(list->sliderVisible()) << "nothing edited";
    auto rows = list->appliedRows();
    // The arguments are the row's entry, its position and whether it is being edited now; true
    // ends the editing.
    list->toggleEditing(rows[1].entry, 1, false);
    EXPECT_TRUE(list->sliderVisible());
    EXPECT_EQ(startedEdits, std::vector<std::string>{"editView"});
    EXPECT_TRUE(list->appliedRows()[1].isEditing);
    EXPECT_FALSE(list->appliedRows()[0].isEditing);

    list->toggleEditing(rows[0].entry, 0, false);
    EXPECT_TRUE(list->appliedRows()[0].isEditing) << "Edit on another row moves the editing there";
    EXPECT_FALSE(list->appliedRows()[1].isEditing);
    list->toggleEditing(rows[0].entry, 0, true);
    EXPECT_FALSE(list->sliderVisible()) << "Edit on the edited row ends it";

    list->toggleEditing(rows[1].entry, 1, false);
    // Editing stands on position 1 with b. The stack keeps two entries, but that position now
    // holds a.
    setLuts({a, a});
    EXPECT_FALSE(list->sliderVisible()) << "the position now holds a different LUT";
    setLuts({a});
    EXPECT_FALSE(list->sliderVisible()) << "the position lies past the list";
    EXPECT_EQ(list->sliderValue(), 1.0) << "a gone position reads 1.0";
}

TEST_F(LutFiltersListTest, IntensityWritesOnlyAnExistingPositionAndAlwaysReports) {
    apply(a);
    const auto id = editor->renderController().filtersID();
    list->setIntensity(0.4, 0);
    EXPECT_EQ(luts()[0].intensity, 0.4);
    EXPECT_NE(editor->renderController().filtersID(), id);
    EXPECT_EQ(changes, 1);

    const Filters before = editor->renderController().filtersV1();
    // Past the end, negative and absent: none of them may write, yet each reports once, which
    // takes the count from 1 to 4.
    for (const std::optional<int> index :
         {std::optional<int>(5), std::optional<int>(-1), std::optional<int>()})
        list->setIntensity(0.9, index);
    EXPECT_TRUE(editor->renderController().filtersV1() == before) << "nothing written";
    EXPECT_EQ(changes, 4) << "onChange in every case";
}

TEST_F(LutFiltersListTest, ARemovalAtOrBeforeTheEditedRowEndsTheEditing) {
    const struct {
        const char* name;
        int removed;
        bool keepsEditing;
    } cases[] = {{"before", 0, false}, {"at", 1, false}, {"after", 2, true}};
    for (const auto& c : cases) {
        // The stack becomes a, b, b with position 1 edited. Removing position 0 leaves b, b, so
        // position 1 holds an equal LUT again, and only ending the editing keeps the slider from
        // moving to that copy.
        setLuts({});
        apply(a);
        apply(b);
        apply(b);
        auto rows = list->appliedRows();
        list->toggleEditing(rows[1].entry, 1, false);
        list->removeLut(rows[static_cast<std::size_t>(c.removed)].entry, c.removed);
        ASSERT_TRUE(pumpUntil([&] { return luts().size() == 2; })) << c.name;
        EXPECT_EQ(list->editIDIndex().has_value(), c.keepsEditing) << c.name;
        EXPECT_EQ(list->sliderVisible(), c.keepsEditing)
            << c.name << ": the slider never moves on to the copy that took the position";
        // Editing is ended by hand so that the next case does not start with an edited row.
        if (c.keepsEditing)
            list->toggleEditing(rows[1].entry, 1, true);
    }
    auto rows = list->appliedRows();
    list->removeLut(rows[0].entry, 0);
    // The rows are read afresh, because the first removal shifts the positions.
    list->removeLut(list->appliedRows()[0].entry, 0);
    ASSERT_TRUE(pumpUntil([&] { return luts().empty(); }));
    EXPECT_FALSE(list->selected()) << "the applied section goes with the last LUT";
}

} // namespace
} // namespace velisto
