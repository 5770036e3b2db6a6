/*
 * Checks the picker's rules as plain function calls, without a menu or a store. Sorting is tested
 * for ties, undated LUTs and independence from the input order. Folder flags are computed from a
 * list of LUTs and then decide which sort options are offered. The last test pins thumbnail widths
 * and the opacity of a chip.
 */
#include "Views/LutPicker/LutPickerRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace velisto {
namespace {

using namespace std::chrono_literals;

// Days are counted from the clock's epoch, so day 2 is the epoch plus 48 hours. Without a day
// createdAt is left unset, which is what makes a LUT undated.
LUTValue lut(const std::string& name, std::optional<int> day = std::nullopt, bool userUpload = true) {
    LUTValue value;
    value.path = "/luts/" + name + ".cube";
    value.isUserUpload = userUpload;
    if (day)
        value.createdAt = std::chrono::system_clock::time_point{} + *day * 24h;
    return value;
}

std::string names(const std::vector<LUTValue>& luts) {
    std::string text;
    for (const LUTValue& value : luts)
        text += (text.empty() ? "" : " ") + value.displayName();
    return text;
}

TEST(LutPickerRules, SortOrdersIncludingUndatedItems) {
    // "b" and "D" are undated; "c" and "a" share a day.
    const std::vector<LUTValue> folder{lut("c", 2), lut("b"), lut("E", 5), lut("a", 2), lut("D")};
    // Names ignore case, so D follows c. By date, undated LUTs come last in both directions and a
    // tie goes by ascending name. Oldest first is therefore not the reverse of newest first: a and
    // c keep their order and b and D stay at the end.
    const struct {
        LUTSortOption option;
        const char* expected;
    } cases[] = {
        {LUTSortOption::alphabeticalAsc, "a b c D E"},
        {LUTSortOption::alphabeticalDesc, "E D c b a"},
        {LUTSortOption::dateNewest, "E a c b D"},
        {LUTSortOption::dateOldest, "a c E b D"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(names(sortedLuts(folder, row.option)), row.expected) << rawValue(row.option);
}

TEST(LutPickerRules, AMixThatWasNotTransitiveSortsTheSameFromEveryStartingOrder) {
    // By the old rule z(day 1) < a(undated) < m(day 3) by name, but m < z by
    // date: no order at all. Every permutation must give one result.
    std::vector<LUTValue> folder{lut("a"), lut("m", 3), lut("z", 1), lut("b"), lut("k", 3)};
    // next_permutation visits every order only when it starts from the sorted one, and it must
    // compare by the same path. It reports false after the last order, which ends the loop after
    // all 120 arrangements of the five LUTs.
    std::ranges::sort(folder, {}, [](const LUTValue& v) { return v.path.string(); });
    const std::string expected = names(sortedLuts(folder, LUTSortOption::dateNewest));
    // k and m share day 3 and go by name, z has day 1, and the undated a and b follow.
    EXPECT_EQ(expected, "k m z a b");
    do {
        EXPECT_EQ(names(sortedLuts(folder, LUTSortOption::dateNewest)), expected);
        EXPECT_EQ(names(sortedLuts(folder, LUTSortOption::dateOldest)), "z k m a b");
    } while (
        std::ranges::next_permutation(folder, {}, [](const LUTValue& v) { return v.path.string(); }).found);
}

TEST(LutPickerRules, OfferedOptionsFollowTheFolderFlags) {
    const struct {
        const char* name;
        std::vector<LUTValue> luts;
        std::size_t offered;
    } cases[] = {
        {"dated user uploads", {lut("a", 1), lut("b", 2)}, 4},
        {"one built-in LUT", {lut("a", 1), lut("b", 2, false)}, 2},
        {"one undated LUT", {lut("a", 1), lut("b")}, 2},
        {"an empty folder", {}, 2},
    };
    // The date orders need both flags, and a single built-in or undated LUT turns its flag off for
    // the whole folder. The two alphabetical orders remain in any case and come first.
    for (const auto& row : cases) {
        const LutFolderFlags flags = folderFlags(row.luts);
        payload::Luts value;
        value.currentFolderIsUserUploaded = flags.isUserUploaded;
        value.currentFolderHasDates = flags.hasDates;
        const auto offered = offeredSortOptions(value);
        EXPECT_EQ(offered.size(), row.offered) << row.name;
        EXPECT_EQ(offered[0], LUTSortOption::alphabeticalAsc) << row.name;
        EXPECT_EQ(offered[1], LUTSortOption::alphabeticalDesc) << row.name;
    }
    // An empty folder must give false for both flags, although a bare "all of them" test would be
    // true for an empty list.
    EXPECT_EQ(folderFlags({}), (LutFolderFlags{false, false}));
}

TEST(LutPickerRules, ThumbnailWidthsAndChipOpacity) {
    // On a phone the width is a share of the screen: 360 / 3 = 120, 360 / 5 = 72 and 360 / 4 = 90.
    // The tablet sizes below are fixed values.
    EXPECT_DOUBLE_EQ(thumbnailWidth(LutThumbnailContext::big, 360, false), 120);
    EXPECT_DOUBLE_EQ(thumbnailWidth(LutThumbnailContext::small, 360, false), 72);
    EXPECT_DOUBLE_EQ(thumbnailWidth(LutThumbnailContext::selectedState, 360, false), 90);
    EXPECT_DOUBLE_EQ(thumbnailWidth(LutThumbnailContext::big, 800, true), 130);
    EXPECT_DOUBLE_EQ(thumbnailWidth(LutThumbnailContext::small, 800, true), 80);
    EXPECT_DOUBLE_EQ(thumbnailWidth(LutThumbnailContext::selectedState, 800, true), 100);
    // A desktop window wider than a phone takes the tablet's sizes.
    EXPECT_DOUBLE_EQ(thumbnailWidth(LutThumbnailContext::big, 1360, false), 130);
    EXPECT_DOUBLE_EQ(thumbnailWidth(LutThumbnailContext::small, 1360, false), 80);
    EXPECT_DOUBLE_EQ(thumbnailWidth(LutThumbnailContext::selectedState, 1360, false), 100);

    SliderConfig intensity(AdjustmentType::intensity1To0);
    EXPECT_DOUBLE_EQ(chipOpacity(intensity), 1.0);
    intensity.currentValue = 0.5;
    EXPECT_DOUBLE_EQ(chipOpacity(intensity), 0.5);
    intensity.currentValue = 0.1;
    // Opacity follows the intensity but stops at 0.3, so a chip with intensity 0.1 stays visible.
    EXPECT_DOUBLE_EQ(chipOpacity(intensity), 0.3);
}

} // namespace
} // namespace velisto
