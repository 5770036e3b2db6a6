#pragma once

#include "Views/NewFeatures/NewFeatureItem.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

// The paging and sizing of the new-features sheet, in points. Pages move
// with forward() and back(); the sheet leaves through close() or the last
// page's forward(), each of which runs `onDismiss` once. An empty list has
// no page, and both buttons only close.
class NewFeatureSheetModel {
public:
    // The aspect ratio (width / height) of a bundled picture; none for a
    // name without a picture or a picture without height.
    using AspectRatio = std::function<std::optional<double>(const std::string& name)>;

    NewFeatureSheetModel(std::vector<NewFeatureItem> items, std::function<void()> onDismiss,
                         AspectRatio aspectRatio);

    const std::vector<NewFeatureItem>& items() const { return m_items; }
    int currentPage() const { return m_currentPage; }
    // The current page; none with an empty list.
    const NewFeatureItem* currentItem() const;
    bool hasBackButton() const { return m_currentPage >= 1; }
    bool isLastPage() const;
    // The forward button's chevron: shown while a page follows.
    bool forwardShowsChevron() const { return !isLastPage(); }

    double availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(double width) { m_availableWidth = width; }

    // 0 without a picture; 200 when its ratio is unknown; otherwise
    // (width - 32) / ratio kept within 150...350.
    double currentImageHeight() const;
    // 264 without a picture, else the picture's height + 276.
    double estimatedSheetHeight() const;
    // The page area: the estimated height less the header, footer and gaps.
    double pageAreaHeight() const { return estimatedSheetHeight() - 50 - 56 - 16; }

    // On the last page (or with no page) closes; returns whether it closed.
    bool forward();
    void back();
    void close();

private:
    std::vector<NewFeatureItem> m_items;
    std::function<void()> m_onDismiss;
    AspectRatio m_aspectRatio;
    int m_currentPage = 0;
    double m_availableWidth = 0;
};

} // namespace velisto
