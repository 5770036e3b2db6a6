#include "Presets/SavedEdit/SavableFiltersModel.h"
#include "Presets/SavedEdit/SharedValueRecords.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using json::Json;

template <class T>
Expected<T> read(const char* text) {
    return json::decode<T>(*json::parse(text));
}

template <class T>
std::string write(const T& value) {
    return json::encode(value).dump();
}

template <class T>
std::string roundTrip(const char* text) {
    const auto decoded = read<T>(text);
    return decoded ? write(*decoded) : "<failed: " + json::describe(decoded.error()) + ">";
}

// Stored text, and what it must read and write back as ("" = must fail).
struct Case {
    const char* stored;
    const char* written;
};

template <class T>
void expectCases(std::initializer_list<Case> cases) {
    for (const Case& row : cases) {
        if (std::string(row.written).empty()) {
            EXPECT_FALSE(read<T>(row.stored)) << row.stored;
        } else {
            EXPECT_EQ(roundTrip<T>(row.stored), row.written) << row.stored;
        }
    }
}

TEST(SavedFilmLightRecords, HalationV2DefaultsAndLegacyFlag) {
    struct Row {
        const char* stored;
        FilterValues::HalationV2 expected;
    };
    const Row rows[] = {
        {R"({"intensity":0.3})", {0.5, 0.3, 0.5, 1.0, true}},
        {R"({})", {0.5, 0.0, 0.5, 1.0, true}},
        {R"({"colorTone":0.2})", {0.5, 0.0, 0.5, 0.2, false}},
        {R"({"radius":null})", {0.5, 0.0, 0.5, 1.0, false}},
    };
    for (const Row& row : rows) {
        const auto decoded = read<FilterValues::HalationV2>(row.stored);
        ASSERT_TRUE(decoded) << row.stored;
        EXPECT_EQ(*decoded, row.expected) << row.stored;
    }
    EXPECT_EQ(write(FilterValues::HalationV2{0.5, 0.3, 0.5, 1.0, true}),
              R"({"radius":0.5,"intensity":0.3,"colorIntensity":0.5,"colorTone":1.0})");
    EXPECT_FALSE(read<FilterValues::HalationV2>(R"({"radius":"wide"})"));
    EXPECT_NE((FilterValues::HalationV2{0.5, 0, 0.5, 1, true}),
              (FilterValues::HalationV2{0.5, 0, 0.5, 1, false}));
}

TEST(SavedFilmLightRecords, DecodeAndWriteBack) {
    expectCases<FilterValues::ColorSlice>({
        {R"({})", R"({})"},
        {R"({"slices":[{"hue":0.2}],"satDepth":1})", R"({"slices":[{"hue":0.2}],"satDepth":1.0})"},
        {R"({"slices":{"hue":1}})", ""},
    });
    expectCases<FilterValues::ColorSeparation>({
        {R"({"strength":1,"targetHue":2,"targetSaturation":3,"complementaryHue":4,"highSaturationMask":5,
             "luminanceMask":6,"preserveNeutrals":7,"separationMethod":8,"colorWash":true})",
         R"({"strength":1.0,"targetHue":2.0,"targetSaturation":3.0,"complementaryHue":4.0,"highSaturationMask":5.0,"luminanceMask":6.0,"preserveNeutrals":7.0,"separationMethod":8.0,"colorWash":true})"},
        {R"({"strength":1,"targetHue":2,"targetSaturation":3,"complementaryHue":4,"highSaturationMask":5,
             "luminanceMask":6,"preserveNeutrals":7,"separationMethod":8})",
         ""},
    });
    expectCases<FilterValues::PrintSimulation>({
        {R"({"paperType":-1,"paperIntensity":0.5,"highlightRolloff":0,"paperTone":0})",
         R"({"paperType":-1,"paperIntensity":0.5,"highlightRolloff":0.0,"paperTone":0.0})"},
        {R"({"paperType":3,"paperIntensity":0.5,"highlightRolloff":0,"paperTone":0})", ""},
        {R"({"paperType":"matte","paperIntensity":0.5,"highlightRolloff":0,"paperTone":0})", ""},
    });
    expectCases<FilterValues::Bloom>({
        {R"({"intensity":0.2,"threshold":0.7})", R"({"threshold":0.7,"intensity":0.2})"},
        {R"({"intensity":0.2})", ""},
    });
    expectCases<FilterValues::BloomV2>({
        {R"({"warmth":5,"softness":4,"radius":3,"threshold":2,"intensity":1})",
         R"({"intensity":1.0,"threshold":2.0,"radius":3.0,"softness":4.0,"warmth":5.0})"},
    });
    expectCases<FilterValues::Diffusion>({
        {R"({"family":"cineBloom","strength":1,"warmth":2})",
         R"({"family":"cineBloom","strength":1.0,"warmth":2.0})"},
        {R"({"family":"CineBloom","strength":1,"warmth":2})", ""},
    });
    expectCases<FilterValues::RenderV2GrainFilter>({
        {R"({"grainSize":1,"grainRoughness":2,"grainIntensity":3})",
         R"({"grainSize":1.0,"grainRoughness":2.0,"grainIntensity":3.0})"},
        {R"({"grainSize":1,"grainRoughness":2,"grainIntensity":3,"seed":417.25})",
         R"({"grainSize":1.0,"grainRoughness":2.0,"grainIntensity":3.0,"seed":417.25})"},
        {R"({"seed":null,"grainIntensity":3,"grainRoughness":2,"grainSize":1})",
         R"({"grainSize":1.0,"grainRoughness":2.0,"grainIntensity":3.0})"},
        {R"({"grainSize":1,"grainRoughness":2})", ""},
        {R"({"grainSize":1,"grainRoughness":2,"grainIntensity":3,"seed":"x"})", ""},
    });
}

