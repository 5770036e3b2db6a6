// Writes the demo picture LUT previews are rendered over until the user
// picks a photo of their own:
//   <root>/Interface/demo.jpg   a 1200 x 800 landscape: sky, sun, hills,
//                               a lake and skin-like warm tones, so looks
//                               show on blues, greens, highlights and shadows.
// Usage: velisto_demo_picture <root>. The file is written whole or not at all.
#include "Platform/ImageIO/ImageWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

namespace {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

double smooth(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The colour at (u, v) in [0, 1]^2, v growing downwards.
Rgb scene(double u, double v) {
    const Rgb skyTop{0.18, 0.36, 0.72}, skyLow{0.98, 0.72, 0.45};
    Rgb colour = mix(skyTop, skyLow, smooth(0.0, 0.55, v));
    // The sun and its glow.
    const double sun = std::hypot(u - 0.7, v - 0.38);
    colour = mix(colour, {1.0, 0.93, 0.75}, std::exp(-sun * sun * 60));
    colour = mix(colour, {1.0, 0.98, 0.92}, smooth(0.05, 0.04, sun));
    // Two ranges of hills.
    const double far = 0.5 + 0.05 * std::sin(u * 7.0 + 1.0) + 0.02 * std::sin(u * 23.0);
    if (v > far)
        colour = mix({0.32, 0.40, 0.52}, {0.22, 0.30, 0.36}, (v - far) * 4);
    const double near = 0.62 + 0.06 * std::sin(u * 4.0 + 2.5) + 0.015 * std::sin(u * 31.0);
    if (v > near)
        colour = mix({0.20, 0.42, 0.18}, {0.08, 0.20, 0.07}, (v - near) * 3);
    // A lake mirroring the sky, darker at the front.
    if (v > 0.8) {
        const Rgb mirrored = scene(u, 1.6 - v);
        colour = mix(mix(mirrored, {0.05, 0.12, 0.2}, 0.35), {0.02, 0.05, 0.1}, (v - 0.8) * 4);
    }
    // A warm, skin-like stone on the shore.
    const double stone = std::hypot((u - 0.22) * 1.6, v - 0.84);
    if (stone < 0.07)
        colour = mix({0.86, 0.62, 0.48}, {0.55, 0.36, 0.27}, stone / 0.07 + (v - 0.84) * 4);
    return colour;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: velisto_demo_picture <resource root>\n";
        return 2;
    }
    constexpr int kWidth = 1200, kHeight = 800;
    auto buffer = velisto::PixelBuffer::make(velisto::PixelFormat::RGBA8, kWidth, kHeight);
    if (!buffer) {
        std::cerr << buffer.error().description << "\n";
        return 1;
    }
    for (int y = 0; y < kHeight; ++y) {
        auto* row = buffer->row<std::uint8_t>(y);
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = scene((x + 0.5) / kWidth, (y + 0.5) / kHeight);
            row[4 * x] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0, 1.0) * 255));
            row[4 * x + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0, 1.0) * 255));
            row[4 * x + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0, 1.0) * 255));
            row[4 * x + 3] = 255;
        }
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Interface";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    velisto::ImageWriteOptions options;
    options.format = velisto::ImageFileFormat::JPEG;
    options.quality = 0.92;
    if (auto written = velisto::writeImage(*buffer, folder / "demo.jpg", options); !written) {
        std::cerr << written.error().description << ": " << written.error().detail << "\n";
        return 1;
    }
    return 0;
}
