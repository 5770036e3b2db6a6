#pragma once

#include "CoreFolder/Preview/SplitViewGeometry.h"
#include "CoreFolder/Preview/Views/SplitMaskConfigModel.h"
#include "TuCommon/Views/SpringMotion.h"

#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The state behind one HSplitImageView: its measured size, whether the
// divider has been revealed, the drag in progress, and the layout of the
// first content and the divider (SplitViewGeometry) at the drawn position.
// The drawn position follows the configuration's at once, except after a
// double tap on the divider, when it springs to the centre (response 0.3 s,
// damping fraction 0.86) while the configuration holds 0.5 already (at once
// with reduced motion). Every write goes to `config`.
class HSplitImageViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velisto::SplitMaskConfigModel* config READ config WRITE setConfig NOTIFY configChanged)
    Q_PROPERTY(QSizeF maxSize READ maxSize WRITE setMaxSize NOTIFY layoutChanged)
    Q_PROPERTY(double layoutPosition READ layoutPosition NOTIFY layoutChanged)
    Q_PROPERTY(bool vertical READ vertical NOTIFY layoutChanged)
    Q_PROPERTY(QRectF leftRect READ leftRect NOTIFY layoutChanged)
    Q_PROPERTY(QRectF dividerRect READ dividerRect NOTIFY layoutChanged)
    Q_PROPERTY(QColor dividerColor READ dividerColor NOTIFY layoutChanged)
    Q_PROPERTY(bool showCursor READ showCursor NOTIFY showCursorChanged)
    // The divider is drawn (and can be double-tapped) once revealed, when
    // the configuration shows one.
    Q_PROPERTY(bool dividerShown READ dividerShown NOTIFY dividerShownChanged)
    Q_PROPERTY(double cursorOpacity READ cursorOpacity CONSTANT)
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)
    // With reduced motion a double tap moves the line at once and the view
    // fades the divider in again instead of springing it.
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

public:
    static constexpr int kRevealDelayMs = 300;
    static constexpr double kDividerTouchMargin = 8;

    explicit HSplitImageViewModel(QObject* parent = nullptr);

    SplitMaskConfigModel* config() const { return m_config; }
    void setConfig(SplitMaskConfigModel* config);
    QSizeF maxSize() const { return {m_maxSize.width, m_maxSize.height}; }
    void setMaxSize(QSizeF size);
    double layoutPosition() const { return m_drawn.value; }
    bool springing() const { return m_frames.isActive(); }
    // Moves the reset spring on by `seconds` (the frame timer calls it).
    void advance(double seconds);
    bool vertical() const;
    QRectF leftRect() const;
    QRectF dividerRect() const;
    QColor dividerColor() const;
    bool showCursor() const { return m_showCursor; }
    bool dividerShown() const;
    double cursorOpacity() const { return 1.0; }
    bool dragging() const { return m_dragging; }
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduceMotion);

    // The view's first appearance: the divider is revealed after the delay.
    // Later calls do nothing.
    Q_INVOKABLE void appeared();
    // A touch went down, moved, or lifted, in the view's coordinates. Moves
    // set the split under the touch once it has travelled the minimum
    // distance from where it went down; lifting leaves the split there.
    Q_INVOKABLE void pressed(double x, double y);
    Q_INVOKABLE void moved(double x, double y);
    Q_INVOKABLE void released();
    // Whether a touch at (x, y) lands on the shown divider: its frame, or
    // within kDividerTouchMargin of it (a hairline is hard to hit).
    Q_INVOKABLE bool hitsDivider(double x, double y) const;
    // A double tap on the divider centres the split.
    Q_INVOKABLE void dividerDoubleTapped();

signals:
    void configChanged();
    void layoutChanged();
    // Only when the value changes: the view fades the divider on it, and a
    // moving split must not restart the fade.
    void dividerShownChanged();
    void showCursorChanged();
    void draggingChanged();
    void reduceMotionChanged();
    // A double tap under reduced motion moved the line at once.
    void centredAtOnce();

private:
    // The configuration as drawn: the stored one at the drawn position.
    SplitMaskConfiguration drawn() const;
    void configChangedElsewhere();
    double storedPosition() const;
    // Emits layoutChanged, and dividerShownChanged when that value moved.
    void relayout();

    QPointer<SplitMaskConfigModel> m_config;
    QMetaObject::Connection m_configConnection;
    ViewSize m_maxSize;
    SpringValue m_drawn{0.5};
    QTimer m_frames;
    QElapsedTimer m_clock;
    bool m_showCursor = false;
    bool m_dividerShown = false;
    bool m_appeared = false;
    bool m_reduceMotion = false;
    QTimer m_reveal;
    bool m_pressed = false;
    bool m_dragging = false;
    ViewPoint m_dragStart;
};

} // namespace velisto
