#pragma once

#include "CoreFolder/Masks/Views/TouchTracker.h"

#include <QPointF>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The touch surface of the draw-mask canvas: reports one finger (or the
// mouse) as it touches down, moves and lifts, and its own size, through a
// TouchTracker. A second finger is ignored; a cancelled touch ends like a lift.
class TouchTrackingView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit TouchTrackingView(QQuickItem* parent = nullptr);

signals:
    void touchBegan(QPointF point);
    void touchMoved(QPointF point);
    void touchEnded();
    void boundsChanged(QSizeF size);

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    void layOut();

    TouchTracker m_tracker;
};

} // namespace velisto
