#include "CoreFolder/Masks/LuminanceRangeMask.h"

#include "GradingTools/Kernels/MaskRangeFilters.h"
#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/RenderContext.h"
#include "TuCommon/Logger.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velisto {

namespace {

// A blur that keeps the matte's edges: the matte is extended outward first
// and cut back to its own extent afterwards.
ImagePtr blurred(const ImagePtr& image, double radius) {
    if (!image || !(radius > 0))
        return image;
    auto out = FilterRegistry::shared().apply(
        "CIGaussianBlur", {{"inputImage", image->clampedToExtent()}, {"inputRadius", radius}});
    if (!out || !*out)
        return image;
    return (*out)->cropped(image->extent());
}

ImagePtr refined(const ImagePtr& matte, double cleanBlack, double cleanWhite, double blackPoint,
                 double whitePoint) {
    MatteRefineFilter refine;
    refine.cleanBlack = static_cast<float>(cleanBlack);
    refine.cleanWhite = static_cast<float>(cleanWhite);
    refine.blackPoint = static_cast<float>(blackPoint);
    refine.whitePoint = static_cast<float>(whitePoint);
    ImagePtr out = refine.apply(matte);
    return out ? out : matte;
}

float flag(bool on) {
    return on ? 1.0f : 0.0f;
}

} // namespace

ImagePtr makeLuminanceRangeMaskImage(const LuminanceRangeMaskData& d, const ImagePtr& source, bool inverted,
                                     bool overlay) {
    if (!source)
        return nullptr;
    const Rect extent = source->extent();
    const double s = extent.isFinite() ? std::min(extent.width, extent.height) : 0;

    ImagePtr image = d.preFilter > 0 ? blurred(source, d.preFilter * s / 200) : source;

    LuminanceRangeMaskFilter range;
    range.lumEnabled = flag(d.lumEnabled);
    range.low = static_cast<float>(d.low);
    range.high = static_cast<float>(d.high);
    range.feather = static_cast<float>(d.feather);
    range.featherHigh = static_cast<float>(d.featherHigh);
    range.hueEnabled = flag(d.hueEnabled);
    range.hueCenter = static_cast<float>(d.hueCenter);
    range.hueWidth = static_cast<float>(d.hueWidth);
    range.hueSoft = static_cast<float>(d.hueSoft);
    range.satEnabled = flag(d.satEnabled);
    range.satLow = static_cast<float>(d.satLow);
    range.satHigh = static_cast<float>(d.satHigh);
    range.satSoftLow = static_cast<float>(d.satSoftLow);
    range.satSoftHigh = static_cast<float>(d.satSoftHigh);
    range.invert = flag(inverted);
    ImagePtr matte = range.apply(image);
    if (!matte)
        return nullptr;

    if (d.cleanBlack > 0 || d.cleanWhite > 0) {
        matte = blurred(matte, s * std::max(d.cleanBlack, d.cleanWhite) / 150 + 1);
        matte = refined(matte, d.cleanBlack, d.cleanWhite, d.blackClip * 0.5, 1 - d.whiteClip * 0.5);
    } else if (d.blackClip > 0 || d.whiteClip > 0) {
        matte = refined(matte, d.cleanBlack, d.cleanWhite, d.blackClip * 0.5, 1 - d.whiteClip * 0.5);
    }

    const double softening = d.blur > 0 ? s * d.blur / 50 : d.inOutRatio != 0 ? s / 300 : 0;
    if (softening > 0)
        matte = blurred(matte, softening);

    if (d.inOutRatio != 0)
        matte = refined(matte, 0, 0, d.inOutRatio < 0 ? -0.9 * d.inOutRatio : 0,
                        d.inOutRatio > 0 ? 1 - 0.9 * d.inOutRatio : 1);

    if (overlay) {
        MatteOverlayFilter overlayFilter;
        if (ImagePtr shown = overlayFilter.apply(matte))
            matte = shown;
    }
    return matte;
}

