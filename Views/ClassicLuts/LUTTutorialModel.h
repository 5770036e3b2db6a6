#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// What the tutorial pages look up: their step pictures, generated into the
// interface resources ("tut_sRGB.png", ...). A missing picture gives an
// empty URL and the card shows an empty frame.
class LUTTutorialModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;
    Q_INVOKABLE QUrl picture(const QString& name) const;
};

} // namespace velisto
