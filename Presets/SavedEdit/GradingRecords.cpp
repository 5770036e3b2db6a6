/*
 * Puts saved mixer rows into the live sliders, and codes the split tone by hand because one of its
 * numbers can be stored under two names.
 */
#include "Presets/SavedEdit/GradingRecords.h"

namespace velisto {

void FilterValues::RGBMixer::applyRow(payload::RGBMixer::OutputGroup group, const std::optional<Row>& row,
                                      payload::RGBMixer& mixer) {
    if (!row) {
        return;
    }
    using Source = payload::RGBMixer::Source;
    // Pairs each source with a pointer to its number so that one loop serves all three. The
    // pointers lead into row and are used only during this call.
    const std::pair<Source, const std::optional<double>*> saved[] = {
        {Source::red, &row->fromRed}, {Source::green, &row->fromGreen}, {Source::blue, &row->fromBlue}};
    for (const auto& [source, number] : saved) {
        // Tests whether the number is present, not what it is, so a stored 0 is still applied.
        if (*number) {
            // Must stay a reference, or the new value would go to a copy and not to the mixer.
            SliderConfig& slider = payload::RGBMixer::keyPath(group, source).ref(mixer);
            slider.currentValue = slider.sliderValue(**number);
        }
    }
}

namespace json {

// Writes only the current name, so a record read from "filmDesat" is stored as "filmSaturation"
// from then on.
Json Coding<FilterValues::SplitTone2499Log>::encode(const FilterValues::SplitTone2499Log& value) {
    Json object = Json::object();
    put(object, "filmSaturation", value.filmSaturation);
    put(object, "process", value.process);
    put(object, "preset", value.preset);
    put(object, "strength", value.strength);
    return object;
}

Expected<FilterValues::SplitTone2499Log> Coding<FilterValues::SplitTone2499Log>::decode(const Json& value) {
    if (auto isObject = expectObject(value); !isObject) {
        return std::unexpected(isObject.error());
    }
    FilterValues::SplitTone2499Log record;
    // The earlier name is read only when the current one holds nothing.
    const char* saturationKey = hasValue(value, "filmSaturation") ? "filmSaturation" : "filmDesat";
    // With 0.8 under the current name and 0.3 under the earlier one, the result is 0.8.
    VELISTO_JSON_TRY(filmSaturation, optionalOr<double>(value, saturationKey, 1.0));
    VELISTO_JSON_TRY(process, required<double>(value, "process"));
    VELISTO_JSON_TRY(preset, required<SplitTonePreset>(value, "preset"));
    VELISTO_JSON_TRY(strength, required<double>(value, "strength"));
    record.filmSaturation = filmSaturation;
    record.process = process;
    record.preset = preset;
    record.strength = strength;
    return record;
}

} // namespace json
} // namespace velisto
