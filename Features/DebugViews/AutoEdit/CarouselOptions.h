#pragma once

// The carousel's option enumerations (raw values equal the case names, each
// with the title its segmented picker shows) and the hex text in which the
// configuration keeps the carousel's background colour.

#include "Features/DebugViews/AutoEdit/EnumTitles.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velisto {

enum class CarouselOutputMode : std::uint8_t { photo, video };
enum class CarouselAspect : std::uint8_t { fourFive, square, story };
enum class CarouselLayoutStyle : std::uint8_t { overlay, stacked, card };
enum class CarouselReadoutStyle : std::uint8_t { drawn, capturedUI };
enum class CarouselSlideDetail : std::uint8_t { tools, phases };
enum class CarouselBadge : std::uint8_t { editedOnIPhone, editedOnIPhoneWithVelisto };
enum class CarouselFontStyle : std::uint8_t { standard, rounded, serif };

#define VELISTO_CAROUSEL_ENUM_TABLES(E)                                                                      \
    template <>                                                                                              \
    struct EnumTraits<E> {                                                                                   \
        using Raw = std::string_view;                                                                        \
        static std::span<const EnumEntry<E, Raw>> entries();                                                 \
    };                                                                                                       \
    template <>                                                                                              \
    struct EnumTitles<E> {                                                                                   \
        static std::span<const std::string_view> titles();                                                   \
    };
VELISTO_CAROUSEL_ENUM_TABLES(CarouselOutputMode)
VELISTO_CAROUSEL_ENUM_TABLES(CarouselAspect)
VELISTO_CAROUSEL_ENUM_TABLES(CarouselLayoutStyle)
VELISTO_CAROUSEL_ENUM_TABLES(CarouselReadoutStyle)
VELISTO_CAROUSEL_ENUM_TABLES(CarouselSlideDetail)
VELISTO_CAROUSEL_ENUM_TABLES(CarouselBadge)
VELISTO_CAROUSEL_ENUM_TABLES(CarouselFontStyle)
#undef VELISTO_CAROUSEL_ENUM_TABLES

// The caption under the "Slides" picker.
std::string_view explanation(CarouselSlideDetail detail);

// An opaque sRGB colour, components nominally in 0...1 (a picker may give
// extended-range values outside it).
struct HexColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    bool operator==(const HexColor&) const = default;
};

inline constexpr std::string_view kDefaultCarouselBackgroundHex = "#F5F3EF";
// Shown when the stored text names no colour.
inline constexpr double kFallbackBackgroundWhite = 0.96;

// Trimmed, every "#" removed, then exactly six characters read as one
// hexadecimal integer (an optional leading sign allowed); none otherwise.
std::optional<HexColor> colorFromHex(std::string_view text);
// "#RRGGBB" in upper case, each component clamped into 0...255 first (so an
// extended-range colour still reads back); a colour without RGB components
// (none) gives the default background.
std::string hexString(const std::optional<HexColor>& color);

} // namespace velisto
