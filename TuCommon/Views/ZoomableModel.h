#pragma once

#include "TuCommon/Views/SpringMotion.h"
#include "TuCommon/Views/ZoomableMath.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSizeF>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace velisto {

// The state of the Zoomable container: the transform of the gestures, the
// one left by the last finished gesture (the base of the next), and the
// content size measured when the content came on screen. The view sends the
// gestures' steps and ends and draws the `shown` transform, which follows
// the gestures' one with the motion of its latest change (animated here, on
// the main thread's timer).
class ZoomableModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double minZoomScale READ minZoomScale WRITE setMinZoomScale NOTIFY scalesChanged)
    Q_PROPERTY(
        double doubleTapZoomScale READ doubleTapZoomScale WRITE setDoubleTapZoomScale NOTIFY scalesChanged)
    Q_PROPERTY(QSizeF contentSize READ contentSize NOTIFY contentSizeChanged)
    Q_PROPERTY(double scaleX READ scaleX NOTIFY transformChanged)
    Q_PROPERTY(double scaleY READ scaleY NOTIFY transformChanged)
    Q_PROPERTY(double translateX READ translateX NOTIFY transformChanged)
    Q_PROPERTY(double translateY READ translateY NOTIFY transformChanged)
    Q_PROPERTY(bool isIdentity READ isIdentity NOTIFY transformChanged)
    Q_PROPERTY(Motion motion READ motion NOTIFY transformChanged)
    Q_PROPERTY(double shownScaleX READ shownScaleX NOTIFY shownChanged)
    Q_PROPERTY(double shownScaleY READ shownScaleY NOTIFY shownChanged)
    Q_PROPERTY(double shownTranslateX READ shownTranslateX NOTIFY shownChanged)
    Q_PROPERTY(double shownTranslateY READ shownTranslateY NOTIFY shownChanged)
    Q_PROPERTY(bool animating READ animating NOTIFY shownChanged)
    // With reduced motion the shown transform takes every change at once;
    // a settle or a double tap then fades the content in (jumped()).
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

public:
    // Follow: a pan or pinch step (spring 0.15 s, 0.85). Settle: the end of
    // a pan or pinch (spring 0.1 s, 0.85). Linear: a double tap (0.15 s).
    enum class Motion { Follow, Settle, Linear };
    Q_ENUM(Motion)

    static constexpr double kLinearSeconds = 0.15;
    // One wheel notch zooms by 10 %.
    static constexpr double kWheelNotchScale = 1.1;

    explicit ZoomableModel(QObject* parent = nullptr);

    double minZoomScale() const { return m_minZoomScale; }
    void setMinZoomScale(double scale);
    double doubleTapZoomScale() const { return m_doubleTapZoomScale; }
    void setDoubleTapZoomScale(double scale);
    QSizeF contentSize() const { return {m_contentSize.width, m_contentSize.height}; }
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);

    const ZoomTransform& transform() const { return m_transform; }
    const ZoomTransform& lastTransform() const { return m_lastTransform; }
    double scaleX() const { return m_transform.scaleX(); }
    double scaleY() const { return m_transform.scaleY(); }
    double translateX() const { return m_transform.tx; }
    double translateY() const { return m_transform.ty; }
    bool isIdentity() const { return m_transform.isIdentity(); }
    Motion motion() const { return m_motion; }
    double shownScaleX() const { return m_shown[0].value; }
    double shownScaleY() const { return m_shown[1].value; }
    double shownTranslateX() const { return m_shown[2].value; }
    double shownTranslateY() const { return m_shown[3].value; }
    bool animating() const { return m_frames.isActive(); }
    // Moves the shown transform on by `seconds` (the frame timer calls it).
    void advance(double seconds);

    // The content came on screen at this size.
    Q_INVOKABLE void contentAppeared(double width, double height);
    // The content's size changed while on screen (a window resize): the
    // scale is kept and the offsets are brought into the new bounds by the
    // settle rule, so later settles and pinch anchors use the new size.
    Q_INVOKABLE void contentResized(double width, double height);
    // A Ctrl+wheel step of `angleDeltaY` (120 a notch, each notch 10 %)
    // about the cursor at (x, y) in the view of `viewWidth` x `viewHeight`:
    // a pinch step, then the settle step.
    Q_INVOKABLE void wheelZoom(double angleDeltaY, double x, double y, double viewWidth, double viewHeight);
    // A plain wheel turn while zoomed: a pan by (dx, dy) view points from
    // the last transform, then the settle step, as a drag of that length.
    Q_INVOKABLE void wheelPan(double dx, double dy);
    // A pan step with the drag's translation so far.
    Q_INVOKABLE void panChanged(double dx, double dy);
    // A pinch step: the magnification so far and the pinch's start point in
    // the view (of `viewWidth` x `viewHeight`), which it anchors on.
    Q_INVOKABLE void pinchChanged(double magnification, double startX, double startY, double viewWidth,
                                  double viewHeight);
    // The end of a pan or pinch: the settle step.
    Q_INVOKABLE void gestureEnded();
    Q_INVOKABLE void doubleTapped(double x, double y);

signals:
    void scalesChanged();
    void contentSizeChanged();
    void transformChanged();
    void shownChanged();
    void reduceMotionChanged();
    // The shown transform jumped to a settled or double-tapped one.
    void jumped();

private:
    void show(const ZoomTransform& transform, Motion motion);
    std::array<double, 4> targets() const;

    double m_minZoomScale = 1;
    double m_doubleTapZoomScale = 3;
    bool m_reduceMotion = false;
    ZoomTransform m_lastTransform;
    ZoomTransform m_transform;
    ViewSize m_contentSize;
    Motion m_motion = Motion::Follow;
    // The shown scale x, scale y, offset x and offset y.
    std::array<SpringValue, 4> m_shown{SpringValue{1}, SpringValue{1}, SpringValue{0}, SpringValue{0}};
    std::array<double, 4> m_linearFrom{};
    double m_linearElapsed = 0;
    QTimer m_frames;
    QElapsedTimer m_clock;
};

} // namespace velisto
