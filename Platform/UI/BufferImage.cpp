/*
 * Draws a shared pixel buffer inside a Qt Quick item. The setters and geometry changes only record
 * state, recompute the painted rectangle and ask for an update; updatePaintNode later turns that
 * state into a texture node during the scene-graph sync.
 */
#include "Platform/UI/BufferImage.h"

#include "Platform/UI/PixelBufferImage.h"

#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>

namespace velisto {

BufferImage::BufferImage(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
}

void BufferImage::setBuffer(const PixelBufferHandle& buffer) {
    if (buffer == m_buffer)
        return;
    m_buffer = buffer;
    m_textureDirty = true;
    // Recomputed before bufferChanged, so handlers read a paintedRect that already fits the new
    // sourceSize.
    updatePaintedRect();
    emit bufferChanged();
    update();
}

void BufferImage::setFillMode(FillMode mode) {
    if (mode == m_fillMode)
        return;
    m_fillMode = mode;
    updatePaintedRect();
    emit fillModeChanged();
    update();
}

void BufferImage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    updatePaintedRect();
}

void BufferImage::updatePaintedRect() {
    QRectF rect(0, 0, width(), height());
    const QSizeF source = sourceSize();
    if (!source.isEmpty() && m_fillMode != FillMode::Stretch) {
        const Qt::AspectRatioMode mode =
            m_fillMode == FillMode::PreserveAspectFit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding;
        // A 400x200 source in a 100x100 item becomes 100x50 at (0, 25) when fitted, and 200x100 at
        // (-50, 0) when cropped, so a crop can have a negative origin.
        const QSizeF fitted = source.scaled(rect.size(), mode);
        rect = QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    }
    if (rect == m_paintedRect)
        return;
    m_paintedRect = rect;
    emit paintedRectChanged();
    update();
}

QSGNode* BufferImage::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGSimpleTextureNode*>(oldNode);
    if (m_buffer.isNull() || !window()) {
        // The node owns its texture, so deleting it frees both.
        delete node;
        return nullptr;
    }
    if (!node) {
        node = new QSGSimpleTextureNode;
        node->setOwnsTexture(true);
        // A new node has no texture yet, even when the buffer has not changed since the last one
        // was made.
        m_textureDirty = true;
    }
    if (m_textureDirty) {
        // createTextureFromImage keeps the QImage (and so the shared buffer)
        // until the upload; the buffer is never copied on this side.
        node->setTexture(window()->createTextureFromImage(wrapPixelBuffer(m_buffer.buffer())));
        m_textureDirty = false;
    }
    node->setFiltering(QSGTexture::Linear);
    // Aspect-crop: draw the whole item and sample the middle of the texture.
    const QRectF bounds(0, 0, width(), height());
    if (m_fillMode == FillMode::PreserveAspectCrop && !m_paintedRect.isEmpty()) {
        const QSizeF source = sourceSize();
        // Source pixels per painted unit. For the 400x200 source cropped to 100x100 both are 2, so
        // the sampled part is 200x200 starting at (100, 0).
        const qreal sx = source.width() / m_paintedRect.width();
        const qreal sy = source.height() / m_paintedRect.height();
        node->setRect(bounds);
        node->setSourceRect(
            QRectF(-m_paintedRect.x() * sx, -m_paintedRect.y() * sy, width() * sx, height() * sy));
    } else {
        node->setRect(m_paintedRect);
        node->setSourceRect(QRectF(QPointF(0, 0), sourceSize()));
    }
    return node;
}

} // namespace velisto
