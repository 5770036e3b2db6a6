#pragma once

#include "GradingTools/Values/RawValueTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velisto {

// The discrete choices inside the grade's filter values. Each stores its raw
// value; allCases() lists the cases in declaration order.

// The optical diffusion filter a diffusion value imitates.
enum class DiffusionFamily : std::uint8_t { glimmerGlass, blackProMist, proMist, cineBloom };

// The film-process preset of the filmic split tone; raw values are the codes
// the split-tone kernel takes, -1 for no preset.
enum class SplitTonePreset : std::uint8_t {
    off,
    classicNegative,
    cinemaNegative,
    printV2,
    printV5,
    classicReversal,
    nippon,
    crazyNegative,
    printV1,
    printV3,
    printV4,
    blackAndWhiteX,
    instantFilm,
    cPrint,
    cristal,
};

// The letterbox aspect ratio of the blanking value.
enum class AspectRatioPreset : std::uint8_t {
    off,
    custom,
    ratio9x16,
    ratio2x3,
    ratio3x4,
    ratio1x1,
    ratio4x3,
    ratio3x2,
    ratio14x9,
    ratio16x9,
    ratio1_85x1,
    dci,
    ratio2x1,
    ratio2_35x1,
    ratio2_37x1,
    ratio2_39x1,
    ratio2_4x1,
    ratio2_55x1,
    ratio2_66x1,
};

// The simulated paper stock; `none` (raw -1) simulates no paper.
enum class PrintPaperType : std::uint8_t { none, matte, neutral, glossy };

// The order of a LUT list.
enum class LUTSortOption : std::uint8_t { alphabeticalAsc, alphabeticalDesc, dateNewest, dateOldest };

// The layout of a LUT file.
enum class LUTType : std::uint8_t { cube, haldclut, horizontalStrip };

// The overlay textures of the textures filter.
enum class GrainOverlayFiltersOptions : std::uint8_t {
    ex,
    ripped,
    pencil,
    mm8,
    mm16,
    mm32,
    kodakTMax,
    ilfordDelta3200,
    svemaFoto,
    dustAndHoles,
    scractedL,
    brightLight,
    dirtyLights,
    prismy,
};

// The seven slices of the colour slice filter; the case index is the slice's
// position in ColorSlice::slices.
enum class ColorSliceSlice : std::uint8_t { red, skin, yellow, green, cyan, blue, magenta };

// The four tonal ranges of the colour-grade filter.
enum class ColorGradeStyle : std::uint8_t { highlights, shadow, midtones, global };

#define VELISTO_RAW_TRAITS(Enum, RawType)                                                                    \
    template <>                                                                                              \
    struct EnumTraits<Enum> {                                                                                \
        using Raw = RawType;                                                                                 \
        static std::span<const EnumEntry<Enum, Raw>> entries();                                              \
    }

VELISTO_RAW_TRAITS(DiffusionFamily, std::string_view);
VELISTO_RAW_TRAITS(SplitTonePreset, int);
VELISTO_RAW_TRAITS(AspectRatioPreset, std::string_view);
VELISTO_RAW_TRAITS(PrintPaperType, int);
VELISTO_RAW_TRAITS(LUTSortOption, std::string_view);
VELISTO_RAW_TRAITS(LUTType, std::string_view);
VELISTO_RAW_TRAITS(GrainOverlayFiltersOptions, std::string_view);
VELISTO_RAW_TRAITS(ColorSliceSlice, std::string_view);
VELISTO_RAW_TRAITS(ColorGradeStyle, std::string_view);

#undef VELISTO_RAW_TRAITS

std::string title(DiffusionFamily family);
std::string title(SplitTonePreset preset);
std::string title(AspectRatioPreset preset);
std::string title(PrintPaperType paper);
std::string title(ColorGradeStyle style);

// The fixed width / height of a preset; none for `off` and `custom`.
std::optional<double> ratio(AspectRatioPreset preset);

// The order in which the print panel offers the papers.
std::span<const PrintPaperType> printPaperPickerOrder();

// "cube" for a cube LUT, "png" for the image layouts.
std::string_view fileExtension(LUTType type);

// The one-letter label of a colour-grade style ("H", "S", "M", "G").
std::string_view shortLabel(ColorGradeStyle style);

} // namespace velisto
