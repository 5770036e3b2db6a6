#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// Keeps the `text` of `target` (a TextField or TextInput) at most
// `maxLength` characters (grapheme clusters): a longer text is cut one
// event-loop turn later, so the edit that made it too long finishes first.
//
//     TextField { id: field }
//     TextLengthLimit { target: field; maxLength: 50 }
class TextLengthLimit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength NOTIFY maxLengthChanged)

public:
    explicit TextLengthLimit(QObject* parent = nullptr) : QObject(parent) {}

    QObject* target() const { return m_target; }
    void setTarget(QObject* target);
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int maxLength);

    Q_INVOKABLE static int characterCount(const QString& text);

signals:
    void targetChanged();
    void maxLengthChanged();

private slots:
    void check();

private:
    QPointer<QObject> m_target;
    QMetaObject::Connection m_connection;
    int m_maxLength = 50;
};

} // namespace velisto
