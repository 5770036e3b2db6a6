#pragma once

#include "Views/Controls/CurveControls.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The QML face of one vertical curve slider (CurveSliderState holds the
// rules): the view sends its raw slider events, the owner sets the value
// from code and hears value, editing and double-tap reports.
class CurveSliderModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(QString label READ label NOTIFY valueChanged)
    Q_PROPERTY(bool isCurrentlyEditing READ isCurrentlyEditing NOTIFY editingChanged)

public:
    explicit CurveSliderModel(QObject* parent = nullptr);

    CurveSliderState& state() { return m_state; }
    double value() const { return m_value; }
    QString label() const { return QString::fromStdString(m_state.label()); }
    bool isCurrentlyEditing() const { return m_state.isCurrentlyEditing(); }

    // Reports nothing.
    Q_INVOKABLE void setValueFromCode(double value);
    Q_INVOKABLE void sliderChanged(double value);
    Q_INVOKABLE void touchDown();
    Q_INVOKABLE void touchUp();
    Q_INVOKABLE void doubleTap();

signals:
    void valueChanged();
    void editingChanged();
    void valueReported(double value);
    void editingReported(bool isEditing);
    void doubleTapped();

private:
    CurveSliderState m_state;
    double m_value = 0;
    bool m_tracking = false;
};

} // namespace velisto
