/*
 * Links temporary folders of LUT files to the library and checks what scanning, previewing,
 * syncing and unlinking do to the folder list, the LUT list and the copies in storage. A typical
 * test puts files in the source folder, links it, takes its id from the folder list, changes the
 * source or the stored records and syncs by that id. It then compares the returned counts with the
 * files. Much of the state is read from the JSON on disk, so the checks cover what a newly opened
 * library would find.
 */
#include "Services/Luts/FolderBookmark.h"
#include "Services/Luts/RemoteLutLoader.h"
#include "Services/Luts/Sha256.h"

#include "LibraryTestSupport.h"
#include "TuCommon/StringUtils.h"

#include <thread>

namespace velisto {
namespace {

using test::LibraryTest;
using namespace std::chrono_literals;

// Adds a source folder to the fresh library of the base class, with helpers that read the lists
// straight from disk. The source lies one level down in its temporary folder, so a test can rename
// it away and back.
class LinkedFolderTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        m_folder = test::makeTempDir("linked") / "My LUTs";
        std::filesystem::create_directories(m_folder);
    }
    const std::filesystem::path& folder() const { return m_folder; }
    // A relative path may name subfolders, as writeText creates the parent folders first.
    void put(const std::string& relative, const std::string& text) { writeText(m_folder / relative, text); }
    // The copies of the linked folder by relative path: (copy name, content).
    std::map<std::string, std::pair<std::string, std::string>> copies() {
        std::map<std::string, std::pair<std::string, std::string>> out;
        // Records without a source path, such as the user's own LUTs, are skipped. A copy whose
        // file is gone reads as "<missing>", so comparing two of these maps also notices deleted
        // files. luts.json must exist, since the text for an absent file does not parse as JSON.
        for (const auto& record : readJson(lutsFile()))
            if (record.contains("sourceRelativePath"))
                out[record["sourceRelativePath"]] = {record["path"],
                                                     readText(storage() / record["path"].get<std::string>())};
        return out;
    }
    // Takes the first record, so a test must have just one folder linked when it calls this.
    std::string linkedID() { return readJson(linkedFile())[0]["id"]; }
    static void touch(const std::filesystem::path& file) {
        // Changes the time but not the content, by more than the coarseness of a file clock could
        // hide.
        std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + 5s);
    }

private:
    std::filesystem::path m_folder;
};

TEST(LinkedLutRecords, ErrorTextsAndRecordForm) {
    EXPECT_EQ(makeRemoteLutLoaderError(RemoteLutLoaderError::linkedSourceNotFound, "ID-1").description,
              "Linked LUT source not found (ID-1).");
    EXPECT_EQ(makeRemoteLutLoaderError(RemoteLutLoaderError::linkedSourceUnavailable, "Film").description,
              "The linked folder \"Film\" is no longer available. Please re-select it from Files.");
    EXPECT_EQ(makeRemoteLutLoaderError(RemoteLutLoaderError::linkedSourceAccessDenied, "Film").description,
              "Velisto can\u2019t access \"Film\" right now. Please re-select the folder from Files.");
    EXPECT_EQ(makeRemoteLutLoaderError(RemoteLutLoaderError::invalidFolderSelection).description,
              "Please select a folder that contains LUT files.");
    EXPECT_TRUE(
        makeRemoteLutLoaderError(RemoteLutLoaderError::invalidFolderSelection).recoverySuggestion.empty());

    const LinkedLutSource source{"A-B",
                                 "Film",
                                 {1, 2, 250},
                                 "/x/Film",
                                 json::dateFromReferenceSeconds(10.5),
                                 json::dateFromReferenceSeconds(11),
                                 true};
    const json::Json encoded = json::encode(source);
    EXPECT_EQ(encoded.size(), 7u);
    // Base64 of the bytes 1, 2 and 250: their 24 bits split into 0, 16, 11 and 58, which are the
    // letters A, Q, L and 6.
    EXPECT_EQ(encoded["bookmarkData"], "AQL6");
    EXPECT_EQ(*json::decode<LinkedLutSource>(encoded), source);
    json::Json missing = encoded;
    missing.erase("isPermissionStale");
    // One record without a required key fails the whole list instead of being filled with a
    // default or dropped.
    EXPECT_FALSE(json::decode<std::vector<LinkedLutSource>>(json::Json::array({missing})));

    // The numbers all differ, so a field read from another field's key would not compare equal.
    const FolderSyncResult result{1, 2, 3, 4, 5, "id"};
    EXPECT_EQ(*json::decode<FolderSyncResult>(json::encode(result)), result);
    const FolderSyncPreview preview{"id", {{"a.cube", "a.cube"}}, {}};
    EXPECT_EQ(*json::decode<FolderSyncPreview>(json::encode(preview)), preview);
}

