#pragma once

#include "Platform/UI/GestureArea.h"
#include "Views/GradingPanels/ResolveControlGestures.h"

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The QML faces of the shared controls' touch rules: each owns its rules
// and the gesture set its view's GestureArea feeds, and turns the reports
// into signals (`ended` false while the drag moves, true once at its end).

class TrackballWheelControl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velisto::GestureSetModel* gestures READ gestures CONSTANT)
    Q_PROPERTY(bool showsKnob READ showsKnob WRITE setShowsKnob NOTIFY showsKnobChanged)
    Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY sizeChanged)

public:
    explicit TrackballWheelControl(QObject* parent = nullptr);

    GestureSetModel* gestures() { return &m_gestures; }
    bool showsKnob() const { return m_showsKnob; }
    void setShowsKnob(bool shows);
    QSizeF size() const { return m_size; }
    void setSize(QSizeF size);
    // The GestureArea's containment mask: the wheel's disc.
    Q_INVOKABLE bool contains(const QPointF& point) const;

signals:
    void showsKnobChanged();
    void sizeChanged();
    void wheelDrag(double dx, double dy, bool ended);
    void ringDrag(double distance, bool ended);
    void wheelDoubleTap();
    void ringDoubleTap();

private:
    TrackballWheelGestures m_rules;
    GestureSetModel m_gestures;
    bool m_showsKnob = true;
    QSizeF m_size;
};

class RibbedDialControl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velisto::GestureSetModel* gestures READ gestures CONSTANT)

public:
    explicit RibbedDialControl(QObject* parent = nullptr);
    GestureSetModel* gestures() { return &m_gestures; }

signals:
    void drag(double dx, bool ended);
    void doubleTap();

private:
    RibbedDialGestures m_rules;
    GestureSetModel m_gestures;
};

class ValueFieldControl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velisto::GestureSetModel* gestures READ gestures CONSTANT)
    // Without it the field takes no touches and lets them pass.
    Q_PROPERTY(bool draggable READ draggable WRITE setDraggable NOTIFY draggableChanged)
    // Reports vertical translations (downwards positive) instead.
    Q_PROPERTY(bool vertical READ vertical WRITE setVertical NOTIFY verticalChanged)

public:
    explicit ValueFieldControl(QObject* parent = nullptr);
    GestureSetModel* gestures() { return &m_gestures; }
    bool draggable() const { return m_rules.isEnabled(); }
    void setDraggable(bool draggable);
    bool vertical() const { return m_vertical; }
    void setVertical(bool vertical);

signals:
    void draggableChanged();
    void verticalChanged();
    void drag(double dx, bool ended);

private:
    ValueFieldGestures m_rules;
    GestureSetModel m_gestures;
    bool m_vertical = false;
};

} // namespace velisto
