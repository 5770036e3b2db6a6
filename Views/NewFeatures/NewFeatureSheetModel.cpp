#include "Views/NewFeatures/NewFeatureSheetModel.h"

#include <algorithm>

namespace velisto {

NewFeatureSheetModel::NewFeatureSheetModel(std::vector<NewFeatureItem> items, std::function<void()> onDismiss,
                                           AspectRatio aspectRatio)
    : m_items(std::move(items)), m_onDismiss(std::move(onDismiss)), m_aspectRatio(std::move(aspectRatio)) {}

const NewFeatureItem* NewFeatureSheetModel::currentItem() const {
    if (m_currentPage < 0 || m_currentPage >= static_cast<int>(m_items.size()))
        return nullptr;
    return &m_items[static_cast<std::size_t>(m_currentPage)];
}

bool NewFeatureSheetModel::isLastPage() const {
    return m_currentPage >= static_cast<int>(m_items.size()) - 1;
}

double NewFeatureSheetModel::currentImageHeight() const {
    const NewFeatureItem* item = currentItem();
    if (!item || !item->image)
        return 0;
    const auto ratio = m_aspectRatio ? m_aspectRatio(item->image->name) : std::nullopt;
    if (!ratio || *ratio <= 0)
        return 200;
    return std::clamp((m_availableWidth - 32) / *ratio, 150.0, 350.0);
}

double NewFeatureSheetModel::estimatedSheetHeight() const {
    const NewFeatureItem* item = currentItem();
    if (!item || !item->image)
        return 264;
    return currentImageHeight() + 12 + 50 + 110 + 56 + 48;
}

bool NewFeatureSheetModel::forward() {
    if (isLastPage()) {
        close();
        return true;
    }
    ++m_currentPage;
    return false;
}

void NewFeatureSheetModel::back() {
    if (m_currentPage >= 1)
        --m_currentPage;
}

void NewFeatureSheetModel::close() {
    if (m_onDismiss)
        m_onDismiss();
}

} // namespace velisto
