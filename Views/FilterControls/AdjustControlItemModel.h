#pragma once

#include "GradingTools/Values/AutoEditSliderType.h"
#include "Views/FilterControls/ColorGradeColorPickerModel.h"
#include "Views/FilterControls/FilterPanelModel.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velisto {

// The slider row: one SliderConfig shown as a title, a value text and an
// edit slider, or, for the four colour-grade colours, as a colour picker.
//
// Value flow: the row shows a local copy of the value. Every change the user
// makes (a drag, a key, an accessibility action) is written through the
// binding at once, edit in progress or not; a change from outside (undo, a
// preset, the auto edit maker) arrives through refresh() and only moves the
// local copy, never writing it back. The colour variant works the same;
// a record without a colour shows white and writes nothing until the user
// picks one.
//
// Reports: editingChanged(true) while the user changes the value,
// editingChanged(false) when done; a reset writes the default and reports
// false alone. While focus mode is enabled, both are announced on
// sliderEditingSubject() with the record's id.
class AdjustControlItemModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its panel")
    // The row's identity and objectName: the auto-edit key's raw value, else
    // the adjustment's.
    Q_PROPERTY(QString identity READ identity NOTIFY configChanged)
    Q_PROPERTY(QString title READ title NOTIFY configChanged)
    Q_PROPERTY(QString valueText READ valueText NOTIFY valueChanged)
    // Bold texts while the value is away from its default.
    Q_PROPERTY(bool isBold READ isBold NOTIFY valueChanged)
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(double lower READ lower NOTIFY configChanged)
    Q_PROPERTY(double upper READ upper NOTIFY configChanged)
    Q_PROPERTY(double steps READ steps NOTIFY configChanged)
    // "progress", "temperature", "tint", "hue" or "hsl" (with sliderColors).
    Q_PROPERTY(QString sliderType READ sliderType NOTIFY configChanged)
    Q_PROPERTY(QList<QColor> sliderColors READ sliderColors NOTIFY configChanged)
    Q_PROPERTY(bool isColorVariant READ isColorVariant NOTIFY configChanged)
    Q_PROPERTY(QColor color READ color NOTIFY valueChanged)
    Q_PROPERTY(double colorGradeRadius READ colorGradeRadius NOTIFY configChanged)
    // 1 while the filter is on, 0.5 while off (the row still edits).
    Q_PROPERTY(double rowOpacity READ rowOpacity NOTIFY configChanged)
    Q_PROPERTY(double focusOpacity READ focusOpacity NOTIFY configChanged)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY editingStateChanged)
    // The colour picker of the colour variant.
    Q_PROPERTY(QObject* picker READ picker CONSTANT)

public:
    struct Options {
        std::function<void(bool)> onEditingChanged;
        std::optional<AutoEditSliderType> autoEditSliderType;
        bool isEnabled = true;
        std::function<void()> onToggleEnabled;
        double colorGradeRadius = 220;
        QList<QColor> sliderColors;
        FilterSliderEnvironment::Values environment;
    };

    explicit AdjustControlItemModel(QObject* parent = nullptr);

    // For panels that stack rows of their own records' fields.
    void configure(Binding<SliderConfig> config, Options options);
    // As the panel of a plain slider filter: the slider adapter, the
    // record's key, the enable switch.
    void setContext(const FilterPanelContext& context) override;
    void refresh() override;
    void setEnvironment(const FilterSliderEnvironment::Values& environment);

    QString identity() const;
    QString title() const;
    QString valueText() const;
    bool isBold() const;
    double value() const { return m_value; }
    double lower() const { return m_shown.bounds.lower; }
    double upper() const { return m_shown.bounds.upper; }
    double steps() const { return m_shown.steps; }
    QString sliderType() const;
    QList<QColor> sliderColors() const { return m_options.sliderColors; }
    bool isColorVariant() const;
    QColor color() const { return m_color; }
    double colorGradeRadius() const { return m_options.colorGradeRadius; }
    double rowOpacity() const { return m_options.isEnabled ? 1.0 : 0.5; }
    double focusOpacity() const;
    bool isEditing() const { return m_isEditing; }
    ColorGradeColorPickerModel* picker() const { return m_picker; }

    // A value the user set (clamped into the bounds); written at once.
    Q_INVOKABLE void userChangedValue(double value);
    // A colour the user picked; written at once.
    Q_INVOKABLE void userChangedColor(const QColor& color);
    Q_INVOKABLE void editingChanged(bool isEditing);
    // The double tap on the thumb: the default value, then a finished report.
    Q_INVOKABLE void resetToDefault();
    // A tap on the title switches the filter on or off, where the row has that.
    Q_INVOKABLE void tapTitle();
    // The environment of the row's place in QML (a FilterSliderEnvironment).
    Q_INVOKABLE void readEnvironment(QObject* environment);

signals:
    void configChanged();
    void valueChanged();
    void editingStateChanged();

private:
    void write(const SliderConfig& config);
    void show(const SliderConfig& config);

    Binding<SliderConfig> m_config;
    Options m_options;
    SliderConfig m_shown{AdjustmentType::exposure};
    double m_value = 0;
    QColor m_color = Qt::white;
    bool m_isEditing = false;
    ColorGradeColorPickerModel* m_picker;
};

} // namespace velisto
