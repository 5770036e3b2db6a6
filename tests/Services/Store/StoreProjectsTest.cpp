/*
 * Exercises the store's handling of picked media and saved projects: opening the editor, counting
 * sessions and imports, the batch flag, listing and sorting projects, and reopening or copying
 * one. Background jobs do not run by themselves; they wait in a queue, and their answers reach the
 * store through the dispatcher. A test can therefore choose the order in which work finishes, and
 * must let it finish before checking what a load, an open or a copy did. Projects are written to a
 * real project store beforehand, and the results are read from the store's properties and signals.
 */
#include "StoreTestSupport.h"

#include "../Media/MediaTestSupport.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Services/Media/BookmarkStore.h"
#include "Services/Projects/ProjectStore.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/Uuid.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto::test {
namespace {

namespace fs = std::filesystem;
using VSModels::PhotoPickerModel;

class StoreProjectsTest : public StoreTest {
protected:
    // Photo access and the sort setting are reached without an instance, so a value set by one
    // test could outlast it. Each test therefore starts with no projects, full photo access and
    // newest edits first.
    void SetUp() override {
        StoreTest::SetUp();
        ASSERT_TRUE(m_projects.deleteAllProjects());
        PhotoAuthorization::setPrompt({});
        PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::authorized);
        AppSettings::projectsSort().setValue("editedNewest");
    }

    VelistoStore& makeProjectStore() {
        // Jobs are only queued here, so nothing runs until a test takes them out or drains them.
        // The store gets a pointer to the fixture's project store, which lets tests save or delete
        // projects behind its back. A second call in one test would destroy the first store and
        // leave references to it dangling.
        m_store = std::make_unique<VelistoStore>(VelistoStore::Dependencies{
            .loader = *m_loader,
            .telemetry = m_telemetry,
            .defaults = m_defaults,
            .runInBackground = [this](std::function<void()> job) { m_jobs.push_back(std::move(job)); },
            .projectStore = &m_projects,
        });
        return *m_store;
    }

    // Dates are seconds from the reference date, so small numbers are enough to set an order. The
    // name equals the id, which is why a copy of "A" is expected to be called "A Copy".
    SavedProjectValue project(const std::string& id, double updated, double created, MediaRef ref) {
        SavedProjectValue p;
        p.id = id;
        p.name = id;
        p.createdAt = json::dateFromReferenceSeconds(created);
        p.updatedAt = json::dateFromReferenceSeconds(updated);
        p.mediaRef = std::move(ref);
        p.thumbnailRelativePath = ProjectStore::thumbnailRelativePath(id);
        p.thumbnailSize = {4, 4};
        return p;
    }

    // Ids in listed order, so one comparison checks both which projects are there and how they are
    // sorted.
    std::vector<std::string> listed(const VelistoStore& store) {
        std::vector<std::string> ids;
        for (const auto& entry : store.loadedProjects().value())
            ids.push_back(entry.project.id);
        return ids;
    }

    // The order of these members matters: the library lives in this folder, and the project store
    // is built from the library and the bookmarks, so each must be declared before its user.
    fs::path m_dir = makeTempDir("store-projects");
    PhotoLibrary m_library{m_dir / "Library"};
    BookmarkStore m_bookmarks;
    ProjectStore m_projects{m_library, m_bookmarks};
};

// An external item with an asset id counts as a library photo in telemetry even when that id is
// empty, as the first selection below shows.
PhotoPickerModel item(bool external, std::optional<std::string> asset) {
    PhotoPickerModel model;
    model.id = makeUUIDString();
    model.isExternalReference = external;
    model.originalAssetIdentifier = std::move(asset);
    return model;
}

