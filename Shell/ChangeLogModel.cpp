/*
 * Converts the change log once, at construction, into the variant maps the model holds, and opens
 * the review page through a replaceable function.
 */
#include "Shell/ChangeLogModel.h"

#include "Shell/ChangeLogEntries.h"
#include "TuCommon/AppSettings.h"

#include <QDesktopServices>
#include <QUrl>
#include <QVariantMap>

namespace velisto {

// Gives an empty URL unless the setting parses strictly as http or https with a host; openReview()
// then does nothing.
QUrl writeReviewUrl() {
    const QUrl url(QString::fromStdString(AppSettings::appStoreWriteReviewURL().value()), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != "https" && url.scheme() != "http") || url.host().isEmpty())
        return {};
    return url;
}

ChangeLogModel::ChangeLogModel(OpenUrl openUrl, QObject* parent)
    : QObject(parent), m_openUrl(openUrl ? std::move(openUrl) : OpenUrl(&QDesktopServices::openUrl)) {
    // True for the first entry only, as std::exchange clears it on first use; this relies on the
    // newest-first order.
    bool newest = true;
    for (const auto& entry : changelogEntries()) {
        m_entries.append(QVariantMap{
            {"title", QString::fromUtf8(entry.title.data(), static_cast<qsizetype>(entry.title.size()))},
            {"text", QString::fromStdString(changelogStyledText(entry.subtitle))},
            {"newest", std::exchange(newest, false)}});
    }
}

void ChangeLogModel::openReview() {
    if (const QUrl url = writeReviewUrl(); !url.isEmpty())
        m_openUrl(url);
}

} // namespace velisto
