/*
 * Checks how a stack of mask layers is written to JSON and read back, down to the exact text of
 * each mask shape. Most tests encode one known good layer, change a single key and read the
 * result, so a failure points at that key. Damage is contained at the level of the layer: an
 * unreadable mask or a missing required key makes its layer unreadable, and the stack drops that
 * layer but keeps the rest. Decoding a layer, a mask or a mask type directly returns the error
 * that the stack would absorb.
 */
#include "Presets/SavedEdit/SavedMaskLayersModel.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using json::Json;
using Saved = SavedMaskLayersModel;

// One layer holding each of the five shapes, as the editor writes it.
Saved goldenStack() {
    Saved::Layer layer;
    layer.id = "L1";
    layer.isEnabled = true;
    // A saved edit as read back (reading completes some optional records).
    layer.filters = *json::decode<SavableFiltersModel>(json::encode(SavableFiltersModel{}));
    // The order matters, since tests pick masks by position: 0 is the radial one and 4 the image.
    // The fifth has an empty name on purpose, to show that empty and missing are different things.
    layer.masks = {
        {"m1", "Radial", false, "add", "linesOnly", Saved::Radial{0.5, 0.4, 0.2, 0.3, 0.1, 0.25, true}},
        {"m2", "Linear", true, "subtract", "dotOnly", Saved::Linear{0.1, 0.2, 0.8, 0.9, false}},
        {"m3", "Brush", false, "intersect", "linesOnly", Saved::Draw{"D1", 0.3, 0.7}},
        {"m4", "Luma", false, "add", "linesOnly", Saved::LuminanceRange{0.1, 0.9, 0.05, false}},
        {"m5", "", false, "add", "linesOnly", Saved::Image{}},
    };
    layer.disabledState = DisabledFilterState{{EditorFilterTypes::grain}, {}};
    return Saved{{layer}};
}

// Starts from a layer that is known to read, so only the masks passed in can make the result
// unreadable.
Json layerJson(const Json& masks) {
    Json layer = json::encode(goldenStack().layers[0]);
    layer["masks"] = masks;
    return layer;
}

TEST(SavedMaskLayersModelTest, goldenFiveShapeLayerWritesItsKeysInOrder) {
    const Saved stack = goldenStack();
    const Json written = json::encode(stack);
    const Json& masks = written["layers"][0]["masks"];
    // Comparing the dumped text fixes the key order and the number format as well as the values. A
    // shape is stored as an object with its case name as the only key, and its fields sit one
    // level deeper under "_0".
    EXPECT_EQ(masks[0].dump(),
              R"({"id":"m1","layerName":"Radial","isInverted":false,"combinationMode":"add",)"
              R"("visibility":"linesOnly","type":{"radial":{"_0":{"centerX":0.5,"centerY":0.4,)"
              R"("radiusX":0.2,"radiusY":0.3,"innerRadius":0.1,"feathering":0.25,"isInverted":true}}}})");
    EXPECT_EQ(masks[1]["type"].dump(),
              R"({"linear":{"_0":{"centerX":0.1,"centerY":0.2,"endX":0.8,"endY":0.9,"isInverted":false}}})");
    EXPECT_EQ(masks[2]["type"].dump(), R"({"draw":{"_0":{"id":"D1","lastPosX":0.3,"lastPosY":0.7}}})");
    EXPECT_EQ(masks[3]["type"].dump(),
              R"({"luminanceRange":{"_0":{"low":0.1,"high":0.9,"feather":0.05,"isInverted":false}}})");
    // The image shape has no fields, so its case name holds an empty object without "_0".
    EXPECT_EQ(masks[4]["type"].dump(), R"({"image":{}})");
    const Json& layer = written["layers"][0];
    // An unset layer name is left out altogether, whereas a mask's empty name is written as an
    // empty string.
    EXPECT_FALSE(layer.contains("layerName"));
    EXPECT_EQ(layer["disabledState"].dump(), R"({"filters":["grain"],"colorGradeStyles":[]})");

    const auto read = json::decode<Saved>(written);
    ASSERT_TRUE(read);
    // The stacks can be equal because goldenStack() has already passed its filters through one
    // read. A plain neutral edit would come back with halation defaults added.
    EXPECT_EQ(*read, stack);
    EXPECT_EQ(read->drawMasks(), std::vector<std::string>{"D1"});
}

TEST(SavedMaskLayersModelTest, unreadableLayerListsGiveAnEmptyStack) {
    // An empty, missing, null or mistyped layer list all end the same way: the read succeeds with
    // no layers.
    for (const char* text : {R"({"layers":[]})", "{}", R"({"layers":null})", R"({"layers":5})"}) {
        const auto read = json::decode<Saved>(*json::parse(text));
        ASSERT_TRUE(read) << text;
        EXPECT_TRUE(read->layers.empty()) << text;
    }
    // The outermost value must be an object. An array there is an error, not an empty stack.
    EXPECT_FALSE(json::decode<Saved>(Json::array()));
}

