#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velisto {

// The state of one HSplitBasic: the measured width W, the divider's offset
// X from the centre (points, negative towards the leading edge) and the
// fraction p = 0.5 - X / W of the width on the trailing side of the divider,
// so the divider stands W * (1 - p) from the leading edge. A drag moves X by
// the finger's travel from where the divider stood when the drag began,
// pinned to [-W/2, W/2]. A resize keeps p (X keeps its points until the next
// drag). Drags are ignored until a positive width has been measured.
class HSplitBasicModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double maxWidth READ maxWidth WRITE setMaxWidth NOTIFY changed)
    Q_PROPERTY(double locationX READ locationX NOTIFY changed)
    Q_PROPERTY(double cursorPct READ cursorPct NOTIFY changed)
    Q_PROPERTY(double dividerX READ dividerX NOTIFY changed)
    Q_PROPERTY(bool dragging READ dragging NOTIFY changed)
    Q_PROPERTY(double cursorWidth READ cursorWidth CONSTANT)

public:
    static constexpr double kCursorWidth = 15;
    // The handle's centre stands cursorWidth * (0.5 - 1 / 2.1) on the
    // trailing side of the line.
    static constexpr double kHandleOffsetDivisor = 2.1;

    explicit HSplitBasicModel(QObject* parent = nullptr) : QObject(parent) {}

    double maxWidth() const { return m_maxWidth; }
    void setMaxWidth(double width);
    double locationX() const { return m_locationX; }
    double cursorPct() const { return m_cursorPct; }
    double dividerX() const { return m_maxWidth * (1.0 - m_cursorPct); }
    bool dragging() const { return m_startLocationX.has_value(); }
    double cursorWidth() const { return kCursorWidth; }

    // One step of a drag: the horizontal travel since the drag began.
    Q_INVOKABLE void dragChanged(double translationX);
    Q_INVOKABLE void dragEnded();

signals:
    void changed();

private:
    double m_maxWidth = 0;
    double m_locationX = 0;
    double m_cursorPct = 0.5;
    std::optional<double> m_startLocationX;
};

} // namespace velisto