TEST(LinkedLutRecords, CopyNamesAreStable) {
    // SHA-256 of "abc" (FIPS 180-4 example).
    const auto digest = sha256("abc");
    EXPECT_EQ(digest[0], 0xba);
    EXPECT_EQ(digest[31], 0xad);
    // A thousand bytes fill fifteen 64-byte blocks and leave 40 bytes over, so this covers hashing
    // across blocks, which the short input does not.
    EXPECT_EQ(sha256(std::string(1000, 'a'))[0], 0x41);
    // Case and the kind of separator do not count: both paths hash as sub/x.cube.
    EXPECT_EQ(RemoteLutLoader::linkedCopyHash("Sub/X.cube"), RemoteLutLoader::linkedCopyHash("sub\\x.CUBE"));
    EXPECT_EQ(RemoteLutLoader::linkedCopyHash("abc").size(), 20u);
    // The first 20 hex digits, ten bytes, of the digest checked above, which is why this too
    // begins with ba.
    EXPECT_EQ(RemoteLutLoader::linkedCopyHash("abc"), "ba7816bf8f01cfea4141");
}

TEST_F(LinkedFolderTest, LinkScansAndCopiesTheFolder) {
    // Three of these entries count: the two visible cubes, one with its extension in upper case,
    // and the PNG. The text file, the hidden file, the file in a hidden folder and the symbolic
    // link must be passed over.
    put("A.CUBE", "a");
    put("b.png", "b");
    put("notes.txt", "n");
    put(".hidden.cube", "h");
    put(".git/x.cube", "inside a hidden folder");
    put("Sub/c.cube", "c");
    // The link has the name of a LUT but points out of the folder. Following it would copy a file
    // that the user did not choose.
    std::filesystem::create_symlink("/etc/passwd", folder() / "link.cube");
    RemoteLutLoader loader;
    auto scanned = loader.scanLinkedFolder(folder(), "My LUTs");
    ASSERT_TRUE(scanned);
    ASSERT_EQ(scanned->size(), 3u);
    EXPECT_EQ((*scanned)[0].relativePath, "A.CUBE");
    // relativePathKey is the form used for matching, in lower case, while relativePath keeps the
    // spelling on disk.
    EXPECT_EQ((*scanned)[1].relativePathKey, "b.png");
    EXPECT_EQ((*scanned)[1].type, LUTType::haldclut);
    EXPECT_EQ((*scanned)[2].relativePathKey, "sub/c.cube");

    auto result = loader.linkLutFolder(folder());
    ASSERT_TRUE(result) << result.error().description;
    EXPECT_EQ(result->added, 3);
    const json::Json source = readJson(linkedFile())[0];
    EXPECT_EQ(source["displayName"], "My LUTs");
    EXPECT_EQ(source["pathHint"], folder().string());
    EXPECT_FALSE(source["isPermissionStale"].get<bool>());
    const std::string id = source["id"];
    // The length of a UUID in text: 32 hex digits and 4 hyphens.
    EXPECT_EQ(id.size(), 36u);
    // Rebuilds the part of the copy name that comes from the id: its first eight characters other
    // than hyphens, in lower case.
    std::string prefix;
    for (char c : id)
        if (c != '-' && prefix.size() < 8)
            prefix += static_cast<char>(std::tolower(c));
    const auto all = copies();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.at("Sub/c.cube").first,
              "src_" + prefix + "_" + RemoteLutLoader::linkedCopyHash("sub/c.cube") + ".cube");
    EXPECT_EQ(all.at("b.png").second, "b");
    const json::Json record = readJson(lutsFile())[0];
    EXPECT_EQ(record["sourceID"], id);
    EXPECT_EQ(record["name"], "A");
    EXPECT_TRUE(record["sourceFingerprint"].get<std::string>().starts_with("1-"));
}

