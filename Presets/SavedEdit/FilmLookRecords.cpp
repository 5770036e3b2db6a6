/*
 * Builds the neutral set of colour-grade wheels, which differ only in their style.
 */
#include "Presets/SavedEdit/FilmLookRecords.h"

namespace velisto::VSModels {

ColorGradeFilters ColorGradeFilters::neutral() {
    // The false is a stored value, so such a wheel is not equal to one whose isShowing is absent.
    const auto wheel = [](ColorGradeStyle style) { return ColorGrade{style, RGB{1, 1, 1}, 0.5, false}; };
    return ColorGradeFilters{wheel(ColorGradeStyle::highlights), wheel(ColorGradeStyle::midtones),
                             wheel(ColorGradeStyle::shadow), wheel(ColorGradeStyle::global)};
}

} // namespace velisto::VSModels
