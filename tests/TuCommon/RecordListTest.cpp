/*
 * Reads arrays in which some records cannot be decoded and writes them back without losing those
 * records. Decoding yields the good records plus a list of skipped ones with their positions, and
 * encoding merges the two again. When the source text is passed along with the parsed value,
 * records also come back character for character, which the tests compare as dumped text. The last
 * test covers the message that tells the user what was skipped.
 */
#include "TuCommon/Json/RecordList.h"

#include <gtest/gtest.h>

namespace velisto::json {

// A stored record that keeps its origin.
struct Item {
    std::string name;
    int count = 0;
    // Neither encode nor decode below handles this field: decode leaves it empty and encode writes
    // just the name and the count.
    RecordOrigin origin;
    bool operator==(const Item&) const = default;
};

// The specialization has to be declared before the first use of Coding<Item>, so it stands ahead
// of the tests.
template <>
struct Coding<Item> {
    static Json encode(const Item& item) { return {{"name", item.name}, {"count", item.count}}; }
    static Expected<Item> decode(const Json& value) {
        VELISTO_JSON_TRY(name, required<std::string>(value, "name"));
        VELISTO_JSON_TRY(count, required<int>(value, "count"));
        return Item{name, count, {}};
    }
};

namespace {

TEST(RecordList, BadRecordsAreSkippedAndWrittenBackInTheirPlaces) {
    const Json stored = Json::parse(R"([1, "two", 3, null, 5])");
    auto list = decodeRecords<int>(stored);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->records, (std::vector<int>{1, 3, 5}));
    ASSERT_EQ(list->skipped.size(), 2u);
    // Positions count from 0 in the stored array, bad records included: "two" is at 1 and null at
    // 3, while the good values come from 0, 2 and 4.
    EXPECT_EQ(list->skipped[0].index, 1u);
    EXPECT_EQ(list->skipped[0].raw, "two");
    EXPECT_NE(list->skipped[0].reason.find("[1]"), std::string::npos) << list->skipped[0].reason;

    EXPECT_EQ(encodeRecords(list->records, list->skipped), stored) << "unchanged records: the same array";
    // One record fewer and one more: the kept ones stay where they were,
    // or go last when the array became too short for their place.
    EXPECT_EQ(encodeRecords(std::vector<int>{1, 3, 5, 6}, list->skipped),
              Json::parse(R"([1, "two", 3, null, 5, 6])"));
    // With no good records left, the skipped ones close up and keep their order.
    EXPECT_EQ(encodeRecords(std::vector<int>{}, list->skipped), Json::parse(R"(["two", null])"));

    EXPECT_FALSE(decodeRecords<int>(Json::parse(R"({"a": 1})"))) << "no array is the whole file's failure";
}

TEST(RecordList, RecordsReadFromTextAreWrittenBackAsTheyWere) {
    // A double cannot hold these 30 digits exactly, so they survive only if the record's own text
    // is kept.
    const std::string big = "123456789012345678901234567890";
    const struct {
        const char* what;
        std::string record;        // as stored
        std::string written;       // as written back, the count set to 2 when `change`
        bool change;
    } cases[] = {
        {"a kept record with a number beyond a double", R"({"name":"big","count":)" + big + "}",
         R"({"name":"big","count":)" + big + "}", false},
        {"a kept record of another type", "[ 1,2 ]", "[ 1,2 ]", true},
        {"an unchanged record, its spacing and unknown member as well",
         R"({ "name" : "a", "later": 1.50, "count": 1 })", R"({ "name" : "a", "later": 1.50, "count": 1 })",
         false},
        {"a changed record keeps its unknown members exactly", R"({"name":"a","later":)" + big + R"(,"count":1})",
         R"({"name":"a","count":2,"later":)" + big + "}", true},
        {"a key written twice: the one read counts", R"({"name":"a","x":1,"count":1,"x":[2]})",
         R"({"name":"a","count":2,"x":[2]})", true},
    };
    // An unchanged record returns with its own spacing. A changed one is written anew, with name
    // and count first and the unknown members behind them. In the case of another type there is no
    // decoded Item to change, so its flag has no effect.
    for (const auto& c : cases) {
        // The line break and the space around the record belong to the array, and they are gone
        // from the compact output.
        const std::string text = "[\n" + c.record + " ]";
        auto list = decodeRecords<Item>(*parse(text), text);
        ASSERT_TRUE(list) << c.what;
        for (Item& item : list->records)
            if (c.change)
                item.count = 2;
        EXPECT_EQ(*dump(encodeRecords(list->records, list->skipped), -1), "[" + c.written + "]") << c.what;
    }
}

TEST(RecordList, TheErrorNamesTheFileAndEachRecord) {
    // The message counts from 1 for the reader, so index 0 is named record 1 and index 4 is named
    // record 5.
    const std::vector<SkippedRecord> skipped{{0, 1, "first reason"}, {4, 2, "second reason"}};
    const Error error = skippedRecordsError("Test", "list.json", skipped);
    EXPECT_NE(error.recoverySuggestion.find("2 records of \u201clist.json\u201d could not be read."),
              std::string::npos);
    EXPECT_NE(error.recoverySuggestion.find("record 1: first reason"), std::string::npos);
    EXPECT_NE(error.recoverySuggestion.find("record 5: second reason"), std::string::npos);
    EXPECT_NE(error.detail.find("list.json record 5"), std::string::npos);
}

} // namespace
} // namespace velisto::json
