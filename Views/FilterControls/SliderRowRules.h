#pragma once

// The rules of the slider row that need no Qt: its title, its kind of
// track, its focus dimming, and the process-wide report of slider edits.

#include "GradingTools/Values/AdjustmentType.h"
#include "TuCommon/Subject.h"
#include "Views/Controls/EditSliderTrack.h"

#include <optional>
#include <string>
#include <string_view>

namespace velisto {

// Each word with its first letter upper case and its other letters lower
// case; words end at spaces and at hyphens, so "Highlight Roll-off" becomes
// "Highlight Roll-Off" and "Red-Green" stays. Only ASCII letters change
// (localised titles keep their other characters as they are).
std::string capitalizedWords(std::string_view text);

// The four colour-grade colours show a colour picker instead of a slider.
bool isColorVariant(AdjustmentType type);

// The track of a row: the caller's gradient when it has colours, else the
// hue, temperature and tint tracks for those adjustments, else the fill bar.
EditSliderType sliderTrackType(AdjustmentType type, bool hasSliderColors);

// 0.01 (nearly invisible, keeps its place) while focus mode is enabled and
// active and another slider has the focus; 1 otherwise.
double focusOpacity(bool focusModeEnabled, bool focusModeActive, const std::optional<std::string>& focusedID,
                    const std::string& configID);

// A slider row starting or ending an edit, announced while focus mode is
// enabled; the compact editor follows it to focus the slider being edited.
struct SliderEditing {
    std::string id;
    bool isEditing = false;
    bool operator==(const SliderEditing&) const = default;
};
// Made on first use (thread-safe), lives for the process; senders and
// listeners on the main thread.
PassthroughSubject<SliderEditing>& sliderEditingSubject();

} // namespace velisto
