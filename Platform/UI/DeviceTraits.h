#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velisto {

// What screens branch on about the device: its idiom (a phone-sized or a
// tablet-sized layout) and whether movement is replaced by fades. Read once
// from the environment (VELISTO_DEVICE_IDIOM=pad, VELISTO_REDUCE_MOTION=1)
// by the Shell, a required property of AppWindow and a dependency of the view
// models that branch on it. Fixed for the life of the process.
class DeviceTraits : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Shell")
    Q_PROPERTY(Idiom idiom READ idiom CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool reduceMotion READ reduceMotion CONSTANT)

public:
    enum class Idiom { Phone, Pad };
    Q_ENUM(Idiom)

    using Environment = std::function<std::optional<std::string>(std::string_view)>;

    DeviceTraits(Idiom idiom, bool reduceMotion, QObject* parent = nullptr);
    // From the variables above; anything else is a phone with motion.
    static DeviceTraits* fromEnvironment(const Environment& environment, QObject* parent = nullptr);
    // The process environment.
    static Environment processEnvironment();

    Idiom idiom() const { return m_idiom; }
    bool isPad() const { return m_idiom == Idiom::Pad; }
    bool reduceMotion() const { return m_reduceMotion; }

private:
    Idiom m_idiom;
    bool m_reduceMotion;
};

} // namespace velisto
