#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velisto {

// Bridges the system colour dialog (ColorPicker.qml) to two closures: every
// colour the user selects, and the end of picking. Made only with both.
class ColorPickerCoordinator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen that opens the colour picker")

public:
    ColorPickerCoordinator(std::function<void(const QColor&)> onColorChanged, std::function<void()> onDismiss,
                           QObject* parent = nullptr);

    // The dialog's callbacks.
    Q_INVOKABLE void colorSelected(const QColor& color);
    Q_INVOKABLE void finished();

private:
    std::function<void(const QColor&)> m_onColorChanged;
    std::function<void()> m_onDismiss;
};

} // namespace velisto
