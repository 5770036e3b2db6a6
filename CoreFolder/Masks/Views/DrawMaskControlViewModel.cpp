/*
 * Sits between the brush mask control and the view: touches are handed down to DrawMaskControl,
 * and its callbacks come back as signals or as a new strokes handle. The dot and the draw list are
 * worked out on every call from the stored last position and the shared state, so neither is
 * cached. Stroke visibility is cached in m_showsStrokes, so code that changes one of its inputs
 * has to call updateShowsStrokes afterwards.
 */
#include "CoreFolder/Masks/Views/DrawMaskControlViewModel.h"

#include "CoreFolder/Masks/MaskControlRules.h"

namespace velisto {

DrawMaskControlViewModel::DrawMaskControlViewModel(std::shared_ptr<Renderer> renderer,
                                                   ValueBinding<ImageMaskItem::MaskData> data,
                                                   BrushProperties& brush, QObject* parent)
    : DrawMaskControlViewModel(std::move(renderer), std::move(data), brush,
                               DrawMaskControl::Surface::declarative, parent) {}

// m_data is declared before m_control, so it copies the binding before the next initialiser moves
// it away. Reordering those two members would make the copy come from a moved-from binding.
DrawMaskControlViewModel::DrawMaskControlViewModel(std::shared_ptr<Renderer> renderer,
                                                   ValueBinding<ImageMaskItem::MaskData> data,
                                                   BrushProperties& brush, DrawMaskControl::Surface surface,
                                                   QObject* parent)
    : MaskControlFace(parent), m_data(data),
      m_control(std::make_unique<DrawMaskControl>(std::move(renderer), std::move(data), brush, surface)) {
    m_control->onControlStateChanged = [this](bool drawing) { emit controlStateChanged(drawing); };
    m_control->onDragUpdate = [this] { emit dragUpdated(); };
    m_control->onStrokeRendered = [this] { emit strokeRendered(); };
    m_control->onStrokeCommitted = [this] { emit strokeCommitted(); };
    // The image just published is the renderer's current bitmap: show those
    // pixels (shared, not copied).
    m_control->onImageUpdated = [this](const ImagePtr& image) {
        // A null image yields a handle built from nullptr, so the old strokes are dropped instead
        // of staying on show.
        PixelBufferHandle strokes(image ? m_control->renderer().currentBitmap() : nullptr);
        if (strokes == m_strokes)
            return;
        m_strokes = std::move(strokes);
        emit strokesChanged();
    };
    m_showsStrokes = m_control->showsStrokes();
}

// The argument is the state before the change. setSharedState has already stored the new one, so
// it is read through sharedState().
void DrawMaskControlViewModel::sharedStateChanged(const MaskDrawing::ControlState&) {
    const MaskDrawing::ControlState& state = sharedState();
    const SizeF size = state.mediaSize();
    m_control->isActiveMask = state.isActiveMask;
    m_control->mediaSize = size;
    m_control->boundsChanged(size);
    updateShowsStrokes();
}

PointF DrawMaskControlViewModel::dot() const {
    return MaskDrawing::drawMaskDotPosition(m_data.get().points.lastPos, sharedState().mediaSize());
}

MaskDrawing::DrawList DrawMaskControlViewModel::drawList() const {
    return MaskDrawing::drawControl(sharedState(), m_data.get().points.lastPos,
                                    m_data.get().settings.visibility);
}

bool DrawMaskControlViewModel::isHandleHit(PointF point) const {
    return DrawMaskRules::isHandleHit(dot(), point);
}

bool DrawMaskControlViewModel::acceptsTouch(PointF point) const {
    return DrawMaskRules::acceptsTouch(dot(), point, sharedState().isActiveMask, sharedState().mediaSize());
}

// On the declarative surface the control's answer stands alone; on the photo surface it can only
// be narrowed. An active additive mask with the overlay hidden, for instance, ends up false even
// when the control says true.
void DrawMaskControlViewModel::updateShowsStrokes() {
    bool shows = m_control->showsStrokes();
    if (m_control->surface() == DrawMaskControl::Surface::photo) {
        // The painted mask shows for the selected, added mask without a
        // combined fill while the overlay shows.
        const MaskDrawing::ControlState& s = sharedState();
        shows =
            shows && !s.isCompositeFillActive && s.isActiveMask && !s.isSubtractiveMask && !s.isOverlayHidden;
    }
    if (shows == m_showsStrokes)
        return;
    m_showsStrokes = shows;
    emit showsStrokesChanged();
}

// The redraw does not depend on the strokes flag, because drawList also reads the stored
// visibility and may differ while the flag stays the same.
void DrawMaskControlViewModel::storedDataChanged() {
    updateShowsStrokes();
    redraw();
}

void DrawMaskControlViewModel::appear() {
    m_control->setUp();
}

// The teardown comes first because updateShowsStrokes asks the control for its current answer.
void DrawMaskControlViewModel::disappear() {
    m_control->tearDown();
    updateShowsStrokes();
}

void DrawMaskControlViewModel::touchBegan(double x, double y) {
    m_control->touchBegan({x, y});
}

void DrawMaskControlViewModel::touchMoved(double x, double y) {
    m_control->touchMoved({x, y});
}

void DrawMaskControlViewModel::touchEnded() {
    m_control->touchEnded();
}

void DrawMaskControlViewModel::boundsChanged(double width, double height) {
    m_control->boundsChanged({width, height});
}

} // namespace velisto
