#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace velisto {

// A confirmation with several buttons (ConfirmationDialog.qml): a title
// that is shown or hidden, a message and actions in order, each with a role.
// Presentation is bound: present() sets `presented`; choosing an action
// clears it first and then runs that action once. Escape or a tap outside
// runs the cancel action (the first of role Cancel; none is fine).
class ConfirmationDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view model that asks")
    Q_PROPERTY(bool presented READ presented NOTIFY presentedChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool titleVisible READ titleVisible CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QStringList actionTitles READ actionTitles CONSTANT)
    Q_PROPERTY(QStringList actionRoles READ actionRoles CONSTANT)

public:
    enum class Role { Default, Destructive, Cancel };
    struct Action {
        QString title;
        Role role = Role::Default;
        std::function<void()> run;
    };

    ConfirmationDialogModel(QString title, bool titleVisible, QString message, std::vector<Action> actions,
                            QObject* parent = nullptr);

    bool presented() const { return m_presented; }
    QString title() const { return m_title; }
    bool titleVisible() const { return m_titleVisible; }
    QString message() const { return m_message; }
    QStringList actionTitles() const;
    // "default", "destructive" or "cancel", by index.
    QStringList actionRoles() const;

    void present();
    // The button at `index`; out of range does nothing.
    Q_INVOKABLE void trigger(int index);
    // Escape or a tap outside.
    Q_INVOKABLE void cancel();

signals:
    void presentedChanged();

private:
    void setPresented(bool presented);

    QString m_title;
    bool m_titleVisible;
    QString m_message;
    std::vector<Action> m_actions;
    bool m_presented = false;
};

} // namespace velisto
