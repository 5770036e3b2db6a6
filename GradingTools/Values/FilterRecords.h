/*
 * Holds the editable state of the filter families as value records that compare member by member.
 * Most records inherit their modified and render tests from TableTests, which is given the
 * record's own type so that it can reach the static fields() table. The LUT stack, textures, split
 * tone and blanking write their tests out instead, because a choice or a list matters there as
 * well as, or instead of, the sliders. Equality and the tests answer different questions: two
 * records can both be unmodified and still be unequal.
 */
#pragma once

#include "GradingTools/Values/LUTValue.h"
#include "GradingTools/Values/OptionEnums.h"
#include "GradingTools/Values/TableTests.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velisto::payload {

// The payload records of the filter families without a file of their own.
// Member initialisers are the defaults: every slider starts as the catalogue's
// slider of its adjustment, with a fresh id. Each record's field table (in
// FilterRecords.cpp) gives the slider and discrete fields with their roles.

struct ColorGrading : TableTests<ColorGrading> {
    SliderConfig shadowColor{AdjustmentType::colorGradeShadowColor};
    SliderConfig midtoneColor{AdjustmentType::colorGradeMidtoneColor};
    SliderConfig highlightColor{AdjustmentType::colorGradeHighlightsColor};
    SliderConfig globalColor{AdjustmentType::colorGradeGlobalColor};
    // An empty set means that nothing is switched off. The set holds each parameter once and in
    // order, so two records that disabled the same ones in a different sequence compare equal.
    std::set<AdjustmentType> disabledStyles; // colour-grade parameters switched off

    bool operator==(const ColorGrading&) const = default;
    // A slider added to the record also needs an entry in this table. Without one, equality would
    // notice a change to it, but table-driven tests and blends would not. The same holds for the
    // other records with a table.
    static const FieldTable<ColorGrading>& fields();
};

struct Grain : TableTests<Grain> {
    SliderConfig grainSize{AdjustmentType::grainSize};
    SliderConfig grainRoughness{AdjustmentType::grainRoughness};
    SliderConfig grainIntensity{AdjustmentType::grain};
    // Fixes the grain pattern, in [0, 1000), so that every render of the edit,
    // in any run, draws the same grain. Edits saved before it existed have
    // none until an editor gives them one (freshGrainSeed()).
    std::optional<double> seed;

    // The seed takes part, so two grains with identical sliders but different seeds are unequal. A
    // record without a seed also differs from one that has any seed, even 0.
    bool operator==(const Grain&) const = default;
    static const FieldTable<Grain>& fields();
};

// A new grain seed, in [0, 1000).
double freshGrainSeed();

struct ChromaticAberration : TableTests<ChromaticAberration> {
    // The one slider of this record that can ask for a render; the four below it only mark the
    // record as modified.
    SliderConfig intensity{AdjustmentType::chromaticAberrationIntensity};
    SliderConfig falloff{AdjustmentType::chromaticAberrationFalloff};
    SliderConfig start{AdjustmentType::chromaticAberrationStart};
    SliderConfig redShift{AdjustmentType::chromaticAberrationRedShift};
    SliderConfig blueShift{AdjustmentType::chromaticAberrationBlueShift};

    bool operator==(const ChromaticAberration&) const = default;
    static const FieldTable<ChromaticAberration>& fields();
};

struct BloomV2 : TableTests<BloomV2> {
    // Gates the render test in the same way as the chromatic aberration's intensity.
    SliderConfig intensity{AdjustmentType::bloomV2Intensity};
    SliderConfig threshold{AdjustmentType::bloomV2Threshold};
    SliderConfig radius{AdjustmentType::bloomV2Radius};
    SliderConfig softness{AdjustmentType::bloomV2Softness};
    SliderConfig warmth{AdjustmentType::bloomV2Warmth};

    bool operator==(const BloomV2&) const = default;
    static const FieldTable<BloomV2>& fields();
};

struct Diffusion : TableTests<Diffusion> {
    using Family = DiffusionFamily;