TEST(SavedGradingRecords, DecodeAndWriteBack) {
    expectCases<FilterValues::PrimariesWheels>({
        {R"({})", R"({})"},
        {R"({"lift":{"red":0.1},"lumMix":100})", R"({"lift":{"red":0.1},"lumMix":100.0})"},
        {R"({"lift":{"red":"x"}})", ""},
    });
    expectCases<FilterValues::RGBMixer>({
        {R"({"monochrome":null,"red":{"fromGreen":0.2}})", R"({"red":{"fromGreen":0.2}})"},
        {R"({"monochrome":1})", ""},
    });
    expectCases<FilterValues::ChromaticAberration>({
        {R"({"intensity":1,"falloff":2,"start":3})",
         R"({"intensity":1.0,"falloff":2.0,"start":3.0,"redShift":1.0,"blueShift":-1.0})"},
        {R"({"intensity":1,"falloff":2,"start":3,"redShift":null,"blueShift":0.5})",
         R"({"intensity":1.0,"falloff":2.0,"start":3.0,"redShift":1.0,"blueShift":0.5})"},
        {R"({"intensity":1,"falloff":2})", ""},
    });
    expectCases<FilterValues::SplitTone2499Log>({
        {R"({"filmDesat":0.4,"process":0,"preset":13,"strength":1})",
         R"({"filmSaturation":0.4,"process":0.0,"preset":13,"strength":1.0})"},
        {R"({"filmSaturation":0.7,"filmDesat":0.4,"process":0,"preset":-1,"strength":1})",
         R"({"filmSaturation":0.7,"process":0.0,"preset":-1,"strength":1.0})"},
        {R"({"process":0,"preset":0,"strength":1})",
         R"({"filmSaturation":1.0,"process":0.0,"preset":0,"strength":1.0})"},
        {R"({"filmSaturation":0.7,"filmDesat":"ignored","process":0,"preset":0,"strength":1})",
         R"({"filmSaturation":0.7,"process":0.0,"preset":0,"strength":1.0})"},
        {R"({"process":0,"preset":14,"strength":1})", ""},
        {R"({"process":0,"strength":1})", ""},
    });
    expectCases<FilterValues::Tetra>({
        {R"({"rg":0,"rb":0,"gr":0,"gb":0,"br":0,"bg":0,"cg":0,"cb":0,"mr":0,"mb":0,"yr":0,"yg":0})", ""},
    });
    expectCases<FilterValues::FilmDensity>({
        {R"({"p_Den":1,"p_WR":1,"p_WG":1,"p_WB":1,"p_LimitS":0,"p_LimitL":0,"extra":5})",
         R"({"p_Den":1.0,"p_WR":1.0,"p_WG":1.0,"p_WB":1.0,"p_LimitS":0.0,"p_LimitL":0.0})"},
        {R"({"p_Den":1,"p_WR":1,"p_WG":1,"p_WB":1,"p_LimitS":0})", ""},
    });
    expectCases<FilterValues::BleachBypass>({{R"({})", R"({})"}});
    expectCases<FilterValues::Foliage>({
        {R"({"saturation":1,"tone":2,"range":3})", R"({"saturation":1.0,"tone":2.0,"range":3.0})"},
        {R"({"foliageC":1,"foliageY":2,"foliageR":3})", ""},
    });
    expectCases<FilterValues::Technicolor3Strip>({
        {R"({"adjLevelR":1,"adjLevelG":2,"adjLevelB":3,"preserveClipping":false})",
         R"({"adjLevelR":1.0,"adjLevelG":2.0,"adjLevelB":3.0,"preserveClipping":false})"},
        {R"({"adjLevelR":1,"adjLevelG":2,"adjLevelB":3})", ""},
    });
}

