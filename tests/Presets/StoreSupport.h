#pragma once

#include "Presets/SavedEdit/SavedLutResolution.h"

#include "GradingTools/Store/EditorFilters.h"

#include <functional>
#include <random>
#include <vector>

namespace velisto::test {

// A store whose every saved aspect is set at random: slider positions,
// choices, flags, colours, bands, curves, crop, LUTs and switched-off filters.
// The LUTs are `library`'s own, as an applied edit would hold them.
void randomizeStore(EditorFilters& store, std::mt19937& random, const std::vector<LUTValue>& library);

// Whether two stores hold the same edit: equal records apart from slider and
// LUT entry ids, numbers within 1e-9; equal disabled sets. Reports the first
// difference through gtest.
void expectSameEdit(const EditorFilters& expected, const EditorFilters& actual);

// A library that knows fixed LUTs and finishes loads when told to.
class FakeLutLibrary : public SavedLutLibrary {
public:
    explicit FakeLutLibrary(std::vector<LUTValue> luts) : m_luts(std::move(luts)) {}

    std::vector<LUTValue> candidates() const override { return m_luts; }
    void load(const LUTValue& lut, std::shared_ptr<const Image>, std::function<void()> done) override {
        loads.push_back(lut);
        pending.push_back(std::move(done));
    }

    // Completes the oldest (or newest) pending load.
    void finishOldest() {
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done();
    }
    void finishNewest() {
        auto done = std::move(pending.back());
        pending.pop_back();
        done();
    }

    std::vector<LUTValue> loads;
    std::vector<std::function<void()>> pending;

private:
    std::vector<LUTValue> m_luts;
};

} // namespace velisto::test
