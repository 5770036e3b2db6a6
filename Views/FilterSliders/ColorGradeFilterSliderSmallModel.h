#pragma once

#include "TuCommon/Subject.h"
#include "Views/CompactEditor/Controls/ColourWheelModel.h"
#include "Views/FilterControls/AdjustControlItemModel.h"
#include "Views/FilterControls/FilterPanelModel.h"
#include "Views/FilterSliders/ColorGradeCompactWheels.h"
#include "Views/FilterSliders/ColorGradePanel.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace velisto {

// The compact colour-grade panel of one `colorGrade` record: the tabs
// (Shadows, Midtones, Highlights, Global), the selected tab's colour wheel
// with show/hide and reset, and its Blending row.
//
// Edits: the wheel writes the tab's colour on every change and reports its
// drag (true while moving, false at the end); a double tap on the knob is
// one bracketed edit. Show/hide and reset write the whole record once and
// report onEdit(false), so each is one undo step. Every tab keeps one
// Blending slider for the panel's life, so its id stays the same (slider
// focus follows it). Selecting a tab, by a tap or by a matching id on
// scrollToFilterSubject(), edits nothing. Main thread only.
class ColorGradeFilterSliderSmallModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the filter panel registry")
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(QStringList titles READ titles CONSTANT)
    // Per tab: {ring, disc, glow, glowRadius, underline} for its state now.
    Q_PROPERTY(QVariantList tabLooks READ tabLooks NOTIFY changed)
    // The selected tab's range switched off (the "eye.slash" button).
    Q_PROPERTY(bool isHidden READ isHidden NOTIFY changed)
    // One wheel per tab, in tab order; the view shows the selected one.
    Q_PROPERTY(QList<QObject*> wheels READ wheels CONSTANT)
    Q_PROPERTY(velisto::AdjustControlItemModel* blend READ blend NOTIFY selectionChanged)
    // The tab bar, the buttons and the blend row fade in slider focus mode.
    Q_PROPERTY(bool isFocused READ isFocused NOTIFY changed)

public:
    explicit ColorGradeFilterSliderSmallModel(QObject* parent = nullptr);

    void setContext(const FilterPanelContext& context) override;
    void refresh() override;

    int selectedIndex() const { return static_cast<int>(m_selected); }
    CompactColorGradeStyle selectedStyle() const { return m_styles[m_selected]; }
    QStringList titles() const;
    QVariantList tabLooks() const;
    bool isHidden() const;
    QList<QObject*> wheels() const;
    ColourWheelModel* wheel(std::size_t index) const { return m_wheels[index]; }
    AdjustControlItemModel* blend() const { return m_blends[m_selected]; }
    AdjustControlItemModel* blend(std::size_t index) const { return m_blends[index]; }
    const std::string& blendSliderId(std::size_t index) const { return m_blendSliders[index].id(); }
    bool isFocused() const {
        return m_environment.sliderFocusModeEnabled && m_environment.sliderFocusModeActive;
    }

    Q_INVOKABLE void selectTab(int index);
    Q_INVOKABLE void toggleVisibility();
    Q_INVOKABLE void reset();

signals:
    void selectionChanged();
    void changed();

private:
    Binding<SliderConfig> tabBinding(std::size_t index) const;
    void report(bool isEditing) const;
    void wheelChanged(std::size_t index, const RGB& colour);

    std::vector<CompactColorGradeStyle> m_styles;
    std::size_t m_selected = 0;
    Binding<payload::ColorGrading> m_value = Binding<payload::ColorGrading>::readOnly({});
    std::function<void(bool)> m_onEdit;
    FilterSliderEnvironment::Values m_environment;
    payload::ColorGrading m_shown;
    std::vector<ColourWheelModel*> m_wheels;
    std::vector<ColorGradeBlendSlider> m_blendSliders;
    std::vector<AdjustControlItemModel*> m_blends;
    bool m_wheelDragging = false;
    Subscription m_scrollSubscription;
    Subscription m_dragSubscription;
};

} // namespace velisto
