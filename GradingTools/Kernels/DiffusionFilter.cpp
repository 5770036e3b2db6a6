/*
 * Builds a soft glow from an image pyramid and lays it over the picture. A family's profile is
 * expanded into lobes of different radius, and each lobe's weight is spread over the pyramid
 * levels nearest to its size, separately for red, green and blue. glow() shrinks the reduced
 * picture level by level, then adds the levels up again from coarse to fine with those weights.
 * scatter() sets how much of the result enters the final composite.
 */
#include "GradingTools/Kernels/DiffusionFilter.h"

#include <algorithm>
#include <cmath>

namespace velisto {

namespace {

// The table below fills this by position. In each row core, halo and wide add up to 1.
struct FamilyProfile {
    double scatterScale, coreRadius, haloRadius, wideRadius, wideFalloff, warmth;
    double core, halo, wide; // amplitudes
};

// The scatter profiles, in the order of DiffusionFilter::Family.
constexpr std::array<FamilyProfile, 4> kProfiles{{
    {0.65, 10, 50, 260, 3.2, 0.0, 0.6, 0.3, 0.1},
    {0.75, 16, 95, 380, 3.5, 0.65, 0.4, 0.47, 0.13},
    {1.05, 14, 150, 650, 2.9, 0.4, 0.28, 0.42, 0.3},
    {1.0, 20, 200, 1000, 2.5, 0.85, 0.22, 0.3, 0.48},
}};

struct Lobe {
    double radius;
    std::array<double, 3> colour;
};

// Radii evenly spaced in the logarithm from radius / factor to radius * factor: 3 lobes around 50
// with factor 2 give 25, 50 and 100. The last one is computed directly, so it carries no rounding
// from log and exp.
std::vector<double> lobeRadii(int count, double radius, double factor) {
    std::vector<double> radii;
    const double lo = std::log(radius / factor), hi = std::log(radius * factor);
    for (int i = 0; i < count; ++i)
        radii.push_back(i == count - 1 ? radius * factor : std::exp(lo + i * (hi - lo) / (count - 1)));
    return radii;
}

// Halo lobes spread per channel: a positive warmth sends red further out
// than blue. Shares keep the lobe weights' sum per channel.
std::array<std::vector<double>, 3> warmShares(const std::vector<double>& weights, double warmth) {
    const int c = static_cast<int>(weights.size());
    std::vector<double> t(c);
    double mean = 0, total = 0;
    for (int j = 0; j < c; ++j) {
        // Places the lobes evenly from -1 (innermost) to 1 (outermost), which needs at least two
        // weights.
        t[j] = 2.0 * j / (c - 1) - 1.0;
        mean += weights[j] * t[j];
        total += weights[j];
    }
    mean /= total;
    const double w = std::clamp(warmth, -1.5, 1.5);
    constexpr double kSlopes[3] = {1.3, 0.15, -1.45};
    std::array<std::vector<double>, 3> shares;
    for (int ch = 0; ch < 3; ++ch) {
        std::vector<double> v(c);
        double sum = 0;
        for (int j = 0; j < c; ++j) {
            // Subtracting the mean makes the tilt cancel out over the lobes. With three equal
            // weights and warmth 0.65, red gets 0.052, 0.333 and 0.615, and blue gets 0.648, 0.333
            // and 0.019.
            v[j] = std::max(weights[j] * (w * kSlopes[ch] * (t[j] - mean) + 1.0), 0.0);
            sum += v[j];
        }
        // Cutting negative shares to 0 raises the sum, as for red at warmth 1.5, so the shares are
        // scaled back to the original total.
        if (sum > 0)
            for (double& x : v)
                x *= total / sum;
        else
            v = weights;
        shares[ch] = v;
    }
    return shares;
}

std::vector<Lobe> lobes(const FamilyProfile& p, double warmthOffset) {
    std::vector<Lobe> out;
    for (double r : lobeRadii(2, p.coreRadius, 1.5))
        out.push_back({r, {p.core * 0.5, p.core * 0.5, p.core * 0.5}});
    const auto haloRadii = lobeRadii(3, p.haloRadius, 2.0);
    const std::vector<double> haloWeights(3, 1.0 / 3.0);
    const auto shares = warmShares(haloWeights, p.warmth + warmthOffset);
    for (int j = 0; j < 3; ++j)
        out.push_back({haloRadii[j], {p.halo * shares[0][j], p.halo * shares[1][j], p.halo * shares[2][j]}});
    const auto wideRadii = lobeRadii(4, p.wideRadius, 2.5);
    std::vector<double> wideWeights;
    double sum = 0;
    for (double r : wideRadii) {
        // The falloffs in the table all exceed 2, so wider lobes weigh less. At 3.2 the outermost
        // radius is 6.25 times the innermost and gets about 11% of its weight.
        wideWeights.push_back(std::pow(r, 2.0 - p.wideFalloff));
        sum += wideWeights.back();
    }
    for (int j = 0; j < 4; ++j) {
        const double k = p.wide * wideWeights[j] / sum;
        out.push_back({wideRadii[j], {k, k, k}});
    }
    return out;
}

} // namespace

double DiffusionFilter::scatter(Family family, double strength) {
    const double s = std::min(strength, 1.0);
    // The log2 below brings this back to x = 4s - 3, so strength 0 to 1 spans the table from -3 to
    // 1. Strength 0.5 gives x = -1 and g = 0.35, hence 0.2275 for the first family.
    const double e = std::pow(2.0, 4.0 * s - 3.0);
    const double x = std::log2(std::max(e, 0.000001));
    constexpr double kx[] = {-3, -2, -1, 0, 1}, ky[] = {0.1, 0.2, 0.35, 0.55, 0.75};
    // Starts at the nearer end of the table, so an x just outside it still has a value.
    double g = x <= kx[0] ? ky[0] : ky[4];
    for (int i = 0; i < 4; ++i)
        if (x >= kx[i] && x <= kx[i + 1])
            g = ky[i] + (x - kx[i]) / (kx[i + 1] - kx[i]) * (ky[i + 1] - ky[i]);
    const double raw = std::clamp(kProfiles[static_cast<int>(family)].scatterScale * g, 0.0, 0.99);
    // The table starts at 0.1 rather than 0, so this ramp below strength 0.15 brings the scatter
    // smoothly down to 0.
    return std::min(strength / 0.15, 1.0) * raw;
}

std::vector<std::array<double, 3>> DiffusionFilter::levelWeights(Family family, double warmthOffset,
                                                                 int levelCount, double longerSide) {
    std::vector<std::array<double, 3>> weights(static_cast<std::size_t>(std::max(levelCount, 1)), {0, 0, 0});
    const double top = static_cast<double>(weights.size() - 1);
    for (const Lobe& lobe : lobes(kProfiles[static_cast<int>(family)], warmthOffset)) {
        const double d = (longerSide / 36000.0) * (lobe.radius * 1.7320508075688772);
        // Each doubling of the size moves the lobe one level coarser. For a longer side of 3600
        // and radius 100, d is 17.32 and p is 3.11, so level 3 takes 89% of the lobe and level 4
        // takes 11%.
        double p = std::log2(std::max(d, 2.0) * 0.5);
        if (p <= 0)
            p = 0;
        if (p > top)
            p = top;
        const auto j = static_cast<std::size_t>(p);
        const double f = p - static_cast<double>(j);
        for (int ch = 0; ch < 3; ++ch) {
            weights[j][ch] += lobe.colour[ch] * (1 - f);
            // At the coarsest level f is 0, and the test then prevents a write past the end of
            // weights.
            if (f > 0)
                weights[j + 1][ch] += lobe.colour[ch] * f;
        }
    }
    for (int ch = 0; ch < 3; ++ch) {
        double sum = 0;
        for (const auto& w : weights)
            sum += w[ch];
        // Makes each channel's weights add up to 1, so overall brightness is left to scatter().
        for (auto& w : weights)
            w[ch] /= std::max(sum, 1e-9);
    }
    return weights;
}

GlowImages DiffusionFilter::glow(const ImagePtr& picture, const ImagePtr& reduced, LevelSize size,
                                 Copy copy) const {
    const double amount = scatter(family, strength);
    const auto levels = glowPyramidSizes(size.width, size.height);
    std::vector<ImagePtr> images;
    images.push_back(pyramid::pass("glowLevelZeroShader", {reduced}, {}));
    // Each level is made from the one before, so the loop stops at the first pass that fails, and
    // the check below then returns empty images.
    for (std::size_t k = 1; k < levels.size() && images.back(); ++k)
        images.push_back(
            pyramid::pass("bloomDownsampleShader", {images.back()}, {}, pyramid::extentOf(levels[k])));
    if (!images.back())
        return {};
    const auto weights = levelWeights(family, warmthOffset, static_cast<int>(levels.size()),
                                      std::max(size.width, size.height));
    auto vec = [](const std::array<double, 3>& w) {
        return Vec3{static_cast<float>(w[0]), static_cast<float>(w[1]), static_cast<float>(w[2])};
    };
    ImagePtr glow = images.back();
    const int n = static_cast<int>(levels.size());
    // Only the first step weights the coarser image; afterwards glow is already a weighted sum and
    // enters with 1. With a single level the loop is skipped, which fits its normalised weight of
    // 1.
    for (int i = n - 2; i >= 0 && glow; --i)
        glow = pyramid::pass("diffusionUpsampleShader", {images[i], glow},
                             {{"sampleScale", limited(sampleScale, 0.25f, 2)},
                              {"currentWeight", vec(weights[i])},
                              {"coarserWeight", i == n - 2 ? vec(weights[n - 1]) : Vec3{1, 1, 1}}});
    if (!glow)
        return {};
    return composite("diffusionCompositeShader", glow, picture, reduced, copy,
                     {{"scatter", static_cast<float>(amount)}});
}

} // namespace velisto
