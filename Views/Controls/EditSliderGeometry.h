#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The edit slider's track geometry for QML (EditSliderTrack.h holds the
// rules): a singleton of pure functions.
class EditSliderGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // {"visible", "x", "width"} of the progress fill.
    Q_INVOKABLE QVariantMap progressFill(double trackWidth, double value, double lower, double upper) const;
    Q_INVOKABLE double thumbOffset(double trackWidth, double value, double lower, double upper) const;
    Q_INVOKABLE double valueAt(double offset, double trackWidth, double lower, double upper,
                               double steps) const;
    // The stops of a named gradient ("temperature", "tint", "hue") as
    // [{"position", "color"}].
    Q_INVOKABLE QVariantList gradientStops(const QString& name) const;
};

} // namespace velisto
