/*
 * Turns the values of a classic filter set into filters that still wait for their input image. The
 * scalar and HSL builders work out inputs and pass them to one helper, which makes the filter by
 * its registry name and sets them. The colour wheels skip that helper: each is built directly and
 * nested in a second filter.
 */
#include "CoreFolder/Classic/ClassicFilterBuilders.h"

#include "CoreFolder/VideoFilters/AppFilters.h"
#include "CoreFolder/VideoFilters/FilterBuilding.h"
#include "CoreFolder/VideoFilters/MultiBandHSVFilter.h"
#include "TuCommon/Logger.h"

namespace velisto {

using namespace filterbuilding;

namespace {

// Hands its input image back unchanged under the requested name, so a chain still works where a
// filter is missing.
FilterPtr passThrough(std::string_view name) {
    return functionFilter(
        std::string(name), "", {imageSpec()},
        [](const FilterInputs& in) -> Expected<ImagePtr> { return in.image("inputImage"); });
}

// A registered filter with its defaults and `inputs` set.
FilterPtr named(std::string_view name, const FilterInputs& inputs) {
    registerCustomFilters();
    auto filter = FilterRegistry::shared().make(name);
    if (!filter)
        return passThrough(name);
    // A refused input costs only a warning; the loop goes on with the other inputs.
    for (const auto& [key, value] : inputs.entries())
        if (auto set = (*filter)->setValue(key, value); !set)
            VELISTO_LOG_WARNING("Classic filter input refused: ", name, " ", key);
    return *filter;
}

float single(double value) {
    return static_cast<float>(value);
}

} // namespace

// The slider is an offset from 6500: a value of 500 gives a neutral of 7000 against the fixed
// target of 6500, and 0 makes the two equal, which means no shift.
FilterPtr makeTemperatureTintFilter(const Filters& filters) {
    return named("CITemperatureAndTint", {{"inputNeutral", Vec2{single(filters.temp.value + 6500), 0}},
                                          {"inputTargetNeutral", Vec2{6500, 0}}});
}

FilterPtr makeTintFilter(const Filters& filters) {
    return named("CITemperatureAndTint", {{"inputNeutral", Vec2{6500, single(filters.tint.value)}},
                                          {"inputTargetNeutral", Vec2{6500, 0}}});
}

// The highlight amount rests at 1, so a slider value of -0.25 becomes 0.75; the shadow amount
// rests at 0 and needs no offset.
FilterPtr makeHighlightShadowFilter(const Filters& filters) {
    return named("CIHighlightShadowAdjust", {{"inputHighlightAmount", filters.highlight.value + 1},
                                             {"inputShadowAmount", double(single(filters.shadow.value))}});
}

FilterPtr makeVibranceFilter(const Filters& filters) {
    return named("CIVibrance", {{"inputAmount", double(single(filters.vibrance.value))}});
}

// A band of {10} gives (10, 1, 1); a fourth component is ignored.
Vec3 hsvShift(const CIVectorCodableWrapper& band) {
    const auto component = [&band](std::size_t i, float neutral) {
        return i < band.vector.size() ? static_cast<float>(band.vector[i]) : neutral;
    };
    return Vec3{component(0, 0), component(1, 1), component(2, 1)};
}

FilterPtr makeMultiBandHSVFilter(const Filters& filters) {
    FilterInputs bands;
    const auto& shifts = filters.hsl.inputShift;
    // Loops over the filter's keys, not the saved bands, so each key gets a value and surplus
    // bands are dropped.
    for (std::size_t i = 0; i < imagefilters::kMultiBandHSVKeys.size(); ++i)
        bands.set(std::string(imagefilters::kMultiBandHSVKeys[i]),
                  i < shifts.size() ? hsvShift(shifts[i]) : Vec3{0, 1, 1});
    if (shifts.size() != imagefilters::kMultiBandHSVKeys.size())
        VELISTO_LOG_WARNING("HSL value holds ", shifts.size(), " bands; missing bands are neutral");
    return named("MultiBandHSV", bands);
}

std::vector<FilterPtr> makeColorGradeFilters(const Filters& filters) {
    const auto& grade = filters.colorGrade;
    std::vector<FilterPtr> wrapped;
    for (const VSModels::ColorGrade* wheel :
         {&grade.global, &grade.highlights, &grade.shadows, &grade.midtones}) {
        auto colorGrade = makeColorGradeNamedFilter();
        if (auto set = colorGrade->setInputs({{"inputStyle", std::string(rawValue(wheel->type))},
                                              {"inputOpacity", wheel->color.r},
                                              {"inputGreen", wheel->color.g},
                                              {"inputBlue", wheel->color.b}});
            !set) {
            VELISTO_LOG_ERROR("A colour grade wheel refused its inputs: ", set.error().detail);
            // A wheel that fails is left out and the others keep their order, so the list can hold
            // fewer than four filters.
            continue;
        }
        auto masking = makeMaskingAlphaNamedFilter();
        if (!masking->setInputs({{"inputFilter", colorGrade}, {"inputAttribute", wheel->opacity}}))
            continue;
        wrapped.push_back(std::move(masking));
    }
    return wrapped;
}

} // namespace velisto
