#pragma once

#include "Views/FilterControls/AdjustControlItemModel.h"
#include "Views/FilterControls/FilterPanelModel.h"
#include "Views/GradingPanels/PrimariesWheels.h"

#include <QPointF>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

// The QML face of the primaries wheels panel of one `primariesWheels`
// record: the tabs, the shown wheel's knob, ring, dial and readouts, and the
// "Lum Mix" row. Everything shown is read from the record at each change;
// the editing is PrimariesWheelsEditor's. Every property notifies through
// `changed`, once per real change. Main thread only.
class PrimariesWheelsPanelModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the filter panel registry")
    Q_PROPERTY(int selectedWheel READ selectedWheel NOTIFY changed)
    Q_PROPERTY(QStringList wheelTitles READ wheelTitles CONSTANT)
    // Per wheel: away from its defaults (the tab's dot).
    Q_PROPERTY(QVariantList modifiedWheels READ modifiedWheels NOTIFY changed)
    Q_PROPERTY(bool isSelectedModified READ isSelectedModified NOTIFY changed)
    Q_PROPERTY(QPointF knobOffset READ knobOffset NOTIFY changed)
    Q_PROPERTY(double ringProgress READ ringProgress NOTIFY changed)
    Q_PROPERTY(double patternOffset READ patternOffset NOTIFY changed)
    // Master, red, green, blue.
    Q_PROPERTY(QStringList fieldTexts READ fieldTexts NOTIFY changed)
    Q_PROPERTY(bool focusFaded READ focusFaded NOTIFY changed)
    Q_PROPERTY(velisto::AdjustControlItemModel* lumMix READ lumMix CONSTANT)

public:
    explicit PrimariesWheelsPanelModel(QObject* parent = nullptr);

    void setContext(const FilterPanelContext& context) override;
    void refresh() override;

    PrimariesWheelsEditor& editor() { return m_editor; }
    int selectedWheel() const { return static_cast<int>(m_editor.selectedWheel()); }
    QStringList wheelTitles() const;
    QVariantList modifiedWheels() const;
    bool isSelectedModified() const { return isModified(m_shown, m_editor.selectedWheel()); }
    QPointF knobOffset() const;
    double ringProgress() const { return velisto::ringProgress(m_shown, m_editor.selectedWheel()); }
    double patternOffset() const { return dialPatternOffset(m_shown, m_editor.selectedWheel()); }
    QStringList fieldTexts() const;
    bool focusFaded() const {
        return m_environment.sliderFocusModeEnabled && m_environment.sliderFocusModeActive;
    }
    AdjustControlItemModel* lumMix() const { return m_lumMix; }

    Q_INVOKABLE void selectWheel(int wheel);
    Q_INVOKABLE void wheelDrag(double dx, double dy, bool ended);
    Q_INVOKABLE void ringDrag(double distance, bool ended);
    Q_INVOKABLE void dialDrag(double dx, bool ended);
    Q_INVOKABLE void masterFieldDrag(double dx, bool ended);
    Q_INVOKABLE void channelFieldDrag(int channel, double dx, bool ended);
    Q_INVOKABLE void wheelDoubleTap();
    Q_INVOKABLE void reset();

signals:
    void changed();

private:
    Binding<payload::PrimariesWheels> m_value = Binding<payload::PrimariesWheels>::readOnly({});
    PrimariesWheelsEditor m_editor{Binding<payload::PrimariesWheels>::readOnly({}), {}};
    payload::PrimariesWheels m_shown;
    FilterSliderEnvironment::Values m_environment;
    AdjustControlItemModel* m_lumMix;
    Subscription m_wheelSubscription;
};

} // namespace velisto
