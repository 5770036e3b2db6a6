/*
 * Holds the constant tables behind the option enums: raw values, titles, labels, ratios and the
 * paper picker order. The entries() functions hand out the raw-value tables as spans, while the
 * title, ratio and label functions index their arrays with caseIndex(). Position therefore ties
 * everything together: a row's place must equal its case's place in the enum. The tables do not
 * change after start-up, so the spans stay valid while the program runs.
 */
#include "GradingTools/Values/OptionEnums.h"

#include "TuCommon/Localization.h"

namespace velisto {
namespace {

constexpr EnumEntry<DiffusionFamily, std::string_view> familyEntries[] = {
    {DiffusionFamily::glimmerGlass, "glimmerGlass"},
    {DiffusionFamily::blackProMist, "blackProMist"},
    {DiffusionFamily::proMist, "proMist"},
    {DiffusionFamily::cineBloom, "cineBloom"},
};
constexpr std::string_view familyTitles[] = {"GlimmerGlass", "Black Pro-Mist", "Pro-Mist", "CineBloom"};

// Rows follow the enum's order while the raw codes do not: printV5 is the fifth row but stores 7.
// Code that needs the number must read it from here, since casting the enum would give 4.
constexpr EnumEntry<SplitTonePreset, int> presetEntries[] = {
    {SplitTonePreset::off, -1},           {SplitTonePreset::classicNegative, 0},
    {SplitTonePreset::cinemaNegative, 2}, {SplitTonePreset::printV2, 4},
    {SplitTonePreset::printV5, 7},        {SplitTonePreset::classicReversal, 9},
    {SplitTonePreset::nippon, 13},        {SplitTonePreset::crazyNegative, 1},
    {SplitTonePreset::printV1, 3},        {SplitTonePreset::printV3, 5},
    {SplitTonePreset::printV4, 6},        {SplitTonePreset::blackAndWhiteX, 8},
    {SplitTonePreset::instantFilm, 10},   {SplitTonePreset::cPrint, 11},
    {SplitTonePreset::cristal, 12},
};
// Indexed by the case's position, not by its raw code: printV5 has code 7 but position 4, so its
// title is "Heavy Print". Indexing by code would give "Electric Negative", and the -1 of off would
// fall outside the array.
constexpr std::string_view presetTitles[] = {
    "Off",          "Velvet Negative", "Cinema Stock",      "Amber Print",       "Heavy Print",
    "Slide Film",   "Tokyo Print",     "Electric Negative", "Silver Print",      "Dust Print",
    "Shadow Print", "Noir X",          "Instant Fade",      "Chromogenic Print", "Crystal Chrome",
};

// One row serves the raw value, title and ratio together, so a preset is described in one place
// besides the enum. An empty ratio marks a preset with no fixed shape.
struct AspectRatioRow {
    std::string_view raw;
    std::string_view title;
    std::optional<double> ratio;
};
// Ratios are width divided by height, so portrait shapes lie below 1: 9:16 is 0.5625. A title may
// be rounded where the ratio is not: "2.37:1" stands for 64/27, about 2.3704.
const AspectRatioRow aspectRatioRows[] = {
    {"off", "Off", std::nullopt},
    {"custom", "Custom", std::nullopt},
    {"ratio9x16", "9:16", 0.5625},
    {"ratio2x3", "2:3", 2.0 / 3.0},
    {"ratio3x4", "3:4", 0.75},
    {"ratio1x1", "1:1", 1.0},
    {"ratio4x3", "4:3", 4.0 / 3.0},
    {"ratio3x2", "3:2", 1.5},
    {"ratio14x9", "14:9", 14.0 / 9.0},
    {"ratio16x9", "16:9", 16.0 / 9.0},
    {"ratio1_85x1", "1.85:1", 1.85},
    {"dci", "DCI", 256.0 / 135.0},
    {"ratio2x1", "2:1", 2.0},
    {"ratio2_35x1", "2.35:1", 2.35},
    {"ratio2_37x1", "2.37:1", 64.0 / 27.0},
    {"ratio2_39x1", "2.39:1", 2.39},
    {"ratio2_4x1", "2.4:1", 2.4},
    {"ratio2_55x1", "2.55:1", 2.55},
    {"ratio2_66x1", "2.66:1", 2.66},
};
// Derived from aspectRatioRows so that the raw values are written once. It must stay below that
// array, because variables at this scope that are initialised at run time are set up in order of
// definition.
const auto aspectRatioEntries = [] {
    std::array<EnumEntry<AspectRatioPreset, std::string_view>, std::size(aspectRatioRows)> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {static_cast<AspectRatioPreset>(i), aspectRatioRows[i].raw};
    }
    return entries;
}();

constexpr EnumEntry<PrintPaperType, int> paperEntries[] = {
    {PrintPaperType::none, -1},
    {PrintPaperType::matte, 0},
    {PrintPaperType::neutral, 1},
    {PrintPaperType::glossy, 2},
};
constexpr std::string_view paperTitles[] = {"Off", "Matte", "Neutral", "Glossy"};
// Differs from the enum's order by putting neutral before matte; reordering the picker here leaves
// the raw values untouched.
constexpr PrintPaperType paperPickerOrder[] = {PrintPaperType::none, PrintPaperType::neutral,
                                               PrintPaperType::matte, PrintPaperType::glossy};

constexpr EnumEntry<LUTSortOption, std::string_view> sortEntries[] = {
    {LUTSortOption::alphabeticalAsc, "A-Z"},
    {LUTSortOption::alphabeticalDesc, "Z-A"},
    {LUTSortOption::dateNewest, "Newest First"},
    {LUTSortOption::dateOldest, "Oldest First"},
};

constexpr EnumEntry<LUTType, std::string_view> lutTypeEntries[] = {
    {LUTType::cube, "cube"},
    {LUTType::haldclut, "haldclut"},
    {LUTType::horizontalStrip, "horizontalStrip"},
};

constexpr EnumEntry<GrainOverlayFiltersOptions, std::string_view> textureEntries[] = {
    {GrainOverlayFiltersOptions::ex, "ex"},
    {GrainOverlayFiltersOptions::ripped, "ripped"},
    {GrainOverlayFiltersOptions::pencil, "pencil"},
    {GrainOverlayFiltersOptions::mm8, "mm8"},
    {GrainOverlayFiltersOptions::mm16, "mm16"},
    {GrainOverlayFiltersOptions::mm32, "mm32"},
    {GrainOverlayFiltersOptions::kodakTMax, "kodakTMax"},
    {GrainOverlayFiltersOptions::ilfordDelta3200, "ilfordDelta3200"},
    {GrainOverlayFiltersOptions::svemaFoto, "svemaFoto"},
    {GrainOverlayFiltersOptions::dustAndHoles, "dustAndHoles"},
    {GrainOverlayFiltersOptions::scractedL, "scractedL"},
    {GrainOverlayFiltersOptions::brightLight, "brightLight"},
    {GrainOverlayFiltersOptions::dirtyLights, "dirtyLights"},
    {GrainOverlayFiltersOptions::prismy, "prismy"},
};

constexpr EnumEntry<ColorSliceSlice, std::string_view> sliceEntries[] = {
    {ColorSliceSlice::red, "red"},         {ColorSliceSlice::skin, "skin"},
    {ColorSliceSlice::yellow, "yellow"},   {ColorSliceSlice::green, "green"},
    {ColorSliceSlice::cyan, "cyan"},       {ColorSliceSlice::blue, "blue"},
    {ColorSliceSlice::magenta, "magenta"},
};

constexpr EnumEntry<ColorGradeStyle, std::string_view> styleEntries[] = {
    {ColorGradeStyle::highlights, "highlights"},
    {ColorGradeStyle::shadow, "shadow"},
    {ColorGradeStyle::midtones, "midtones"},
    {ColorGradeStyle::global, "global"},
};
constexpr std::string_view styleTitles[] = {"Highlights", "Shadows", "Midtones", "Global"};
// Same order as styleEntries, where shadow comes before midtones: "S" is index 1 and "M" index 2.
constexpr std::string_view styleLabels[] = {"H", "S", "M", "G"};

// Title lookups rely on position, so an entry row out of enum order stops the build here.
static_assert(inDeclarationOrder(familyEntries) && inDeclarationOrder(presetEntries) &&
              inDeclarationOrder(paperEntries) && inDeclarationOrder(sortEntries) &&
              inDeclarationOrder(lutTypeEntries) && inDeclarationOrder(textureEntries) &&
              inDeclarationOrder(sliceEntries) && inDeclarationOrder(styleEntries));
// Aspect ratio rows are checked by count only: the last case has index 18, so 19 rows are needed.
// Their order has to be kept by hand, and a preset added after ratio2_66x1 must take its place in
// this line.
static_assert(std::size(aspectRatioRows) == caseIndex(AspectRatioPreset::ratio2_66x1) + 1);

} // namespace

