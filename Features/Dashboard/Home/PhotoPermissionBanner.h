#pragma once

#include "Platform/Photos/PhotoTypes.h"
#include "TuCommon/Signal.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace velisto {

class NotificationCenter;

// The card's texts for a read-write status; none once access is full.
struct PhotoPermissionBannerTexts {
    std::string_view title;
    std::string_view message;
    bool operator==(const PhotoPermissionBannerTexts&) const = default;
};
std::optional<PhotoPermissionBannerTexts> photoPermissionBannerTexts(PhotoAuthorizationStatus status);

// The grid's top inset under a banner of `bannerHeight`: the banner and a
// 16-point gap, nothing for an empty banner (1 point or less).
double projectsGridTopInset(double bannerHeight);

// The card above the projects grid that asks for full photo library access.
// It re-reads the read-write status on appearance (refresh) and each time the
// app becomes active (the app-access dialog closing counts). A tap asks
// through the library's prompt while undetermined and opens the app's access
// page otherwise. Main thread.
class PhotoPermissionBannerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dashboard")
    Q_PROPERTY(bool shown READ shown NOTIFY statusChanged)
    Q_PROPERTY(QString title READ title NOTIFY statusChanged)
    Q_PROPERTY(QString message READ message NOTIFY statusChanged)

public:
    explicit PhotoPermissionBannerModel(NotificationCenter& notifications, QObject* parent = nullptr);
    ~PhotoPermissionBannerModel() override;

    PhotoAuthorizationStatus status() const { return m_status; }
    bool shown() const { return m_status != PhotoAuthorizationStatus::authorized; }
    QString title() const;
    QString message() const;
    // Opens the app's page of access settings (the shell's app-access
    // dialog); without one a tap in those states does nothing.
    void setOpenAppSettings(std::function<void()> open) { m_openAppSettings = std::move(open); }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE double topInset(double bannerHeight) const { return projectsGridTopInset(bannerHeight); }
    Q_INVOKABLE void tap();

signals:
    void statusChanged();

private:
    void setStatus(PhotoAuthorizationStatus status);

    PhotoAuthorizationStatus m_status;
    std::function<void()> m_openAppSettings;
    Subscription m_becameActive;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace velisto
