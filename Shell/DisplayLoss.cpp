#include "Shell/DisplayLoss.h"

#include "TuCommon/BackgroundJobs.h"
#include "TuCommon/Logger.h"

#include <QCoreApplication>
#include <QStringView>
#include <QThread>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace velisto {

namespace {

// What Qt's X11 plugin (its event check, its Xlib I/O error handler) and
// its Wayland plugin print just before they end the process.
constexpr std::array kLastWords = {
    QStringView(u"The X11 connection broke"),
    QStringView(u"The Wayland connection broke"),
    QStringView(u"The Wayland connection experienced a fatal error"),
};

bool isDisplayLossMessage(QStringView message) {
    return std::ranges::any_of(kLastWords, [message](QStringView words) { return message.startsWith(words); });
}

// The handler before ours, kept for good: a thread may still be in ours
// while the guard goes.
std::atomic<QtMessageHandler> g_previous{nullptr};
std::function<void()>* g_quitSteps = nullptr; // set on the main thread
// The thread that ends the process; none until one does.
std::atomic<std::thread::id> g_endingThread{};

[[noreturn]] void endProcess() {
    logger().flush();
    std::fflush(nullptr);
    _exit(1);
}

bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool someoneIsEnding() {
    return g_endingThread.load() != std::thread::id();
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (const QtMessageHandler previous = g_previous.load())
        previous(type, context, message);
    if (!isDisplayLossMessage(message))
        return;
    // Met again from inside the quit steps: they cannot go on.
    if (g_endingThread.load() == std::this_thread::get_id())
        endProcess();
    const bool main = onMainThread();
    if (!main) {
        // The main thread meets the broken connection at its next event;
        // one that does not come within the wait is held up waiting for a
        // thread like this one (a frame in the making), and this thread
        // ends the process in its place.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(EndOnDisplayLoss::kMainThreadWaitMs);
        while (!someoneIsEnding() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::thread::id none;
    if (!g_endingThread.compare_exchange_strong(none, std::this_thread::get_id())) {
        // Another thread ends the process: this one never returns to the
        // exit() that would tear the statics down under it.
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    VELISTO_LOG_WARNING("The display went away; the app ends as a quit would",
                        main ? "" : " (met on another thread, the main thread held up)");
    if (g_quitSteps && *g_quitSteps)
        (*g_quitSteps)();
    // The saves and renders under way land before the process ends.
    finishBackgroundJobs();
    endProcess();
}

} // namespace

EndOnDisplayLoss::EndOnDisplayLoss() {
    g_quitSteps = &m_quitSteps;
    g_previous = qInstallMessageHandler(onMessage);
}

EndOnDisplayLoss::~EndOnDisplayLoss() {
    qInstallMessageHandler(g_previous.load());
    g_quitSteps = nullptr;
}

void EndOnDisplayLoss::setQuitSteps(std::function<void()> steps) {
    m_quitSteps = std::move(steps);
}

} // namespace velisto
