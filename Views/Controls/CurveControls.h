#pragma once

// The curve controls of the tone-curve editor, without Qt: where the curve
// view puts its points and how it bends between them, and the edit state of
// one vertical curve slider.

#include "TuCommon/SmoothCurve.h"

#include <functional>
#include <string>
#include <vector>

namespace velisto {

using CurvePoint = PathPoint;

// The curve through `values` (0...1, bottom to top) in a view of the given
// size: whole-point coordinates; n values sit at the centres of n equal
// columns (step = width / n in whole points, at least 1); value 0 lies 17
// points above the bottom edge and 1 lies 17 points below the top.
std::vector<CurvePoint> curvePoints(const std::vector<double>& values, double width, double height);

// How the curved shape bends between the points: the tension its smooth
// curve (addSmoothCurve) is drawn with.
inline constexpr double kCurveSmoothing = 1.0 / 3.0;

// The edit state of one vertical curve slider. Value changes of 0.01 or
// less since the last reported value are not reported (slow drags report in
// steps just over 0.01); a change above starts an edit (editing true before
// every value). The end of a touch reports the final value when it differs
// from the last reported one, so the ends 0 and 1 always arrive, then ends
// the edit. A double tap ends an edit in progress before reporting the tap.
// Values set from code report nothing. Main thread only.
class CurveSliderState {
public:
    std::function<void(double)> onValueChanged;
    std::function<void()> onDoubleTap;
    std::function<void(bool)> onEditingChanged;

    double lastValue() const { return m_lastValue; }
    bool isCurrentlyEditing() const { return m_isEditing; }
    // The value label: a whole percent with a percent sign ("%.0f%%" of value x 100).
    std::string label() const { return m_label; }

    void setValueFromCode(double value);
    void valueChanged(double value);
    // A touch down while the slider tracks repeats the edit report of an edit in progress.
    void touchDown(bool tracking);
    void touchUp(double finalValue);
    void doubleTap();

private:
    void report(double value);
    void endEdit();

    double m_lastValue = 0;
    bool m_isEditing = false;
    std::string m_label = "0%";
};

} // namespace velisto
