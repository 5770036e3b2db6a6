#pragma once

// The 14 overlay textures of the grade, drawn procedurally (deterministic:
// the same bytes on every build). "Overlay" textures sit at mid grey (the
// overlay blend's neutral) with grain or light around it; "Add" textures are
// black (neutral for adding) with bright dust, scratches, torn edges or
// prism light.

#include <cstdint>
#include <string>
#include <vector>

namespace velisto::tools {

struct OverlayTexture {
    std::string imageName; // the file name without ".png"
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // straight alpha, top row first
};

inline constexpr int kOverlayTextureSize = 1024;

std::vector<OverlayTexture> makeOverlayTextures(int size = kOverlayTextureSize);

} // namespace velisto::tools