std::span<const EnumEntry<DiffusionFamily, std::string_view>> EnumTraits<DiffusionFamily>::entries() {
    return familyEntries;
}
std::span<const EnumEntry<SplitTonePreset, int>> EnumTraits<SplitTonePreset>::entries() {
    return presetEntries;
}
std::span<const EnumEntry<AspectRatioPreset, std::string_view>> EnumTraits<AspectRatioPreset>::entries() {
    return aspectRatioEntries;
}
std::span<const EnumEntry<PrintPaperType, int>> EnumTraits<PrintPaperType>::entries() {
    return paperEntries;
}
std::span<const EnumEntry<LUTSortOption, std::string_view>> EnumTraits<LUTSortOption>::entries() {
    return sortEntries;
}
std::span<const EnumEntry<LUTType, std::string_view>> EnumTraits<LUTType>::entries() {
    return lutTypeEntries;
}
std::span<const EnumEntry<GrainOverlayFiltersOptions, std::string_view>>
EnumTraits<GrainOverlayFiltersOptions>::entries() {
    return textureEntries;
}
std::span<const EnumEntry<ColorSliceSlice, std::string_view>> EnumTraits<ColorSliceSlice>::entries() {
    return sliceEntries;
}
std::span<const EnumEntry<ColorGradeStyle, std::string_view>> EnumTraits<ColorGradeStyle>::entries() {
    return styleEntries;
}

