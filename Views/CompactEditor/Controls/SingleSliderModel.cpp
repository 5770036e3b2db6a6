/*
 * Joins one SingleSlider to QML properties and to touches on its track. Gestures reach panned and
 * doubleTapped, which use thumbFraction and valueAt to relate track positions to values; what the
 * slider then reports comes back through its callback as the change signal. Owner writes take
 * setValue instead, and edits of the slider's config go through reconfigure, which rebuilds the
 * slider. Touch mapping relies on trackWidth, which starts at 0 and has to be set first.
 */
#include "Views/CompactEditor/Controls/SingleSliderModel.h"

#include "GradingTools/Values/RawValueTable.h"
#include "Views/Controls/EditSliderTrack.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <utility>

namespace velisto {

SingleSliderModel::SingleSliderModel(QObject* parent)
    : QObject(parent), m_slider({}, 0, [this](double v) { emit change(v); }),
      m_pan(0, [this](const PanRecognizer::Event& event) { panned(event); }),
      m_doubleTap({.count = 2}, [this](GesturePoint point) { doubleTapped(point); }) {
    m_gestures.set().add(m_pan);
    m_gestures.set().add(m_doubleTap);
}

void SingleSliderModel::setInteractiveTrack(bool interactive) {
    if (interactive == m_interactiveTrack)
        return;
    m_interactiveTrack = interactive;
    emit trackChanged();
}

void SingleSliderModel::setTrackWidth(double width) {
    if (width == m_trackWidth)
        return;
    m_trackWidth = width;
    emit trackChanged();
}

// Compares x alone, within half of thumbTouchSide: on a 200-point track with the thumb at 0.5 the
// centre is 100, so x from 82.5 to 117.5 counts.
bool SingleSliderModel::isOnThumb(GesturePoint point) const {
    return std::abs(point.x - thumbFraction() * m_trackWidth) <= thumbTouchSide / 2;
}

void SingleSliderModel::panned(const PanRecognizer::Event& event) {
    switch (event.phase) {
    case GesturePhase::began:
        m_tracking = m_interactiveTrack || isOnThumb(event.location);
        if (!m_tracking)
            return;
        // With the thumb's centre at 100, a touch at 108 stores 8, and a later x of 120 is read as
        // 112, so the thumb keeps its place under the finger.
        m_grabOffset = m_interactiveTrack ? 0 : event.location.x - thumbFraction() * m_trackWidth;
        // Editing has to be on before the first move, since moves made outside editing are not
        // reported.
        setEditing(true);
        if (m_interactiveTrack)
            moved(valueAt(event.location.x, m_trackWidth));
        return;
    case GesturePhase::changed:
        if (m_tracking)
            moved(valueAt(event.location.x - m_grabOffset, m_trackWidth));
        return;
    case GesturePhase::ended:
    case GesturePhase::cancelled:
        // Reads and clears the flag in one step, so a drag refused at its start ends without
        // touching the editing state.
        if (std::exchange(m_tracking, false))
            setEditing(false);
        return;
    }
}

void SingleSliderModel::doubleTapped(GesturePoint point) {
    if (m_interactiveTrack || isOnThumb(point))
        resetToInitialValue();
}

// Edits a copy of the config and rebuilds the slider if a field differs; the bound value and the
// editing state are carried over, so a drag survives a range change.
template <class F>
void SingleSliderModel::reconfigure(F&& edit) {
    SingleSlider::Config config = m_slider.config();
    edit(config);
    if (config.lower == m_slider.config().lower && config.upper == m_slider.config().upper &&
        config.step == m_slider.config().step && config.name == m_slider.config().name &&
        config.initalValue == m_slider.config().initalValue && config.scope == m_slider.config().scope)
        return;
    const double value = m_slider.value();
    const bool editing = m_slider.isEditing();
    m_slider = SingleSlider(config, value, [this](double v) { emit change(v); });
    if (editing)
        m_slider.setEditing(true);
    emit configChanged();
    // Thumb position and percent text derive from the range, so they may change although the value
    // did not.
    emit valueChanged();
}

void SingleSliderModel::setKind(const QString& kind) {
    if (kind == m_kind)
        return;
    const auto type = fromRawValue<VSFilterType>(kind.toStdString());
    m_kind = kind;
    if (type) {
        // The whole config is replaced below, so the scope is kept aside and put back.
        const EditScope scope = m_slider.config().scope;
        reconfigure([&](SingleSlider::Config& c) {
            c = SingleSlider::configFor(*type);
            c.scope = scope;
        });
    }
    // The kind notifies through this signal too, so it is sent even for an unknown kind, which
    // leaves the config as it was.
    emit configChanged();
}

void SingleSliderModel::setLower(double v) {
    reconfigure([v](auto& c) { c.lower = v; });
}
void SingleSliderModel::setUpper(double v) {
    reconfigure([v](auto& c) { c.upper = v; });
}
void SingleSliderModel::setStep(double v) {
    reconfigure([v](auto& c) { c.step = v; });
}
void SingleSliderModel::setName(const QString& name) {
    reconfigure([&](auto& c) { c.name = name.toStdString(); });
}

double SingleSliderModel::initalValue() const {
    return m_slider.config().initalValue.value_or(std::numeric_limits<double>::quiet_NaN());
}

void SingleSliderModel::setInitalValue(double v) {
    // NaN becomes nullopt, which compares equal to itself; a stored NaN would not, and each
    // repeated write would rebuild the slider.
    reconfigure([v](auto& c) { c.initalValue = std::isnan(v) ? std::nullopt : std::optional(v); });
}

void SingleSliderModel::setPercentMapping(PercentMapping mapping) {
    if (mapping == m_mapping)
        return;
    m_mapping = mapping;
    emit configChanged();
    emit valueChanged();
}

void SingleSliderModel::setScope(QObject* scope) {
    m_scope = scope;
    reconfigure([scope](auto& c) { c.scope = scope; });
}

void SingleSliderModel::setValue(double value) {
    if (value == m_slider.value() && value == m_slider.shownValue())
        return;
    m_slider.setBoundValue(value);
    emit valueChanged();
}

QString SingleSliderModel::valueText() const {
    const auto& c = m_slider.config();
    const double shown = m_slider.shownValue();
    const double fraction = m_mapping == OfUpperBound ? percentOfUpperBound(shown, c.lower, c.upper)
                                                      : offsetFromMidpoint(shown, c.lower, c.upper);
    return QString::fromStdString(formatPercent(fraction, QLocale()));
}

QString SingleSliderModel::temperatureText() const {
    return QString::fromStdString(temperatureLabel(m_slider.value()));
}

void SingleSliderModel::setEditing(bool editing) {
    if (editing == m_slider.isEditing())
        return;
    m_slider.setEditing(editing);
    emit editingChanged();
}

void SingleSliderModel::moved(double value) {
    const double before = m_slider.shownValue();
    m_slider.sliderMoved(value);
    if (m_slider.shownValue() != before)
        emit valueChanged();
}

void SingleSliderModel::resetToInitialValue() {
    m_slider.resetToInitialValue();
    emit valueChanged();
}

double SingleSliderModel::thumbFraction() const {
    // A track width of 1 makes the thumb's offset the fraction itself.
    return velisto::thumbOffset(1, m_slider.shownValue(), lower(), upper());
}

double SingleSliderModel::valueAt(double offset, double width) const {
    return velisto::valueAt(offset, width, lower(), upper(), step());
}

} // namespace velisto
