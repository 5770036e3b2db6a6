/*
 * Checks the dashboard's logic without a QML scene: sort orders and the stored sort choice, the
 * mock and the live project list, waterfall geometry, display texts, and the emptying of a
 * temporary folder. Small builders turn whole-second dates into list entries and reduce a list to
 * its ids, so that orders can be compared directly. The live-list tests work on process-wide state
 * (the shared store, the settings, the main dispatcher) and pump a ManualDispatcher by hand to
 * receive what worker threads post. The cleanup tests run on real files and links under a test
 * directory.
 */
#include "Features/Dashboard/Home/DashboardTexts.h"
#include "Features/Dashboard/Home/ProjectSort.h"
#include "Features/Dashboard/Home/ProjectsViewModel.h"
#include "Features/Dashboard/Home/TempMediaCleanup.h"
#include "Features/Dashboard/Home/WaterfallLayout.h"
#include "Features/Dashboard/MockProjectsViewModel.h"
#include "Services/Projects/ProjectStore.h"
#include "Services/Store/VelistoStore.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/ManualDispatcher.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <thread>

namespace velisto {
namespace {

using namespace std::chrono_literals;

// Dates are seconds after json::Date's zero value, so small integers are enough to set an order,
// and equal integers make a tie.
ProjectListEntry project(std::string id, std::string name, int created, int updated,
                         MediaAvailability availability = MediaAvailability::available) {
    ProjectListEntry entry;
    entry.project.id = std::move(id);
    entry.project.name = std::move(name);
    entry.project.createdAt = json::Date{} + std::chrono::seconds(created);
    entry.project.updatedAt = json::Date{} + std::chrono::seconds(updated);
    entry.availability = availability;
    return entry;
}

// Drains the dispatcher until `done` holds (workers post from their threads).
template <class Condition>
bool runUntil(ManualDispatcher& dispatcher, Condition done) {
    // The deadline turns a result that never comes into a failed expectation instead of a hang;
    // the steady clock keeps it independent of wall-clock changes.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Sleeps only when nothing was ready, so a filled queue drains without delay and an empty
        // one does not spin while a worker is still busy.
        if (dispatcher.runReady() == 0)
            std::this_thread::sleep_for(1ms);
    }
    return true;
}

std::vector<std::string> ids(const std::vector<ProjectListEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& entry : entries)
        out.push_back(entry.project.id);
    return out;
}

// Raw values are what the settings hold, so they must survive a round trip, and a stored value
// that does not parse must fall back to editedNewest.
TEST(ProjectSortTest, RawValuesAndUnknownStoredValues) {
    for (ProjectSort sort : kAllProjectSorts)
        EXPECT_EQ(projectSortFromRaw(rawValue(sort)), sort);
    // Near misses on purpose: empty, a trailing space, a wrong capital and a bare prefix. Parsing
    // is exact, with no trimming or case folding.
    for (const char* raw : {"", "editedNewest ", "EditedOldest", "created"}) {
        EXPECT_FALSE(projectSortFromRaw(raw)) << raw;
        AppSettings::projectsSort().setValue(raw);
        EXPECT_EQ(storedProjectSort(), ProjectSort::editedNewest) << raw;
    }
    // A valid value other than the fallback shows that the setting is really read.
    AppSettings::projectsSort().setValue("createdOldest");
    EXPECT_EQ(storedProjectSort(), ProjectSort::createdOldest);
}

TEST(ProjectSortTest, OrdersAreStableOnTheirOneDate) {
    // a and b share updatedAt; c was created first but edited last.
    const std::vector<ProjectListEntry> list{project("a", "A", 20, 50), project("b", "B", 30, 50),
                                             project("c", "C", 10, 90)};
    struct Case {
        ProjectSort sort;
        std::vector<std::string> order;
    };
    // Ties keep the input order in both directions: a and b share 50, so editedNewest gives c, a,
    // b and editedOldest gives a, b, c, not b, a, c. The created dates 20, 30 and 10 have no tie.
    for (const Case& c :
         {Case{ProjectSort::editedNewest, {"c", "a", "b"}}, Case{ProjectSort::editedOldest, {"a", "b", "c"}},
          Case{ProjectSort::createdNewest, {"b", "a", "c"}},
          Case{ProjectSort::createdOldest, {"c", "a", "b"}}}) {
        // sortProjects works in place, so each case starts from a fresh copy; otherwise the order
        // of ties would depend on the case before.
        auto entries = list;
        sortProjects(entries, c.sort);
        EXPECT_EQ(ids(entries), c.order) << rawValue(c.sort);
    }
}

