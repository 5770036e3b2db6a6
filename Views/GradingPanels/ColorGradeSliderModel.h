#pragma once

#include "Views/GradingPanels/ColorGradeWheels.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The QML face of the classic colour-grade wheels over one edit's
// ColorGradeFilters: per section (highlights, shadows, midtones, global)
// its title, fold, colour, blending and swatch, read from the record at
// each change; the editing is ColorGradeWheels'. The host binds it in C++
// (configure) and calls refresh() after a change from outside. `scope` is
// the editor the wheels' and rows' events carry. Main thread only.
class ColorGradeSliderModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its host")
    // {title, folded, colour, opacity, swatchFill ("colour", "accent",
    // "dimBlack"), shadowRadius, ring} per section.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(QObject* scope READ scope CONSTANT)
    Q_PROPERTY(double wheelRadius READ wheelRadius CONSTANT)

public:
    // The host's own view states (brightness, page, radius, ...) are not the
    // panel's: its sections use the panel's own radius.
    static constexpr double kWheelRadius = 200;

    ColorGradeSliderModel(QObject* scope, QObject* parent = nullptr);

    void configure(Binding<VSModels::ColorGradeFilters> filters, ColorGradeWheels::Callbacks callbacks);
    void refresh();

    ColorGradeWheels& wheels() { return m_wheels; }
    QVariantList sections() const;
    QObject* scope() const { return m_scope; }
    double wheelRadius() const { return kWheelRadius; }

    Q_INVOKABLE void appear();
    Q_INVOKABLE void toggleFold(int section);
    Q_INVOKABLE void setColour(int section, const QColor& colour);
    Q_INVOKABLE void setOpacity(int section, double opacity);
    Q_INVOKABLE void reset(int section);

signals:
    void changed();

private:
    void notify();

    QPointer<QObject> m_scope;
    ColorGradeWheels m_wheels;
    Binding<VSModels::ColorGradeFilters> m_filters =
        Binding<VSModels::ColorGradeFilters>::readOnly(VSModels::ColorGradeFilters::neutral());
    VSModels::ColorGradeFilters m_shown = VSModels::ColorGradeFilters::neutral();
};

} // namespace velisto
