#pragma once

// The on-canvas control of a drawn mask: turns one finger's touches on the
// preview into brush strokes of the mask's renderer, keeps the renderer's
// brush in step with the brush settings, forwards every new mask image and
// records where the last stroke ended. Main thread only.
//
// A stroke's end runs only for a stroke this control began: a touch that
// only selected the mask, or began outside the medium, ends nothing.
//
// Several controls may share one brush settings object and one renderer
// (an old control going while its successor comes): process-wide ownership
// tables make sure only the control that installed a callback removes it.
//
// On the photo surface a touch on another mask's control asks for its
// selection, and the selected mask paints only from touches that begin
// inside the medium.

#include "CoreFolder/Masks/BrushProperties.h"
#include "CoreFolder/Masks/BrushRenderer.h"
#include "CoreFolder/Masks/MaskTypes.h"
#include "CoreFolder/Masks/ValueBinding.h"

#include <functional>
#include <memory>

namespace velisto {

class DrawMaskControl {
public:
    enum class Surface { declarative, photo };

    DrawMaskControl(std::shared_ptr<Renderer> renderer, ValueBinding<ImageMaskItem::MaskData> data,
                    BrushProperties& brush, Surface surface = Surface::declarative);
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

    // Photo surface: the shared state and a touch on another mask.
    std::function<void()> onSelectRequested;
    bool isActiveMask = true;
    // The medium's size in the touch surface's points (photo surface).
    SizeF mediaSize;
    bool isStrokeInProgress() const { return m_strokeStarted; }
    Surface surface() const { return m_surface; }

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

    Surface m_surface = Surface::declarative;
    std::uint64_t m_token = 0;
    bool m_strokeStarted = false;
    std::shared_ptr<Renderer> m_renderer;
    ValueBinding<ImageMaskItem::MaskData> m_data;
    BrushProperties& m_brush;
    bool m_isSetUp = false;
    bool m_isCleanedUp = false;
};

} // namespace velisto
