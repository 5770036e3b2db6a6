/*
 * Checks the review of a linked folder's changes at two levels. The free functions sort candidates
 * into folder groups and reduce the user's choice to paths that may be applied.
 * LinkedLutSyncReviewModel is then driven through a binding to a small presenter that owns the
 * preview and both selections, so reads come from that presenter and toggles are written back to
 * it. The tests change the presenter directly between calls to show that the model follows its
 * current state.
 */
#include "Views/LUTGalleryView/LinkedLutSyncReview.h"
#include "Views/LUTGalleryView/LinkedLutSyncReviewModel.h"

#include <gtest/gtest.h>

#include <QVariantMap>

namespace velisto {
namespace {

// The display name is the file name without folder and extension: "Sub/y.cube" becomes "y".
std::vector<FolderSyncCandidate> candidates(std::initializer_list<const char*> paths) {
    std::vector<FolderSyncCandidate> result;
    for (const char* path : paths)
        result.push_back({path, std::filesystem::path(path).stem().string()});
    return result;
}

std::vector<std::string> folders(const std::vector<SyncReviewGroup>& groups) {
    std::vector<std::string> result;
    for (const auto& group : groups)
        result.push_back(group.folder);
    return result;
}

TEST(LinkedLutSyncReviewTest, GroupsByFolderWithRootFirstInCaseInsensitiveOrder) {
    const auto groups =
        syncReviewGroups(candidates({"Zeta/z.cube", "sub2/b.cube", "Sub/y.cube", "top.cube", "Sub/a.cube",
                                     "Root/r.cube", "/Lead/x.cube", "Deep/Er/d.cube"}));
    // Root leads although it would sort after Lead by name. Ignoring case puts "sub2" before
    // "Zeta"; plain byte order would do the opposite. The leading slash of "/Lead/x.cube" does not
    // become part of the folder name.
    EXPECT_EQ(folders(groups), (std::vector<std::string>{"Root", "Deep/Er", "Lead", "Sub", "sub2", "Zeta"}));
    ASSERT_EQ(groups[0].items.size(), 2u) << "a folder named Root joins the top level";
    EXPECT_EQ(groups[0].items[0].relativePath, "Root/r.cube");
    EXPECT_EQ(groups[0].items[1].relativePath, "top.cube");
    // Index 3 is "Sub". Its two files were passed in as y, then a, so this shows that items are
    // sorted and do not keep their input order.
    EXPECT_EQ(groups[3].items[0].relativePath, "Sub/a.cube") << "items by path";

    EXPECT_EQ(syncReviewFolder("a.cube"), "Root");
    // A leading slash alone does not make a folder, so this file counts as top level too.
    EXPECT_EQ(syncReviewFolder("/a.cube"), "Root");
    EXPECT_EQ(syncReviewFolder("A/B/c.cube"), "A/B");
    EXPECT_TRUE(syncReviewGroups({}).empty());
}

TEST(LinkedLutSyncReviewTest, OnlyCandidatesThatStayInsideTheFolderReachTheStore) {
    const FolderSyncPreview preview{"S", candidates({"a.cube", "Sub/b.cube", "../up.cube"}),
                                    candidates({"gone.cube", "/abs.cube"})};
    const auto selection =
        reviewedSyncSelection(preview, {"a.cube", "Sub/b.cube", "../up.cube", "stray.cube", "gone.cube"},
                              {"gone.cube", "/abs.cube", "a.cube"});
    // A path must be both selected and a candidate of the same list. "../up.cube" is both but
    // leaves the folder, "stray.cube" is no candidate, and "gone.cube" is a candidate for deletion
    // only.
    EXPECT_EQ(selection.addedPaths, (std::set<std::string>{"a.cube", "Sub/b.cube"}));
    // "/abs.cube" is a selected candidate but absolute, so it is dropped; "a.cube" is a candidate
    // for adding only.
    EXPECT_EQ(selection.deletedPaths, (std::set<std::string>{"gone.cube"}));
}

// The presenter's state the face reads and writes.
struct Presenter {
    std::optional<FolderSyncPreview> preview;
    std::set<std::string> added;
    std::set<std::string> deleted;
    int cancels = 0;
    int confirms = 0;
    // The lambdas point at this presenter, so it must outlive the model and stay in place. The
    // explicit reference return types matter: without them the lambdas would return copies instead
    // of the presenter's own state.
    LinkedLutSyncReviewModel::Binding binding() {
        return {.preview = [this]() -> const std::optional<FolderSyncPreview>& { return preview; },
                .selectedAdded = [this]() -> const std::set<std::string>& { return added; },
                .selectedDeleted = [this]() -> const std::set<std::string>& { return deleted; },
                .setSelectedAdded = [this](std::set<std::string> paths) { added = std::move(paths); },
                .setSelectedDeleted = [this](std::set<std::string> paths) { deleted = std::move(paths); },
                .onCancel = [this] { ++cancels; },
                .onConfirm = [this] { ++confirms; }};
    }
};

TEST(LinkedLutSyncReviewTest, HeadersCountSelectedOverTotalAndTogglesWriteThePresentersSets) {
    Presenter presenter;
    LinkedLutSyncReviewModel face(presenter.binding());
    EXPECT_FALSE(face.presented());
    presenter.preview = FolderSyncPreview{"S", candidates({"a.cube", "b.cube", "Sub/c.cube"}), {}};
    presenter.added = {"a.cube", "b.cube", "Sub/c.cube"};
    EXPECT_TRUE(face.presented());
    EXPECT_TRUE(face.hasAdded());
    EXPECT_FALSE(face.hasDeleted());
    EXPECT_EQ(face.addedHeader(), "Added (3/3)");

    face.setAddedSelected("b.cube", false);
    // The setter receives the whole new set, so the other two selections must survive the removal
    // of one path.
    EXPECT_EQ(presenter.added, (std::set<std::string>{"a.cube", "Sub/c.cube"}));
    EXPECT_EQ(face.addedHeader(), "Added (2/3)");
    presenter.added.insert("not-a-candidate.cube");
    // Two real selections plus the stray one make 3, so the first number is the size of the set
    // and not a count of matching candidates.
    EXPECT_EQ(face.addedHeader(), "Added (3/3)") << "a stray selection still counts in the header";

    const auto groups = face.addedGroups();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].toMap()["folder"], "Root");
    EXPECT_TRUE(groups[0].toMap()["showsHeader"].toBool()) << "two groups: every group shows its name";
    const auto rootItems = groups[0].toMap()["items"].toList();
    ASSERT_EQ(rootItems.size(), 2);
    // Root holds a.cube and b.cube in that order, so index 1 is the file deselected above.
    EXPECT_FALSE(rootItems[1].toMap()["selected"].toBool());

    // The preview is edited in place without telling the model, so the groups must be built from
    // the presenter's state at the time of the call.
    presenter.preview->added = candidates({"a.cube"});
    EXPECT_FALSE(face.addedGroups()[0].toMap()["showsHeader"].toBool()) << "one group: no folder header";

    presenter.preview = FolderSyncPreview{"S", {}, candidates({"x.cube"})};
    presenter.deleted.clear();
    face.setDeletedSelected("x.cube", true);
    EXPECT_EQ(face.deletedHeader(), "Delete From App (1/1)");

    // An empty review: Apply still confirms, with nothing selected.
    presenter.preview = FolderSyncPreview{"S", {}, {}};
    presenter.added.clear();
    presenter.deleted.clear();
    // Being presented depends on a preview existing, not on it holding candidates.
    EXPECT_TRUE(face.presented());
    EXPECT_FALSE(face.hasAdded());
    EXPECT_FALSE(face.hasDeleted());
    face.confirm();
    face.cancel();
    EXPECT_EQ(presenter.confirms, 1);
    EXPECT_EQ(presenter.cancels, 1);
}

} // namespace
} // namespace velisto
