#pragma once

// The runner over a fake host on virtual time.

#include "FakeAutoEditHost.h"

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

#include <gtest/gtest.h>

namespace velisto::test {

class RunnerFixture : public ::testing::Test {
protected:
    void SetUp() override { setMainDispatcher(dispatcher); }
    void TearDown() override {
        runner.reset();
        host.reset();
        setMainDispatcher(nullptr);
    }

    // Runs the dispatcher until the runner is idle (at most `limit`).
    void finish(std::chrono::milliseconds limit = std::chrono::minutes(5)) {
        const auto step = std::chrono::milliseconds(50);
        for (auto spent = std::chrono::milliseconds(0); runner->isRunning() && spent < limit; spent += step)
            dispatcher->advance(step);
        dispatcher->runReady();
    }
    // Runs a routine of the runner to its end inside a run of its own.
    void runTask(MainTask<> task) {
        bool ended = false;
        auto run = MainTaskRun::start(std::move(task),
                                      {.onEnd = [&] { ended = true; }, .dispatcher = dispatcher.get()});
        for (int i = 0; !ended && i < 6000; ++i)
            dispatcher->advance(std::chrono::milliseconds(50));
        ASSERT_TRUE(ended);
    }

    std::shared_ptr<ManualDispatcher> dispatcher = std::make_shared<ManualDispatcher>();
    std::shared_ptr<FakeAutoEditHost> host = std::make_shared<FakeAutoEditHost>(dispatcher);
    std::shared_ptr<LiveAutoEditRunner> runner = LiveAutoEditRunner::create(host);
};

inline AutoEditPreset presetNamed(std::string name) {
    AutoEditPreset preset;
    preset.id = name + "-id";
    preset.name = std::move(name);
    return preset;
}

} // namespace velisto::test
