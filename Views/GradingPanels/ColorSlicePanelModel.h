#pragma once

#include "Views/FilterControls/AdjustControlItemModel.h"
#include "Views/FilterControls/FilterPanelModel.h"
#include "Views/GradingPanels/ColorSlicePanel.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace velisto {

// The QML face of the colour slice panel of one `colorSlice` record: the
// two tabs, the seven slice buttons with their wheels and edit markers, the
// "Show Mask" chip, the four rows of the selected slice and the six global
// rows. What is shown is read from the record at each change; the editing
// is ColorSliceEditor's. Main thread only.
class ColorSlicePanelModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the filter panel registry")
    Q_PROPERTY(int selectedSection READ selectedSection NOTIFY changed)
    Q_PROPERTY(QStringList sectionTitles READ sectionTitles CONSTANT)
    Q_PROPERTY(bool focusFaded READ focusFaded NOTIFY changed)
    Q_PROPERTY(int selectedSlice READ selectedSlice NOTIFY changed)
    // {title, edited, markerColor} per slice.
    Q_PROPERTY(QVariantList slices READ slices NOTIFY changed)
    Q_PROPERTY(QList<double> centres READ centres NOTIFY changed)
    Q_PROPERTY(bool maskShown READ maskShown NOTIFY changed)
    Q_PROPERTY(velisto::AdjustControlItemModel* centre READ centre CONSTANT)
    Q_PROPERTY(velisto::AdjustControlItemModel* hue READ hue CONSTANT)
    Q_PROPERTY(velisto::AdjustControlItemModel* density READ density CONSTANT)
    Q_PROPERTY(velisto::AdjustControlItemModel* saturation READ saturation CONSTANT)
    Q_PROPERTY(velisto::AdjustControlItemModel* globalDensity READ globalDensity CONSTANT)
    Q_PROPERTY(velisto::AdjustControlItemModel* denDepth READ denDepth CONSTANT)
    Q_PROPERTY(velisto::AdjustControlItemModel* globalSaturation READ globalSaturation CONSTANT)
    Q_PROPERTY(velisto::AdjustControlItemModel* satDepth READ satDepth CONSTANT)
    Q_PROPERTY(velisto::AdjustControlItemModel* satBalance READ satBalance CONSTANT)
    Q_PROPERTY(velisto::AdjustControlItemModel* globalHue READ globalHue CONSTANT)

public:
    explicit ColorSlicePanelModel(QObject* parent = nullptr);
    ~ColorSlicePanelModel() override;

    void setContext(const FilterPanelContext& context) override;
    void refresh() override;

    ColorSliceEditor& editor() { return m_editor; }
    int selectedSection() const { return static_cast<int>(m_editor.section()); }
    QStringList sectionTitles() const;
    bool focusFaded() const {
        return m_environment.sliderFocusModeEnabled && m_environment.sliderFocusModeActive;
    }
    int selectedSlice() const { return static_cast<int>(m_editor.selectedSlice()); }
    QVariantList slices() const;
    QList<double> centres() const;
    bool maskShown() const { return m_shown.previewedSlice.has_value(); }
    AdjustControlItemModel* centre() const { return m_rows[0]; }
    AdjustControlItemModel* hue() const { return m_rows[1]; }
    AdjustControlItemModel* density() const { return m_rows[2]; }
    AdjustControlItemModel* saturation() const { return m_rows[3]; }
    AdjustControlItemModel* globalDensity() const { return m_rows[4]; }
    AdjustControlItemModel* denDepth() const { return m_rows[5]; }
    AdjustControlItemModel* globalSaturation() const { return m_rows[6]; }
    AdjustControlItemModel* satDepth() const { return m_rows[7]; }
    AdjustControlItemModel* satBalance() const { return m_rows[8]; }
    AdjustControlItemModel* globalHue() const { return m_rows[9]; }

    Q_INVOKABLE void selectSection(int section);
    Q_INVOKABLE void selectSlice(int slice);
    // The panel came on screen or left it.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    // The "Show Mask" chip's touch, in the chip's points.
    Q_INVOKABLE void maskTouchDown(double x, double y) { m_maskPress.touchDown({x, y}); }
    Q_INVOKABLE void maskTouchMoved(double x, double y) { m_maskPress.touchMoved({x, y}); }
    Q_INVOKABLE void maskTouchUp() { m_maskPress.touchUp(); }
    Q_INVOKABLE void maskTouchCancelled() { m_maskPress.touchCancelled(); }

signals:
    void changed();

private:
    // Binds the rows: the selected slice's four, the six global ones.
    void configureRows();

    Binding<payload::ColorSlice> m_value = Binding<payload::ColorSlice>::readOnly({});
    ColorSliceEditor m_editor{Binding<payload::ColorSlice>::readOnly({}), {}};
    payload::ColorSlice m_shown;
    FilterSliderEnvironment::Values m_environment;
    std::function<void(bool)> m_onEdit;
    std::array<AdjustControlItemModel*, 10> m_rows{};
    ShowMaskPress m_maskPress;
};

} // namespace velisto
