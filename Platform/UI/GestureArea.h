#pragma once

#include "Platform/UI/GestureRecognizers.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// A set of recognisers a view model owns and hands to its GestureArea.
class GestureSetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a view model")

public:
    using QObject::QObject;
    GestureSet& set() { return m_set; }

private:
    GestureSet m_set;
};

// Feeds the mouse and the first touch over it to its `gestures`. Losing
// the touch (an ungrab), being hidden or disabled cancels the touch in
// progress. While `keepsGrab` is true a parent Flickable cannot take the
// touch in progress (bind it to the view model's own "dragging" state).
class GestureArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velisto::GestureSetModel* gestures READ gestures WRITE setGestures NOTIFY gesturesChanged)
    Q_PROPERTY(bool keepsGrab READ keepsGrab WRITE setKeepsGrab NOTIFY keepsGrabChanged)

public:
    explicit GestureArea(QQuickItem* parent = nullptr);

    GestureSetModel* gestures() const { return m_gestures; }
    void setGestures(GestureSetModel* gestures);
    bool keepsGrab() const { return keepMouseGrab(); }
    void setKeepsGrab(bool keep);

signals:
    void gesturesChanged();
    void keepsGrabChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void cancel();

    QPointer<GestureSetModel> m_gestures;
};

} // namespace velisto
