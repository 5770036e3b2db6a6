/*
 * Holds the content and open state of a confirmation dialog and runs the chosen action. A choice
 * goes through trigger, which accepts it only while the dialog is presented; cancel takes the same
 * path when there is a cancel action, and setPresented is the one place that changes the state and
 * signals it.
 */
#include "Platform/UI/ConfirmationDialogModel.h"

#include <algorithm>

namespace velisto {

ConfirmationDialogModel::ConfirmationDialogModel(QString title, bool titleVisible, QString message,
                                                 std::vector<Action> actions, QObject* parent)
    : QObject(parent), m_title(std::move(title)), m_titleVisible(titleVisible), m_message(std::move(message)),
      m_actions(std::move(actions)) {}

QStringList ConfirmationDialogModel::actionTitles() const {
    QStringList titles;
    for (const auto& action : m_actions)
        titles << action.title;
    return titles;
}

QStringList ConfirmationDialogModel::actionRoles() const {
    QStringList roles;
    for (const auto& action : m_actions)
        roles << (action.role == Role::Destructive ? "destructive"
                  : action.role == Role::Cancel    ? "cancel"
                                                   : "default");
    return roles;
}

void ConfirmationDialogModel::present() {
    setPresented(true);
}

void ConfirmationDialogModel::trigger(int index) {
    if (!m_presented || index < 0 || index >= static_cast<int>(m_actions.size()))
        return;
    // Closed before the action runs, so an action that presents again works
    // and a second tap on the closing dialog runs nothing.
    setPresented(false);
    // An action without a callback just closes the dialog.
    if (m_actions[index].run)
        m_actions[index].run();
}

void ConfirmationDialogModel::cancel() {
    // The first action with the cancel role wins. Going through trigger keeps its guards and its
    // close-first order, and without such an action the dialog only closes.
    const auto it = std::find_if(m_actions.begin(), m_actions.end(),
                                 [](const Action& action) { return action.role == Role::Cancel; });
    if (it != m_actions.end()) {
        trigger(static_cast<int>(it - m_actions.begin()));
        return;
    }
    setPresented(false);
}

void ConfirmationDialogModel::setPresented(bool presented) {
    if (m_presented == presented)
        return;
    m_presented = presented;
    emit presentedChanged();
}

} // namespace velisto