TEST_F(StoreProjectsTest, selectMediaCountsClampsAndSends) {
    auto& store = makeProjectStore();
    std::vector<VelistoStore::MediaSelection> sent;
    auto sub = store.onSelected.subscribe([&](const auto& selection) { sent.push_back(selection); });

    // An empty selection must leave no trace: nothing sent, no active editor, no event.
    store.selectMedia({}, 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(store.isMediaEditorActive());
    EXPECT_TRUE(m_recorder->events().empty());

    // The start index is clamped to the items: with two of them, -3 becomes 0 and the 7 below
    // becomes 1.
    store.selectMedia({item(false, std::nullopt), item(true, "")}, -3);
    store.selectMedia({item(true, std::nullopt), item(true, "A")}, 7);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].initialIndex, 0);
    EXPECT_EQ(sent[1].initialIndex, 1);
    EXPECT_NE(sent[0], sent[1]);
    EXPECT_TRUE(store.isMediaEditorActive());
    ASSERT_EQ(m_recorder->events().size(), 2u);
    const TelemetryParameters expected{{"media_count", std::int64_t{2}},
                                       {"sandbox_count", std::int64_t{1}},
                                       {"external_photos_count", std::int64_t{1}},
                                       {"external_files_count", std::int64_t{0}}};
    EXPECT_EQ(m_recorder->events()[0].name, "editor_session_started");
    EXPECT_EQ(m_recorder->events()[0].parameters, expected);
}

// Each opened editor gets a new session count; closing keeps it.
TEST_F(StoreProjectsTest, everyOpenedEditorBumpsTheSessionCount) {
    auto& store = makeProjectStore();
    // Later values are compared with this one, so the test does not depend on where the count
    // starts.
    const std::uint64_t start = store.editorSessionCount();
    store.selectMedia({item(false, std::nullopt)}, 0);
    EXPECT_EQ(store.editorSessionCount(), start + 1);
    store.setMediaEditorActive(false);
    EXPECT_EQ(store.editorSessionCount(), start + 1);
    store.selectMedia({item(false, std::nullopt)}, 0);
    EXPECT_EQ(store.editorSessionCount(), start + 2);
    store.setMediaEditorActive(false);

    EXPECT_FALSE(store.isMediaImportRunning());
    // Imports are counted rather than flagged: two starts and one finish leave one running, and
    // only the second finish clears the state.
    store.mediaImportStarted();
    store.mediaImportStarted();
    store.mediaImportFinished();
    EXPECT_TRUE(store.isMediaImportRunning());
    store.mediaImportFinished();
    EXPECT_FALSE(store.isMediaImportRunning());
}

TEST_F(StoreProjectsTest, batchFlagLeadsOnAndFollowsOff) {
    auto& store = makeProjectStore();
    // Reads the same key from the defaults handed to the store, so the test sees what the store
    // writes.
    UserDefault<bool> setting(AppSettings::batchExportSelected().key(), false, m_defaults);
    std::vector<std::pair<bool, bool>> seen; // flag, setting at the time
    auto sub =
        store.batchEditEnabled().subscribe([&](bool flag) { seen.emplace_back(flag, setting.value()); });
    store.setBatchEditEnabled(true);
    store.setBatchEditEnabled(false);
    // The first pair arrives on subscribing. Switching on announces the flag while the setting is
    // still false; switching off clears the setting before the flag is announced. A listener thus
    // never sees the setting on while the flag is off.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, false}, {true, false}, {false, false}}));
    EXPECT_FALSE(setting.value());
    store.setBatchEditEnabled(true);
    EXPECT_TRUE(setting.value());
}

