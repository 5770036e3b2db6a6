/*
 * Runs the project store against real files: an index, projects.json, beside one folder per
 * project that holds project.json, media, thumbnail and masks. A typical test saves projects
 * through the store, sometimes damages or plants files by hand, then compares what the store lists
 * with what is on disk. The projects folder belongs to the app's container and not to a test's
 * temporary folder, so it outlives a test and is emptied before the next one. Two properties
 * recur: a failed call leaves the disk as it was, and data the store cannot read is kept.
 */
#include "Services/Projects/ProjectStore.h"

#include "../Media/MediaTestSupport.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Services/Media/BookmarkStore.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/FileUtils.h"
#include "support/TestHome.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <thread>

namespace velisto {
namespace {

namespace fs = std::filesystem;

// Makes the parent folders too, so a test can plant a mask in a project the store has never saved.
// The temporary stream is closed at the end of the statement, so the text can be read back on the
// next line.
void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class ProjectStoreTest : public ::testing::Test {
protected:
    // The container and the photo permission are shared by all tests in the process, so both are
    // reset here. Without the delete, projects left by an earlier test would appear in the
    // listings.
    void SetUp() override {
        ASSERT_TRUE(store.deleteAllProjects());
        PhotoAuthorization::setPrompt({});
        PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::authorized);
    }

    // Uses one number for both times, in seconds from the reference date. The asset id it refers
    // to is not in the library, so a test about availability has to set its own mediaRef.
    SavedProjectValue project(const std::string& id, double updated) {
        SavedProjectValue p;
        p.id = id;
        p.name = "Project " + id;
        p.createdAt = json::dateFromReferenceSeconds(updated);
        p.updatedAt = json::dateFromReferenceSeconds(updated);
        p.mediaRef = MediaRef::photoLibraryAsset("asset-" + id);
        p.thumbnailRelativePath = ProjectStore::thumbnailRelativePath(id);
        p.thumbnailSize = {512, 384};
        return p;
    }

    // A failed load is recorded as a test failure and gives an empty list, so a caller that
    // expects no projects still cannot pass by accident.
    std::vector<std::string> listedIds() {
        std::vector<std::string> ids;
        const auto index = store.loadIndex();
        EXPECT_TRUE(index) << (index ? "" : index.error().description + " " + index.error().detail);
        for (const auto& entry : index.value_or(std::vector<ProjectIndexEntry>{}))
            ids.push_back(entry.id);
        return ids;
    }

    fs::path root() { return *containerDirectoryURL(ProjectStore::kRootFolderName); }

    // Members are built in the order declared: the library needs dir for its path, and the store
    // is constructed from the library and the bookmarks.
    fs::path dir = test::makeTempDir("projects");
    PhotoLibrary library{dir / "Library"};
    BookmarkStore bookmarks;
    ProjectStore store{library, bookmarks};
};

TEST_F(ProjectStoreTest, saveInsertsFirstAndReplacesInPlace) {
    ASSERT_TRUE(store.save(project("A", 30)));
    ASSERT_TRUE(store.save(project("B", 10)));
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"A", "B"})) << "listed newest first";
    auto index = json::parse(*readWholeFile(root() / "projects.json"));
    EXPECT_EQ((*index)[0]["id"], "B") << "a new entry goes first in the file";

    // An earlier time than before, 5 instead of 30, shows that a save does not move the entry: A
    // stays second in the file.
    SavedProjectValue again = project("A", 5);
    again.name = "Renamed";
    ASSERT_TRUE(store.save(again));
    index = json::parse(*readWholeFile(root() / "projects.json"));
    ASSERT_EQ(index->size(), 2u);
    EXPECT_EQ((*index)[1]["name"], "Renamed") << "replaced in place";
    EXPECT_EQ(*store.readProject("A"), again);
}

// Listing is newest first with ties in file order; since a new entry goes
// first in the file, a project saved at the same time as an older one lists
// above it, and stays there across later saves of the older one.
TEST_F(ProjectStoreTest, aNewProjectListsFirstAmongEqualTimes) {
    ASSERT_TRUE(store.save(project("old", 20)));
    ASSERT_TRUE(store.save(project("new", 20)));
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"new", "old"}));
    ASSERT_TRUE(store.save(project("old", 20)));
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"new", "old"}));
}

TEST_F(ProjectStoreTest, aNameThatIsNotUtf8FailsTheSaveAndKeepsTheIndex) {
    ASSERT_TRUE(store.save(project("A", 30)));
    SavedProjectValue bad = project("B", 40);
    // The byte FF never occurs in UTF-8. The space after it ends the hex escape, which would
    // otherwise take in following hex digits.
    bad.name = "bad \xFF name";
    const auto saved = store.save(bad);
    EXPECT_FALSE(saved) << "an error, not an exception out of the encoder";
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(store.readProject("A"));
}

