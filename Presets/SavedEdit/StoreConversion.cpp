/*
 * Builds the saved edit from the live store by reading its filter records one after another and
 * writing them into the caller's base model. The plain sliders run through the tables of the field
 * map, the mirrored records through one generic visitor, and the remaining records through the
 * small converters at the top. Because the base may already carry values, optional fields and
 * lists are overwritten or cleared even when the store has nothing for them. Some records are
 * saved only when modified, while others are written even at their neutral values.
 */
#include "Presets/SavedEdit/StoreConversion.h"

#include "Presets/SavedEdit/StoreFieldMap.h"

#include "TuCommon/Uuid.h"

namespace velisto {
namespace {

using P = FilterProperty;
using namespace saved_detail;

// Gives the slider's number on the filter's scale, not the position the slider shows; the scalar,
// saturation and single-slider fields all get their numbers through here.
double filterNumber(const EditorFilters& store, FilterProperty property) {
    return store.get(property).value.sliderValue().filterValue();
}

// Returns the record by value, so callers can work on it without touching the store.
template <class Live>
Live liveRecord(const EditorFilters& store, FilterProperty property) {
    return store.get(property).value.valueOr<Live>();
}

FilterValues::ColorSeparation savedSeparation(const payload::ColorSeparation& live) {
    // The entries are positional and follow the field order of the saved record, so swapping two
    // numbers would still compile. The complementary hue fills two places: its filter value and
    // then its colour.
    return {live.strength.filterValue(),         live.targetHue.filterValue(),
            live.targetSaturation.filterValue(), live.complementaryHue.filterValue(),
            live.complementaryHue.colorValue,    live.highSaturationMask.filterValue(),
            live.luminanceMask.filterValue(),    live.preserveNeutrals.filterValue(),
            live.separationMethod.filterValue(), live.colorWash};
}

FilterValues::ColorSlice savedSlice(const payload::ColorSlice& live) {
    FilterValues::ColorSlice saved;
    // The list is optional and has to exist before the loop appends to it. It stays present,
    // though empty, when there are no live slices.
    saved.slices.emplace();
    for (const auto& controls : live.slices) {
        saved.slices->push_back({controls.centre.filterValue(), controls.hue.filterValue(),
                                 controls.density.filterValue(), controls.saturation.filterValue()});
    }
    saved.globalDensity = live.globalDensity.filterValue();
    saved.globalSaturation = live.globalSaturation.filterValue();
    saved.globalHue = live.globalHue.filterValue();
    saved.denDepth = live.denDepth.filterValue();
    saved.satDepth = live.satDepth.filterValue();
    saved.satBalance = live.satBalance.filterValue();
    return saved;
}

std::optional<FilterValues::PrimariesWheels> savedWheels(const payload::PrimariesWheels& live) {
    // Untouched wheels are saved as absent rather than as a set of neutral numbers, and the
    // assignment in savableModel then also removes any wheels the base had.
    if (!live.isModified()) {
        return std::nullopt;
    }
    using Wheel = FilterValues::PrimariesWheels::Wheel;
    const auto wheel = [](const SliderConfig& r, const SliderConfig& g, const SliderConfig& b) {
        return Wheel{r.filterValue(), g.filterValue(), b.filterValue()};
    };
    return FilterValues::PrimariesWheels{wheel(live.liftR, live.liftG, live.liftB),
                                         wheel(live.gammaR, live.gammaG, live.gammaB),
                                         wheel(live.gainR, live.gainG, live.gainB),
                                         wheel(live.offsetR, live.offsetG, live.offsetB),
                                         live.masterLift.filterValue(),
                                         live.masterGamma.filterValue(),
                                         live.masterGain.filterValue(),
                                         live.lumMix.filterValue()};
}

// The channel gains are the sliders' own values, not filter values.
std::optional<FilterValues::RGBMixer> savedMixer(const payload::RGBMixer& live) {
    if (!live.isModified()) {
        return std::nullopt;
    }
    using Group = payload::RGBMixer::OutputGroup;
    const auto row = [&live](Group group) {
        const auto values = live.sliders(group);
        // The gains keep the order in which sliders() returns them for this output group.
        return FilterValues::RGBMixer::Row{values[0], values[1], values[2]};
    };
    return FilterValues::RGBMixer{row(Group::red),
                                  row(Group::green),
                                  row(Group::blue),
                                  live.monoRed.filterValue(),
                                  live.monoGreen.filterValue(),
                                  live.monoBlue.filterValue(),
                                  live.preservesLuminance,
                                  live.isMonochrome,
                                  live.autoNormalizeRed,
                                  live.autoNormalizeGreen,
                                  live.autoNormalizeBlue};
}

VSModels::ColorGradeFilters savedColorGrade(const payload::ColorGrading& live) {
    const auto wheel = [](ColorGradeStyle style, const SliderConfig& slider) {
        // A wheel without a colour is saved as white, RGB 1, 1, 1. The last entry is false for all
        // four wheels; which wheels are switched off is recorded separately in
        // colorGradeDisabledStyles.
        return VSModels::ColorGrade{style, slider.colorValue.value_or(RGB{1, 1, 1}), slider.colorGradeBlend,
                                    false};
    };
    return {wheel(ColorGradeStyle::highlights, live.highlightColor),
            wheel(ColorGradeStyle::midtones, live.midtoneColor),
            wheel(ColorGradeStyle::shadow, live.shadowColor),
            wheel(ColorGradeStyle::global, live.globalColor)};
}

std::vector<LUTValue> savedLuts(const payload::Luts& live) {
    std::vector<LUTValue> luts;
    for (const auto& entry : live.luts) {
        LUTValue lut = entry.lut;
        // The strength comes from the list entry's slider and replaces whatever intensity the
        // copied LUT reference carried.
        lut.intensity = entry.intensity.filterValue();
        luts.push_back(std::move(lut));
    }
    return luts;
}

FilterValues::ColorSpaceTransform savedTransform(const payload::ColorSpaceTransform& live) {
    return {live.inputColorSpace,    live.inputGamma,    live.outputColorSpace, live.outputGamma,
            live.timelineColorSpace, live.timelineGamma, live.toneMapping};
}

} // namespace

SavableFiltersModel savableModel(const EditorFilters& store, SavableFiltersModel base) {
    // The parameter is the caller's model taken by value, so filling it in place leaves the
    // caller's own object as it was.
    SavableFiltersModel& saved = base;
    // Only the number is replaced; the rest of each entry stays as the base has it.
    for (const ScalarPair& pair : scalarPairs) {
        (saved.*pair.saved).value = filterNumber(store, pair.property);
    }
    // No store slider is paired with this entry, so it is set to zero instead of keeping the
    // base's number.
    saved.gamma.value = 0;
    // Saturation is left out of both tables because it fills two fields; one read gives both the
    // same number.
    const double saturation = filterNumber(store, P::saturation);
    saved.saturation.value = saturation;
    saved.saturationV2 = FilterValues::NumberSlider{saturation};
    // These fields get a value even when the slider is neutral, unlike the wheels and the mixer,
    // which may end up absent.
    for (const NumberSliderPair& pair : numberSliderPairs) {
        saved.*pair.saved = FilterValues::NumberSlider{filterNumber(store, pair.property)};
    }
    // Drops the base's entries first, so that the map ends up with exactly the properties of
    // unnamedSliders.
    saved.sliders.clear();
    for (const FilterProperty property : unnamedSliders) {
        saved.sliders.emplace(property, FilterValues::NumberSlider{filterNumber(store, property)});
    }
    forEachMirroredPair([&](auto pair) {
        using Saved = typename decltype(pair)::Saved;
        using Live = typename Saved::LiveRecord;
        // A mutable copy, because copyDiscretes takes both records by non-const reference to serve
        // both directions. The false passed below selects live to saved; true would write the
        // fresh record's discrete fields into the live copy.
        Live live = liveRecord<Live>(store, pair.property);
        Saved record;
        record.capture(live);
        copyDiscretes(record, live, false);
        saved.*pair.saved = std::move(record);
    });

    const auto separation = liveRecord<payload::ColorSeparation>(store, P::colorSeparation);
    saved.colorSeparation = savedSeparation(separation);
    saved.colorSlice = savedSlice(liveRecord<payload::ColorSlice>(store, P::colorSlice));
    saved.primariesWheels = savedWheels(liveRecord<payload::PrimariesWheels>(store, P::primariesWheels));
    saved.rgbMixer = savedMixer(liveRecord<payload::RGBMixer>(store, P::rgbMixer));
    const auto foliage = liveRecord<payload::Foliage>(store, P::foliage);
    saved.foliage = FilterValues::Foliage{foliage.foliageC.filterValue(), foliage.foliageY.filterValue(),
                                          foliage.foliageR.filterValue()};
    const auto split = liveRecord<payload::SplitTone2499Log>(store, P::splitTone2499Log);
    saved.splitTone2499Log =
        FilterValues::SplitTone2499Log{split.filmSaturation.filterValue(), split.process.filterValue(),
                                       split.preset, split.strength.filterValue()};
    saved.colorSpaceTransform =
        savedTransform(liveRecord<payload::ColorSpaceTransform>(store, P::colorSpaceTransform));

    const auto grading = liveRecord<payload::ColorGrading>(store, P::colorGrade);
    saved.colorGrade = savedColorGrade(grading);
    // Reset first, so that styles switched off in the base do not survive when every wheel is on.
    // The field is then absent, not an empty list.
    saved.colorGradeDisabledStyles.reset();
    if (!grading.disabledStyles.empty()) {
        saved.colorGradeDisabledStyles.emplace(grading.disabledStyles.begin(), grading.disabledStyles.end());
    }
    saved.hsl = HSLFilter{liveRecord<HSLFilterCore>(store, P::hsl).inputShift};

    const auto halation = liveRecord<payload::Halation>(store, P::halation);
    saved.halationV2 = FilterValues::HalationV2{
        halation.radius.filterValue(), halation.intensity.filterValue(),
        halation.colorIntensity.filterValue(), halation.colorTone.filterValue(), false};
    saved.luts = savedLuts(liveRecord<payload::Luts>(store, P::luts));
    const auto textures = liveRecord<payload::Textures>(store, P::textures);
    // The id is new on each call, so two saves of an unchanged store differ in this field.
    saved.filmGrainFilter =
        GrainOverlayFilter{makeUUIDString(), textures.selected, textures.intensity.filterValue()};
    saved.tonesCurves = liveRecord<payload::ToneCurves>(store, P::toneCurves);
    saved.resolveCurves = liveRecord<payload::ResolveCurves>(store, P::resolveCurves);

    // The crop is looked up through a pointer, so a store value that holds no crop shows up as
    // null and is saved as absent. The value is kept in a local because the pointer is obtained
    // from it and used afterwards.
    const EditorFilterValue crop = store.get(P::crop).value;
    const payload::Crop* liveCrop = crop.get<payload::Crop>();
    saved.crop = liveCrop ? FilterValues::Crop::from(*liveCrop) : std::nullopt;

    const DisabledFilters disabled = store.disabled();
    // Filters that are switched off still have their numbers saved above; this list alone records
    // that they are off. It is cleared first for the same reason as the wheel styles.
    saved.disabledFilters.reset();
    if (!disabled.empty()) {
        saved.disabledFilters.emplace(disabled.begin(), disabled.end());
    }
    return saved;
}

} // namespace velisto
