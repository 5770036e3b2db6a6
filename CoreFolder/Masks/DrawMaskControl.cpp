#include "CoreFolder/Masks/DrawMaskControl.h"

namespace velisto {

DrawMaskControl::DrawMaskControl(std::shared_ptr<Renderer> renderer,
                                 ValueBinding<ImageMaskItem::MaskData> data, BrushProperties& brush)
    : m_renderer(std::move(renderer)), m_data(std::move(data)), m_brush(brush) {}

DrawMaskControl::~DrawMaskControl() {
    tearDown();
}

void DrawMaskControl::setUp() {
    if (m_isSetUp)
        return;
    m_isSetUp = true;
    syncBrush();
    m_brush.onPropertiesChanged = [this] { syncBrush(); };
    if (onImageUpdated)
        onImageUpdated(m_renderer->lastMaskImage());
    m_renderer->onImageOutput = [this](const ImagePtr& image) { handleImageOutput(image); };
}

void DrawMaskControl::tearDown() {
    if (!m_isSetUp || m_isCleanedUp)
        return;
    m_isCleanedUp = true;
    m_brush.onPropertiesChanged = nullptr;
    m_renderer->onImageOutput = nullptr;
}

void DrawMaskControl::syncBrush() {
    m_renderer->setBrushSize(m_brush.brushSize());
    m_renderer->setBrushOpacity(m_brush.brushOpacity());
    m_renderer->setBrushSoftness(m_brush.brushSoftness());
    m_renderer->setEraseMode(m_brush.isEraseMode());
}

void DrawMaskControl::handleImageOutput(const ImagePtr& image) {
    if (image) {
        if (onImageUpdated && !m_isCleanedUp)
            onImageUpdated(image);
        if (m_renderer->isStrokeActive() && onDragUpdate)
            onDragUpdate();
    }
    if (onImageOutput)
        onImageOutput(image);
}

void DrawMaskControl::touchBegan(PointF point) {
    m_renderer->beginStroke(point);
    if (onControlStateChanged)
        onControlStateChanged(true);
}

void DrawMaskControl::touchMoved(PointF point) {
    m_renderer->drawStroke(m_renderer->canvasPoint(point));
}

void DrawMaskControl::touchEnded() {
    // Stored as a fraction of the canvas, so it reads the same at any view
    // size; a stroke without a point keeps the old position.
    std::optional<PointF> lastPos;
    const SizeF canvas = m_renderer->canvasSize();
    if (const auto end = m_renderer->previousLocation(); end && canvas.width > 0 && canvas.height > 0)
        lastPos = PointF{end->x / canvas.width, end->y / canvas.height};
    m_renderer->endStroke(
        [this, lastPos] {
            if (lastPos) {
                ImageMaskItem::MaskData data = m_data.get();
                data.points.lastPos = *lastPos;
                m_data.set(data);
            }
            if (onStrokeRendered)
                onStrokeRendered();
        },
        [this] {
            if (onStrokeCommitted)
                onStrokeCommitted();
            // The one end of the stroke, once it is in the mask: the history
            // records a step per end.
            if (onControlStateChanged)
                onControlStateChanged(false);
        });
}

void DrawMaskControl::boundsChanged(SizeF size) {
    m_renderer->setViewBounds(size);
}

bool DrawMaskControl::showsStrokes() const {
    return !m_isCleanedUp && m_data.get().settings.visibility == MaskVisibility::full;
}

} // namespace velisto
