#include "Views/LUTGalleryView/LUTGalleryLayout.h"

#include <cmath>

namespace velisto {

std::string_view rawValue(LUTGalleryLayout layout) {
    return layout == LUTGalleryLayout::single ? "single" : "grid";
}

LUTGalleryLayout lutGalleryLayoutFromRaw(std::string_view raw) {
    return raw == "single" ? LUTGalleryLayout::single : LUTGalleryLayout::grid;
}

int lutGalleryColumnCount(LUTGalleryLayout layout, bool isPad) {
    const int phone = layout == LUTGalleryLayout::single ? 1 : 2;
    return isPad ? 2 * phone : phone;
}

double lutGalleryAspect(LUTGalleryLayout layout) {
    return layout == LUTGalleryLayout::single ? 16.0 / 9.0 : 4.0 / 3.0;
}

bool lutGalleryV2ReleaseDismisses(double verticalTranslation) {
    return std::abs(verticalTranslation) > kLUTGalleryV2DismissDistance;
}

std::string_view rawValue(GalleryLayoutMode mode) {
    return mode == GalleryLayoutMode::onePerRow ? "onePerRow" : "twoByTwo";
}

GalleryLayoutMode galleryLayoutModeFromRaw(std::string_view raw) {
    return raw == "onePerRow" ? GalleryLayoutMode::onePerRow : GalleryLayoutMode::twoByTwo;
}

GalleryFullColumns galleryFullColumns(GalleryLayoutMode mode, double availableWidth, double spacing) {
    GalleryFullColumns columns;
    columns.count = mode == GalleryLayoutMode::onePerRow ? 1 : 2;
    if (!(availableWidth > 10))
        return columns;
    const double gap = mode == GalleryLayoutMode::twoByTwo ? spacing : 0;
    const double width = std::floor((availableWidth - gap) / columns.count);
    columns.fixedWidth = width <= 1 ? 1 : width;
    return columns;
}

bool galleryFullWidthChanged(double stored, double measured) {
    return std::abs(measured - stored) > 0.5;
}

SwipeOffset swipeToDismissFollow(SwipeOffset current, SwipeOffset translation) {
    return translation.width < 50 ? translation : current;
}

bool swipeToDismissReleaseDismisses(SwipeOffset offset) {
    return std::abs(offset.height) > 100;
}

} // namespace velisto