    // Matches the starting family in DiffusionFilterParameters; keep the two defaults the same so
    // that an untouched record and an untouched filter agree.
    Family family = Family::proMist;
    SliderConfig strength{AdjustmentType::diffusionStrength};
    SliderConfig warmth{AdjustmentType::diffusionWarmth};

    bool operator==(const Diffusion&) const = default;
    static const FieldTable<Diffusion>& fields();
};

// Sliders at their default by position, not by filter value.
struct FilmDensity : TableTests<FilmDensity> {
    SliderConfig p_Den{AdjustmentType::filmDensityDen};
    SliderConfig p_WR{AdjustmentType::filmDensityWR};
    SliderConfig p_WG{AdjustmentType::filmDensityWG};
    SliderConfig p_WB{AdjustmentType::filmDensityWB};
    SliderConfig p_LimitS{AdjustmentType::filmDensityLimitS};
    SliderConfig p_LimitL{AdjustmentType::filmDensityLimitL};

    bool operator==(const FilmDensity&) const = default;
    // The position test is chosen in the definition of this table, not in the type. Dropping that
    // argument there would silently return the record to the table's default test.
    static const FieldTable<FilmDensity>& fields();
};

// Sliders at their default by position, not by filter value.
struct FilmSaturation : TableTests<FilmSaturation> {
    SliderConfig saturationAdjustment{AdjustmentType::filmSaturationAdjustment};
    SliderConfig logOffset{AdjustmentType::filmSaturationLogOffset};
    SliderConfig softness{AdjustmentType::filmSaturationSoftness};
    SliderConfig midpoint{AdjustmentType::filmSaturationMidpoint};

    bool operator==(const FilmSaturation&) const = default;
    static const FieldTable<FilmSaturation>& fields();
};

struct Foliage : TableTests<Foliage> {
    // The catalogue names differ from the members: foliageC starts from foliageSat, foliageY from
    // foliageTone and foliageR from foliageRange. The field table uses the member names, so match
    // them up through these initialisers.
    SliderConfig foliageC{AdjustmentType::foliageSat};
    SliderConfig foliageY{AdjustmentType::foliageTone};
    SliderConfig foliageR{AdjustmentType::foliageRange};

    bool operator==(const Foliage&) const = default;
    static const FieldTable<Foliage>& fields();
};

struct Desatch : TableTests<Desatch> {
    // Independent of the six colour sliders: leaving it at its default does not silence them.
    SliderConfig global{AdjustmentType::desatchGlobal};
    SliderConfig red{AdjustmentType::desatchRed};
    SliderConfig green{AdjustmentType::desatchGreen};
    SliderConfig blue{AdjustmentType::desatchBlue};
    SliderConfig cyan{AdjustmentType::desatchCyan};
    SliderConfig magenta{AdjustmentType::desatchMagenta};
    SliderConfig yellow{AdjustmentType::desatchYellow};

    bool operator==(const Desatch&) const = default;
    static const FieldTable<Desatch>& fields();
};

struct SixColorValue : TableTests<SixColorValue> {
    SliderConfig red{AdjustmentType::sixColorValueRed};
    SliderConfig green{AdjustmentType::sixColorValueGreen};
    SliderConfig blue{AdjustmentType::sixColorValueBlue};
    SliderConfig cyan{AdjustmentType::sixColorValueCyan};
    SliderConfig magenta{AdjustmentType::sixColorValueMagenta};
    SliderConfig yellow{AdjustmentType::sixColorValueYellow};
    // Not an edit by itself: the table keeps it out of both tests, so at least one colour must
    // move before the record counts as modified.
    SliderConfig strength{AdjustmentType::sixColorValueStrength};

    bool operator==(const SixColorValue&) const = default;
    static const FieldTable<SixColorValue>& fields();
};

