// Pins what the filter catalogue writes and reads: every raw value and
// mapping of the filter enumerations, the saved-edit fixtures decoded and
// written again (alone and through a store), and the default looks the app
// ships. The expected texts are committed beside the fixtures; a mismatch
// writes the actual text to the test output folder so the difference can be
// read with diff.

#include "GradingTools/Store/EditorFilters.h"
#include "GradingTools/Store/FilterProperty.h"
#include "GradingTools/Values/AutoEditSliderType.h"
#include "Presets/SavedEdit/SavedEditApply.h"
#include "Presets/SavedEdit/SavedPresetsValue.h"
#include "Presets/SavedEdit/StoreConversion.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace velisto {
namespace {

using json::Json;

// Reads in binary so line endings reach the comparison unchanged. A file that cannot be opened
// gives an empty string, not an error, so callers that need the file must check for that.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where two texts first differ, with a little context, instead of both.
std::string firstDifference(const std::string& a, const std::string& b) {
    // If one text is the start of the other, the scan stops at the shorter length, and that length
    // is reported as the place of the difference.
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) {
        ++at;
    }
    // Starts up to 60 characters before the difference: at 100, the excerpt covers characters 40
    // to 159. The start never passes the end of either text, so substr() cannot throw.
    const std::size_t from = at < 60 ? 0 : at - 60;
    return "at " + std::to_string(at) + ": ..." + a.substr(from, 120) + "\n  vs ..." + b.substr(from, 120);
}

// Compares `actual` with the committed text `pinned` (under tests/fixtures).
void expectPinned(const std::string& actual, const std::string& pinned) {
    // A missing pinned file reads as empty, so the check fails and still leaves the actual text in
    // the output folder.
    const std::string expected = readText(test::fixture(pinned));
    if (actual == expected) {
        SUCCEED();
        return;
    }
    // Only the file name is kept, without its folder, so two pins with the same name in different
    // folders would overwrite each other's output.
    const auto written = test::outputDir("catalogue-pins") / std::filesystem::path(pinned).filename();
    std::ofstream(written, std::ios::binary) << actual;
    ADD_FAILURE() << pinned << " differs " << firstDifference(actual, expected) << "\nthe actual text is in "
                  << written;
}

template <class E>
std::string raw(E value) {
    return std::string(rawValue(value));
}

// Chosen over the plain overload for optional values, so the tables can call raw() on a mapping
// whether or not it may be absent. The dash keeps the column in place.
template <class E>
std::string raw(const std::optional<E>& value) {
    return value ? raw(*value) : std::string("-");
}

// A failed dump is recorded as a test failure and gives an empty string, so the caller carries on.
// An indent of -1 gives the compact form used for the looks.
std::string text(const Json& value, int indent = 1) {
    const auto dumped = json::dump(value, indent);
    EXPECT_TRUE(dumped);
    return dumped ? *dumped : std::string();
}

// The saved ids that are fresh UUIDs on every write, made one fixed text so
// two writes of the same edit compare.
Json withoutFreshIds(Json value) {
    // Works on its own copy and walks the whole tree. Only a string of 36 characters under the key
    // "id" is replaced, the length of a UUID with its four hyphens. An id of any other length
    // stays and is compared as written.
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            member = key == "id" && member.is_string() && member.get<std::string>().size() == 36
                         ? Json("UUID")
                         : withoutFreshIds(member);
        }
    } else if (value.is_array()) {
        for (Json& element : value) {
            element = withoutFreshIds(element);
        }
    }
    return value;
}