std::string title(DiffusionFamily family) {
    return std::string(familyTitles[caseIndex(family)]);
}

std::string title(SplitTonePreset preset) {
    return std::string(presetTitles[caseIndex(preset)]);
}

std::string title(AspectRatioPreset preset) {
    const std::string_view text = aspectRatioRows[caseIndex(preset)].title;
    // Only these two titles go through translation; ratios such as "16:9", and "DCI", are shown as
    // they stand.
    const bool localised = preset == AspectRatioPreset::off || preset == AspectRatioPreset::custom;
    return localised ? localized(text) : std::string(text);
}

std::string title(PrintPaperType paper) {
    return std::string(paperTitles[caseIndex(paper)]);
}

std::string title(ColorGradeStyle style) {
    return std::string(styleTitles[caseIndex(style)]);
}

std::optional<double> ratio(AspectRatioPreset preset) {
    return aspectRatioRows[caseIndex(preset)].ratio;
}

std::span<const PrintPaperType> printPaperPickerOrder() {
    return paperPickerOrder;
}

std::string_view fileExtension(LUTType type) {
    // Both image layouts share one extension, so haldclut and horizontalStrip cannot be told apart
    // by it.
    return type == LUTType::cube ? "cube" : "png";
}

std::string_view shortLabel(ColorGradeStyle style) {
    return styleLabels[caseIndex(style)];
}

} // namespace velisto
