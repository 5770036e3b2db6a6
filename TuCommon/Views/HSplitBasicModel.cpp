#include "TuCommon/Views/HSplitBasicModel.h"

#include <algorithm>

namespace velisto {

void HSplitBasicModel::setMaxWidth(double width) {
    if (width == m_maxWidth)
        return;
    m_maxWidth = width;
    emit changed();
}

void HSplitBasicModel::dragChanged(double translationX) {
    if (m_maxWidth <= 0)
        return; // nothing measured yet: the fraction would divide by zero
    if (!m_startLocationX)
        m_startLocationX = m_locationX;
    const double half = m_maxWidth / 2;
    const double x = std::clamp(*m_startLocationX + translationX, -half, half);
    m_cursorPct = 0.5 - x / m_maxWidth;
    m_locationX = x;
    emit changed();
}

void HSplitBasicModel::dragEnded() {
    if (!m_startLocationX)
        return;
    m_startLocationX.reset();
    emit changed();
}

} // namespace velisto
