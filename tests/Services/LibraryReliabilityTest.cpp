// The LUT library under failure: names that are not UTF-8, writes that fail
// (the failing-writer seam), writes cut short and folders that must not be
// linked. Every case ends in an error value with the old files intact.

#include "Services/Luts/RemoteLutLoader.h"
#include "TuCommon/Utf8.h"

#include "LibraryTestSupport.h"

#include <chrono>

namespace velisto {
namespace {

using test::LibraryTest;
using namespace std::chrono_literals;

// Builds the preset by decoding a JSON record, the form it has in the presets file. Without draw
// masks the maskLayers key is left out altogether.
SavedPresetsValue preset(const std::string& id, const std::string& name, std::vector<std::string> drawMasks = {}) {
    json::Json record = {{"id", id}, {"createdAt", 1000.0}};
    record["name"] = name; // as bytes: a name need not be valid text here
    if (!drawMasks.empty()) {
        SavedMaskLayersModel stack;
        stack.layers.resize(1);
        stack.layers[0].id = "L";
        // Each id names both the mask and its drawing. The tests later find the image of mask A of
        // preset P at P/A.png under the masks root.
        for (const auto& mask : drawMasks)
            stack.layers[0].masks.push_back(
                {mask, "", false, "add", "linesOnly", SavedMaskLayersModel::Draw{mask, 0, 0}});
        record["maskLayers"] = json::encode(stack);
    }
    record["filters"] = json::Json::object();
    return *json::decode<SavedPresetsValue>(record);
}

// Adds a source folder for linking to the fresh library of the base class, and makes sure that no
// write failure set by one test reaches the next.
class LibraryReliabilityTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // The folder lies one level down in its temporary folder, so its display name is known and
        // tests can create siblings through parent_path().
        m_folder = test::makeTempDir("linked") / "My LUTs";
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        // The failure setting lives outside the fixture, so a test that stops early at an
        // assertion would otherwise pass it on.
        failNextAtomicWrites(0, 0);
        LibraryTest::TearDown();
    }
    const std::filesystem::path& folder() const { return m_folder; }
    void put(const std::string& relative, const std::string& text) { writeText(m_folder / relative, text); }
    // Reads the first record, so it suits tests that link a single folder. The file must already
    // hold one.
    std::string linkedID() { return readJson(linkedFile())[0]["id"]; }

private:
    std::filesystem::path m_folder;
};

TEST_F(LibraryReliabilityTest, NamesTypedThatAreNotUtf8AreRefused) {
    RemoteLutLoader loader;
    const auto stored = loader.store("cube", "Film", LUTType::cube);
    ASSERT_TRUE(stored);
    const std::string before = readText(lutsFile());
    Expected<void> renamed;
    // The byte FF never occurs in UTF-8. The result is assigned inside the macro so that the test
    // can tell a thrown exception from a returned error.
    EXPECT_NO_THROW(renamed = loader.renameLut("Film.cube", std::string("bad \xFF")));
    ASSERT_FALSE(renamed);
    EXPECT_EQ(renamed.error().domain, kTextErrorDomain);
    EXPECT_EQ(readText(lutsFile()), before);

    ASSERT_TRUE(loader.savePreset(preset("P", "Kept"), true, std::nullopt));
    const std::string presets = readText(presetsFile());
    Expected<void> saved;
    // C0 AF is an overlong form of the slash, which UTF-8 forbids although the bytes have the
    // shape of a two-byte character.
    EXPECT_NO_THROW(saved = loader.savePreset(preset("Q", "\xC0\xAF"), true, DrawMaskAssets{}));
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().domain, kTextErrorDomain);
    EXPECT_EQ(readText(presetsFile()), presets);
    // The refusal has to come before any image folder is made for the new preset.
    EXPECT_FALSE(exists(masksRoot() / "Q"));
}

