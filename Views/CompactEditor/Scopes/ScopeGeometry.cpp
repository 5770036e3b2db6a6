#include "Views/CompactEditor/Scopes/ScopeGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velisto {

namespace {

constexpr double kRingFraction = 108.0 / 256.0;
constexpr std::array<double, 3> kRed{0.92, 0.15, 0.19};
constexpr std::array<double, 3> kMagenta{0.78, 0.12, 0.82};
constexpr std::array<double, 3> kBlue{0.13, 0.22, 0.95};
constexpr std::array<double, 3> kCyan{0.10, 0.74, 0.82};
constexpr std::array<double, 3> kGreen{0.17, 0.76, 0.26};
constexpr std::array<double, 3> kYellow{0.88, 0.82, 0.08};

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

} // namespace

const std::vector<WaveformLevel>& waveformLevels() {
    static const std::vector<WaveformLevel> levels = [] {
        std::vector<WaveformLevel> out;
        for (int level : {0, 128, 256, 384, 512, 640, 768, 896, 1023})
            out.push_back({level, level % 256 == 0 || level == 1023 ? 0.14 : 0.07});
        return out;
    }();
    return levels;
}

double waveformLevelY(int level, double height) {
    return height * (1 - level / 1023.0);
}

double waveformLabelY(int level, double height) {
    return std::min(height - 5, std::max(5.0, (1 - level / 1023.0) * height));
}

std::array<double, 2> paradeSeparators(double width) {
    return {width * 0.330078125, width * 0.669921875};
}

const std::vector<VectorscopeTarget>& vectorscopeTargets() {
    static const std::vector<VectorscopeTarget> targets{
        {"red", -103, kRed}, {"magenta", -50, kMagenta}, {"blue", 5, kBlue},
        {"cyan", 50, kCyan}, {"green", 130, kGreen},     {"yellow", 185, kYellow},
    };
    return targets;
}

const std::vector<RingStop>& vectorscopeRingStops() {
    static const std::vector<RingStop> stops{{0, kBlue},       {0.139, kCyan}, {0.361, kGreen},
                                             {0.514, kYellow}, {0.714, kRed},  {0.861, kMagenta},
                                             {1, kBlue}};
    return stops;
}

ScopePoint VectorscopeGeometry::onRing(double angleDegrees) const {
    return {cx + ringRadius * std::cos(radians(angleDegrees)),
            cy + ringRadius * std::sin(radians(angleDegrees))};
}

VectorscopeGeometry vectorscopeGeometry(double width, double height) {
    VectorscopeGeometry geometry;
    const double side = std::min(width, height);
    if (!(side > 0))
        return geometry;
    geometry.side = side;
    geometry.squareX = (width - side) / 2;
    geometry.squareY = (height - side) / 2;
    const double g = side;
    geometry.g = g;
    geometry.cx = side / 2;
    geometry.cy = side / 2;
    geometry.ringRadius = g * kRingFraction;
    geometry.targetLineWidth = std::max(0.005 * g, 0.75);
    geometry.dash = std::max(0.018 * g, 2.0);
    geometry.skinLineWidth = std::max(0.011 * g, 1.0);
    geometry.ringLineWidth = std::max(0.009 * g, 1.5);
    geometry.dotRadius = std::max(0.018 * g, 2.5);
    geometry.crossArm = std::max(0.035 * g, 4.0);
    geometry.crossLineWidth = std::max(0.012 * g, 1.5);
    geometry.iconSide = std::max(0.105 * g, 11.0);
    const double distance = geometry.ringRadius + 0.78 * geometry.iconSide;
    geometry.iconCentre = {geometry.cx + distance * std::cos(radians(kSkinToneAngleDegrees)),
                           geometry.cy + distance * std::sin(radians(kSkinToneAngleDegrees))};
    return geometry;
}

} // namespace velisto