// The default stream format keeps six significant digits: 0.5 gives "0.5", but 0.1234567 gives
// "0.123457". A change beyond the sixth digit does not show in the pinned text.
std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Lays out the enumerations and their mappings as one text. Headings, separators and the order of
// cases are part of what is pinned, so changing the layout here means renewing the committed file
// too.
std::string catalogueText() {
    std::ostringstream out;
    out << "[EditorFilterTypes] index raw valueCase sliderAdjustment property reach\n";
    for (const EditorFilterTypes type : allCases<EditorFilterTypes>()) {
        out << caseIndex(type) << ' ' << raw(type) << ' ' << caseIndex(valueCase(type)) << ' '
            << raw(sliderAdjustment(type)) << ' ' << propertyName(keyPathByFilterType(type)) << ' '
            << (reach(type) == FilterReach::area ? "area" : "point") << '\n';
    }
    out << "[FilterProperty] index name filterType\n";
    for (const FilterProperty property : allFilterProperties()) {
        out << caseIndex(property) << ' ' << propertyName(property) << ' ' << raw(filterType(property))
            << '\n';
    }
    out << "[EditorFilterValue::Case] index defaultKind\n";
    // Writes each index beside the kind that its default value reports, so a default built as
    // another kind changes the pair.
    for (std::size_t i = 0; i < EditorFilterValue::caseCount; ++i) {
        const auto kind = static_cast<EditorFilterValue::Case>(i);
        out << i << ' ' << caseIndex(EditorFilterValue::defaultOf(kind).kind()) << '\n';
    }
    out << "[SliderGroup] index raw | title | toggle | filters | keys\n";
    for (const SliderGroup group : allCases<SliderGroup>()) {
        out << caseIndex(group) << ' ' << raw(group) << " | " << title(group) << " | "
            << supportsEnableToggle(group) << " |";
        for (const EditorFilterTypes type : filterTypes(group)) {
            out << ' ' << raw(type);
        }
        out << " |";
        for (const AutoEditSliderType key : cases(group)) {
            out << ' ' << raw(key);
        }
        out << '\n';
    }
    // Takes a range of any type, so the lists need not share a container. They are written in the
    // order given, which pins the order of the groups as well as their membership.
    const auto groupList = [&](const char* name, auto groups) {
        out << name << ':';
        for (const SliderGroup group : groups) {
            out << ' ' << raw(group);
        }
        out << '\n';
    };
    groupList("filtersTab", filtersTabGroups());
    groupList("filmTab", filmTabGroups());
    groupList("combined", combinedTabGroups());
    groupList("defaultOrder", defaultOrder());
    out << "[AdjustmentType] index raw | titleKey | title | lower upper step default | filterRange | wheel | "
           "key\n";
    for (const AdjustmentType type : allCases<AdjustmentType>()) {
        const AdjustmentSpec& spec = adjustmentSpec(type);
        out << caseIndex(type) << ' ' << raw(type) << " | " << spec.titleKey << " | " << title(type) << " | "
            << number(spec.bounds.lower) << ' ' << number(spec.bounds.upper) << ' ' << number(spec.step)
            << ' ' << number(spec.defaultValue) << " | ";
        // Not every adjustment has a separate filter range; the dash marks those without one.
        if (spec.filterRange) {
            out << number(spec.filterRange->range.lower) << ' ' << number(spec.filterRange->range.upper)
                << ' ' << number(spec.filterRange->defaultValue);
        } else {
            out << '-';
        }
        // Both key lookups are written side by side, so a change to either the plain one or the
        // one with a fallback shows.
        out << " | " << isColorWheel(type) << " | " << raw(autoEditKey(type)) << ' '
            << raw(autoEditKeyOrExposure(type)) << '\n';
    }
    out << "[AutoEditSliderType] index raw | title | group | adjustment\n";
    for (const AutoEditSliderType key : allCases<AutoEditSliderType>()) {
        out << caseIndex(key) << ' ' << raw(key) << " | " << title(key) << " | " << raw(group(key)) << " | "
            << raw(adjustmentType(key)) << '\n';
    }
    return out.str();
}

TEST(FilterCatalogueRoundTrip, EveryRawValueAndMappingStaysAsStored) {
    expectPinned(catalogueText(), "catalogue/catalogue.txt");
}

TEST(FilterCatalogueRoundTrip, RawValuesDecodeToTheirOwnCase) {
    // The type_identity argument carries only the type, from which E is deduced. Besides spelling
    // mistakes this finds two cases sharing one raw value: the text can decode to only one of
    // them, so the other fails.
    const auto check = []<class E>(std::type_identity<E>) {
        for (const E value : allCases<E>()) {
            EXPECT_EQ(fromRawValue<E>(rawValue(value)), value) << raw(value);
        }
    };
    check(std::type_identity<EditorFilterTypes>{});
    check(std::type_identity<SliderGroup>{});
    check(std::type_identity<AdjustmentType>{});
    check(std::type_identity<AutoEditSliderType>{});
}

