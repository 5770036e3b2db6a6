/*
 * Tests the LUT library as it lies on disk: a folder of LUT files, a JSON list of records and a
 * JSON file of favourites. The tests act through a RemoteLutLoader and then read the folder and
 * both JSON files directly, so they check what was persisted and not only what was returned. Two
 * rules run through them: files, records and favourites change together or not at all, and data
 * that cannot be read is reported and kept as it was.
 */
#include "Services/Luts/RemoteLutLoader.h"
#include "Services/Luts/LutRecords.h"

#include "LibraryTestSupport.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

namespace velisto {
namespace {

using test::LibraryTest;
using namespace std::chrono_literals;

TEST(LutRecords, JsonForms) {
    // The empty optional is left out of the JSON altogether and not written as null, which is why
    // three fields remain. The date is written as a number of seconds with its fraction.
    LutInfo info{"Film.cube", LUTType::cube, std::nullopt, json::dateFromReferenceSeconds(700000000.5)};
    const json::Json encoded = json::encode(info);
    EXPECT_EQ(encoded.size(), 3u) << "an imported LUT holds path, type and createdAt only";
    EXPECT_EQ(encoded["type"], "cube");
    EXPECT_EQ(encoded["createdAt"], 700000000.5);
    EXPECT_EQ(*json::decode<LutInfo>(encoded), info);

    const auto decodeList = [](const char* text) {
        return json::decode<std::vector<LutInfo>>(json::Json::parse(text));
    };
    // Dates are accepted as numbers only; an ISO string fails.
    EXPECT_FALSE(decodeList(R"([{"path":"a.cube","type":"cube","createdAt":"2024-01-01T00:00:00Z"}])"));
    // Decoding a plain list is all or nothing: the valid first record does not save it from the
    // second, whose type differs only by its capital letter. The loader is more lenient, as the
    // test with one bad record shows.
    EXPECT_FALSE(decodeList(
        R"([{"path":"a.cube","type":"cube","createdAt":1},{"path":"b","type":"Cube","createdAt":1}])"));
    EXPECT_FALSE(decodeList(R"([{"type":"cube","createdAt":1}])"));
    // A field that is not known does not make the record fail, but it is lost when the record is
    // encoded again.
    auto extra =
        decodeList(R"([{"path":"a.png","type":"horizontalStrip","createdAt":1,"later":true,"name":"A"}])");
    ASSERT_TRUE(extra);
    EXPECT_EQ((*extra)[0].type, LUTType::horizontalStrip);
    EXPECT_FALSE(json::encode((*extra)[0]).contains("later"));

    EXPECT_EQ(json::decode<Favorites>(json::Json::parse(R"({"paths":[]})"))->paths.size(), 0u);
    // An empty list of paths is valid, a missing one is not.
    EXPECT_FALSE(json::decode<Favorites>(json::Json::parse(R"({})")));
    EXPECT_FALSE(json::decode<Favorites>(json::Json::parse(R"({"paths":[1]})")));

    // Raw names are matched with their case, so "REC709" is unknown while "rec709" is found.
    EXPECT_EQ(colorSpaceTypeFromRaw("REC709"), std::nullopt);
    EXPECT_EQ(colorSpaceTypeFromRaw("rec709"), ColorSpaceType::rec709);
    EXPECT_EQ(rawValue(ColorSpaceType::sRGB), "sRGB");
}

TEST_F(LibraryTest, FirstLoadOfAnEmptyLibraryWritesAnEmptyList) {
    RemoteLutLoader loader;
    auto luts = loader.loadLuts();
    ASSERT_TRUE(luts) << luts.error().description;
    EXPECT_TRUE(luts->empty());
    EXPECT_TRUE(exists(storage()));
    // An empty list is something other than no list: once it exists, later loads no longer search
    // the folder for files to take in, as the next test shows.
    EXPECT_EQ(readJson(lutsFile()), json::Json::array());
}

TEST_F(LibraryTest, MigratesAnOlderLibraryOnce) {
    // The upper-case extension must be recognised too.
    writeText(storage() / "A.CUBE", "a");
    // Keeps the two modification times apart; with equal ones the newest-first order checked below
    // would be left to chance.
    std::this_thread::sleep_for(20ms);
    writeText(storage() / "b.png", "b");
    // This and the next three entries must all be passed over: a foreign extension, a hidden file,
    // a temporary file and a folder that is merely named like a LUT.
    writeText(storage() / "notes.txt", "n");
    writeText(storage() / ".hidden.cube", "h");
    writeText(storage() / ".Film.cube.tmp-abc12345", "left by an interrupted write");
    std::filesystem::create_directories(storage() / "folder.cube");
    RemoteLutLoader loader;
    auto luts = loader.loadLuts();
    ASSERT_TRUE(luts);
    ASSERT_EQ(luts->size(), 2u);
    EXPECT_EQ((*luts)[0].path.filename(), "b.png") << "newest first";
    // A PNG found without a record is listed as haldclut. A strip is also stored as .png, so its
    // type is known only where a record states it.
    EXPECT_EQ((*luts)[0].resourceType, LUTType::haldclut);
    EXPECT_EQ((*luts)[1].resourceType, LUTType::cube);
    EXPECT_TRUE((*luts)[1].isUserUpload);
    // From now on the list exists: a new file is not picked up by migration.
    writeText(storage() / "C.cube", "c");
    EXPECT_EQ(loader.loadLuts()->size(), 2u);
}

TEST_F(LibraryTest, RecordsWithoutFilesAreSkippedButKept) {
    RemoteLutLoader loader;
    ASSERT_TRUE(loader.store("x", "Gone", LUTType::cube));
    ASSERT_TRUE(loader.store("y", "Here", LUTType::cube));
    // Removed behind the loader's back, as another program might do it. The load then returns one
    // LUT, while both records stay in the list.
    std::filesystem::remove(storage() / "Gone.cube");
    auto luts = loader.loadLuts();
    ASSERT_EQ(luts->size(), 1u);
    EXPECT_EQ((*luts)[0].path, storage() / "Here.cube");
    EXPECT_EQ(readJson(lutsFile()).size(), 2u);
}

TEST_F(LibraryTest, StoreNumbersTakenNamesAndProbesUntilFree) {
    RemoteLutLoader loader;
    EXPECT_EQ(loader.store("1", "Film", LUTType::cube)->filename(), "Film.cube");
    EXPECT_EQ(loader.store("2", "Film", LUTType::cube)->filename(), "Film_1.cube");
    EXPECT_EQ(loader.store("3", "Film", LUTType::cube)->filename(), "Film_2.cube");
    // After a deletion the count of "Film_" records (1) points at a taken
    // name, Film_2: the store moves on instead of overwriting it.
    ASSERT_TRUE(loader.deleteLut(storage() / "Film_1.cube"));
    // Film and Film_2 are recorded at this point, so the count leads to _2, which is taken, and
    // the next try, _3, is free.
    EXPECT_EQ(loader.store("4", "Film", LUTType::cube)->filename(), "Film_3.cube");
    // The text is still that of the third store, so the fourth wrote to a file of its own.
    EXPECT_EQ(readText(storage() / "Film_2.cube"), "3");
    auto strip = loader.store("png", "Strip", LUTType::horizontalStrip);
    EXPECT_EQ(strip->filename(), "Strip.png");
    // Both picture kinds end in .png, so the record is the one place that keeps this LUT's type.
    EXPECT_EQ(readJson(lutsFile()).back()["type"], "horizontalStrip");
    // A name from outside cannot leave the folder.
    auto odd = loader.store("z", "../../escape", LUTType::cube);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->parent_path(), storage());
    // A name of blanks alone is refused instead of becoming a file without a name.
    EXPECT_FALSE(loader.store("z", "   ", LUTType::cube));
}

TEST_F(LibraryTest, RenameTrimsAndClearsTheDisplayName) {
    RemoteLutLoader loader;
    ASSERT_TRUE(loader.store("x", "Teal", LUTType::cube));
    ASSERT_TRUE(loader.renameLut("Teal.cube", std::string("  Teal & Orange \n")));
    EXPECT_EQ(readJson(lutsFile())[0]["name"], "Teal & Orange");
    // A name that is blank after trimming counts as no name: the field is removed, just as with
    // std::nullopt below.
    ASSERT_TRUE(loader.renameLut("Teal.cube", std::string(" \t ")));
    EXPECT_FALSE(readJson(lutsFile())[0].contains("name"));
    ASSERT_TRUE(loader.renameLut("Teal.cube", std::string("B")));
    ASSERT_TRUE(loader.renameLut("Teal.cube", std::nullopt));
    EXPECT_FALSE(readJson(lutsFile())[0].contains("name"));
    // Text and time stamp are both kept: the same text written anew would pass the first
    // comparison, and only the stamp would show it. The short sleep gives such a write a different
    // time.
    const std::string before = readText(lutsFile());
    const auto stamp = std::filesystem::last_write_time(lutsFile());
    std::this_thread::sleep_for(10ms);
    const auto unknown = loader.renameLut("Unknown.cube", std::string("X"));
    ASSERT_FALSE(unknown) << "a LUT without a record is not renamed";
    EXPECT_EQ(unknown.error().description, "This LUT is not part of the LUT library.");
    EXPECT_EQ(readText(lutsFile()), before);
    EXPECT_EQ(std::filesystem::last_write_time(lutsFile()), stamp);
    // Renaming touches the display name in the record only; the file keeps its name, by which
    // records and favourites refer to it.
    EXPECT_TRUE(exists(storage() / "Teal.cube"));
}

TEST_F(LibraryTest, FavouriteAndDelete) {
    RemoteLutLoader loader;
    auto warm = loader.store("w", "Warm", LUTType::cube);
    auto cold = loader.store("c", "Cold", LUTType::cube);
    ASSERT_TRUE(loader.writeFavorites(Favorites{{"Warm.cube", "Cold.cube"}}));
    EXPECT_EQ(readJson(favoritesFile())["paths"].size(), 2u);
    ASSERT_TRUE(loader.deleteLut(*warm));
    EXPECT_FALSE(exists(*warm));
    // Deleting takes the name out of the favourites as well as out of the records; the other
    // favourite stays.
    EXPECT_EQ(loader.readFavorites()->paths, (std::set<std::string>{"Cold.cube"}));
    ASSERT_EQ(readJson(lutsFile()).size(), 1u);
    // A record whose file is already gone is removed all the same.
    std::filesystem::remove(*cold);
    ASSERT_TRUE(loader.deleteLut(*cold));
    EXPECT_EQ(readJson(lutsFile()), json::Json::array());
    EXPECT_TRUE(loader.readFavorites()->paths.empty());
}

// Marks a file immutable for as long as it lives: even root cannot remove
// it then. Not every file system or process may set the flag.
class ImmutableFile {
public:
    // Reading and setting the flags needs only a read-only descriptor. It stays open for the
    // object's life so that release() can use it again. On any failure m_set stays false, and the
    // caller has to ask isSet().
    explicit ImmutableFile(const std::filesystem::path& path) : m_fd(open(path.c_str(), O_RDONLY)) {
        if (m_fd < 0 || ioctl(m_fd, FS_IOC_GETFLAGS, &m_flags) != 0)
            return;
        // Added to the flags the file already has, since the call replaces them all; m_flags keeps
        // the former value for release().
        int flags = m_flags | FS_IMMUTABLE_FL;
        m_set = ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    // Lifts the flag even when a failed assertion leaves the test early; otherwise the file could
    // not be removed when the test's folder is cleared.
    ~ImmutableFile() {
        release();
        if (m_fd >= 0)
            close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

    bool isSet() const { return m_set; }
    // Puts the former flags back. m_set is cleared only if that worked, so a second call does
    // nothing after a success and tries again after a failure.
    void release() {
        if (m_set && ioctl(m_fd, FS_IOC_SETFLAGS, &m_flags) == 0)
            m_set = false;
    }

private:
    int m_fd = -1;
    int m_flags = 0;
    bool m_set = false;
};

// The file goes first: when it cannot be removed, the LUT stays listed and
// favoured, and a later delete can still remove it.
TEST_F(LibraryTest, AFileThatCannotBeRemovedKeepsItsRecords) {
    RemoteLutLoader loader;
    auto kept = loader.store("k", "Kept", LUTType::cube);
    ASSERT_TRUE(kept);
    ASSERT_TRUE(loader.writeFavorites(Favorites{{"Kept.cube"}}));
    // The records' text before the failed delete, compared afterwards to show that the list was
    // not rewritten.
    const std::string records = readText(lutsFile());
    ImmutableFile locked(*kept);
    if (!locked.isSet())
        GTEST_SKIP() << "cannot mark files immutable here";

    auto removed = loader.deleteLut(*kept);
    ASSERT_FALSE(removed);
    EXPECT_EQ(removed.error().description, "The item could not be deleted.");
    EXPECT_TRUE(exists(*kept));
    EXPECT_EQ(readText(lutsFile()), records);
    EXPECT_EQ(loader.readFavorites()->paths, (std::set<std::string>{"Kept.cube"}));
    ASSERT_EQ(loader.loadLuts()->size(), 1u);

    locked.release();
    // The same delete succeeds once the file can be removed, which it could not if the first
    // attempt had dropped the record.
    ASSERT_TRUE(loader.deleteLut(*kept));
    EXPECT_FALSE(exists(*kept));
    EXPECT_EQ(readJson(lutsFile()), json::Json::array());
    EXPECT_TRUE(loader.readFavorites()->paths.empty());
}

TEST_F(LibraryTest, DeleteStaysInsideTheLibrary) {
    RemoteLutLoader loader;
    ASSERT_TRUE(loader.store("x", "Inside", LUTType::cube));
    // Has the same file name as the recorded LUT, as does the one in "sub" below, so a check by
    // name alone would take either for the library's own.
    const auto outside = documents() / "Inside.cube";
    writeText(outside, "keep me");
    std::filesystem::create_directories(storage() / "sub");
    for (const auto& path :
         {outside, storage() / "sub" / "Inside.cube", std::filesystem::path("/etc/passwd")}) {
        auto removed = loader.deleteLut(path);
        ASSERT_FALSE(removed) << path;
        EXPECT_EQ(removed.error().code, static_cast<int>(LutLibraryErrorCode::notInLibrary));
    }
    EXPECT_EQ(readText(outside), "keep me");
    // The recorded LUT of that name must survive too: a refused path must not be mapped to the
    // library's file.
    EXPECT_TRUE(exists(storage() / "Inside.cube"));
    EXPECT_EQ(readJson(lutsFile()).size(), 1u);
}

TEST_F(LibraryTest, UnsafeRecordPathsAreNeverUsed) {
    writeText(documents() / "secret.cube", "secret");
    // Both records decode, with a known type and a numeric date, so it is their paths that keep
    // them out of the result.
    writeText(lutsFile(), R"([{"path":"../secret.cube","type":"cube","createdAt":1},
                            {"path":"/etc/passwd","type":"cube","createdAt":2}])");
    RemoteLutLoader loader;
    auto luts = loader.loadLuts();
    ASSERT_TRUE(luts);
    EXPECT_TRUE(luts->empty());
}

TEST_F(LibraryTest, AnUnreadableListIsReportedAndNeverOverwritten) {
    // What a writer cut short by a crash leaves behind: a torn file.
    RemoteLutLoader loader;
    ASSERT_TRUE(loader.store("a", "Keep", LUTType::cube));
    const std::string torn = R"([{"path":"Keep.cube","type":"cube","crea)";
    writeText(lutsFile(), torn);
    auto luts = loader.loadLuts();
    ASSERT_FALSE(luts);
    EXPECT_EQ(luts.error().code, static_cast<int>(LutLibraryErrorCode::unreadableFile));
    EXPECT_NE(luts.error().description.find("luts.json"), std::string::npos);
    // Every change starts from the records already there. Going on from a list that failed to read
    // would replace "Keep" with whatever was left, so store, rename and delete are all refused.
    EXPECT_FALSE(loader.store("b", "New", LUTType::cube));
    EXPECT_FALSE(loader.renameLut("Keep.cube", std::string("x")));
    EXPECT_FALSE(loader.deleteLut(storage() / "Keep.cube"));
    EXPECT_EQ(readText(lutsFile()), torn);
    EXPECT_TRUE(exists(storage() / "Keep.cube"));
    // The refused store leaves no file in the folder that no record would mention.
    EXPECT_FALSE(exists(storage() / "New.cube"));
    // The same for favourites: a delete that would rewrite them is refused.
    writeText(lutsFile(), "[]");
    writeText(favoritesFile(), "{\"paths\": [");
    EXPECT_FALSE(loader.readFavorites());
    EXPECT_FALSE(loader.deleteLut(storage() / "Keep.cube"));
    // The file is still there, so the favourites were read before anything was removed.
    EXPECT_TRUE(exists(storage() / "Keep.cube"));
    EXPECT_EQ(readText(favoritesFile()), "{\"paths\": [");
}

TEST_F(LibraryTest, OneBadRecordHidesNoOtherAndIsKeptByEveryWrite) {
    RemoteLutLoader loader;
    ASSERT_TRUE(loader.store("a", "Good", LUTType::cube));
    ASSERT_TRUE(loader.store("b", "Far", LUTType::cube));
    // A date beyond the range the clock holds: that record alone fails.
    auto list = readJson(lutsFile());
    // Changes the second record, index 1; the message below counts from one and calls it "record
    // 2".
    list[1]["createdAt"] = 1e12;
    const json::Json bad = list[1];
    writeText(lutsFile(), list.dump());

    // The load as a whole succeeds with the good record; the failed one is told apart through
    // readProblems().
    auto luts = loader.loadLuts();
    ASSERT_TRUE(luts) << luts.error().description;
    ASSERT_EQ(luts->size(), 1u);
    EXPECT_EQ((*luts)[0].path.filename(), "Good.cube");
    const auto problems = loader.readProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].recoverySuggestion.find("luts.json"), std::string::npos);
    EXPECT_NE(problems[0].recoverySuggestion.find("record 2"), std::string::npos)
        << problems[0].recoverySuggestion;

    // Each kind of write keeps the bad record as it was read.
    ASSERT_TRUE(loader.store("c", "New", LUTType::cube));
    ASSERT_TRUE(loader.renameLut("Good.cube", std::string("Renamed")));
    ASSERT_TRUE(loader.deleteLut(storage() / "New.cube"));
    const auto written = readJson(lutsFile());
    // "New" was added and deleted again, so two records remain. The bad one is still second and
    // equal in every field, including the date that could not be converted.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0]["name"], "Renamed");
    EXPECT_EQ(written[1], bad);
}

