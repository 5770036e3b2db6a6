#pragma once

// The runner over a fake host on virtual time.

#include "FakeAutoEditHost.h"

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

#include <gtest/gtest.h>

namespace velisto::test {

inline double exposureOf(const EditorFilters& store) {
    return store.config(EditorFilterTypes::exposure).value.get<SliderConfig>()->currentValue;
}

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

    // The exposure a store holds once the preset is applied to it.
    double presetExposure(const AutoEditPreset& preset) {
        auto store = std::make_shared<EditorFilters>();
        bool done = false;
        host->renderController().savedEditWriter()->apply(preset.filters, store, Image::empty(),
                                                          [&] { done = true; });
        for (int i = 0; !done && i < 100; ++i)
            dispatcher->advance(std::chrono::milliseconds(10));
        EXPECT_TRUE(done);
        return exposureOf(*store);
    }

    std::shared_ptr<ManualDispatcher> dispatcher = std::make_shared<ManualDispatcher>();
    std::shared_ptr<FakeAutoEditHost> host = std::make_shared<FakeAutoEditHost>(dispatcher);
    std::shared_ptr<LiveAutoEditRunner> runner = LiveAutoEditRunner::create(host);
};

// A preset whose grade sets exposure (a panel the tool walk leaves out).
inline AutoEditPreset presetNamed(std::string name, double exposure = 0.5) {
    AutoEditPreset preset;
    preset.id = name + "-id";
    preset.name = std::move(name);
    preset.filters.exposure.value = exposure;
    preset.saved.id = preset.id;
    preset.saved.name = preset.name;
    preset.saved.filters = preset.filters;
    return preset;
}

// The captions in order, "nil" for none.
inline std::vector<std::string> captions(const FakeAutoEditHost& host) {
    std::vector<std::string> texts;
    for (const auto& write : host.writesOf("currentEvent"))
        texts.push_back(write.value);
    return texts;
}

} // namespace velisto::test