TEST_F(LinkedFolderTest, SyncsCountUnchangedUpdatedAndMissingCopies) {
    put("A.cube", "a");
    put("Sub/B.cube", "b");
    RemoteLutLoader loader;
    ASSERT_TRUE(loader.linkLutFolder(folder()));
    const auto id = linkedID();
    const auto first = copies();
    const auto stamp = std::filesystem::last_write_time(storage() / first.at("A.cube").first);
    // Lets the clock move on, so that a needless rewrite of the copy would show as a new time.
    std::this_thread::sleep_for(10ms);
    auto again = loader.syncLinkedLutFolder(id, std::nullopt);
    ASSERT_TRUE(again);
    // The third number counts unchanged files. The time check below confirms that they were not
    // copied again.
    EXPECT_EQ(*again, (FolderSyncResult{0, 0, 2, 0, 0, id}));
    EXPECT_EQ(std::filesystem::last_write_time(storage() / first.at("A.cube").first), stamp);

    touch(folder() / "A.cube");
    std::filesystem::remove(storage() / first.at("Sub/B.cube").first);
    auto changed = loader.syncLinkedLutFolder(id, std::nullopt);
    // The second number counts updated files. A.cube is one because its time changed, Sub/B.cube
    // because its copy was gone although the source stayed the same.
    EXPECT_EQ(*changed, (FolderSyncResult{0, 2, 0, 0, 0, id}));
    EXPECT_EQ(copies(), first) << "same names, same content";
    // luts.json is written before linked_sources.json.
    EXPECT_LE(std::filesystem::last_write_time(lutsFile()), std::filesystem::last_write_time(linkedFile()));
}

TEST_F(LinkedFolderTest, RenamedFilesAreAddedAndOldCopiesGoOnlyWhenSelected) {
    put("Old.cube", "x");
    RemoteLutLoader loader;
    ASSERT_TRUE(loader.linkLutFolder(folder()));
    const auto id = linkedID();
    // A new file name breaks the tie to the old record, so the file counts as one added and one
    // deleted, unlike a file that moves to another folder under its own name.
    std::filesystem::rename(folder() / "Old.cube", folder() / "New.cube");
    auto preview = loader.previewLinkedLutFolderSync(id);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->added, (std::vector<FolderSyncCandidate>{{"New.cube", "New.cube"}}));
    // The second value is the name to show: the library's own name for a known LUT, and the file
    // name for one not yet copied.
    EXPECT_EQ(preview->deleted, (std::vector<FolderSyncCandidate>{{"Old.cube", "Old"}}));
    // Without a selection, new files are added but nothing is deleted, so the copy of Old.cube
    // stays.
    EXPECT_EQ(loader.syncLinkedLutFolder(id, std::nullopt)->added, 1);
    EXPECT_EQ(copies().size(), 2u);
    // The selection's paths are matched ignoring separators and case.
    auto removed = loader.syncLinkedLutFolder(id, FolderSyncSelection{{}, {"\\OLD.cube"}});
    // New.cube is the one unchanged file, and the fifth number counts the removed copy of
    // Old.cube.
    EXPECT_EQ(*removed, (FolderSyncResult{0, 0, 1, 0, 1, id}));
    EXPECT_EQ(copies().size(), 1u);
    EXPECT_EQ(entryCount(storage()), 1u);
    // A selection without added paths adds nothing new.
    put("Third.cube", "3");
    // An empty selection is not the same as none: it adds nothing, while std::nullopt takes in
    // each new file.
    EXPECT_EQ(loader.syncLinkedLutFolder(id, FolderSyncSelection{})->added, 0);
    EXPECT_EQ(loader.syncLinkedLutFolder(id, FolderSyncSelection{{"third.CUBE"}, {}})->added, 1);
}