// "caf\xE9.cube" is an ordinary Latin-1 name on Linux. The copy is listed
// under a name shown with U+FFFD, and its record keeps the real bytes, so the
// next sync matches it instead of adding it again.
TEST_F(LibraryReliabilityTest, NonUtf8FileNamesSync) {
    put("caf\xE9.cube", "latin-1");
    put("ok.cube", "ok");
    RemoteLutLoader loader;
    Expected<FolderSyncResult> linked;
    EXPECT_NO_THROW(linked = loader.linkLutFolder(folder()));
    ASSERT_TRUE(linked) << linked.error().detail;
    EXPECT_EQ(linked->added, 2);
    const auto records = loader.readLuts();
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    const auto latin = std::find_if(records->begin(), records->end(),
                                    [](const LutInfo& r) { return r.sourceRelativePath == "caf\xE9.cube"; });
    ASSERT_NE(latin, records->end()) << "the real bytes come back";
    // The single byte E9 becomes one U+FFFD, and the extension is not part of the name.
    EXPECT_EQ(latin->name, "caf\uFFFD");
    EXPECT_EQ(readText(storage() / latin->path), "latin-1");
    // The last 25 characters are 20 hex digits of the hash and the 5 of ".cube".
    EXPECT_EQ(latin->path.substr(latin->path.size() - 25), "9f84b3ece97c62ea90ec.cube")
        << "the copy name is the digest of the real bytes";

    const auto again = loader.syncLinkedLutFolder(linkedID(), std::nullopt);
    ASSERT_TRUE(again);
    // If the record kept the shown name instead of the real bytes, the file would count as added
    // again here.
    EXPECT_EQ(again->added, 0);
    EXPECT_EQ(again->unchanged, 2);
    const auto luts = loader.loadLuts();
    ASSERT_TRUE(luts);
    EXPECT_EQ(luts->size(), 2u);
    for (const auto& lut : *luts)
        EXPECT_TRUE(isValidUtf8(lut.lutName.value_or(""))) << "display names are text";
}

TEST_F(LibraryReliabilityTest, AFolderWhoseNameIsNotUtf8CanBeLinked) {
    // The escape ends at the m, which is no hex digit. A letter from a to f in that place would be
    // read as part of the escape.
    const auto latin = folder().parent_path() / "Cin\xE9ma";
    std::filesystem::create_directories(latin);
    writeText(latin / "a.cube", "a");
    RemoteLutLoader loader;
    const auto linked = loader.linkLutFolder(latin);
    ASSERT_TRUE(linked) << linked.error().detail;
    const auto sources = loader.loadLinkedSources();
    ASSERT_TRUE(sources);
    ASSERT_EQ(sources->size(), 1u);
    // The path keeps the real bytes, because the folder has to be found again by it, while the
    // display name is made valid text.
    EXPECT_EQ((*sources)[0].pathHint, latin.string());
    EXPECT_EQ((*sources)[0].displayName, "Cin\uFFFDma");
    EXPECT_TRUE(loader.syncLinkedLutFolder((*sources)[0].id, std::nullopt));
}

// Copy names are the SHA-256 of the lower-cased relative path: a library
// linked before keeps matching its copies.
TEST_F(LibraryReliabilityTest, StoredLinkedRecordsKeepTheirCopyNames) {
    EXPECT_EQ(RemoteLutLoader::linkedCopyHash("Sub/caf\u00e9 Look.cube"), "d80b6b5bc40d96387055");
    put("Sub/caf\u00e9 Look.cube", "v1");
    // The copy name used below is src_, the first eight digits of this id in lower case
    // (0a1b2c3d), an underscore and the twenty-digit hash of the relative path.
    const std::string id = "0A1B2C3D-0000-4000-8000-000000000000";
    writeText(linkedFile(),
              R"([{"id":")" + id + R"(","displayName":"My LUTs","bookmarkData":"","pathHint":")" +
                  folder().string() + R"(","createdAt":1.0,"lastSyncedAt":1.0,"isPermissionStale":false}])");
    writeText(lutsFile(),
              R"([{"path":"src_0a1b2c3d_d80b6b5bc40d96387055.cube","type":"cube","createdAt":1.0,)"
              R"("sourceID":")" +
                  id + R"(","sourceRelativePath":"Sub/café Look.cube","sourceFingerprint":"old"}])");
    writeText(storage() / "src_0a1b2c3d_d80b6b5bc40d96387055.cube", "v0");
    RemoteLutLoader loader;
    const auto synced = loader.syncLinkedLutFolder(id, std::nullopt);
    ASSERT_TRUE(synced) << synced.error().detail;
    EXPECT_EQ(synced->added, 0);
    // The stored fingerprint does not match the file, so its content is copied again, but under
    // the name already in the record.
    EXPECT_EQ(synced->updated, 1);
    EXPECT_EQ(readText(storage() / "src_0a1b2c3d_d80b6b5bc40d96387055.cube"), "v1");
}