std::optional<LuminanceRangeMaskData> sampledQualifier(const LuminanceRangeMaskData& data,
                                                       const SamplingPixels& pixels, PointF point) {
    if (pixels.width <= 0 || pixels.height <= 0)
        return std::nullopt;
    const auto column = static_cast<long>(std::lround(point.x * (pixels.width - 1)));
    const auto row = static_cast<long>(std::lround(point.y * (pixels.height - 1)));
    if (column < 0 || row < 0 || column >= pixels.width || row >= pixels.height)
        return std::nullopt;

    double minSat = 1, maxSat = 0, minLum = 1, maxLum = 0, sinSum = 0, cosSum = 0;
    std::vector<double> hues;
    for (long y = std::max(row - 2, 0L); y <= std::min(row + 2, long(pixels.height) - 1); ++y) {
        const std::uint8_t* line = pixels.bytes.data() + static_cast<std::size_t>(y) * pixels.rowBytes;
        for (long x = std::max(column - 2, 0L); x <= std::min(column + 2, long(pixels.width) - 1); ++x) {
            const double r = line[4 * x] / 255.0, g = line[4 * x + 1] / 255.0, b = line[4 * x + 2] / 255.0;
            const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), delta = mx - mn;
            double hue = 0;
            if (delta > 0) {
                if (mx == r)
                    hue = std::fmod((g - b) / delta, 6.0);
                else if (mx == g)
                    hue = (b - r) / delta + 2;
                else
                    hue = (r - g) / delta + 4;
                hue /= 6;
                if (hue < 0)
                    hue += 1;
            }
            const double sat = mx > 0 ? delta / mx : 0;
            const double lum = kRec709Luma[0] * r + kRec709Luma[1] * g + kRec709Luma[2] * b;
            minSat = std::min(minSat, sat);
            maxSat = std::max(maxSat, sat);
            minLum = std::min(minLum, lum);
            maxLum = std::max(maxLum, lum);
            if (sat >= 0.05) {
                hues.push_back(hue);
                sinSum += std::sin(2 * std::numbers::pi * hue);
                cosSum += std::cos(2 * std::numbers::pi * hue);
            }
        }
    }

    LuminanceRangeMaskData out = data;
    out.lumEnabled = true;
    out.low = std::max(minLum - 0.1, 0.0);
    out.high = std::min(maxLum + 0.1, 1.0);
    out.satEnabled = true;
    out.satLow = std::max(minSat - 0.1, 0.0);
    out.satHigh = std::min(maxSat + 0.1, 1.0);
    if (hues.empty()) {
        out.hueEnabled = false;
        return out;
    }
    out.hueEnabled = true;
    double centre = std::atan2(sinSum, cosSum) / (2 * std::numbers::pi);
    if (centre < 0)
        centre += 1;
    double widest = 0;
    for (double hue : hues) {
        const double d = std::fabs(hue - centre);
        widest = std::max(widest, std::min(d, 1 - d));
    }
    out.hueCenter = centre;
    out.hueWidth = std::min(std::max(2 * widest, 0.08), 1.0);
    return out;
}

std::shared_ptr<const SamplingPixels> QualifierSampler::pixels(const ImagePtr& image) {
    if (!image)
        return nullptr;
    if (m_pixels && m_image.lock() == image)
        return m_pixels;
    const Rect extent = image->extent();
    if (!extent.isFinite())
        return nullptr;
    ImagePtr scaled = image->transformed(AffineTransform::translation(-extent.x, -extent.y));
    double width = extent.width, height = extent.height;
    const double longer = std::max(width, height);
    if (longer > 512) {
        const double w = std::max(std::round(512 / longer * width), 1.0);
        const double h = std::max(std::round(512 / longer * height), 1.0);
        scaled = scaled->transformed(AffineTransform::scale(w / width, h / height));
        width = w;
        height = h;
    }
    static RenderContext context;
    auto rendered = context.render(scaled, {0, 0, width, height}, PixelFormat::RGBA8, ColorSpaceId::SRGB);
    if (!rendered) {
        VELISTO_LOG_DEBUG("qualifier sampling render failed: ", rendered.error().detail);
        return nullptr;
    }
    auto out = std::make_shared<SamplingPixels>();
    out->width = rendered->width();
    out->height = rendered->height();
    out->rowBytes = rendered->rowBytes();
    const auto* begin = reinterpret_cast<const std::uint8_t*>(rendered->data());
    out->bytes.assign(begin, begin + out->rowBytes * static_cast<std::size_t>(out->height));
    m_image = image;
    m_pixels = std::move(out);
    return m_pixels;
}

} // namespace velisto
