#include "CoreFolder/Masks/Views/DrawMaskControlViewModel.h"

namespace velisto {

DrawMaskControlViewModel::DrawMaskControlViewModel(std::shared_ptr<Renderer> renderer,
                                                   ValueBinding<ImageMaskItem::MaskData> data,
                                                   BrushProperties& brush, QObject* parent)
    : QObject(parent),
      m_control(std::make_unique<DrawMaskControl>(std::move(renderer), std::move(data), brush)) {
    m_control->onControlStateChanged = [this](bool drawing) { emit controlStateChanged(drawing); };
    m_control->onDragUpdate = [this] { emit dragUpdated(); };
    m_control->onStrokeRendered = [this] { emit strokeRendered(); };
    m_control->onStrokeCommitted = [this] { emit strokeCommitted(); };
    // The image just published is the renderer's current bitmap: show those
    // pixels (shared, not copied).
    m_control->onImageUpdated = [this](const ImagePtr& image) {
        PixelBufferHandle strokes(image ? m_control->renderer().currentBitmap() : nullptr);
        if (strokes == m_strokes)
            return;
        m_strokes = std::move(strokes);
        emit strokesChanged();
    };
    m_showsStrokes = m_control->showsStrokes();
}

void DrawMaskControlViewModel::updateShowsStrokes() {
    const bool shows = m_control->showsStrokes();
    if (shows == m_showsStrokes)
        return;
    m_showsStrokes = shows;
    emit showsStrokesChanged();
}

void DrawMaskControlViewModel::storedDataChanged() {
    updateShowsStrokes();
}

void DrawMaskControlViewModel::appear() {
    m_control->setUp();
}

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