// The list holds id "a" twice, which lets the delete below show that it works by id and not by
// row.
TEST(MockProjectsViewModelTest, DuplicateAndDelete) {
    MockProjectsViewModel viewModel(
        {project("a", "Trip", 1, 2), project("b", "Beach", 3, 4), project("a", "Trip again", 5, 6)});
    int changes = 0;
    viewModel.onProjectsChange = [&] { ++changes; };

    viewModel.duplicate(viewModel.projects()[1].project);
    ASSERT_EQ(viewModel.projects().size(), 4u);
    const ProjectListEntry& copy = viewModel.projects().front();
    // The copy goes to the front with " Copy" added to its name and an id of its own.
    EXPECT_EQ(copy.project.name, "Beach Copy");
    EXPECT_NE(copy.project.id, "b");
    EXPECT_FALSE(copy.project.id.empty());
    // The source has moved from index 1 to 2 because of the insertion at the front; the copy keeps
    // its creation date.
    EXPECT_EQ(copy.project.createdAt, viewModel.projects()[2].project.createdAt);
    EXPECT_EQ(changes, 1);

    // An id that is not in the list is ignored, and no change is announced either.
    ProjectIndexEntry stranger;
    stranger.id = "zzz";
    viewModel.duplicate(stranger);
    EXPECT_EQ(viewModel.projects().size(), 4u);
    EXPECT_EQ(changes, 1);

    // Every row of an id goes; the rest keep their order.
    viewModel.deleteProject("a");
    EXPECT_EQ(ids(viewModel.projects()), (std::vector<std::string>{copy.project.id, "b"}));
    EXPECT_EQ(changes, 2);

    viewModel.setSort(ProjectSort::createdOldest);
    EXPECT_EQ(viewModel.sort(), ProjectSort::createdOldest);
    // Changing the sort also announces a change, since the order on screen may differ.
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(viewModel.imageURL(viewModel.projects()[0].project));
}

TEST(LiveProjectsViewModelTest, ImageURLPrefersPreviewThenThumbnail) {
    LiveProjectsViewModel viewModel(VelistoStore::shared());
    ProjectStore& store = VelistoStore::shared().projectStore();
    ProjectIndexEntry entry;
    entry.id = "P1";
    entry.thumbnailRelativePath = ProjectStore::thumbnailRelativePath("P1");
    // The entry records a thumbnail path, but no such file exists yet: a recorded path alone gives
    // no picture.
    EXPECT_FALSE(viewModel.imageURL(entry));

    auto project = store.projectFileURL("P1"); // makes the folder
    ASSERT_TRUE(project);
    const auto folder = project->parent_path();
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // lookup that follows.
    std::ofstream(folder / ProjectStore::kThumbnailFileName) << "jpeg";
    const auto thumbnail = store.thumbnailURL(entry.thumbnailRelativePath);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(viewModel.imageURL(entry), thumbnail);

    // Both files exist from here on, so the answer shows the preference and not merely what is
    // available.
    std::ofstream(folder / ProjectStore::kPreviewFileName) << "jpeg";
    const auto preview = store.previewURL("P1");
    ASSERT_TRUE(preview);
    EXPECT_EQ(viewModel.imageURL(entry), preview);
}

// The list follows the store's published projects; sorting goes through the
// store and a failed delete reaches its onError and keeps the list.
TEST(LiveProjectsViewModelTest, FollowsTheStoresListAndSendsIntentsToIt) {
    auto dispatcher = std::make_shared<ManualDispatcher>();
    setMainDispatcher(dispatcher);
    VelistoStore& store = VelistoStore::shared();
    std::vector<Error> errors;
    // Declared after the vector it writes to, so the subscription is destroyed first.
    const Subscription errorSubscription =
        store.onError.subscribe([&](const Error& e) { errors.push_back(e); });
    {
        // The inner scope ends the view model before the main dispatcher is taken away below.
        LiveProjectsViewModel viewModel(store);
        int changes = 0;
        viewModel.onProjectsChange = [&] { ++changes; };
        viewModel.reload();
        // The first load announces itself even though the list is empty, and only once the
        // dispatcher has been pumped.
        EXPECT_TRUE(runUntil(*dispatcher, [&] { return changes == 1; }));
        EXPECT_TRUE(viewModel.projects().empty());

        viewModel.setSort(ProjectSort::createdOldest);
        // Sorting takes effect at once: the count is already 2 with no pumping in between, and the
        // choice is stored as its raw value.
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(AppSettings::projectsSort().value(), "createdOldest");
        EXPECT_EQ(viewModel.sort(), ProjectSort::createdOldest);

        // An id that is no safe folder name is refused by the project store.
        viewModel.deleteProject("../x");
        EXPECT_TRUE(runUntil(*dispatcher, [&] { return !errors.empty(); }));
        // The refused delete reached the error callback without announcing a list change.
        EXPECT_EQ(changes, 2);
    }
    setMainDispatcher(nullptr);
}

