/*
 * Works out the height of the tool area from the layout, the screen height and the drag offset.
 * While ready, each change of these also refreshes a cached height; while not ready, a positive
 * cached height is shown instead of the live one.
 */
#include "Features/VideoDetails/ClassicEditor/ClassicToolArea.h"

#include <algorithm>

namespace velisto {

namespace {

double clampedOffset(double offset) {
    return std::clamp(offset, ClassicToolArea::kMinDragOffset, ClassicToolArea::kMaxDragOffset);
}

} // namespace

// A positive offset shrinks the area: at height 1000 and offset 50, regular and masks give 350,
// while filters ignores the offset and gives 200. Regular may go below zero here; frameHeight()
// cuts that off.
double ClassicToolArea::bottomHeight(Layout layout, double screenHeight, double dragOffset) {
    switch (layout) {
    case Layout::regular:
        return 0.4 * screenHeight - dragOffset;
    case Layout::filters:
        return std::clamp(0.2 * screenHeight, 150.0, 250.0);
    case Layout::fullscreen:
        return 0;
    case Layout::masks:
        return std::max(0.4 * screenHeight - dragOffset, 0.0);
    }
    return 0;
}

ClassicToolArea::ClassicToolArea(double storedDragOffset) : m_dragOffset(clampedOffset(storedDragOffset)) {}

double ClassicToolArea::displayedBottomHeight() const {
    if (m_ready || !(m_cachedBottomHeight > 0))
        return bottomHeight();
    return m_cachedBottomHeight;
}

double ClassicToolArea::frameHeight() const {
    return std::max(displayedBottomHeight(), 0.0);
}

bool ClassicToolArea::handleVisible() const {
    return m_layout == Layout::regular || m_layout == Layout::masks;
}

// Tells whether the stored value changed. A height of -20 is stored as 0, so with 0 already cached
// the result is false.
bool ClassicToolArea::refreshCache() {
    const double height = bottomHeight();
    if (height == m_cachedBottomHeight)
        return false;
    const double cached = std::max(height, 0.0);
    const bool changed = cached != m_cachedBottomHeight;
    m_cachedBottomHeight = cached;
    return changed;
}

// Fills the cache even while not ready, unlike the setters.
bool ClassicToolArea::appeared() {
    return refreshCache();
}

bool ClassicToolArea::setLayout(Layout layout) {
    if (layout == m_layout)
        return false;
    m_layout = layout;
    // Not ready: the cache keeps the last settled height.
    if (m_ready)
        refreshCache();
    return true;
}

bool ClassicToolArea::setReady(bool ready) {
    if (ready == m_ready)
        return false;
    m_ready = ready;
    if (ready)
        refreshCache();
    return true;
}

bool ClassicToolArea::setScreenHeight(double height) {
    if (height == m_screenHeight)
        return false;
    m_screenHeight = height;
    if (m_ready)
        refreshCache();
    return true;
}

bool ClassicToolArea::setDragOffset(double offset) {
    offset = clampedOffset(offset);
    if (offset == m_dragOffset)
        return false;
    m_dragOffset = offset;
    if (m_ready)
        refreshCache();
    return true;
}

void ClassicToolArea::dragBegan() {
    m_dragStartOffset = m_dragOffset;
    m_dragging = true;
}

// The translation counts from the drag's start, so it is added to the start offset: from 20,
// translations of 30 and then 40 give 50 and 60, within the limits. A missing begin is made up for
// here.
bool ClassicToolArea::dragChanged(double translation) {
    if (!m_dragging)
        dragBegan();
    return setDragOffset(m_dragStartOffset + translation);
}

double ClassicToolArea::dragEnded() {
    m_dragging = false;
    return m_dragOffset;
}

// Ends the drag too, so a later dragChanged() starts afresh from the reset offset.
double ClassicToolArea::doubleTapped() {
    m_dragging = false;
    setDragOffset(0);
    return m_dragOffset;
}

} // namespace velisto
