/*
 * Computes a fixed list of square RGBA textures from formulas alone. Each texture comes from a
 * shading function handed to draw, which calls it once per pixel and turns the float colour into
 * bytes. The randomness comes from hashing coordinates with a seed, so there is no generator
 * state: adding or reordering textures does not disturb the others. Film grain, streaks, ragged
 * edges and glows are built from the same value noise, while dust places its specks straight from
 * the hash.
 */
#include "OverlayTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace velisto::tools {

namespace {

constexpr float kPi = 3.14159265f;

// Unsigned multiplication wraps, which is well defined, and the shifts carry high bits down into
// the low ones that random01 keeps.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
// 24 bits fit a float exactly, and dividing by 2^24 - 1 makes both 0 and 1 reachable.
float random01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    return static_cast<float>(hash(x, y, seed) & 0xffffff) / 16777215.0f;
}
float smooth(float t) {
    return t * t * (3 - 2 * t);
}

// Value noise in -1..1 with cells of `cell` pixels, tiling every `period` cells.
float valueNoise(float x, float y, float cell, std::uint32_t seed) {
    const float fx = x / cell, fy = y / cell;
    const float x0 = std::floor(fx), y0 = std::floor(fy);
    const float tx = smooth(fx - x0), ty = smooth(fy - y0);
    // Lattice indices can be negative, as in the pencil texture where y exceeds x. Going through
    // int64 makes -1 wrap to 0xffffffff; casting a negative float straight to unsigned is
    // undefined.
    auto at = [&](float i, float j) {
        return random01(static_cast<std::uint32_t>(static_cast<std::int64_t>(i)),
                        static_cast<std::uint32_t>(static_cast<std::int64_t>(j)), seed) *
                   2 -
               1;
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Film grain: white noise per pixel softened by noise of the grain's size,
// clumped by a coarser octave; about -1..1.
float grain(float x, float y, float size, float clump, std::uint32_t seed) {
    const float fine = random01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) * 2 - 1;
    const float body = valueNoise(x, y, size, seed + 1);
    const float clumps = valueNoise(x, y, size * 4, seed + 2);
    // The clump noise scales the body between 1 - clump and 1 + clump. With clump 1 the extreme is
    // 0.35 + 0.65 * 2 = 1.65, which the strength in grainStock brings down.
    return 0.35f * fine + 0.65f * body * (1.0f + clump * clumps);
}

struct Pixel {
    float r, g, b;
};

OverlayTexture draw(const std::string& name, int size, const std::function<Pixel(float, float)>& shade) {
    OverlayTexture t{name, size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Pixel p = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Clamping first keeps values outside 0..1 from wrapping in the byte. The neutral 0.5
            // becomes 127.5 and rounds to 128.
            auto q = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            std::uint8_t* out = &t.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            out[0] = q(p.r);
            out[1] = q(p.g);
            out[2] = q(p.b);
            out[3] = 255;
        }
    return t;
}

// A grain stock for the overlay blend: grey 0.5 plus grain of a strength.
OverlayTexture grainStock(const std::string& name, int size, float grainSize, float strength, float clump,
                          std::uint32_t seed, Pixel tint = {1, 1, 1}) {
    // Dividing by the scale expresses positions in pixels of the full 1024 texture, so at size 512
    // the grain body keeps its layout and is half as large in pixels.
    const float scale = static_cast<float>(size) / kOverlayTextureSize;
    return draw(name, size, [=](float x, float y) {
        // Only the deviation from grey is tinted: with a blue tint of 0.9, bright grain turns
        // slightly yellow and dark grain slightly blue.
        const float g = grain(x / scale, y / scale, grainSize, clump, seed) * strength;
        return Pixel{0.5f + g * tint.r, 0.5f + g * tint.g, 0.5f + g * tint.b};
    });
}

// Bright specks and rings on black: dust and holes.
Pixel dust(float x, float y, int size, std::uint32_t seed) {
    float v = 0;
    const float cell = size / 24.0f;
    const int cx = static_cast<int>(x / cell), cy = static_cast<int>(y / cell);
    // A speck can lie anywhere in its cell and spill over, so the neighbours are checked too.
    // Index -1 wraps to a large unsigned value, still a valid hash input, so specks can reach in
    // from beyond the border.
    for (int j = cy - 1; j <= cy + 1; ++j)
        for (int i = cx - 1; i <= cx + 1; ++i) {
            const auto ui = static_cast<std::uint32_t>(i), uj = static_cast<std::uint32_t>(j);
            if (random01(ui, uj, seed) > 0.35f)
                continue;
            const float px = (i + random01(ui, uj, seed + 1)) * cell,
                        py = (j + random01(ui, uj, seed + 2)) * cell;
            // The cube favours small specks: a draw of 0.5 gives a radius of about 1.6 pixels, and
            // it takes a draw of 1 to reach 6.
            const float radius = 1.0f + 5.0f * std::pow(random01(ui, uj, seed + 3), 3.0f);
            const float d = std::hypot(x - px, y - py);
            const bool ring = random01(ui, uj, seed + 4) < 0.25f;
            const float speck = ring ? std::exp(-std::pow((d - radius * 2) / 0.9f, 2.0f))
                                     : std::exp(-std::pow(d / radius, 2.0f));
            v = std::max(v, speck * (0.6f + 0.4f * random01(ui, uj, seed + 5)));
        }
    return {v, v, v * 0.96f};
}

} // namespace

