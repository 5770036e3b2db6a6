/*
 * Owns the HSL filter and the control that edits it, and turns band colours into QColor for QML. A
 * setter lets the control write the filter, which emits update, and then emits bandChanged for the
 * rows. Loading a filter or selecting a band emits bandChanged only.
 */
#include "Views/CompactEditor/Controls/HLSControlModel.h"

namespace velisto {

namespace {

QColor toColor(const BandColour& c) {
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue));
}

} // namespace

// The control reads the filter while it is being built, so m_filter has to stay declared before
// m_control.
HLSControlModel::HLSControlModel(QObject* parent)
    : QObject(parent), m_control(m_filter, [this] { emit update(); }) {}

void HLSControlModel::setFilter(const HSLFilter& filter) {
    m_filter = filter;
    // The control caches the band's values, so they are read again here; the selected band stays.
    m_control.loadBand();
    emit bandChanged();
}

void HLSControlModel::setCurrent(int band) {
    if (band == m_control.current())
        return;
    m_control.selectBand(band);
    emit bandChanged();
}

QVariantList HLSControlModel::bandColors() const {
    QVariantList colours;
    for (const BandColour& c : colorSelectButtonColors())
        colours << toColor(c);
    return colours;
}

QVariantList HLSControlModel::hueStrip() const {
    QVariantList colours;
    for (const BandColour& c : bandStripColors(m_control.current()))
        colours << toColor(c);
    return colours;
}

void HLSControlModel::setHue(double value) {
    m_control.setHue(value);
    emit bandChanged();
}
void HLSControlModel::setSaturation(double value) {
    m_control.setSaturation(value);
    emit bandChanged();
}
void HLSControlModel::setLuminance(double value) {
    m_control.setLuminance(value);
    emit bandChanged();
}

} // namespace velisto
