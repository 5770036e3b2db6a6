#include "Platform/ImageCore/PixelConversion.h"
#include "Platform/ImageCore/detail/PixelStage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace velisto {

namespace {

struct YuvMatrix {
    float kr, kb;
};

YuvMatrix yuvMatrix(ColorSpaceId space) {
    if (colorSpacePrimaries(space) == Primaries::Rec2020)
        return {0.2627f, 0.0593f};
    return {0.2126f, 0.0722f};
}

// Video-range scale of a sample of `bits` bits as a fraction of full scale.
struct VideoRange {
    float yOffset, yScale, cOffset, cScale, maxCode;
};
VideoRange videoRange(int bits) {
    const float k = static_cast<float>(1 << (bits - 8));
    return {16 * k, 219 * k, 128 * k, 224 * k, static_cast<float>((1 << bits) - 1)};
}

inline float clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
} // NaN -> 0

void readPacked(const PixelBuffer& b, int x, int y, int w, float* out) {
    switch (b.format()) {
    case PixelFormat::RGBA8: {
        const std::uint8_t* p = b.row<std::uint8_t>(y) + 4 * x;
        for (int i = 0; i < 4 * w; ++i)
            out[i] = p[i] / 255.0f;
        break;
    }
    case PixelFormat::BGRA8: {
        const std::uint8_t* p = b.row<std::uint8_t>(y) + 4 * x;
        for (int i = 0; i < w; ++i) {
            out[4 * i] = p[4 * i + 2] / 255.0f;
            out[4 * i + 1] = p[4 * i + 1] / 255.0f;
            out[4 * i + 2] = p[4 * i] / 255.0f;
            out[4 * i + 3] = p[4 * i + 3] / 255.0f;
        }
        break;
    }
    case PixelFormat::RGBA16: {
        const std::uint16_t* p = b.row<std::uint16_t>(y) + 4 * x;
        for (int i = 0; i < 4 * w; ++i)
            out[i] = p[i] / 65535.0f;
        break;
    }
    case PixelFormat::RGBAHalf: {
        const std::uint16_t* p = b.row<std::uint16_t>(y) + 4 * x;
        for (int i = 0; i < 4 * w; ++i)
            out[i] = halfToFloat(p[i]);
        break;
    }
    case PixelFormat::RGBAFloat:
        std::memcpy(out, b.row<float>(y) + 4 * x, sizeof(float) * 4 * w);
        break;
    default:
        break;
    }
}

// Clamped, rounded 16-bit codes (NaN to 0). The clamped code fits an int32,
// whose conversion vectorises where the unsigned one does not.
VELISTO_VECTOR_CLONES void writeCodes16(std::uint16_t* __restrict out, const float* __restrict in,
                                        int count) {
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<std::uint16_t>(static_cast<std::int32_t>(clamp01(in[i]) * 65535.0f + 0.5f));
}

void writePacked(PixelBuffer& b, int x, int y, int w, const float* in) {
    switch (b.format()) {
    case PixelFormat::RGBA8: {
        std::uint8_t* p = b.row<std::uint8_t>(y) + 4 * x;
        for (int i = 0; i < 4 * w; ++i)
            p[i] = static_cast<std::uint8_t>(clamp01(in[i]) * 255.0f + 0.5f);
        break;
    }
    case PixelFormat::BGRA8: {
        std::uint8_t* p = b.row<std::uint8_t>(y) + 4 * x;
        for (int i = 0; i < w; ++i) {
            p[4 * i + 2] = static_cast<std::uint8_t>(clamp01(in[4 * i]) * 255.0f + 0.5f);
            p[4 * i + 1] = static_cast<std::uint8_t>(clamp01(in[4 * i + 1]) * 255.0f + 0.5f);
            p[4 * i] = static_cast<std::uint8_t>(clamp01(in[4 * i + 2]) * 255.0f + 0.5f);
            p[4 * i + 3] = static_cast<std::uint8_t>(clamp01(in[4 * i + 3]) * 255.0f + 0.5f);
        }
        break;
    }
    case PixelFormat::RGBA16:
        writeCodes16(b.row<std::uint16_t>(y) + 4 * x, in, 4 * w);
        break;
    case PixelFormat::RGBAHalf: {
        std::uint16_t* p = b.row<std::uint16_t>(y) + 4 * x;
        for (int i = 0; i < 4 * w; ++i)
            p[i] = floatToHalf(in[i]);
        break;
    }
    case PixelFormat::RGBAFloat:
        std::memcpy(b.row<float>(y) + 4 * x, in, sizeof(float) * 4 * w);
        break;
    default:
        break;
    }
}

