/*
 * Holds the ranges and label formats of the adjustment sliders and the rules of one slider. A
 * slider keeps a bound value and a shown value: movement always updates the shown one, but reaches
 * the bound one and the change callback only while editing. The end of editing is announced on a
 * subject shared by all sliders, with the slider's scope telling them apart.
 */
#include "Views/CompactEditor/Controls/SingleSlider.h"

#include <QLocale>

#include <array>
#include <cmath>
#include <cstdio>

namespace velisto {

namespace {

// Each row is lower bound, upper bound, step and resting value. Rows are looked up by the enum's
// number, so their order must follow VSFilterType.
constexpr std::array<SliderKind, 25> kKinds = {{
    {-1, 1, 0.01, 0},      // exposure
    {0, 2, 0.01, 1},       // contrast
    {-1, 1, 0.01, 0},      // highlight
    {-1, 1, 0.01, 0},      // shadow
    {0, 2, 0.01, 1},       // saturation
    {-1, 1, 0.01, 0},      // brightness
    {-3000, 3000, 1, 0},   // temperature
    {-100, 100, 0.01, 0},  // tint
    {0, 1, 0.01, 1},       // lut
    {0, 1, 0.01, 1},       // intensity
    {-0.2, 0.2, 0.001, 0}, // hslHue
    {0, 2, 0.01, 1},       // hslSaturation
    {0, 2, 0.01, 1},       // hslLum
    {0, 0.25, 0.01, 0},    // dehaze
    {-1, 1, 0.01, 0},      // vibrance
    {-1, 1, 0.01, 0},      // clarity
    {0, 10, 0.01, 0},      // denoise
    {0, 1, 0.01, 1},       // blend
    {0, 1, 0.01, 0.5},     // colorGradeBlend
    {0, 3, 0.01, 0},       // gamma: rests at 0, which the classic gamma step treats as neutral
    {0, 1, 0.01, 0.9},     // halationThreshold
    {1, 100, 0.01, 10},    // halationGlow
    {-1, 1, 0.01, 0},      // blackPoint
    {0, 1, 0.01, 0},       // bloomIntensity
    {0, 30, 1, 10},        // bloomRadius
}};

// Each word with an upper-case first letter, the rest as written.
std::string capitalized(std::string_view text) {
    std::string out(text);
    bool start = true;
    for (char& c : out) {
        if (start && c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        // Only a space starts a new word, so "black point" becomes "Black Point".
        start = c == ' ';
    }
    return out;
}

} // namespace

const SliderKind& sliderKind(VSFilterType type) {
    // at() throws std::out_of_range for a type beyond the table.
    return kKinds.at(std::size_t(type));
}

double percentOfUpperBound(double value, double, double upper) {
    // The lower bound plays no part: 1 on a range of 0 to 2 gives 0.5. An upper bound of 0 gives 0
    // instead of a division by zero.
    return upper == 0 ? 0 : value / upper;
}
double offsetFromMidpoint(double value, double, double upper) {
    // Half the upper bound is the midpoint of a range that begins at 0: there, 0.75 out of 1 gives
    // 0.25.
    return value - upper / 2;
}

std::string formatPercent(double fraction, const QLocale& locale) {
    // Infinity and NaN have no integer form for the cast below, so they give an empty label. Of
    // finite ties, 0.125 becomes 12 and 0.375 becomes 38.
    if (!std::isfinite(fraction))
        return {};
    // Half-even to whole percents, as number formatters round.
    double percent = std::nearbyint(fraction * 100);
    if (percent == 0)
        percent = 0; // no "-0%"
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return (plain.toString(qint64(percent)) + plain.percent()).toStdString();
}

std::string temperatureLabel(double offset) {
    char text[32];
    // The value is an offset from 6500, so -3000 reads "3500K" and 0 reads "6500K".
    std::snprintf(text, sizeof text, "%.0fK", offset + 6500);
    return text;
}

SingleSlider::Config SingleSlider::configFor(VSFilterType type) {
    const SliderKind& kind = sliderKind(type);
    // The resting value becomes the initial value, which a reset restores. The scope starts as
    // null.
    return {kind.lower, kind.upper, kind.step, kind.resting, capitalized(title(type)), nullptr};
}

SingleSlider::SingleSlider(Config config, double value, std::function<void(double)> change)
    : m_config(std::move(config)), m_value(value), m_shown(value), m_change(std::move(change)) {}

bool SingleSlider::nameIsBold() const {
    // Bold marks a value that differs from the initial one; without an initial value the name is
    // always bold.
    return !(m_config.initalValue && m_value == *m_config.initalValue);
}

void SingleSlider::setBoundValue(double value) {
    // The change callback isn't called, so a value coming from the owner isn't sent back to it.
    m_value = value;
    m_shown = value;
}

void SingleSlider::setEditing(bool editing) {
    // Repeating the current state is ignored, so one edit announces its end once.
    if (editing == m_isEditing)
        return;
    m_isEditing = editing;
    if (!editing)
        editingEnded().send({m_config.scope});
}

void SingleSlider::sliderMoved(double value) {
    if (value == m_shown)
        return;
    m_shown = value;
    // Movement outside an edit changes the shown value alone.
    if (!m_isEditing)
        return;
    m_value = value;
    if (m_change)
        m_change(value);
}

void SingleSlider::resetToInitialValue() {
    // Without an initial value the target is the current value, which drops a differing shown
    // value and still calls the callback.
    const double target = m_config.initalValue.value_or(m_value);
    m_value = target;
    m_shown = target;
    if (m_change)
        m_change(target);
}

PassthroughSubject<EditingEnded>& SingleSlider::editingEnded() {
    static PassthroughSubject<EditingEnded> subject;
    return subject;
}

} // namespace velisto