struct Tetra : TableTests<Tetra> {
    SliderConfig rG{AdjustmentType::tetraRedGreen};
    SliderConfig rB{AdjustmentType::tetraRedBlue};
    SliderConfig gR{AdjustmentType::tetraGreenRed};
    SliderConfig gB{AdjustmentType::tetraGreenBlue};
    SliderConfig bR{AdjustmentType::tetraBlueRed};
    SliderConfig bG{AdjustmentType::tetraBlueGreen};
    SliderConfig cG{AdjustmentType::tetraCyanGreen};
    SliderConfig cB{AdjustmentType::tetraCyanBlue};
    SliderConfig mR{AdjustmentType::tetraMagentaRed};
    SliderConfig mB{AdjustmentType::tetraMagentaBlue};
    SliderConfig yR{AdjustmentType::tetraYellowRed};
    SliderConfig yG{AdjustmentType::tetraYellowGreen};

    bool operator==(const Tetra&) const = default;
    static const FieldTable<Tetra>& fields();
};

struct Halation : TableTests<Halation> {
    // Uses a general intensity type rather than one named for halation, unlike the sliders below.
    // The adjustment type alone therefore does not show that a slider belongs to this record.
    SliderConfig intensity{AdjustmentType::intensity0To1};
    SliderConfig radius{AdjustmentType::halationRadius};
    SliderConfig colorIntensity{AdjustmentType::halationColorIntensity};
    SliderConfig colorTone{AdjustmentType::halationColorTone};

    bool operator==(const Halation&) const = default;
    static const FieldTable<Halation>& fields();
};

// The LUT stack. Not interpolated through a field table; the stack's entries
// blend by their ids.
struct Luts {
    struct Data {
        // A new id is made for each default-constructed entry, but copying an entry copies its id.
        // Because blending pairs entries by id, a duplicate placed in the same stack needs an id
        // of its own from newId().
        std::string id = newId();
        LUTValue lut;
        SliderConfig intensity{AdjustmentType::intensity1To0};

        // The id is compared too, so two entries made separately with the same LUT and intensity
        // are still unequal. To compare the look alone, compare those two members.
        bool operator==(const Data&) const = default;
        static std::string newId();
    };

    // Order matters to equality: the same entries in another sequence make a different stack.
    std::vector<Data> luts;
    // The sort option and the two folder flags describe the LUT list, not the look. They do not
    // affect isModified(), yet changing one makes two otherwise equal records unequal.
    LUTSortOption sortOption = LUTSortOption::alphabeticalAsc;
    bool currentFolderIsUserUploaded = false;
    bool currentFolderHasDates = false;

    bool operator==(const Luts&) const = default;
    // Any LUT applied, whatever its intensity.
    bool isModified() const { return !luts.empty(); }
    // An entry whose intensity has been turned right down still asks for a render, because only
    // the presence of entries is checked.
    bool needsRender() const { return isModified(); }
};

// An overlay texture; it has an effect only when one is chosen and its
// intensity hands the filter something other than 0.
struct Textures {
    // Another general type, shared by name with no particular effect; its filter value, not its
    // position, decides whether the texture shows.
    SliderConfig intensity{AdjustmentType::blending};
    std::optional<GrainOverlayFiltersOptions> selected;

    bool operator==(const Textures&) const = default;
    static const FieldTable<Textures>& fields();
    // The first half asks whether a texture is chosen at all, so an option whose numeric value is
    // 0 still counts. The second half then rejects a chosen texture with no intensity. For
    // example, a selection with a filter value of 0 is unmodified, and so is a value of 0.5 with
    // no selection.
    bool isModified() const { return selected && intensity.filterValue() != 0; }
    bool needsRender() const { return isModified(); }
};

struct Technicolor3Strip : TableTests<Technicolor3Strip> {
    SliderConfig adjLevelR{AdjustmentType::technicolor3StripR};
    SliderConfig adjLevelG{AdjustmentType::technicolor3StripG};
    SliderConfig adjLevelB{AdjustmentType::technicolor3StripB};
    // Starts on, unlike the lens distortion's flag, so a reset must restore true and not clear it.
    bool preserveClipping = true;

    bool operator==(const Technicolor3Strip&) const = default;
    static const FieldTable<Technicolor3Strip>& fields();
};

struct SplitTone2499Log {
    using Preset = SplitTonePreset;

