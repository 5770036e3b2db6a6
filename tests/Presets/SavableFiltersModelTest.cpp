/*
 * Checks how a saved edit is read from JSON and written back, using short inline texts and stored
 * sample files. Reading is forgiving: damage inside the object costs only the key or list entry
 * concerned, and some kinds of damage also leave a line in the log. Writing puts the required keys
 * first in a fixed order, followed by the optional ones that are set. Tests that count log lines
 * create their LogCapture before decoding, since it sees only what is written after its
 * construction.
 */
#include "Presets/SavedEdit/SavableFiltersModel.h"

#include "LogCapture.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace velisto {
namespace {

using json::Json;

// The parse result is dereferenced unchecked, so the text has to be valid JSON. Damage in these
// tests means wrong content, not broken syntax.
Json parsed(const std::string& text) {
    return *json::parse(text);
}

// A failed read is recorded as a test failure and a neutral model is returned, so the caller can
// carry on. EXPECT is used because the ASSERT macros cannot return from a function that yields a
// value.
SavableFiltersModel decoded(const Json& value) {
    auto model = json::decode<SavableFiltersModel>(value);
    EXPECT_TRUE(model) << (model ? "" : json::describe(model.error()));
    return model ? *model : SavableFiltersModel{};
}

SavableFiltersModel fixture(const std::string& name) {
    std::ifstream file(test::fixture("saved-edits/" + name));
    std::stringstream text;
    text << file.rdbuf();
    return decoded(parsed(text.str()));
}

// Returns the keys in the order the object holds them, so comparing the result with a list checks
// the write order as well as the set of keys.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// This is the write order, not an alphabetical one. Optional keys come after it, so tests copy the
// list and append to the copy.
const std::vector<std::string> requiredKeys = {
    "exposure", "contrast", "highlight", "saturation", "brightness", "shadow", "temp",
    "tint",     "dehaze",   "vibrance",  "clarity",    "colorGrade", "hsl",    "filmGrainFilter",
    "luts",     "gamma",    "denoise",   "blackPoint"};

TEST(SavableFiltersModel, NeutralModelWritesTheEighteenRequiredKeysInOrder) {
    // A default-constructed model has no optional fields set, which is why only the required keys
    // appear.
    const Json written = json::encode(SavableFiltersModel{});
    EXPECT_EQ(keysOf(written), requiredKeys);
    EXPECT_EQ(written["luts"], Json::array());
    // The key and the type name differ here: the field is stored under temp, but its type is
    // written as temperature.
    EXPECT_EQ(written["temp"], parsed(R"({"type":"temperature","value":0.0})"));
    EXPECT_EQ(written["colorGrade"]["shadows"]["type"], "S");

    // Reading gives the halation defaults, so writing again adds that key.
    auto keys = requiredKeys;
    keys.push_back("halationSaved");
    EXPECT_EQ(keysOf(json::encode(decoded(written))), keys);
}

TEST(SavableFiltersModel, EmptyObjectReadsAsNeutralWithHalationDefaults) {
    // Has to exist before the decode below, or lines logged by that decode would count as already
    // there.
    test::LogCapture log;
    const SavableFiltersModel model = decoded(Json::object());
    ASSERT_TRUE(model.halationSaved);
    EXPECT_EQ(model.halationSaved->threshold.value, 0.9);
    EXPECT_EQ(model.halationSaved->glow.value, 10.0);
    EXPECT_EQ(model.halationSaved->intensity.type, VSFilterType::intensity);
    EXPECT_FALSE(model.halationSaved->isEnabled);
    EXPECT_EQ(model.temp.type, VSFilterType::temperature);
    EXPECT_EQ(model.hsl.inputShift, defaultHSLBands());
    EXPECT_EQ(model.filmGrainFilter.intensity, 0.5);
    EXPECT_FALSE(model.crop);
    // A missing key is normal, not damage, so filling in the defaults logs nothing.
    EXPECT_EQ(log.count(test::savedFieldFailure), 0);
}

TEST(SavableFiltersModel, OnlyANonObjectFailsToRead) {
    // One text for each JSON kind that is clearly not an edit. An empty object, by contrast, reads
    // as a neutral edit.
    for (const char* text : {"[]", "5", "null", "\"edit\""}) {
        EXPECT_FALSE(json::decode<SavableFiltersModel>(parsed(text))) << text;
    }
}

// One stored key, damaged or null, and what the field becomes.
TEST(SavableFiltersModel, DamagedKeysAreAbsorbedKeyByKey) {
    // Each row is read as a complete edit containing a single key. The row gives the number of
    // failure lines expected in the log and a check on the resulting model.
    struct Row {
        const char* stored;
        int logLines;
        std::function<bool(const SavableFiltersModel&)> holds;
    };
    // Checks the type as well as the value, because a readable entry keeps its stored type even
    // under another key, as the contrast row below shows.
    const auto neutralExposure = [](const SavableFiltersModel& m) {
        return m.exposure.type == VSFilterType::exposure && m.exposure.value == 0;
    };
    // In these rows null is always silent. Damage is silent for the basic sliders, colorGrade,
    // hsl, the grain overlay and bloomIntensity, and logs one line for the others. Lists differ:
    // luts drops only the bad entry and keeps a.cube, while one unknown name in disabledFilters
    // discards the whole list. A crop without its height is dropped entirely, not completed.
    const Row rows[] = {
        {R"({"exposure":null})", 0, neutralExposure},
        {R"({"exposure":{"type":"exposure"}})", 0, neutralExposure},
        {R"({"exposure":{"type":"shine","value":1}})", 0, neutralExposure},
        {R"({"exposure":{"type":"contrast","value":0.3}})", 0,
         [](const auto& m) { return m.exposure.type == VSFilterType::contrast && m.exposure.value == 0.3; }},
        {R"({"colorGrade":{"highlights":{}}})", 0,
         [](const auto& m) { return m.colorGrade.shadows.type == ColorGradeStyle::shadow; }},
        {R"({"hsl":[1,2]})", 0, [](const auto& m) { return m.hsl.inputShift == defaultHSLBands(); }},
        {R"({"filmGrainFilter":{"id":"X"}})", 0,
         [](const auto& m) {
             // The stored id X is not kept. A new id of 36 characters, the length of a UUID in
             // text form, replaces it, and the missing intensity becomes 0.5.
             return m.filmGrainFilter.id.size() == 36 && m.filmGrainFilter.intensity == 0.5;
         }},
        {R"({"luts":null})", 0, [](const auto& m) { return m.luts.empty(); }},
        {R"({"luts":{"path":"file:///a.cube"}})", 1, [](const auto& m) { return m.luts.empty(); }},
        {R"({"luts":[{"path":"file:///a.cube","resourceType":"cube"},{"path":3}]})", 1,
         [](const auto& m) { return m.luts.size() == 1 && m.luts[0].path == "/a.cube"; }},
        {R"({"halationSaved":null})", 0,
         [](const auto& m) { return m.halationSaved && !m.halationSaved->isEnabled; }},
        {R"({"halationSaved":5})", 1,
         [](const auto& m) { return m.halationSaved && m.halationSaved->glow.value == 10; }},
        {R"({"halationV2":null})", 0, [](const auto& m) { return !m.halationV2; }},
        {R"({"halationV2":7})", 1, [](const auto& m) { return !m.halationV2; }},
        {R"({"bloomIntensity":7})", 0, [](const auto& m) { return !m.bloomIntensity; }},
        {R"({"bloomIntensity":{"type":"bloomIntensity","value":0.4}})", 0,
         [](const auto& m) { return m.bloomIntensity && m.bloomIntensity->value == 0.4; }},
        {R"({"crop":{"x":0,"y":0,"width":1}})", 1, [](const auto& m) { return !m.crop; }},
        {R"({"whites":{"value":"a"}})", 1, [](const auto& m) { return !m.whites; }},
        {R"({"tonesCurves":[]})", 1, [](const auto& m) { return !m.tonesCurves; }},
        {R"({"resolveCurves":{"activeCurve":"HueVsHue"}})", 1,
         [](const auto& m) { return !m.resolveCurves; }},
        {R"({"disabledFilters":["exposure","nonsense"]})", 1,
         [](const auto& m) { return !m.disabledFilters; }},
    };
    for (const Row& row : rows) {
        // A new capture per row restarts the count, so the lines of earlier rows are not added to
        // this one.
        test::LogCapture log;
        const SavableFiltersModel model = decoded(parsed(row.stored));
        EXPECT_TRUE(row.holds(model)) << row.stored;
        EXPECT_EQ(log.count(test::savedFieldFailure), row.logLines) << row.stored << "\n" << log.text();
    }
}

TEST(SavableFiltersModel, FailuresAreLoggedInReadingOrder) {
    test::LogCapture log;
    // The text has halationV2 before grain, yet grain is expected first in the log: the order
    // follows the model's reading sequence and not the stored text.
    decoded(parsed(R"({"halationV2":1,"grain":2})"));
    const std::string text = log.text();
    // Both lines must be there before positions are compared. A name that is not found gives npos,
    // the largest position, and would pass as "later".
    ASSERT_EQ(log.count(test::savedFieldFailure), 2);
    EXPECT_LT(text.find("\"grain\""), text.find("\"halationV2\""));
}

TEST(SavableFiltersModel, GrainIdIsKeptWhenIntactAndFreshOtherwise) {
    const Json intact =
        parsed(R"({"filmGrainFilter":{"id":"7C9E6679-7425-40DE-944B-E07FC1F90AE7","intensity":0.2}})");
    EXPECT_EQ(decoded(intact).filmGrainFilter.id, "7C9E6679-7425-40DE-944B-E07FC1F90AE7");
    const Json missing = Json::object();
    // The same empty edit is read twice and gives two ids, so the id is made anew on each read.
    // Two reads of an edit without an id are therefore not identical.
    EXPECT_NE(decoded(missing).filmGrainFilter.id, decoded(missing).filmGrainFilter.id);
}

TEST(SavableFiltersModel, UnknownKeysAreIgnoredAndNotWrittenBack) {
    // The model has no place for unknown keys, so reading an edit and writing it back loses them.
    const Json written = json::encode(decoded(parsed(R"({"futureKey":{"a":1}})")));
    EXPECT_FALSE(written.contains("futureKey"));
}

TEST(SavableFiltersModel, EveryOptionalFieldRoundTripsInWriteOrder) {
    SavableFiltersModel model;
    model.halationSaved = VSModels::Halation{};
    model.halationV2 = FilterValues::HalationV2{};
    model.bloomIntensity = FilterValues{VSFilterType::bloomIntensity, 0.2};
    model.bloom = FilterValues::Bloom{0.3, 0.4};
    model.whites = FilterValues::NumberSlider{0.1};
    model.saturationV2 = FilterValues::NumberSlider{1.1};
    model.crop = FilterValues::Crop{0, 0, 1, 1, std::nullopt, std::nullopt};
    model.disabledFilters = std::vector{EditorFilterTypes::grain};
    const Json written = json::encode(model);
    // The optional keys are expected after the required ones, in the order listed here. Moving a
    // key in the encoder breaks this comparison even if the content is unchanged.
    auto keys = requiredKeys;
    for (const char* key : {"halationSaved", "halationV2", "bloomIntensity", "bloom", "whites",
                            "saturationV2", "crop", "disabledFilters"}) {
        keys.push_back(key);
    }
    EXPECT_EQ(keysOf(written), keys);
    // Compares JSON with JSON. This also needs the grain id to survive, as a newly made one would
    // differ.
    EXPECT_EQ(json::encode(decoded(written)), written);
}

// Edits saved before grain had a seed read, and write back key for key as
// they were read: nothing new appears in them until an editor seeds them.
TEST(SavableFiltersModelFixtures, EditsWithoutAGrainSeedRoundTripUnchanged) {
    for (const char* name : {"legacy-classic.json", "partial-newer.json", "damaged.json"}) {
        SCOPED_TRACE(name);
        const SavableFiltersModel model = fixture(name);
        // Holds both when there is no grain record and when there is one without a seed.
        EXPECT_FALSE(model.grain && model.grain->seed);
        const Json written = json::encode(model);
        // The second writing is compared with the first, not with the file, because the first read
        // already replaces damaged keys and adds defaults.
        EXPECT_EQ(json::encode(decoded(written)), written);
        // Not every edit has a grain record after reading: the damaged one loses its own, so the
        // seed can only be looked for when the key is there.
        if (written.contains("grain")) {
            EXPECT_FALSE(written["grain"].contains("seed"));
        }
    }
}

TEST(SavableFiltersModelFixtures, LegacyClassicEdit) {
    const SavableFiltersModel model = fixture("legacy-classic.json");
    EXPECT_EQ(model.exposure.value, 0.4);
    EXPECT_EQ(model.temp.type, VSFilterType::temperature);
    EXPECT_EQ(model.temp.value, 250);
    EXPECT_EQ(model.colorGrade.highlights.isShowing, true);
    EXPECT_FALSE(model.colorGrade.midtones.isShowing);
    EXPECT_EQ(model.hsl.inputShift[0].vector, (std::vector<double>{0.05, 1.1, 1}));
    EXPECT_EQ(model.filmGrainFilter.selected, GrainOverlayFiltersOptions::mm16);
    ASSERT_EQ(model.luts.size(), 1u);
    EXPECT_EQ(model.luts[0].path, "/var/mobile/Documents/LutsStorage/Teal Orange.CUBE");
    // The path keeps its stored .CUBE ending, while fileName() gives the lower-case extension of
    // the type. Matching against a library depends on that form.
    EXPECT_EQ(model.luts[0].fileName(), "Teal Orange.cube");
    EXPECT_TRUE(model.luts[0].isUserUpload);
    // Dates are stored as seconds from a reference date, and the half second has to survive.
    EXPECT_EQ(model.luts[0].createdAt, json::dateFromReferenceSeconds(700000000.5));
    ASSERT_TRUE(model.halationSaved);
    EXPECT_TRUE(model.halationSaved->maskEnabled);
    EXPECT_EQ(model.halationSaved->colorHex->green, 0.3);
    // Optional records that an edit lacks stay empty. Only halationSaved is filled with defaults
    // when its key is missing.
    EXPECT_FALSE(model.halationV2);
    EXPECT_FALSE(model.saturationV2);
    EXPECT_FALSE(model.disabledFilters);
}

TEST(SavableFiltersModelFixtures, PartialNewerEdit) {
    const SavableFiltersModel model = fixture("partial-newer.json");
    EXPECT_EQ(model.contrast.value, 0);
    // Stops the test here if the record is missing, since the next line dereferences it.
    ASSERT_TRUE(model.halationV2);
    EXPECT_TRUE(model.halationV2->isLegacyIntensityOnly);
    EXPECT_EQ(model.chromaticAberration->number("redShift"), 1.0);
    EXPECT_EQ(model.chromaticAberration->number("blueShift"), -1.0);
    EXPECT_EQ(model.splitTone2499Log->filmSaturation, 0.4);
    EXPECT_EQ(model.splitTone2499Log->preset, SplitTonePreset::nippon);
    EXPECT_FALSE(model.colorSpaceTransform->timelineColorSpace);
    // A record may lack some members and still be read: crop is present without its transform,
    // just as grain below is present without its seed. Other members are required, such as the
    // crop's height.
    EXPECT_FALSE(model.crop->transform);
    EXPECT_FALSE(model.rgbMixer->preserveLuminance);
    EXPECT_EQ(model.colorSlice->slices->size(), 3u);
    EXPECT_EQ(model.crtEmulation->number("interlace"), 0.5);
    EXPECT_EQ(model.lensDistortion->edgeTransparent, false);
    ASSERT_TRUE(model.grain);
    EXPECT_EQ(model.grain->number("grainIntensity"), 0.3);
    EXPECT_FALSE(model.grain->seed);
}

TEST(SavableFiltersModelFixtures, DamagedEdit) {
    test::LogCapture log;
    const SavableFiltersModel model = fixture("damaged.json");
    // The entry under exposure is well formed but typed contrast, and that type is kept as stored.
    EXPECT_EQ(model.exposure.type, VSFilterType::contrast);
    EXPECT_EQ(model.contrast.value, 0);
    EXPECT_EQ(model.highlight.type, VSFilterType::highlight);
    EXPECT_EQ(model.colorGrade.highlights.opacity, 0.5);
    EXPECT_NE(model.filmGrainFilter.selected, GrainOverlayFiltersOptions::mm16);
    // Unreadable list entries are left out and the readable ones move up, so positions here need
    // not match those in the file.
    ASSERT_EQ(model.luts.size(), 2u);
    EXPECT_EQ(model.luts[0].fileName(), "Good.cube");
    EXPECT_EQ(model.luts[1].fileName(), "Other.png");
    ASSERT_TRUE(model.halationSaved);
    // 0.9 is the default threshold, the same value that an empty edit gets.
    EXPECT_EQ(model.halationSaved->threshold.value, 0.9);
    EXPECT_FALSE(model.halationV2);
    EXPECT_FALSE(model.bloomIntensity);
    EXPECT_FALSE(model.grain);
    EXPECT_EQ(model.whites->value, 0.2);
    EXPECT_FALSE(model.tetra);
    // This number is not a count of the damaged fields, because several kinds of damage, a bad
    // bloomIntensity among them, are absorbed without a log line.
    EXPECT_EQ(log.count(test::savedFieldFailure), 4) << log.text();
}

} // namespace
} // namespace velisto
