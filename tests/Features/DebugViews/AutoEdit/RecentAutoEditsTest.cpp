/*
 * Tests the lists of recently used preset selections and titles: their JSON form, their storage in
 * a DefaultsStore, their order and limits, and the labels shown for them. Encoding yields bytes or
 * nothing, while decoding yields a list that is empty on bad input, so loading has no separate
 * error path. withRecent() takes the old list and returns the new one with the latest entry in
 * front.
 */
#include "Features/DebugViews/AutoEdit/RecentAutoEdits.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}
std::string text(const std::vector<std::uint8_t>& data) {
    return {data.begin(), data.end()};
}

TEST(RecentAutoEdits, EncodesCompactInFieldOrder) {
    const std::vector<RecentAutoEditSelection> selections = {{"a|b", {"a", "b"}, {"A", "B/2"}},
                                                             {"c", {"c"}, {"C"}}};
    const auto encoded = encodeRecentSelections(selections);
    ASSERT_TRUE(encoded);
    // The exact bytes are compared, so field order, the absence of spaces and the unescaped slash
    // in B/2 are all part of the stored format.
    EXPECT_EQ(text(*encoded), R"([{"id":"a|b","presetIDs":["a","b"],"presetNames":["A","B/2"]},)"
                              R"({"id":"c","presetIDs":["c"],"presetNames":["C"]}])");
    EXPECT_EQ(decodeRecentSelections(*encoded), selections);

    const auto titles = encodeRecentTitles({{"Hello", "Hello"}});
    ASSERT_TRUE(titles);
    EXPECT_EQ(text(*titles), R"([{"id":"Hello","value":"Hello"}])");
}

TEST(RecentAutoEdits, OneBadElementLoadsAnEmptyList) {
    EXPECT_TRUE(decodeRecentSelections({}).empty());
    // The second element lacks presetNames, and this also discards the valid first one; a list is
    // loaded whole or not at all.
    EXPECT_TRUE(decodeRecentSelections(bytes(R"([{"id":"a","presetIDs":["a"],"presetNames":["A"]},)"
                                             R"({"id":"b","presetIDs":["b"]}])"))
                    .empty());
    EXPECT_TRUE(decodeRecentTitles(bytes("not json")).empty());
    // Unknown keys are ignored, key order does not matter.
    EXPECT_EQ(decodeRecentTitles(bytes(R"([{"value":"T","extra":1,"id":"T"}])")),
              (std::vector<RecentAutoEditTitle>{{"T", "T"}}));
}

TEST(RecentAutoEdits, AFailedEncodingKeepsTheStoredBytes) {
    DefaultsStore defaults{std::filesystem::path{}};
    RecentAutoEditStore store(defaults);
    store.saveTitles({{"Kept", "Kept"}});
    const auto before = defaults.data(kRecentTitlesKey);
    ASSERT_TRUE(before);
    // Invalid UTF-8 cannot be written as JSON text.
    store.saveTitles({{"\xFF\xFE", "\xFF\xFE"}});
    EXPECT_EQ(defaults.data(kRecentTitlesKey), before);
    EXPECT_EQ(store.loadTitles(), (std::vector<RecentAutoEditTitle>{{"Kept", "Kept"}}));
}

TEST(RecentAutoEdits, NewestFirstWithoutDuplicatesAndCapped) {
    std::vector<RecentAutoEditTitle> titles;
    // Nine entries, 0 to 8, go in one by one; the cap keeps 8 down to 1 and drops 0, the oldest.
    for (int i = 0; i < 9; ++i)
        titles = withRecent(std::move(titles), {std::to_string(i), std::to_string(i)});
    ASSERT_EQ(titles.size(), kMaxRecentTitles);
    EXPECT_EQ(titles.front().id, "8");
    EXPECT_EQ(titles.back().id, "1");
    // An entry that is already listed moves to the front instead of being added, so the order
    // becomes 3, 8, 7, 6, 5, 4, 2, 1 and nothing drops out.
    titles = withRecent(std::move(titles), {"3", "3"});
    EXPECT_EQ(titles.size(), kMaxRecentTitles);
    EXPECT_EQ(titles[0].id, "3");
    EXPECT_EQ(titles[1].id, "8");

    std::vector<RecentAutoEditSelection> selections;
    for (int i = 0; i < 6; ++i)
        selections = withRecent(std::move(selections), {std::to_string(i), {std::to_string(i)}, {}});
    ASSERT_EQ(selections.size(), kMaxRecentSelections);
    EXPECT_EQ(selections.back().id, "1");
}

// The first two names are spelled out and the rest are counted: four names give 4 - 2 = 2, hence
// "+2".
TEST(RecentAutoEdits, Labels) {
    EXPECT_EQ(recentSelectionLabel({}), "Unknown");
    EXPECT_EQ(recentSelectionLabel({"A"}), "A");
    EXPECT_EQ(recentSelectionLabel({"A", "B"}), "A, B");
    EXPECT_EQ(recentSelectionLabel({"A", "B", "C"}), "A, B +1");
    EXPECT_EQ(recentSelectionLabel({"A", "B", "C", "D"}), "A, B +2");
}

} // namespace
} // namespace velisto
