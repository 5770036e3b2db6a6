#pragma once

#include "Platform/ImageCore/PixelBuffer.h"

#include <QMetaType>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

// A finished engine buffer as a QML value: view models expose render results
// and thumbnails as properties of this type and BufferImage shows them. It
// shares the buffer (no pixels are copied); two handles are equal when they
// share the same buffer.
class PixelBufferHandle {
    Q_GADGET
    QML_VALUE_TYPE(pixelBuffer)
    Q_PROPERTY(bool isNull READ isNull)
    Q_PROPERTY(int width READ width)
    Q_PROPERTY(int height READ height)

public:
    PixelBufferHandle() = default;
    PixelBufferHandle(std::shared_ptr<const PixelBuffer> buffer) : m_buffer(std::move(buffer)) {}

    const std::shared_ptr<const PixelBuffer>& buffer() const { return m_buffer; }
    bool isNull() const { return !m_buffer || m_buffer->empty(); }
    int width() const { return m_buffer ? m_buffer->width() : 0; }
    int height() const { return m_buffer ? m_buffer->height() : 0; }

    bool operator==(const PixelBufferHandle&) const = default;

private:
    std::shared_ptr<const PixelBuffer> m_buffer;
};

} // namespace velisto

Q_DECLARE_METATYPE(velisto::PixelBufferHandle)