std::vector<OverlayTexture> makeOverlayTextures(int size) {
    const float s = static_cast<float>(size);
    std::vector<OverlayTexture> textures;
    textures.push_back(grainStock("EX 1", size, 1.6f, 0.16f, 0.4f, 11));
    // Torn film edges: bright ragged bands along the left and right sides.
    textures.push_back(draw("ripped", size, [=](float x, float y) {
        // Noise sampled at x = 0 varies only with y, so a row has one edge depth and the left and
        // right outlines mirror each other. The depth lies within -0.005 to 0.085 of the width;
        // where it is negative the band vanishes.
        const float edge =
            0.04f * s + 0.03f * s * (valueNoise(0, y, s / 40, 21) + 0.5f * valueNoise(0, y, s / 160, 22));
        const float d = std::min(x, s - x);
        const float v =
            std::clamp((edge - d) / (0.01f * s), 0.0f, 1.0f) * (0.8f + 0.2f * valueNoise(x, y, 3, 23));
        return Pixel{v, v * 0.97f, v * 0.92f};
    }));
    // Pencil: directional streaks like graphite on paper.
    textures.push_back(draw("TX Pencil", size, [=](float x, float y) {
        // The axes turn by 45 degrees. Dividing u by 12 stretches the noise cells along the
        // diagonal, to about 15.6 pixels long by 1.3 wide.
        const float u = (x + y) * 0.7071f, w = (x - y) * 0.7071f;
        const float streak = valueNoise(u / 12.0f, w, 1.3f, 31) * 0.6f + valueNoise(x, y, 2.0f, 32) * 0.4f;
        const float g = 0.5f + 0.18f * streak;
        return Pixel{g, g, g};
    }));
    textures.push_back(grainStock("8mm", size, 4.0f, 0.24f, 0.8f, 41, {1.0f, 0.97f, 0.9f}));
    textures.push_back(grainStock("16mm", size, 2.6f, 0.19f, 0.6f, 42, {1.0f, 0.98f, 0.95f}));
    textures.push_back(grainStock("35mm", size, 1.4f, 0.13f, 0.4f, 43));
    textures.push_back(grainStock("Kodak T-Max", size, 1.1f, 0.12f, 0.2f, 51));
    textures.push_back(grainStock("Ilford Delta 3200", size, 3.2f, 0.26f, 1.0f, 52));
    textures.push_back(grainStock("Svema Foto", size, 2.2f, 0.2f, 0.7f, 53, {1.0f, 0.96f, 0.88f}));
    textures.push_back(draw("dustAndHoles", size, [=](float x, float y) { return dust(x, y, size, 61); }));
    // Scratches: thin bright vertical lines that wander and fade.
    textures.push_back(draw("Scratched L", size, [=](float x, float y) {
        float v = 0;
        for (int k = 0; k < 9; ++k) {
            const auto uk = static_cast<std::uint32_t>(k);
            const float lineX = random01(uk, 0, 71) * s + 0.01f * s * valueNoise(0, y, s / 6, 72 + uk);
            const float width = 0.6f + 1.4f * random01(uk, 1, 71);
            // The scratch is gone where the noise is at or below -0.5 and at full strength from
            // 0.5 upwards, which breaks the line into stretches.
            const float fade = std::clamp(0.5f + valueNoise(0, y, s / 3, 80 + uk), 0.0f, 1.0f);
            v = std::max(v, std::exp(-std::pow((x - lineX) / width, 2.0f)) * fade);
        }
        return Pixel{v, v, v};
    }));
    // Light leaks: warm bright glow in from a corner over the neutral grey.
    textures.push_back(draw("Bright Light", size, [=](float x, float y) {
        const float d = std::hypot(x - 0.1f * s, y - 0.15f * s) / s;
        const float glow = std::exp(-d * d / 0.18f) * (0.9f + 0.1f * valueNoise(x, y, s / 8, 91));
        return Pixel{0.5f + 0.5f * glow, 0.5f + 0.35f * glow, 0.5f + 0.12f * glow};
    }));
    textures.push_back(draw("Dirty Lights", size, [=](float x, float y) {
        const float blotch =
            std::max(0.0f, valueNoise(x, y, s / 5, 101) + 0.5f * valueNoise(x, y, s / 14, 102));
        // Cubing keeps the middle nearly clear: 0 at the centre, 0.125 halfway out, 1 at the
        // border.
        const float edge = std::pow(std::max(std::abs(x / s - 0.5f), std::abs(y / s - 0.5f)) * 2, 3.0f);
        const float leak = std::min(1.0f, blotch * (0.4f + edge));
        const float g = 0.03f * grain(x, y, 2.0f, 0.5f, 103);
        return Pixel{0.5f + 0.45f * leak + g, 0.5f + 0.18f * leak + g, 0.5f - 0.05f * leak + g};
    }));
    // Prism: soft rainbow streaks across black.
    textures.push_back(draw("Prismy", size, [=](float x, float y) {
        const float u = (x * 0.8f + y * 0.6f) / s;
        const float band = std::exp(-std::pow((u - 0.55f) / 0.12f, 2.0f)) +
                           0.6f * std::exp(-std::pow((u - 0.25f) / 0.06f, 2.0f));
        const float h = u * 3.0f + 0.1f * valueNoise(x, y, s / 10, 111);
        // Three cosines a third of a cycle apart turn h into a rainbow: h = 0 gives red 1 with
        // green and blue at 0.25.
        auto wave = [&](float phase) { return 0.5f + 0.5f * std::cos(2 * kPi * (h + phase)); };
        return Pixel{band * wave(0), band * wave(1.0f / 3), band * wave(2.0f / 3)};
    }));
    return textures;
}

} // namespace velisto::tools
