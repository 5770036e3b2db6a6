#pragma once

// LUT readers and helpers shared by the LUT cache tests.

#include "CoreFolder/LUTRender/LoadedLutsStore.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "TuCommon/ManualDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

namespace velisto::test {

// A 2-point cube: identity, or inverted colours.
inline std::shared_ptr<const Filter> cubeFilter(bool invert) {
    std::vector<float> data;
    for (int b = 0; b < 2; ++b)
        for (int g = 0; g < 2; ++g)
            for (int r = 0; r < 2; ++r) {
                const float rgb[3] = {float(r), float(g), float(b)};
                for (float c : rgb)
                    data.push_back(invert ? 1 - c : c);
                data.push_back(1);
            }
    auto filter = FilterRegistry::shared().make("CIColorCubeWithColorSpace");
    EXPECT_TRUE(filter);
    EXPECT_TRUE((*filter)->setValue("inputCubeDimension", 2.0));
    EXPECT_TRUE(
        (*filter)->setValue("inputCubeData", makeByteBlock(data.data(), data.size() * sizeof(float))));
    return *filter;
}

// Reads the test's LUT files by what they hold: "invert", "identity",
// "nofilter" (a file that gives no filter); anything else is a read error.
// Counts the reads.
struct CountingReader {
    std::shared_ptr<std::atomic<int>> reads = std::make_shared<std::atomic<int>>(0);
    LutFilterReader reader() const {
        return [reads = reads](const LUTValue& lut,
                               std::optional<ColorSpaceId>) -> Expected<std::shared_ptr<const Filter>> {
            ++*reads;
            std::ifstream file(lut.path);
            std::string kind;
            file >> kind;
            if (kind == "invert" || kind == "identity")
                return cubeFilter(kind == "invert");
            if (kind == "nofilter")
                return std::shared_ptr<const Filter>{};
            return makeError("Test.Lut", 7, "Invalid Lookup Table (LUT)", "unreadable " + lut.path.string());
        };
    }
};

inline std::filesystem::path writeLut(const std::filesystem::path& path, const std::string& kind) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << kind;
    return path;
}

// Installs a manual main dispatcher for the test's lifetime and pumps it.
class MainLoop {
public:
    MainLoop() { setMainDispatcher(m_dispatcher); }
    ~MainLoop() { setMainDispatcher(nullptr); }
    // Runs main-thread tasks until `done` holds; false after the timeout.
    template <class Predicate>
    bool runUntil(Predicate done, std::chrono::seconds timeout = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (m_dispatcher->runReady() == 0) {
                if (std::chrono::steady_clock::now() > end)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        return true;
    }
    void drain() { m_dispatcher->runReady(); }

private:
    std::shared_ptr<ManualDispatcher> m_dispatcher = std::make_shared<ManualDispatcher>();
};

} // namespace velisto::test