TEST(SavedGeometryRecords, DecodeAndWriteBack) {
    expectCases<FilterValues::LensDistortion>({
        {R"({"k1":1,"k2":2,"caStrength":3,"scale":4})",
         R"({"k1":1.0,"k2":2.0,"caStrength":3.0,"scale":4.0,"edgeTransparent":false})"},
        {R"({"k1":1,"k2":2,"caStrength":3})", ""},
    });
    expectCases<FilterValues::CRTEmulation>({
        {R"({"distortion":1,"chromatic":2,"scanlineIntensity":3,"scanlineFrequency":4,"blend":5,"interlace":null})",
         R"({"distortion":1.0,"chromatic":2.0,"scanlineIntensity":3.0,"scanlineFrequency":4.0,"blend":5.0,"interlace":0.5,"rollBar":0.0})"},
    });
    expectCases<FilterValues::Blanking>({
        {R"({"preset":"ratio2_39x1","customRatio":1,"scale":1,"panX":0,"panY":0})",
         R"({"preset":"ratio2_39x1","customRatio":1.0,"scale":1.0,"panX":0.0,"panY":0.0})"},
        {R"({"preset":"2.39:1","customRatio":1,"scale":1,"panX":0,"panY":0})", ""},
        {R"({"customRatio":1,"scale":1,"panX":0,"panY":0})", ""},
    });
    expectCases<FilterValues::ColorSpaceTransform>({
        {R"({"inputColorSpace":"timeline","inputGamma":"sRGB","outputColorSpace":"rec709","outputGamma":"rec709"})",
         R"({"inputColorSpace":"timeline","inputGamma":"sRGB","outputColorSpace":"rec709","outputGamma":"rec709"})"},
        {R"({"inputColorSpace":"timeline","inputGamma":"srgb","outputColorSpace":"rec709","outputGamma":"rec709"})",
         ""},
    });
    expectCases<FilterValues::Crop>({
        {R"({"x":0,"y":0,"width":1,"height":1})", R"({"x":0.0,"y":0.0,"width":1.0,"height":1.0})"},
        {R"({"x":-0.5,"y":0,"width":2,"height":1})", R"({"x":-0.5,"y":0.0,"width":2.0,"height":1.0})"},
        {R"({"x":0,"y":0,"width":1,"height":1,"cropInfo":{"translationX":0,"translationY":0,"rotation":0,
             "scaleX":1,"scaleY":1,"cropWidth":1,"cropHeight":1,"imageViewWidth":1,"imageViewHeight":1,
             "cropRegion":{"topLeftX":0,"topLeftY":0,"topRightX":1,"topRightY":0,"bottomLeftX":0,
             "bottomLeftY":1,"bottomRightX":1}}})",
         ""},
    });
}