TEST_F(ProjectStoreTest, indexOrderKeepsFileOrderForEqualTimes) {
    // Writing the index directly fixes the file order, which a series of saves would reverse. By
    // time, y and w tie at 30 and keep their file order, then come z at 20 and x at 10.
    ASSERT_TRUE(store.writeIndex({indexEntry(project("x", 10)), indexEntry(project("y", 30)),
                                  indexEntry(project("z", 20)), indexEntry(project("w", 30))}));
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"y", "w", "z", "x"}));
}

TEST_F(ProjectStoreTest, aCorruptIndexKeepsItsGoodProjects) {
    ASSERT_TRUE(store.save(project("A", 10)));
    ASSERT_TRUE(store.save(project("B", 20)));
    // One bad entry: the others stay listed, and a save keeps them and it.
    auto index = *json::parse(*readWholeFile(root() / "projects.json"));
    const json::Json bad{{"id", 5}, {"note", "hand edit"}};
    index.push_back(bad);
    writeText(root() / "projects.json", index.dump());
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"B", "A"}));
    const auto listing = store.listIndex();
    ASSERT_TRUE(listing);
    ASSERT_EQ(listing->skipped.size(), 1u);
    // The position is the one in the file, not in the listing: the file holds B, A and then the
    // bad entry, so it is 2.
    EXPECT_EQ(listing->skipped[0].index, 2u);
    ASSERT_TRUE(store.save(project("C", 30)));
    ASSERT_TRUE(store.deleteProject("B"));
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"C", "A"}));
    const auto written = *json::parse(*readWholeFile(root() / "projects.json"));
    // Saving C puts it in front and deleting B takes one out, which leaves C, A and the bad entry.
    EXPECT_EQ(written.size(), 3u);
    EXPECT_EQ(written.back(), bad) << "the unreadable entry is written back as it was";
}

TEST_F(ProjectStoreTest, aDamagedEntryOfAReadableProjectIsReplacedByItsNextSave) {
    ASSERT_TRUE(store.save(project("A", 10)));
    // The id is still readable but the name is a number, so the entry does not decode. The
    // project.json in folder A is untouched, and the listing falls back on it.
    writeText(root() / "projects.json", R"([{"id": "A", "name": 7}])");
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"A"})) << "listed from its folder";
    ASSERT_TRUE(store.save(project("A", 20)));
    const auto written = *json::parse(*readWholeFile(root() / "projects.json"));
    ASSERT_EQ(written.size(), 1u) << "the new entry supersedes the damaged one";
    EXPECT_EQ(written[0]["name"], "Project A");
}

TEST_F(ProjectStoreTest, aSavedProjectKeepsTheFieldsOfANewerVersionInItsEntry) {
    ASSERT_TRUE(store.save(project("A", 10)));
    std::string text = *readWholeFile(root() / "projects.json");
    // The file ends in "}]", so two characters before the end is just inside the last entry. The
    // number has 30 digits, more than a 64-bit integer or a double can hold exactly, so it
    // survives only if its text is carried over.
    text.insert(text.size() - 2, R"(,"later":123456789012345678901234567890)");
    writeText(root() / "projects.json", text);
    SavedProjectValue again = project("A", 20);
    again.name = "Renamed";
    ASSERT_TRUE(store.save(again));
    // Looks at the raw text, because parsing the file here could round the long number and hide a
    // loss.
    const std::string written = *readWholeFile(root() / "projects.json");
    EXPECT_NE(written.find(R"("name":"Renamed")"), std::string::npos) << written;
    EXPECT_NE(written.find(R"("later":123456789012345678901234567890)"), std::string::npos) << written;
}

