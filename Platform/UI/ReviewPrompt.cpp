#include "Platform/UI/ReviewPrompt.h"

#include "TuCommon/Logger.h"

#include <QDesktopServices>

namespace velisto {

namespace {
ReviewPrompt* g_appPrompt = nullptr;
} // namespace

ReviewPrompt* ReviewPrompt::app() {
    return g_appPrompt;
}

void ReviewPrompt::setApp(ReviewPrompt* prompt) {
    g_appPrompt = prompt;
}

ReviewPrompt::ReviewPrompt(OpenUrl openUrl, QObject* parent)
    : QObject(parent), m_openUrl(openUrl ? std::move(openUrl) : OpenUrl(&QDesktopServices::openUrl)) {}

void ReviewPrompt::requestReview(const QUrl& reviewPage) {
    VELISTO_LOG_INFO("Review requested");
    if (!reviewPage.isValid() || reviewPage.isEmpty())
        return;
    m_reviewPage = reviewPage;
    setPresented(true);
}

void ReviewPrompt::openReviewPage() {
    if (!m_reviewPage.isEmpty())
        m_openUrl(m_reviewPage);
    setPresented(false);
}

void ReviewPrompt::dismiss() {
    setPresented(false);
}

void ReviewPrompt::setPresented(bool presented) {
    if (m_presented == presented)
        return;
    m_presented = presented;
    emit presentedChanged();
}

} // namespace velisto
