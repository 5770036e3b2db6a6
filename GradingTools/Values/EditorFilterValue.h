#pragma once

#include "GradingTools/Values/ColorSeparationSlice.h"
#include "GradingTools/Values/ColorSpaceTransform.h"
#include "GradingTools/Values/CropValue.h"
#include "GradingTools/Values/FilterRecords.h"
#include "GradingTools/Values/HSLFilterCore.h"
#include "GradingTools/Values/PrimariesPrint.h"
#include "GradingTools/Values/RGBMixer.h"
#include "GradingTools/Values/ResolveCurves.h"
#include "GradingTools/Values/SliderConfig.h"
#include "GradingTools/Values/ToneCurves.h"

#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>

namespace velisto {

// The value of one filter of the grade: one of 31 payload records. The case
// index is the variant index and stays in this order (stored and compared
// kinds rely on it). Equality: same case and equal payloads, slider ids
// included.
class EditorFilterValue {
public:
    using ColorSpaceTransform = payload::ColorSpaceTransform;
    using ColorGrading = payload::ColorGrading;
    using Grain = payload::Grain;
    using ChromaticAberration = payload::ChromaticAberration;
    using BloomV2 = payload::BloomV2;
    using Diffusion = payload::Diffusion;
    using ColorSeparation = payload::ColorSeparation;
    using ColorSlice = payload::ColorSlice;
    using PrimariesWheels = payload::PrimariesWheels;
    using RGBMixer = payload::RGBMixer;
    using FilmDensity = payload::FilmDensity;
    using FilmSaturation = payload::FilmSaturation;
    using Foliage = payload::Foliage;
    using Desatch = payload::Desatch;
    using SixColorValue = payload::SixColorValue;
    using Tetra = payload::Tetra;
    using Halation = payload::Halation;
    using PrintSimulation = payload::PrintSimulation;
    using Luts = payload::Luts;
    using Textures = payload::Textures;
    using ToneCurves = payload::ToneCurves;
    using ResolveCurves = payload::ResolveCurves;
    using Technicolor3Strip = payload::Technicolor3Strip;
    using SplitTone2499Log = payload::SplitTone2499Log;
    using BleachBypass = payload::BleachBypass;
    using LensDistortion = payload::LensDistortion;
    using CRTEmulation = payload::CRTEmulation;
    using Blanking = payload::Blanking;
    using Crop = payload::Crop;

    enum class Case : std::uint8_t {
        slider,
        colorSpaceTransform,
        colorGrade,
        grain,
        chromaticAberration,
        bloom,
        diffusion,
        hsv,
        colorSeparation,
        colorSlice,
        primariesWheels,
        rgbMixer,
        filmDensity,
        filmSaturation,
        foliage,
        desatch,
        sixColorValue,
        tetra,
        halation,
        printSimulation,
        luts,
        textures,
        toneCurves,
        resolveCurves,
        technicolor3Strip,
        splitTone2499Log,
        bleachBypass,
        lensDistortion,
        crtEmulation,
        blanking,
        crop,
    };
    static constexpr std::size_t caseCount = 31;

    using Payload =
        std::variant<SliderConfig, ColorSpaceTransform, ColorGrading, Grain, ChromaticAberration, BloomV2,
                     Diffusion, HSLFilterCore, ColorSeparation, ColorSlice, PrimariesWheels, RGBMixer,
                     FilmDensity, FilmSaturation, Foliage, Desatch, SixColorValue, Tetra, Halation,
                     PrintSimulation, Luts, Textures, ToneCurves, ResolveCurves, Technicolor3Strip,
                     SplitTone2499Log, BleachBypass, LensDistortion, CRTEmulation, Blanking, Crop>;
    static_assert(std::variant_size_v<Payload> == caseCount);

    template <class T>
    requires std::is_constructible_v<Payload, T&&> EditorFilterValue(T&& value)
        : m_payload(std::forward<T>(value)) {}

    // The neutral value of a case: its payload's default (an exposure slider
    // for `slider`), with fresh ids.
    static EditorFilterValue defaultOf(Case kind);

