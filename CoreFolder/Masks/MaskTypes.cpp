/*
 * Computes hashes of the mask value types, names the visibility settings and converts radial
 * geometry from view points to fractions. Hashing runs each field through a set of feed overloads
 * into one running seed, so the result depends on the order of the fields as well as their values.
 * A mask's hash starts with the position of its kind and then takes in the payload.
 */
#include "CoreFolder/Masks/MaskTypes.h"

#include "TuCommon/Logger.h"

#include <functional>
#include <type_traits>

namespace velisto {

namespace {

// Boost's hash_combine mixing step.
void combine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// The generic feed serves types std::hash knows, such as strings and bools; the overloads below
// take over for floating point values and points.
template <class T>
void feed(std::size_t& seed, const T& value) {
    combine(seed, std::hash<T>{}(value));
}

// std::hash would already treat the zeros alike in libstdc++; say it here
// so equal values hash equally whatever the library.
void feed(std::size_t& seed, double value) {
    // Negative zero compares equal to 0, so both are hashed as 0.0.
    combine(seed, std::hash<double>{}(value == 0 ? 0.0 : value));
}

// Without this overload a float would match the template exactly and bypass the treatment of zero.
void feed(std::size_t& seed, float value) {
    feed(seed, static_cast<double>(value));
}

void feed(std::size_t& seed, const PointF& point) {
    feed(seed, point.x);
    feed(seed, point.y);
}

// An image mask has no fields, so its kind's position alone makes up its hash.
void feedPayload(std::size_t&, const ImageMask&) {}

void feedPayload(std::size_t& seed, const NormalizedRadialGradientData& d) {
    feed(seed, d.id);
    feed(seed, d.center);
    feed(seed, d.radiusX);
    feed(seed, d.radiusY);
    feed(seed, d.innerRadius);
    feed(seed, d.feathering);
    feed(seed, d.isInverted);
}

void feedPayload(std::size_t& seed, const NormalizedGradientPoints& d) {
    feed(seed, d.id);
    feed(seed, d.center);
    feed(seed, d.end);
    feed(seed, d.isInverted);
}

void feedPayload(std::size_t& seed, const DrawMaskData& d) {
    feed(seed, d.id);
    feed(seed, d.lastPos);
}

void feedPayload(std::size_t& seed, const LuminanceRangeMaskData& d) {
    feed(seed, d.id);
    // The flags go in as a group ahead of the numbers. A field added to the record has to be fed
    // here as well, or values differing only in it would hash alike.
    for (bool flag : {d.lumEnabled, d.hueEnabled, d.satEnabled, d.isInverted})
        feed(seed, flag);
    for (double v : {d.low, d.high, d.feather, d.featherHigh, d.hueCenter, d.hueWidth, d.hueSoft, d.satLow,
                     d.satHigh, d.satSoftLow, d.satSoftHigh, d.preFilter, d.cleanBlack, d.cleanWhite,
                     d.blackClip, d.whiteClip, d.blur, d.inOutRatio})
        feed(seed, v);
}

template <class T>
std::size_t payloadHash(const T& payload) {
    std::size_t seed = 0;
    feedPayload(seed, payload);
    return seed;
}

} // namespace

std::size_t hashValue(const NormalizedRadialGradientData& data) {
    return payloadHash(data);
}

std::size_t hashValue(const NormalizedGradientPoints& data) {
    return payloadHash(data);
}

std::size_t hashValue(const DrawMaskData& data) {
    return payloadHash(data);
}

std::size_t hashValue(const MaskType& type) {
    std::size_t seed = 0;
    feed(seed, type.value.index());
    std::visit(
        [&](const auto& payload) {
            using T = std::decay_t<decltype(payload)>;
            // These two kinds have no hashValue overload of their own. Both convert implicitly to
            // MaskType, so calling hashValue on them would pick this very function and recurse
            // without end; their fields are fed directly instead.
            if constexpr (std::is_same_v<T, ImageMask> || std::is_same_v<T, LuminanceRangeMaskData>)
                feedPayload(seed, payload);
            else
                combine(seed, hashValue(payload));
        },
        type.value);
    return seed;
}

std::string_view visibilityName(MaskVisibility visibility) {
    switch (visibility) {
    case MaskVisibility::full:
        return "full";
    case MaskVisibility::linesOnly:
        return "linesOnly";
    case MaskVisibility::dotOnly:
        return "dotOnly";
    }
    return "full";
}

NormalizedRadialGradientData NormalizedRadialGradientData::normalized(SizeF viewSize) const {
    // The negated comparisons also catch NaN sides, which keeps the divisions below from producing
    // infinities or NaN out of an unusable size.
    if (!(viewSize.width > 0) || !(viewSize.height > 0)) {
        VELISTO_LOG_DEBUG("Size is zero, returning original data");
        return *this;
    }
    NormalizedRadialGradientData out = *this;
    out.id = makeUUIDString();
    out.center = {center.x / viewSize.width, center.y / viewSize.height};
    out.radiusX = static_cast<float>(radiusX / viewSize.width);
    // Divided by the width, not the height, so a circle keeps equal radii: in a 400 by 200 view,
    // radii of 100 both become 0.25, while a centre at (100, 50) becomes (0.25, 0.25). The inner
    // radius and feathering are carried over unchanged.
    out.radiusY = static_cast<float>(radiusY / viewSize.width);
    return out;
}

} // namespace velisto
