#pragma once

// The runner over the fake host, with what the walk's tests share: target
// grades, a bar that also logs its tab switches, timed runs.

#include "../Runner/RunnerFixture.h"

#include "GradingTools/Store/FilterProperty.h"

#include <memory>
#include <string>
#include <vector>

namespace velisto::test {

// The slider half way from its default to a bound (the upper one unless
// the default sits on it).
inline void moveSlider(SliderConfig& slider) {
    const double bound =
        slider.bounds.upper > slider.defaultValue ? slider.bounds.upper : slider.bounds.lower;
    slider.currentValue = slider.defaultValue + (bound - slider.defaultValue) / 2;
}

// Changes the payload T of one record of the store.
template <class T, class Change>
void change(EditorFilters& store, FilterProperty property, Change&& edit) {
    store.modify(property, [&](FilterSliderConfig& record) { edit(*record.value.get<T>()); });
}

template <class T>
T valueOf(const EditorFilters& store, FilterProperty property) {
    return *store.get(property).value.get<T>();
}

inline std::shared_ptr<EditorFilters> bloomAndFilmSaturation() {
    auto target = std::make_shared<EditorFilters>();
    change<payload::BloomV2>(*target, FilterProperty::bloom, [](auto& v) { moveSlider(v.intensity); });
    change<payload::FilmSaturation>(*target, FilterProperty::filmSaturation,
                                    [](auto& v) { moveSlider(v.saturationAdjustment); });
    return target;
}

class TabLoggingBar : public RecordingBottomBar {
public:
    explicit TabLoggingBar(FakeAutoEditHost& host) : RecordingBottomBar(host), m_host(host) {}
    void showMasksTab() override { m_host.record("showMasksTab"); }
    void showFiltersTab() override { m_host.record("showFiltersTab"); }

private:
    FakeAutoEditHost& m_host;
};

class WalkFixture : public RunnerFixture {
protected:
    // Runs the task to its end; returns the virtual seconds it took.
    double timed(MainTask<> task) {
        const double start = host->now();
        double end = -1;
        auto run = MainTaskRun::start(std::move(task),
                                      {.onEnd = [&] { end = host->now(); }, .dispatcher = dispatcher.get()});
        for (int i = 0; end < 0 && i < 600000; ++i)
            dispatcher->advance(std::chrono::milliseconds(1));
        EXPECT_GE(end, 0) << "the task did not end";
        return end - start;
    }
    std::vector<std::string> values(const std::string& name) const {
        std::vector<std::string> found;
        for (const auto& write : host->writesOf(name))
            found.push_back(write.value);
        return found;
    }
    void useBar() { host->bar = std::make_shared<TabLoggingBar>(*host); }
};

} // namespace velisto::test
