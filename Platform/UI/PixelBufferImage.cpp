#include "Platform/UI/PixelBufferImage.h"

#include <QSysInfo>

#include <algorithm>
#include <cstdint>

namespace velisto {

namespace {

struct SharedBuffer {
    std::shared_ptr<const PixelBuffer> buffer;
};

void releaseSharedBuffer(void* info) {
    std::unique_ptr<SharedBuffer>(static_cast<SharedBuffer*>(info));
}

QImage::Format packedImageFormat(PixelFormat format) {
    switch (format) {
    case PixelFormat::RGBA8:
        return QImage::Format_RGBA8888;
    case PixelFormat::BGRA8:
        // Bytes B, G, R, A in memory are one native 0xAARRGGBB word on a
        // little-endian machine.
        return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? QImage::Format_ARGB32 : QImage::Format_Invalid;
    case PixelFormat::RGBA16:
        return QImage::Format_RGBA64;
    case PixelFormat::RGBAHalf:
        return QImage::Format_RGBA16FPx4;
    case PixelFormat::RGBAFloat:
        return QImage::Format_RGBA32FPx4;
    case PixelFormat::NV12:
    case PixelFormat::P010:
        break;
    }
    return QImage::Format_Invalid;
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// BT.709, video range: Y 16..235, Cb/Cr 16..240 (scaled by 4 for 10 bits).
QImage convertYuv(const PixelBuffer& buffer) {
    QImage image(buffer.width(), buffer.height(), QImage::Format_RGBA8888);
    const bool tenBit = buffer.format() == PixelFormat::P010;
    const float maxCode = tenBit ? 1023.0f : 255.0f;
    const float scale = maxCode / 255.0f;
    auto sample = [&](int plane, int x, int y) -> float {
        if (tenBit)
            return static_cast<float>(buffer.row<std::uint16_t>(y, plane)[x] >> 6);
        return static_cast<float>(buffer.row<std::uint8_t>(y, plane)[x]);
    };
    for (int y = 0; y < buffer.height(); ++y) {
        auto* out = image.scanLine(y);
        for (int x = 0; x < buffer.width(); ++x) {
            const float luma = (sample(0, x, y) - 16.0f * scale) / (219.0f * scale);
            const float cb = (sample(1, (x / 2) * 2, y / 2) - 128.0f * scale) / (224.0f * scale);
            const float cr = (sample(1, (x / 2) * 2 + 1, y / 2) - 128.0f * scale) / (224.0f * scale);
            out[4 * x + 0] = toByte(luma + 1.5748f * cr);
            out[4 * x + 1] = toByte(luma - 0.1873f * cb - 0.4681f * cr);
            out[4 * x + 2] = toByte(luma + 1.8556f * cb);
            out[4 * x + 3] = 255;
        }
    }
    return image;
}

} // namespace

QImage wrapPixelBuffer(std::shared_ptr<const PixelBuffer> buffer) {
    if (!buffer || buffer->empty())
        return {};
    const QImage::Format format = packedImageFormat(buffer->format());
    if (format == QImage::Format_Invalid)
        return convertYuv(*buffer);
    const PixelBuffer& pixels = *buffer;
    auto info = std::make_unique<SharedBuffer>(SharedBuffer{std::move(buffer)});
    QImage image(reinterpret_cast<const uchar*>(pixels.data()), pixels.width(), pixels.height(),
                 static_cast<qsizetype>(pixels.rowBytes()), format, &releaseSharedBuffer, info.get());
    info.release(); // now owned by the image's cleanup function
    return image;
}

} // namespace velisto
