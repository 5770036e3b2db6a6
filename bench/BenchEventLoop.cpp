/*
 * Supplies a Qt application where the process has none, and turns its event loop in slices of up
 * to 5 ms until a condition holds or time runs out.
 */
#include "BenchEventLoop.h"

#include <QEventLoop>

#include <cstdlib>

namespace velisto::bench {

std::unique_ptr<QGuiApplication> ensureApplication() {
    if (QCoreApplication::instance())
        return nullptr;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "velisto_bench";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    // Asked again so that a condition met in the last slice counts even past the deadline.
    return done();
}

} // namespace velisto::bench
