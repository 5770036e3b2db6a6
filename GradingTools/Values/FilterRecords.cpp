/*
 * Gives each table-driven payload record a static description of its fields, so that shared code
 * can name, test and blend them without knowing the record's type. An entry ties a member to its
 * name and to a role: sliders state which tests they count for, and discrete fields state how they
 * behave in a blend. Each table is built on the first call of fields() and the same object is
 * returned from then on. Seed and id creation and the choice of aspect ratio are the only other
 * work done here.
 */
#include "GradingTools/Values/FilterRecords.h"

#include "TuCommon/Uuid.h"

#include <random>

namespace velisto::payload {
namespace {

// These roles decide which of a record's two answers a slider can turn on. One marked modified
// counts as an edit but does not by itself ask for a render; one marked both does both. Sliders
// that count for neither use noTest.
constexpr auto modified = countsForModified;
constexpr auto both = countsForBoth;
// Discrete values have no midpoint, so a blend must pick a side. fromTarget takes the target's
// value at the end of the blend, while keptFromStart holds on to the starting one.
constexpr auto fromTarget = DiscreteBlend::fromTargetAtEnd;
constexpr auto keptFromStart = DiscreteBlend::keptFromStart;

} // namespace

// The field arrays are static, so they outlive the call and the table can refer to them for the
// rest of the program. The language makes the first construction of the table thread-safe, so
// fields() can be called from several threads without a lock. The other fields() functions follow
// the same pattern.
const FieldTable<ColorGrading>& ColorGrading::fields() {
    static constexpr SliderField<ColorGrading> sliders[] = {
        sliderField<&ColorGrading::shadowColor>("shadowColor", both),
        sliderField<&ColorGrading::midtoneColor>("midtoneColor", both),
        sliderField<&ColorGrading::highlightColor>("highlightColor", both),
        sliderField<&ColorGrading::globalColor>("globalColor", both),
    };
    // The set of disabled styles is the one discrete field here that keeps its starting value; the
    // others switch to the target's.
    static constexpr DiscreteField<ColorGrading> discretes[] = {
        discreteField<&ColorGrading::disabledStyles>("disabledStyles", keptFromStart),
    };
    static const FieldTable<ColorGrading> table{sliders, discretes};
    return table;
}

// Only the intensity counts for both tests: a changed size or roughness is an edit, but without
// intensity there is no grain to draw. The seed is left out of the table, so it plays no part in
// these slider roles, although equality does compare it.
const FieldTable<Grain>& Grain::fields() {
    static constexpr SliderField<Grain> sliders[] = {
        sliderField<&Grain::grainSize>("grainSize", modified),
        sliderField<&Grain::grainRoughness>("grainRoughness", modified),
        sliderField<&Grain::grainIntensity>("grainIntensity", both),
    };
    // The empty second argument means that the record has no discrete fields.
    static const FieldTable<Grain> table{sliders, {}};
    return table;
}

// Each thread owns an engine, seeded once on its first call, so no lock is needed. An engine
// output of 0x80000000 shifted right by 8 is 8388608; times 2^-24 that is 0.5, and the seed is
// 500. The largest output gives 16777215 / 16777216 * 1000, just under 1000, so the upper bound is
// never reached.
double freshGrainSeed() {
    static thread_local std::mt19937 engine{std::random_device{}()};
    // 24 random bits keep the value exact in a float; the result lies in [0, 1000).
    return static_cast<double>(engine() >> 8) * 0x1.0p-24 * 1000.0;
}

// Falloff, start and the two shifts only shape the effect, so they count as edits but leave the
// request for a render to the intensity.
const FieldTable<ChromaticAberration>& ChromaticAberration::fields() {
    static constexpr SliderField<ChromaticAberration> sliders[] = {
        sliderField<&ChromaticAberration::intensity>("intensity", both),
        sliderField<&ChromaticAberration::falloff>("falloff", modified),
        sliderField<&ChromaticAberration::start>("start", modified),
        sliderField<&ChromaticAberration::redShift>("redShift", modified),
        sliderField<&ChromaticAberration::blueShift>("blueShift", modified),
    };
    static const FieldTable<ChromaticAberration> table{sliders, {}};
    return table;
}

// The same split as for chromatic aberration: moving the threshold while intensity is at its
// default records an edit without making the bloom worth rendering.
const FieldTable<BloomV2>& BloomV2::fields() {
    static constexpr SliderField<BloomV2> sliders[] = {
        sliderField<&BloomV2::intensity>("intensity", both),
        sliderField<&BloomV2::threshold>("threshold", modified),
        sliderField<&BloomV2::radius>("radius", modified),
        sliderField<&BloomV2::softness>("softness", modified),
        sliderField<&BloomV2::warmth>("warmth", modified),
    };
    static const FieldTable<BloomV2> table{sliders, {}};
    return table;
}

// The family is listed with a blend rule and no test role. Strength is the slider that can ask for
// a render; warmth counts only as an edit.
const FieldTable<Diffusion>& Diffusion::fields() {
    static constexpr SliderField<Diffusion> sliders[] = {
        sliderField<&Diffusion::strength>("strength", both),
        sliderField<&Diffusion::warmth>("warmth", modified),
    };
    static constexpr DiscreteField<Diffusion> discretes[] = {
        discreteField<&Diffusion::family>("family", fromTarget),
    };
    static const FieldTable<Diffusion> table{sliders, discretes};
    return table;
}

// Each slider counts for both tests, because none of them acts as a master amount for the others.
// The third table argument switches the default check to slider position, and the empty braces
// before it are needed to reach that argument.
const FieldTable<FilmDensity>& FilmDensity::fields() {
    static constexpr SliderField<FilmDensity> sliders[] = {
        sliderField<&FilmDensity::p_Den>("p_Den", both),
        sliderField<&FilmDensity::p_WR>("p_WR", both),
        sliderField<&FilmDensity::p_WG>("p_WG", both),
        sliderField<&FilmDensity::p_WB>("p_WB", both),
        sliderField<&FilmDensity::p_LimitS>("p_LimitS", both),
        sliderField<&FilmDensity::p_LimitL>("p_LimitL", both),
    };
    static const FieldTable<FilmDensity> table{sliders, {}, DefaultTest::position};
    return table;
}

// Softness and midpoint count here as fully as the adjustment itself, and the default check again
// goes by position.
const FieldTable<FilmSaturation>& FilmSaturation::fields() {
    static constexpr SliderField<FilmSaturation> sliders[] = {
        sliderField<&FilmSaturation::saturationAdjustment>("saturationAdjustment", both),
        sliderField<&FilmSaturation::logOffset>("logOffset", both),
        sliderField<&FilmSaturation::softness>("softness", both),
        sliderField<&FilmSaturation::midpoint>("midpoint", both),
    };
    static const FieldTable<FilmSaturation> table{sliders, {}, DefaultTest::position};
    return table;
}

const FieldTable<Foliage>& Foliage::fields() {
    static constexpr SliderField<Foliage> sliders[] = {
        sliderField<&Foliage::foliageC>("foliageC", both),
        sliderField<&Foliage::foliageY>("foliageY", both),
        sliderField<&Foliage::foliageR>("foliageR", both),
    };
    static const FieldTable<Foliage> table{sliders, {}};
    return table;
}

// The global slider is one entry among equals: it does not gate the colours, so moving a single
// colour is enough to count for both tests.
const FieldTable<Desatch>& Desatch::fields() {
    static constexpr SliderField<Desatch> sliders[] = {
        sliderField<&Desatch::global>("global", both), sliderField<&Desatch::red>("red", both),
        sliderField<&Desatch::green>("green", both),   sliderField<&Desatch::blue>("blue", both),
        sliderField<&Desatch::cyan>("cyan", both),     sliderField<&Desatch::magenta>("magenta", both),
        sliderField<&Desatch::yellow>("yellow", both),
    };
    static const FieldTable<Desatch> table{sliders, {}};
    return table;
}

// Strength is excluded from both tests, so moving it while the six colours are at their defaults
// leaves the record unmodified. It stays in the table so that it still blends with the rest.
const FieldTable<SixColorValue>& SixColorValue::fields() {
    static constexpr SliderField<SixColorValue> sliders[] = {
        sliderField<&SixColorValue::red>("red", both),
        sliderField<&SixColorValue::green>("green", both),
        sliderField<&SixColorValue::blue>("blue", both),
        sliderField<&SixColorValue::cyan>("cyan", both),
        sliderField<&SixColorValue::magenta>("magenta", both),
        sliderField<&SixColorValue::yellow>("yellow", both),
        sliderField<&SixColorValue::strength>("strength", noTest),
    };
    static const FieldTable<SixColorValue> table{sliders, {}};
    return table;
}

// There is no overall amount among these sliders, so any one of them counts for both tests.
// Marking one noTest would let its change go unnoticed when it is the only slider moved.
const FieldTable<Tetra>& Tetra::fields() {
    static constexpr SliderField<Tetra> sliders[] = {
        sliderField<&Tetra::rG>("rG", both), sliderField<&Tetra::rB>("rB", both),
        sliderField<&Tetra::gR>("gR", both), sliderField<&Tetra::gB>("gB", both),
        sliderField<&Tetra::bR>("bR", both), sliderField<&Tetra::bG>("bG", both),
        sliderField<&Tetra::cG>("cG", both), sliderField<&Tetra::cB>("cB", both),
        sliderField<&Tetra::mR>("mR", both), sliderField<&Tetra::mB>("mB", both),
        sliderField<&Tetra::yR>("yR", both), sliderField<&Tetra::yG>("yG", both),
    };
    static const FieldTable<Tetra> table{sliders, {}};
    return table;
}

// Radius and the two colour sliders describe a glow that intensity brings in, so intensity alone
// counts for the render test.
const FieldTable<Halation>& Halation::fields() {
    static constexpr SliderField<Halation> sliders[] = {
        sliderField<&Halation::intensity>("intensity", both),
        sliderField<&Halation::radius>("radius", modified),
        sliderField<&Halation::colorIntensity>("colorIntensity", modified),
        sliderField<&Halation::colorTone>("colorTone", modified),
    };
    static const FieldTable<Halation> table{sliders, {}};
    return table;
}

// Serves as the default initialiser of an entry's id, so it runs whenever an entry is made without
// an explicit id.
std::string Luts::Data::newId() {
    return makeUUIDString();
}

// The tests are written out in the record: they need the intensity's filter value.
const FieldTable<Textures>& Textures::fields() {
    static constexpr SliderField<Textures> sliders[] = {
        sliderField<&Textures::intensity>("intensity", noTest),
    };
    // The choice of texture cannot be averaged, so it switches at the end of the blend while the
    // intensity moves gradually.
    static constexpr DiscreteField<Textures> discretes[] = {
        discreteField<&Textures::selected>("selected", fromTarget),
    };
    static const FieldTable<Textures> table{sliders, discretes};
    return table;
}

const FieldTable<Technicolor3Strip>& Technicolor3Strip::fields() {
    static constexpr SliderField<Technicolor3Strip> sliders[] = {
        sliderField<&Technicolor3Strip::adjLevelR>("adjLevelR", both),
        sliderField<&Technicolor3Strip::adjLevelG>("adjLevelG", both),
        sliderField<&Technicolor3Strip::adjLevelB>("adjLevelB", both),
    };
    // A bool has no in-between state, so it switches with the target while the three levels blend.
    static constexpr DiscreteField<Technicolor3Strip> discretes[] = {
        discreteField<&Technicolor3Strip::preserveClipping>("preserveClipping", fromTarget),
    };
    static const FieldTable<Technicolor3Strip> table{sliders, discretes};
    return table;
}

// The sliders count for both tests here, strength included. The preset carries no test role in the
// table, which is why the record adds its own check for it in isModified().
const FieldTable<SplitTone2499Log>& SplitTone2499Log::fields() {
    static constexpr SliderField<SplitTone2499Log> sliders[] = {
        sliderField<&SplitTone2499Log::filmSaturation>("filmSaturation", both),
        sliderField<&SplitTone2499Log::process>("process", both),
        sliderField<&SplitTone2499Log::strength>("strength", both),
    };
    static constexpr DiscreteField<SplitTone2499Log> discretes[] = {
        discreteField<&SplitTone2499Log::preset>("preset", fromTarget),
    };
    static const FieldTable<SplitTone2499Log> table{sliders, discretes};
    return table;
}

// The five shaping sliders count for neither test, unlike the grain's size and roughness. Contrast
// moved while strength is at its default therefore does not even register as an edit.
const FieldTable<BleachBypass>& BleachBypass::fields() {
    static constexpr SliderField<BleachBypass> sliders[] = {
        sliderField<&BleachBypass::strength>("strength", both),
        sliderField<&BleachBypass::desaturation>("desaturation", noTest),
        sliderField<&BleachBypass::contrast>("contrast", noTest),
        sliderField<&BleachBypass::fill>("fill", noTest),
        sliderField<&BleachBypass::shadowProtection>("shadowProtection", noTest),
        sliderField<&BleachBypass::highlightRecovery>("highlightRecovery", noTest),
    };
    static const FieldTable<BleachBypass> table{sliders, {}};
    return table;
}

// Scale counts as fully as the distortion terms, because resizing the picture changes it even when
// both are at their defaults.
const FieldTable<LensDistortion>& LensDistortion::fields() {
    static constexpr SliderField<LensDistortion> sliders[] = {
        sliderField<&LensDistortion::k1>("k1", both),
        sliderField<&LensDistortion::k2>("k2", both),
        sliderField<&LensDistortion::caStrength>("caStrength", both),
        sliderField<&LensDistortion::scale>("scale", both),
    };
    static constexpr DiscreteField<LensDistortion> discretes[] = {
        discreteField<&LensDistortion::edgeTransparent>("edgeTransparent", fromTarget),
    };
    static const FieldTable<LensDistortion> table{sliders, discretes};
    return table;
}

// Blend alone decides both tests; the other sliders describe the look that it mixes in.
const FieldTable<CRTEmulation>& CRTEmulation::fields() {
    static constexpr SliderField<CRTEmulation> sliders[] = {
        sliderField<&CRTEmulation::distortion>("distortion", noTest),
        sliderField<&CRTEmulation::chromatic>("chromatic", noTest),
        sliderField<&CRTEmulation::scanlineIntensity>("scanlineIntensity", noTest),
        sliderField<&CRTEmulation::scanlineFrequency>("scanlineFrequency", noTest),
        sliderField<&CRTEmulation::blend>("blend", both),
        sliderField<&CRTEmulation::interlace>("interlace", noTest),
        sliderField<&CRTEmulation::rollBar>("rollBar", noTest),
    };
    static const FieldTable<CRTEmulation> table{sliders, {}};
    return table;
}

// No slider counts, because the record's own tests look only at the preset. The sliders are still
// listed so that they can be blended.
const FieldTable<Blanking>& Blanking::fields() {
    static constexpr SliderField<Blanking> sliders[] = {
        sliderField<&Blanking::customRatio>("customRatio", noTest),
        sliderField<&Blanking::scale>("scale", noTest),
        sliderField<&Blanking::panX>("panX", noTest),
        sliderField<&Blanking::panY>("panY", noTest),
    };
    // The preset changes at the end of a blend while scale and pan move throughout, so until then
    // the ratio is chosen by the starting preset.
    static constexpr DiscreteField<Blanking> discretes[] = {
        discreteField<&Blanking::preset>("preset", fromTarget),
    };
    static const FieldTable<Blanking> table{sliders, discretes};
    return table;
}

double Blanking::aspectRatio() const {
    // This tests whether a ratio is present, not whether it is non-zero. A preset without a fixed
    // ratio falls through to the slider.
    if (const auto fixed = ratio(preset)) {
        return *fixed;
    }
    // Uses the value converted for the filter, not the raw slider position; the two need not be
    // the same number.
    return customRatio.filterValue();
}

} // namespace velisto::payload
