#pragma once

#include "Views/FilterControls/AdjustControlItemModel.h"
#include "Views/FilterControls/FilterPanelModel.h"
#include "Views/FilterSliders/ColorGradePanel.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velisto {

// One collapsible row of the full colour-grade panel: the header (title and
// swatch), the open state, the background and, while open, the colour row
// and the Blending row. It reads its range and its open state through the
// bindings its panel gives it and keeps only what it shows.
class ColorGradeRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its panel")
    Q_PROPERTY(QString rowId READ rowId CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(QColor strokeColor READ strokeColor NOTIFY changed)
    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY changed)
    Q_PROPERTY(QColor shadowColor READ shadowColor NOTIFY changed)
    Q_PROPERTY(double shadowRadius READ shadowRadius NOTIFY changed)
    // Whether the colour stands at white: the open background's gradient
    // fades in again whenever this flips.
    Q_PROPERTY(bool isAtDefault READ isAtDefault NOTIFY changed)
    Q_PROPERTY(QColor backgroundTint READ backgroundTint NOTIFY changed)
    // The seven stops of the open background's grain gradient.
    Q_PROPERTY(QList<QColor> backgroundColors READ backgroundColors NOTIFY changed)
    Q_PROPERTY(velisto::AdjustControlItemModel* colour READ colour CONSTANT)
    Q_PROPERTY(velisto::AdjustControlItemModel* blend READ blend CONSTANT)

public:
    struct Options {
        std::function<void(bool)> onEdit;
        double colorGradeRadius = 200;
        FilterSliderEnvironment::Values environment;
    };

    ColorGradeRowModel(const ColorGradeRow& row, QObject* parent = nullptr);

    void configure(Binding<SliderConfig> range, Binding<bool> isOpen, const Options& options);
    void refresh();

    QString rowId() const { return QString::fromStdString(colorGradeRowId(m_row)); }
    QString title() const;
    bool isOpen() const { return m_isOpen; }
    QColor strokeColor() const;
    QColor fillColor() const;
    QColor shadowColor() const;
    double shadowRadius() const;
    bool isAtDefault() const { return m_shown.isAtDefaultValue(); }
    QColor backgroundTint() const;
    QList<QColor> backgroundColors() const;
    AdjustControlItemModel* colour() const { return m_colour; }
    AdjustControlItemModel* blend() const { return m_blend; }
    // The id of the Blending row's slider, the same for the row's life.
    const std::string& blendSliderId() const { return m_blendSlider.id(); }

    // A tap on the header.
    Q_INVOKABLE void toggle();

signals:
    void changed();

private:
    ColorGradeRow m_row;
    Binding<SliderConfig> m_range = Binding<SliderConfig>::readOnly(SliderConfig{AdjustmentType::blending});
    Binding<bool> m_open = Binding<bool>::readOnly(false);
    ColorGradeBlendSlider m_blendSlider;
    SliderConfig m_shown{AdjustmentType::blending};
    bool m_isOpen = false;
    AdjustControlItemModel* m_colour;
    AdjustControlItemModel* m_blend;
};

// The full colour-grade panel of one `colorGrade` record: four rows over
// the record, opened through the owner's list of open rows (the context's
// `selectedColorGradeIds`) by the rule of the environment's
// `colorGradeAllowsMultipleOpen`. The first edit start of any row retires
// the colour-grade tip (through `retireTip`), with or without an edit
// reporter. Main thread only.
class ColorGradeFilterSliderModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the filter panel registry")
    Q_PROPERTY(QList<QObject*> rows READ rows CONSTANT)

public:
    explicit ColorGradeFilterSliderModel(std::function<void()> retireTip, QObject* parent = nullptr);

    void setContext(const FilterPanelContext& context) override;
    void refresh() override;

    QList<QObject*> rows() const;
    ColorGradeRowModel* row(std::size_t index) const { return m_rows[index]; }

private:
    std::function<void()> m_retireTip;
    std::vector<ColorGradeRowModel*> m_rows;
};

} // namespace velisto
