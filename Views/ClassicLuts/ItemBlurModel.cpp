/*
 * Turns a grabbed picture, and a mask for the variable blur, into the image a view draws. Pictures
 * come in through engineImage(), and each setter that changes something ends in rebuild(), which
 * composes the result again from the stored source, mask and settings. The setters can therefore
 * be called in any order.
 */
#include "Views/ClassicLuts/ItemBlurModel.h"

#include "CoreFolder/Masks/VariableBlur.h"
#include "Platform/ImageCore/Filter.h"
#include "Platform/ImageCore/PixelBuffer.h"

#include <cstring>

namespace velisto {

ItemBlurModel::ItemBlurModel(QObject* parent) : QObject(parent) {
    registerVariableBlurFilter();
}

namespace {

// Stores the value and tells whether it differed, so setting a property to its current value
// neither signals nor rebuilds.
template <class T>
bool assign(T& member, T value) {
    if (member == value)
        return false;
    member = value;
    return true;
}

} // namespace

void ItemBlurModel::setRadius(double radius) {
    if (assign(m_radius, radius)) {
        emit configChanged();
        rebuild();
    }
}

void ItemBlurModel::setScale(double scale) {
    if (assign(m_scale, scale)) {
        emit configChanged();
        rebuild();
    }
}

void ItemBlurModel::setVariable(bool variable) {
    if (assign(m_variable, variable)) {
        emit configChanged();
        rebuild();
    }
}

void ItemBlurModel::setMaxSampleCount(int count) {
    if (assign(m_maxSampleCount, count)) {
        emit configChanged();
        rebuild();
    }
}

void ItemBlurModel::setVertical(bool vertical) {
    if (assign(m_vertical, vertical)) {
        emit configChanged();
        rebuild();
    }
}

ImagePtr ItemBlurModel::engineImage(const QImage& picture) {
    if (picture.isNull())
        return nullptr;
    // This format has its bytes in R, G, B, A order on every platform, as the RGBA8 buffer needs,
    // and its premultiplied alpha matches the option given to fromBuffer below.
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, rgba.width(), rgba.height(), ColorSpaceId::SRGB);
    if (!buffer)
        return nullptr;
    // Only the pixels of a row are copied, one row at a time, because the two sides may have
    // different strides: 3 pixels make 12 bytes.
    const std::size_t bytes = static_cast<std::size_t>(rgba.width()) * 4;
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(buffer->row<std::uint8_t>(y), rgba.constScanLine(y), bytes);
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*buffer)),
                             BufferImageOptions{.alphaPremultiplied = true, .opaque = false});
}

void ItemBlurModel::setSource(const QImage& picture) {
    m_source = engineImage(picture);
    rebuild();
}

void ItemBlurModel::setMask(const QImage& mask) {
    m_mask = engineImage(mask);
    rebuild();
}

void ItemBlurModel::rebuild() {
    ImagePtr result;
    if (m_source) {
        const Rect extent = m_source->extent();
        if (m_variable) {
            if (m_mask)
                result = variableBlur(m_source, m_radius * m_scale, m_maxSampleCount, m_vertical, m_mask,
                                      SizeF{extent.width, extent.height}, true);
        } else {
            // Clamping repeats the edge pixels outwards, so the blur doesn't fade to transparent
            // at the borders; cropping then brings the result back to the picture's size. A radius
            // of 10 at scale 2 blurs by 20 pixels.
            auto blurred = m_source->clampedToExtent()->applyingFilter(
                "CIGaussianBlur", FilterInputs{{"inputRadius", m_radius * m_scale}});
            if (blurred && *blurred)
                result = (*blurred)->cropped(extent);
        }
        // A variable blur without a mask, or a filter that gives nothing, shows the picture
        // unblurred.
        if (!result)
            result = m_source;
    }
    const EngineImageHandle handle(result);
    if (handle == m_image)
        return;
    m_image = handle;
    emit imageChanged();
}

} // namespace velisto
