#pragma once

#include "GradingTools/Values/Json.h"
#include "GradingTools/Values/RawValueTable.h"

#include <array>
#include <cstdint>
#include <vector>

namespace velisto::payload {

// The RGB tone curves: a master curve and one per channel, each a list of
// output levels at the evenly spaced inputs 0, 0.25, 0.5, 0.75 and 1.
struct ToneCurves {
    enum class CurveType : std::uint8_t { rgb, red, green, blue };

    static constexpr std::size_t levelCount = 5;
    static const std::vector<double>& identityLevels();

    struct Data {
        CurveType type = CurveType::rgb;
        std::vector<double> defaultPoints = identityLevels();
        std::vector<double> points = identityLevels();

        bool operator==(const Data&) const = default;

        bool isAtReference() const { return points == defaultPoints; }
        // The five levels the render reads, single precision; a list of
        // another length (set in code) is resampled, never read past its end.
        std::array<float, levelCount> levels() const;
    };

    Data rgb{CurveType::rgb};
    Data red{CurveType::red};
    Data green{CurveType::green};
    Data blue{CurveType::blue};
    CurveType selectedChannel = CurveType::rgb;

    bool operator==(const ToneCurves&) const = default;

    const Data& operator[](CurveType channel) const;
    Data& operator[](CurveType channel);

    bool isModified() const;
    bool needsRender() const { return isModified(); }
};

// `levels` resampled linearly to five evenly spaced entries; an empty list
// gives the identity.
std::vector<double> resampledToFiveLevels(const std::vector<double>& levels);

// {"rgb", "red", "green", "blue", "selectedChannel"}; a curve is {"type",
// "defaultPoints", "points"}.
Json toJson(const ToneCurves& value);
Json toJson(const ToneCurves::Data& value);

} // namespace velisto::payload

namespace velisto {

template <>
struct EnumTraits<payload::ToneCurves::CurveType> {
    using Raw = std::string_view;
    static std::span<const EnumEntry<payload::ToneCurves::CurveType, Raw>> entries();
};

// All four curves and their three keys are required. "selectedChannel" is
// kept when it names a channel; missing or unknown, it reads as rgb. A level
// list of other than five entries is resampled to five (and logged), since
// the render has input positions for five levels only.
template <>
Expected<payload::ToneCurves> fromJson<payload::ToneCurves>(const Json& json);
template <>
Expected<payload::ToneCurves::Data> fromJson<payload::ToneCurves::Data>(const Json& json);

} // namespace velisto