// Forms of an index that exists but cannot be read. Tests run as root,
// where permissions do not stop a read, so each is made by the file's
// content or kind instead.
struct UnreadableIndexCase {
    // Also becomes the last part of the test's name, where GoogleTest allows only letters, digits
    // and underscores.
    const char* name;
    std::function<void(const fs::path& file)> make;
    const char* reason; // part of the alert's text
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a case would be printed as raw bytes.
void PrintTo(const UnreadableIndexCase& form, std::ostream* out) {
    *out << form.name;
}

class UnreadableIndexTest : public ProjectStoreTest,
                            public ::testing::WithParamInterface<UnreadableIndexCase> {};

// The project is saved first and only the index is then replaced, so folder A stays whole
// throughout. That gives a wrong save or delete something to damage, which the comparison with the
// snapshot would show.
TEST_P(UnreadableIndexTest, isReportedAndNeverWrittenOver) {
    ASSERT_TRUE(store.save(project("A", 10)));
    const fs::path file = root() / "projects.json";
    fs::remove(file);
    GetParam().make(file);
    const auto before = test::snapshotTree(root());
    const std::string projectText = *readWholeFile(root() / "A" / "project.json");

    const auto listed = store.loadIndex();
    ASSERT_FALSE(listed) << "never an empty list";
    EXPECT_EQ(listed.error().code, static_cast<int>(ProjectStore::ErrorCode::unreadableIndex));
    EXPECT_NE(listed.error().recoverySuggestion.find("projects.json"), std::string::npos);
    EXPECT_NE(listed.error().recoverySuggestion.find(GetParam().reason), std::string::npos)
        << listed.error().recoverySuggestion;

    // Tries a known and a new project. A save that wrote the project's folder and then gave up on
    // the index would leave a changed project.json for A or a new folder for B.
    EXPECT_FALSE(store.save(project("A", 40)));
    EXPECT_FALSE(store.save(project("B", 50)));
    EXPECT_FALSE(store.deleteProject("A"));
    EXPECT_FALSE(store.writeIndex({}));
    EXPECT_EQ(test::snapshotTree(root()), before) << "nothing on disk changed";
    EXPECT_EQ(*readWholeFile(root() / "A" / "project.json"), projectText);
}

// Each maker receives a path where nothing exists any more. In NotText the brackets and quotes are
// well formed, so the bytes between them are the only fault. ALinkLoop makes a link whose target
// is its own name, so following it never ends.
INSTANTIATE_TEST_SUITE_P(
    ProjectStore, UnreadableIndexTest,
    ::testing::Values(
        UnreadableIndexCase{"NotJson", [](const fs::path& f) { writeText(f, "{not json"); },
                            "not valid JSON"},
        UnreadableIndexCase{"NotText", [](const fs::path& f) { writeText(f, "[\"\xff\xfe\"]"); },
                            "not valid JSON"},
        UnreadableIndexCase{"NoList", [](const fs::path& f) { writeText(f, R"({"id": "A"})"); },
                            "no list of projects"},
        UnreadableIndexCase{"AFolder", [](const fs::path& f) { fs::create_directory(f); },
                            "not a regular file"},
        // The loop fails every open with ELOOP, as a permission would.
        UnreadableIndexCase{"ALinkLoop", [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
                            "symbolic links"},
        // A pipe would block a reader that opened it.
        UnreadableIndexCase{"APipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                            "not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every save has to read the index, add its entry and write the whole list back. If two saves
// overlapped, the later write would drop the other's entry and fewer than 12 would be listed.
TEST_F(ProjectStoreTest, concurrentWritersLoseNothing) {
    std::vector<std::thread> writers;
    // The number is captured by value, since the loop changes i while the threads are running.
    for (int i = 0; i < 12; ++i)
        writers.emplace_back([this, i] { ASSERT_TRUE(store.save(project("P" + std::to_string(i), i))); });
    for (auto& writer : writers)
        writer.join();
    EXPECT_EQ(listedIds().size(), 12u);
}

TEST_F(ProjectStoreTest, pathValidationTable) {
    // The explicit length 3 keeps the NUL inside the id; built from the literal alone, the string
    // would end at "a".
    for (const std::string& id :
         std::vector<std::string>{"", ".", "..", "../x", "a/b", std::string("a\0b", 3)}) {
        EXPECT_FALSE(store.save(project(id, 1))) << id;
        // As a folder name, an empty id or "." would mean the projects folder itself and ".." its
        // parent, so a delete that accepted them would remove far more than one project.
        EXPECT_FALSE(store.deleteProject(id)) << id;
        EXPECT_FALSE(store.duplicateProject(id)) << id;
        EXPECT_FALSE(store.projectFileURL(id)) << id;
        EXPECT_FALSE(store.previewURL(id)) << id;
    }
    ASSERT_TRUE(store.save(project("A", 1)));
    EXPECT_TRUE(fs::exists(root() / "A" / "project.json")) << "nothing above removed it";
    EXPECT_FALSE(ProjectStore::resolvedMediaPath("../outside.mov"));
    // The first ".." only cancels Documents and the second one leaves the app's root, so the path
    // has to be judged as a whole.
    EXPECT_FALSE(ProjectStore::resolvedMediaPath("Documents/../../x"));
    EXPECT_EQ(*ProjectStore::resolvedMediaPath("/abs/clip.mov"), fs::path("/abs/clip.mov"));
    EXPECT_EQ(*ProjectStore::resolvedMediaPath("Media/clip.mov"), *appRootDirectory() / "Media/clip.mov");
    EXPECT_FALSE(store.thumbnailURL(""));
    EXPECT_FALSE(store.thumbnailURL("../../etc/passwd"));
}

TEST_F(ProjectStoreTest, locationsThatOnlyReadCreateNothing) {
    EXPECT_FALSE(store.previewURL("ghost"));
    EXPECT_FALSE(store.existingMasksFolderURL("ghost"));
    EXPECT_FALSE(store.readProject("ghost"));
    EXPECT_FALSE(fs::exists(root() / "ghost"));
    // A path inside the app's root loses that prefix, while one outside comes back unchanged and
    // absolute.
    EXPECT_EQ(ProjectStore::homeRelativePath(root() / "abc" / "clip.mov"),
              "Documents/UserProjects/abc/clip.mov");
    EXPECT_EQ(ProjectStore::homeRelativePath("/elsewhere/clip.mov"), "/elsewhere/clip.mov");
}

TEST_F(ProjectStoreTest, duplicateCopiesEverythingAndFailuresLeaveNoOrphans) {
    const fs::path medium = test::writeStill(dir / "photo.jpg", 32, 24);
    SavedProjectValue original = project("A", 1);
    // The medium is copied into the project's folder before the first save, because the reference
    // stored in the project is the path this call returns.
    original.mediaRef = MediaRef::sandboxFile(*store.copySourceFile(medium, "A"));
    ASSERT_TRUE(store.save(original));
    writeText(root() / "A" / "thumbnail.jpg", "thumb");
    writeText(root() / "A" / "preview.jpg", "preview");
    writeText(root() / "A" / "masks" / "D1.png", "mask");

    const auto copy = store.duplicateProject("A");
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->id, "A");
    EXPECT_EQ(copy->name, "Project A Copy");
    // The original is dated one second after the reference date, so a copy stamped with the
    // current time is later.
    EXPECT_GT(copy->createdAt, original.createdAt);
    const fs::path folder = root() / copy->id;
    EXPECT_EQ(*readWholeFile(folder / "thumbnail.jpg"), "thumb");
    EXPECT_EQ(*readWholeFile(folder / "preview.jpg"), "preview");
    EXPECT_EQ(*readWholeFile(folder / "masks" / "D1.png"), "mask");
    // The reference has to name the copy's own folder; if it still pointed into A, deleting A
    // would take the copy's medium with it.
    EXPECT_EQ(copy->mediaRef, MediaRef::sandboxFile("Documents/UserProjects/" + copy->id + "/photo.jpg"));
    EXPECT_EQ(listedIds().size(), 2u);

    // A missing project, and a copy that cannot be written, leave nothing behind.
    const auto missing = store.duplicateProject("ghost");
    ASSERT_FALSE(missing);
    const Error& error = missing.error();
    EXPECT_NE((error.description + error.recoverySuggestion + error.detail).find("Project not found"),
              std::string::npos);
    // Counts every direct entry of the projects folder, files included. Swapping projects.json for
    // a folder of that name below therefore leaves the number as it was, and only an abandoned
    // copy would raise it.
    const auto countFolders = [&] {
        return std::distance(fs::directory_iterator(root()), fs::directory_iterator{});
    };
    const auto before = countFolders();
    // An index that cannot be written fails the copy after its medium was copied.
    const std::string index = *readWholeFile(root() / "projects.json");
    fs::remove(root() / "projects.json");
    fs::create_directory(root() / "projects.json");
    EXPECT_FALSE(store.duplicateProject("A"));
    EXPECT_EQ(countFolders(), before);
    fs::remove(root() / "projects.json");
    writeText(root() / "projects.json", index);
}

TEST_F(ProjectStoreTest, copySourceFileWithACollidingName) {
    const fs::path thumbnail = test::writeStill(dir / "thumbnail.jpg", 8, 8);
    const auto stored = store.copySourceFile(thumbnail, "A");
    ASSERT_TRUE(stored);
    // The project folder already uses thumbnail.jpg for its own picture, so a source of that name
    // gets a prefix. Otherwise writing the thumbnail would overwrite the user's medium.
    EXPECT_EQ(*stored, "Documents/UserProjects/A/media-thumbnail.jpg");
    writeText(root() / "A" / "thumbnail.jpg", "the project's own");
    EXPECT_EQ(*readWholeFile(root() / "A" / "thumbnail.jpg"), "the project's own");

    // A file already in the folder is not copied again.
    const auto again = store.copySourceFile(root() / "A" / "media-thumbnail.jpg", "A");
    EXPECT_EQ(*again, "Documents/UserProjects/A/media-thumbnail.jpg");
}

TEST_F(ProjectStoreTest, pruneMasksKeepsOnlyKeptPngs) {
    writeText(root() / "A" / "masks" / "D1.png", "1");
    writeText(root() / "A" / "masks" / "D2.png", "2");
    writeText(root() / "A" / "masks" / "notes.txt", "n");
    // The ids are given without the extension: D1 keeps D1.png. An empty set, as used next,
    // removes every PNG but leaves other files such as notes.txt.
    store.pruneMasks("A", {"D1"});
    EXPECT_TRUE(fs::exists(root() / "A" / "masks" / "D1.png"));
    EXPECT_FALSE(fs::exists(root() / "A" / "masks" / "D2.png"));
    store.pruneMasks("A", {});
    EXPECT_FALSE(fs::exists(root() / "A" / "masks" / "D1.png"));
    EXPECT_TRUE(fs::exists(root() / "A" / "masks" / "notes.txt"));
    // Pruning a project that does not exist does nothing, and in particular does not create its
    // folder.
    store.pruneMasks("ghost", {});
    EXPECT_FALSE(fs::exists(root() / "ghost"));
}

TEST_F(ProjectStoreTest, deletesStayInsideTheirFolders) {
    ASSERT_TRUE(store.save(project("A", 1)));
    ASSERT_TRUE(store.save(project("B", 2)));
    fs::remove_all(root() / "B");
    ASSERT_TRUE(store.deleteProject("B")) << "a gone folder still loses its entry";
    ASSERT_TRUE(store.deleteProject("A"));
    EXPECT_TRUE(listedIds().empty());
    EXPECT_TRUE(fs::exists(root()));
    // Removes the projects folder itself and not just its contents, while the container around it
    // stays. Repeating the call succeeds, which SetUp relies on when there is nothing to delete.
    ASSERT_TRUE(store.deleteAllProjects());
    EXPECT_FALSE(fs::exists(root()));
    EXPECT_TRUE(store.deleteAllProjects()) << "a missing folder is no error";
    EXPECT_TRUE(fs::exists(*containerDirectoryURL("")));
}

TEST_F(ProjectStoreTest, availabilityThroughTheLibraryAndBookmarks) {
    const fs::path photo = test::writeStill(dir / "library-photo.jpg", 16, 16);
    // Adds the photo through the same library object the store was built with. The call returns
    // the ids of the new assets, here just one.
    const auto ids = library.performChanges(
        [&](PhotoLibraryChanges& c) { c.creationRequestForAsset(PhotoMediaType::image, photo); });
    ASSERT_TRUE(ids);
    ProjectIndexEntry entry = indexEntry(project("A", 1));
    entry.mediaRef = MediaRef::photoLibraryAsset(ids->front());
    EXPECT_EQ(store.mediaAvailability(entry), MediaAvailability::available);
    entry.mediaRef = MediaRef::photoLibraryAsset("deleted-asset");
    EXPECT_TRUE(store.isMediaMissing(entry));

    // An absolute path is taken as it stands, so a file outside the container counts as available
    // while it exists.
    entry.mediaRef = MediaRef::sandboxFile(photo.string());
    EXPECT_EQ(store.mediaAvailability(entry), MediaAvailability::available);
    entry.mediaRef = MediaRef::sandboxFile("Documents/none.jpg");
    EXPECT_TRUE(store.isMediaMissing(entry));

    // The bookmark store lost the key; the project's own copy brings it back.
    const fs::path outside = test::writeStill(dir / "outside.jpg", 8, 8);
    const BookmarkData data = *makeBookmark(outside);
    writeText(*store.sourceBookmarkURL("A"), std::string(data.begin(), data.end()));
    entry.mediaRef = MediaRef::externalBookmark("bm-1");
    // The key bm-1 was never put into the bookmark store. This check finds the data in the
    // project's folder and also registers it under that key, so asking for availability can change
    // the bookmark store.
    EXPECT_EQ(store.mediaAvailability(entry), MediaAvailability::available);
    EXPECT_EQ(bookmarks.bookmarkData("bm-1"), data);
    // The bookmark data is still in both places, but it no longer leads to a file, and that alone
    // makes the medium missing.
    fs::remove(outside);
    EXPECT_TRUE(store.isMediaMissing(entry));
}

} // namespace
} // namespace velisto
