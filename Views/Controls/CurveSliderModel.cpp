/*
 * Bridges the Qt-free slider state to QML by turning its callbacks into signals. The model keeps
 * the raw slider position in m_value, while the state keeps the last reported value, so the two
 * can differ by a small unreported step during a drag.
 */
#include "Views/Controls/CurveSliderModel.h"

namespace velisto {

CurveSliderModel::CurveSliderModel(QObject* parent) : QObject(parent) {
    m_state.onValueChanged = [this](double value) { emit valueReported(value); };
    m_state.onEditingChanged = [this](bool isEditing) {
        emit editingReported(isEditing);
        emit editingChanged();
    };
    m_state.onDoubleTap = [this] { emit doubleTapped(); };
}

void CurveSliderModel::setValueFromCode(double value) {
    m_state.setValueFromCode(value);
    if (m_value != value) {
        m_value = value;
    }
    // Sent even when the value is equal, because the label follows the last reported value and may
    // still change.
    emit valueChanged();
}

void CurveSliderModel::sliderChanged(double value) {
    // Stored first, so a handler of valueReported reads the new value, and touchUp() later has the
    // final position to pass on.
    m_value = value;
    m_state.valueChanged(value);
    emit valueChanged();
}

void CurveSliderModel::touchDown() {
    m_tracking = true;
    m_state.touchDown(m_tracking);
}

void CurveSliderModel::touchUp() {
    m_tracking = false;
    m_state.touchUp(m_value);
    emit valueChanged();
}

void CurveSliderModel::doubleTap() {
    m_tracking = false;
    m_state.doubleTap();
}

} // namespace velisto