    SliderConfig filmSaturation{AdjustmentType::splitTone2499LogFilmSaturation};
    SliderConfig process{AdjustmentType::splitTone2499LogProcess};
    // Starts at off, but that does not switch the record off: the sliders can still make it
    // modified.
    Preset preset = Preset::off;
    SliderConfig strength{AdjustmentType::splitTone2499LogStrength};

    bool operator==(const SplitTone2499Log&) const = default;
    static const FieldTable<SplitTone2499Log>& fields();
    // Either cause is enough. With the preset off and process moved, the sliders make it true;
    // with a preset chosen, the sliders are not consulted at all. All three sliders carry a role
    // that includes countsForModified, so each of them is covered.
    bool isModified() const { return preset != Preset::off || anySliderMoved(*this, countsForModified); }
    bool needsRender() const { return isModified(); }
};

struct BleachBypass : TableTests<BleachBypass> {
    // The only slider that counts in the tests. The others keep their settings while it is at its
    // default, so raising it again brings back the same look.
    SliderConfig strength{AdjustmentType::bleachBypassStrength};
    SliderConfig desaturation{AdjustmentType::bleachBypassDesaturation};
    SliderConfig contrast{AdjustmentType::bleachBypassContrast};
    SliderConfig fill{AdjustmentType::bleachBypassFill};
    SliderConfig shadowProtection{AdjustmentType::bleachBypassShadowProtection};
    SliderConfig highlightRecovery{AdjustmentType::bleachBypassHighlightRecovery};

    bool operator==(const BleachBypass&) const = default;
    static const FieldTable<BleachBypass>& fields();
};

struct LensDistortion : TableTests<LensDistortion> {
    SliderConfig k1{AdjustmentType::lensDistortionK1};
    SliderConfig k2{AdjustmentType::lensDistortionK2};
    SliderConfig caStrength{AdjustmentType::lensDistortionCA};
    SliderConfig scale{AdjustmentType::lensDistortionScale};
    // Not a slider, so it has no slider role in the table; during a blend it takes the target's
    // value at the end.
    bool edgeTransparent = false;

    bool operator==(const LensDistortion&) const = default;
    static const FieldTable<LensDistortion>& fields();
};

struct CRTEmulation : TableTests<CRTEmulation> {
    SliderConfig distortion{AdjustmentType::crtDistortion};
    SliderConfig chromatic{AdjustmentType::crtChromatic};
    SliderConfig scanlineIntensity{AdjustmentType::crtScanlineIntensity};
    SliderConfig scanlineFrequency{AdjustmentType::crtScanlineFrequency};
    // Decides alone whether the effect is modified or needs a render, whatever the other sliders
    // hold.
    SliderConfig blend{AdjustmentType::crtBlend};
    SliderConfig interlace{AdjustmentType::crtInterlace};
    SliderConfig rollBar{AdjustmentType::crtRollBar};

    bool operator==(const CRTEmulation&) const = default;
    static const FieldTable<CRTEmulation>& fields();
};

// Letterboxing; only the preset decides whether it applies.
struct Blanking {
    using AspectRatioPreset = ::velisto::AspectRatioPreset;

    // Starting at off makes a new record unmodified, whatever the custom ratio, scale and pan
    // sliders hold.
    AspectRatioPreset preset = AspectRatioPreset::off;
    SliderConfig customRatio{AdjustmentType::blankingCustomRatio};
    SliderConfig scale{AdjustmentType::blankingScale};
    SliderConfig panX{AdjustmentType::blankingPanX};
    SliderConfig panY{AdjustmentType::blankingPanY};

    bool operator==(const Blanking&) const = default;
    static const FieldTable<Blanking>& fields();
    // Moving scale or pan with the preset off leaves this false, but those values are kept and
    // take effect once a preset is chosen. The custom preset counts as modified even with its
    // slider untouched.
    bool isModified() const { return preset != AspectRatioPreset::off; }
    // Check this before using aspectRatio(), which returns a number even when the preset is off
    // and so cannot show that blanking is inactive.
    bool needsRender() const { return isModified(); }

    // The preset's fixed ratio; for `off` and `custom` the custom slider's
    // filter value.
    double aspectRatio() const;
};

} // namespace velisto::payload