template <class T>
void readYuv(const PixelBuffer& b, int x, int y, int w, int h, float* rgba, std::ptrdiff_t stride, int bits,
             int shift) {
    const YuvMatrix m = yuvMatrix(b.colorSpace());
    const VideoRange r = videoRange(bits);
    const float kg = 1 - m.kr - m.kb;
    for (int j = 0; j < h; ++j) {
        const T* luma = b.row<T>(y + j, 0);
        const T* chroma = b.row<T>((y + j) / 2, 1);
        float* out = rgba + j * stride;
        for (int i = 0; i < w; ++i) {
            const int px = x + i;
            const float yy = ((luma[px] >> shift) - r.yOffset) / r.yScale;
            const float cb = ((chroma[2 * (px / 2)] >> shift) - r.cOffset) / r.cScale;
            const float cr = ((chroma[2 * (px / 2) + 1] >> shift) - r.cOffset) / r.cScale;
            const float red = yy + 2 * (1 - m.kr) * cr;
            const float blue = yy + 2 * (1 - m.kb) * cb;
            const float green = (yy - m.kr * red - m.kb * blue) / kg;
            out[4 * i] = red;
            out[4 * i + 1] = green;
            out[4 * i + 2] = blue;
            out[4 * i + 3] = 1;
        }
    }
}

template <class T>
void writeYuv(PixelBuffer& b, int x, int y, int w, int h, const float* rgba, std::ptrdiff_t stride, int bits,
              int shift) {
    const YuvMatrix m = yuvMatrix(b.colorSpace());
    const VideoRange r = videoRange(bits);
    const float kg = 1 - m.kr - m.kb;
    auto code = [&](float v) {
        return static_cast<T>(static_cast<unsigned>(std::clamp(v, 0.0f, r.maxCode) + 0.5f) << shift);
    };
    auto luma = [&](const float* p) {
        return m.kr * clamp01(p[0]) + kg * clamp01(p[1]) + m.kb * clamp01(p[2]);
    };
    for (int j = 0; j < h; ++j) {
        T* row = b.row<T>(y + j, 0);
        const float* in = rgba + j * stride;
        for (int i = 0; i < w; ++i)
            row[x + i] = code(r.yOffset + r.yScale * luma(in + 4 * i));
    }
    // Chroma of every 2 x 2 block touched; samples outside the block come from
    // the buffer when the block is cut by the edge of what was written.
    const int cx0 = x / 2, cx1 = (x + w - 1) / 2, cy0 = y / 2, cy1 = (y + h - 1) / 2;
    for (int cy = cy0; cy <= cy1; ++cy) {
        T* crow = b.row<T>(cy, 1);
        for (int cx = cx0; cx <= cx1; ++cx) {
            float sr = 0, sb = 0;
            int n = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int px = 2 * cx + dx, py = 2 * cy + dy;
                    if (px < x || px >= x + w || py < y || py >= y + h)
                        continue;
                    const float* p = rgba + (py - y) * stride + 4 * (px - x);
                    const float yy = luma(p);
                    sb += (clamp01(p[2]) - yy) / (2 * (1 - m.kb));
                    sr += (clamp01(p[0]) - yy) / (2 * (1 - m.kr));
                    ++n;
                }
            crow[2 * cx] = code(r.cOffset + r.cScale * sb / n);
            crow[2 * cx + 1] = code(r.cOffset + r.cScale * sr / n);
        }
    }
}

} // namespace

void readBlock(const PixelBuffer& buffer, int x, int y, int width, int height, float* rgba,
               std::ptrdiff_t strideFloats) {
    switch (buffer.format()) {
    case PixelFormat::NV12:
        readYuv<std::uint8_t>(buffer, x, y, width, height, rgba, strideFloats, 8, 0);
        return;
    case PixelFormat::P010:
        readYuv<std::uint16_t>(buffer, x, y, width, height, rgba, strideFloats, 10, 6);
        return;
    default:
        for (int j = 0; j < height; ++j)
            readPacked(buffer, x, y + j, width, rgba + j * strideFloats);
    }
}

void writeBlock(PixelBuffer& buffer, int x, int y, int width, int height, const float* rgba,
                std::ptrdiff_t strideFloats) {
    switch (buffer.format()) {
    case PixelFormat::NV12:
        writeYuv<std::uint8_t>(buffer, x, y, width, height, rgba, strideFloats, 8, 0);
        return;
    case PixelFormat::P010:
        writeYuv<std::uint16_t>(buffer, x, y, width, height, rgba, strideFloats, 10, 6);
        return;
    default:
        for (int j = 0; j < height; ++j)
            writePacked(buffer, x, y + j, width, rgba + j * strideFloats);
    }
}

Expected<PixelBuffer> convertPixelFormat(const PixelBuffer& source, PixelFormat format) {
    auto out = PixelBuffer::make(format, source.width(), source.height(), source.colorSpace());
    if (!out)
        return std::unexpected(out.error());
    constexpr int kBand = 16;
    std::vector<float> rows(static_cast<std::size_t>(source.width()) * 4 * kBand);
    for (int y = 0; y < source.height(); y += kBand) {
        const int h = std::min(kBand, source.height() - y);
        readBlock(source, 0, y, source.width(), h, rows.data(), source.width() * 4);
        writeBlock(*out, 0, y, source.width(), h, rows.data(), source.width() * 4);
    }
    return out;
}

} // namespace velisto
