#pragma once

// The on-canvas control of a drawn mask: turns one finger's touches on the
// preview into brush strokes of the mask's renderer, keeps the renderer's
// brush in step with the brush settings, forwards every new mask image and
// records where the last stroke ended. Main thread only.

#include "CoreFolder/Masks/BrushProperties.h"
#include "CoreFolder/Masks/BrushRenderer.h"
#include "CoreFolder/Masks/MaskTypes.h"
#include "CoreFolder/Masks/ValueBinding.h"

#include <functional>
#include <memory>

namespace velisto {

class DrawMaskControl {
public:
    DrawMaskControl(std::shared_ptr<Renderer> renderer, ValueBinding<ImageMaskItem::MaskData> data,
                    BrushProperties& brush);
    ~DrawMaskControl();

    std::function<void(const ImagePtr&)> onImageOutput;
    std::function<void(bool)> onControlStateChanged;
    std::function<void()> onDragUpdate;
    std::function<void()> onStrokeRendered;
    std::function<void()> onStrokeCommitted;
    // Each new mask image for the strokes overlay.
    std::function<void(const ImagePtr&)> onImageUpdated;

    // First appearance: brush in step, callbacks installed, current image shown.
    void setUp();
    // Disappearance: callbacks removed, the strokes overlay hidden for good.
    void tearDown();

    // Touch positions in the touch surface's points (origin top-left).
    void touchBegan(PointF point);
    void touchMoved(PointF point);
    // A lift or a cancel.
    void touchEnded();
    void boundsChanged(SizeF size);

    // The strokes are shown only for a fully visible mask; drawing works anyway.
    bool showsStrokes() const;
    Renderer& renderer() { return *m_renderer; }

private:
    void syncBrush();
    void handleImageOutput(const ImagePtr& image);

    std::shared_ptr<Renderer> m_renderer;
    ValueBinding<ImageMaskItem::MaskData> m_data;
    BrushProperties& m_brush;
    bool m_isSetUp = false;
    bool m_isCleanedUp = false;
};

} // namespace velisto
