/*
 * Works out the picker's sizes, order and options from its arguments alone, with no state kept
 * between calls. The sort takes its vector by value and returns the reordered copy, so the
 * caller's list stays as it was.
 */
#include "Views/LutPicker/LutPickerRules.h"

#include "Services/Store/LutFolderTree.h"

#include <algorithm>

namespace velisto {

namespace {
// The widest LUT panel a phone's window gives (its width less the panel's margins).
constexpr double kPhonePanelWidthMax = 600;
} // namespace

double thumbnailWidth(LutThumbnailContext context, double containerWidth, bool isPad) {
    struct Layout {
        double divisor;
        double padMaximum;
    };
    // Indexed by the enumerator's value, so the rows must keep the order of LutThumbnailContext:
    // big, small, selectedState.
    static constexpr Layout layouts[] = {{3, 130}, {5, 80}, {4, 100}};
    const Layout& layout = layouts[static_cast<int>(context)];
    // For the big context, a 390 point phone panel gives 130; an 810 point tablet panel gives 270,
    // which is cut to 130.
    const double width = containerWidth / layout.divisor;
    // A panel wider than any phone's (a large desktop window) keeps the
    // tablet's sizes: thumbnails a third of its width would fill the window.
    return isPad || containerWidth > kPhonePanelWidthMax ? std::min(width, layout.padMaximum) : width;
}

std::vector<LUTValue> sortedLuts(std::vector<LUTValue> luts, LUTSortOption option) {
    const auto byDate = [](bool newestFirst) {
        return [newestFirst](const LUTValue& a, const LUTValue& b) {
            // Dated LUTs come before undated ones in both directions, so this test ignores
            // newestFirst.
            if (a.createdAt.has_value() != b.createdAt.has_value())
                return a.createdAt.has_value();
            // Equal dates, or two undated LUTs, fall through to the name comparison.
            if (a.createdAt && *a.createdAt != *b.createdAt)
                return newestFirst ? *a.createdAt > *b.createdAt : *a.createdAt < *b.createdAt;
            return compareLUTsByName(a, b);
        };
    };
    switch (option) {
    case LUTSortOption::alphabeticalAsc:
        std::ranges::stable_sort(luts, compareLUTsByName);
        break;
    case LUTSortOption::alphabeticalDesc:
        // Swapping the arguments reverses the order and still yields false for equal names, as a
        // sort's comparison must.
        std::ranges::stable_sort(
            luts, [](const LUTValue& a, const LUTValue& b) { return compareLUTsByName(b, a); });
        break;
    case LUTSortOption::dateNewest:
        std::ranges::stable_sort(luts, byDate(true));
        break;
    case LUTSortOption::dateOldest:
        std::ranges::stable_sort(luts, byDate(false));
        break;
    }
    return luts;
}

LutFolderFlags folderFlags(const std::vector<LUTValue>& luts) {
    // all_of is true for an empty range, so without this return an empty folder would count as
    // dated user uploads.
    if (luts.empty())
        return {};
    return {std::ranges::all_of(luts, [](const LUTValue& lut) { return lut.isUserUpload; }),
            std::ranges::all_of(luts, [](const LUTValue& lut) { return lut.createdAt.has_value(); })};
}

std::vector<LUTSortOption> offeredSortOptions(const payload::Luts& value) {
    if (value.currentFolderIsUserUploaded && value.currentFolderHasDates)
        return {LUTSortOption::alphabeticalAsc, LUTSortOption::alphabeticalDesc, LUTSortOption::dateNewest,
                LUTSortOption::dateOldest};
    return {LUTSortOption::alphabeticalAsc, LUTSortOption::alphabeticalDesc};
}

double chipOpacity(const SliderConfig& intensity) {
    return std::max(intensity.filterValue(), 0.3);
}

} // namespace velisto
