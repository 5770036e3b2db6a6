/*
 * Paints the mode icon in translucent white from a kind number and two symbol sizes. The setters
 * share one signal, which the constructor ties to a repaint. A paint checks the number first: out
 * of range it draws the custom icon and stops, otherwise it draws the dots for hue kinds and then
 * the symbols that a lookup table gives for the kind.
 */
#include "Views/CurvesEditor/ResolveCurvesModeIcon.h"

#include "Platform/UI/IconMap.h"
#include "Platform/UI/Icons.h"
#include "Views/CurvesEditor/CurvesModel.h"

#include <QFont>
#include <QPainter>

#include <array>
#include <cmath>
#include <numbers>

namespace velisto {
namespace {

// `primary` chooses which of the item's two symbol sizes applies, and `offset` shifts the symbol
// from the frame's centre. A null `name` means there is no symbol.
struct Symbol {
    const char* name = nullptr;
    QFont::Weight weight = QFont::DemiBold;
    bool primary = true;
    double opacity = 1;
    QPointF offset;
};

struct ModeSymbols {
    Symbol first;
    Symbol second;
};

// Kinds with a single symbol leave `second` default-made, so its null name makes `paint` skip it.
ModeSymbols symbolsOf(curves::CurveKind kind) {
    using K = curves::CurveKind;
    switch (kind) {
    case K::hueVsHue:
        return {{"arrow.triangle.2.circlepath", QFont::Bold, true, 0.88, {0, 0}}, {}};
    case K::hueVsSaturation:
        return {{"drop.fill", QFont::DemiBold, true, 0.86, {5, 5}}, {}};
    case K::hueVsLuminance:
        return {{"sun.max.fill", QFont::DemiBold, true, 0.86, {5.5, 4}}, {}};
    case K::luminanceVsSaturation:
        return {{"sun.max.fill", QFont::DemiBold, true, 0.84, {-3.5, -2.5}},
                {"drop.fill", QFont::DemiBold, false, 0.84, {5.5, 5}}};
    case K::saturationVsSaturation:
        return {{"drop.fill", QFont::DemiBold, true, 0.84, {-3.5, -1}},
                {"drop.fill", QFont::DemiBold, false, 0.52, {5, 1}}};
    case K::saturationVsLuminance:
        return {{"drop.fill", QFont::DemiBold, true, 0.84, {-3.5, -1}},
                {"sun.max.fill", QFont::DemiBold, false, 0.75, {5.5, -3.5}}};
    }
    return {};
}

// The six dots of the hue ring, straight up first, computed once.
const std::array<QPointF, 6>& dotOffsets() {
    // The y axis points down, so -90 degrees gives (0, -6.4), the top dot. `paint` relies on that
    // dot being at index 0.
    static const std::array<QPointF, 6> offsets = [] {
        std::array<QPointF, 6> made;
        const double angles[] = {-90, -30, 30, 90, 150, 210};
        for (std::size_t i = 0; i < made.size(); ++i) {
            const double radians = angles[i] * std::numbers::pi / 180;
            made[i] = QPointF(6.4 * std::cos(radians), 6.4 * std::sin(radians));
        }
        return made;
    }();
    return offsets;
}

} // namespace

ResolveCurvesModeIcon::ResolveCurvesModeIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitSize(20, 20);
    connect(this, &ResolveCurvesModeIcon::appearanceChanged, this, [this] { update(); });
}

void ResolveCurvesModeIcon::setKind(int kind) {
    if (m_kind == kind)
        return;
    m_kind = kind;
    emit appearanceChanged();
}

void ResolveCurvesModeIcon::setPrimarySymbolSize(double size) {
    if (m_primarySymbolSize == size)
        return;
    m_primarySymbolSize = size;
    emit appearanceChanged();
}

void ResolveCurvesModeIcon::setSecondarySymbolSize(double size) {
    if (m_secondarySymbolSize == size)
        return;
    m_secondarySymbolSize = size;
    emit appearanceChanged();
}

void ResolveCurvesModeIcon::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    // Drawn in a 20 by 20 frame centred in the item.
    painter->translate((width() - 20) / 2, (height() - 20) / 2);
    const QPointF centre(10, 10);
    // This check also guards the array index below, so any number outside the list ends in the
    // custom icon.
    if (m_kind < 0 || m_kind >= static_cast<int>(curves::allKinds.size())) {
        painter->setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.48f), 1));
        // The half-unit inset keeps the 1 wide stroke inside the frame: centred on 0.5 it covers 0
        // to 1, and on 19.5 it covers 19 to 20.
        painter->drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 3, 3);
        QPen diagonal(QColor::fromRgbF(1, 1, 1, 0.7f), 1.4);
        diagonal.setCapStyle(Qt::RoundCap);
        painter->setPen(diagonal);
        painter->drawLine(QPointF(3.5, 16.5), QPointF(16.5, 3.5));
        return;
    }
    const auto kind = curves::allKinds[static_cast<std::size_t>(m_kind)];
    if (curves::isHueKind(kind)) {
        painter->setPen(Qt::NoPen);
        for (std::size_t i = 0; i < dotOffsets().size(); ++i) {
            painter->setBrush(QColor::fromRgbF(1, 1, 1, i == 0 ? 0.88f : 0.46f));
            painter->drawEllipse(centre + dotOffsets()[i], 2, 2);
        }
    }
    const ModeSymbols symbols = symbolsOf(kind);
    for (const Symbol& symbol : {symbols.first, symbols.second}) {
        if (!symbol.name)
            continue;
        const auto codePoint = iconCodePoint(symbol.name);
        if (!codePoint)
            continue;
        QFont font(Icons::iconFontFamily());
        // Pixel sizes are whole numbers; `lround` takes halves away from zero, so 9.5 becomes 10.
        font.setPixelSize(
            static_cast<int>(std::lround(symbol.primary ? m_primarySymbolSize : m_secondarySymbolSize)));
        font.setWeight(symbol.weight);
        painter->setFont(font);
        painter->setPen(QColor::fromRgbF(1, 1, 1, static_cast<float>(symbol.opacity)));
        // The box is as large as the frame, so centring in it puts the symbol at (10, 10) plus its
        // offset: {5, 5} lands on (15, 15).
        const QRectF box(symbol.offset.x(), symbol.offset.y(), 20, 20);
        painter->drawText(box, Qt::AlignCenter, QString::fromUcs4(&*codePoint, 1));
    }
}

} // namespace velisto
