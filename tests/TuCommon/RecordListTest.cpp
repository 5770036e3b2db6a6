#include "TuCommon/Json/RecordList.h"

#include <gtest/gtest.h>

namespace velisto::json {
namespace {

TEST(RecordList, BadRecordsAreSkippedAndWrittenBackInTheirPlaces) {
    const Json stored = Json::parse(R"([1, "two", 3, null, 5])");
    auto list = decodeRecords<int>(stored);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->records, (std::vector<int>{1, 3, 5}));
    ASSERT_EQ(list->skipped.size(), 2u);
    EXPECT_EQ(list->skipped[0].index, 1u);
    EXPECT_EQ(list->skipped[0].raw, "two");
    EXPECT_NE(list->skipped[0].reason.find("[1]"), std::string::npos) << list->skipped[0].reason;

    EXPECT_EQ(encodeRecords(list->records, list->skipped), stored) << "unchanged records: the same array";
    // One record fewer and one more: the kept ones stay where they were,
    // or go last when the array became too short for their place.
    EXPECT_EQ(encodeRecords(std::vector<int>{1, 3, 5, 6}, list->skipped),
              Json::parse(R"([1, "two", 3, null, 5, 6])"));
    EXPECT_EQ(encodeRecords(std::vector<int>{}, list->skipped), Json::parse(R"(["two", null])"));

    EXPECT_FALSE(decodeRecords<int>(Json::parse(R"({"a": 1})"))) << "no array is the whole file's failure";
}

TEST(RecordList, TheErrorNamesTheFileAndEachRecord) {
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
