#pragma once

#include "Views/FilterControls/AdjustControlItemModel.h"
#include "Views/FilterControls/ColorGradeColorPickerModel.h"
#include "Views/FilterControls/FilterPanelModel.h"
#include "Views/GradingPanels/ColorSeparationPanel.h"

#include <QColor>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace velisto {

// The QML face of the colour separation panel of one `colorSeparation`
// record: the strength row, the three tabs with their rows, the
// complementary swatch with its picker and the colour wash switch. What is
// shown is read from the record at each change; the editing is
// ColorSeparationEditor's. Main thread only.
class ColorSeparationPanelModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the filter panel registry")
    Q_PROPERTY(int selectedSection READ selectedSection NOTIFY changed)
    Q_PROPERTY(QStringList sectionTitles READ sectionTitles CONSTANT)
    Q_PROPERTY(bool focusFaded READ focusFaded NOTIFY changed)
    Q_PROPERTY(bool hasComplementaryColor READ hasComplementaryColor NOTIFY changed)
    Q_PROPERTY(QColor swatchColor READ swatchColor NOTIFY changed)
    Q_PROPERTY(bool pickerPresented READ pickerPresented NOTIFY changed)
    Q_PROPERTY(bool colorWash READ colorWash NOTIFY changed)
    Q_PROPERTY(velisto::AdjustControlItemModel* strength READ strength CONSTANT)
    Q_PROPERTY(velisto::AdjustControlItemModel* targetHue READ targetHue CONSTANT)
    Q_PROPERTY(velisto::AdjustControlItemModel* targetSaturation READ targetSaturation CONSTANT)
    Q_PROPERTY(velisto::AdjustControlItemModel* highSaturationMask READ highSaturationMask CONSTANT)
    Q_PROPERTY(velisto::AdjustControlItemModel* luminanceMask READ luminanceMask CONSTANT)
    Q_PROPERTY(velisto::AdjustControlItemModel* preserveNeutrals READ preserveNeutrals CONSTANT)
    Q_PROPERTY(velisto::AdjustControlItemModel* separationMethod READ separationMethod CONSTANT)
    Q_PROPERTY(velisto::ColorGradeColorPickerModel* picker READ picker CONSTANT)

public:
    explicit ColorSeparationPanelModel(QObject* parent = nullptr);

    void setContext(const FilterPanelContext& context) override;
    void refresh() override;

    ColorSeparationEditor& editor() { return m_editor; }
    int selectedSection() const { return static_cast<int>(m_editor.section()); }
    QStringList sectionTitles() const;
    bool focusFaded() const {
        return m_environment.sliderFocusModeEnabled && m_environment.sliderFocusModeActive;
    }
    bool hasComplementaryColor() const { return m_shown.complementaryHue.colorValue.has_value(); }
    QColor swatchColor() const;
    bool pickerPresented() const { return m_editor.isPickerPresented(); }
    bool colorWash() const { return m_shown.colorWash; }
    AdjustControlItemModel* strength() const { return m_rows[0]; }
    AdjustControlItemModel* targetHue() const { return m_rows[1]; }
    AdjustControlItemModel* targetSaturation() const { return m_rows[2]; }
    AdjustControlItemModel* highSaturationMask() const { return m_rows[3]; }
    AdjustControlItemModel* luminanceMask() const { return m_rows[4]; }
    AdjustControlItemModel* preserveNeutrals() const { return m_rows[5]; }
    AdjustControlItemModel* separationMethod() const { return m_rows[6]; }
    ColorGradeColorPickerModel* picker() const { return m_picker; }

    Q_INVOKABLE void selectSection(int section);
    Q_INVOKABLE void openPicker();
    Q_INVOKABLE void closePicker();
    Q_INVOKABLE void resetComplementary();
    Q_INVOKABLE void setColorWash(bool on);

signals:
    void changed();

private:
    Binding<payload::ColorSeparation> m_value = Binding<payload::ColorSeparation>::readOnly({});
    ColorSeparationEditor m_editor{Binding<payload::ColorSeparation>::readOnly({}), {}};
    payload::ColorSeparation m_shown;
    FilterSliderEnvironment::Values m_environment;
    std::function<void(bool)> m_onEdit;
    std::array<AdjustControlItemModel*, 7> m_rows{};
    ColorGradeColorPickerModel* m_picker;
    Subscription m_sectionSubscription;
};

} // namespace velisto
