#include "Features/VideoDetails/FilterPanel/SectionSliders.h"

#include <array>

namespace velisto {

namespace {

using Track = SectionSlider::Track;
using Percent = SectionSlider::Percent;

#define VELISTO_FIELD(path) [](Filters& f) -> VSFilter& { return f.path; }

const std::array kBalance = {
    SectionSlider{"temp", VELISTO_FIELD(temp), Track::temp},
    SectionSlider{"tint", VELISTO_FIELD(tint), Track::tint},
};
const std::array kPrimaries = {
    SectionSlider{"exposure", VELISTO_FIELD(exposure)},
    SectionSlider{"contrast", VELISTO_FIELD(contrast), Track::normal, Percent::fromMidpoint},
    SectionSlider{"highlight", VELISTO_FIELD(highlight)},
    SectionSlider{"brightness", VELISTO_FIELD(brightness)},
    SectionSlider{"saturation", VELISTO_FIELD(saturation)},
    SectionSlider{"shadow", VELISTO_FIELD(shadow)},
    SectionSlider{"vibrance", VELISTO_FIELD(vibrance)},
    SectionSlider{"gamma", VELISTO_FIELD(gamma)},
    SectionSlider{"blackPoint", VELISTO_FIELD(blackPoint)},
};
const std::array kStyle = {
    SectionSlider{"dehaze", VELISTO_FIELD(dehaze)},
    SectionSlider{"denoise", VELISTO_FIELD(denoise)},
    SectionSlider{"clarity", VELISTO_FIELD(clarity)},
};
const std::array kHalation = {
    SectionSlider{"halation.threshold", VELISTO_FIELD(halation.threshold)},
    SectionSlider{"halation.glow", VELISTO_FIELD(halation.glow)},
    SectionSlider{"halation.intensity", VELISTO_FIELD(halation.intensity)},
};

#undef VELISTO_FIELD

} // namespace

std::span<const SectionSlider> sectionSliders(FiltersSection section) {
    switch (section) {
    case FiltersSection::balance:
        return kBalance;
    case FiltersSection::light:
        return kPrimaries;
    case FiltersSection::style:
        return kStyle;
    case FiltersSection::halation:
        return kHalation;
    default:
        return {};
    }
}

const SectionSlider* sectionSlider(std::string_view field) {
    for (FiltersSection section : kAllFiltersSections)
        for (const SectionSlider& slider : sectionSliders(section))
            if (slider.field == field)
                return &slider;
    return nullptr;
}

} // namespace velisto
