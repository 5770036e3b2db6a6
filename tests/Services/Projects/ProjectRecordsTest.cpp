/*
 * Checks how a saved project, its media reference and a preset's mask stack turn into JSON and
 * back. Most tests start from one sample project, encode it, change a copy of the JSON and look at
 * whether decoding still succeeds. The tables pair an input with the outcome it must have, and a
 * failing row prints its input. Nothing here touches the disk, so the tests can run in any order.
 */
#include "Services/Projects/ProjectRecords.h"

#include "Services/Luts/UserPreset.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using json::Json;

// Fills the fields that must be present and leaves the optional ones unset, so encoding gives
// exactly the nine keys listed in the first test. The times are multiples of a quarter second,
// which a double holds exactly, so they can be compared with == after encoding.
SavedProjectValue sampleProject() {
    SavedProjectValue project;
    project.id = "P1";
    project.name = "Trip";
    project.createdAt = json::dateFromReferenceSeconds(100.25);
    project.updatedAt = json::dateFromReferenceSeconds(200.5);
    // Passing the default filters through JSON once gives them the form a read produces, so a
    // later round trip can compare equal.
    project.filters = *json::decode<SavableFiltersModel>(json::encode(SavableFiltersModel{}));
    project.mediaRef = MediaRef::sandboxFile("Documents/UserProjects/P1/clip.mov");
    project.mediaType = ProjectMediaType::video;
    project.thumbnailRelativePath = "UserProjects/P1/thumbnail.jpg";
    project.thumbnailSize = {512, 384};
    return project;
}

TEST(ProjectRecordsTest, projectJsonKeysAndOptionalFields) {
    const SavedProjectValue project = sampleProject();
    const Json written = json::encode(project);
    std::vector<std::string> keys;
    for (auto item = written.begin(); item != written.end(); ++item)
        keys.push_back(item.key());
    // Vectors are compared, so the order in which the keys are written counts as well as their
    // names.
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "createdAt", "updatedAt", "filters", "mediaRef",
                                              "mediaType", "thumbnailRelativePath", "thumbnailSize"}));
    EXPECT_EQ(written["createdAt"], 100.25);
    EXPECT_EQ(written["thumbnailSize"].dump(), "[512.0,384.0]");
    EXPECT_EQ(written["mediaType"], "video");

    const auto read = json::decode<SavedProjectValue>(written);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->sameContent(project));

    // Each pass erases one key from a fresh copy, so a failure points at that key alone.
    for (const std::string& key : keys) {
        Json missing = written;
        missing.erase(key);
        EXPECT_FALSE(json::decode<SavedProjectValue>(missing)) << key << " is required";
    }
    struct Case {
        const char* key;
        Json value;
        bool reads;
    };
    // Each row replaces or adds one key. A whole number is accepted as version whatever its size,
    // 1 or 7, but 1.5 is refused. One malformed optional value fails the whole project:
    // disabledState with filters but no colorGradeStyles does not decode.
    const Case cases[] = {
        {"version", 1, true},
        {"version", 7, true},
        {"version", 1.5, false},
        {"createdAt", "2020-01-01", false},
        {"thumbnailSize", Json{{"width", 1}, {"height", 2}}, false},
        {"mediaType", "audio", false},
        {"disabledState", Json{{"filters", Json::array()}}, false},
        {"disabledState", Json{{"filters", Json::array({"grain"})}, {"colorGradeStyles", Json::array()}},
         true},
        {"lastPlaybackTimeSeconds", nullptr, true},
        {"unknownKey", 5, true},
    };
    for (const Case& c : cases) {
        Json changed = written;
        changed[c.key] = c.value;
        EXPECT_EQ(json::decode<SavedProjectValue>(changed).has_value(), c.reads)
            << c.key << " " << c.value.dump();
    }
}

TEST(ProjectRecordsTest, nonFinitePlaybackTimeIsLeftOut) {
    SavedProjectValue project = sampleProject();
    // JSON has no way to write NaN, so the key is dropped instead of failing the encode.
    project.lastPlaybackTimeSeconds = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(json::encode(project).contains("lastPlaybackTimeSeconds"));
    project.lastPlaybackTimeSeconds = 12.5;
    EXPECT_EQ(json::encode(indexEntry(project))["lastPlaybackTimeSeconds"], 12.5);
}

