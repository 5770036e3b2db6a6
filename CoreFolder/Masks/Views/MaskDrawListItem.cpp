/*
 * Paints a list of drawing commands with QPainter inside a Qt Quick item. The list comes from a
 * MaskControlFace when one is set as the source, and otherwise is built from the item's own
 * properties as a brush dot or a badge. A redraw of the source or a change of the item schedules
 * an update, and paint then fetches the list afresh. The texture size is managed separately, so
 * that a zoomed view stays sharp.
 */
#include "CoreFolder/Masks/Views/MaskDrawListItem.h"

#include "CoreFolder/Masks/Views/MaskControlFace.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace velisto {

namespace {

using namespace MaskDrawing;

QColor toQColor(const Color& c) {
    return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a));
}

QPointF toQPoint(PointF p) {
    return {p.x, p.y};
}

QRectF toQRect(const RectF& r) {
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

QColor shadowOf(const Shadow&) {
    return toQColor(shadowColor);
}

template <class Draw>
void withShadow(QPainter& p, const std::optional<Shadow>& shadow, Draw draw) {
    if (shadow) {
        p.save();
        p.translate(shadow->offset.x, shadow->offset.y);
        draw(shadowOf(*shadow), true);
        p.restore();
    }
    draw(QColor(), false);
}

// Visitor with one overload per command type. Ellipse and Disc leave their pen and brush on the
// painter, which does no harm as long as each stroked shape sets its own first.
struct Painter {
    QPainter& p;

    void operator()(const LinearGradientFill& f) const {
        QLinearGradient gradient(toQPoint(f.start), toQPoint(f.end));
        for (const GradientStop& s : f.stops)
            gradient.setColorAt(s.location, toQColor(s.color));
        gradient.setSpread(QGradient::PadSpread);
        p.save();
        p.setClipRect(toQRect(f.clip));
        p.fillRect(toQRect(f.clip), gradient);
        p.restore();
    }
    void operator()(const RadialGradientFill& f) const {
        p.save();
        p.setClipRect(toQRect(f.clip));
        p.translate(f.center.x, f.center.y);
        // Scaling after the move to the centre stretches only the height: a radius of 50 with a
        // vertical scale of 1.5 reaches 75 points up and down.
        p.scale(1, f.verticalScale);
        QRadialGradient gradient(QPointF(0, 0), f.radius);
        for (const GradientStop& s : f.stops)
            gradient.setColorAt(s.location, toQColor(s.color));
        gradient.setSpread(QGradient::PadSpread);
        // Pad spread repeats the last colour beyond the radius. The huge rectangle lets that
        // colour fill the rest of the clip, while the circle path stops it at the rim.
        if (f.extendsAfter) {
            const double big = 1e5;
            p.fillRect(QRectF(-big, -big, 2 * big, 2 * big), gradient);
        } else {
            QPainterPath circle;
            circle.addEllipse(QPointF(0, 0), f.radius, f.radius);
            p.fillPath(circle, gradient);
        }
        p.restore();
    }
    void operator()(const Line& l) const {
        p.save();
        // Set before withShadow moves the painter, so the clip stays in place and cuts the shadow
        // as well.
        if (l.clip)
            p.setClipRect(toQRect(*l.clip));
        withShadow(p, l.shadow, [&](const QColor& shadow, bool isShadow) {
            QPen pen(isShadow ? shadow : toQColor(l.color), l.width);
            pen.setCapStyle(l.cap == LineCap::round ? Qt::RoundCap : Qt::FlatCap);
            if (!l.dash.empty()) {
                QList<qreal> pattern;
                for (double d : l.dash)
                    pattern.push_back(d / std::max(l.width, 0.1));
                pen.setDashPattern(pattern);
            }
            p.setPen(pen);
            p.drawLine(toQPoint(l.from), toQPoint(l.to));
        });
        p.restore();
    }
    void operator()(const Ellipse& e) const {
        withShadow(p, e.shadow, [&](const QColor& shadow, bool isShadow) {
            p.setPen(QPen(isShadow ? shadow : toQColor(e.color), e.lineWidth));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(toQPoint(e.center), e.radiusX, e.radiusY);
        });
    }
    void operator()(const Disc& d) const {
        withShadow(p, d.shadow, [&](const QColor& shadow, bool isShadow) {
            const double r = d.diameter / 2;
            // The ring is centred on the disc's edge, so half of it lies outside: a diameter of 12
            // with a ring of 2 measures 14 across.
            p.setPen(d.ringWidth > 0 ? QPen(isShadow ? shadow : toQColor(d.ring), d.ringWidth) : Qt::NoPen);
            p.setBrush(isShadow ? shadow : toQColor(d.fill));
            p.drawEllipse(toQPoint(d.center), r, r);
        });
    }
    // Fills a square around the centre: a side of 4 at (10, 10) covers 8 to 12 in both directions.
    void operator()(const Dot& d) const {
        p.fillRect(QRectF(d.center.x - d.side / 2, d.center.y - d.side / 2, d.side, d.side),
                   toQColor(d.color));
    }
    void operator()(const Bar& b) const { p.fillRect(toQRect(b.rect), toQColor(b.color)); }
    // The glyph's parts go through this same visitor, so badgeGlyph must not return another Badge
    // or the calls would never end.
    void operator()(const Badge& b) const {
        for (const Command& part : badgeGlyph(b))
            std::visit(*this, part);
    }
};

// An unknown or empty name counts as full.
MaskVisibility visibilityOf(const QString& name) {
    if (name == QLatin1String("linesOnly"))
        return MaskVisibility::linesOnly;
    if (name == QLatin1String("dotOnly"))
        return MaskVisibility::dotOnly;
    return MaskVisibility::full;
}

} // namespace

