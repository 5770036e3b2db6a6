#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace velisto {

struct WaterfallFrame {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WaterfallFrame&) const = default;
};

// Columns of equal width, each item going into the currently shortest one
// (the left one of equal columns). Frames are computed once per content
// width and served from the cache until invalidate() (a data reload) or a
// width change.
class WaterfallCollectionViewLayout {
public:
    // Height of item `index` for a column width; none given: square items.
    using HeightForItem = std::function<double(std::size_t index, double columnWidth)>;

    int numberOfColumns = 2;
    double columnSpacing = 8;
    double rowSpacing = 8;
    double insetTop = 8, insetLeft = 8, insetBottom = 8, insetRight = 8;
    HeightForItem heightForItem;

    // Computes the frames of `itemCount` items for `contentWidth` unless the
    // cache already holds them for that width. A width not above zero keeps
    // whatever is cached.
    void prepare(double contentWidth, std::size_t itemCount);
    void invalidate();
    // Only a width change invalidates (a height change alone keeps frames).
    bool shouldInvalidateForWidth(double newWidth) const;

    const std::vector<WaterfallFrame>& frames() const { return m_frames; }
    double contentHeight() const { return m_contentHeight; }

private:
    std::vector<WaterfallFrame> m_frames;
    double m_contentHeight = 0;
    double m_cachedContentWidth = 0;
};

// The grid's item height for a recorded picture size: the ratio height ÷
// width capped at 1.5; a width not above 0, or a height that is not a
// positive finite number (a damaged index), gives a square.
double projectItemHeight(double thumbnailWidth, double thumbnailHeight, double columnWidth);

} // namespace velisto
