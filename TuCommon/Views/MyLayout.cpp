#include "TuCommon/Views/MyLayout.h"

namespace velisto {

std::optional<double> MyLayout::upperShare(int rawType) {
    switch (static_cast<LayoutType>(rawType)) {
    case LayoutType::Regular:
    case LayoutType::Masks:
        return 0.55;
    case LayoutType::Filters:
        return 0.75;
    case LayoutType::Fullscreen:
        return 0.94;
    }
    return std::nullopt;
}

MyLayout::MyLayout(QQuickItem* parent) : QQuickItem(parent) {
    // Asked for its size with nothing proposed, the layout wants 10 x 10.
    setImplicitSize(10, 10);
}

void MyLayout::setType(LayoutType type) {
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged();
    polish();
}

void MyLayout::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    polish();
}

void MyLayout::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange)
        polish();
}

void MyLayout::updatePolish() {
    const QList<QQuickItem*> children = childItems();
    const double share = upperShare(m_type);
    const double upper = height() * share;
    if (!children.isEmpty())
        children[0]->setSize({width(), upper}), children[0]->setPosition({0, 0});
    if (children.size() > 1)
        children[1]->setSize({width(), height() - upper}), children[1]->setPosition({0, upper});
}

} // namespace velisto
