#include "CoreFolder/Masks/DrawMaskControl.h"

#include <map>

namespace velisto {

namespace {

// Object identity -> the token of the control that installed its callback.
std::map<const void*, std::uint64_t>& brushOwners() {
    static std::map<const void*, std::uint64_t> owners;
    return owners;
}
std::map<const void*, std::uint64_t>& rendererOwners() {
    static std::map<const void*, std::uint64_t> owners;
    return owners;
}
std::uint64_t nextToken() {
    static std::uint64_t token = 0;
    return ++token;
}

// Removes an owner's entry; true when it was that owner's.
bool release(std::map<const void*, std::uint64_t>& owners, const void* object, std::uint64_t token) {
    const auto it = owners.find(object);
    if (it == owners.end() || it->second != token)
        return false;
    owners.erase(it);
    return true;
}

} // namespace

DrawMaskControl::DrawMaskControl(std::shared_ptr<Renderer> renderer,
                                 ValueBinding<ImageMaskItem::MaskData> data, BrushProperties& brush,
                                 Surface surface)
    : m_surface(surface), m_token(nextToken()), m_renderer(std::move(renderer)), m_data(std::move(data)),
      m_brush(brush) {}

DrawMaskControl::~DrawMaskControl() {
    tearDown();
}

void DrawMaskControl::setUp() {
    if (m_isSetUp)
        return;
    m_isSetUp = true;
    syncBrush();
    brushOwners()[&m_brush] = m_token;
    m_brush.onPropertiesChanged = [this] { syncBrush(); };
    if (onImageUpdated)
        onImageUpdated(m_renderer->lastMaskImage());
    rendererOwners()[m_renderer.get()] = m_token;
    m_renderer->onImageOutput = [this](const ImagePtr& image) { handleImageOutput(image); };
}

void DrawMaskControl::tearDown() {
    if (!m_isSetUp || m_isCleanedUp)
        return;
    m_isCleanedUp = true;
    if (release(brushOwners(), &m_brush, m_token))
        m_brush.onPropertiesChanged = nullptr;
    if (release(rendererOwners(), m_renderer.get(), m_token))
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
    if (m_surface == Surface::photo) {
        if (!isActiveMask) {
            if (onSelectRequested)
                onSelectRequested();
            return;
        }
        // Until the medium has a size, the whole surface counts as inside.
        const bool known = mediaSize.width > 0 && mediaSize.height > 0;
        const bool inside =
            point.x >= 0 && point.y >= 0 && point.x <= mediaSize.width && point.y <= mediaSize.height;
        if (known && !inside)
            return;
    }
    m_strokeStarted = true;
    m_renderer->beginStroke(point);
    if (onControlStateChanged)
        onControlStateChanged(true);
}

void DrawMaskControl::touchMoved(PointF point) {
    if (!m_strokeStarted)
        return;
    m_renderer->drawStroke(m_renderer->canvasPoint(point));
}

void DrawMaskControl::touchEnded() {
    // Only the end of a stroke this control began: a selecting tap or a
    // touch begun outside the medium moves no dot and reports no end.
    if (!m_strokeStarted)
        return;
    m_strokeStarted = false;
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