TEST(SavedFilmLookRecords, HalationAndColourGrade) {
    const char* halation =
        R"({"threshold":{"type":"exposure","value":0.9},"glow":{"type":"halationGlow","value":10},
        "intensity":{"type":"intensity","value":1},"isEnabled":true,"maskEnabled":false,"colorHex":null})";
    const auto decoded = read<VSModels::Halation>(halation);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->threshold.type, VSFilterType::exposure);
    EXPECT_FALSE(decoded->colorHex);
    EXPECT_EQ(write(*decoded).find("colorHex"), std::string::npos);
    EXPECT_FALSE(read<VSModels::Halation>(R"({"threshold":{"type":"halationThreshold","value":0.9},
        "glow":{"type":"halationGlow","value":10},"intensity":{"type":"intensity","value":1},"isEnabled":true})"));

    expectCases<VSModels::ColorGrade>({
        {R"({"type":"H","color":{"r":2,"g":-1,"b":0.5},"opacity":-0.5})",
         R"({"type":"H","color":{"r":2.0,"g":-1.0,"b":0.5},"opacity":-0.5})"},
        {R"({"type":"S","color":{"r":1,"g":1,"b":1},"opacity":0.5,"isShowing":false})",
         R"({"type":"S","color":{"r":1.0,"g":1.0,"b":1.0},"opacity":0.5,"isShowing":false})"},
        // The filter's own style names have been written too: read them, write the letter.
        {R"({"type":"highlights","color":{"r":1,"g":1,"b":1},"opacity":0.5})",
         R"({"type":"H","color":{"r":1.0,"g":1.0,"b":1.0},"opacity":0.5})"},
        {R"({"type":"shadow","color":{"r":1,"g":1,"b":1},"opacity":0.5})",
         R"({"type":"S","color":{"r":1.0,"g":1.0,"b":1.0},"opacity":0.5})"},
        {R"({"type":"h","color":{"r":1,"g":1,"b":1},"opacity":0.5})", ""},
        {R"({"type":"Highlights","color":{"r":1,"g":1,"b":1},"opacity":0.5})", ""},
        {R"({"type":"H","color":{"r":1,"g":1},"opacity":0.5})", ""},
    });
    const char* wheel = R"({"type":"S","color":{"r":1,"g":1,"b":1},"opacity":0.5})";
    const std::string filters =
        std::string(R"({"highlights":)") + wheel + R"(,"midtones":)" + wheel + R"(,"shadows":)" + wheel + "}";
    EXPECT_FALSE(read<VSModels::ColorGradeFilters>(filters.c_str()));
    const std::string complete = filters.substr(0, filters.size() - 1) + R"(,"global":)" + wheel + "}";
    const auto grades = read<VSModels::ColorGradeFilters>(complete.c_str());
    ASSERT_TRUE(grades);
    EXPECT_EQ(grades->highlights.type, ColorGradeStyle::shadow);
}

