/*
 * Listens to the target's visibility and window changes and reports, a single time, the moment
 * both conditions hold together.
 */
#include "TuCommon/Views/ViewDidLoad.h"

#include <QQuickWindow>

namespace velisto {

ViewDidLoad::ViewDidLoad(QObject* parent) : QObject(parent) {}

void ViewDidLoad::setTarget(QQuickItem* target) {
    if (target == m_target)
        return;
    if (m_target)
        disconnect(m_target, nullptr, this, nullptr);
    m_target = target;
    if (m_target) {
        connect(m_target, &QQuickItem::visibleChanged, this, &ViewDidLoad::check);
        connect(m_target, &QQuickItem::windowChanged, this, &ViewDidLoad::check);
    }
    emit targetChanged();
    // A target that is already visible sends no change signal, so it is checked here.
    check();
}

void ViewDidLoad::check() {
    if (m_loaded || !m_target || !m_target->isVisible() || !m_target->window())
        return;
    // Set before emitting, so a handler that re-enters check() cannot fire it twice.
    m_loaded = true;
    emit didLoad();
}

} // namespace velisto