TEST_F(LibraryReliabilityTest, AFailedRecopyKeepsTheOldCopy) {
    put("a.cube", "old");
    RemoteLutLoader loader;
    ASSERT_TRUE(loader.linkLutFolder(folder()));
    const auto copy = storage() / loader.readLuts()->front().path;
    put("a.cube", "new, longer");
    // A rewrite within one tick of the file clock could keep the old time. Five seconds past the
    // copy makes the source plainly newer.
    std::filesystem::last_write_time(folder() / "a.cube", std::filesystem::last_write_time(copy) + 5s);
    failNextAtomicWrites(ENOSPC);
    const auto synced = loader.syncLinkedLutFolder(linkedID(), std::nullopt);
    ASSERT_TRUE(synced);
    // A file that cannot be copied is counted, while the sync as a whole still returns a result.
    EXPECT_EQ(synced->failed, 1);
    EXPECT_EQ(readText(copy), "old") << "the copy is replaced in one step or not at all";
    ASSERT_TRUE(loader.syncLinkedLutFolder(linkedID(), std::nullopt));
    EXPECT_EQ(readText(copy), "new, longer") << "and a later sync brings it up to date";
}

// Linking writes the folder list, the copies and the LUT list: when the last
// write fails, the copies are taken back and the folder is not linked.
TEST_F(LibraryReliabilityTest, AFailedLinkLeavesTheLibraryAsItWas) {
    RemoteLutLoader loader;
    // This LUT gives the list some content to compare and is the one entry expected in storage at
    // the end.
    ASSERT_TRUE(loader.store("cube", "Film", LUTType::cube));
    const std::string luts = readText(lutsFile());
    put("a.cube", "a");
    failNextAtomicWrites(ENOSPC, 1, 2); // the folder list and the copy pass
    const auto linked = loader.linkLutFolder(folder());
    failNextAtomicWrites(0, 0);
    ASSERT_FALSE(linked);
    EXPECT_EQ(linked.error().code, ENOSPC);
    EXPECT_EQ(readText(lutsFile()), luts);
    // The folder list had already been written with the new folder when the last write failed, so
    // it must have been put back.
    EXPECT_EQ(loader.loadLinkedSources()->size(), 0u);
    EXPECT_EQ(entryCount(storage()), 1u) << "no copy left behind";
}

TEST_F(LibraryReliabilityTest, TheAppsOwnFoldersCannotBeLinked) {
    RemoteLutLoader loader;
    ASSERT_TRUE(loader.store("cube", "Film", LUTType::cube));
    const auto root = *appRootDirectory();
    // The candidates include the parent of the app's root, so a folder that merely contains the
    // app's folders is refused as well as those inside.
    for (const auto& candidate : {storage(), root, documents(), root.parent_path(), root / "Library"}) {
        std::filesystem::create_directories(candidate);
        const auto linked = loader.linkLutFolder(candidate);
        ASSERT_FALSE(linked) << candidate;
        EXPECT_EQ(linked.error().code, static_cast<int>(LutLibraryErrorCode::folderOfTheApp)) << candidate;
    }
    EXPECT_FALSE(exists(linkedFile()));
    EXPECT_EQ(entryCount(storage()), 1u);
}

// The failing-writer seam on each store: the operation reports the error and
// the file keeps its old content.
TEST_F(LibraryReliabilityTest, AFailingWriteKeepsEachStoresOldFile) {
    RemoteLutLoader loader;
    put("a.cube", "a");
    // Each store gets a good first write. readText gives the same text for a file that is absent
    // before and after, so comparing absent files would prove nothing.
    ASSERT_TRUE(loader.store("cube", "Film", LUTType::cube));
    ASSERT_TRUE(loader.writeFavorites(Favorites{{"Film.cube"}}));
    ASSERT_TRUE(loader.linkLutFolder(folder()));
    ASSERT_TRUE(loader.savePreset(preset("P", "Old", {"A"}), true, DrawMaskAssets{{"A", "old mask"}}));
    const auto other = folder().parent_path() / "Other";
    writeText(other / "b.cube", "b");

    // One store, the file behind it and a change to that file. The change runs once per error code
    // and fails each time, so it can be reused without resetting the library.
    struct Case {
        const char* store;
        std::filesystem::path file;
        std::function<Expected<void>()> change;
    };
    const std::vector<Case> cases{
        {"LUT library", lutsFile(), [&] { return loader.renameLut("Film.cube", "Renamed"); }},
        {"favourites", favoritesFile(), [&] { return loader.writeFavorites(Favorites{{"other.cube"}}); }},
        {"linked sources", linkedFile(),
         [&]() -> Expected<void> {
             // The sync result is dropped so that this case has the same return type as the
             // others.
             auto linked = loader.linkLutFolder(other);
             return linked ? Expected<void>{} : std::unexpected(linked.error());
         }},
        {"user presets", presetsFile(),
         [&] {
             return loader.savePreset(preset("P", "New", {"A"}), false, DrawMaskAssets{{"A", "new mask"}});
         }},
    };
    // Disk full, file too large and permission denied: the code must reach the caller unchanged.
    for (const int code : {ENOSPC, EFBIG, EACCES}) {
        for (const auto& entry : cases) {
            const std::string before = readText(entry.file);
            failNextAtomicWrites(code);
            const auto result = entry.change();
            // Clears whatever the change did not use up, before an assertion can end the test.
            failNextAtomicWrites(0, 0);
            ASSERT_FALSE(result) << entry.store;
            EXPECT_EQ(result.error().code, code) << entry.store;
            EXPECT_EQ(readText(entry.file), before) << entry.store;
        }
        // The preset was to replace this image too, so a failed record write must leave the image
        // as it was.
        EXPECT_EQ(readText(masksRoot() / "P" / "A.png"), "old mask");
        EXPECT_EQ(loader.loadLinkedSources()->size(), 1u);
    }
}