TEST(SavedValueRecords, LutReferenceIsLenientOnlyWhereAllowed) {
    const auto minimal =
        read<LUTValue>(R"({"path":"file:///luts/Teal%20Orange.cube","resourceType":"cube"})");
    ASSERT_TRUE(minimal);
    EXPECT_EQ(minimal->path, "/luts/Teal Orange.cube");
    EXPECT_FALSE(minimal->lutName);
    EXPECT_FALSE(minimal->isUserUpload);
    EXPECT_EQ(minimal->intensity, 1.0);
    EXPECT_EQ(
        write(*minimal),
        R"({"path":"file:///luts/Teal%20Orange.cube","resourceType":"cube","isUserUpload":false,"intensity":1.0})");
    const auto lenient = read<LUTValue>(
        R"({"path":"file:///a.cube","resourceType":"cube","isUserUpload":"yes","intensity":"x","createdAt":"today"})");
    ASSERT_TRUE(lenient);
    EXPECT_FALSE(lenient->isUserUpload);
    EXPECT_EQ(lenient->intensity, 1.0);
    EXPECT_FALSE(lenient->createdAt);
    for (const char* bad : {R"({"resourceType":"cube"})", R"({"path":"file:///a.cube","resourceType":"3dl"})",
                            R"({"path":"file:///a.cube","resourceType":"Cube"})",
                            R"({"path":"file:///a.cube","resourceType":"cube","lutName":4})",
                            R"({"path":"/a.cube","resourceType":"cube"})"}) {
        EXPECT_FALSE(read<LUTValue>(bad)) << bad;
    }
}

// Saved edits embed the value model's own forms: a LUT's date as seconds
// since 2001 (the documents' date form), tone curves whole with the channel
// being edited, and the kit's errors with the failing key's path.
TEST(SavedValueRecords, ValueModelFormsAreEmbeddedUnchanged) {
    expectCases<LUTValue>({
        {R"({"createdAt":700000000.5,"intensity":0.5,"isUserUpload":true,"resourceType":"cube","lutName":"A","path":"file:///a.cube"})",
         R"({"path":"file:///a.cube","lutName":"A","resourceType":"cube","isUserUpload":true,"intensity":0.5,"createdAt":700000000.5})"},
        {R"({"path":"file:///a.cube","resourceType":"cube","createdAt":"2023-03-08T20:26:40.500Z"})",
         R"({"path":"file:///a.cube","resourceType":"cube","isUserUpload":false,"intensity":1.0,"createdAt":700000000.5})"},
    });

    payload::ToneCurves curves;
    curves.selectedChannel = payload::ToneCurves::CurveType::green;
    curves.blue.points[4] = 0.9;
    const auto decoded = read<payload::ToneCurves>(write(curves).c_str());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, curves);

    const auto badPoint = read<payload::ResolveCurves>(R"({"curves":["hueVsHue",{"points":[{"id":"x"}]}]})");
    ASSERT_FALSE(badPoint);
    EXPECT_EQ(json::codingPath(badPoint.error()), "curves[1].points[0].id");
}

TEST(SavedValueRecords, HslBandsAreBroughtToEight) {
    const auto shortList = read<HSLFilter>(R"({"inputShift":[[0.1,1,1],[0.2,1]]})");
    ASSERT_TRUE(shortList);
    ASSERT_EQ(shortList->inputShift.size(), 8u);
    EXPECT_EQ(shortList->inputShift[0].vector, (std::vector<double>{0.1, 1, 1}));
    EXPECT_EQ(shortList->inputShift[1].vector, (std::vector<double>{0.2, 1, 1}));
    EXPECT_EQ(shortList->inputShift[7].vector, (std::vector<double>{0, 1, 1}));
    std::string longText = R"({"inputShift":[)";
    for (int i = 0; i < 10; ++i) {
        longText += std::string(i ? "," : "") + "[0,1,1]";
    }
    EXPECT_EQ(read<HSLFilter>((longText + "]}").c_str())->inputShift.size(), 8u);
    EXPECT_FALSE(read<HSLFilter>(R"({"inputShift":{}})"));
    EXPECT_FALSE(read<HSLFilter>(R"({})"));
}

TEST(SharedValueRecords, ListEntriesAreNamedAndIdentifiedByTheirId) {
    using VSModels::LUTListValue;
    const std::pair<LUTListValue, const char*> names[] = {
        {{"a", std::nullopt}, "LUT"},
        {{"b", LUTValue{"/x/Teal.cube", std::string()}}, ""},
        {{"c", LUTValue{"/x/Teal Orange.cube"}}, "Teal Orange"},
        {{"d", LUTValue{"/x/a.b.cube"}}, "a.b"},
        {{"e", LUTValue{"/x/a.b.cube", std::string("Named")}}, "Named"},
    };
    for (const auto& [entry, name] : names)
        EXPECT_EQ(entry.displayName(), name) << entry.id;

    const LUTListValue one{"same", LUTValue{"/x/One.cube"}};
    const LUTListValue other{"same", LUTValue{"/y/Other.png", std::nullopt, LUTType::haldclut}};
    EXPECT_EQ(one, other);
    EXPECT_EQ(std::hash<LUTListValue>{}(one), std::hash<LUTListValue>{}(other));
    EXPECT_NE(one, (LUTListValue{"different", LUTValue{"/x/One.cube"}}));
}

TEST(SharedValueRecords, FoldersListDepthFirstAndCompareLutsByFileName) {
    using VSModels::LUTFolder;
    LUTFolder a1{"A1", "/r/A/A1", "A1", {LUTValue{"/r/A/A1/3.cube"}}};
    LUTFolder a{"A", "/r/A", "A", {LUTValue{"/r/A/2.cube"}}, {a1}};
    LUTFolder b{"B", "/r/B", "B", {LUTValue{"/r/B/4.cube"}}};
    LUTFolder root{"root", "/r", "root", {LUTValue{"/r/1.cube"}}, {a, b}};

    std::vector<std::string> ids;
    for (const LUTFolder& folder : root.allFolders())
        ids.push_back(folder.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"root", "A", "A1", "B"}));
    std::vector<std::string> luts;
    for (const LUTValue& lut : root.allLuts())
        luts.push_back(lut.path.filename().string());
    EXPECT_EQ(luts, (std::vector<std::string>{"1.cube", "2.cube", "3.cube", "4.cube"}));
    EXPECT_EQ(b.allFolders().size(), 1u);

    LUTFolder elsewhere = b;
    elsewhere.luts = {LUTValue{"/somewhere/else/4.cube"}};
    EXPECT_EQ(elsewhere, b);
    LUTFolder swapped = root;
    std::swap(swapped.folders[0], swapped.folders[1]);
    EXPECT_NE(swapped, root);
}

TEST(SharedValueRecords, MediaCompareEveryField) {
    VSModels::PhotoPickerModel medium;
    medium.id = "m";
    medium.url = "/media/m.mov";
    auto external = medium;
    external.isExternalReference = true;
    EXPECT_NE(external, medium);
    auto dated = medium;
    dated.originalCreationDate = std::chrono::system_clock::time_point{};
    EXPECT_NE(dated, medium);
    EXPECT_EQ(medium, VSModels::PhotoPickerModel(medium));
}

} // namespace
} // namespace velisto
