#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace velisto {

// The app's one-time hints. Each is eligible while all its rules hold and
// it has been shown fewer times than its display limit.
enum class TipId {
    colorGradeSlider,
    slider,
    splitMaskOrientation,
    exportAsLUT,
    highlightsShadowsChange,
    lutSortStack
};

// Parameter literals and event ids, as stored.
namespace tipkey {
inline constexpr std::string_view isShown = "+isShown";
inline constexpr std::string_view hasBeenShown = "+hasBeenShown";
inline constexpr std::string_view isEligible = "+isEligible";
inline constexpr std::string_view hasMultipleLuts = "+hasMultipleLuts";
inline constexpr std::string_view splitMaskTapped = "splitMaskTapped";
inline constexpr std::string_view exportAsLUTTip = "ExportAsLUTTip";
} // namespace tipkey

// A parameter rule holds while the tip's boolean parameter equals `value`;
// an event rule holds while the event was donated exactly once.
struct TipRule {
    enum class Kind { parameter, event };
    Kind kind = Kind::parameter;
    std::string_view name;
    bool value = false;
};

struct TipDefinition {
    TipId id;
    std::string_view identifier; // the persisted name of the tip
    std::string_view title;      // localisation keys
    std::string_view message;
    std::vector<TipRule> rules;
    std::optional<int> maxDisplayCount; // none: no limit
};

const std::vector<TipDefinition>& tipDefinitions();
const TipDefinition& tipDefinition(TipId id);
std::optional<TipId> tipIdFromIdentifier(std::string_view identifier);

} // namespace velisto