// Each saved-edit fixture, decoded and written again, then written into a
// fresh store and saved from it: both texts stay byte for byte.
TEST(FilterCatalogueRoundTrip, SavedEditFixturesWriteTheSameBytes) {
    for (const char* name : {"legacy-classic", "partial-newer", "damaged"}) {
        SCOPED_TRACE(name);
        const auto parsed =
            json::parse(readText(test::fixture(std::string("saved-edits/") + name + ".json")));
        // A failed ASSERT leaves the whole test, so the fixtures after this one are not checked in
        // that run.
        ASSERT_TRUE(parsed);
        const auto model = json::decode<SavableFiltersModel>(*parsed);
        ASSERT_TRUE(model) << json::describe(model.error());

        // The ids are already replaced in this text. The reread below therefore meets "UUID",
        // which is four characters long and passes through withoutFreshIds() unchanged, while an
        // id made anew is replaced by the same word. Either way the two texts can be compared.
        const std::string written = text(withoutFreshIds(json::encode(*model)));
        // The newline is added for the committed file; the text from dump() is compared without it
        // below.
        expectPinned(written + "\n", std::string("catalogue/") + name + ".saved.json");
        const auto reread = json::decode<SavableFiltersModel>(*json::parse(written));
        ASSERT_TRUE(reread);
        EXPECT_EQ(text(withoutFreshIds(json::encode(*reread))), written)
            << "a written edit reads back to the same bytes";

        EditorFilters store;
        writeSavedEdit(*model, store, {});
        // The base is an empty model, so the result shows what the store itself kept. Passing the
        // decoded model as the base could hide a field that the store lost.
        const std::string fromStore =
            text(withoutFreshIds(json::encode(savableModel(store, SavableFiltersModel{}))));
        expectPinned(fromStore + "\n", std::string("catalogue/") + name + ".store.json");
    }
}

// The looks the app ships: the build writes them as pinned, and they read
// and write back as pinned.
TEST(FilterCatalogueRoundTrip, DefaultLooksStayAsShipped) {
    for (const char* name : {"CinemaV2.json", "DeepLooksV2.json"}) {
        SCOPED_TRACE(name);
        const std::string built =
            readText(std::filesystem::path(VELISTO_BUILD_RESOURCES) / "DefaultLuts.bundle" / name);
        // Needed because readText() gives an empty string for a file the build did not produce.
        ASSERT_FALSE(built.empty());
        const auto parsedBuilt = json::parse(built);
        ASSERT_TRUE(parsedBuilt);
        expectPinned(text(withoutFreshIds(*parsedBuilt), -1), std::string("catalogue/") + name);

        // Reading adds the halation defaults the file leaves out, so the
        // first rewrite is pinned and the second must equal it.
        const auto rewrite = [](const std::string& file) {
            // A lambda that returns a value cannot use ASSERT, so failures are recorded with
            // EXPECT and the loop falls back to an empty array.
            const auto parsed = json::parse(file);
            EXPECT_TRUE(parsed);
            Json looks = Json::array();
            for (const Json& look : parsed ? *parsed : Json::array()) {
                const auto preset = json::decode<SavedPresetsValue>(look);
                // The message is evaluated only when the check fails, so error() is not called on
                // a decoded preset. A look that fails to decode is left out of the rewritten text.
                EXPECT_TRUE(preset) << json::describe(preset.error());
                if (preset) {
                    looks.push_back(json::encode(*preset));
                }
            }
            return text(looks, -1);
        };
        const std::string once = rewrite(built);
        expectPinned(text(withoutFreshIds(*json::parse(once)), -1), std::string("catalogue/reread-") + name);
        const std::string twice = rewrite(once);
        // Compared without replacing the ids, unlike the pins above, so the ids must also survive
        // reading and writing. The check is on a bool so that a failure prints the short excerpt
        // and not both texts.
        EXPECT_TRUE(twice == once) << firstDifference(twice, once);
    }
}

} // namespace
} // namespace velisto
