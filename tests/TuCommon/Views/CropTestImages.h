#pragma once

#include "Platform/UI/PixelBufferHandle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

namespace velisto::test {

// A landscape taken with the camera turned: sky over a meadow, and three
// posts standing on it, all tilted clockwise (as seen) by `tiltDegrees`.
// Edges are anti-aliased so the lines are as straight as a photo's.
inline PixelBufferHandle tiltedScene(int w, int h, double tiltDegrees) {
    auto made = PixelBuffer::make(PixelFormat::RGBA8, w, h);
    auto buffer = std::make_shared<PixelBuffer>(std::move(*made));
    const double a = tiltDegrees * std::numbers::pi / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double horizon = -0.08 * h;
    const double posts[] = {-0.3 * w, 0.08 * w, 0.33 * w};
    auto coverage = [](double distance) { return std::clamp(0.5 - distance, 0.0, 1.0); };
    for (int y = 0; y < h; ++y) {
        auto* row = buffer->row<std::uint8_t>(y);
        for (int x = 0; x < w; ++x) {
            // The pixel in the level scene: turned back by the tilt.
            const double dx = x + 0.5 - w / 2.0;
            const double dy = y + 0.5 - h / 2.0;
            const double u = dx * c + dy * s;
            const double v = -dx * s + dy * c;
            const double ground = coverage(horizon - v);
            const double sky[] = {0.45 + 0.2 * v / h, 0.65 + 0.2 * v / h, 0.95};
            const double meadow[] = {0.25, 0.5 - 0.2 * v / h, 0.2};
            double rgb[3];
            for (int k = 0; k < 3; ++k)
                rgb[k] = sky[k] + (meadow[k] - sky[k]) * ground;
            for (double post : posts) {
                const double across = coverage(std::abs(u - post) - 4);
                const double along = std::min(coverage(-0.3 * h - v), coverage(v - horizon - 0.02 * h));
                const double shade = across * along;
                for (double& value : rgb)
                    value += (0.12 - value) * shade;
            }
            for (int k = 0; k < 3; ++k)
                row[4 * x + k] = static_cast<std::uint8_t>(std::lround(std::clamp(rgb[k], 0.0, 1.0) * 255));
            row[4 * x + 3] = 255;
        }
    }
    return PixelBufferHandle(std::move(buffer));
}

} // namespace velisto::test
