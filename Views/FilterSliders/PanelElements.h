#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velisto {

// The QObject faces of a table panel's elements. Each shows what its panel
// model sets and hands taps back to it; none reads or writes a record itself.

// One element of a table panel as the view stacks it: its kind ("row",
// "chips" or "switch"), its own model and whether it takes touches.
class PanelElement : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its panel")
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QString field READ field CONSTANT)
    Q_PROPERTY(QObject* model READ model CONSTANT)
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY stateChanged)
    Q_PROPERTY(double opacity READ opacity NOTIFY stateChanged)

public:
    PanelElement(QString kind, QString field, QObject* model, QObject* parent);

    QString kind() const { return m_kind; }
    QString field() const { return m_field; }
    QObject* model() const { return m_model; }
    bool isEnabled() const { return m_isEnabled; }
    double opacity() const { return m_opacity; }
    void setState(bool isEnabled, double opacity);

signals:
    void stateChanged();

private:
    QString m_kind;
    QString m_field;
    QObject* m_model;
    bool m_isEnabled = true;
    double m_opacity = 1;
};

// A strip of choice chips; exactly one is selected where the record holds
// one of the options.
class ChipStripModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its panel")
    Q_PROPERTY(QString field READ field CONSTANT)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    // [{id, title}] in chip order.
    Q_PROPERTY(QVariantList options READ options CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)

public:
    ChipStripModel(QString field, QString heading, QVariantList options, std::function<void(int)> onChoose,
                   QObject* parent);

    QString field() const { return m_field; }
    QString heading() const { return m_heading; }
    QVariantList options() const { return m_options; }
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);

    Q_INVOKABLE void choose(int index);

signals:
    void selectedIndexChanged();

private:
    QString m_field;
    QString m_heading;
    QVariantList m_options;
    std::function<void(int)> m_onChoose;
    int m_selectedIndex = -1;
};

// A labelled on/off switch.
class SwitchRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its panel")
    Q_PROPERTY(QString field READ field CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool isOn READ isOn NOTIFY isOnChanged)

public:
    SwitchRowModel(QString field, QString title, std::function<void(bool)> onSet, QObject* parent);

    QString field() const { return m_field; }
    QString title() const { return m_title; }
    bool isOn() const { return m_isOn; }
    void show(bool isOn);

    Q_INVOKABLE void toggle(bool isOn);

signals:
    void isOnChanged();

private:
    QString m_field;
    QString m_title;
    std::function<void(bool)> m_onSet;
    bool m_isOn = false;
};

} // namespace velisto
