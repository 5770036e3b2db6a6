#pragma once

#include <functional>

namespace velisto {

// Qt's window-system plugins end the process by themselves once the
// connection to the display breaks (the X server ended, a remote login
// dropped): they print one last warning and call exit(1), from inside the
// event loop or from whichever thread last spoke to the display. exit()
// then runs the exit handlers (the GL driver's, Qt's own statics) while the
// scene graph's render thread is still drawing a frame with them, which
// crashes it (and leaves a crash record), and none of a quit's own work
// runs: the window's size and the stores' last writes are lost.
//
// While an EndOnDisplayLoss lives, that last warning ends the app as a quit
// would instead: the warning goes on to the handler that was there before,
// then the app's quit steps run (what it saves when it quits; set with
// setQuitSteps), the background jobs finish and the process ends with exit
// code 1 without destroying anything, so nothing is left to crash and no
// crash record is written. The main thread does this when it meets the
// warning. Another thread that meets it (the scene graph's render thread,
// in the middle of a frame) waits kMainThreadWaitMs for the main thread to
// meet the broken connection itself; a main thread that does not is held
// up waiting for that thread, and the quit steps then run on that thread.
// So the steps read only what the main thread leaves alone while it waits
// (the window's geometry, the editor's history) and write thread-safe
// stores. One per process; made and destroyed on the main thread.
class EndOnDisplayLoss {
public:
    static constexpr int kMainThreadWaitMs = 2000;

    EndOnDisplayLoss();
    ~EndOnDisplayLoss();
    EndOnDisplayLoss(const EndOnDisplayLoss&) = delete;
    EndOnDisplayLoss& operator=(const EndOnDisplayLoss&) = delete;

    // Main thread; replaces the steps set before.
    void setQuitSteps(std::function<void()> steps);

private:
    std::function<void()> m_quitSteps;
};

} // namespace velisto