TEST_F(LinkedFolderTest, AFileMovedIntoASubfolderKeepsItsCopy) {
    put("Film.cube", "film");
    RemoteLutLoader loader;
    ASSERT_TRUE(loader.linkLutFolder(folder()));
    const auto id = linkedID();
    const std::string copyName = copies().at("Film.cube").first;
    std::filesystem::create_directories(folder() / "Looks");
    // A rename keeps the content and the modification time, so the file can be recognised at its
    // new path.
    std::filesystem::rename(folder() / "Film.cube", folder() / "Looks" / "Film.cube");
    auto moved = loader.syncLinkedLutFolder(id, std::nullopt);
    EXPECT_EQ(*moved, (FolderSyncResult{0, 0, 1, 0, 0, id}));
    const auto after = copies();
    ASSERT_EQ(after.size(), 1u);
    // The name still comes from the old path. Favourites refer to LUTs by this name, so a new one
    // would lose the mark.
    EXPECT_EQ(after.at("Looks/Film.cube").first, copyName);
}

TEST_F(LinkedFolderTest, OneNameAtTheTopAndInASubfolderGetsTwoCopies) {
    for (const char* sub : {"Looks", "A"}) { // "A/Film.cube" sorts before "Film.cube"
        SCOPED_TRACE(sub);
        put("Film.cube", "top");
        RemoteLutLoader loader;
        auto linked = loader.linkLutFolder(folder());
        ASSERT_TRUE(linked);
        const auto id = linkedID();
        put(std::string(sub) + "/Film.cube", "nested");
        auto result = loader.syncLinkedLutFolder(id, std::nullopt);
        ASSERT_TRUE(result);
        // The file at the top is still there, so the nested one must count as new and not as the
        // same file moved.
        EXPECT_EQ(result->added, 1);
        const auto all = copies();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_NE(all.at("Film.cube").first, all.at(std::string(sub) + "/Film.cube").first);
        EXPECT_EQ(all.at("Film.cube").second, "top");
        EXPECT_EQ(all.at(std::string(sub) + "/Film.cube").second, "nested");
        // A further sync must settle: each file finds its own record, and the two do not trade
        // copies.
        EXPECT_EQ(loader.syncLinkedLutFolder(id, std::nullopt)->unchanged, 2);
        // Unlinking and emptying the folder gives the second round a start without copies, so its
        // counts do not depend on the first.
        ASSERT_TRUE(loader.removeLinkedLutFolder(id));
        std::filesystem::remove_all(folder());
        std::filesystem::create_directories(folder());
    }
}

TEST_F(LinkedFolderTest, ANewFileNeverTakesTheNameOfAMovedCopy) {
    put("Film.cube", "first");
    RemoteLutLoader loader;
    ASSERT_TRUE(loader.linkLutFolder(folder()));
    const auto id = linkedID();
    // Repeats the move of the test above to get a record whose copy name no longer matches its
    // path.
    std::filesystem::create_directories(folder() / "Looks");
    std::filesystem::rename(folder() / "Film.cube", folder() / "Looks" / "Film.cube");
    ASSERT_TRUE(loader.syncLinkedLutFolder(id, std::nullopt));
    // The moved copy still has the name made from "film.cube"; a new
    // Film.cube at the top must not write over it.
    put("Film.cube", "second");
    auto result = loader.syncLinkedLutFolder(id, std::nullopt);
    EXPECT_EQ(result->added, 1);
    const auto all = copies();
    EXPECT_EQ(all.at("Looks/Film.cube").second, "first");
    EXPECT_EQ(all.at("Film.cube").second, "second");
    // The name made from film.cube is taken, so the new file has to get another one.
    EXPECT_NE(all.at("Looks/Film.cube").first, all.at("Film.cube").first);
}

