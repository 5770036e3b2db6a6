/*
 * Checks how a saved preset is read from JSON and written back, along with the small
 * type-and-value filter record. Most tests start from the smallest readable preset and add, remove
 * or damage keys. Unlike the edit inside it, the preset itself is strict: a required key that is
 * missing or a known key of the wrong type fails the whole record. Keys that the preset does not
 * know are carried along and written after its own.
 */
#include "Presets/SavedEdit/SavedPresetsValue.h"
#include "Presets/SavedEdit/VSFilter.h"

#include <gtest/gtest.h>

#include <chrono>

namespace velisto {
namespace {

// Just the three required keys. An empty object is enough for filters, because an edit without any
// keys reads as neutral.
json::Json minimal() {
    return json::Json::parse(R"({"id":"P","name":"Warm","filters":{}})");
}

TEST(SavedPresetsValueTest, AMinimalRecordGetsItsDefaultsAndReencodesInFull) {
    // A preset without a date gets the time of reading. That value cannot be predicted, so it is
    // bracketed by one clock reading before and one after.
    const auto before = std::chrono::system_clock::now();
    auto preset = json::decode<SavedPresetsValue>(minimal());
    ASSERT_TRUE(preset) << json::describe(preset.error());
    EXPECT_GE(preset->createdAt, before);
    EXPECT_LE(preset->createdAt, std::chrono::system_clock::now());
    // The stored key has this same spelling, so member and key must stay in step for stored
    // presets to be read.
    EXPECT_TRUE(preset->histroical.empty());
    // A missing category becomes an empty string and not an empty optional. It is therefore
    // written back, while maskLayers, isUser and version stay out.
    EXPECT_EQ(preset->category, std::optional<std::string>(""));
    EXPECT_FALSE(preset->maskLayers);
    EXPECT_FALSE(preset->isUser);
    EXPECT_FALSE(preset->version);

    const json::Json encoded = json::encode(*preset);
    std::vector<std::string> keys;
    for (const auto& [key, value] : encoded.items())
        keys.push_back(key);
    // Three keys went in and six come out. After one round trip the creation date is fixed, since
    // the next read finds it stored.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"id", "name", "createdAt", "filters", "histroical", "category"}));
    EXPECT_EQ(encoded["histroical"], json::Json::array());
    EXPECT_EQ(encoded["category"], "");
    EXPECT_TRUE(encoded["createdAt"].is_number());
}

TEST(SavedPresetsValueTest, EveryKeyIsWrittenInOrderWhenPresent) {
    json::Json full = minimal();
    // Dates are plain numbers: seconds from the reference date, fractions included.
    full["createdAt"] = 12.5;
    full["histroical"] = json::Json::array({json::Json::object()});
    full["maskLayers"] = json::encode(SavedMaskLayersModel{});
    full["category"] = "Mine";
    // False is chosen because it must still be written. What counts is whether a value is present,
    // not whether it is true.
    full["isUser"] = false;
    full["version"] = 2;
    auto preset = json::decode<SavedPresetsValue>(full);
    ASSERT_TRUE(preset);
    EXPECT_EQ(json::secondsSinceReferenceDate(preset->createdAt), 12.5);
    EXPECT_EQ(preset->histroical.size(), 1u);
    EXPECT_EQ(preset->version, 2);
    const json::Json encoded = json::encode(*preset);
    std::vector<std::string> keys;
    for (const auto& [key, value] : encoded.items())
        keys.push_back(key);
    // The order is the encoder's own. The input had filters before createdAt, and the output has
    // them the other way round.
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "createdAt", "filters", "histroical",
                                              "maskLayers", "category", "isUser", "version"}));
    EXPECT_EQ(encoded["maskLayers"], full["maskLayers"]);
}

// Per key: what a null and what a missing key do, and a wrong JSON type.
TEST(SavedPresetsValueTest, NullAbsentAndWrongTypesPerKey) {
    struct Case {
        const char* key;
        bool nullDecodes;
        bool absentDecodes;
        json::Json wrongType;
    };
    // The first three keys are required, so neither null nor absence is accepted. The other six
    // take both. A wrong type fails for all nine, and a version of 2.5 is refused instead of being
    // cut to 2.
    const Case cases[] = {
        {"id", false, false, 1},
        {"name", false, false, true},
        {"filters", false, false, "x"},
        {"createdAt", true, true, "yesterday"},
        {"histroical", true, true, json::Json::object()},
        {"maskLayers", true, true, json::Json::array()},
        {"category", true, true, 3},
        {"isUser", true, true, "true"},
        {"version", true, true, 2.5},
    };
    for (const auto& c : cases) {
        json::Json nulled = minimal();
        nulled[c.key] = nullptr;
        json::Json absent = minimal();
        // For the optional keys this removes nothing, as minimal() does not contain them; the
        // absent case is then the minimal record itself.
        absent.erase(c.key);
        json::Json wrong = minimal();
        wrong[c.key] = c.wrongType;
        EXPECT_EQ(json::decode<SavedPresetsValue>(nulled).has_value(), c.nullDecodes) << c.key << " null";
        EXPECT_EQ(json::decode<SavedPresetsValue>(absent).has_value(), c.absentDecodes) << c.key << " absent";
        EXPECT_FALSE(json::decode<SavedPresetsValue>(wrong)) << c.key << " wrong type";
    }
    // Reading successfully is not enough here: a null category has to give the same empty string
    // as a missing one.
    json::Json nullCategory = minimal();
    nullCategory["category"] = nullptr;
    EXPECT_EQ(json::decode<SavedPresetsValue>(nullCategory)->category, std::optional<std::string>(""));
}

