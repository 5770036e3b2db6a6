#pragma once

#include "Views/FilterControls/FilterPanelModel.h"
#include "Views/GradingPanels/RGBMixerPanel.h"

#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The QML face of the RGB mixer panel of one `rgbMixer` record: nine cells
// (by output, then source), the outputs' modified states and the two
// switches, read from the record at each change; the editing is
// RGBMixerEditor's. Every property notifies through `changed`, once per
// real change. Main thread only.
class RGBMixerPanelModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the filter panel registry")
    // {output, source, text, knobTop (for a fader 102 high), active} each.
    Q_PROPERTY(QVariantList cells READ cells NOTIFY changed)
    Q_PROPERTY(QVariantList outputModified READ outputModified NOTIFY changed)
    Q_PROPERTY(bool preservesLuminance READ preservesLuminance NOTIFY changed)
    Q_PROPERTY(bool isMonochrome READ isMonochrome NOTIFY changed)

public:
    explicit RGBMixerPanelModel(QObject* parent = nullptr);

    void setContext(const FilterPanelContext& context) override;
    void refresh() override;

    RGBMixerEditor& editor() { return m_editor; }
    QVariantList cells() const;
    QVariantList outputModified() const;
    bool preservesLuminance() const { return m_shown.preservesLuminance; }
    bool isMonochrome() const { return m_shown.isMonochrome; }

    Q_INVOKABLE void faderDrag(int output, int source, double dy, bool ended);
    Q_INVOKABLE void fieldDrag(int output, int source, double dx, bool ended);
    Q_INVOKABLE void resetOutput(int output);
    Q_INVOKABLE void swap(int a, int b);
    Q_INVOKABLE void setPreservesLuminance(bool on) { m_editor.setPreservesLuminance(on); }
    Q_INVOKABLE void setMonochrome(bool on) { m_editor.setMonochrome(on); }

signals:
    void changed();

private:
    Binding<payload::RGBMixer> m_value = Binding<payload::RGBMixer>::readOnly({});
    RGBMixerEditor m_editor{Binding<payload::RGBMixer>::readOnly({}), {}};
    payload::RGBMixer m_shown;
};

} // namespace velisto
