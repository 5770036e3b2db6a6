#pragma once

#include "Views/CompactEditor/Controls/HLSControl.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The QML face of the HSL band control. It edits its owner's HSLFilter
// (setFilter / filter, `update` after every write); the three rows show
// the selected band's vector.
class HLSControlModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int current READ current WRITE setCurrent NOTIFY bandChanged)
    Q_PROPERTY(double hue READ hue NOTIFY bandChanged)
    Q_PROPERTY(double saturation READ saturation NOTIFY bandChanged)
    Q_PROPERTY(double luminance READ luminance NOTIFY bandChanged)
    Q_PROPERTY(QVariantList bandColors READ bandColors CONSTANT)
    Q_PROPERTY(QVariantList hueStrip READ hueStrip NOTIFY bandChanged)

public:
    explicit HLSControlModel(QObject* parent = nullptr);

    const HSLFilter& filter() const { return m_filter; }
    void setFilter(const HSLFilter& filter);

    int current() const { return m_control.current(); }
    void setCurrent(int band);
    double hue() const { return m_control.hue(); }
    double saturation() const { return m_control.saturation(); }
    double luminance() const { return m_control.luminance(); }
    QVariantList bandColors() const;
    QVariantList hueStrip() const;

    Q_INVOKABLE void setHue(double value);
    Q_INVOKABLE void setSaturation(double value);
    Q_INVOKABLE void setLuminance(double value);

signals:
    void bandChanged();
    // The filter was written (once per change).
    void update();

private:
    HSLFilter m_filter;
    HLSControl m_control;
};

} // namespace velisto
