#include "TuCommon/StringUtils.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

// The rule of the name fields' length limit: a text longer than the limit
// keeps its first characters as the user sees them.
TEST(TextLengthLimit, CountsAndCutsCharactersAsTheUserSeesThem) {
    const struct {
        const char* name;
        std::string text;
        std::size_t maxLength;
        std::optional<std::string> written;
    } cases[] = {
        {"plain text cut", "abcdef", 4, "abcd"},
        {"at the limit: nothing", "abcd", 4, std::nullopt},
        {"combining accent counts once",
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81",
         2,
         "e\xCC\x81"
         "e\xCC\x81"},
        {"a flag counts once", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7x", 1, "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"},
        {"an emoji family counts once",
         "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"
         "ab",
         2,
         "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"
         "a"},
        {"a preset name of eleven", "Warm Sunset", 10, "Warm Sunse"},
        {"empty", "", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        std::optional<std::string> written;
        if (characterCount(c.text) > c.maxLength)
            written = prefixCharacters(c.text, c.maxLength);
        EXPECT_EQ(written, c.written) << c.name;
    }
    EXPECT_EQ(characterCount("e\xCC\x81"), 1u);
}

TEST(CompareLocalized, IgnoresCaseAndOrdersLikeADictionary) {
    EXPECT_LT(compareLocalized("alpha", "Beta"), 0);
    EXPECT_GT(compareLocalized("beta", "Alpha"), 0);
    EXPECT_EQ(compareLocalized("Looks", "looks"), 0);
    EXPECT_LT(compareLocalized("\xC3\xA9t\xC3\xA9", "f"), 0)
        << "accented letters sort with their base letter";
    EXPECT_EQ(lowercased("Looks/\xC3\x89T\xC3\x89"), "looks/\xC3\xA9t\xC3\xA9");
}

} // namespace
} // namespace velisto