TEST_F(LinkedFolderTest, LargeFilesAreSkippedWithAReason) {
    put("Small.cube", "s");
    put("Huge.cube", std::string(4096, 'x'));
    // With a limit of 1024 bytes the 4096-byte file is too large and the one-byte file passes.
    RemoteLutLoader loader(RemoteLutLoaderOptions{.maxLinkedFileBytes = 1024});
    auto result = loader.linkLutFolder(folder());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->added, 1);
    // The large file adds to the failed count, but the link itself succeeds with the rest.
    EXPECT_EQ(result->failed, 1);
    EXPECT_EQ(copies().size(), 1u);
}

TEST_F(LinkedFolderTest, LinkingTwiceKeepsOneRecordAndNotAFolderIsRefused) {
    put("A.cube", "a");
    RemoteLutLoader loader;
    ASSERT_TRUE(loader.linkLutFolder(folder()));
    const json::Json first = readJson(linkedFile())[0];
    // Appending an empty path adds a trailing separator, so the same folder arrives in another
    // spelling and must still match its record.
    auto second = loader.linkLutFolder(folder() / "");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->added, 0);
    EXPECT_EQ(second->unchanged, 1);
    const json::Json records = readJson(linkedFile());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["id"], first["id"]);
    EXPECT_EQ(records[0]["createdAt"], first["createdAt"]);

    const std::string before = readText(linkedFile());
    // This path exists but is a file, so the refusal is about its kind and not about a missing
    // path.
    auto file = loader.linkLutFolder(folder() / "A.cube");
    ASSERT_FALSE(file);
    EXPECT_EQ(file.error().code, static_cast<int>(RemoteLutLoaderError::invalidFolderSelection));
    EXPECT_EQ(readText(linkedFile()), before);
}

TEST_F(LinkedFolderTest, UnknownIdsChangeNothing) {
    RemoteLutLoader loader;
    EXPECT_EQ(loader.previewLinkedLutFolderSync("nope").error().description,
              "Linked LUT source not found (nope).");
    EXPECT_FALSE(loader.syncLinkedLutFolder("nope", std::nullopt));
    EXPECT_FALSE(loader.removeLinkedLutFolder("nope"));
    // Not even an empty list may be written for an id that is not found.
    EXPECT_FALSE(exists(linkedFile()));
    EXPECT_FALSE(exists(lutsFile()));
}

TEST_F(LinkedFolderTest, FallsBackToThePathHintAndMarksFailuresStale) {
    put("A.cube", "a");
    RemoteLutLoader loader;
    ASSERT_TRUE(loader.linkLutFolder(folder()));
    const auto id = linkedID();
    json::Json records = readJson(linkedFile());
    // These bytes lead to no folder, so the sync has to go by the record's pathHint.
    records[0]["bookmarkData"] = "AAAA";
    writeText(linkedFile(), records.dump());
    auto synced = loader.syncLinkedLutFolder(id, std::nullopt);
    ASSERT_TRUE(synced) << synced.error().description;
    auto fresh =
        resolveFolderBookmark(json::decode<LinkedLutSource>(readJson(linkedFile())[0])->bookmarkData);
    ASSERT_TRUE(fresh);
    // The sync also replaced the broken bookmark with one that resolves again.
    EXPECT_EQ(*fresh, folder());

    const auto parked = folder().parent_path() / "parked";
    std::filesystem::rename(folder(), parked);
    // With the folder renamed away the sync fails, yet it still writes to the list, to mark the
    // record as stale.
    EXPECT_FALSE(loader.syncLinkedLutFolder(id, std::nullopt));
    const json::Json stale = readJson(linkedFile())[0];
    EXPECT_TRUE(stale["isPermissionStale"].get<bool>());
    std::filesystem::rename(parked, folder());
    ASSERT_TRUE(loader.previewLinkedLutFolderSync(id));
    const json::Json cleared = readJson(linkedFile())[0];
    EXPECT_FALSE(cleared["isPermissionStale"].get<bool>());
    // A preview that reaches the folder clears the mark but is not a sync, so the time of the last
    // sync stays.
    EXPECT_EQ(cleared["lastSyncedAt"], stale["lastSyncedAt"]);
}

