#pragma once

#include "Platform/UI/PixelBufferHandle.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// Shows an engine buffer as a scene-graph texture. The buffer is shared, not
// copied, on the GUI thread: the texture is made from a QImage over the
// buffer's memory during the scene-graph sync (on the render thread where
// Qt runs a threaded render loop). Setting the same buffer again does nothing.
class BufferImage : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velisto::PixelBufferHandle buffer READ buffer WRITE setBuffer NOTIFY bufferChanged)
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    Q_PROPERTY(QSize sourceSize READ sourceSize NOTIFY bufferChanged)
    Q_PROPERTY(QRectF paintedRect READ paintedRect NOTIFY paintedRectChanged)

public:
    enum class FillMode { Stretch, PreserveAspectFit, PreserveAspectCrop };
    Q_ENUM(FillMode)

    explicit BufferImage(QQuickItem* parent = nullptr);

    const PixelBufferHandle& buffer() const { return m_buffer; }
    void setBuffer(const PixelBufferHandle& buffer);
    FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode);
    QSize sourceSize() const { return {m_buffer.width(), m_buffer.height()}; }
    // Where the image is drawn inside the item (for overlays that must line up with it).
    QRectF paintedRect() const { return m_paintedRect; }

signals:
    void bufferChanged();
    void fillModeChanged();
    void paintedRectChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void updatePaintedRect();

    PixelBufferHandle m_buffer;
    FillMode m_fillMode = FillMode::PreserveAspectFit;
    QRectF m_paintedRect;
    bool m_textureDirty = false;
};

} // namespace velisto
