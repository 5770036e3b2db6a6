/*
 * Pins down the panel catalogue: the order of the groups, their stored names, titles and filters,
 * and the tab lists built from them. The first test walks one table in step with the enumeration
 * and counts how often each filter turns up. The second feeds near-miss names to the parser, and
 * the third compares the tab lists with the combined and default orders. A new group needs a new
 * row here and new counts.
 */
#include "GradingTools/Values/SliderGroup.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace velisto {
namespace {

using F = EditorFilterTypes;
using G = SliderGroup;

// Raw is the name that parses back to the group, while title is the text shown. They may differ:
// hsv is stored as "hsv" nowhere here but as "Color Shift", and toneCurves is stored as "Tone
// Curves" yet shown as "RGB Curves".
struct PanelRow {
    G group;
    const char* raw;
    const char* title;
    std::vector<F> filters;
};

TEST(SliderGroup, PanelsWithRawValuesTitlesAndFilters) {
    const PanelRow rows[] = {
        {G::colorSpaceTransform, "Color Space Transform", "Color Space Transform", {F::colorSpaceTransform}},
        {G::balance, "Balance", "Balance", {F::temperature, F::tint}},
        {G::primaries,
         "Light",
         "Light",
         {F::exposure, F::contrast, F::filmContrast, F::shadowToe, F::highlightShoulder, F::highlights,
          F::shadows, F::brightness, F::blacks, F::whites, F::saturation, F::vibrance}},
        {G::filmDensity, "Film Density", "Film Density", {F::filmDensity}},
        {G::filmSaturation, "Film Saturation", "Film Saturation", {F::filmSaturation}},
        {G::foliage, "Foliage", "Foliage", {F::foliage}},
        {G::colorGrade, "Color Grade", "Color Grade", {F::colorGrade}},
        {G::grain, "Grain", "Grain", {F::grain}},
        {G::details,
         "Details",
         "Details",
         {F::clarity, F::structure, F::sharpness, F::dehaze, F::centre, F::fade}},
        {G::chromaticAberration, "Chromatic Aberration", "Chromatic Aberration", {F::chromaticAberration}},
        {G::bloom, "Bloom", "Bloom", {F::bloom}},
        {G::diffusion, "Diffusion", "Diffusion", {F::diffusion}},
        {G::hsv, "Color Shift", "Color Shift", {F::hsv}},
        {G::colorSeparation, "Color Separation", "Color Separation", {F::colorSeparation}},
        {G::colorSlice, "Color Slice", "Color Slice", {F::colorSlice}},
        {G::primariesWheels, "Primaries Wheels", "Color Wheels", {F::primariesWheels}},
        {G::rgbMixer, "RGB Mixer", "Channel Mixer", {F::rgbMixer}},
        {G::halation, "Halation", "Halation", {F::halation}},
        {G::printSimulation, "Print Simulation", "Print Simulation", {F::printSimulation}},
        {G::luts, "LUTs", "LUTs", {F::luts}},
        {G::textures, "Textures", "Textures", {F::textures}},
        {G::toneCurves, "Tone Curves", "RGB Curves", {F::toneCurves}},
        {G::resolveCurves, "Resolve Curves", "Curves", {F::resolveCurves}},
        {G::technicolor3Strip, "Technicolor 3-Strip", "Technicolor 3-Strip", {F::technicolor3Strip}},
        {G::splitTone2499Log, "Split Tone 2499LOG", "Filmic Split", {F::splitTone2499Log}},
        {G::bleachBypass, "Bleach Bypass", "Bleach Bypass", {F::bleachBypass}},
        {G::lensDistortion, "Lens Distortion", "Lens Distortion", {F::lensDistortion}},
        {G::crtEmulation, "CRT Emulation", "CRT Emulation", {F::crtEmulation}},
        {G::blanking, "Blanking", "Cinematic Frame", {F::blanking}},
        {G::desatch, "saturate", "Saturate", {F::desatch}},
        {G::sixColorValue, "Color Luminance", "Color Luminance", {F::sixColorValue}},
        {G::tetra, "Tetra", "Tetra Color Mix", {F::tetra}},
    };
    const auto cases = allCases<G>();
    // Stops the test on a length mismatch, because the loop indexes cases by row number and would
    // read past its end.
    ASSERT_EQ(cases.size(), std::size(rows));
    std::map<F, int> panelsOfFilter;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const PanelRow& row = rows[i];
        SCOPED_TRACE(row.raw);
        // Rows are matched by position, so reordering the enumeration fails here even when the set
        // of groups is unchanged.
        EXPECT_EQ(cases[i], row.group);
        EXPECT_EQ(rawValue(row.group), row.raw);
        EXPECT_EQ(fromRawValue<G>(row.raw), row.group);
        EXPECT_EQ(title(row.group), row.title);
        const auto filters = filterTypes(row.group);
        EXPECT_EQ(std::vector<F>(filters.begin(), filters.end()), row.filters);
        for (const F filter : filters) {
            ++panelsOfFilter[filter];
        }
        // Three groups have no enable toggle: textures and the two curve panels.
        const bool toggles =
            row.group != G::textures && row.group != G::toneCurves && row.group != G::resolveCurves;
        EXPECT_EQ(supportsEnableToggle(row.group), toggles);
    }
    // The 49 distinct filters, each counted once below, show that no filter belongs to two panels.
    // The four loose ones belong to none.
    EXPECT_EQ(panelsOfFilter.size(), 49u);
    for (const F loose : {F::hue, F::noiseReducation, F::vignette, F::crop}) {
        EXPECT_FALSE(panelsOfFilter.contains(loose));
    }
    for (const auto& [filter, count] : panelsOfFilter) {
        EXPECT_EQ(count, 1) << rawValue(filter);
    }
}

TEST(SliderGroup, RawValuesAreExact) {
    // Matching is by exact spelling: "Saturate" is the title of desatch, whose raw value is
    // "saturate", and "Light " fails on its trailing space.
    for (const char* raw : {"Saturate", "primaries", "light", "", "Light "}) {
        EXPECT_EQ(fromRawValue<G>(raw), std::nullopt) << raw;
    }
}

TEST(SliderGroup, PanelLists) {
    EXPECT_EQ(filtersTabGroups().size(), 16u);
    EXPECT_EQ(filmTabGroups().size(), 16u);
    const auto combined = combinedTabGroups();
    // Must hold before the next check, which reads 16 entries from combined without testing its
    // end.
    ASSERT_EQ(combined.size(), 32u);
    EXPECT_TRUE(std::equal(filtersTabGroups().begin(), filtersTabGroups().end(), combined.begin()));
    // Two lists of 16 giving 32 distinct groups means that the tabs share none.
    EXPECT_EQ(std::set(combined.begin(), combined.end()).size(), 32u);
    const auto order = defaultOrder();
    // With 32 groups in the enumeration, 32 distinct entries mean that the default order leaves
    // none out.
    EXPECT_EQ(std::set(order.begin(), order.end()).size(), 32u);
    EXPECT_FALSE(std::equal(order.begin(), order.end(), combined.begin()));
    EXPECT_EQ(order[8], G::splitTone2499Log);
    EXPECT_EQ(order[31], G::textures);
    EXPECT_EQ(filmTabGroups()[0], G::splitTone2499Log);
    EXPECT_EQ(filtersTabGroups()[15], G::textures);
}

} // namespace
} // namespace velisto
