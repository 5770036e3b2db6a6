/*
 * Turns PhotoAuthorization's access requests into a queue that a dialog works through. The
 * installed prompt posts each request to this object's thread, where ask() appends it. Title,
 * message and offered choices come from the front entry, and the allow and deny calls go through
 * answer(), which removes that entry and runs its callback.
 */
#include "Platform/UI/PhotoAuthorizationPromptModel.h"

#include "TuCommon/Localization.h"

#include <QMetaObject>
#include <QPointer>

namespace velisto {

PhotoAuthorizationPromptModel::PhotoAuthorizationPromptModel(QObject* parent) : QObject(parent) {}

PhotoAuthorizationPromptModel::~PhotoAuthorizationPromptModel() {
    // Checked so that destroying a model that was never installed does not clear a prompt set by
    // another one.
    if (m_installed)
        PhotoAuthorization::setPrompt({});
    for (Request& request : m_pending)
        request.answer(PhotoAuthorizationStatus::notDetermined);
}

void PhotoAuthorizationPromptModel::install() {
    m_installed = true;
    // The prompt and the posted call hold a QPointer, not `this`, so they can notice that the
    // model is gone and reply notDetermined themselves.
    QPointer<PhotoAuthorizationPromptModel> self(this);
    PhotoAuthorization::setPrompt([self](PhotoAccessLevel level, PhotoAuthorization::Answer answer) {
        const bool queued = QMetaObject::invokeMethod(
            self.data(),
            [self, level, answer]() mutable {
                if (self)
                    self->ask(level, std::move(answer));
                else
                    answer(PhotoAuthorizationStatus::notDetermined);
            },
            Qt::QueuedConnection);
        // Nothing was posted, so the inner lambda will not run and the reply has to come from
        // here. It captured a copy of `answer`, which leaves this one intact.
        if (!queued)
            answer(PhotoAuthorizationStatus::notDetermined);
    });
}

void PhotoAuthorizationPromptModel::ask(PhotoAccessLevel level, PhotoAuthorization::Answer answer) {
    m_pending.push_back({level, std::move(answer)});
    // A request that joins behind another does not change what the dialog shows, so it is
    // announced later, when answer() brings it to the front.
    if (m_pending.size() == 1)
        emit requestChanged();
}

QString PhotoAuthorizationPromptModel::title() const {
    if (m_pending.empty())
        return {};
    return QString::fromStdString(localized(m_pending.front().level == PhotoAccessLevel::addOnly
                                                ? "“Velisto” Would Like to Add to Your Photos"
                                                : "“Velisto” Would Like to Access Your Photos"));
}

QString PhotoAuthorizationPromptModel::message() const {
    if (m_pending.empty())
        return {};
    return QString::fromStdString(localized(m_pending.front().level == PhotoAccessLevel::addOnly
                                                ? "Velisto saves your exports to your photo library."
                                                : "Velisto opens your photos and videos for grading and can "
                                                  "write graded photos back to them."));
}

bool PhotoAuthorizationPromptModel::offersLimitedAccess() const {
    return !m_pending.empty() && m_pending.front().level == PhotoAccessLevel::readWrite;
}

void PhotoAuthorizationPromptModel::allowFullAccess() {
    answer(PhotoAuthorizationStatus::authorized);
}

void PhotoAuthorizationPromptModel::allowLimitedAccess() {
    // Keeps an add-only request from being answered with limited, whatever the dialog calls.
    if (offersLimitedAccess())
        answer(PhotoAuthorizationStatus::limited);
}

void PhotoAuthorizationPromptModel::deny() {
    answer(PhotoAuthorizationStatus::denied);
}

void PhotoAuthorizationPromptModel::answer(PhotoAuthorizationStatus status) {
    if (m_pending.empty())
        return;
    // The entry leaves the queue before the signal and the callback, so bindings already see the
    // next request and a callback may call ask() again. With two waiting, `presented` stays true
    // and the text changes to the second.
    Request request = std::move(m_pending.front());
    m_pending.pop_front();
    emit requestChanged();
    request.answer(status);
}

} // namespace velisto
