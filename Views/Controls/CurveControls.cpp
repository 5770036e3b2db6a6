/*
 * Turns curve values into view points and decides which raw slider movements become reports. The
 * slider state keeps the last reported value as a baseline: small movements are measured against
 * it, and report() and setValueFromCode() move it. An edit opens with the first report and closes
 * through endEdit(), on touch up or double tap.
 */
#include "Views/Controls/CurveControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velisto {
namespace {

constexpr double kCurveMargin = 17;
constexpr double kReportThreshold = 0.01;

std::string percentLabel(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f%%", value * 100);
    return text;
}

} // namespace

std::vector<CurvePoint> curvePoints(const std::vector<double>& values, double width, double height) {
    std::vector<CurvePoint> points;
    if (values.empty())
        return points;
    const long long w = static_cast<long long>(width);
    const long long h = static_cast<long long>(height);
    const long long n = static_cast<long long>(values.size());
    // Whole-number division leaves any remainder at the right: 5 values in a width of 103 get a
    // step of 20 and x 10, 30, 50, 70 and 90. The minimum of 1 keeps the points apart in a very
    // narrow view.
    const long long step = std::max(1LL, w / n);
    points.reserve(values.size());
    for (long long i = 0; i < n; ++i) {
        const double x = static_cast<double>(i * step + step / 2);
        // In a height of 200, value 0.5 gives 183 - trunc(0.5 * 166) = 100, the middle.
        const double y = static_cast<double>(h - static_cast<long long>(kCurveMargin)) -
                         std::trunc(values[static_cast<std::size_t>(i)] * static_cast<double>(h - 2 * 17));
        points.push_back({x, y});
    }
    return points;
}

void CurveSliderState::setValueFromCode(double value) {
    // Moving the baseline here means the next drag is measured from the value set by code.
    m_lastValue = value;
    m_label = percentLabel(value);
}

void CurveSliderState::report(double value) {
    // State is updated before the callbacks run, so a callback that reads the label or the editing
    // flag sees the new state.
    m_lastValue = value;
    m_label = percentLabel(value);
    m_isEditing = true;
    if (onEditingChanged)
        onEditingChanged(true);
    if (onValueChanged)
        onValueChanged(value);
}

void CurveSliderState::endEdit() {
    // Lets each edit end once: a touch up after a double tap finds no open edit and sends no
    // second false.
    if (!m_isEditing)
        return;
    m_isEditing = false;
    if (onEditingChanged)
        onEditingChanged(false);
}

void CurveSliderState::valueChanged(double value) {
    // From 0.50, a move to 0.505 is silent and leaves the baseline alone, so 0.512 is then
    // reported.
    if (std::abs(m_lastValue - value) > kReportThreshold)
        report(value);
}

void CurveSliderState::touchDown(bool tracking) {
    if (tracking && m_isEditing && onEditingChanged)
        onEditingChanged(true);
}

void CurveSliderState::touchUp(double finalValue) {
    // Compared exactly, without the threshold: a drag last reported at 0.995 and released at 1
    // still delivers 1.
    if (finalValue != m_lastValue)
        report(finalValue);
    endEdit();
}

void CurveSliderState::doubleTap() {
    endEdit();
    if (onDoubleTap)
        onDoubleTap();
}

} // namespace velisto