TEST(WaterfallLayoutTest, FramesOfTheDefaultsOn390Points) {
    WaterfallCollectionViewLayout layout;
    // Heights: 100, 50, 30: the third goes under the shorter second column.
    const std::vector<double> heights{100, 50, 30};
    layout.heightForItem = [&](std::size_t i, double) { return heights[i]; };
    layout.prepare(390, 3);
    ASSERT_EQ(layout.frames().size(), 3u);
    // With 8 points at both edges and between the columns, a column is (390 - 3 * 8) / 2 = 183
    // wide and the second starts at 8 + 183 + 8 = 199. The third item starts below the 50-high
    // one, at 8 + 50 + 8 = 66.
    EXPECT_EQ(layout.frames()[0], (WaterfallFrame{8, 8, 183, 100}));
    EXPECT_EQ(layout.frames()[1], (WaterfallFrame{199, 8, 183, 50}));
    EXPECT_EQ(layout.frames()[2], (WaterfallFrame{199, 66, 183, 30}));
    // The taller column decides: the first ends at 108 and the second at 66 + 30 = 96, so the
    // height is 108 plus the bottom inset of 8.
    EXPECT_DOUBLE_EQ(layout.contentHeight(), 8 + 108);

    // Equal columns: the left one wins.
    WaterfallCollectionViewLayout squares;
    // With no height callback an item is as high as its column is wide, so both columns end level
    // after two items.
    squares.prepare(390, 3);
    EXPECT_EQ(squares.frames()[2].x, 8);
    EXPECT_EQ(squares.frames()[2].y, 8 + 183 + 8);
}

TEST(WaterfallLayoutTest, EdgeCases) {
    WaterfallCollectionViewLayout empty;
    empty.prepare(390, 0);
    // With no items a single inset remains, not the top and the bottom one.
    EXPECT_DOUBLE_EQ(empty.contentHeight(), 8);

    WaterfallCollectionViewLayout oneColumn;
    // Zero columns are treated as one, which avoids a division by zero: 390 - 2 * 8 = 374 wide,
    // with the items below each other.
    oneColumn.numberOfColumns = 0;
    oneColumn.prepare(390, 2);
    EXPECT_EQ(oneColumn.frames()[1].x, 8);
    EXPECT_EQ(oneColumn.frames()[1].width, 374);

    // A zero width keeps what is cached; only a width change invalidates.
    WaterfallCollectionViewLayout layout;
    layout.prepare(390, 2);
    EXPECT_FALSE(layout.shouldInvalidateForWidth(390));
    EXPECT_TRUE(layout.shouldInvalidateForWidth(500));
    layout.prepare(0, 2);
    EXPECT_EQ(layout.frames().size(), 2u);
    // Invalidating also forgets the prepared width, so even the same 390 asks for a new layout.
    layout.invalidate();
    EXPECT_TRUE(layout.shouldInvalidateForWidth(390));
}

TEST(WaterfallLayoutTest, ItemHeightFromTheRecordedSize) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double width, height, expected;
    };
    // The last argument is the column width, and the height keeps the picture's proportions up to
    // 1.5 times that: 100x300 would be 300 high and is cut to 150. Zero, negative, NaN or infinite
    // sizes give a square of 100. There is no lower limit: 300x1 gives a third of a point.
    for (const Case& c :
         {Case{100, 300, 150}, Case{100, 50, 50}, Case{0, 300, 100}, Case{100, 0, 100}, Case{100, -20, 100},
          Case{100, nan, 100}, Case{100, inf, 100}, Case{inf, 100, 100}, Case{300, 1, 100.0 / 300}})
        EXPECT_DOUBLE_EQ(projectItemHeight(c.width, c.height, 100), c.expected) << c.width << "x" << c.height;
}

TEST(DashboardTextsTest, BadgeAndDeleteTexts) {
    ProjectIndexEntry entry;
    entry.mediaType = ProjectMediaType::photo;
    // The badge is the file name's extension in capitals; with no name, or a name without an
    // extension such as "clip", the media type is shown instead.
    EXPECT_EQ(projectFormatText(entry), "PHOTO");
    entry.mediaDisplayName = "IMG_1.heic";
    EXPECT_EQ(projectFormatText(entry), "HEIC");
    entry.mediaDisplayName = "clip";
    entry.mediaType = ProjectMediaType::video;
    EXPECT_EQ(projectFormatText(entry), "VIDEO");
    entry.mediaDisplayName = "";
    EXPECT_EQ(projectFormatText(entry), "VIDEO");
    EXPECT_EQ(deleteConfirmationMessage("Trip"), "Delete \"Trip\"? This cannot be undone.");
}