TEST(SavedPresetsValueTest, UnknownKeysOfAnyTypeAreKeptAfterTheOwnKeys) {
    json::Json record = minimal();
    // Mixes an object, an array, a string and a null, so that carrying over only simple values
    // would not pass.
    record["future"] = {{"nested", json::Json::array({1, "two", nullptr})}};
    record["flag"] = true;
    record["count"] = 7;
    record["nothing"] = nullptr;
    auto preset = json::decode<SavedPresetsValue>(record);
    ASSERT_TRUE(preset);
    // Changes a known field between reading and writing, to show that the unknown keys survive an
    // edit to the preset.
    preset->name = "Renamed";
    const json::Json encoded = json::encode(*preset);
    EXPECT_EQ(encoded["future"], record["future"]);
    EXPECT_EQ(encoded["flag"], true);
    EXPECT_EQ(encoded["count"], 7);
    // An unknown key holding null is kept as a key, whereas null under a known optional key reads
    // as absent.
    EXPECT_TRUE(encoded.contains("nothing"));
    std::vector<std::string> keys;
    for (const auto& [key, value] : encoded.items())
        keys.push_back(key);
    // The preset's own keys come first in their fixed order, then the unknown ones in the order
    // they were read.
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "createdAt", "filters", "histroical", "category",
                                              "future", "flag", "count", "nothing"}));
}

// A list of presets is read all or nothing: one bad record also costs the good ones beside it.
// Mask layers behave differently, as a bad one is dropped alone.
TEST(SavedPresetsValueTest, ARecordWithoutNameFailsItsWholeArray) {
    json::Json good = minimal();
    json::Json nameless = minimal();
    nameless.erase("name");
    EXPECT_TRUE(json::decode<std::vector<SavedPresetsValue>>(json::Json::array({good, good})));
    auto list = json::decode<std::vector<SavedPresetsValue>>(json::Json::array({good, nameless}));
    ASSERT_FALSE(list);
    // The path gives the zero-based position of the record that failed, here the second one.
    EXPECT_EQ(json::codingPath(list.error()), "[1]");
}

TEST(SavedPresetsValueTest, DrawMaskIdsOfTheEmbeddedStack) {
    SavedMaskLayersModel stack;
    stack.layers.resize(2);
    stack.layers[0].masks = {{"a", "", false, "add", "linesOnly", SavedMaskLayersModel::Draw{"A", 0, 0}},
                             {"r", "", false, "add", "linesOnly", SavedMaskLayersModel::Radial{}}};
    stack.layers[1].masks = {{"b", "", false, "add", "linesOnly", SavedMaskLayersModel::Draw{"B", 0, 0}}};
    json::Json record = minimal();
    record["maskLayers"] = json::encode(stack);
    auto preset = json::decode<SavedPresetsValue>(record);
    ASSERT_TRUE(preset);
    // The result is a set, so the ids come out sorted and without repeats, and the layer they came
    // from is lost. The radial mask r adds nothing.
    EXPECT_EQ(drawMaskIds(*preset), (std::set<std::string>{"A", "B"}));
    EXPECT_EQ(json::encode(*preset)["maskLayers"]["layers"].size(), 2u);
}

TEST(VSFilterTest, RequiresBothKeysAndAKnownTypeAndPassesValuesThrough) {
    auto decoded = json::decode<VSFilter>(json::Json::parse(R"({"type":"halationThreshold","value":0.25})"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->type, VSFilterType::halationThreshold);
    EXPECT_EQ(decoded->value, 0.25);
    // Returns the argument, 0.7, and not the stored 0.25: this filter applies no limit or scaling
    // to it.
    EXPECT_EQ(decoded->onUpdate(0.7), 0.7);
    EXPECT_EQ(json::encode(*decoded).dump(), R"({"type":"halationThreshold","value":0.25})");
    // Here both keys are required and an error is returned. Inside a saved edit the same
    // incomplete exposure entry is absorbed and becomes neutral.
    EXPECT_FALSE(json::decode<VSFilter>(json::Json::parse(R"({"type":"exposure"})")));
    EXPECT_FALSE(json::decode<VSFilter>(json::Json::parse(R"({"type":"sparkle","value":1})")));
    EXPECT_FALSE(json::decode<VSFilter>(json::Json::parse(R"({"type":"Exposure","value":1})")))
        << "type names are case-sensitive";
}

} // namespace
} // namespace velisto
