#include "CoreFolder/Playback/PixelAspectRatio.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>

namespace velisto {

namespace {

std::string shortestText(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    std::string out(text, result.ptr);
    if (std::isfinite(value) && out.find_first_of(".e") == std::string::npos)
        out += ".0";
    return out;
}

} // namespace

ViewSize PixelAspectRatio::fitSize(ViewSize bounds) const {
    const double w = width, h = height, W = bounds.width, H = bounds.height;
    if (W / w < H / h)
        return {W, h * W / w};
    if (W / w > H / h)
        return {w * H / h, H};
    return bounds;
}

ViewRect PixelAspectRatio::fitRect(ViewRect rect) const {
    const ViewSize fitted = fitSize({rect.width, rect.height});
    return {rect.x + (rect.width - fitted.width) / 2, rect.y + (rect.height - fitted.height) / 2,
            fitted.width, fitted.height};
}

ViewRect PixelAspectRatio::fitRectInBoundsOf(ViewRect rect) const {
    const ViewSize fitted = fitSize({rect.width, rect.height});
    return {(rect.width - fitted.width) / 2, (rect.height - fitted.height) / 2, fitted.width, fitted.height};
}

PixelAspectRatio PixelAspectRatio::reduced() const {
    if (!std::isfinite(width) || !std::isfinite(height) || width == 0 || height == 0)
        return *this;
    double c = width, e = height;
    for (;;) {
        const double r = std::fmod(c, e);
        if (!std::isnormal(r))
            break;
        c = e;
        e = r;
    }
    return {width / e, height / e};
}

std::string PixelAspectRatio::ratioText() const {
    return shortestText(width) + ":" + shortestText(height);
}

std::string PixelAspectRatio::id() const {
    return std::to_string(std::bit_cast<std::uint64_t>(width)) + ", " +
           std::to_string(std::bit_cast<std::uint64_t>(height));
}

std::size_t PixelAspectRatioHash::operator()(const PixelAspectRatio& value) const {
    return std::hash<double>{}(value.ratio());
}

} // namespace velisto
