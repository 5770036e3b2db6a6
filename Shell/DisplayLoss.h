#pragma once

#include <QStringView>

#include <functional>

namespace velisto {

// Qt's window-system plugins end the process by themselves once the
// connection to the display breaks (the X server ended, a remote login
// dropped): they print one last warning and call exit(1), from inside the
// event loop or from whichever thread last spoke to the display. exit()
// then destroys the statics under the live window, QML engine and workers,
// which can crash (and leave a crash record), and none of a quit's own work
// runs: the window's size and the stores' last writes are lost.
//
// While an EndOnDisplayLoss lives, that last warning ends the app as a quit
// would instead: the warning goes on to the handler that was there before,
// then, on the main thread, the app's quit steps run (what it saves when it
// quits; set with setQuitSteps), the background jobs finish and the process
// ends with exit code 1 without destroying anything, so nothing is left to
// crash. Another thread that meets the warning waits for the main thread,
// which meets the broken connection at its next event, and ends the
// process itself, unsaved, after kOtherThreadWaitMs. One per process; made
// and destroyed on the main thread.
class EndOnDisplayLoss {
public:
    static constexpr int kOtherThreadWaitMs = 5000;

    EndOnDisplayLoss();
    ~EndOnDisplayLoss();
    EndOnDisplayLoss(const EndOnDisplayLoss&) = delete;
    EndOnDisplayLoss& operator=(const EndOnDisplayLoss&) = delete;

    // Main thread; replaces the steps set before.
    void setQuitSteps(std::function<void()> steps);

    // Whether `message` is a window-system plugin's last word before it
    // ends the process over a broken display connection.
    static bool isDisplayLossMessage(QStringView message);

private:
    std::function<void()> m_quitSteps;
};

} // namespace velisto
