#pragma once

#include "CoreFolder/Editor/EditorMediaTypes.h"

namespace velisto {

// The height of the classic editor's tool area and its drag handle: one
// owner of the screen height, the layout, the handle's offset and the
// height cached while the medium loads.
//
// With H the screen's main column height and D the handle's offset:
// regular 0.4·H − D (the frame takes max(…, 0)), filters 0.2·H limited to
// [150, 250], fullscreen 0, masks max(0.4·H − D, 0). While the medium is
// not ready the displayed height is the cached one (when above 0), so the
// tool area keeps its last settled height while a new medium loads. The
// cache is refreshed, to max(height, 0), on appearance, when the medium
// turns ready and on every change of the layout, the screen height or the
// offset while ready.
//
// The handle moves the offset by the drag's translation from where the
// drag began (not added again on every change event), limited to
// [−100, 150]; dragging down makes the tool area smaller. Plain C++, main
// thread.
class ClassicToolArea {
public:
    using Layout = EditorLayoutType;

    static constexpr double kMinDragOffset = -100;
    static constexpr double kMaxDragOffset = 150;

    // The height the tool area should have; may be negative in `regular`.
    static double bottomHeight(Layout layout, double screenHeight, double dragOffset);

    explicit ClassicToolArea(double storedDragOffset = 0);

    Layout layout() const { return m_layout; }
    bool ready() const { return m_ready; }
    double screenHeight() const { return m_screenHeight; }
    double dragOffset() const { return m_dragOffset; }
    double cachedBottomHeight() const { return m_cachedBottomHeight; }
    double bottomHeight() const { return bottomHeight(m_layout, m_screenHeight, m_dragOffset); }
    double displayedBottomHeight() const;
    // The frame of the tool area: never negative.
    double frameHeight() const;
    // The handle shows in `regular` and `masks` only.
    bool handleVisible() const;

    // Each returns whether anything shown changed.
    bool appeared();
    bool setLayout(Layout layout);
    bool setReady(bool ready);
    bool setScreenHeight(double height);

    void dragBegan();
    // The drag's vertical translation since it began.
    bool dragChanged(double translation);
    // The offset to remember.
    double dragEnded();
    // Back to the default size; the offset to remember (0).
    double doubleTapped();

private:
    bool refreshCache();
    bool setDragOffset(double offset);

    Layout m_layout = Layout::regular;
    bool m_ready = false;
    double m_screenHeight = 0;
    double m_dragOffset = 0;
    double m_dragStartOffset = 0;
    bool m_dragging = false;
    double m_cachedBottomHeight = 0;
};

} // namespace velisto
