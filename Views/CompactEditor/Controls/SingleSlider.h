#pragma once

#include "Presets/SavedEdit/VSFilterType.h"
#include "TuCommon/Subject.h"

#include <functional>
#include <optional>
#include <string>

class QLocale;

namespace velisto {

// The range, step and resting value of one classic adjustment's slider.
struct SliderKind {
    double lower = 0;
    double upper = 1;
    double step = 0.01;
    double resting = 0;
    bool operator==(const SliderKind&) const = default;
};
const SliderKind& sliderKind(VSFilterType type);

// The percent mappings of the slider rows: the value as a share of the
// upper bound, and the value's offset from the middle of 0...upper.
double percentOfUpperBound(double value, double lower, double upper);
double offsetFromMidpoint(double value, double lower, double upper);

// A number as a whole percentage in `locale` ("100%", "-35%", "0%" in English).
std::string formatPercent(double fraction, const QLocale& locale);
// The temperature track's label: the offset from 6500 K ("6500K").
std::string temperatureLabel(double offset);

// The editor a slider edits, so that listeners act only on their own edits:
// its render controller's identity. Null: no editor (a stand-alone row).
using EditScope = const void*;

// The end of one drag of a slider row or colour wheel.
struct EditingEnded {
    EditScope scope = nullptr;
    bool operator==(const EditingEnded&) const = default;
};

// The state of one slider row: the value it shows, whether a finger is on
// it, and the rules of its reports. Plain C++, main thread only.
//
// Moves report `change` only while editing; a value set from elsewhere
// moves the thumb silently. The shown value is set at once at creation, with
// no delayed first write that could overtake an early drag.
class SingleSlider {
public:
    struct Config {
        double lower = 0;
        double upper = 1;
        double step = 0.01;
        std::optional<double> initalValue;
        std::string name;
        EditScope scope = nullptr;
    };
    static Config configFor(VSFilterType type);

    SingleSlider(Config config, double value, std::function<void(double)> change);

    const Config& config() const { return m_config; }
    void setScope(EditScope scope) { m_config.scope = scope; }
    double value() const { return m_value; }
    double shownValue() const { return m_shown; }
    bool isEditing() const { return m_isEditing; }
    // Medium while the value rests exactly at the resting value, else bold.
    bool nameIsBold() const;

    // The bound value changed elsewhere (undo, presets): the thumb follows.
    void setBoundValue(double value);
    // The control's touch state: true at touch-down, false at lift; a lift
    // sends one EditingEnded with the row's scope.
    void setEditing(bool editing);
    // The thumb moved to `value` (snapped by the control).
    void sliderMoved(double value);
    // A double tap: back to the resting value (or the current one), reported once.
    void resetToInitialValue();

    // One process-wide subject for every row and colour wheel.
    static PassthroughSubject<EditingEnded>& editingEnded();

private:
    Config m_config;
    double m_value = 0;
    double m_shown = 0;
    bool m_isEditing = false;
    std::function<void(double)> m_change;
};

} // namespace velisto
