/*
 * Watches the text property of a target, looked up by name at run time, and queues a cut when the
 * text is too long. A new target or limit is checked at once. The cut changes the text, which
 * notifies and checks again, ending once it fits.
 */
#include "TuCommon/Views/TextLengthLimit.h"

#include "TuCommon/StringUtils.h"

#include <QMetaProperty>

namespace velisto {

void TextLengthLimit::setTarget(QObject* target) {
    if (target == m_target)
        return;
    disconnect(m_connection);
    m_target = target;
    if (target) {
        // Without a text property the lookup yields an invalid property with no notify signal, so
        // nothing is connected.
        const auto property = target->metaObject()->property(target->metaObject()->indexOfProperty("text"));
        if (property.hasNotifySignal())
            m_connection = connect(target, property.notifySignal(), this,
                                   metaObject()->method(metaObject()->indexOfSlot("check()")));
    }
    emit targetChanged();
    check();
}

void TextLengthLimit::setMaxLength(int maxLength) {
    if (maxLength == m_maxLength)
        return;
    m_maxLength = maxLength;
    emit maxLengthChanged();
    check();
}

int TextLengthLimit::characterCount(const QString& text) {
    return static_cast<int>(velisto::characterCount(text.toStdString()));
}

void TextLengthLimit::check() {
    // A negative limit turns the check off.
    if (!m_target || m_maxLength < 0)
        return;
    const auto text = m_target->property("text").toString().toStdString();
    if (velisto::characterCount(text) <= static_cast<std::size_t>(m_maxLength))
        return;
    const auto cut = QString::fromStdString(prefixCharacters(text, static_cast<std::size_t>(m_maxLength)));
    QMetaObject::invokeMethod(
        this,
        [this, cut] {
            if (m_target)
                m_target->setProperty("text", cut);
        },
        Qt::QueuedConnection);
}

} // namespace velisto
