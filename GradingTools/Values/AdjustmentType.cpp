#include "GradingTools/Values/AdjustmentType.h"

#include "TuCommon/Localization.h"

#include <array>

namespace velisto {
namespace {

// One row per case, in declaration order: raw value, title key, slider bounds,
// step, default, and the filter range with its neutral value.
const AdjustmentSpec catalogue[] = {
#define VELISTO_ADJUSTMENT(type, raw, titleKey, lower, upper, step, defaultValue, filterRange)               \
    {raw, titleKey, {lower, upper}, step, defaultValue, filterRange},
#define VELISTO_RANGE(lower, upper, neutral)                                                                 \
    FilterRange {                                                                                            \
        {lower, upper}, neutral                                                                              \
    }
    VELISTO_ADJUSTMENTS(VELISTO_ADJUSTMENT, VELISTO_RANGE, std::nullopt)
#undef VELISTO_RANGE
#undef VELISTO_ADJUSTMENT
};
static_assert(std::size(catalogue) == adjustmentTypeCount);

const std::array<EnumEntry<AdjustmentType, std::string_view>, adjustmentTypeCount> rawEntries = [] {
    std::array<EnumEntry<AdjustmentType, std::string_view>, adjustmentTypeCount> entries{};
    for (std::size_t i = 0; i < adjustmentTypeCount; ++i) {
        entries[i] = {static_cast<AdjustmentType>(i), catalogue[i].rawValue};
    }
    return entries;
}();

constexpr EnumEntry<EditorControlTypes, std::string_view> controlEntries[] = {
    {EditorControlTypes::slider, "slider"},
    {EditorControlTypes::colorWheel, "colorWheel"},
};
static_assert(inDeclarationOrder(controlEntries));

} // namespace

std::span<const EnumEntry<AdjustmentType, std::string_view>> EnumTraits<AdjustmentType>::entries() {
    return rawEntries;
}

std::span<const EnumEntry<EditorControlTypes, std::string_view>> EnumTraits<EditorControlTypes>::entries() {
    return controlEntries;
}

const AdjustmentSpec& adjustmentSpec(AdjustmentType type) {
    return catalogue[caseIndex(type)];
}

std::string title(AdjustmentType type) {
    return localized(adjustmentSpec(type).titleKey);
}

bool isColorWheel(AdjustmentType type) {
    switch (type) {
    case AdjustmentType::colorGradeShadowColor:
    case AdjustmentType::colorGradeHighlightsColor:
    case AdjustmentType::colorGradeMidtoneColor:
    case AdjustmentType::colorGradeGlobalColor:
        return true;
    default:
        return false;
    }
}

} // namespace velisto
