/*
 * Holds the slider row's decisions as plain functions of their arguments, plus one shared subject
 * through which rows and listeners exchange edit events.
 */
#include "Views/FilterControls/SliderRowRules.h"

namespace velisto {

std::string capitalizedWords(std::string_view text) {
    std::string result(text);
    bool wordStart = true;
    for (char& c : result) {
        const bool lower = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        if (wordStart && lower)
            c = static_cast<char>(c - 'a' + 'A');
        else if (!wordStart && upper)
            c = static_cast<char>(c - 'A' + 'a');
        // Set after the letter is handled, so it applies to the next one. Digits and apostrophes
        // do not start a word: "3D look" becomes "3d Look" and "don't" becomes "Don't".
        wordStart = c == ' ' || c == '-';
    }
    return result;
}

bool isColorVariant(AdjustmentType type) {
    return isColorWheel(type);
}

EditSliderType sliderTrackType(AdjustmentType type, bool hasSliderColors) {
    // Comes first, so a hue row with colours of its own gets the hsl track.
    if (hasSliderColors)
        return EditSliderType::hsl;
    switch (type) {
    case AdjustmentType::hue:
        return EditSliderType::hue;
    case AdjustmentType::temperature:
        return EditSliderType::temperature;
    case AdjustmentType::tint:
        return EditSliderType::tint;
    default:
        return EditSliderType::progress;
    }
}

double focusOpacity(bool focusModeEnabled, bool focusModeActive, const std::optional<std::string>& focusedID,
                    const std::string& configID) {
    // With no focused slider the test fails and the rows stay at 1.
    if (focusModeEnabled && focusModeActive && focusedID && *focusedID != configID)
        return 0.01;
    return 1.0;
}

PassthroughSubject<SliderEditing>& sliderEditingSubject() {
    static PassthroughSubject<SliderEditing> subject;
    return subject;
}

} // namespace velisto
