/*
 * Checks the help texts of the tools: the table with one entry for each slider group, the rows
 * built from it in catalogue order, and the text lookup for a single slider. The expected counts,
 * titles and punctuation are written out here, so adding a tool, a slider or a text means updating
 * the matching numbers. Texts are found by slider key and not by title, and a slider without its
 * own text falls back to a shared default.
 */
#include "Views/FilterHelp/FilterInfoContent.h"
#include "GradingTools/Values/AutoEditSliderType.h"

#include <algorithm>
#include <set>
#include <thread>

#include <gtest/gtest.h>

namespace velisto {
namespace {

using K = AutoEditSliderType;
using G = SliderGroup;

// The em dash as its three UTF-8 bytes, so that finding and erasing it work on a plain byte
// string.
constexpr std::string_view kEmDash = "\xE2\x80\x94";

bool isAscii(const std::string& text) {
    // The cast matters where char is signed: there the byte 0xE2 is negative and would pass the
    // test for being below 0x80.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::vector<std::string> rowTitles(SliderGroup group) {
    std::vector<std::string> titles;
    for (const auto& row : sliderRows(group))
        titles.push_back(row.title);
    return titles;
}

TEST(FilterInfoContent, EveryToolHasItsOwnEntryAndParagraph) {
    const auto& table = FilterInfoContent::byGroup();
    EXPECT_EQ(table.size(), 32u);
    // A set keeps equal texts once, so reaching 32 entries at the end proves that no two tools
    // share a paragraph.
    std::set<std::string> paragraphs;
    std::size_t ownTexts = 0;
    // The cast relies on the groups being numbered from 0 to 31 without gaps. A new group needs
    // this bound and the sizes in this test raised together.
    for (int i = 0; i < 32; ++i) {
        const auto group = static_cast<SliderGroup>(i);
        // Stops the test before table.at(), which throws for a group that has no entry.
        ASSERT_TRUE(table.contains(group)) << i;
        const FilterInfoContent content = FilterInfoContent::content(group);
        EXPECT_EQ(content, table.at(group));
        EXPECT_FALSE(content.description.empty());
        paragraphs.insert(content.description);
        EXPECT_EQ(content.defaultSliderDescription, "Details coming soon.");
        ownTexts += content.sliderDescriptions.size();
        // A key of another tool would never be shown.
        for (const auto& [key, text] : content.sliderDescriptions)
            EXPECT_EQ(velisto::group(key), group) << rawValue(key);
        // Every row the screen shows has its text (own or default).
        EXPECT_EQ(sliderRows(group).size(), cases(group).size());
    }
    EXPECT_EQ(paragraphs.size(), 32u);
    EXPECT_EQ(ownTexts, 141u);
}

TEST(FilterInfoContent, RowsFollowTheCatalogueOrder) {
    EXPECT_EQ(rowTitles(G::primaries),
              (std::vector<std::string>{"Exposure", "Contrast", "Highlights", "Shadows", "Brightness",
                                        "Blacks", "Whites", "Saturation", "Vibrance", "Film Contrast",
                                        "Shadow Toe", "Highlight Shoulder"}));
    const auto crt = rowTitles(G::crtEmulation);
    ASSERT_EQ(crt.size(), 7u);
    EXPECT_EQ(crt[0], "Distortion Curve");
    EXPECT_EQ(crt[4], "Blend");
    const struct {
        SliderGroup group;
        std::size_t rows;
    } counts[] = {{G::colorSpaceTransform, 6}, {G::balance, 2},  {G::colorSeparation, 8},
                  {G::colorSlice, 10},         {G::rgbMixer, 0}, {G::tetra, 12},
                  {G::resolveCurves, 1},       {G::desatch, 7},  {G::sixColorValue, 7}};
    // Colour values and mixers can have any number of rows, down to none for rgbMixer, so an empty
    // list is a valid answer and not a failed lookup.
    for (const auto& [group, rows] : counts)
        EXPECT_EQ(sliderRows(group).size(), rows) << rawValue(group);
}

TEST(FilterInfoContent, FilmDensityHasOneOwnTextAndChannelMixerNoRows) {
    const auto rows = sliderRows(G::filmDensity);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].key, K::filmDensity);
    EXPECT_EQ(rows[0].description, "Controls the amount of film density applied to the image.");
    // The first row alone has its own text. The remaining five still appear, with the default in
    // place of a missing description.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].description, "Details coming soon.") << rows[i].title;

