/*
 * Edits the stored photo access through PhotoAuthorization's static functions and keeps no copy of
 * the levels here. The getters ask again on each call, so a setter stores first and emits
 * accessChanged() afterwards, when bindings can read the new value. The limited selection is also
 * held there; the asset list has a copy for display, which refreshSelection() renews on opening
 * and after a toggle.
 */
#include "Platform/UI/PhotoAppAccessModel.h"

#include "Platform/Photos/PhotoAuthorization.h"

#include <algorithm>
#include <set>

namespace velisto {

PhotoAppAccessModel::PhotoAppAccessModel(PhotoLibrary& library, QObject* parent)
    : QObject(parent), m_library(library), m_assets(this) {}

// Denied and not yet determined access both reach the default branch and read as "none".
QString PhotoAppAccessModel::readWriteAccess() const {
    switch (PhotoAuthorization::status(PhotoAccessLevel::readWrite)) {
    case PhotoAuthorizationStatus::authorized:
        return QStringLiteral("full");
    case PhotoAuthorizationStatus::limited:
        return QStringLiteral("limited");
    default:
        return QStringLiteral("none");
    }
}

// A limited status counts as allowed too, although setAddOnlyAllowed() itself stores authorized or
// denied.
bool PhotoAppAccessModel::addOnlyAllowed() const {
    const PhotoAuthorizationStatus status = PhotoAuthorization::status(PhotoAccessLevel::addOnly);
    return status == PhotoAuthorizationStatus::authorized || status == PhotoAuthorizationStatus::limited;
}

int PhotoAppAccessModel::selectedCount() const {
    return static_cast<int>(PhotoAuthorization::limitedSelection().size());
}

// A failed library read gives an empty list and the page still opens. Calling this while the page
// is open reloads the list without a second presentedChanged().
void PhotoAppAccessModel::open() {
    m_assets.setAssets(m_library.allAssets().value_or(std::vector<PhotoAsset>{}));
    refreshSelection();
    if (!m_presented) {
        m_presented = true;
        emit presentedChanged();
    }
}

void PhotoAppAccessModel::close() {
    if (m_presented) {
        m_presented = false;
        emit presentedChanged();
    }
}

// Text other than "full" or "limited" stores denied, so "none" needs no case of its own.
void PhotoAppAccessModel::setReadWriteAccess(const QString& access) {
    const PhotoAuthorizationStatus status =
        access == QLatin1String("full")      ? PhotoAuthorizationStatus::authorized
        : access == QLatin1String("limited") ? PhotoAuthorizationStatus::limited
                                             : PhotoAuthorizationStatus::denied;
    PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, status);
    emit accessChanged();
}

void PhotoAppAccessModel::setAddOnlyAllowed(bool allowed) {
    PhotoAuthorization::setStatus(PhotoAccessLevel::addOnly, allowed ? PhotoAuthorizationStatus::authorized
                                                                     : PhotoAuthorizationStatus::denied);
    emit accessChanged();
}

void PhotoAppAccessModel::toggleSelected(int row) {
    if (row < 0 || row >= m_assets.rowCount())
        return;
    const std::string& id = m_assets.assets()[static_cast<std::size_t>(row)].localIdentifier;
    std::vector<std::string> selection = PhotoAuthorization::limitedSelection();
    if (auto it = std::ranges::find(selection, id); it != selection.end())
        selection.erase(it);
    else
        selection.push_back(id);
    // Stored before refreshSelection(), which reads the selection back from PhotoAuthorization;
    // the other order would show the old marks.
    PhotoAuthorization::setLimitedSelection(selection);
    refreshSelection();
    emit accessChanged();
}

void PhotoAppAccessModel::refreshSelection() {
    const auto selection = PhotoAuthorization::limitedSelection();
    m_assets.setSelected(std::set<std::string>(selection.begin(), selection.end()));
}

} // namespace velisto
