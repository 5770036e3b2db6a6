#include "TuCommon/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velisto {
namespace {

struct Utf8Case {
    std::string bytes;
    std::size_t firstLength; // of the sequence at 0; 0 when it is refused
    bool valid;
};

TEST(Utf8, AcceptsWellFormedAndRefusesTheRest) {
    const std::vector<Utf8Case> cases = {
        {"a", 1, true},
        {std::string("\0", 1), 1, true},
        {"\x7F", 1, true},
        {"\xC2\x80", 2, true},         // U+0080, the first two-byte
        {"\xDF\xBF", 2, true},         // U+07FF
        {"\xE0\xA0\x80", 3, true},     // U+0800
        {"\xED\x9F\xBF", 3, true},     // U+D7FF, before the surrogates
        {"\xEE\x80\x80", 3, true},     // U+E000, after them
        {"\xEF\xBF\xBF", 3, true},     // U+FFFF
        {"\xF0\x90\x80\x80", 4, true}, // U+10000
        {"\xF4\x8F\xBF\xBF", 4, true}, // U+10FFFF, the last
        {"caf\xC3\xA9", 1, true},
        {"\xC0\x80", 0, false},         // overlong NUL
        {"\xC1\xBF", 0, false},         // overlong
        {"\xE0\x80\xAF", 0, false},     // overlong '/'
        {"\xE0\x9F\xBF", 0, false},     // overlong U+07FF
        {"\xF0\x8F\xBF\xBF", 0, false}, // overlong U+FFFF
        {"\xED\xA0\x80", 0, false},     // U+D800, a surrogate
        {"\xED\xBF\xBF", 0, false},     // U+DFFF
        {"\xF4\x90\x80\x80", 0, false}, // U+110000
        {"\xF5\x80\x80\x80", 0, false},
        {"\xF8\x88\x80\x80\x80", 0, false}, // five-byte form
        {"\xFF", 0, false},
        {"\x80", 0, false},         // lone continuation
        {"\xC3", 0, false},         // truncated
        {"\xE2\x82", 0, false},     // truncated
        {"\xF0\x9F\x98", 0, false}, // truncated
        {"\xC3(", 0, false},        // continuation missing
        {"ok\xC3", 1, false},       // truncated at the end
        {"ok\xED\xA0\x80ok", 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8SequenceLength(c.bytes, 0), c.firstLength) << testing::PrintToString(c.bytes);
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
        EXPECT_EQ(checkUtf8Name("LUT name", c.bytes).has_value(), c.valid) << testing::PrintToString(c.bytes);
    }
    EXPECT_TRUE(isValidUtf8(""));
}

// Every refused byte shows as one U+FFFD; valid text is unchanged.
TEST(Utf8, DisplayReplacesEachRefusedByte) {
    EXPECT_EQ(utf8ForDisplay("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(utf8ForDisplay("caf\xE9"), "caf\uFFFD");
    EXPECT_EQ(utf8ForDisplay("\xC0\xAF"), "\uFFFD\uFFFD");
    EXPECT_EQ(utf8ForDisplay("a\xED\xA0\x80z"), "a\uFFFD\uFFFD\uFFFDz");
    EXPECT_EQ(utf8ForDisplay("\xF0\x9F\x98"), "\uFFFD\uFFFD\uFFFD");
}

} // namespace
} // namespace velisto
