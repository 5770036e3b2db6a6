#include "TuCommon/DefaultsStore.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/UserDefault.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velisto {

namespace {

struct ExportSettings {
    std::string codec = "hevc";
    int bitRate = 0;
    bool operator==(const ExportSettings&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ExportSettings, codec, bitRate)

std::filesystem::path storeFile() {
    return test::makeTempDir("defaults") / "store.json";
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

} // namespace

TEST(DefaultsStore, StandardStoreRoundTripsThroughItsFile) {
    DefaultsStore& standard = DefaultsStore::standard();
    EXPECT_EQ(standard.filePath(), test::testHome() / "Library" / "Preferences" / "com.velisto.Velisto.json");
    UserDefault<bool> flag("roundTripFlag", true);
    UserDefault<std::int64_t> count("roundTripCount", 0);
    UserDefault<double> offset("roundTripOffset", 0.0);
    UserDefault<std::string> name("roundTripName", "");
    EXPECT_TRUE(flag.value());
    EXPECT_FALSE(standard.contains("roundTripFlag")) << "a read never writes the default";
    flag.setValue(false);
    count.modify([](std::int64_t& v) { v += 3; });
    offset.setValue(-12.5);
    name.setValue("Über");

    DefaultsStore reread(standard.filePath());
    EXPECT_EQ(reread.loadState(), DefaultsStore::LoadState::Loaded);
    EXPECT_EQ(UserDefault<bool>("roundTripFlag", true, reread).value(), false);
    EXPECT_EQ(UserDefault<std::int64_t>("roundTripCount", 0, reread).value(), 3);
    EXPECT_EQ(UserDefault<double>("roundTripOffset", 0.0, reread).value(), -12.5);
    EXPECT_EQ(UserDefault<std::string>("roundTripName", "", reread).value(), "Über");
}

TEST(DefaultsStore, WritingTheDefaultStoresIt) {
    DefaultsStore store(storeFile());
    UserDefault<bool> flag("flag", true, store);
    flag.setValue(true);
    EXPECT_TRUE(store.contains("flag"));
}

struct TypedReadCase {
    const char* stored; // JSON text of the stored value
    std::optional<bool> asBool;
    std::optional<std::int64_t> asInt;
    std::optional<double> asDouble;
    std::optional<std::string> asString;
};

TEST(DefaultsStore, TypedReadsBridgeLikePropertyLists) {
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
        store.setObject("key", nlohmann::json::parse(c.stored));
        EXPECT_EQ(store.value<bool>("key"), c.asBool) << c.stored;
        EXPECT_EQ(store.value<std::int64_t>("key"), c.asInt) << c.stored;
        EXPECT_EQ(store.value<double>("key"), c.asDouble) << c.stored;
        EXPECT_EQ(store.value<std::string>("key"), c.asString) << c.stored;
    }
}

TEST(DefaultsStore, WrongTypedValueReadsAsTheDefault) {
    const auto file = storeFile();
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
    store.setEncodedValue(std::string("not a record"), "wrongShape");
    EXPECT_EQ(store.decodedValue<ExportSettings>("wrongShape"), std::nullopt);
}

TEST(DefaultsStore, EncodingFailureKeepsTheStoredValue) {
    const auto file = storeFile();
    DefaultsStore store(file);
    store.setEncodedValue(std::string("kept"), "title");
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
    store.set("flag", false);
    EXPECT_EQ(DefaultsStore(file).value<bool>("flag"), false);
    EXPECT_EQ(readWholeFile(*store.damagedFileCopy()).value(), "{ not json");
}

TEST(DefaultsStore, TopLevelThatIsNotAnObjectCountsAsDamaged) {
    const auto file = storeFile();
    writeText(file, "[1, 2]");
    EXPECT_EQ(DefaultsStore(file).loadState(), DefaultsStore::LoadState::RecoveredFromDamagedFile);
}

TEST(DefaultsStore, UnreadableFileIsNeverReplaced) {
    const auto file = storeFile();
    std::filesystem::create_directory(file); // exists, but cannot be read as a file
    DefaultsStore store(file);
    EXPECT_EQ(store.loadState(), DefaultsStore::LoadState::Unreadable);
    store.set("flag", true);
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
    EXPECT_EQ(entries, 1u);
}

TEST(DefaultsStore, AFailedWriteKeepsTheSavedFile) {
    const auto file = storeFile();
    {
        DefaultsStore store(file);
        store.set("kept", std::string("old"));
        failNextAtomicWrites(ENOSPC);
        store.set("kept", std::string("new"));
        EXPECT_EQ(store.value<std::string>("kept"), "new") << "the change stays in memory";
    }
    DefaultsStore reopened(file);
    EXPECT_EQ(reopened.value<std::string>("kept"), "old");
}

} // namespace velisto
