#pragma once

#include "Platform/UI/GestureArea.h"
#include "Views/CompactEditor/Controls/SingleSlider.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velisto {

// The QML face of one SingleSlider row. Made in QML by the row itself or
// in C++ by a panel. `kind` fills range, step, resting value and name from
// the adjustment table; the other properties may then be changed.
// `value` is the bound value (writes from the owner move the thumb without
// a `change`); `change` reports the user's moves and the reset.
//
// Touches on the track reach `gestures` (a GestureArea over the track, in
// track coordinates): a drag that begins on the thumb's 35-point square, or
// anywhere on an interactive track, edits from touch-down to lift; a double
// tap on the thumb, or anywhere on an interactive track, resets.
class SingleSliderModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY configChanged)
    Q_PROPERTY(double lower READ lower WRITE setLower NOTIFY configChanged)
    Q_PROPERTY(double upper READ upper WRITE setUpper NOTIFY configChanged)
    Q_PROPERTY(double step READ step WRITE setStep NOTIFY configChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY configChanged)
    // NaN: no resting value.
    Q_PROPERTY(double initalValue READ initalValue WRITE setInitalValue NOTIFY configChanged)
    Q_PROPERTY(PercentMapping percentMapping READ percentMapping WRITE setPercentMapping NOTIFY configChanged)
    // The editor the row edits; its editing-ended events carry it.
    Q_PROPERTY(QObject* scope READ scope WRITE setScope NOTIFY configChanged)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(double shownValue READ shownValue NOTIFY valueChanged)
    Q_PROPERTY(QString valueText READ valueText NOTIFY valueChanged)
    Q_PROPERTY(QString temperatureText READ temperatureText NOTIFY valueChanged)
    Q_PROPERTY(bool nameBold READ nameBold NOTIFY valueChanged)
    // Where the thumb sits along the track, 0...1.
    Q_PROPERTY(double thumbFraction READ thumbFraction NOTIFY valueChanged)
    Q_PROPERTY(bool editing READ editing WRITE setEditing NOTIFY editingChanged)
    Q_PROPERTY(velisto::GestureSetModel* gestures READ gestures CONSTANT)
    // The temperature and tint tracks: the whole track takes touches.
    Q_PROPERTY(bool interactiveTrack READ interactiveTrack WRITE setInteractiveTrack NOTIFY trackChanged)
    // The track's width in points, where touches map to values.
    Q_PROPERTY(double trackWidth READ trackWidth WRITE setTrackWidth NOTIFY trackChanged)

public:
    enum PercentMapping { OfUpperBound, FromMidpoint };
    Q_ENUM(PercentMapping)

    static constexpr double thumbTouchSide = 35;

    explicit SingleSliderModel(QObject* parent = nullptr);

    QString kind() const { return m_kind; }
    void setKind(const QString& kind);
    double lower() const { return m_slider.config().lower; }
    void setLower(double v);
    double upper() const { return m_slider.config().upper; }
    void setUpper(double v);
    double step() const { return m_slider.config().step; }
    void setStep(double v);
    QString name() const { return QString::fromStdString(m_slider.config().name); }
    void setName(const QString& name);
    double initalValue() const;
    void setInitalValue(double v);
    PercentMapping percentMapping() const { return m_mapping; }
    void setPercentMapping(PercentMapping mapping);
    QObject* scope() const { return m_scope; }
    void setScope(QObject* scope);

    double value() const { return m_slider.value(); }
    void setValue(double value);
    double shownValue() const { return m_slider.shownValue(); }
    QString valueText() const;
    QString temperatureText() const;
    bool nameBold() const { return m_slider.nameIsBold(); }
    bool editing() const { return m_slider.isEditing(); }
    void setEditing(bool editing);
    GestureSetModel* gestures() { return &m_gestures; }
    bool interactiveTrack() const { return m_interactiveTrack; }
    void setInteractiveTrack(bool interactive);
    double trackWidth() const { return m_trackWidth; }
    void setTrackWidth(double width);

    // The slider's thumb moved to `value`.
    Q_INVOKABLE void moved(double value);
    Q_INVOKABLE void resetToInitialValue();
    // The snapped value at a position on a track `width` wide.
    double thumbFraction() const;
    Q_INVOKABLE double valueAt(double offset, double width) const;

signals:
    void change(double value);
    void configChanged();
    void valueChanged();
    void editingChanged();
    void trackChanged();

private:
    template <class F>
    void reconfigure(F&& edit);
    void panned(const PanRecognizer::Event& event);
    void doubleTapped(GesturePoint point);
    bool isOnThumb(GesturePoint point) const;

    QString m_kind;
    PercentMapping m_mapping = OfUpperBound;
    QPointer<QObject> m_scope;
    SingleSlider m_slider;
    bool m_interactiveTrack = false;
    double m_trackWidth = 0;
    // The drag in progress began where the row takes touches.
    bool m_tracking = false;
    // Where on the thumb the drag took hold, so the thumb does not jump.
    double m_grabOffset = 0;
    GestureSetModel m_gestures;
    PanRecognizer m_pan;
    TapRecognizer m_doubleTap;
};

} // namespace velisto
