#pragma once

// Kernels that depend on where a pixel lies or on its neighbourhood: centre
// emphasis, grain, dehaze, the detail family (clarity, structure,
// sharpening), CRT emulation and the coordinate maps of blanking, lens
// distortion and chromatic aberration. All pure functions; positions are
// given as (u, v) in 0..1 from the image's left and top edges, or in pixels
// where said.

#include "GradingTools/Kernels/FastMath.h"
#include "GradingTools/Kernels/PixelMath.h"

#include <cstdint>
#include <cstring>

namespace velisto::kernels {

// ---- Centre (working space, linear) ---------------------------------------
// Brightens (amount > 0) or darkens the centre of the frame relative to its
// edges: a gain of 2^(2.5 amount m), m = 1 - smoothstep(0.1, 1.2, r), with r
// the distance from the centre in half-widths on a circle (aspect = height /
// width). The binding passes amount -0.4..0.4 (one stop at the centre).
struct CentreKernel {
    float amount = 0;
    float aspect = 1;
    CentreKernel(float a, float heightOverWidth) : amount(a), aspect(heightOverWidth) {}
    bool isIdentity() const { return amount == 0.0f; }
    float mask(float u, float v) const {
        const float dx = u - 0.5f;
        const float dy = (v - 0.5f) * aspect;
        const float r = std::sqrt(dx * dx + dy * dy) / 0.5f;
        return 1.0f - smoothstep(0.1f, 1.2f, r);
    }
    Rgb operator()(Rgb c, float u, float v) const { return c * std::exp2(2.5f * amount * mask(u, v)); }
};

// ---- Grain (working space, linear) ----------------------------------------
// Integer hash "lowbias32" (Chris Wellons, "Prospecting for Hash Functions").
inline std::uint32_t hash32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
inline float hashToSigned(std::uint32_t h) {
    return static_cast<float>(h >> 8) * (2.0f / 16777216.0f) - 1.0f;
}
inline float latticeValue(std::int32_t ix, std::int32_t iy, std::uint32_t seed) {
    return hashToSigned(
        hash32(static_cast<std::uint32_t>(ix) * 0x9E3779B1U ^ hash32(static_cast<std::uint32_t>(iy) ^ seed)));
}
// Value noise with quintic fades, -1..1, deterministic for (x, y, seed).
inline float valueNoise(float x, float y, std::uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
    const float tx = x - fx, ty = y - fy;
    const float sx = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
    const float sy = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
    const float a = latticeValue(ix, iy, seed), b = latticeValue(ix + 1, iy, seed);
    const float c = latticeValue(ix, iy + 1, seed), d = latticeValue(ix + 1, iy + 1, seed);
    return mix(mix(a, b, sx), mix(c, d, sx), sy);
}
inline std::uint32_t seedOfTime(float time) {
    std::uint32_t bits = 0;
    const float t = std::isfinite(time) ? time : 0.0f;
    std::memcpy(&bits, &t, sizeof bits);
    return hash32(bits ^ 0xA511E9B3U);
}

// Film grain: two octaves of value noise whose cell is `size` pixels of a
// 1080-line frame (so previews and full-size renders show the same grain),
// the fine octave weighted and the pattern sharpened by roughness (0.1..2);
// the pattern is fixed by `time` (the render passes a still seed or the frame
// time). It is added in the perceptual tone of the luma, strongest in the
// midtones as on film: t' = t + 0.2 grain n (0.25 + 3 t (1 - t)), grain
// 0..0.5, and applied as a hue-preserving gain.
struct GrainParams {
    float grain = 0;
    float size = 1;
    float roughness = 1;
    float time = 0;
    LumaWeights weights;
};
struct GrainKernel {
    GrainParams p;
    float cellPixels = 1;
    std::uint32_t seed = 0;
    float fineWeight = 0.5f;
    float sharpen = 2;
    float limitScale = 3.2f; // sharpen * 1.6
    float limitNorm = 1;     // 1 / tanh(limitScale)
    float mixNorm = 1;       // 1 / (1 + fineWeight)
    GrainKernel(const GrainParams& params, float shortSidePixels) : p(params), seed(seedOfTime(params.time)) {
        cellPixels =
            std::max(0.5f, clampf(p.size, 0.05f, 4.0f) * 1.2f * std::max(shortSidePixels, 1.0f) / 1080.0f);
        const float r = clampf(p.roughness, 0.0f, 2.0f);
        fineWeight = 0.25f + 0.3f * r;
        sharpen = 1.0f + 1.5f * r;
        limitScale = sharpen * 1.6f;
        limitNorm = 1.0f / std::tanh(limitScale);
        mixNorm = 1.0f / (1.0f + fineWeight);
    }
    bool isIdentity() const { return p.grain == 0.0f; }
    // The two octaves mixed, then sharpened with a soft limit to -1 ... 1.
    [[gnu::always_inline]] float shaped(float n1, float n2) const {
        const float n = (n1 + fineWeight * n2) * mixNorm;
        return clampf(fastTanh(limitScale * n) * limitNorm, -1.0f, 1.0f);
    }
    // x, y in pixels.
    float noise(float x, float y) const { return shaped(octave(x, y, 0), octave(x, y, 1)); }
    // The grain of noise value n on one colour.
    [[gnu::always_inline]] Rgb grained(Rgb c, float n) const {
        const float yl = luma(c, p.weights);
        const float t = fastPow(yl, 1.0f / 2.2f);
        const float tc = saturate(t);
        const float t2 = t + 0.2f * p.grain * n * (0.25f + 3.0f * tc * (1.0f - tc));
        const float y2 = fastPow(t2, 2.2f);
        return yl > 1.0e-4f ? c * (y2 / yl) : c + (y2 - std::max(yl, 0.0f));
    }
    Rgb operator()(Rgb c, float x, float y) const { return grained(c, noise(x, y)); }
    // noise(x0 + i, y) for i < count <= kMaxRowNoise: per octave the lattice rows are hashed
    // once per row; the loops over pixels have no branch, so they vectorise.
    [[gnu::always_inline]] void rowNoise(float x0, float y, int count, float* out) const {
        float fine[kMaxRowNoise];
        rowOctave(x0, y, count, octaveOf(0), out);
        rowOctave(x0, y, count, octaveOf(1), fine);
        for (int i = 0; i < count; ++i)
            out[i] = shaped(out[i], fine[i]);
    }
    static constexpr int kMaxRowNoise = 64;

private:
    struct Octave {
        float scale, dx, dy;
        std::uint32_t seed;
    };
    // The fine octave is twice as dense and offset.
    [[gnu::always_inline]] Octave octaveOf(int k) const {
        const float scale = 1.0f / cellPixels;
        return k == 0 ? Octave{scale, 0, 0, seed} : Octave{2.0f * scale, 17.0f, 31.0f, seed ^ 0x5bd1e995U};
    }
    [[gnu::always_inline]] void rowOctave(float x0, float y, int count, const Octave& o, float* out) const {
        const float fy = y * o.scale + o.dy;
        const float yFloor = std::floor(fy);
        const auto iy = static_cast<std::int32_t>(yFloor);
        const float sy = fade(fy - yFloor);
        const std::uint32_t low = hash32(static_cast<std::uint32_t>(iy) ^ o.seed);
        const std::uint32_t high = hash32(static_cast<std::uint32_t>(iy + 1) ^ o.seed);
        for (int i = 0; i < count; ++i)
            out[i] = lattice(x0 + static_cast<float>(i), o, low, high, sy);
    }
    [[gnu::always_inline]] static float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
    // Value noise (valueNoise()) of octave o at pixel x of a row whose
    // lattice rows hash to `low` and `high`.
    [[gnu::always_inline]] static float lattice(float x, const Octave& o, std::uint32_t low,
                                                std::uint32_t high, float sy) {
        const float fx = x * o.scale + o.dx;
        const float xFloor = std::floor(fx);
        const auto ix = static_cast<std::uint32_t>(static_cast<std::int32_t>(xFloor));
        const float sx = fade(fx - xFloor);
        const std::uint32_t c0 = ix * 0x9E3779B1U, c1 = (ix + 1) * 0x9E3779B1U;
        auto value = [](std::uint32_t h) {
            return static_cast<float>(static_cast<std::int32_t>(hash32(h) >> 8)) * (2.0f / 16777216.0f) -
                   1.0f;
        };
        return mix(mix(value(c0 ^ low), value(c1 ^ low), sx), mix(value(c0 ^ high), value(c1 ^ high), sx),
                   sy);
    }
    float octave(float x, float y, int k) const {
        const Octave o = octaveOf(k);
        const float fy = y * o.scale + o.dy;
        const float yFloor = std::floor(fy);
        const auto iy = static_cast<std::int32_t>(yFloor);
        return lattice(x, o, hash32(static_cast<std::uint32_t>(iy) ^ o.seed),
                       hash32(static_cast<std::uint32_t>(iy + 1) ^ o.seed), fade(fy - yFloor));
    }
};

// ---- Dehaze (working space, linear) ---------------------------------------
// The haze model I = J t + A (1 - t) (He, Sun & Tang, "Single Image Haze
// Removal Using Dark Channel Prior", 2009) with a white atmosphere A = 1 and
// the dark channel taken per pixel, in the perceptual tone of each channel so
// the stage fuses with its neighbours. amount > 0 removes haze:
// t = 1 - 0.7 amount dc^2 and J = (I - A) / t + A (dark and saturated
// colours are left, pale greys deepen, white stays); amount < 0 adds a veil:
// I' = I t + A (1 - t), t = 1 + 0.35 amount. Range -1..1, 0 neutral.
struct DehazeKernel {
    float amount = 0;
    explicit DehazeKernel(float a) : amount(clampf(a, -1.0f, 1.0f)) {}
    bool isIdentity() const { return amount == 0.0f; }
    static float encode(float v) { return signedPow(v, 1.0f / 2.2f); }
    static float decode(float v) { return signedPow(v, 2.2f); }
    Rgb operator()(Rgb c) const {
        const Rgb e{encode(c.r), encode(c.g), encode(c.b)};
        Rgb j;
        if (amount > 0) {
            const float dc = saturate(minOf(e));
            const float t = 1.0f - 0.7f * amount * dc * dc;
            j = (e - 1.0f) * (1.0f / t) + 1.0f;
        } else {
            const float t = 1.0f + 0.35f * amount;
            j = e * t + (1.0f - t);
        }
        return {decode(j.r), decode(j.g), decode(j.b)};
    }
};

// ---- Detail family (working space, linear) --------------------------------
// Clarity, structure and sharpening compare the pixel with a Gaussian blur of
// the picture (clarity: sigma 2 % of the short side; structure: 0.4 %;
// sharpening: about 1/1600 of it, at least 0.8 pixel) and amplify or reduce
// the difference of their perceptual tones t = Y^(1/2.2):
//   t' = t + k w(t) L tanh((t - t_blur) / L)
// with the soft limit L keeping halos in check; the result is a
// hue-preserving gain.
enum class DetailKind { Clarity, Structure, Sharpness };
struct DetailKernel {
    DetailKind kind = DetailKind::Clarity;
    float amount = 0;
    DetailKernel(DetailKind k, float a) : kind(k), amount(a) {}
    bool isIdentity() const { return amount == 0.0f; }
    static float blurSigma(DetailKind kind, float shortSidePixels) {
        switch (kind) {
        case DetailKind::Clarity:
            return std::max(2.0f, 0.02f * shortSidePixels);
        case DetailKind::Structure:
            return std::max(1.5f, 0.004f * shortSidePixels);
        default:
            return std::max(0.8f, shortSidePixels / 1600.0f);
        }
    }
    Rgb operator()(Rgb c, Rgb blurred) const {
        const float y = luma(c);
        const float t = std::pow(std::max(y, 0.0f), 1.0f / 2.2f);
        const float tb = std::pow(std::max(luma(blurred), 0.0f), 1.0f / 2.2f);
        const float tc = saturate(t);
        float k, w, limit;
        switch (kind) {
        case DetailKind::Clarity: // -1..1, midtones
            k = 0.9f * amount, w = 0.2f + 3.2f * tc * (1.0f - tc), limit = 0.25f;
            break;
        case DetailKind::Structure: // -0.5..0.5 as bound, textures across the tonal range
            k = 2.4f * amount, w = 0.4f + 2.4f * tc * (1.0f - tc), limit = 0.12f;
            break;
        default: // 0..2
            k = 0.8f * amount, w = 1.0f, limit = 0.15f;
            break;
        }
        const float t2 = t + std::max(k * w, -1.0f) * limit * std::tanh((t - tb) / limit);
        const float y2 = std::pow(std::max(t2, 0.0f), 2.2f);
        if (y > 1.0e-4f)
            return c * (y2 / y);
        return c + (y2 - std::max(y, 0.0f));
    }
};

// ---- Coordinate maps -------------------------------------------------------
struct Uv {
    float u = 0;
    float v = 0;
};

// Blanking: the picture is framed to `targetAspectRatio` (width / height)
// with black bars (pillarbox or letterbox); inside the frame the picture is
// zoomed by `scale` (1..3) about its centre and panned by panOffset (-1..1
// each; +x shows more of the right, +y more of the top), never past its edges.
struct BlankingParams {
    float targetAspectRatio = 1.85f;
    float scale = 1;
    float panX = 0, panY = 0;
    float width = 1, height = 1; // image size in pixels
};
struct BlankingKernel {
    BlankingParams p;
    float visibleHalfU = 0.5f, visibleHalfV = 0.5f;
    float scale = 1;
    explicit BlankingKernel(const BlankingParams& params)
        : p(params), scale(clampf(params.scale, 1.0f, 8.0f)) {
        const float imageAspect = p.width / std::max(p.height, 1.0f);
        const float target = p.targetAspectRatio > 0 ? p.targetAspectRatio : imageAspect;
        if (imageAspect > target)
            visibleHalfU = 0.5f * target / imageAspect;
        else
            visibleHalfV = 0.5f * imageAspect / target;
    }
    bool isIdentity() const {
        const bool barsHidden =
            (0.5f - visibleHalfU) * p.width < 0.5f && (0.5f - visibleHalfV) * p.height < 0.5f;
        return barsHidden && scale == 1.0f && p.panX == 0.0f && p.panY == 0.0f;
    }
    bool insideFrame(Uv q) const {
        return std::fabs(q.u - 0.5f) <= visibleHalfU && std::fabs(q.v - 0.5f) <= visibleHalfV;
    }
    Uv source(Uv q) const {
        const float room = 0.5f - 0.5f / scale;
        return {0.5f + (q.u - 0.5f) / scale + clampf(p.panX, -1.0f, 1.0f) * room,
                0.5f + (q.v - 0.5f) / scale - clampf(p.panY, -1.0f, 1.0f) * room};
    }
};

// Lens distortion (Brown-Conrady radial model): positions are taken relative
// to the centre in units of the half-diagonal; the output at radius r shows
// the source at r (1 - k1 r^2 - k2 r^4) / scale, so negative k gives barrel
// and positive pincushion distortion. Chromatic aberration spreads red
// outwards and blue inwards by caStrength (0..0.15) x 0.2 r^2.
struct LensDistortionParams {
    float k1 = 0, k2 = 0, caStrength = 0, scale = 1, edgeTransparent = 0;
    float width = 1, height = 1;
};
struct LensDistortionKernel {
    LensDistortionParams p;
    float halfDiagonal = 1;
    explicit LensDistortionKernel(const LensDistortionParams& params)
        : p(params), halfDiagonal(0.5f * std::hypot(params.width, params.height)) {}
    bool isIdentity() const {
        return p.k1 == 0.0f && p.k2 == 0.0f && p.caStrength == 0.0f && p.scale == 1.0f;
    }
    // Pixel position (from the left and top, in pixels) -> source position of
    // channel 0 red, 1 green, 2 blue.
    void sources(float x, float y, float out[6]) const {
        const float cx = 0.5f * p.width, cy = 0.5f * p.height;
        const float nx = (x - cx) / halfDiagonal, ny = (y - cy) / halfDiagonal;
        const float r2 = nx * nx + ny * ny;
        const float scale = std::max(p.scale, 0.05f);
        const float radial = std::max(1.0f - p.k1 * r2 - p.k2 * r2 * r2, 0.0f) / scale;
        const float ca = 0.2f * p.caStrength * r2;
        const float factors[3] = {radial * (1.0f + ca), radial, radial * (1.0f - ca)};
        for (int c = 0; c < 3; ++c) {
            out[2 * c] = cx + nx * factors[c] * halfDiagonal;
            out[2 * c + 1] = cy + ny * factors[c] * halfDiagonal;
        }
    }
};

// Chromatic aberration of the frame: red and blue are sampled at positions
// scaled about the centre by 1 + shift * 0.025 * intensity * f(r), where r is
// the distance from the centre (1 at the corners, on a circle: aspectRatio =
// width / height) and f(r) = ((r - start) / (1 - start))^falloff beyond
// `start`. Defaults: red out (+1), blue in (-1); intensity 0..1, 0 neutral.
struct ChromaticAberrationParams {
    float intensity = 0, falloff = 2, start = 0, redShift = 1, blueShift = -1, aspectRatio = 1;
};
struct ChromaticAberrationKernel {
    ChromaticAberrationParams p;
    explicit ChromaticAberrationKernel(const ChromaticAberrationParams& params) : p(params) {}
    bool isIdentity() const { return p.intensity == 0.0f || (p.redShift == 0.0f && p.blueShift == 0.0f); }
    float weight(Uv q) const {
        const float a = std::max(p.aspectRatio, 1.0e-3f);
        const float dx = (q.u - 0.5f) * a, dy = q.v - 0.5f;
        const float r = std::sqrt(dx * dx + dy * dy) / (0.5f * std::sqrt(a * a + 1.0f));
        const float start = clampf(p.start, 0.0f, 0.999f);
        const float x = saturate((r - start) / (1.0f - start));
        return std::pow(x, std::max(p.falloff, 0.0f));
    }
    // Source positions of red and blue for the output position q.
    void sources(Uv q, Uv& red, Uv& blue) const {
        const float k = 0.025f * p.intensity * weight(q);
        const float fr = 1.0f + p.redShift * k, fb = 1.0f + p.blueShift * k;
        red = {0.5f + (q.u - 0.5f) * fr, 0.5f + (q.v - 0.5f) * fr};
        blue = {0.5f + (q.u - 0.5f) * fb, 0.5f + (q.v - 0.5f) * fb};
    }
};

// CRT emulation: a curved screen (barrel distortion 0..0.5 and darkened
// corners), chroma offset of red and blue (0..0.05 of the width), scanlines
// (intensity 0..1 and frequency in lines per picture height, faded out near
// the render's Nyquist limit so they never alias), an aperture-grille
// phosphor mask mixed in by blend (0..1), interlaced fields that alternate at
// 30 fields a second (interlace 0..1) and a rolling bright bar (rollBar
// 0..0.15). Deterministic for a given time.
struct CrtParams {
    float distortion = 0, chroma = 0.005f, scanlineIntensity = 0.3f, scanlineFrequency = 800, blend = 0,
          time = 0, interlace = 0.5f, rollBar = 0;
    float width = 1, height = 1;
};
struct CrtKernel {
    CrtParams p;
    float scanlineAmount = 0;
    int field = 0;
    float barCentre = 0;
    explicit CrtKernel(const CrtParams& params) : p(params) {
        const float nyquist = 0.5f * std::max(p.height, 1.0f);
        scanlineAmount =
            saturate(p.scanlineIntensity) * (1.0f - smoothstep(0.6f * nyquist, nyquist, p.scanlineFrequency));
        const float t = std::isfinite(p.time) ? p.time : 0.0f;
        field = static_cast<int>(std::fmod(std::floor(std::fabs(t) * 30.0f), 2.0f));
        barCentre = fract(t * 0.25f);
    }
    bool isIdentity() const {
        return p.distortion == 0.0f && p.chroma == 0.0f && scanlineAmount == 0.0f && p.blend == 0.0f &&
               p.interlace == 0.0f && p.rollBar == 0.0f;
    }
    // Screen position -> source position (u, v from the top-left).
    Uv curved(Uv q) const {
        const float dx = q.u - 0.5f, dy = q.v - 0.5f;
        const float r2 = dx * dx + dy * dy;
        const float k = 1.0f + clampf(p.distortion, 0.0f, 1.0f) * 1.2f * r2;
        return {0.5f + dx * k, 0.5f + dy * k};
    }
    float chromaOffset() const { return 0.5f * clampf(p.chroma, 0.0f, 0.2f); }
    // Brightness and per-channel factors at the output pixel (x, y in pixels
    // from the top-left) for the screen position q.
    Rgb shading(Uv q, float x, [[maybe_unused]] float y) const {
        const float dx = q.u - 0.5f, dy = q.v - 0.5f;
        float f = 1.0f - 0.8f * clampf(p.distortion, 0.0f, 1.0f) * (dx * dx + dy * dy) * 2.0f;
        const float lines = std::max(p.scanlineFrequency, 1.0f);
        const float phase = q.v * lines;
        f *= 1.0f - scanlineAmount * (0.5f - 0.5f * std::cos(2.0f * kPi * phase));
        const int line = static_cast<int>(std::floor(phase));
        if ((line & 1) == field)
            f *= 1.0f - 0.3f * saturate(p.interlace);
        float d = std::fabs(q.v - barCentre);
        d = std::min(d, 1.0f - d);
        f *= 1.0f + 3.0f * clampf(p.rollBar, 0.0f, 0.5f) * std::exp(-(d / 0.08f) * (d / 0.08f));
        const int column = static_cast<int>(std::floor(x)) % 3;
        const Rgb grille = column == 0   ? Rgb{1, 0.35f, 0.35f}
                           : column == 1 ? Rgb{0.35f, 1, 0.35f}
                                         : Rgb{0.35f, 0.35f, 1};
        return mix(splat(1.0f), grille * 1.6f, saturate(p.blend)) * f;
    }
};

} // namespace velisto::kernels
