/*
 * Turns what QML passes for an event or a screen view into the telemetry's own types and forwards
 * it. Both calls share one map conversion that goes value by value; only events can go out with no
 * parameters at all.
 */
#include "Services/Telemetry/Views/TelemetryObject.h"

#include <QJSValue>

namespace velisto {

namespace {

// The stored type decides, not what the value could convert to: an int 3 becomes a 64-bit integer,
// 2.5 stays a double, and an invalid value falls to the default as an empty string.
TelemetryValue toValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return static_cast<std::int64_t>(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    default:
        return value.toString().toStdString();
    }
}

TelemetryParameters toParameterMap(const QVariantMap& map) {
    TelemetryParameters parameters;
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry)
        parameters.insert_or_assign(entry.key().toStdString(), toValue(entry.value()));
    return parameters;
}

} // namespace

TelemetryObject::TelemetryObject(TelemetryService& telemetry,
                                 std::shared_ptr<AppAnalyticsProvider> screenViews, QObject* parent)
    : QObject(parent), m_telemetry(telemetry), m_screenViews(std::move(screenViews)) {}

std::optional<TelemetryParameters> TelemetryObject::toParameters(const QVariant& parameters) {
    QVariant value = parameters;
    // Unwrapped first, so that the check below also sees an undefined or null held in a script
    // value.
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // A value that is no map, such as 5, gives an empty map here, not none.
    return toParameterMap(value.toMap());
}

void TelemetryObject::logEvent(const QString& name, const QVariant& parameters) {
    m_telemetry.logEvent(name.toStdString(), toParameters(parameters));
}

void TelemetryObject::logScreenView(const QString& screenName, const QString& screenClass,
                                    const QVariantMap& extraParameters) {
    if (m_screenViews)
        m_screenViews->logScreenView(screenName.toStdString(), screenClass.toStdString(),
                                     toParameterMap(extraParameters));
}

} // namespace velisto