TEST(SavedMaskLayersModelTest, aBadLayerIsDroppedAndLoggedWhileTheOthersSurvive) {
    const Json good = json::encode(goldenStack().layers[0]);
    Json second = good;
    second["id"] = "L2";
    // A layer cannot be read without its filters, unlike a layer without a name.
    second.erase("filters");
    Json third = good;
    third["id"] = "L3";
    test::LogCapture log;
    const auto read = json::decode<Saved>(Json{{"layers", Json::array({good, second, third})}});
    ASSERT_TRUE(read);
    // The remaining layers close the gap, so L3 moves from position 2 to position 1.
    ASSERT_EQ(read->layers.size(), 2u);
    EXPECT_EQ(read->layers[0].id, "L1");
    EXPECT_EQ(read->layers[1].id, "L3");
    // The log line names the layer by its zero-based position in the stored list and by its id.
    EXPECT_EQ(log.count("dropped layer 1 (L2)"), 1);
}

TEST(SavedMaskLayersModelTest, maskTypeCaseTable) {
    // Wrapped in "_0" as the writer does it, so the rows below differ only in what surrounds this
    // payload.
    const Json radial = Json{{"_0", json::encode(Saved::Radial{})}};
    struct Case {
        const char* name;
        Json type;
        bool reads;
    };
    // Exactly one known case name has to be present. An unknown extra key such as note is ignored,
    // but a second known name makes the mask unreadable, and so does having none. The image case
    // needs an object as its value, although nothing in it is required.
    const Case cases[] = {
        {"radial and linear", Json{{"radial", radial}, {"linear", radial}}, false},
        {"no case name", Json{{"circle", radial}}, false},
        {"radial with an extra member", Json{{"radial", radial}, {"note", 1}}, true},
        {"image with an object", Json{{"image", Json::object()}}, true},
        {"image with a number", Json{{"image", 3}}, false},
        {"radial without _0", Json{{"radial", Json::object()}}, false},
    };
    for (const Case& c : cases) {
        Json mask = json::encode(goldenStack().layers[0].masks[0]);
        mask["type"] = c.type;
        const auto read =
            json::decode<Saved>(Json{{"layers", Json::array({layerJson(Json::array({mask}))})}});
        // The stack itself reads in every row. An unreadable mask shows only in the layer count,
        // which falls from 1 to 0.
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->layers.size(), c.reads ? 1u : 0u) << c.name;
    }
    // Decoded without a surrounding stack, because the stack drops the layer and does not return
    // this error to the caller.
    const auto twoCases = json::decode<Saved::MaskTypeValue>(Json{{"radial", radial}, {"draw", radial}});
    ASSERT_FALSE(twoCases);
    EXPECT_NE(json::describe(twoCases.error()).find("Invalid number of keys found, expected one."),
              std::string::npos);
}

TEST(SavedMaskLayersModelTest, optionalKeysReadAbsentAndAreNotWrittenBack) {
    Json layer = json::encode(goldenStack().layers[0]);
    // Null counts as absent for these two keys, and the model does not remember which of the two
    // it was.
    layer["layerName"] = nullptr;
    layer["disabledState"] = nullptr;
    auto read = json::decode<Saved::Layer>(layer);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->layerName);
    EXPECT_FALSE(read->disabledState);
    const Json again = json::encode(*read);
    // Absent values are left out on writing, so a stored null disappears after one round trip.
    EXPECT_FALSE(again.contains("layerName"));
    EXPECT_FALSE(again.contains("disabledState"));

    // Only null stands for absent. A value of the wrong kind makes the whole layer unreadable.
    layer["disabledState"] = "grain";
    EXPECT_FALSE(json::decode<Saved::Layer>(layer));
    layer["disabledState"] = Json{{"filters", Json::array()}};
    EXPECT_FALSE(json::decode<Saved::Layer>(layer)) << "both sets are required";

    Json mask = json::encode(goldenStack().layers[0].masks[4]);
    mask.erase("layerName");
    EXPECT_FALSE(json::decode<Saved::Mask>(mask)) << "a mask's name is required even when empty";
}

// The names are held as sets, so grain listed twice equals grain listed once. One unknown name
// rejects the whole state, where a partly filled one would hide the mistake.
TEST(SavedMaskLayersModelTest, disabledStateCollapsesRepeatsAndRejectsUnknownNames) {
    const auto repeated = json::decode<DisabledFilterState>(
        *json::parse(R"({"filters":["grain","grain"],"colorGradeStyles":[]})"));
    ASSERT_TRUE(repeated);
    EXPECT_EQ(*repeated, (DisabledFilterState{{EditorFilterTypes::grain}, {}}));
    EXPECT_FALSE(
        json::decode<DisabledFilterState>(*json::parse(R"({"filters":["noSuch"],"colorGradeStyles":[]})")));
}

TEST(SavedMaskLayersModelTest, drawMasksListsDrawIdsLayerByLayer) {
    Saved stack;
    // Creates two default layers, since only their masks matter to this test.
    stack.layers.resize(2);
    stack.layers[0].masks = {{"a", "", false, "add", "linesOnly", Saved::Radial{}},
                             {"b", "", false, "add", "linesOnly", Saved::Draw{"D1", 0, 0}},
                             {"c", "", false, "add", "linesOnly", Saved::Draw{"D2", 0, 0}}};
    stack.layers[1].masks = {{"d", "", false, "add", "linesOnly", Saved::Draw{"D3", 0, 0}}};
    // The ids follow the order of the layers and, within a layer, that of its masks. The radial
    // mask a contributes nothing.
    EXPECT_EQ(stack.drawMasks(), (std::vector<std::string>{"D1", "D2", "D3"}));
    EXPECT_TRUE(Saved{}.drawMasks().empty());
}

} // namespace
} // namespace velisto
