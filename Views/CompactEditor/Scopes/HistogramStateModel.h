#pragma once

#include "Platform/UI/PixelBufferHandle.h"
#include "TuCommon/Signal.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velisto {

class RenderController;

// The render controller's histogram state as the histogram and scope views
// read it: the mode's raw value, the hue bins, the RGB channels (256 zeros
// each while none exist, so the curves lie flat) and the scope picture (a
// null handle while none exists). Read-only; follows every change of the
// state. Main thread only; the render controller must outlive it.
class HistogramStateModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made over the editor's render controller")
    Q_PROPERTY(QString mode READ mode NOTIFY stateChanged)
    Q_PROPERTY(QList<qreal> hueBins READ hueBins NOTIFY stateChanged)
    Q_PROPERTY(QList<qreal> red READ red NOTIFY stateChanged)
    Q_PROPERTY(QList<qreal> green READ green NOTIFY stateChanged)
    Q_PROPERTY(QList<qreal> blue READ blue NOTIFY stateChanged)
    Q_PROPERTY(velisto::PixelBufferHandle scopeImage READ scopeImage NOTIFY stateChanged)

public:
    explicit HistogramStateModel(RenderController& controller, QObject* parent = nullptr);

    const QString& mode() const { return m_mode; }
    const QList<qreal>& hueBins() const { return m_hueBins; }
    const QList<qreal>& red() const { return m_channels[0]; }
    const QList<qreal>& green() const { return m_channels[1]; }
    const QList<qreal>& blue() const { return m_channels[2]; }
    const PixelBufferHandle& scopeImage() const { return m_scopeImage; }

signals:
    void stateChanged();

private:
    void read();

    RenderController& m_controller;
    QString m_mode;
    QList<qreal> m_hueBins;
    QList<qreal> m_channels[3];
    PixelBufferHandle m_scopeImage;
    Subscription m_subscription;
};

} // namespace velisto
