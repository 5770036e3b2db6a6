/*
 * Codes the halation record by hand, because reading it also has to work out a flag from which
 * keys are present.
 */
#include "Presets/SavedEdit/FilmLightRecords.h"

namespace velisto::json {

Json Coding<FilterValues::HalationV2>::encode(const FilterValues::HalationV2& value) {
    return Json{{"radius", value.radius},
                {"intensity", value.intensity},
                {"colorIntensity", value.colorIntensity},
                {"colorTone", value.colorTone}};
}

Expected<FilterValues::HalationV2> Coding<FilterValues::HalationV2>::decode(const Json& value) {
    if (auto isObject = expectObject(value); !isObject) {
        return std::unexpected(isObject.error());
    }
    FilterValues::HalationV2 halation;
    // Looks at the keys themselves, since once the defaults are filled in a missing radius and a
    // stored 0.5 are the same. A record with only "intensity" 0.3 sets the flag and reads as
    // radius 0.5, colour intensity 0.5 and tone 1.0; adding "radius" clears it.
    halation.isLegacyIntensityOnly =
        !hasKey(value, "radius") && !hasKey(value, "colorIntensity") && !hasKey(value, "colorTone");
    VELISTO_JSON_TRY(radius, optionalOr<double>(value, "radius", halation.radius));
    VELISTO_JSON_TRY(intensity, optionalOr<double>(value, "intensity", halation.intensity));
    VELISTO_JSON_TRY(colorIntensity, optionalOr<double>(value, "colorIntensity", halation.colorIntensity));
    VELISTO_JSON_TRY(colorTone, optionalOr<double>(value, "colorTone", halation.colorTone));
    halation.radius = radius;
    halation.intensity = intensity;
    halation.colorIntensity = colorIntensity;
    halation.colorTone = colorTone;
    return halation;
}

} // namespace velisto::json
