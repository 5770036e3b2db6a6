#include "Views/CompactEditor/Controls/SingleSliderModel.h"

#include "GradingTools/Values/RawValueTable.h"
#include "Views/Controls/EditSliderTrack.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace velisto {

SingleSliderModel::SingleSliderModel(QObject* parent)
    : QObject(parent), m_slider({}, 0, [this](double v) { emit change(v); }) {}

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
    emit valueChanged();
}

void SingleSliderModel::setKind(const QString& kind) {
    if (kind == m_kind)
        return;
    const auto type = fromRawValue<VSFilterType>(kind.toStdString());
    m_kind = kind;
    if (type) {
        const EditScope scope = m_slider.config().scope;
        reconfigure([&](SingleSlider::Config& c) {
            c = SingleSlider::configFor(*type);
            c.scope = scope;
        });
    }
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
    return velisto::thumbOffset(1, m_slider.shownValue(), lower(), upper());
}

double SingleSliderModel::valueAt(double offset, double width) const {
    return velisto::valueAt(offset, width, lower(), upper(), step());
}

} // namespace velisto
