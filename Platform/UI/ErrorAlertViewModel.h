#pragma once

#include "TuCommon/ErrorAlert.h"
#include "TuCommon/Signal.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace velisto {

// QML face of a screen's one alert (TuCommon's ErrorAlertModel): shown while
// the bound error is set, titled with its description, with the recovery
// suggestion as the message; the only button clears the error. A screen's
// view model owns the ErrorAlertModel and one of these over it, and its QML
// shows an ErrorAlert bound to this.
class ErrorAlertViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view model that owns the alert")
    Q_PROPERTY(bool presented READ presented NOTIFY errorChanged)
    Q_PROPERTY(QString title READ title NOTIFY errorChanged)
    Q_PROPERTY(QString message READ message NOTIFY errorChanged)
    Q_PROPERTY(QString buttonTitle READ buttonTitle CONSTANT)

public:
    // Shows `model`, which must outlive this object.
    explicit ErrorAlertViewModel(ErrorAlertModel& model, QObject* parent = nullptr);
    // Shows a model of its own (for services without an engine-side one).
    explicit ErrorAlertViewModel(QObject* parent = nullptr);

    ErrorAlertModel& model() { return *m_model; }
    const std::optional<Error>& error() const { return m_model->error.value(); }
    void setError(std::optional<Error> error) { m_model->error.send(std::move(error)); }

    bool presented() const { return m_model->isPresented(); }
    QString title() const { return QString::fromStdString(m_model->title()); }
    QString message() const { return QString::fromStdString(m_model->message()); }
    QString buttonTitle() const { return QString::fromStdString(m_model->buttonTitle()); }

    // The alert's button: clears the bound error.
    Q_INVOKABLE void acknowledge() { m_model->dismiss(); }

signals:
    void errorChanged();

private:
    void observe();

    std::unique_ptr<ErrorAlertModel> m_ownModel;
    ErrorAlertModel* m_model = nullptr;
    Subscription m_subscription;
};

} // namespace velisto
