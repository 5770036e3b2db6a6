/*
 * Turns drags measured in points into new windows in track fractions, and the current window into
 * drawable pieces. The first change of a drag stores the window as the anchor, and later changes
 * add the total translation to it, so callers pass the movement since the start and not since the
 * last call. Both kinds of drag share that anchor, and dragEnded must follow to clear it, or the
 * next drag would start from the old window.
 */
#include "Views/MaskEditing/QualifierRangeSlider.h"

#include <algorithm>
#include <cmath>

namespace velisto {

namespace {

// Negative values wrap too: -0.1 gives 0.9, and exactly 1 gives 0.
double fraction(double value) {
    return value - std::floor(value);
}

} // namespace

std::vector<QualifierRangeSlider::Segment> QualifierRangeSlider::segments() const {
    if (!wraps)
        return {{std::clamp(low, 0.0, 1.0), std::clamp(high, 0.0, 1.0)}};
    if (high - low >= 1)
        return {{0, 1}};
    const double a = fraction(low), b = fraction(high);
    if (b >= a)
        return {{a, b}};
    // Past the seam the window splits in two: 0.9...1.1 gives 0.9...1 and 0...0.1.
    return {{a, 1}, {0, b}};
}

QualifierRangeSlider::Handles QualifierRangeSlider::handles(double width) const {
    if (!wraps)
        return {width * std::clamp(low, 0.0, 1.0), width * std::clamp(high, 0.0, 1.0)};
    if (high - low >= wholeTrackWidth)
        return {0, width};
    return {width * fraction(low), width * fraction(high)};
}

QualifierRangeSlider::Window QualifierRangeSlider::startDrag() {
    if (!m_anchor)
        m_anchor = Window{low, high};
    return *m_anchor;
}

void QualifierRangeSlider::handleDragChanged(Handle handle, double translation, double width) {
    if (!(width > 0) || !std::isfinite(translation))
        return;
    const Window anchor = startDrag();
    if (onEditingChanged)
        onEditingChanged(true);
    const double d = translation / width;
    // Each side is raised to its lower bound first and lowered to its upper
    // bound last, so the upper bound wins a conflict.
    if (handle == Handle::low) {
        double next = anchor.low + d;
        const double floorValue = wraps ? anchor.high - 1 : 0.0;
        if (next <= floorValue)
            next = floorValue;
        if (next > anchor.high - minWidth)
            next = anchor.high - minWidth;
        if (onWindowChange)
            onWindowChange(next, anchor.high);
    } else {
        // Anchor 0.2...0.5 with d = -0.4 asks for 0.1 and is held at 0.21 by a minWidth of 0.01.
        double next = anchor.high + d;
        if (next <= anchor.low + minWidth)
            next = anchor.low + minWidth;
        const double ceiling = wraps ? anchor.low + 1 : 1.0;
        if (next > ceiling)
            next = ceiling;
        if (onWindowChange)
            onWindowChange(anchor.low, next);
    }
}

void QualifierRangeSlider::windowDragChanged(double translation, double width) {
    if (!(width > 0) || !std::isfinite(translation))
        return;
    const Window anchor = startDrag();
    if (onEditingChanged)
        onEditingChanged(true);
    double d = translation / width;
    // Limiting the shift keeps the width at the ends: 0.2...0.5 moved by 0.7 stops at 0.7...1.
    if (!wraps) {
        d = std::max(d, -anchor.low);
        d = std::min(d, 1 - anchor.high);
    }
    if (onWindowChange)
        onWindowChange(anchor.low + d, anchor.high + d);
}

void QualifierRangeSlider::dragEnded() {
    // A drag that never changed anything (or was ignored) has no end to report.
    if (!m_anchor)
        return;
    m_anchor.reset();
    if (onEditingChanged)
        onEditingChanged(false);
}

void QualifierRangeSlider::doubleTapped() {
    if (onReset)
        onReset();
}

} // namespace velisto
