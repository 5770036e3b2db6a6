#pragma once

#include "Services/Telemetry/AppAnalyticsProvider.h"
#include "Services/Telemetry/TelemetryService.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace velisto {

// QML face of telemetry: events go to the TelemetryService, screen views
// straight to the app analytics (never through the service). The Shell
// makes one and hands it to screens as a required property. Main thread.
class TelemetryObject : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Shell and passed in as a property")

public:
    // `telemetry` must outlive this object.
    TelemetryObject(TelemetryService& telemetry, std::shared_ptr<AppAnalyticsProvider> screenViews,
                    QObject* parent = nullptr);

    // `parameters`: undefined or null for none, otherwise an object of
    // string keys to booleans, numbers or strings (other values are logged
    // as their text).
    Q_INVOKABLE void logEvent(const QString& name, const QVariant& parameters = QVariant());
    Q_INVOKABLE void logScreenView(const QString& screenName, const QString& screenClass,
                                   const QVariantMap& extraParameters = {});

    // The conversion logEvent() uses; none for undefined or null.
    static std::optional<TelemetryParameters> toParameters(const QVariant& parameters);

private:
    TelemetryService& m_telemetry;
    std::shared_ptr<AppAnalyticsProvider> m_screenViews;
};

} // namespace velisto