    EXPECT_TRUE(sliderRows(G::rgbMixer).empty());
    EXPECT_TRUE(FilterInfoContent::content(G::rgbMixer).sliderDescriptions.empty());
    EXPECT_FALSE(paragraph(G::rgbMixer).empty());
    // Colour Slice's repeated titles keep their own texts.
    const auto slice = sliderRows(G::colorSlice);
    // Rows 1 and 6 bear the same title but belong to different keys. A lookup by title would give
    // both the same text.
    EXPECT_EQ(slice[1].title, slice[6].title);
    EXPECT_NE(slice[1].description, slice[6].description);
}

TEST(FilterInfoContent, EmDashesOnlyInTheFourTextsAndTheCurvesRowOnSevenLines) {
    std::set<std::pair<SliderGroup, AutoEditSliderType>> dashed;
    for (const auto& [group, content] : FilterInfoContent::byGroup()) {
        EXPECT_TRUE(isAscii(content.description)) << rawValue(group);
        for (const auto& [key, text] : content.sliderDescriptions) {
            if (text.find(kEmDash) != std::string::npos) {
                dashed.insert({group, key});
                std::string rest = text;
                // Only the first dash is removed, so a text with a second dash, or with any other
                // character outside ASCII, fails the check that follows. Each of the listed texts
                // therefore holds exactly one.
                rest.erase(rest.find(kEmDash), kEmDash.size());
                EXPECT_TRUE(isAscii(rest)) << rawValue(key);
            } else {
                EXPECT_TRUE(isAscii(text)) << rawValue(key);
            }
        }
    }
    EXPECT_EQ(dashed, (std::set<std::pair<SliderGroup, AutoEditSliderType>>{
                          {G::filmSaturation, K::filmSaturationSoftness},
                          {G::filmSaturation, K::filmSaturationMidpoint},
                          {G::lensDistortion, K::lensDistortionK1},
                          {G::crtEmulation, K::crtRollBar}}));
    // With no translation installed the shown text is the literal.
    EXPECT_NE(sliderText(G::crtEmulation, K::crtRollBar).find(kEmDash), std::string::npos);

    const std::string curves = sliderText(G::resolveCurves, K::resolveCurves);
    // Six line breaks make seven lines: the heading and six modes. The text ends with the last
    // mode and has no break after it.
    EXPECT_EQ(std::count(curves.begin(), curves.end(), '\n'), 6);
    EXPECT_TRUE(curves.starts_with("Available modes:\nHue vs Hue: Changes one hue into another hue.\n"));
    EXPECT_TRUE(curves.ends_with("\nSat vs Lum: Adjusts luminance based on saturation range."));
}

TEST(FilterInfoContent, TheTableIsBuiltOnceAcrossThreads) {
    // Each thread writes its own element, and both are joined before the pointers are read, so the
    // test itself has no data race. Equal addresses show that the two first calls, which may
    // overlap, got one and the same table.
    const std::unordered_map<SliderGroup, FilterInfoContent>* seen[2] = {};
    std::thread first([&] { seen[0] = &FilterInfoContent::byGroup(); });
    std::thread second([&] { seen[1] = &FilterInfoContent::byGroup(); });
    first.join();
    second.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], &FilterInfoContent::byGroup());
    EXPECT_EQ(FilterInfoContent::content(G::bloom), FilterInfoContent::content(G::bloom));
}

} // namespace
} // namespace velisto
