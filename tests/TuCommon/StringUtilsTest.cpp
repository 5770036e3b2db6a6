#include "TuCommon/StringUtils.h"
#include "TuCommon/Localization.h"

#include <gtest/gtest.h>

#include <set>

namespace velisto {

TEST(StringUtils, CapitalizingFirstLetter) {
    EXPECT_EQ(capitalizingFirstLetter("hELLO wORLD"), "Hello world");
    EXPECT_EQ(capitalizingFirstLetter(""), "");
    EXPECT_EQ(capitalizingFirstLetter("éCOLE"), "École");
    EXPECT_EQ(capitalizingFirstLetter("shADOWS"), "Shadows");
}

TEST(StringUtils, RandomString) {
    EXPECT_EQ(randomString(0), "");
    const auto text = randomString(12);
    ASSERT_EQ(text.size(), 12u);
    for (const char c : text)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    EXPECT_NE(randomString(12), randomString(12));
    std::set<char> seen;
    for (const char c : randomString(4000))
        seen.insert(c);
    EXPECT_EQ(seen.size(), 62u) << "every character of the alphabet is drawn";
}

TEST(StringUtils, Slugs) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"Über Größe 2", "uber-grosse-2"},
        {"Café Noir!", "cafe-noir"},
        {"a - b", "a---b"},
        {"-x-", "-x-"},
        {"a--b", "a--b"},
        {"Москва", "moskva"},
        {"!!! ...", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(slugified(input), expected) << input;
}

TEST(StringUtils, Base64) {
    using Bytes = std::vector<std::uint8_t>;
    EXPECT_EQ(base64DecodedData("TWFu"), (Bytes{'M', 'a', 'n'}));
    EXPECT_EQ(base64DecodedData("TWE"), (Bytes{'M', 'a'})) << "7 chars padded with one =";
    EXPECT_EQ(base64DecodedData("TQ"), (Bytes{'M'}));
    EXPECT_EQ(base64DecodedData("TWFuTQ"), (Bytes{'M', 'a', 'n', 'M'})) << "6 chars padded with two =";
    EXPECT_EQ(base64DecodedData("TWFuTWFu"), (Bytes{'M', 'a', 'n', 'M', 'a', 'n'}));
    EXPECT_EQ(base64DecodedData(""), Bytes{});
    for (const std::string bad : {"TW_u", "TW-u", "TW u", "TWFu\n", "T===", "=TWF"})
        EXPECT_FALSE(base64DecodedData(bad).has_value()) << bad;
    const Bytes all = {0, 1, 2, 250, 251, 252, 253, 254, 255};
    EXPECT_EQ(base64DecodedData(base64Encoded(all)), all);
}

TEST(StringUtils, FileBaseNameAndHostEncoding) {
    EXPECT_EQ(fileBaseName("/a/b/clip.final.mov"), "clip");
    EXPECT_EQ(fileBaseName("archive.tar.gz"), "archive");
    EXPECT_EQ(fileBaseName("/folder/"), "folder");
    EXPECT_EQ(fileBaseName(".hidden"), "");
    EXPECT_EQ(urlHostEncoded("example.com"), "example.com");
    EXPECT_EQ(urlHostEncoded("a b/é"), "a%20b%2F%C3%A9");
}

TEST(StringUtils, DoubleDescription) {
    EXPECT_EQ(doubleDescription(512), "512.0");
    EXPECT_EQ(doubleDescription(0), "0.0");
    EXPECT_EQ(doubleDescription(0.1), "0.1");
    EXPECT_EQ(doubleDescription(-2.5), "-2.5");
    EXPECT_EQ(doubleDescription(1e-5), "1e-05");
}

TEST(Localization, LookupFallsBackToTheKey) {
    EXPECT_EQ(localized("Not in any table"), "Not in any table");
    StringTable german(
        std::unordered_map<std::string, std::string>{{"Export failed", "Export fehlgeschlagen"}});
    EXPECT_EQ(localized("Export failed", german), "Export fehlgeschlagen");
    setMainStringTable(german);
    EXPECT_EQ(localized("Export failed"), "Export fehlgeschlagen");
    EXPECT_EQ(localized("Missing"), "Missing");
    setMainStringTable(StringTable());
}

TEST(Localization, BundledTableLoads) {
    const auto table = StringTable::load(tuCommonResourceDirectory() / "Localizable.json");
    ASSERT_TRUE(table) << table.error().detail;
    EXPECT_EQ(table->lookup("Not enough storage"), "Not enough storage");
}

TEST(Localization, FillPlaceholdersInOnePass) {
    EXPECT_EQ(fillPlaceholders("Open %@ now", {"a %d b"}), "Open a %d b now");
    EXPECT_EQ(fillPlaceholders("%d of %lld, 100%%", {"1", "2"}), "1 of 2, 100%");
    EXPECT_EQ(fillPlaceholders("%@ and %@", {"x"}), "x and %@");
}

} // namespace velisto
