/*
 * Translates between the classic filter set and the saved edit model. One table of member pointers
 * drives the copy of the basic adjustments in both directions, while bloom, LUTs, colour grade,
 * HSL, grain and halation are handled one by one because their shapes or rules differ.
 */
#include "Presets/SavedEdit/ClassicFilters.h"

#include <tuple>

namespace velisto {
namespace {

struct ClassicPair {
    FilterValues SavableFiltersModel::*saved;
    VSFilter Filters::*classic;
};

// Each row is used by both savableModel() and writeSavedEditClassic(), so a row added here is
// saved and restored together. The bloom pair is left out because its saved side is optional.
constexpr ClassicPair classicPairs[] = {
    {&SavableFiltersModel::exposure, &Filters::exposure},
    {&SavableFiltersModel::contrast, &Filters::contrast},
    {&SavableFiltersModel::highlight, &Filters::highlight},
    {&SavableFiltersModel::saturation, &Filters::saturation},
    {&SavableFiltersModel::brightness, &Filters::brightness},
    {&SavableFiltersModel::shadow, &Filters::shadow},
    {&SavableFiltersModel::temp, &Filters::temp},
    {&SavableFiltersModel::tint, &Filters::tint},
    {&SavableFiltersModel::dehaze, &Filters::dehaze},
    {&SavableFiltersModel::vibrance, &Filters::vibrance},
    {&SavableFiltersModel::clarity, &Filters::clarity},
    {&SavableFiltersModel::gamma, &Filters::gamma},
    {&SavableFiltersModel::denoise, &Filters::denoise},
    {&SavableFiltersModel::blackPoint, &Filters::blackPoint},
};

// The value comes from the classic filter in both cases; `base` supplies only the kind.
FilterValues savedBloom(const std::optional<FilterValues>& base, const VSFilter& classic) {
    return FilterValues{base ? base->type : classic.type, classic.value};
}

} // namespace

// Compares tuples of references, so nothing is copied. A field added to Filters takes part in
// equality only once it is listed here.
bool Filters::operator==(const Filters& other) const {
    const auto fields = [](const Filters& f) {
        return std::tie(f.exposure, f.contrast, f.highlight, f.saturation, f.brightness, f.shadow, f.temp,
                        f.tint, f.dehaze, f.vibrance, f.clarity, f.denoise, f.gamma, f.blackPoint,
                        f.bloomIntensity, f.bloomRadius, f.luts, f.halation, f.colorGrade, f.hsl,
                        f.filmGrainFilter.selected, f.filmGrainFilter.intensity);
    };
    return fields(*this) == fields(other);
}

SavableFiltersModel savableModel(const Filters& filters, SavableFiltersModel base) {
    for (const ClassicPair& pair : classicPairs) {
        (base.*pair.saved).value = (filters.*pair.classic).value;
    }
    base.bloomIntensity = savedBloom(base.bloomIntensity, filters.bloomIntensity);
    base.bloomRadius = savedBloom(base.bloomRadius, filters.bloomRadius);
    base.colorGrade = filters.colorGrade;
    base.hsl = filters.hsl;
    base.filmGrainFilter = filters.filmGrainFilter;
    base.luts = filters.luts;
    base.halationSaved = filters.halation;
    return base;
}

void writeSavedEditClassic(const SavableFiltersModel& saved, Filters& filters,
                           std::span<const LUTValue> resolvedLuts) {
    // The stack comes from `resolvedLuts` alone; saved.luts is not read. The span must not view
    // filters.luts itself, since assign() replaces those elements.
    filters.luts.assign(resolvedLuts.begin(), resolvedLuts.end());
    for (const ClassicPair& pair : classicPairs) {
        (filters.*pair.classic).value = (saved.*pair.saved).value;
    }
    // Absent bloom resets the radius to 0, not to the default of 10.
    filters.bloomIntensity.value = saved.bloomIntensity ? saved.bloomIntensity->value : 0;
    filters.bloomRadius.value = saved.bloomRadius ? saved.bloomRadius->value : 0;
    filters.colorGrade = saved.colorGrade;
    filters.hsl.inputShift = saved.hsl.inputShift;
    // Runs after the copy, because the saved bands replace the whole list and may bring a
    // different count.
    HSLFilter::normalizeBands(filters.hsl.inputShift);
    filters.filmGrainFilter.selected = saved.filmGrainFilter.selected;
    filters.filmGrainFilter.intensity = saved.filmGrainFilter.intensity;
    // Unlike bloom, an absent halation leaves the current one in place.
    if (saved.halationSaved) {
        filters.halation = *saved.halationSaved;
    }
}

} // namespace velisto
