#pragma once

// The QML face of HSLQualifierEditor: the current tab, its switch, its range
// slider and single sliders as plain lists the view binds, and the intents
// of every control. `revision` changes after every write so that bindings
// read the record anew; the record itself stays with the host. The single
// sliders' list changes only with the tab: a slider's value is read apart
// (sliderValue, sliderText), so a drag never remakes the slider under it.

#include "Views/MaskEditing/HSLQualifierEditor.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velisto {

class HSLQualifierControlViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the mask layer menu over the selected qualifier mask")
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(QString currentTab READ currentTab NOTIFY changed)
    Q_PROPERTY(bool hasSwitch READ hasSwitch NOTIFY changed)
    Q_PROPERTY(bool tabEnabled READ tabEnabled NOTIFY changed)
    Q_PROPERTY(bool showsMatteWhileEditing READ showsMatteWhileEditing NOTIFY changed)
    Q_PROPERTY(QVariantList sliders READ sliders NOTIFY slidersChanged)
    Q_PROPERTY(QVariantList segments READ segments NOTIFY changed)
    Q_PROPERTY(double softLow READ softLow NOTIFY changed)
    Q_PROPERTY(double softHigh READ softHigh NOTIFY changed)
    Q_PROPERTY(bool wraps READ wraps NOTIFY changed)
    Q_PROPERTY(QVariantList trackStops READ trackStops NOTIFY changed)

public:
    HSLQualifierControlViewModel(ValueBinding<LuminanceRangeMaskData> data, ValueBinding<bool> isPicking,
                                 QObject* parent = nullptr);

    HSLQualifierEditor& editor() { return m_editor; }

    int revision() const { return m_revision; }
    QString title() const;
    QVariantList tabs() const;
    QString currentTab() const;
    bool hasSwitch() const { return m_editor.currentTab() != HSLQualifierEditor::Tab::refine; }
    bool tabEnabled() const { return m_editor.isEnabled(m_editor.currentTab()); }
    bool showsMatteWhileEditing() const { return m_editor.showsMatteWhileEditing(); }
    // The current tab's single sliders, each: key, title (localised), from,
    // to, step.
    QVariantList sliders() const;
    // A single slider's value, and its value text; 0 and "" for no slider.
    Q_INVOKABLE double sliderValue(const QString& key) const;
    Q_INVOKABLE QString sliderText(const QString& key) const;
    // The range slider's window as drawn: each {start, end} in track fractions.
    QVariantList segments() const;
    double softLow() const;
    double softHigh() const;
    bool wraps() const;
    // The current tab's track gradient: each {position, color}.
    QVariantList trackStops() const;

    Q_INVOKABLE void appear();
    Q_INVOKABLE void selectTab(const QString& raw);
    Q_INVOKABLE void setTabEnabled(bool enabled);
    Q_INVOKABLE void setSliderValue(const QString& key, double value);
    Q_INVOKABLE void resetSlider(const QString& key);
    Q_INVOKABLE void sliderEditingChanged(bool editing);
    Q_INVOKABLE void resetTab();
    Q_INVOKABLE void setShowsMatteWhileEditing(bool shows);
    Q_INVOKABLE void dismiss() { m_editor.dismiss(); }
    // The range slider: handle x positions over `width` (both 0 on the refine
    // tab, which has none), drags and a double tap.
    Q_INVOKABLE QVariantMap handles(double width);
    Q_INVOKABLE void dragHandle(bool isLow, double translation, double width);
    Q_INVOKABLE void dragWindow(double translation, double width);
    Q_INVOKABLE void endDrag();
    Q_INVOKABLE void doubleTapRange();
    Q_INVOKABLE QString localized(const QString& key) const;

signals:
    void changed();
    void slidersChanged();
    void editingChanged(bool isEditing);
    void dismissRequested();
    void showMatteWhileEditingChanged(bool shows);

private:
    QualifierRangeSlider* slider() { return m_editor.rangeSlider(m_editor.currentTab()); }
    const QualifierRangeSlider* slider() const {
        return const_cast<HSLQualifierEditor&>(m_editor).rangeSlider(m_editor.currentTab());
    }
    void bump();

    HSLQualifierEditor m_editor;
    int m_revision = 0;
    // The tab whose sliders `sliders` lists.
    HSLQualifierEditor::Tab m_listedTab;
};

} // namespace velisto
