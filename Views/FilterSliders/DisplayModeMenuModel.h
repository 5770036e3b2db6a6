#pragma once

#include "Views/FilterControls/FilterPanelModel.h"

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The colour separation group's display mask menu: a badge of the target
// colour (ringed in the accent colour with the mode's symbol while a mask
// shows) and a picker of the four display modes. A choice writes only
// `displayMode`, through the group's lookup adapter, which reports it as
// finished.
class DisplayModeMenuModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel registry")
    Q_PROPERTY(QColor badgeColor READ badgeColor NOTIFY changed)
    Q_PROPERTY(bool showsMask READ showsMask NOTIFY changed)
    // The current mode's symbol name; empty while no mask shows.
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    // The accessibility value: the current mode's title.
    Q_PROPERTY(QString modeTitle READ modeTitle NOTIFY changed)
    Q_PROPERTY(QVariantList menu READ menu CONSTANT)

public:
    using FilterPanelModel::FilterPanelModel;

    void setContext(const FilterPanelContext& context) override;
    void refresh() override;

    QColor badgeColor() const;
    bool showsMask() const;
    QString symbol() const;
    QString selectedId() const;
    QString title() const;
    QString modeTitle() const;
    QVariantList menu() const;

    Q_INVOKABLE void choose(const QString& id);

signals:
    void changed();

private:
    Binding<payload::ColorSeparation> value() const;

    FilterPanelContext m_context;
    payload::ColorSeparation m_shown;
};

// The badge's colour: hue = target hue / 360 (wrapped, so 360 is 0),
// saturation = 6 x target saturation limited to 1, brightness 0.85.
QColor targetBadgeColor(double targetHueDegrees, double targetSaturation);

} // namespace velisto
