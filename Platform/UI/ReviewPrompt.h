#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velisto {

// The system's review request, as this platform has it: the request is
// logged and a small dialog (ReviewPromptDialog.qml) offers the review page.
// The Shell makes one; screens that may ask get it as a property. Whether to
// ask at all is the caller's (ReviewManager). Main thread.
class ReviewPrompt : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Shell")
    Q_PROPERTY(bool presented READ presented NOTIFY presentedChanged)

public:
    using OpenUrl = std::function<bool(const QUrl&)>;
    // `openUrl` defaults to QDesktopServices::openUrl.
    explicit ReviewPrompt(OpenUrl openUrl = {}, QObject* parent = nullptr);

    // The app's one prompt, for screens made without a property to pass it
    // through (the editor's export sheets); none outside the app.
    static ReviewPrompt* app();
    static void setApp(ReviewPrompt* prompt);

    bool presented() const { return m_presented; }
    // Shows the dialog for `reviewPage`; an empty or invalid address still
    // logs the request but offers nothing.
    void requestReview(const QUrl& reviewPage);

    Q_INVOKABLE void openReviewPage();
    Q_INVOKABLE void dismiss();

signals:
    void presentedChanged();

private:
    void setPresented(bool presented);

    OpenUrl m_openUrl;
    QUrl m_reviewPage;
    bool m_presented = false;
};

} // namespace velisto
