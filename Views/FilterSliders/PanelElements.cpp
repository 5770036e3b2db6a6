/*
 * Holds the state that a panel's view binds to, and passes taps on through callbacks. State flows
 * in through the setters, which signal only on a real change; a tap flows out and does not alter
 * the shown state itself, so the panel has to set the new state afterwards.
 */
#include "Views/FilterSliders/PanelElements.h"

namespace velisto {

PanelElement::PanelElement(QString kind, QString field, QObject* model, QObject* parent)
    : QObject(parent), m_kind(std::move(kind)), m_field(std::move(field)), m_model(model) {
    // The element takes over the model, whatever parent it had, and deletes it on its own
    // destruction.
    if (m_model)
        m_model->setParent(this);
}

void PanelElement::setState(bool isEnabled, double opacity) {
    if (m_isEnabled == isEnabled && m_opacity == opacity)
        return;
    m_isEnabled = isEnabled;
    m_opacity = opacity;
    emit stateChanged();
}

ChipStripModel::ChipStripModel(QString field, QString heading, QVariantList options,
                               std::function<void(int)> onChoose, QObject* parent)
    : QObject(parent), m_field(std::move(field)), m_heading(std::move(heading)),
      m_options(std::move(options)), m_onChoose(std::move(onChoose)) {}

void ChipStripModel::setSelectedIndex(int index) {
    if (m_selectedIndex == index)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

void ChipStripModel::choose(int index) {
    // An index outside the options is dropped, so the callback receives only valid ones.
    if (index < 0 || index >= m_options.size() || !m_onChoose)
        return;
    m_onChoose(index);
}

SwitchRowModel::SwitchRowModel(QString field, QString title, std::function<void(bool)> onSet, QObject* parent)
    : QObject(parent), m_field(std::move(field)), m_title(std::move(title)), m_onSet(std::move(onSet)) {}

void SwitchRowModel::show(bool isOn) {
    if (m_isOn == isOn)
        return;
    m_isOn = isOn;
    emit isOnChanged();
}

void SwitchRowModel::toggle(bool isOn) {
    if (m_onSet)
        m_onSet(isOn);
}

} // namespace velisto
