#include "TuCommon/Views/FilterSliderEnvironment.h"

#include <QtQml/qqml.h>

#include <functional>

namespace velisto {

namespace {

FilterSliderEnvironment* attachedTo(QQuickItem* item) {
    return qobject_cast<FilterSliderEnvironment*>(
        qmlAttachedPropertiesObject<FilterSliderEnvironment>(item, false));
}

// Calls `visit` for the nearest attached objects below `item` (not deeper:
// each of those passes the change on itself).
void forEachNearestBelow(QQuickItem* item, const std::function<void(FilterSliderEnvironment*)>& visit) {
    for (QQuickItem* child : item->childItems()) {
        if (auto* attached = attachedTo(child))
            visit(attached);
        else
            forEachNearestBelow(child, visit);
    }
}

template <class T>
T pick(const std::optional<T>& own, const T& inherited) {
    return own ? *own : inherited;
}

} // namespace

FilterSliderEnvironment::FilterSliderEnvironment(QObject* attachee)
    : QObject(attachee), m_item(qobject_cast<QQuickItem*>(attachee)) {
    watchParent();
    refresh();
}

FilterSliderEnvironment* FilterSliderEnvironment::qmlAttachedProperties(QObject* object) {
    return new FilterSliderEnvironment(object);
}

void FilterSliderEnvironment::watchParent() {
    if (!m_item)
        return;
    m_parentConnection = connect(m_item, &QQuickItem::parentChanged, this, [this] { refresh(); });
}

FilterSliderEnvironment* FilterSliderEnvironment::inherited() const {
    for (QQuickItem* p = m_item ? m_item->parentItem() : nullptr; p; p = p->parentItem()) {
        if (auto* attached = attachedTo(p))
            return attached;
    }
    return nullptr;
}

void FilterSliderEnvironment::refresh() {
    const FilterSliderEnvironment* parent = inherited();
    const Values base = parent ? parent->values() : Values{};
    const Values next{
        pick(m_own.headerElements, base.headerElements),
        pick(m_own.showsHeaderPadding, base.showsHeaderPadding),
        pick(m_own.showsOverflowMenu, base.showsOverflowMenu),
        pick(m_own.sliderFocusModeEnabled, base.sliderFocusModeEnabled),
        pick(m_own.sliderFocusModeActive, base.sliderFocusModeActive),
        pick(m_own.focusedSliderConfigId, base.focusedSliderConfigId),
        pick(m_own.sliderMiniState, base.sliderMiniState),
        pick(m_own.colorGradeUsesCompactStyle, base.colorGradeUsesCompactStyle),
        pick(m_own.colorGradeAllowsMultipleOpen, base.colorGradeAllowsMultipleOpen),
        pick(m_own.colorGradeRadius, base.colorGradeRadius),
    };
    if (next == m_effective)
        return;
    m_effective = next;
    emit changed();
    if (m_item)
        forEachNearestBelow(m_item, [](FilterSliderEnvironment* below) { below->refresh(); });
}

} // namespace velisto