    bool operator==(const EditorFilterValue&) const = default;

    // The case that carries payload type T.
    template <class T>
    static constexpr Case caseOf() {
        return []<std::size_t... I>(std::index_sequence<I...>) {
            std::size_t index = 0;
            ((std::is_same_v<T, std::variant_alternative_t<I, Payload>> ? (index = I, true) : false) || ...);
            return static_cast<Case>(index);
        }
        (std::make_index_sequence<caseCount>());
    }

    Case kind() const { return static_cast<Case>(m_payload.index()); }
    const Payload& payload() const { return m_payload; }
    Payload& payload() { return m_payload; }

    template <class T>
    const T* get() const {
        return std::get_if<T>(&m_payload);
    }
    template <class T>
    T* get() {
        return std::get_if<T>(&m_payload);
    }

    // The payload when the value holds that case, else the payload's default,
    // built anew (fresh ids). In debug builds a wrong case asserts: a record
    // whose identifier and value disagree is a programming error.
    template <class T>
    T valueOr() const;

    bool isModified() const;
    bool needsRender() const;

    SliderConfig sliderValue() const;
    ColorSpaceTransform colorSpaceTransformValue() const { return valueOr<ColorSpaceTransform>(); }
    ColorGrading colorGradeValue() const { return valueOr<ColorGrading>(); }
    Grain grainValue() const { return valueOr<Grain>(); }
    ChromaticAberration chromaticAberrationValue() const { return valueOr<ChromaticAberration>(); }
    BloomV2 bloomValue() const { return valueOr<BloomV2>(); }
    Diffusion diffusionValue() const { return valueOr<Diffusion>(); }
    HSLFilterCore hsvValue() const { return valueOr<HSLFilterCore>(); }
    ColorSeparation colorSeparationValue() const { return valueOr<ColorSeparation>(); }
    ColorSlice colorSliceValue() const { return valueOr<ColorSlice>(); }
    PrimariesWheels primariesWheelsValue() const { return valueOr<PrimariesWheels>(); }
    RGBMixer rgbMixerValue() const { return valueOr<RGBMixer>(); }
    FilmDensity filmDensityValue() const { return valueOr<FilmDensity>(); }
    FilmSaturation filmSaturationValue() const { return valueOr<FilmSaturation>(); }
    Foliage foliageValue() const { return valueOr<Foliage>(); }
    Desatch desatchValue() const { return valueOr<Desatch>(); }
    SixColorValue sixColorValueValue() const { return valueOr<SixColorValue>(); }
    Tetra tetraValue() const { return valueOr<Tetra>(); }
    Halation halationValue() const { return valueOr<Halation>(); }
    PrintSimulation printSimulationValue() const { return valueOr<PrintSimulation>(); }
    Luts lutsValue() const { return valueOr<Luts>(); }
    Textures texturesValue() const { return valueOr<Textures>(); }
    ToneCurves toneCurvesValue() const { return valueOr<ToneCurves>(); }
    ResolveCurves resolveCurvesValue() const { return valueOr<ResolveCurves>(); }
    Technicolor3Strip technicolor3StripValue() const { return valueOr<Technicolor3Strip>(); }
    SplitTone2499Log splitTone2499LogValue() const { return valueOr<SplitTone2499Log>(); }
    BleachBypass bleachBypassValue() const { return valueOr<BleachBypass>(); }
    LensDistortion lensDistortionValue() const { return valueOr<LensDistortion>(); }
    CRTEmulation crtEmulationValue() const { return valueOr<CRTEmulation>(); }
    Blanking blankingValue() const { return valueOr<Blanking>(); }
    Crop cropValue() const { return valueOr<Crop>(); }

private:
    static void reportWrongCase(Case expected, Case held);

    Payload m_payload;
};

template <class T>
T EditorFilterValue::valueOr() const {
    if (const T* held = get<T>()) {
        return *held;
    }
    reportWrongCase(caseOf<T>(), kind());
    return T{};
}

template <>
inline SliderConfig EditorFilterValue::valueOr<SliderConfig>() const {
    return sliderValue();
}

} // namespace velisto
