#include "CoreFolder/Preview/PreviewFitting.h"

#include <algorithm>

namespace velisto {

ViewSize aspectFit(ViewSize image, ViewSize bounds) {
    if (!(image.width > 0) || !(image.height > 0))
        return {};
    const double scale = std::min(bounds.width / image.width, bounds.height / image.height);
    return {image.width * scale, image.height * scale};
}

void EditImagePreviewViewModel::setViewSize(ViewSize size) {
    m_viewSize = size;
}

void EditImagePreviewViewModel::fitImage(std::optional<ViewSize> imageSize) {
    if (m_viewSize.isZero())
        return;
    const ViewSize candidate = imageSize ? aspectFit(*imageSize, m_viewSize) : m_convertedSize;
    if (candidate.isZero())
        return;
    m_convertedSize = candidate;
    m_convertedSizeChanged.send();
}

void SelfSizingViewModel::setViewSize(ViewSize size) {
    if (size == m_viewSize)
        return;
    m_viewSize = size;
    m_changed.send();
}

void SelfSizingViewModel::fitImage(std::optional<ViewSize> imageSize) {
    const ViewSize fitted = imageSize ? aspectFit(*imageSize, m_viewSize) : ViewSize{};
    if (fitted == m_convertedSize)
        return;
    m_convertedSize = fitted;
    m_changed.send();
}

void SelfSizingViewModel::layoutChanged(ViewSize newViewSize, std::optional<ViewSize> imageSize) {
    setViewSize(newViewSize);
    fitImage(imageSize.value_or(ViewSize{400, 400}));
    if (!m_hasHeight) {
        m_hasHeight = true;
        m_changed.send();
    }
}

} // namespace velisto