// Records saved before the shared bookmark format hold version-1 bytes
// (the folder's path); they keep resolving and syncing.
TEST_F(LinkedFolderTest, AVersionOneBookmarkFromEarlierRecordsStillSyncs) {
    put("A.cube", "a");
    RemoteLutLoader loader;
    ASSERT_TRUE(loader.linkLutFolder(folder()));
    const auto id = linkedID();
    const std::string old = "velisto-bookmark 1\n" + folder().string();
    json::Json records = readJson(linkedFile());
    // The JSON holds bookmark bytes as base64 text, so the old form has to be encoded before it is
    // put in the record.
    records[0]["bookmarkData"] = base64Encoded(std::vector<std::uint8_t>(old.begin(), old.end()));
    writeText(linkedFile(), records.dump());
    // A new file makes the sync prove that it read the folder: with A.cube alone, two copies could
    // not be found below.
    put("B.cube", "b");
    auto synced = loader.syncLinkedLutFolder(id, std::nullopt);
    ASSERT_TRUE(synced) << synced.error().description;
    EXPECT_FALSE(readJson(linkedFile())[0]["isPermissionStale"].get<bool>());
    EXPECT_EQ(copies().size(), 2u);
}

TEST_F(LinkedFolderTest, UnlinkRemovesOnlyThatFoldersCopies) {
    put("A.cube", "a");
    RemoteLutLoader loader;
    ASSERT_TRUE(loader.store("mine", "Mine", LUTType::cube));
    ASSERT_TRUE(loader.linkLutFolder(folder()));
    const auto id = linkedID();
    const std::string copy = copies().at("A.cube").first;
    // One favourite is a linked copy and one the user's own LUT, to show that unlinking drops the
    // first and keeps the second.
    ASSERT_TRUE(loader.writeFavorites(Favorites{{copy, "Mine.cube"}}));
    ASSERT_TRUE(loader.removeLinkedLutFolder(id));
    EXPECT_EQ(readJson(linkedFile()), json::Json::array());
    EXPECT_FALSE(exists(storage() / copy));
    EXPECT_TRUE(exists(storage() / "Mine.cube"));
    EXPECT_TRUE(exists(folder() / "A.cube")) << "the folder's own files are never touched";
    EXPECT_EQ(readJson(lutsFile()).size(), 1u);
    EXPECT_EQ(loader.readFavorites()->paths, (std::set<std::string>{"Mine.cube"}));

    // A folder with no copies leaves the favourites file alone.
    auto empty = test::makeTempDir("empty");
    ASSERT_TRUE(loader.linkLutFolder(empty));
    const auto stamp = std::filesystem::last_write_time(favoritesFile());
    // Without the pause, a rewrite could carry the same time as before and go unnoticed.
    std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(loader.removeLinkedLutFolder(linkedID()));
    EXPECT_EQ(std::filesystem::last_write_time(favoritesFile()), stamp);
}

TEST_F(LinkedFolderTest, AnUnreadableFolderListIsKept) {
    put("A.cube", "a");
    // JSON cut off in the middle of a record, as a broken write might leave it.
    writeText(linkedFile(), "[{\"id\": ");
    RemoteLutLoader loader;
    // Linking must fail here. Treating the unreadable list as empty would write a new one over it
    // and lose the folders it named.
    EXPECT_FALSE(loader.linkLutFolder(folder()));
    EXPECT_FALSE(loader.loadLinkedSources());
    EXPECT_EQ(readText(linkedFile()), "[{\"id\": ");
    // The failure has to come before any copy is entered in the LUT list.
    EXPECT_FALSE(exists(lutsFile()));
}

} // namespace
} // namespace velisto
