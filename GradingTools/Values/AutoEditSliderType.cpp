#include "GradingTools/Values/AutoEditSliderType.h"

#include "TuCommon/Localization.h"

#include <array>
#include <vector>

namespace velisto {
namespace {

using G = SliderGroup;
using A = AdjustmentType;

struct KeyRow {
    std::string_view raw;
    std::string_view title;
    SliderGroup group;
    std::optional<AdjustmentType> adjustment;
};

constexpr KeyRow keyRows[] = {
#define VELISTO_SAME(key, title, group) {#key, title, G::group, A::key},
#define VELISTO_OTHER(key, title, group, adjustment) {#key, title, G::group, A::adjustment},
#define VELISTO_NONE(key, title, group) {#key, title, G::group, std::nullopt},
    VELISTO_AUTO_EDIT_KEYS(VELISTO_SAME, VELISTO_OTHER, VELISTO_NONE)
#undef VELISTO_SAME
#undef VELISTO_OTHER
#undef VELISTO_NONE
};
constexpr std::size_t keyCount = std::size(keyRows);

const auto keyEntries = [] {
    std::array<EnumEntry<AutoEditSliderType, std::string_view>, keyCount> entries{};
    for (std::size_t i = 0; i < keyCount; ++i)
        entries[i] = {static_cast<AutoEditSliderType>(i), keyRows[i].raw};
    return entries;
}();

const auto keysByGroup = [] {
    std::array<std::vector<AutoEditSliderType>, sliderGroupCount> groups;
    for (std::size_t i = 0; i < keyCount; ++i)
        groups[caseIndex(keyRows[i].group)].push_back(static_cast<AutoEditSliderType>(i));
    return groups;
}();

} // namespace

std::span<const EnumEntry<AutoEditSliderType, std::string_view>> EnumTraits<AutoEditSliderType>::entries() {
    return keyEntries;
}

std::string title(AutoEditSliderType key) {
    return localized(keyRows[caseIndex(key)].title);
}

SliderGroup group(AutoEditSliderType key) {
    return keyRows[caseIndex(key)].group;
}

std::optional<AdjustmentType> adjustmentType(AutoEditSliderType key) {
    return keyRows[caseIndex(key)].adjustment;
}

std::span<const AutoEditSliderType> cases(SliderGroup group) {
    return keysByGroup[caseIndex(group)];
}

std::optional<AutoEditSliderType> autoEditKey(AdjustmentType type) {
    for (std::size_t i = 0; i < keyCount; ++i)
        if (keyRows[i].adjustment == type)
            return static_cast<AutoEditSliderType>(i);
    return std::nullopt;
}

AutoEditSliderType autoEditKeyOrExposure(AdjustmentType type) {
    return autoEditKey(type).value_or(AutoEditSliderType::exposure);
}

} // namespace velisto
