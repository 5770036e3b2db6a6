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
    // Accepted: standard alphabet, padding optional, at most two '=' at the
    // very end; bits below the last byte are ignored ("QR" is "QQ").
    const std::vector<std::pair<std::string, Bytes>> accepted = {
        {"TWFu", {'M', 'a', 'n'}},
        {"TWE", {'M', 'a'}},
        {"TWE=", {'M', 'a'}},
        {"TQ", {'M'}},
        {"TQ=", {'M'}},
        {"TQ==", {'M'}},
        {"TWFuTQ", {'M', 'a', 'n', 'M'}},
        {"TWFuTWFu", {'M', 'a', 'n', 'M', 'a', 'n'}},
        {"QR==", {'A'}},
        {"AAAA", {0, 0, 0}},
        {"+/+/", {0xFB, 0xFF, 0xBF}},
        {"", {}},
    };
    for (const auto& [text, bytes] : accepted)
        EXPECT_EQ(base64DecodedData(text), bytes) << text;
    // Refused: characters outside the alphabet (the URL-safe ones, white
    // space anywhere, NUL), '=' other than at the end, too much padding.
    for (const std::string& bad : std::vector<std::string>{
             "TW_u", "TW-u", "TW u", "TWFu\n", " TWFu",  "TWFu ",    "\tTWFu", std::string("TW\0u", 4),
             "T===", "=TWF", "T",    "TWFuT",  "TQ=A",   "TQ==TWFu", "TQ===",  "====",
             "=",    "==",   "TW=u", "TWFu=",  "TWFu==", "TWFu===="})
        EXPECT_FALSE(base64DecodedData(bad).has_value()) << bad;

    const std::vector<std::pair<Bytes, std::string>> encoded = {{{}, ""},
                                                                {{'M'}, "TQ=="},
                                                                {{'M', 'a'}, "TWE="},
                                                                {{'M', 'a', 'n'}, "TWFu"},
                                                                {{0xFB, 0xFF, 0xBF}, "+/+/"}};
    for (const auto& [bytes, text] : encoded)
        EXPECT_EQ(base64Encoded(bytes), text) << text;
    Bytes all(256);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::uint8_t>(i);
    for (std::size_t length = 0; length <= all.size(); length += 37) {
        const Bytes part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(base64DecodedData(base64Encoded(part)), part) << length;
    }
}

// The digest names files on disk (cached previews and images): the values
// are the published 64-bit FNV-1a vectors and must never change.
TEST(StringUtils, TextDigestIsFnv1a) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "cbf29ce484222325"},
        {"a", "af63dc4c8601ec8c"},
        {"foobar", "85944171f73967e8"},
    };
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(textDigest(text), digest) << text;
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
