#pragma once

#include "Platform/Photos/PhotoAuthorization.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <deque>

namespace velisto {

// The app's answer to PhotoAuthorization's prompt: a dialog that asks the
// user for one access level. install() makes it the prompt; a request from
// any thread is queued here on the main thread and shown one at a time.
// Read-write access offers full access, a limited selection (edited later
// in the app-access dialog) or none; add-only offers allow or none.
class PhotoAuthorizationPromptModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell")
    Q_PROPERTY(bool presented READ presented NOTIFY requestChanged)
    Q_PROPERTY(QString title READ title NOTIFY requestChanged)
    Q_PROPERTY(QString message READ message NOTIFY requestChanged)
    Q_PROPERTY(bool offersLimitedAccess READ offersLimitedAccess NOTIFY requestChanged)

public:
    explicit PhotoAuthorizationPromptModel(QObject* parent = nullptr);
    // Stops being the prompt; unanswered requests stay undetermined.
    ~PhotoAuthorizationPromptModel() override;

    void install();
    // Queues a request; the answer runs on the main thread.
    void ask(PhotoAccessLevel level, PhotoAuthorization::Answer answer);

    bool presented() const { return !m_pending.empty(); }
    QString title() const;
    QString message() const;
    bool offersLimitedAccess() const;

    Q_INVOKABLE void allowFullAccess();
    Q_INVOKABLE void allowLimitedAccess();
    Q_INVOKABLE void deny();

signals:
    void requestChanged();

private:
    struct Request {
        PhotoAccessLevel level;
        PhotoAuthorization::Answer answer;
    };
    void answer(PhotoAuthorizationStatus status);

    std::deque<Request> m_pending;
    bool m_installed = false;
};

} // namespace velisto
