/*
 * Turns four-channel images upright, shrinks them, changes their sample type and fills in channels
 * a decoder left out. The functions that return an image hand the source straight back when
 * nothing needs doing, and otherwise write a fresh buffer that keeps its colour space. Format
 * checks come before any typed access, because withSampleType treats every format it does not name
 * as 8-bit. Arithmetic on samples goes through float by way of Sample, and each parallel task
 * writes only its own rows.
 */
#include "Platform/ImageIO/Internal/PixelOps.h"

#include "Platform/ImageIO/Internal/Errors.h"
#include "Platform/ImageIO/Internal/Half.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace velisto::imageio {

namespace {

// Maps a stored sample to float and back, with integer full scale at 1.0. The integer types clamp
// to 0..1 and add 0.5 so that the cast rounds to nearest: 0.5 becomes 128 in 8 bits. float passes
// through unclamped.
template <class T>
struct Sample;
template <>
struct Sample<std::uint8_t> {
    static float toFloat(std::uint8_t v) { return v * (1.0f / 255.0f); }
    static std::uint8_t fromFloat(float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};
template <>
struct Sample<std::uint16_t> {
    static float toFloat(std::uint16_t v) { return v * (1.0f / 65535.0f); }
    static std::uint16_t fromFloat(float v) {
        return static_cast<std::uint16_t>(std::clamp(v, 0.0f, 1.0f) * 65535.0f + 0.5f);
    }
};
template <>
struct Sample<Half> {
    static float toFloat(Half v) { return v.toFloat(); }
    static Half fromFloat(float v) { return Half::fromFloat(v); }
};
template <>
struct Sample<float> {
    static float toFloat(float v) { return v; }
    static float fromFloat(float v) { return v; }
};

// Calls f with a null pointer of the sample type of a packed format.
template <class F>
decltype(auto) withSampleType(PixelFormat format, F&& f) {
    switch (format) {
    case PixelFormat::RGBA16:
        return f(static_cast<std::uint16_t*>(nullptr));
    case PixelFormat::RGBAHalf:
        return f(static_cast<Half*>(nullptr));
    case PixelFormat::RGBAFloat:
        return f(static_cast<float*>(nullptr));
    // RGBA8 and BGRA8 land here, but so would a planar format, so callers test isPackedRgba first.
    default:
        return f(static_cast<std::uint8_t*>(nullptr));
    }
}

// The source pixel shown at (x, y) of the upright image of a stored W x H
// image, by EXIF orientation.
std::pair<int, int> sourceOf(int orientation, int x, int y, int w, int h) {
    // For 5 to 8 the axes trade places, so x runs below h and y below w. With a stored 4 x 3 image
    // and orientation 6, the upright corner (0, 0) comes from (0, 2), the stored bottom left.
    switch (orientation) {
    case 2:
        return {w - 1 - x, y};
    case 3:
        return {w - 1 - x, h - 1 - y};
    case 4:
        return {x, h - 1 - y};
    case 5:
        return {y, x};
    case 6:
        return {y, h - 1 - x};
    case 7:
        return {w - 1 - y, h - 1 - x};
    case 8:
        return {w - 1 - y, x};
    default:
        return {x, y};
    }
}

// One output column's run of source columns and their coverage weights.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

// Cuts the source axis into targetSize equal stretches and weights each source pixel by its share
// of the stretch. From 5 to 2 pixels the scale is 2.5: the first span starts at 0 with weights
// 0.4, 0.4, 0.2, the second at 2 with 0.2, 0.4, 0.4. Each set sums to 1 up to rounding, so flat
// areas keep their value.
std::vector<Span> areaSpans(int sourceSize, int targetSize) {
    std::vector<Span> spans(static_cast<std::size_t>(targetSize));
    const double scale = static_cast<double>(sourceSize) / targetSize;
    for (int i = 0; i < targetSize; ++i) {
        const double lo = i * scale, hi = (i + 1) * scale;
        Span& s = spans[static_cast<std::size_t>(i)];
        s.first = static_cast<int>(std::floor(lo));
        // The sourceSize bound matters for the last span, whose hi may round to just above the end
        // of the source and would otherwise add a pixel that is not there.
        for (int j = s.first; j < sourceSize && j < hi; ++j)
            s.weights.push_back(
                static_cast<float>((std::min<double>(hi, j + 1) - std::max<double>(lo, j)) / scale));
    }
    return spans;
}

template <class T>
void downscale(const PixelBuffer& src, PixelBuffer& dst) {
    const auto columns = areaSpans(src.width(), dst.width());
    const auto rows = areaSpans(src.height(), dst.height());
    parallelRows(dst.height(), [&](int y) {
        // Accumulates alpha-weighted colour, alpha and plain colour (the
        // fallback where every contributing pixel is transparent).
        std::vector<float> acc(static_cast<std::size_t>(dst.width()) * 8, 0.0f);
        const Span& rs = rows[static_cast<std::size_t>(y)];
        for (std::size_t k = 0; k < rs.weights.size(); ++k) {
            const T* line = src.row<T>(rs.first + static_cast<int>(k));
            for (int x = 0; x < dst.width(); ++x) {
                const Span& cs = columns[static_cast<std::size_t>(x)];
                // Eight floats per output pixel: 0 to 2 hold alpha-weighted colour, 3 alpha, 4 to
                // 6 plain colour.
                float* a = &acc[static_cast<std::size_t>(x) * 8];
                for (std::size_t j = 0; j < cs.weights.size(); ++j) {
                    const T* p = line + (cs.first + static_cast<int>(j)) * 4;
                    const float w = rs.weights[k] * cs.weights[j];
                    const float alpha = Sample<T>::toFloat(p[3]);
                    for (int c = 0; c < 3; ++c) {
                        const float v = Sample<T>::toFloat(p[c]);
                        a[c] += w * alpha * v;
                        a[4 + c] += w * v;
                    }
                    a[3] += w * alpha;
                }
            }
        }
        T* out = dst.row<T>(y);
        for (int x = 0; x < dst.width(); ++x) {
            const float* a = &acc[static_cast<std::size_t>(x) * 8];
            // Dividing by the summed alpha undoes the weighting: opaque white averaged evenly with
            // transparent black gives 0.5 / 0.5 = 1, still white, at alpha 0.5. The threshold
            // keeps a near-zero alpha out of the divisor.
            for (int c = 0; c < 3; ++c)
                out[x * 4 + c] = Sample<T>::fromFloat(a[3] > 1e-8f ? a[c] / a[3] : a[4 + c]);
            out[x * 4 + 3] = Sample<T>::fromFloat(a[3]);
        }
    });
}

template <class S, class D>
void convert(const PixelBuffer& src, PixelBuffer& dst, bool swapRedBlue) {
    parallelRows(src.height(), [&](int y) {
        const S* in = src.row<S>(y);
        D* out = dst.row<D>(y);
        for (int x = 0; x < src.width(); ++x)
            for (int c = 0; c < 4; ++c) {
                const int from = (swapRedBlue && c != 3) ? 2 - c : c;
                out[x * 4 + c] = Sample<D>::fromFloat(Sample<S>::toFloat(in[x * 4 + from]));
            }
    });
}

std::unexpected<Error> unsupportedFormat() {
    return fail(ImageIOErrorCode::UnsupportedOptions, "The image could not be processed.",
                "pixel format is not packed RGBA");
}

} // namespace

// Excludes two formats by name, so a value added to PixelFormat counts as packed until it is
// listed here.
bool isPackedRgba(PixelFormat format) {
    return format != PixelFormat::NV12 && format != PixelFormat::P010;
}

std::pair<int, int> fitWithin(int width, int height, int maxPixelSize) {
    const int longSide = std::max(width, height);
    if (maxPixelSize <= 0 || longSide <= maxPixelSize)
        return {width, height};
    const double scale = static_cast<double>(maxPixelSize) / longSide;
    auto side = [&](int s) {
        // The longer side is set exactly, and the shorter never reaches 0: fitting 10000 x 3
        // within 100 scales 3 to 0.03, which rounds to 0 and is raised to 1.
        return s == longSide ? maxPixelSize : std::max(1, static_cast<int>(std::lround(s * scale)));
    };
    return {side(width), side(height)};
}

Expected<PixelBuffer> applyOrientation(PixelBuffer&& source, int orientation) {
    if (orientation < 2 || orientation > 8)
        return std::move(source);
    if (!isPackedRgba(source.format()))
        return unsupportedFormat();
    const bool swap = orientation >= 5;
    const int w = source.width(), h = source.height();
    auto out = PixelBuffer::make(source.format(), swap ? h : w, swap ? w : h, source.colorSpace());
    if (!out)
        return std::unexpected(out.error());
    // Pixels are copied as blocks of bytes, so no sample type is needed and values stay bit-exact.
    const std::size_t bpp = static_cast<std::size_t>(bytesPerElement(source.format(), 0));
    parallelRows(out->height(), [&](int y) {
        std::byte* dst = out->row<std::byte>(y);
        for (int x = 0; x < out->width(); ++x) {
            const auto [sx, sy] = sourceOf(orientation, x, y, w, h);
            std::memcpy(dst + x * bpp, source.row<std::byte>(sy) + sx * bpp, bpp);
        }
    });
    return out;
}

Expected<PixelBuffer> downscaleToFit(PixelBuffer&& source, int maxPixelSize) {
    const auto [w, h] = fitWithin(source.width(), source.height(), maxPixelSize);
    return downscaleTo(std::move(source), w, h);
}

Expected<PixelBuffer> downscaleTo(PixelBuffer&& source, int w, int h) {
    // Each side is clamped on its own, so 0 or less becomes 1. The source must be at least 1 x 1,
    // as clamp needs ordered bounds.
    w = std::clamp(w, 1, source.width());
    h = std::clamp(h, 1, source.height());
    // Comes before the format test, so an image that needs no shrinking passes in any format.
    if (w == source.width() && h == source.height())
        return std::move(source);
    if (!isPackedRgba(source.format()) || source.format() == PixelFormat::BGRA8)
        return unsupportedFormat();
    auto out = PixelBuffer::make(source.format(), w, h, source.colorSpace());
    if (!out)
        return std::unexpected(out.error());
    withSampleType(source.format(), [&]<class T>(T*) { downscale<T>(source, *out); });
    return out;
}

Expected<PixelBuffer> convertPixels(PixelBuffer&& source, PixelFormat target) {
    if (source.format() == target)
        return std::move(source);
    if (!isPackedRgba(source.format()) || !isPackedRgba(target))
        return unsupportedFormat();
    auto out = PixelBuffer::make(target, source.width(), source.height(), source.colorSpace());
    if (!out)
        return std::unexpected(out.error());
    // True when exactly one side is BGRA8; both cannot be, since equal formats returned above.
    const bool swap = (source.format() == PixelFormat::BGRA8) != (target == PixelFormat::BGRA8);
    withSampleType(source.format(), [&]<class S>(S*) {
        withSampleType(target, [&]<class D>(D*) { convert<S, D>(source, *out, swap); });
    });
    return out;
}

bool hasTranslucentPixels(const PixelBuffer& buffer) {
    if (!isPackedRgba(buffer.format()))
        return false;
    return withSampleType(buffer.format(), [&]<class T>(T*) {
        for (int y = 0; y < buffer.height(); ++y) {
            const T* row = buffer.row<T>(y);
            // Full-scale integers convert to exactly 1.0f and do not count, while an 8-bit 254
            // gives about 0.996 and does. Rows are scanned in order on one thread so that the
            // first hit can return at once.
            for (int x = 0; x < buffer.width(); ++x)
                if (Sample<T>::toFloat(row[x * 4 + 3]) < 1.0f)
                    return true;
        }
        return false;
    });
}

// Expects rows already laid out at four samples per pixel, with the decoded values first in each
// group.
void expandChannels(PixelBuffer& buffer, int channels) {
    if (channels >= 4 || !isPackedRgba(buffer.format()))
        return;
    withSampleType(buffer.format(), [&]<class T>(T*) {
        const T opaque = Sample<T>::fromFloat(1.0f);
        parallelRows(buffer.height(), [&](int y) {
            T* p = buffer.row<T>(y);
            for (int x = 0; x < buffer.width(); ++x, p += 4) {
                if (channels <= 2) {
                    // Alpha has to be read from p[1] before the next line overwrites it with grey:
                    // (g, a) becomes (g, g, g, a).
                    p[3] = channels == 2 ? p[1] : opaque;
                    p[1] = p[2] = p[0];
                } else {
                    p[3] = opaque;
                }
            }
        });
    });
}

} // namespace velisto::imageio
