#pragma once

#include "Presets/SavedEdit/SavableFiltersModel.h"

#include <span>
#include <vector>

namespace velisto {

// The classic filter set of the first render pipeline: one scalar filter per
// basic adjustment, the LUT stack, halation, colour grade, HSL bands and the
// grain overlay. The numbers are the ones its filters take, unmapped, so the
// defaults are those filters' neutral values (contrast and saturation 1).
// The classic renderer (CoreFolder) builds its chain from this value.
struct Filters {
    VSFilter exposure{VSFilterType::exposure, 0};
    VSFilter contrast{VSFilterType::contrast, 1.0};
    VSFilter highlight{VSFilterType::highlight, 0};
    VSFilter saturation{VSFilterType::saturation, 1.0};
    VSFilter brightness{VSFilterType::brightness, 0};
    VSFilter shadow{VSFilterType::shadow, 0};
    VSFilter temp{VSFilterType::temperature, 0};
    VSFilter tint{VSFilterType::tint, 0};
    VSFilter dehaze{VSFilterType::dehaze, 0};
    VSFilter vibrance{VSFilterType::vibrance, 0};
    VSFilter clarity{VSFilterType::clarity, 0};
    VSFilter denoise{VSFilterType::denoise, 0};
    VSFilter gamma{VSFilterType::gamma, 0};
    VSFilter blackPoint{VSFilterType::blackPoint, 0};
    VSFilter bloomIntensity{VSFilterType::bloomIntensity, 0};
    VSFilter bloomRadius{VSFilterType::bloomRadius, 10.0};
    std::vector<LUTValue> luts;
    VSModels::Halation halation;
    VSModels::ColorGradeFilters colorGrade = VSModels::ColorGradeFilters::neutral();
    HSLFilter hsl;
    GrainOverlayFilter filmGrainFilter = freshGrainOverlay();

    // Leaves out the grain overlay's id, which is fresh in every new value.
    bool operator==(const Filters& other) const;
};

// The saved edit of the classic set: `base` with the classic fields copied
// unmapped; the newer fields pass through from `base`. The bloom numbers are
// always saved (with the base's kinds when it has them), so they are not
// lost with a neutral base.
SavableFiltersModel savableModel(const Filters& filters, SavableFiltersModel base);

// The writing phase of applying a saved edit onto the classic set, with
// `resolvedLuts` as its LUT stack: numbers are copied unmapped (only their
// values, never their kinds), absent bloom numbers give 0, the colour grade
// is taken whole, the HSL bands (brought to eight) and the overlay's choice
// and intensity are copied (its id kept), the halation only when saved.
void writeSavedEditClassic(const SavableFiltersModel& saved, Filters& filters,
                           std::span<const LUTValue> resolvedLuts);

} // namespace velisto