TEST_F(LibraryTest, AFavouriteThatIsNoNameIsSkippedAndKept) {
    RemoteLutLoader loader;
    writeText(favoritesFile(), R"({"paths": ["A.cube", 7]})");
    auto favorites = loader.readFavorites();
    ASSERT_TRUE(favorites) << favorites.error().description;
    // The set handed back holds names only, so the 7 is not in what is passed to writeFavorites()
    // below; the write has to bring it back by itself.
    EXPECT_EQ(favorites->paths, (std::set<std::string>{"A.cube"}));
    ASSERT_EQ(loader.readProblems().size(), 1u);
    favorites->paths.insert("B.cube");
    ASSERT_TRUE(loader.writeFavorites(*favorites));
    EXPECT_EQ(readJson(favoritesFile())["paths"], json::Json::parse(R"(["A.cube", 7, "B.cube"])"))
        << "the bad one in its place";
}

TEST_F(LibraryTest, APipeInPlaceOfTheListIsUnreadableNotAHang) {
    RemoteLutLoader loader;
    ASSERT_TRUE(loader.loadLuts());
    std::filesystem::remove(lutsFile());
    // Opening a pipe for reading normally blocks until someone opens it for writing, which nobody
    // does here. The loader must return an error instead of waiting.
    ASSERT_EQ(::mkfifo(lutsFile().c_str(), 0600), 0);
    auto luts = loader.loadLuts();
    ASSERT_FALSE(luts);
    EXPECT_EQ(luts.error().code, static_cast<int>(LutLibraryErrorCode::unreadableFile));
    EXPECT_FALSE(loader.store("b", "New", LUTType::cube));
    // The store was refused without putting a regular file where the pipe is.
    EXPECT_TRUE(std::filesystem::is_fifo(lutsFile()));
}