// Commands are painted in list order, later ones over earlier ones. Antialiasing stays switched on
// for the painter afterwards.
void paintDrawList(QPainter& painter, const MaskDrawing::DrawList& list) {
    painter.setRenderHint(QPainter::Antialiasing);
    for (const MaskDrawing::Command& command : list)
        std::visit(Painter{painter}, command);
}

MaskDrawListItem::MaskDrawListItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    connect(this, &MaskDrawListItem::changed, this, [this] { update(); });
    connect(this, &QQuickItem::widthChanged, this, [this] {
        updateTextureSize();
        update();
    });
    connect(this, &QQuickItem::heightChanged, this, [this] {
        updateTextureSize();
        update();
    });
}

void MaskDrawListItem::setRenderScale(double scale) {
    // Written as a negation so that NaN is turned away too; a test for scale <= 0 would let it
    // through.
    if (!(scale > 0) || scale == m_renderScale)
        return;
    m_renderScale = scale;
    updateTextureSize();
    emit changed();
}

void MaskDrawListItem::updateTextureSize() {
    // The painter keeps item coordinates; a larger texture only adds pixels.
    const double side = std::max(width(), height());
    // The longer side sets the limit for both, which keeps the proportions. A render scale of 2
    // turns 400 by 300 into 800 by 600 if the limit allows it. An item without size gets 1, which
    // avoids dividing by zero.
    const double scale = side > 0 ? std::min(m_renderScale, kMaxTextureSide / side) : 1;
    if (scale <= 1) {
        // Back to the item's own size once it was raised.
        if (m_raisedTexture)
            setTextureSize(
                QSize(static_cast<int>(std::ceil(width())), static_cast<int>(std::ceil(height()))));
        m_raisedTexture = false;
        return;
    }
    m_raisedTexture = true;
    setTextureSize(
        QSize(static_cast<int>(std::ceil(width() * scale)), static_cast<int>(std::ceil(height() * scale))));
}

void MaskDrawListItem::setSource(QObject* source) {
    if (m_source == source)
        return;
    // Cuts the link to the previous source, whose redraws would otherwise keep repainting this
    // item.
    disconnect(m_sourceConnection);
    m_source = source;
    if (auto* face = qobject_cast<MaskControlFace*>(source))
        m_sourceConnection = connect(face, &MaskControlFace::drawListChanged, this, [this] { update(); });
    emit changed();
}

// A source that is null or not a MaskControlFace fails the cast, and the item's own properties are
// used instead. An unknown combination mode counts as add, and a kind other than drawDot gives the
// badge.
MaskDrawing::DrawList MaskDrawListItem::drawList() const {
    if (auto* face = qobject_cast<MaskControlFace*>(m_source.data()))
        return face->drawList();
    const auto mode = ImageLayers::combinationModeFromRawValue(m_combinationMode.toStdString())
                          .value_or(ImageLayers::MaskCombinationMode::add);
    if (m_kind == QLatin1String("drawDot")) {
        MaskDrawing::ControlState state;
        state.isActiveMask = m_isActiveMask;
        state.isContextMaskVisible = m_isContextMaskVisible;
        state.isOverlayHidden = m_isOverlayHidden;
        state.combinationMode = mode;
        state.mediaCoordinateSize = {m_mediaSize.width(), m_mediaSize.height()};
        state.bounds = {width(), height()};
        return MaskDrawing::drawControl(state, {m_lastPos.x(), m_lastPos.y()}, visibilityOf(m_visibility));
    }
    return MaskDrawing::badgeView({width(), height()}, mode);
}

void MaskDrawListItem::paint(QPainter* painter) {
    // Brings content points into item coordinates: with an origin of (-20, -10), content point (0,
    // 0) lands at (20, 10).
    painter->translate(-m_contentOrigin);
    paintDrawList(*painter, drawList());
}

} // namespace velisto
