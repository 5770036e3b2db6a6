/*
 * Applies hue, saturation and luminance curves by baking them into a small lookup image and
 * reading it per pixel in a general kernel. apply() asks lookupImage() for the table, which is
 * built once and kept until setValue() stores a different value. The kernel converts each pixel to
 * HSL, bends it through the table and adds the resulting RGB change to the original colour. The
 * texel layout written in lookupImage() and the row and channel numbers given to tableAt() must
 * change together.
 */
#include "GradingTools/Kernels/ResolveCurvesFilter.h"

#include "GradingTools/Kernels/KernelAdapters.h"
#include "GradingTools/Kernels/PassShaderLibrary.h"
#include "GradingTools/Values/CurveSampling.h"
#include "Platform/ImageCore/KernelRegistry.h"
#include "Platform/ImageCore/PixelBuffer.h"

#include <cmath>
#include <cstring>

namespace velisto {

void ResolveCurvesFilter::setValue(payload::ResolveCurves value) {
    // Compared before the move, since value is no longer usable for it afterwards. The lock below
    // covers the cached image but not m_value, so the value must not be set while another thread
    // renders with this filter.
    const bool same = value == m_value;
    m_value = std::move(value);
    if (!same) {
        std::lock_guard lock(m_cacheMutex);
        m_cachedLookupImage = nullptr;
    }
}

bool ResolveCurvesFilter::hasCachedLookup() const {
    std::lock_guard lock(m_cacheMutex);
    return m_cachedLookupImage != nullptr;
}

ImagePtr ResolveCurvesFilter::lookupImage() const {
    // Held through the whole build, so renders that arrive together wait and share one table
    // instead of each sampling the curves.
    std::lock_guard lock(m_cacheMutex);
    if (m_cachedLookupImage)
        return m_cachedLookupImage;
    const auto count = ResolveCurvesLookup::standardSampleCount;
    const auto texels = ResolveCurvesSampler::sample(m_value, count).halfFloatTexels();
    auto buffer = PixelBuffer::make(PixelFormat::RGBAHalf, static_cast<int>(count), 2, kWorkingColorSpace);
    // Eight values per sample position: two rows of four channels. A failure here leaves the cache
    // empty, so the next call tries again.
    if (!buffer || texels.size() != static_cast<std::size_t>(count) * 8)
        return nullptr;
    // The texels hold row 0 complete, then row 1, so row 1 starts count * 4 values in; a row is
    // count * 8 bytes, four channels of two bytes. Copying row by row leaves the buffer free to
    // pad its rows.
    for (int row = 0; row < 2; ++row)
        std::memcpy(buffer->row<std::uint16_t>(row), texels.data() + row * count * 4, count * 8);
    // The channels are curve heights, not colours: no conversion, and alpha
    // (a curve too) must not scale the others.
    m_cachedLookupImage = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*buffer)),
                                            BufferImageOptions{.alphaPremultiplied = true, .opaque = false});
    return m_cachedLookupImage;
}

ImagePtr ResolveCurvesFilter::apply(const ImagePtr& input) const {
    if (!input)
        return nullptr;
    if (!m_value.differsFromDefault())
        return input;
    const ImagePtr lookup = lookupImage();
    // Without a table the picture passes through unchanged, as it does below when the kernel
    // fails.
    if (!lookup)
        return input;
    registerPassShaderLibrary();
    auto out = KernelRegistry::shared().apply("resolveCurvesShader", {input, lookup});
    return out && *out ? *out : input;
}