// Operator == looks past the media, the creation time and the disabled state, while a different
// updatedAt makes two values unequal. A test that needs every field compared has to use
// sameContent, as the round trip above does.
TEST(ProjectRecordsTest, equalityFollowsTheSavedVersion) {
    const SavedProjectValue base = sampleProject();
    SavedProjectValue other = base;
    other.mediaRef = MediaRef::photoLibraryAsset("X");
    other.createdAt = {};
    other.disabledState = DisabledFilterState{{EditorFilterTypes::grain}, {}};
    EXPECT_EQ(other, base);
    other.updatedAt = json::dateFromReferenceSeconds(1);
    EXPECT_NE(other, base);
}

TEST(ProjectRecordsTest, mediaRefTable) {
    constexpr const char* kMessage = "Invalid number of keys found, expected one.";
    struct Case {
        const char* text;
        std::optional<MediaRef> expected;
        // Set on rows that must fail because of the key count. The other failing rows have one
        // recognised key with a bad payload, and any error will do for them.
        bool wrongCount = false;
    };
    // Only recognised keys are counted: externalBookmark beside "note" counts as one and reads,
    // "other" alone counts as none, and sandboxFile with externalBookmark counts as two.
    const Case cases[] = {
        {R"({"photoLibraryAsset":{"localIdentifier":"A"}})", MediaRef::photoLibraryAsset("A")},
        {R"({"sandboxFile":{"relativePath":"x/y.mov","extra":1}})", MediaRef::sandboxFile("x/y.mov")},
        {R"({"externalBookmark":{"id":"B"},"note":true})", MediaRef::externalBookmark("B")},
        {R"({"sandboxFile":{}})", std::nullopt},
        {R"({"sandboxFile":{"relativePath":3}})", std::nullopt},
        {R"({"sandboxFile":{"relativePath":null}})", std::nullopt},
        {R"({"sandboxFile":{"relativePath":"a"},"externalBookmark":{"id":"b"}})", std::nullopt, true},
        {R"({"other":{}})", std::nullopt, true},
        {R"({})", std::nullopt, true},
    };
    for (const Case& c : cases) {
        const auto read = json::decode<MediaRef>(*json::parse(c.text));
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(*read, *c.expected) << c.text;
            EXPECT_EQ(json::decode<MediaRef>(json::encode(*read)), read) << c.text;
        } else if (c.wrongCount) {
            EXPECT_NE(json::describe(read.error()).find(kMessage), std::string::npos) << c.text;
        }
    }
    EXPECT_EQ(json::encode(MediaRef::sandboxFile("a/b")).dump(), R"({"sandboxFile":{"relativePath":"a/b"}})");
    // The kind of reference is part of its identity, even when the string inside is the same.
    EXPECT_NE(MediaRef::photoLibraryAsset("s"), MediaRef::sandboxFile("s"));
}

TEST(ProjectRecordsTest, userPresetFindsTheDrawnMasksOfASavedStack) {
    SavedMaskLayersModel stack;
    stack.layers.resize(1);
    // Masks a and c are drawn and b is radial. The ids collected are those inside Draw, D1 and D2,
    // not the masks' own a and c.
    stack.layers[0].masks = {{"a", "", false, "add", "linesOnly", SavedMaskLayersModel::Draw{"D1", 0, 0}},
                             {"b", "", false, "add", "linesOnly", SavedMaskLayersModel::Radial{}},
                             {"c", "", false, "add", "linesOnly", SavedMaskLayersModel::Draw{"D2", 0, 0}}};
    Json record =
        Json{{"id", "u1"}, {"name", "Look"}, {"createdAt", 0.0}, {"maskLayers", json::encode(stack)}};
    const auto preset = UserPreset::fromJson(record);
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->drawMaskIds(), (std::set<std::string>{"D1", "D2"}));
}

} // namespace
} // namespace velisto