TEST_F(LibraryTest, AWriteCutShortLeavesTheOldList) {
    RemoteLutLoader loader;
    ASSERT_TRUE(loader.store("a", "One", LUTType::cube));
    const std::string before = readText(lutsFile());
    // An atomic write interrupted before its rename leaves only its temporary file.
    writeText(lutsFile().parent_path() / ".luts.json.tmp-Xy12Ab34", R"([{"path":"One.cube","ty)");
    auto luts = loader.loadLuts();
    ASSERT_TRUE(luts);
    EXPECT_EQ(luts->size(), 1u);
    EXPECT_EQ(readText(lutsFile()), before);
}

// Lets only the writing of the list fail. store() reaches it through the virtual call, so the rest
// of the loader runs as usual.
class FailingWrites : public RemoteLutLoader {
public:
    Expected<void> writeLuts(const std::vector<LutInfo>&) override {
        return makeError("Test", 28, "No space left");
    }
};

TEST_F(LibraryTest, FailedListWritesAreReportedAndTakeTheFileBack) {
    FailingWrites loader;
    auto stored = loader.store("a", "Lost", LUTType::cube);
    ASSERT_FALSE(stored);
    EXPECT_EQ(stored.error().description, "No space left");
    // The list write comes after the LUT file is in place, so its failure has to undo that first
    // step; the folder ends up empty.
    EXPECT_EQ(entryCount(storage()), 0u) << "no unrecorded file is left behind";
}

TEST_F(LibraryTest, RelativePathHelpers) {
    // In the C++ literal each pair of backslashes is one character, so the input is
    // \Looks\\Warm.cube. Backslashes become slashes, a run of them becomes one, and those at the
    // start or end go.
    EXPECT_EQ(RemoteLutLoader::normalizedRelativePath("\\Looks\\\\Warm.cube"), "Looks/Warm.cube");
    EXPECT_EQ(RemoteLutLoader::normalizedRelativePath("//a///b/"), "a/b");
    EXPECT_EQ(RemoteLutLoader::normalizedRelativePath(""), "");
    // Keys are lower-cased as well as normalized, so both spellings fall on one entry of the set.
    EXPECT_EQ(RemoteLutLoader::relativePathKeys({"\\Looks\\\\Warm.cube", "looks/warm.CUBE"}),
              (std::set<std::string>{"looks/warm.cube"}));
}

} // namespace
} // namespace velisto
