#include "Features/Dashboard/Home/WaterfallLayout.h"

#include <algorithm>
#include <cmath>

namespace velisto {

void WaterfallCollectionViewLayout::prepare(double contentWidth, std::size_t itemCount) {
    if (!(contentWidth > 0))
        return;
    if (!m_frames.empty() && m_cachedContentWidth == contentWidth)
        return;
    m_frames.clear();
    m_contentHeight = 0;
    m_cachedContentWidth = contentWidth;

    const int columns = std::max(numberOfColumns, 1);
    std::vector<double> heights(static_cast<std::size_t>(columns), insetTop);
    const double width =
        std::max(0.0, (contentWidth - (insetLeft + insetRight + columnSpacing * (columns - 1))) / columns);
    for (std::size_t i = 0; i < itemCount; ++i) {
        const double height = heightForItem ? heightForItem(i, width) : width;
        std::size_t column = 0;
        for (std::size_t k = 1; k < heights.size(); ++k)
            if (heights[k] < heights[column])
                column = k;
        const double y = heights[column];
        m_frames.push_back(
            {insetLeft + (width + columnSpacing) * static_cast<double>(column), y, width, height});
        heights[column] = y + height + rowSpacing;
    }
    const double tallest = *std::max_element(heights.begin(), heights.end());
    m_contentHeight = insetBottom + std::max(tallest - rowSpacing, 0.0);
}

void WaterfallCollectionViewLayout::invalidate() {
    m_frames.clear();
    m_contentHeight = 0;
    m_cachedContentWidth = 0;
}

bool WaterfallCollectionViewLayout::shouldInvalidateForWidth(double newWidth) const {
    return m_frames.empty() || m_cachedContentWidth != newWidth;
}

double projectItemHeight(double thumbnailWidth, double thumbnailHeight, double columnWidth) {
    double ratio = 1;
    if (thumbnailWidth > 0 && std::isfinite(thumbnailWidth) && thumbnailHeight > 0 &&
        std::isfinite(thumbnailHeight))
        ratio = std::min(thumbnailHeight / thumbnailWidth, 1.5);
    return columnWidth * ratio;
}

} // namespace velisto
