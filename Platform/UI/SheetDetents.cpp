#include "Platform/UI/SheetDetents.h"

#include <algorithm>
#include <cmath>

namespace velisto {

SheetDetents::SheetDetents(QObject* parent) : QObject(parent) {}

qreal SheetDetents::resolve(qreal detent, qreal containerHeight) {
    const qreal container = std::max<qreal>(containerHeight, 0);
    const qreal height = detent <= 1 ? detent * container : detent;
    return std::clamp<qreal>(height, 0, container);
}

int SheetDetents::settle(const QList<qreal>& resolvedHeights, qreal height, qreal velocity,
                         bool dismissible) {
    if (resolvedHeights.isEmpty())
        return dismissible ? -1 : 0;
    const qreal projected = height - velocity * kProjectionSeconds;
    const qreal smallest = *std::min_element(resolvedHeights.begin(), resolvedHeights.end());
    if (dismissible && projected < smallest * kDismissShare)
        return -1;
    int best = 0;
    for (int i = 1; i < resolvedHeights.size(); ++i) {
        if (std::abs(resolvedHeights[i] - projected) < std::abs(resolvedHeights[best] - projected))
            best = i;
    }
    return best;
}

void SheetDetents::setDetents(const QList<qreal>& detents) {
    if (detents == m_detents)
        return;
    const qreal before = currentHeight();
    m_detents = detents;
    emit detentsChanged();
    if (m_currentIndex >= m_detents.size())
        setCurrentIndex(std::max<int>(0, m_detents.size() - 1));
    if (currentHeight() != before)
        emit currentHeightChanged();
}

void SheetDetents::setContainerHeight(qreal height) {
    if (height == m_containerHeight)
        return;
    const qreal before = currentHeight();
    m_containerHeight = height;
    emit containerHeightChanged();
    if (currentHeight() != before)
        emit currentHeightChanged();
}

void SheetDetents::setCurrentIndex(int index) {
    index = std::clamp<int>(index, 0, std::max<int>(0, m_detents.size() - 1));
    if (index == m_currentIndex)
        return;
    const qreal before = currentHeight();
    m_currentIndex = index;
    emit currentIndexChanged();
    if (currentHeight() != before)
        emit currentHeightChanged();
}

qreal SheetDetents::currentHeight() const {
    return heightAt(m_currentIndex);
}

qreal SheetDetents::heightAt(int index) const {
    if (index < 0 || index >= m_detents.size())
        return 0;
    return resolve(m_detents[index], m_containerHeight);
}

QList<qreal> SheetDetents::resolvedHeights() const {
    QList<qreal> heights;
    heights.reserve(m_detents.size());
    for (qreal detent : m_detents)
        heights.push_back(resolve(detent, m_containerHeight));
    return heights;
}

int SheetDetents::release(qreal height, qreal velocity, bool dismissible) {
    const int index = settle(resolvedHeights(), height, velocity, dismissible);
    if (index >= 0)
        setCurrentIndex(index);
    return index;
}

} // namespace velisto