TEST_F(StoreProjectsTest, loadProjectsKeepsIndexOrderWhateverOrderTheAnswersComeIn) {
    // Edit and creation dates run in different orders: by edit it is old 10, mid 20, new 30, by
    // creation mid 10, new 20, old 30.
    ASSERT_TRUE(m_projects.save(project("old", 10, 30, MediaRef::sandboxFile("Documents/gone.jpg"))));
    ASSERT_TRUE(m_projects.save(project("mid", 20, 10, MediaRef::sandboxFile("Documents/gone.jpg"))));
    ASSERT_TRUE(m_projects.save(project("new", 30, 20, MediaRef::sandboxFile("Documents/gone.jpg"))));
    auto& store = makeProjectStore();
    // Two overlapping loads whose work finishes newest first: the older
    // answer arrives last and is dropped.
    store.loadProjects();
    // Removed between the two loads, so the first was asked for while "mid" still existed and the
    // second when it was gone.
    ASSERT_TRUE(m_projects.deleteProject("mid"));
    store.loadProjects();
    // Both jobs are taken out by hand because running the queue in order would not let the second
    // overtake the first. This needs each load to have queued a job. The dispatcher runs after
    // each one, so that the answers arrive separately.
    auto first = std::move(m_jobs.front());
    m_jobs.pop_front();
    auto second = std::move(m_jobs.front());
    m_jobs.pop_front();
    second();
    m_dispatcher->runReady();
    first();
    m_dispatcher->runReady();
    EXPECT_EQ(listed(store), (std::vector<std::string>{"new", "old"}));
    // The media file is never written: such projects stay in the list, marked as missing.
    for (const auto& entry : store.loadedProjects().value())
        EXPECT_EQ(entry.availability, MediaAvailability::missing);

    // The list is checked right after the change, with no drain, so sorting must take effect at
    // once. Here "new" (created 20) precedes "old" (created 30); editedOldest then turns them
    // round, 10 before 30.
    store.setProjectSortMode(ProjectSort::createdOldest);
    EXPECT_EQ(listed(store), (std::vector<std::string>{"new", "old"}));
    store.setProjectSortMode(ProjectSort::editedOldest);
    EXPECT_EQ(listed(store), (std::vector<std::string>{"old", "new"}));
    EXPECT_EQ(AppSettings::projectsSort().value(), "editedOldest");

    AppSettings::projectsSort().setValue("sideways");
    store.loadProjects();
    drain();
    EXPECT_EQ(listed(store), (std::vector<std::string>{"new", "old"})) << "an unknown sort is editedNewest";
}

TEST_F(StoreProjectsTest, photoPickerModelPerCase) {
    auto& store = makeProjectStore();
    const fs::path photo = writeStill(m_dir / "photo.jpg", 16, 12);
    // Puts the photo into the library; the id that comes back is what a project refers to it by.
    const auto ids = m_library.performChanges(
        [&](PhotoLibraryChanges& c) { c.creationRequestForAsset(PhotoMediaType::image, photo); });
    ASSERT_TRUE(ids);

    // A library photo: copied to the temporary folder under its detected type.
    const auto libraryPhoto =
        store.photoPickerModel(project("p", 1, 1, MediaRef::photoLibraryAsset(ids->front())));
    ASSERT_TRUE(libraryPhoto);
    EXPECT_EQ(libraryPhoto->id, ids->front());
    EXPECT_EQ(libraryPhoto->ext, "jpg");
    EXPECT_TRUE(fs::exists(libraryPhoto->url));
    EXPECT_FALSE(libraryPhoto->isExternalReference);
    // The temporary copy goes with this call even though no editor was opened in this test.
    store.setMediaEditorActive(false);
    EXPECT_FALSE(fs::exists(libraryPhoto->url)) << "removed when the editor closes";

    // A library video: a ".mov" name in the temporary folder, not created.
    SavedProjectValue video = project("v", 1, 1, MediaRef::photoLibraryAsset(ids->front()));
    // The asset is still the photo added above, so the ".mov" name follows from the project's
    // media type and not from the asset.
    video.mediaType = ProjectMediaType::video;
    const auto libraryVideo = store.photoPickerModel(video);
    ASSERT_TRUE(libraryVideo);
    EXPECT_EQ(libraryVideo->url.extension(), ".mov");
    EXPECT_FALSE(fs::exists(libraryVideo->url));
    EXPECT_TRUE(libraryVideo->isExternalReference);

    EXPECT_FALSE(store.photoPickerModel(project("d", 1, 1, MediaRef::photoLibraryAsset("deleted"))));

    // A sandbox file, absolute or below the home; a broken picture still opens.
    const fs::path broken = *appRootDirectory() / "Documents" / "broken.jpg";
    writeText(broken, "not an image");
    // The file has to exist but its content is not judged: plain text under a ".jpg" name gives a
    // model, while the absent none.jpg below gives none. The id is the file name alone.
    const auto sandbox =
        store.photoPickerModel(project("s", 1, 1, MediaRef::sandboxFile("Documents/broken.jpg")));
    ASSERT_TRUE(sandbox);
    EXPECT_EQ(sandbox->id, "broken.jpg");
    EXPECT_FALSE(sandbox->isExternalReference);
    EXPECT_TRUE(store.photoPickerModel(project("a", 1, 1, MediaRef::sandboxFile(photo.string()))));
    EXPECT_FALSE(store.photoPickerModel(project("n", 1, 1, MediaRef::sandboxFile("Documents/none.jpg"))));

    // A bookmark the store lost, found again through "source.bookmark".
    const BookmarkData data = *makeBookmark(photo);
    // The bookmark is written beside project "b" only, and "bm" was never added to the bookmark
    // store. Project "c" has no such file, so its reference leads nowhere.
    writeText(*m_projects.sourceBookmarkURL("b"), std::string(data.begin(), data.end()));
    const auto bookmarked = store.photoPickerModel(project("b", 1, 1, MediaRef::externalBookmark("bm")));
    ASSERT_TRUE(bookmarked);
    EXPECT_EQ(bookmarked->id, "bm");
    EXPECT_TRUE(bookmarked->isExternalReference);
    EXPECT_FALSE(store.photoPickerModel(project("c", 1, 1, MediaRef::externalBookmark("other"))));
}

