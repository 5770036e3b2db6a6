#pragma once

#include "Platform/ImageCore/Image.h"

#include <QMetaType>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velisto {

// An engine image (an immutable recipe) as a QML value, so view models can
// hand images to the preview views. It shares the image; two handles are
// equal when they share the same image.
class EngineImageHandle {
    Q_GADGET
    QML_VALUE_TYPE(engineImage)
    Q_PROPERTY(bool isNull READ isNull)
    Q_PROPERTY(double width READ width)
    Q_PROPERTY(double height READ height)

public:
    EngineImageHandle() = default;
    EngineImageHandle(ImagePtr image) : m_image(std::move(image)) {}

    const ImagePtr& image() const { return m_image; }
    bool isNull() const { return !m_image; }
    // The extent's size; 0 for no image or an empty or infinite extent.
    double width() const { return size() ? size()->width() : 0; }
    double height() const { return size() ? size()->height() : 0; }
    // The extent's size when the image has a finite, non-empty one.
    std::optional<QSizeF> size() const;

    bool operator==(const EngineImageHandle&) const = default;

private:
    ImagePtr m_image;
};

inline std::optional<QSizeF> EngineImageHandle::size() const {
    if (!m_image || !m_image->extent().isFinite())
        return std::nullopt;
    const Rect extent = m_image->extent();
    return QSizeF(extent.width, extent.height);
}

} // namespace velisto

Q_DECLARE_METATYPE(velisto::EngineImageHandle)
