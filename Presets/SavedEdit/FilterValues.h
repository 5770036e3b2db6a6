#pragma once

#include "Presets/SavedEdit/VSFilterType.h"
#include "TuCommon/Json/JsonKit.h"

#include <tuple>

namespace velisto {

// A saved scalar adjustment: its classic kind and its number, both required.
// The kind is taken as stored; nothing ties it to the key that holds it.
// Also the scope of the saved records of the structured adjustments, each
// defined in the header of its family.
struct FilterValues {
    VSFilterType type = VSFilterType::exposure;
    double value = 0;

    static constexpr auto jsonKeys() {
        return std::tuple{json::key("type", &FilterValues::type), json::key("value", &FilterValues::value)};
    }

    // Film and light filters (FilmLightRecords.h).
    struct NumberSlider;
    struct RenderV2GrainFilter;
    struct HalationV2;
    struct PrintSimulation;
    struct Bloom;
    struct BloomV2;
    struct Diffusion;
    struct ColorSeparation;
    struct ColorSlice;

    // Grading filters (GradingRecords.h).
    struct PrimariesWheels;
    struct RGBMixer;
    struct FilmDensity;
    struct FilmSaturation;
    struct ChromaticAberration;
    struct Foliage;
    struct Desatch;
    struct SixColorValue;
    struct Tetra;
    struct Technicolor3Strip;
    struct SplitTone2499Log;
    struct BleachBypass;

    // Geometry and display filters (GeometryRecords.h).
    struct LensDistortion;
    struct CRTEmulation;
    struct Blanking;
    struct ColorSpaceTransform;
    struct Crop;
};

} // namespace velisto
