/*
 * Computes where a draggable chip's centre is and animates it. Layout setters, setDock and pan
 * events change the inputs of target(), then call retarget(), which either jumps there or starts
 * the frame timer; advance() steps one spring value per axis on each tick until both settle. Since
 * target() is worked out anew from layout, corner and drag, no goal is stored. A drag ends by
 * choosing a corner, which becomes the new resting place.
 */
#include "Views/CompactEditor/Scopes/DraggableHistogramChipModel.h"

namespace velisto {

namespace {

constexpr double kSettleTolerance = 0.25;

} // namespace

DraggableHistogramChipModel::DraggableHistogramChipModel(QObject* parent)
    : QObject(parent), m_pan(0, [this](const PanRecognizer::Event& event) { pan(event); }) {
    m_frames.setInterval(16);
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, [this] {
        // Steps by measured time, capped at 0.05 s: after a 200 ms stall the chip moves on by 0.05
        // s instead of leaping ahead by 0.2 s.
        const double seconds = std::min(m_clock.restart() / 1000.0, 0.05);
        advance(seconds);
    });
}

void DraggableHistogramChipModel::setAreaWidth(double v) {
    set(m_layout.bounds.width, v, false);
}
void DraggableHistogramChipModel::setAreaHeight(double v) {
    set(m_layout.bounds.height, v, false);
}
void DraggableHistogramChipModel::setGeoTop(double v) {
    set(m_layout.geoTop, v, false);
}
void DraggableHistogramChipModel::setChipWidth(double v) {
    set(m_layout.chipSize.width, v, false);
}
void DraggableHistogramChipModel::setChipHeight(double v) {
    set(m_layout.chipSize.height, v, false);
}
void DraggableHistogramChipModel::setAnchorTop(double v) {
    set(m_layout.anchorTop, v, true);
}
void DraggableHistogramChipModel::setBottomTrailingClearance(double v) {
    set(m_layout.bottomTrailingClearance, v, true);
}

void DraggableHistogramChipModel::setReduceMotion(bool on) {
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    emit reduceMotionChanged();
}

QString DraggableHistogramChipModel::dock() const {
    const std::string_view raw = rawValue(m_dock);
    return QString::fromUtf8(raw.data(), qsizetype(raw.size()));
}

void DraggableHistogramChipModel::setDock(const QString& raw) {
    const HistogramDock dock = storedHistogramDock(raw.toStdString());
    // An owner that writes the corner from dockChosen back gets out here, so the snap already
    // under way is left alone.
    if (dock == m_dock)
        return;
    m_dock = dock;
    emit dockChanged();
    retarget(kSnapSpring);
}

ViewPoint DraggableHistogramChipModel::target() const {
    const ViewPoint rest = m_layout.position(m_dock);
    // The sum is clamped while the drag keeps its full length: with 20 points left to the edge, a
    // 50-point drag moves the chip 20, and the finger must come back 30 before it follows again.
    return m_layout.clamped({rest.x + m_dragTranslation.x, rest.y + m_dragTranslation.y});
}

bool DraggableHistogramChipModel::isSettled() const {
    const ViewPoint to = target();
    return m_shown[0].isSettled(to.x, kSettleTolerance) && m_shown[1].isSettled(to.y, kSettleTolerance);
}

void DraggableHistogramChipModel::touchDown(const QPointF& p) {
    m_pan.touchDown({p.x(), p.y()});
}
void DraggableHistogramChipModel::touchMoved(const QPointF& p) {
    m_pan.touchMoved({p.x(), p.y()});
}
void DraggableHistogramChipModel::touchUp(const QPointF& p) {
    m_pan.touchUp({p.x(), p.y()});
}
void DraggableHistogramChipModel::touchCancelled() {
    m_pan.touchCancelled();
}

void DraggableHistogramChipModel::pan(const PanRecognizer::Event& event) {
    const ViewPoint translation{event.translation.x, event.translation.y};
    switch (event.phase) {
    case GesturePhase::began:
    case GesturePhase::changed:
        m_dragTranslation = translation;
        if (!m_dragging) {
            m_dragging = true;
            emit draggingChanged();
        }
        retarget(std::nullopt);
        return;
    case GesturePhase::ended:
    case GesturePhase::cancelled: {
        // Every end snaps and stores, a zero-length or cancelled drag too;
        // a cancel reports no point of its own, so the last one counts.
        const ViewPoint last = event.phase == GesturePhase::cancelled ? m_dragTranslation : translation;
        const HistogramDock corner = finishHistogramChipDrag(m_layout, m_dock, last);
        // Both are cleared before retarget(): a leftover translation would shift the target, and
        // m_dragging would turn the snap into a jump.
        m_dragTranslation = {};
        m_dragging = false;
        emit draggingChanged();
        const bool moved = corner != m_dock;
        m_dock = corner;
        if (moved)
            emit dockChanged();
        retarget(kSnapSpring);
        emit dockChosen(dock());
        return;
    }
    }
}

void DraggableHistogramChipModel::set(double& field, double value, bool glides) {
    if (field == value)
        return;
    field = value;
    emit layoutChanged();
    retarget(glides ? std::optional<Spring>(kGlideSpring) : std::nullopt);
}

void DraggableHistogramChipModel::retarget(std::optional<Spring> spring) {
    const ViewPoint to = target();
    // Following the finger, a first placement and a new area or chip size
    // jump; the rest glides.
    if (!spring || !m_placed || m_dragging || m_reduceMotion) {
        // Compared before m_shown is overwritten. Given a spring, a placed chip and no drag,
        // reduce motion is the one reason left for being in this branch.
        const bool fades =
            spring && m_placed && !m_dragging && (m_shown[0].value != to.x || m_shown[1].value != to.y);
        // Until the area has both a width and a height, each call jumps; the first call with both
        // still jumps but lets later ones glide.
        m_placed = m_layout.bounds.width > 0 && m_layout.bounds.height > 0;
        m_shown = {SpringValue{to.x, 0}, SpringValue{to.y, 0}};
        m_frames.stop();
        emit centerChanged();
        if (fades)
            emit placedAtOnce();
        return;
    }
    m_spring = *spring;
    // A glide under way keeps its clock and position, and merely takes the new spring.
    if (!m_frames.isActive()) {
        m_clock.start();
        m_frames.start();
    }
}

void DraggableHistogramChipModel::advance(double seconds) {
    const ViewPoint to = target();
    m_shown[0].advance(to.x, m_spring, seconds);
    m_shown[1].advance(to.y, m_spring, seconds);
    if (isSettled()) {
        // Ends exactly on the target; the signal below still goes out for this last step.
        m_shown = {SpringValue{to.x, 0}, SpringValue{to.y, 0}};
        m_frames.stop();
    }
    emit centerChanged();
}

} // namespace velisto
