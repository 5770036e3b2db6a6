#include "CoreFolder/Preview/Views/HSplitImageViewModel.h"

namespace velisto {

namespace {

QRectF toQt(const ViewRect& r) {
    return {r.x, r.y, r.width, r.height};
}

constexpr Spring kResetSpring{0.3, 0.86};

} // namespace

HSplitImageViewModel::HSplitImageViewModel(QObject* parent) : QObject(parent) {
    m_reveal.setSingleShot(true);
    m_reveal.setInterval(kRevealDelayMs);
    connect(&m_reveal, &QTimer::timeout, this, [this] {
        m_showCursor = true;
        emit showCursorChanged();
        relayout();
    });
    m_frames.setInterval(16);
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, [this] { advance(m_clock.restart() / 1000.0); });
}

void HSplitImageViewModel::setConfig(SplitMaskConfigModel* config) {
    if (config == m_config)
        return;
    disconnect(m_configConnection);
    m_config = config;
    if (config)
        m_configConnection = connect(config, &SplitMaskConfigModel::configChanged, this,
                                     &HSplitImageViewModel::configChangedElsewhere);
    m_frames.stop();
    m_drawn = {storedPosition(), 0};
    emit configChanged();
    relayout();
}

double HSplitImageViewModel::storedPosition() const {
    return m_config ? m_config->position() : 0.5;
}

void HSplitImageViewModel::configChangedElsewhere() {
    // While the reset spring runs it heads for the stored position; otherwise
    // the drawn position is the stored one.
    if (!m_frames.isActive())
        m_drawn = {storedPosition(), 0};
    relayout();
}

void HSplitImageViewModel::advance(double seconds) {
    const double target = storedPosition();
    m_drawn.advance(target, kResetSpring, seconds);
    if (m_drawn.isSettled(target, 1e-4)) {
        m_drawn = {target, 0};
        m_frames.stop();
    }
    relayout();
}

void HSplitImageViewModel::setMaxSize(QSizeF size) {
    const ViewSize next{size.width(), size.height()};
    if (next == m_maxSize)
        return;
    m_maxSize = next;
    relayout();
}

SplitMaskConfiguration HSplitImageViewModel::drawn() const {
    SplitMaskConfiguration config = m_config ? m_config->config() : SplitMaskConfiguration{};
    config.position = m_drawn.value;
    return config;
}

bool HSplitImageViewModel::vertical() const {
    return drawn().orientation == SplitScreenFilter::Orientation::vertical;
}

QRectF HSplitImageViewModel::leftRect() const {
    return toQt(firstContentRect(drawn(), m_maxSize));
}

QRectF HSplitImageViewModel::dividerRect() const {
    // A hidden divider still has a place, so the view can fade it without jumps.
    SplitMaskConfiguration config = drawn();
    config.showDivider = true;
    return toQt(*velisto::dividerRect(config, m_maxSize));
}

QColor HSplitImageViewModel::dividerColor() const {
    const SplitMaskConfiguration config = drawn();
    const Vec3 c = config.dividerColor;
    return QColor::fromRgbF(c.x, c.y, c.z, config.showDivider ? cursorOpacity() : 0.0);
}

void HSplitImageViewModel::relayout() {
    emit layoutChanged();
    if (dividerShown() != m_dividerShown) {
        m_dividerShown = !m_dividerShown;
        emit dividerShownChanged();
    }
}

bool HSplitImageViewModel::dividerShown() const {
    return m_showCursor && m_config && m_config->showDivider();
}

void HSplitImageViewModel::appeared() {
    if (m_appeared)
        return;
    m_appeared = true;
    m_reveal.start();
}

void HSplitImageViewModel::pressed(double x, double y) {
    // A new touch ends the reset spring where the split now is.
    if (m_frames.isActive()) {
        m_frames.stop();
        m_drawn = {storedPosition(), 0};
        relayout();
    }
    m_pressed = true;
    m_dragStart = {x, y};
    if (m_dragging) {
        m_dragging = false;
        emit draggingChanged();
    }
}

void HSplitImageViewModel::moved(double x, double y) {
    if (!m_pressed || !m_config)
        return;
    const ViewPoint touch{x, y};
    if (!m_dragging) {
        if (!isSplitDrag(m_dragStart, touch))
            return;
        m_dragging = true;
        emit draggingChanged();
    }
    m_config->setConfig(draggedSplit(m_config->config(), touch, m_maxSize));
}

void HSplitImageViewModel::released() {
    m_pressed = false;
    if (m_dragging) {
        m_dragging = false;
        emit draggingChanged();
    }
}

bool HSplitImageViewModel::hitsDivider(double x, double y) const {
    if (!dividerShown())
        return false;
    const QRectF area = dividerRect().adjusted(-kDividerTouchMargin, -kDividerTouchMargin,
                                               kDividerTouchMargin, kDividerTouchMargin);
    return area.contains(x, y);
}

void HSplitImageViewModel::setReduceMotion(bool reduceMotion) {
    if (reduceMotion == m_reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    emit reduceMotionChanged();
}

void HSplitImageViewModel::dividerDoubleTapped() {
    if (!dividerShown() || !m_config)
        return;
    if (m_reduceMotion) {
        m_frames.stop();
        m_config->setConfig(centredSplit(m_config->config()));
        m_drawn = {storedPosition(), 0};
        relayout();
        emit centredAtOnce();
        return;
    }
    if (!m_frames.isActive()) {
        m_clock.start();
        m_frames.start();
    }
    m_config->setConfig(centredSplit(m_config->config()));
}

} // namespace velisto