TEST_F(StoreProjectsTest, openAndDuplicate) {
    const fs::path photo = writeStill(m_dir / "photo.jpg", 16, 12);
    ASSERT_TRUE(m_projects.save(project("A", 5, 5, MediaRef::sandboxFile(photo.string()))));
    ASSERT_TRUE(m_projects.save(project("B", 6, 6, MediaRef::sandboxFile("Documents/gone.jpg"))));
    auto& store = makeProjectStore();
    std::vector<VelistoStore::MediaSelection> sent;
    std::vector<Error> errors;
    auto selected = store.onSelected.subscribe([&](const auto& selection) { sent.push_back(selection); });
    auto failed = store.onError.subscribe([&](const Error& error) { errors.push_back(error); });

    store.openProject(indexEntry(project("A", 5, 5, MediaRef::sandboxFile(""))));
    drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].items.size(), 1u);
    EXPECT_EQ(sent[0].initialIndex, 0);
    ASSERT_TRUE(sent[0].project);
    EXPECT_EQ(sent[0].project->mediaRef, MediaRef::sandboxFile(photo.string()))
        << "the record, not the entry";
    EXPECT_TRUE(store.isMediaEditorActive());

    // Closed first, so that the later check shows that failed opens do not activate the editor.
    store.setMediaEditorActive(false);
    // Two ways to fail: "B" has a record but its media file is gone, while "deleted" has no record
    // at all. Each reports one error and sends no selection.
    store.openProject(indexEntry(project("B", 6, 6, MediaRef::sandboxFile(""))));
    store.openProject(indexEntry(project("deleted", 6, 6, MediaRef::sandboxFile(""))));
    drain();
    EXPECT_EQ(sent.size(), 1u);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].description, "Source no longer available");
    EXPECT_FALSE(store.isMediaEditorActive());
    EXPECT_FALSE(fs::exists(*m_projects.projectFolder("deleted"))) << "opening creates no folder";
    // This test never calls loadProjects() itself, so the two entries can only come from the
    // reload.
    ASSERT_EQ(store.loadedProjects().value().size(), 2u) << "a failed open reloads the list";

    store.duplicateProject(indexEntry(project("A", 5, 5, MediaRef::sandboxFile(""))));
    drain();
    ASSERT_EQ(store.loadedProjects().value().size(), 3u);
    // Newest edit comes first, so the copy at index 0 must have an edit date later than the 6 of
    // "B".
    EXPECT_EQ(store.loadedProjects().value()[0].project.name, "A Copy");
    // Copying a project without a record is reported like a failed open, which brings the errors
    // from two to three.
    store.duplicateProject(indexEntry(project("deleted", 1, 1, MediaRef::sandboxFile(""))));
    drain();
    EXPECT_EQ(errors.size(), 3u);
}

} // namespace
} // namespace velisto::test
