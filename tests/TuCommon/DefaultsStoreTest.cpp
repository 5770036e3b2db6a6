/*
 * Checks the settings store kept in a JSON file, and the UserDefault wrapper on top of it. Most
 * cases change values through one store and then open a second one on the same file, which shows
 * what reached the disk and not only memory. Damaged, unreadable and unwritable files each have
 * their own outcome, so their cases look at both the value in memory and the file. The last two
 * cases make a write fail, first through an injected error code and then on a filled filesystem in
 * a child process.
 */
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/UserDefault.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>

namespace velisto {

namespace {

// A small record for the encoded values. Its comparison operator lets the tests compare a decoded
// copy as a whole.
struct ExportSettings {
    std::string codec = "hevc";
    int bitRate = 0;
    bool operator==(const ExportSettings&) const = default;
};
// Generates the JSON conversions with the member names as keys. It has to stand in the struct's
// own namespace, where the JSON library finds the functions by argument lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ExportSettings, codec, bitRate)

std::filesystem::path storeFile() {
    // Only the path is made, not the file, so a case can write its own content there, put a folder
    // in its place, or let the store start without one.
    return test::makeTempDir("defaults") / "store.json";
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    // The unnamed stream closes at the end of the statement, so a store opened next reads the
    // complete text.
    std::ofstream(file) << text;
}

} // namespace

TEST(DefaultsStore, StandardStoreRoundTripsThroughItsFile) {
    DefaultsStore& standard = DefaultsStore::standard();
    EXPECT_EQ(standard.filePath(), test::testHome() / "Library" / "Preferences" / "com.velisto.Velisto.json");
    // Without a store argument the wrapper works on the standard store; the second set below names
    // the reread one.
    UserDefault<bool> flag("roundTripFlag", true);
    UserDefault<std::int64_t> count("roundTripCount", 0);
    UserDefault<double> offset("roundTripOffset", 0.0);
    UserDefault<std::string> name("roundTripName", "");
    EXPECT_TRUE(flag.value());
    EXPECT_FALSE(standard.contains("roundTripFlag")) << "a read never writes the default";
    flag.setValue(false);
    // Starts from the default 0, as nothing is stored yet, so 3 is what gets saved.
    count.modify([](std::int64_t& v) { v += 3; });
    offset.setValue(-12.5);
    name.setValue("Über");

    DefaultsStore reread(standard.filePath());
    EXPECT_EQ(reread.loadState(), DefaultsStore::LoadState::Loaded);
    // The defaults passed here differ from the saved values, so a key missing from the file could
    // not pass unnoticed.
    EXPECT_EQ(UserDefault<bool>("roundTripFlag", true, reread).value(), false);
    EXPECT_EQ(UserDefault<std::int64_t>("roundTripCount", 0, reread).value(), 3);
    EXPECT_EQ(UserDefault<double>("roundTripOffset", 0.0, reread).value(), -12.5);
    EXPECT_EQ(UserDefault<std::string>("roundTripName", "", reread).value(), "Über");
}

TEST(DefaultsStore, WritingTheDefaultStoresIt) {
    DefaultsStore store(storeFile());
    UserDefault<bool> flag("flag", true, store);
    // Setting a value equal to the default still creates the key, so a deliberate choice can be
    // told from no choice.
    flag.setValue(true);
    EXPECT_TRUE(store.contains("flag"));
}

// One stored value and what each typed read must make of it; nullopt means that the read of that
// type finds nothing.
struct TypedReadCase {
    const char* stored; // JSON text of the stored value
    std::optional<bool> asBool;
    std::optional<std::int64_t> asInt;
    std::optional<double> asDouble;
    std::optional<std::string> asString;
};

TEST(DefaultsStore, TypedReadsBridgeLikePropertyLists) {
    // Numbers cross types only without loss. 1 also reads as true, but 2 is no bool; 2.0 is whole
    // and reads as the integer 2, while 2.5 is not and 1e300 is beyond 64 bits. A stored true is
    // not a number, and the text "true" is only a string.
    const std::vector<TypedReadCase> cases = {
        {"true", true, std::nullopt, std::nullopt, std::nullopt},
        {"1", true, 1, 1.0, std::nullopt},
        {"0", false, 0, 0.0, std::nullopt},
        {"2", std::nullopt, 2, 2.0, std::nullopt},
        {"-1", std::nullopt, -1, -1.0, std::nullopt},
        {"2.0", std::nullopt, 2, 2.0, std::nullopt},
        {"2.5", std::nullopt, std::nullopt, 2.5, std::nullopt},
        {"1e300", std::nullopt, std::nullopt, 1e300, std::nullopt},
        {"\"true\"", std::nullopt, std::nullopt, std::nullopt, "true"},
        {"null", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"[1]", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"{\"$data\":\"AQ==\"}", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    DefaultsStore store(storeFile());
    for (const auto& c : cases) {
        // Each round replaces the value under the same key, so a result kept from the round before
        // would show up as a mismatch.
        store.setObject("key", nlohmann::json::parse(c.stored));
        EXPECT_EQ(store.value<bool>("key"), c.asBool) << c.stored;
        EXPECT_EQ(store.value<std::int64_t>("key"), c.asInt) << c.stored;
        EXPECT_EQ(store.value<double>("key"), c.asDouble) << c.stored;
        EXPECT_EQ(store.value<std::string>("key"), c.asString) << c.stored;
    }
}

TEST(DefaultsStore, WrongTypedValueReadsAsTheDefault) {
    const auto file = storeFile();
    // Each value has the wrong type for the setting that reads it; the true under "offset" must
    // not turn into 1.0.
    writeText(file, R"({"useCompactUI": "yes", "count": "three", "offset": true})");
    DefaultsStore store(file);
    EXPECT_TRUE(UserDefault<bool>("useCompactUI", true, store).value());
    EXPECT_EQ(UserDefault<std::int64_t>("count", 7, store).value(), 7);
    EXPECT_EQ(UserDefault<double>("offset", 0.5, store).value(), 0.5);
    EXPECT_EQ(store.object("useCompactUI"), nlohmann::json("yes")) << "reading leaves the stored value alone";
}

TEST(DefaultsStore, EncodedValuesRoundTripAndFailSoftly) {
    const auto file = storeFile();
    DefaultsStore store(file);
    store.setEncodedValue(ExportSettings{"prores", 50}, "lastVideoExportSettings");
    EXPECT_EQ(DefaultsStore(file).decodedValue<ExportSettings>("lastVideoExportSettings"),
              (ExportSettings{"prores", 50}));

    store.set("number", std::int64_t(4));
    EXPECT_EQ(store.decodedValue<ExportSettings>("number"), std::nullopt) << "a number is not data";
    EXPECT_EQ(store.decodedValue<ExportSettings>("missing"), std::nullopt);
    // This text encodes and stores without trouble, but a string cannot fill the record, so the
    // failure appears only when decoding.
    store.setEncodedValue(std::string("not a record"), "wrongShape");
    EXPECT_EQ(store.decodedValue<ExportSettings>("wrongShape"), std::nullopt);
}

TEST(DefaultsStore, EncodingFailureKeepsTheStoredValue) {
    const auto file = storeFile();
    DefaultsStore store(file);
    store.setEncodedValue(std::string("kept"), "title");
    // The byte 0xff never occurs in valid UTF-8, and the JSON library refuses to write it. The
    // encoding therefore has to finish before the stored value is touched.
    store.setEncodedValue(std::string("bad \xff utf-8"), "title");
    EXPECT_EQ(store.decodedValue<std::string>("title"), "kept");
    EXPECT_EQ(DefaultsStore(file).decodedValue<std::string>("title"), "kept");
}

TEST(DefaultsStore, DamagedFileIsKeptAndNotOverwritten) {
    const auto file = storeFile();
    writeText(file, "{ not json");
    DefaultsStore store(file);
    EXPECT_EQ(store.loadState(), DefaultsStore::LoadState::RecoveredFromDamagedFile);
    ASSERT_TRUE(store.damagedFileCopy());
    EXPECT_EQ(readWholeFile(*store.damagedFileCopy()).value(), "{ not json");
    EXPECT_TRUE(UserDefault<bool>("flag", true, store).value());
    // Saving works again after the recovery and writes a new file, while the copy of the damaged
    // one stays as it was.
    store.set("flag", false);
    EXPECT_EQ(DefaultsStore(file).value<bool>("flag"), false);
    EXPECT_EQ(readWholeFile(*store.damagedFileCopy()).value(), "{ not json");
}

TEST(DefaultsStore, TopLevelThatIsNotAnObjectCountsAsDamaged) {
    const auto file = storeFile();
    // Valid JSON, but a store needs keys at its top level.
    writeText(file, "[1, 2]");
    EXPECT_EQ(DefaultsStore(file).loadState(), DefaultsStore::LoadState::RecoveredFromDamagedFile);
}

TEST(DefaultsStore, UnreadableFileIsNeverReplaced) {
    const auto file = storeFile();
    std::filesystem::create_directory(file); // exists, but cannot be read as a file
    DefaultsStore store(file);
    EXPECT_EQ(store.loadState(), DefaultsStore::LoadState::Unreadable);
    store.set("flag", true);
    // This differs from a failed write, where the old value comes back: with a file that could not
    // be read, the change lives on in memory.
    EXPECT_EQ(store.value<bool>("flag"), true) << "kept in memory";
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST(DefaultsStore, WritesLeaveNoTemporaryFiles) {
    const auto file = storeFile();
    DefaultsStore store(file);
    for (int i = 0; i < 5; ++i)
        store.set("i", std::int64_t(i));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        ++entries;
    // The one entry is the store's own file.
    EXPECT_EQ(entries, 1u);
}

// A change the file could not take is not kept either: the store goes on
// reading what its file holds, and the failure names the file and why.
TEST(DefaultsStore, AFailedWriteKeepsTheSavedFile) {
    // Each change is a function that returns the result of its save, so the loop can treat value,
    // removal and wrapper alike.
    const struct {
        const char* name;
        std::function<Expected<void>(DefaultsStore&)> change;
    } changes[] = {
        {"a changed value", [](DefaultsStore& s) { return s.set("kept", std::string("new")); }},
        {"a new key", [](DefaultsStore& s) { return s.set("added", true); }},
        {"a removed key", [](DefaultsStore& s) { return s.remove("kept"); }},
        {"everything removed", [](DefaultsStore& s) { return s.removeAll(); }},
        {"a setting",
         [](DefaultsStore& s) { return UserDefault<std::string>("kept", "", s).setValue("new"); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        // A new file for each round, since the round before ended by saving "later".
        const auto file = storeFile();
        DefaultsStore store(file);
        ASSERT_TRUE(store.set("kept", std::string("old")));
        const std::string saved = *readWholeFile(file);
        // Arms one failure for the next atomic write. It is used up by the change below, which is
        // why the last set of the round succeeds.
        failNextAtomicWrites(ENOSPC);
        const auto result = change.change(store);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().description, "Setting not saved");
        EXPECT_NE(result.error().recoverySuggestion.find(file.string()), std::string::npos)
            << result.error().recoverySuggestion;
        EXPECT_NE(result.error().recoverySuggestion.find(std::strerror(ENOSPC)), std::string::npos)
            << result.error().recoverySuggestion;
        EXPECT_EQ(store.value<std::string>("kept"), "old") << "the value the file holds";
        EXPECT_FALSE(store.contains("added"));
        EXPECT_EQ(*readWholeFile(file), saved);
        EXPECT_EQ(DefaultsStore(file).value<std::string>("kept"), "old");
        EXPECT_TRUE(store.set("kept", std::string("later"))) << "the next change saves again";
    }
}

// The same on a disk that is really full: a private mount namespace with a
// small filesystem of its own, filled up (root only; skipped elsewhere).
TEST(DefaultsStore, AFullDiskKeepsTheSavedValue) {
    const auto folder = test::makeTempDir("full-disk");
    // Only the child enters the new mount namespace, so the test process keeps its view of the
    // disk. The child reports by exit code, because assertions that fail there would not reach the
    // parent. It leaves through _exit, so it does not run the exit handlers or flush the stream
    // buffers it inherited.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Exit codes: 0 as expected, 77 not permitted here, else the step that failed.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
            ::_exit(77);
        // From here the path leads into the tmpfs mounted over the folder. The mounts were made
        // private first, so this one does not spread outside the namespace, and it goes away with
        // the child.
        const auto file = folder / "store.json";
        DefaultsStore store(file);
        if (!store.set("kept", std::string("old")))
            ::_exit(1);
        const std::string saved = *readWholeFile(file);
        {
            // The inner scope closes the stream before the store writes again. The loop ends at
            // the first block that does not fit; 64k holds at most 16 blocks of 4096 bytes.
            std::ofstream filler(folder / "filler", std::ios::binary);
            const std::string block(4096, 'x');
            while (filler.write(block.data(), block.size()))
                ;
        }
        // The new value is far longer than the old one, so it cannot fit into what little space
        // may be left.
        const auto result = store.set("kept", std::string(8192, 'n'));
        if (result || result.error().recoverySuggestion.find(std::strerror(ENOSPC)) == std::string::npos)
            ::_exit(2);
        if (store.value<std::string>("kept") != "old" || *readWholeFile(file) != saved)
            ::_exit(3);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code is meaningful only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no private mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "step that failed";
}

} // namespace velisto