// A kill after the record was written and before the images were moved
// into place: the record committed the save, so recovery finishes the move.
TEST_F(LibraryReliabilityTest, KillBetweenMasksAndRecordKeepsTheMasks) {
    {
        // The block ends the life of this loader, so the one opened after it has only the files on
        // disk to go by, as after a restart.
        RemoteLutLoader loader;
        ASSERT_TRUE(loader.writeUserPresets({preset("P", "Masked", {"A"})}));
        ASSERT_TRUE(loader.savePreset(preset("P", "Masked", {"A"}), false, DrawMaskAssets{{"A", "old"}}));
        // The steps of a save, cut short before the move.
        const auto next = preset("P", "Masked again", {"B"});
        // Staging comes before the record: once the record names mask B, its image is already on
        // disk and recovery can finish the save without the caller.
        ASSERT_TRUE(loader.stageDrawMaskAssets(next, DrawMaskAssets{{"B", "new"}}));
        ASSERT_TRUE(loader.writeUserPresets({next}));
    }
    RemoteLutLoader reopened;
    const auto loaded = reopened.loadPresets();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(readText(masksRoot() / "P" / "B.png"), "new");
    // The new record no longer names mask A, so its image goes with the old set.
    EXPECT_FALSE(exists(masksRoot() / "P" / "A.png"));
    EXPECT_EQ(entryCount(masksRoot()), 1u) << "no staging, record or backup left";
}

// Cut short before the record: nothing was committed, the old images stay.
TEST_F(LibraryReliabilityTest, KillBeforeTheRecordKeepsTheOldPreset) {
    {
        RemoteLutLoader loader;
        ASSERT_TRUE(loader.writeUserPresets({preset("P", "Masked", {"A"})}));
        ASSERT_TRUE(loader.savePreset(preset("P", "Masked", {"A"}), false, DrawMaskAssets{{"A", "old"}}));
        // The staged image has the same id as the old one, so moving it into place by mistake
        // would show as "new" below.
        ASSERT_TRUE(
            loader.stageDrawMaskAssets(preset("P", "Masked again", {"A"}), DrawMaskAssets{{"A", "new"}}));
    }
    RemoteLutLoader reopened;
    ASSERT_TRUE(reopened.loadPresets());
    EXPECT_EQ(readText(masksRoot() / "P" / "A.png"), "old");
    // The one entry is the folder of preset P, so the staged images are gone as well.
    EXPECT_EQ(entryCount(masksRoot()), 1u);
}

TEST_F(LibraryReliabilityTest, StaleTemporariesGoWhenTheLibraryOpens) {
    RemoteLutLoader first;
    ASSERT_TRUE(first.store("cube", "Film", LUTType::cube));
    // An hour back, so that the files look like leftovers of a past run and not like a write still
    // under way.
    const auto old = std::filesystem::file_time_type::clock::now() - 1h;
    // A temporary is named with a dot, the target's name, ".tmp-" and eight characters. One is
    // placed beside the lists and one in storage, as both places must be swept.
    const auto stale = lutsFile().parent_path() / ".luts.json.tmp-Ab12Cd34";
    const auto storedStale = storage() / ".Film.cube.tmp-Zz99Yy88";
    for (const auto& file : {stale, storedStale}) {
        writeText(file, "cut short");
        // Set after the write, which would otherwise bring the time back to now.
        std::filesystem::last_write_time(file, old);
    }
    // Hidden too, but without the ".tmp-" part: a sweep that went by the leading dot alone would
    // delete it.
    writeText(storage() / ".notes", "not ours");
    RemoteLutLoader reopened;
    ASSERT_TRUE(reopened.loadLuts());
    EXPECT_FALSE(exists(stale));
    EXPECT_FALSE(exists(storedStale));
    EXPECT_TRUE(exists(storage() / ".notes"));
    EXPECT_TRUE(exists(storage() / "Film.cube"));
}

} // namespace
} // namespace velisto
