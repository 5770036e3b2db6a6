#pragma once

// The sizing models of the preview views: the editor's still preview and
// the self-sizing image view of the LUT export preview. Plain observable
// models; the QML views of the editor screen bind to them.
//
// Main thread only.

#include "TuCommon/Signal.h"
#include "TuCommon/ViewGeometry.h"

#include <optional>

namespace velisto {

// The largest rectangle of `image`'s aspect ratio inside `bounds` (at the
// origin); 0 x 0 for an image without area.
ViewSize aspectFit(ViewSize image, ViewSize bounds);

// The still preview's sizes: the preview on screen and the image fitted into it.
class EditImagePreviewViewModel {
public:
    ViewSize viewSize() const { return m_viewSize; }
    void setViewSize(ViewSize size);
    ViewSize convertedSize() const { return m_convertedSize; }

    // Nothing before the preview has a size. With an image size the image
    // is fitted into the preview; without one the current fit is announced
    // again. A 0 x 0 result is not stored. Every stored value is announced,
    // also an unchanged one, so the overlays re-lay out.
    void fitImage(std::optional<ViewSize> imageSize);

    [[nodiscard]] Subscription onConvertedSizeChange(std::function<void()> callback) const {
        return m_convertedSizeChanged.connect([callback = std::move(callback)] { callback(); });
    }

private:
    ViewSize m_viewSize;
    ViewSize m_convertedSize;
    mutable Signal<> m_convertedSizeChanged;
};

// The self-sizing image view's sizes; writes of equal values announce nothing.
class SelfSizingViewModel {
public:
    ViewSize viewSize() const { return m_viewSize; }
    void setViewSize(ViewSize size);
    ViewSize convertedSize() const { return m_convertedSize; }

    // The image fitted into viewSize; 0 x 0 without an image.
    void fitImage(std::optional<ViewSize> imageSize);
    // The view's first layout: a missing image is fitted as a 400 x 400 square.
    void layoutChanged(ViewSize newViewSize, std::optional<ViewSize> imageSize);
    bool hasHeight() const { return m_hasHeight; }

    [[nodiscard]] Subscription onChange(std::function<void()> callback) const {
        return m_changed.connect([callback = std::move(callback)] { callback(); });
    }

private:
    ViewSize m_viewSize;
    ViewSize m_convertedSize;
    bool m_hasHeight = false;
    mutable Signal<> m_changed;
};

} // namespace velisto
