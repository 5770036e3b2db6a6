#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velisto {

// QML face of the change log (ChangeLogView.qml): the releases, newest
// first, as {title, text (styled), newest}, and the review button's intent,
// which opens the "appStoreWriteReviewURL" setting (a malformed address does
// nothing).
class ChangeLogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Shell")
    Q_PROPERTY(QVariantList entries READ entries CONSTANT)

public:
    using OpenUrl = std::function<bool(const QUrl&)>;
    // `openUrl` defaults to QDesktopServices::openUrl.
    explicit ChangeLogModel(OpenUrl openUrl = {}, QObject* parent = nullptr);

    QVariantList entries() const { return m_entries; }
    Q_INVOKABLE void openReview();

private:
    OpenUrl m_openUrl;
    QVariantList m_entries;
};

// The write-review address as a URL, or an empty one when it does not parse
// as an absolute http(s) address.
QUrl writeReviewUrl();

} // namespace velisto
