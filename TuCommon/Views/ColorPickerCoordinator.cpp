#include "TuCommon/Views/ColorPickerCoordinator.h"

namespace velisto {

ColorPickerCoordinator::ColorPickerCoordinator(std::function<void(const QColor&)> onColorChanged,
                                               std::function<void()> onDismiss, QObject* parent)
    : QObject(parent), m_onColorChanged(std::move(onColorChanged)), m_onDismiss(std::move(onDismiss)) {}

void ColorPickerCoordinator::colorSelected(const QColor& color) {
    if (m_onColorChanged && color.isValid())
        m_onColorChanged(color);
}

void ColorPickerCoordinator::finished() {
    if (m_onDismiss)
        m_onDismiss();
}

} // namespace velisto
