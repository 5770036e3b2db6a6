#pragma once

// The face of DraggableHistogramChip.qml: where the chip's centre is, in
// the coordinates of the area it moves in. At rest it sits at its corner
// (HistogramDockLayout); a drag moves it with the finger, kept inside the
// area; the end of every drag (a cancelled one too) snaps it to the nearest
// corner, writes that corner to "compactEditorHistogramDock" and reports
// it, so the owner's corner follows. The drag comes through a pan
// recogniser fed with window coordinates (the chip moves under the finger,
// so its own coordinates would run back).
//
// The centre glides on springs: to a new corner after a drag (response
// 0.5 s, damping 0.85), and when the anchor or the clearance moves
// (response 0.5 s, no overshoot); a new area or chip size places it at once.
// With reduce motion every glide is a jump instead, which `placedAtOnce`
// reports so that the view fades the chip in at its new place.
//
// Main thread only.

#include "Platform/UI/GestureRecognizers.h"
#include "TuCommon/Views/SpringMotion.h"
#include "Views/CompactEditor/Scopes/HistogramDock.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace velisto {

class DraggableHistogramChipModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double areaWidth READ areaWidth WRITE setAreaWidth NOTIFY layoutChanged)
    Q_PROPERTY(double areaHeight READ areaHeight WRITE setAreaHeight NOTIFY layoutChanged)
    Q_PROPERTY(double geoTop READ geoTop WRITE setGeoTop NOTIFY layoutChanged)
    Q_PROPERTY(double chipWidth READ chipWidth WRITE setChipWidth NOTIFY layoutChanged)
    Q_PROPERTY(double chipHeight READ chipHeight WRITE setChipHeight NOTIFY layoutChanged)
    Q_PROPERTY(double anchorTop READ anchorTop WRITE setAnchorTop NOTIFY layoutChanged)
    Q_PROPERTY(double bottomTrailingClearance READ bottomTrailingClearance WRITE setBottomTrailingClearance
                   NOTIFY layoutChanged)
    // The owner's corner, as its raw value (an unknown one reads as bottomTrailing).
    Q_PROPERTY(QString dock READ dock WRITE setDock NOTIFY dockChanged)
    Q_PROPERTY(double centerX READ centerX NOTIFY centerChanged)
    Q_PROPERTY(double centerY READ centerY NOTIFY centerChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

public:
    static constexpr Spring kSnapSpring{0.5, 0.85};
    static constexpr Spring kGlideSpring{0.5, 1.0};

    explicit DraggableHistogramChipModel(QObject* parent = nullptr);

    const HistogramDockLayout& layout() const { return m_layout; }
    double areaWidth() const { return m_layout.bounds.width; }
    void setAreaWidth(double v);
    double areaHeight() const { return m_layout.bounds.height; }
    void setAreaHeight(double v);
    double geoTop() const { return m_layout.geoTop; }
    void setGeoTop(double v);
    double chipWidth() const { return m_layout.chipSize.width; }
    void setChipWidth(double v);
    double chipHeight() const { return m_layout.chipSize.height; }
    void setChipHeight(double v);
    double anchorTop() const { return m_layout.anchorTop; }
    void setAnchorTop(double v);
    double bottomTrailingClearance() const { return m_layout.bottomTrailingClearance; }
    void setBottomTrailingClearance(double v);
    QString dock() const;
    void setDock(const QString& raw);
    HistogramDock dockValue() const { return m_dock; }
    double centerX() const { return m_shown[0].value; }
    double centerY() const { return m_shown[1].value; }
    bool dragging() const { return m_dragging; }
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    // Where the chip is headed: its corner plus the drag, kept inside.
    ViewPoint target() const;
    bool isSettled() const;

    // The touch, in window coordinates.
    Q_INVOKABLE void touchDown(const QPointF& windowPoint);
    Q_INVOKABLE void touchMoved(const QPointF& windowPoint);
    Q_INVOKABLE void touchUp(const QPointF& windowPoint);
    Q_INVOKABLE void touchCancelled();

signals:
    void layoutChanged();
    void dockChanged();
    void centerChanged();
    void draggingChanged();
    void reduceMotionChanged();
    // With reduce motion: the chip moved to a new place without gliding.
    void placedAtOnce();
    // A drag ended on this corner (already stored in the setting).
    void dockChosen(const QString& dock);

private:
    void pan(const PanRecognizer::Event& event);
    void set(double& field, double value, bool glides);
    void retarget(std::optional<Spring> spring);
    void advance(double seconds);

    HistogramDockLayout m_layout;
    HistogramDock m_dock = HistogramDock::bottomTrailing;
    ViewPoint m_dragTranslation;
    bool m_dragging = false;
    std::array<SpringValue, 2> m_shown;
    Spring m_spring = kGlideSpring;
    bool m_placed = false;
    bool m_reduceMotion = false;
    PanRecognizer m_pan;
    QTimer m_frames;
    QElapsedTimer m_clock;
};

} // namespace velisto