TEST(DashboardTextsTest, AddMenuRowsBatchNamesAndTabs) {
    EXPECT_EQ(addMenuRows(AddMenuContext::media).size(), 3u);
    EXPECT_EQ(addMenuRows(AddMenuContext::luts).size(), 4u);
    EXPECT_EQ(addMenuRows(AddMenuContext::media)[2].action, AddMenuAction::addMediaFromFiles);
    EXPECT_EQ(addMenuTitle(AddMenuContext::luts), "Add LUT");
    EXPECT_EQ(mediaSelectionLimit(true), 10u);
    EXPECT_EQ(mediaSelectionLimit(false), 1u);
    // The index becomes part of the name only in a batch, which keeps up to ten items (0 to 9)
    // apart; a single import has one fixed name.
    EXPECT_EQ(importedMediaName(false, 0), "edit_media");
    EXPECT_EQ(importedMediaName(true, 0), "edit_media_0");
    EXPECT_EQ(importedMediaName(true, 9), "edit_media_9");
    EXPECT_EQ(actionTabTitle("dashboard.luts"), "Add LUT");
    EXPECT_EQ(actionTabTitle("dashboard.projects"), "New Project");
}

} // namespace
} // namespace velisto

namespace velisto {
namespace {

TEST(TempMediaCleanupTest, EmptiesOnlyThePrivateFolderAndWaitsForImports) {
    const auto root = test::makeTempDir("cleanup");
    const auto tmp = root / "tmp";
    // A media file beside the folder, to show that the cleanup stays inside the folder it is
    // given.
    const auto outside = root / "outside.MOV";
    std::filesystem::create_directories(tmp / "sub");
    std::filesystem::create_directories(tmp / "Velisto_VideoExports");
    for (const auto& name : {"clip.MOV", "notes.txt", "my_export_video.txt", ".hidden.jpg", "sub/clip.png"})
        std::ofstream(tmp / name) << "x";
    std::ofstream(outside) << "x";

    testing::internal::CaptureStderr();
    // The second argument counts imports in flight. While it is above zero nothing may be removed,
    // since an import may still be reading its temporary file.
    EXPECT_EQ(clearTempMedia(tmp, 1), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "an import in flight: nothing runs";
    EXPECT_TRUE(std::filesystem::exists(tmp / "clip.MOV"));

    testing::internal::CaptureStderr();
    // Six entries directly in the folder: four files, "sub" and "Velisto_VideoExports". The
    // picture inside "sub" goes with its folder and is not counted, and hidden and non-media files
    // go too.
    EXPECT_EQ(clearTempMedia(tmp, 0), 6u);
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
    EXPECT_NE(console.find("Removing temp export: my_export_video.txt\n"), std::string::npos) << console;
    EXPECT_NE(console.find("Cleared temp video exports folder: " + (tmp / "Velisto_VideoExports").string()),
              std::string::npos)
        << console;
    EXPECT_TRUE(console.ends_with("Cleared tmp folders\n")) << console;
    EXPECT_TRUE(std::filesystem::exists(outside));
}

// Links lead out of the app's folder: a link inside goes, never what it
// points to; a temporary folder that is itself a link (spelt with or without
// a trailing "/") empties nothing.
TEST(TempMediaCleanupTest, NeverFollowsALink) {
    namespace fs = std::filesystem;
    const auto root = test::makeTempDir("cleanup-links");
    const auto elsewhere = root / "Pictures";
    fs::create_directories(elsewhere / "album");
    std::ofstream(elsewhere / "holiday.jpg") << "x";
    std::ofstream(elsewhere / "album" / "beach.jpg") << "x";

    const auto tmp = root / "tmp";
    fs::create_directories(tmp);
    fs::create_directory_symlink(elsewhere, tmp / "pictures-link");
    fs::create_symlink(elsewhere / "holiday.jpg", tmp / "holiday-link.jpg");
    // The two links count as one entry each, whether they point to a folder or to a file.
    EXPECT_EQ(clearTempMedia(tmp, 0), 2u);
    EXPECT_TRUE(fs::is_empty(tmp));

    const auto linkedTmp = root / "linked-tmp";
    fs::create_directory_symlink(elsewhere, linkedTmp);
    // A trailing slash makes the system resolve the link, so a link check on that spelling sees a
    // plain folder; both spellings must be refused.
    for (const auto& folder : {linkedTmp, fs::path(linkedTmp.string() + "/")})
        EXPECT_EQ(clearTempMedia(folder, 0), 0u) << folder;
    EXPECT_TRUE(fs::exists(elsewhere / "holiday.jpg"));
    EXPECT_TRUE(fs::exists(elsewhere / "album" / "beach.jpg"));
}

} // namespace
} // namespace velisto
