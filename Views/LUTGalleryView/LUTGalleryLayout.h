#pragma once

// The layout rules of the two LUT galleries, kept apart from their views so
// tests reach them: the gallery tab's grid or single column, and the
// full-screen gallery's two-by-two or one-per-row grid with the drag that
// closes its enlarged LUT.

#include <optional>
#include <string_view>

namespace velisto {

// ---- The gallery tab ---------------------------------------------------------

// Stored under "lut_gallery_v2_layout"; every text but "single" reads as grid.
enum class LUTGalleryLayout { grid, single };
inline constexpr LUTGalleryLayout kAllLUTGalleryLayouts[] = {LUTGalleryLayout::grid,
                                                             LUTGalleryLayout::single};
std::string_view rawValue(LUTGalleryLayout layout);
LUTGalleryLayout lutGalleryLayoutFromRaw(std::string_view raw);
// Flexible columns (at least 10 points wide, 12 apart): grid 2, single 1,
// doubled on a tablet.
int lutGalleryColumnCount(LUTGalleryLayout layout, bool isPad);
inline constexpr double kLUTGalleryColumnSpacing = 12;
inline constexpr double kLUTGalleryMinimumColumnWidth = 10;
// Width over height of a cell and of the full-screen picture: 16:9 single, 4:3 grid.
double lutGalleryAspect(LUTGalleryLayout layout);
// The full-screen view closes on a release more than 120 points up or down.
inline constexpr double kLUTGalleryV2DismissDistance = 120;
bool lutGalleryV2ReleaseDismisses(double verticalTranslation);

// ---- The full-screen gallery -------------------------------------------------

// Stored under "lut_gallery_full_layout_mode"; only "onePerRow" reads as
// one per row.
enum class GalleryLayoutMode { twoByTwo, onePerRow };
std::string_view rawValue(GalleryLayoutMode mode);
GalleryLayoutMode galleryLayoutModeFromRaw(std::string_view raw);

// The grid's columns: `count` columns of `fixedWidth` once a width over 10
// points was measured, floor((width - gap) / count) with the gap only
// between two columns, never below 1; before that (or at 10 or less)
// flexible columns of at least 10 points.
struct GalleryFullColumns {
    int count = 2;
    std::optional<double> fixedWidth;
    bool operator==(const GalleryFullColumns&) const = default;
};
GalleryFullColumns galleryFullColumns(GalleryLayoutMode mode, double availableWidth, double spacing);
// A newly measured width replaces the stored one only when it differs by
// more than half a point.
bool galleryFullWidthChanged(double stored, double measured);

// The enlarged LUT's drag: it follows the finger (down only: the offset
// is drawn vertically) while the horizontal translation stays below 50
// points, a signed test, so a drag to the left always follows; a release
// with the followed offset more than 100 points up or down closes the view.
struct SwipeOffset {
    double width = 0;
    double height = 0;
    bool operator==(const SwipeOffset&) const = default;
};
SwipeOffset swipeToDismissFollow(SwipeOffset current, SwipeOffset translation);
bool swipeToDismissReleaseDismisses(SwipeOffset offset);

} // namespace velisto