namespace {

using kernels::Rgb;

// Hue is a fraction of a full turn, 0 to 1, not degrees.
struct Hsl {
    float h = 0, s = 0, l = 0;
};
// Expects channels within 0..1. Example: (0.8, 0.4, 0.2) has l 0.5 and d 0.6, giving s 0.6 and h
// (0.2 / 0.6) / 6 = 0.056.
Hsl rgbToHsl(Rgb c) {
    const float mx = kernels::maxOf(c), mn = kernels::minOf(c);
    Hsl out{0, 0, (mx + mn) * 0.5f};
    const float d = mx - mn;
    // Greys have no hue; leaving here with h and s at 0 avoids dividing by a vanishing d.
    if (d <= 1e-7f)
        return out;
    out.s = d / (1.0f - std::fabs(2.0f * out.l - 1.0f) + 1e-7f);
    float h;
    if (mx == c.r)
        h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2.0f;
    else
        h = (c.r - c.g) / d + 4.0f;
    out.h = h / 6.0f;
    return out;
}
// Inverse of rgbToHsl() without branches on the hue sector; h must not be negative, because fmod
// would keep the sign. For h 0.056, s 0.6, l 0.5 the red term is -1, so red is 0.5 + 0.3 = 0.8.
Rgb hslToRgb(Hsl c) {
    const float chroma = (1.0f - std::fabs(2.0f * c.l - 1.0f)) * c.s;
    auto channel = [&](float n) {
        const float k = std::fmod(n + c.h * 12.0f, 12.0f);
        return c.l - chroma * 0.5f * std::max(-1.0f, std::min({k - 3.0f, 9.0f - k, 1.0f}));
    };
    return {channel(0), channel(8), channel(4)};
}

// One texel row of the lookup, read at x by linear interpolation.
float tableAt(const Sampler& s, int row, int channel, float x) {
    const int n = static_cast<int>(s.extent().width);
    const float p = kernels::saturate(x) * static_cast<float>(n - 1);
    const int i = static_cast<int>(p);
    // At x = 1 the position is the last column, which has no right neighbour. With 512 columns, x
    // = 0.5 falls at 255.5 and averages columns 255 and 256.
    const int j = std::min(i + 1, n - 1);
    // Row 0 is the top row of the image: engine y 1 (Geometry.h).
    const std::int64_t y = row == 0 ? 1 : 0;
    const Vec4 a = s.read(i, y), b = s.read(j, y);
    const float va = (&a.x)[channel], vb = (&b.x)[channel];
    return va + (p - static_cast<float>(i)) * (vb - va);
}

} // namespace

namespace detail {

void registerResolveCurvesShader(KernelRegistry& registry) {
    using Type = KernelArgType;
    // A failed registration is logged and kept by the registry: the start-up check reports it.
    registry.registerGeneralKernel(
        "resolveCurvesShader", {{"image", Type::Image}, {"lookup", Type::Image}},
        [](const KernelArgs&) -> Expected<GeneralRowFunction> {
            return [](const GeneralRow& row) {
                const Sampler& picture = row.samplers[0];
                const Sampler& lookup = row.samplers[1];
                const auto iy = static_cast<std::int64_t>(std::floor(row.y));
                for (int i = 0; i < row.count; ++i) {
                    float alpha;
                    const Rgb c = kernels::detail::straightOf(
                        picture.read(static_cast<std::int64_t>(std::floor(row.x + static_cast<float>(i))),
                                     iy),
                        alpha);
                    // Only the copy used for HSL is clamped; c keeps its full range for the offset
                    // below.
                    const Hsl hsl = rgbToHsl(kernels::clamp01(c));
                    const float h = kernels::saturate(hsl.h), s = kernels::saturate(hsl.s),
                                l = kernels::saturate(hsl.l);
                    Hsl out;
                    // A height of 0.5 means no turn. Hue 0.1 with height 0.7 becomes -0.1, and the
                    // wrap below brings it to 0.9.
                    const float turned = h - (tableAt(lookup, 0, 0, h) - 0.5f);
                    out.h = turned - std::trunc(turned);
                    if (out.h < 0)
                        out.h += 1.0f;
                    // Each height is doubled so that 0.5 multiplies by 1: s 0.4 with heights 0.75,
                    // 0.5 and 0.5 gives 0.6. The curves are read at the pixel's original h, s and
                    // l, so none sees another's result.
                    out.s = kernels::saturate(s * 2 * tableAt(lookup, 0, 1, h) * 2 *
                                              tableAt(lookup, 0, 3, l) * 2 * tableAt(lookup, 1, 0, s));
                    out.l =
                        kernels::saturate(l * 2 * tableAt(lookup, 0, 2, h) * 2 * tableAt(lookup, 1, 1, s));
                    // Both colours go through hslToRgb(), so conversion error cancels and
                    // unchanged HSL adds exactly 0; a red of 1.3 then stays 1.3.
                    const Rgb result = c + (hslToRgb(out) - hslToRgb({h, s, l}));
                    kernels::detail::storePremultiplied(row.out + 4 * i, result, alpha);
                }
            };
        },
        [](std::size_t index, const Rect& out, const KernelArgs& a) {
            // The picture is needed only where output is made, but any pixel may read any lookup
            // column, so the whole table is requested for every tile.
            return index == 0 ? out : a.get<ImagePtr>(1)->extent();
        });
}

} // namespace detail

} // namespace velisto
