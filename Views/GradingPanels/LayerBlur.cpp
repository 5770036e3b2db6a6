#include "Views/GradingPanels/LayerBlur.h"

#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageCore/RenderContext.h"

#include <cstring>
#include <memory>

namespace velisto {

QImage engineBlurred(const QImage& layer, double sigma) {
    if (layer.isNull() || sigma <= 0)
        return layer;
    const QImage source = layer.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, source.width(), source.height(), ColorSpaceId::SRGB);
    if (!buffer)
        return layer;
    const auto rowBytes = static_cast<std::size_t>(source.width()) * 4;
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(buffer->data() + y * buffer->rowBytes(), source.constScanLine(y), rowBytes);
    const ImagePtr image = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*buffer)));
    const auto blurred =
        FilterRegistry::shared().apply("CIGaussianBlur", {{"inputImage", image}, {"inputRadius", sigma}});
    if (!blurred || !*blurred)
        return layer;
    // Buffers hold their top row first, as QImage does.
    // Small layers, rarely made (they are cached): one thread is plenty.
    RenderContext context(RenderContextOptions{.threadCount = 1});
    auto rendered = context.render(*blurred, Rect{0, 0, double(source.width()), double(source.height())},
                                   PixelFormat::RGBA8, ColorSpaceId::SRGB);
    if (!rendered)
        return layer;
    QImage result(source.size(), QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < result.height(); ++y)
        std::memcpy(result.scanLine(y), rendered->data() + y * rendered->rowBytes(), rowBytes);
    result.setDevicePixelRatio(layer.devicePixelRatio());
    return result;
}

} // namespace velisto
