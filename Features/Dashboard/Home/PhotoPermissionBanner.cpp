/*
 * Turns the photo library's read-write status into a permission card and keeps that card current.
 * The model caches one status: title and message are worked out from it on each read, and
 * setStatus replaces it and announces the change. New values come from a fresh reading in refresh
 * or from the answer to the prompt a tap starts. That answer is carried to the main dispatcher
 * before it touches the model.
 */
#include "Features/Dashboard/Home/PhotoPermissionBanner.h"

#include "Platform/Photos/PhotoAuthorization.h"
#include "Services/Telemetry/NotificationCenter.h"
#include "TuCommon/Localization.h"
#include "TuCommon/MainDispatcher.h"

namespace velisto {

namespace {

PhotoAuthorizationStatus readWriteStatus() {
    return PhotoAuthorization::status(PhotoAccessLevel::readWrite);
}

QString localizedText(std::string_view key) {
    return QString::fromStdString(localized(key));
}

} // namespace

std::optional<PhotoPermissionBannerTexts> photoPermissionBannerTexts(PhotoAuthorizationStatus status) {
    switch (status) {
    case PhotoAuthorizationStatus::authorized:
        return std::nullopt;
    case PhotoAuthorizationStatus::limited:
        return PhotoPermissionBannerTexts{"Limited photo access",
                                          "Velisto can only see your selected photos. Allow full access so "
                                          "projects can reference all your photos and videos."};
    case PhotoAuthorizationStatus::notDetermined:
    case PhotoAuthorizationStatus::restricted:
    case PhotoAuthorizationStatus::denied:
        break;
    }
    // Three states share this text. An undetermined status reads as missing access too, although a
    // tap then leads to the prompt.
    return PhotoPermissionBannerTexts{"Photo access needed",
                                      "Without photo library access, projects can't reference your photos "
                                      "and videos."};
}

double projectsGridTopInset(double bannerHeight) {
    // A height of 40 gives 56, and a height of 1 gives 0.
    return bannerHeight > 1 ? bannerHeight + 16 : 0;
}

PhotoPermissionBannerModel::PhotoPermissionBannerModel(NotificationCenter& notifications, QObject* parent)
    : QObject(parent), m_status(readWriteStatus()) {
    m_becameActive =
        notifications.observe(NotificationName::applicationDidBecomeActive, [this] { refresh(); });
}

PhotoPermissionBannerModel::~PhotoPermissionBannerModel() {
    *m_alive = false;
}

QString PhotoPermissionBannerModel::title() const {
    const auto texts = photoPermissionBannerTexts(m_status);
    return texts ? localizedText(texts->title) : QString();
}

QString PhotoPermissionBannerModel::message() const {
    const auto texts = photoPermissionBannerTexts(m_status);
    return texts ? localizedText(texts->message) : QString();
}

void PhotoPermissionBannerModel::setStatus(PhotoAuthorizationStatus status) {
    // Without this check, each return to the app would make the view re-read unchanged texts.
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

void PhotoPermissionBannerModel::refresh() {
    setStatus(readWriteStatus());
}

void PhotoPermissionBannerModel::tap() {
    if (m_status == PhotoAuthorizationStatus::notDetermined) {
        // The prompt may answer on any thread; the state is written here.
        PhotoAuthorization::request(PhotoAccessLevel::readWrite, [this, alive = m_alive](auto status) {
            // The flag is read inside the posted task, since the model may be destroyed between
            // the answer and its delivery.
            mainDispatcher().post([this, alive, status] {
                if (*alive)
                    setStatus(status);
            });
        });
        return;
    }
    if (m_openAppSettings)
        m_openAppSettings();
}

} // namespace velisto
