/*
 * Gives store tests a VelistoStore whose background jobs land in a deque instead of on a thread,
 * so that a test chooses when each job runs. A reload takes two steps, a queued job and then work
 * on the main dispatcher, and drain() alternates between the two until neither has anything left.
 * The loader, defaults and telemetry belong to the fixture and outlast a single store, so a second
 * makeStore() in one test meets what the first left behind.
 */
#pragma once

// A store over a real library in a fresh documents folder, with its file
// work queued for the test to run (in any order) and a hand-driven main
// thread.

#include "Services/LibraryTestSupport.h"

#include "Services/Luts/RemoteLutLoader.h"
#include "Services/Store/VelistoStore.h"
#include "support/RecordingTelemetryProvider.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/ManualDispatcher.h"

#include <deque>

namespace velisto::test {

class StoreTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        m_dispatcher = std::make_shared<ManualDispatcher>();
        setMainDispatcher(m_dispatcher);
        m_loader = std::make_unique<RemoteLutLoader>();
    }
    void TearDown() override {
        // Leftover jobs run while the store and the dispatcher still exist, so both go only after
        // the queue is empty.
        drain();
        m_store.reset();
        setMainDispatcher(nullptr);
        LibraryTest::TearDown();
    }

    VelistoStore& makeStore(std::optional<std::filesystem::path> bundle = std::nullopt) {
        // A second call destroys the previous store, so references from earlier calls dangle. A
        // test that swaps m_loader must do it before this call.
        m_store = std::make_unique<VelistoStore>(VelistoStore::Dependencies{
            .loader = *m_loader,
            .telemetry = m_telemetry,
            .defaults = m_defaults,
            .previews = nullptr,
            .defaultLutsBundle = std::move(bundle),
            .applicationDirectory = "/app",
            .lutsStore = nullptr,
            .runInBackground = [this](std::function<void()> job) { m_jobs.push_back(std::move(job)); },
        });
        return *m_store;
    }

    // Runs the queued file work and the main-thread steps until both are idle.
    void drain() {
        while (!m_jobs.empty() || m_dispatcher->pendingCount() > 0) {
            if (!m_jobs.empty()) {
                // The job leaves the deque before it runs, because it may queue another one.
                auto job = std::move(m_jobs.front());
                m_jobs.pop_front();
                job();
            }
            m_dispatcher->runReady();
        }
    }

    // A LUT file in "LutsStorage" with its record.
    LutInfo addStoredLut(const std::string& name, int createdAt,
                         std::optional<std::string> sourceID = std::nullopt,
                         std::optional<std::string> relativePath = std::nullopt) {
        // Size 2 needs 2 x 2 x 2 = 8 rows. Only the file is written here; the caller passes the
        // returned record to writeRecords().
        writeText(storage() / name,
                  "LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n");
        LutInfo info;
        info.path = name;
        info.createdAt =
            std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000 + createdAt));
        info.sourceID = std::move(sourceID);
        info.sourceRelativePath = std::move(relativePath);
        return info;
    }
    void writeRecords(const std::vector<LutInfo>& records) { ASSERT_TRUE(m_loader->writeLuts(records)); }
    static LinkedLutSource source(const std::string& id, const std::string& name) {
        LinkedLutSource value;
        value.id = id;
        value.displayName = name;
        value.pathHint = "/linked/" + name;
        return value;
    }

    std::shared_ptr<ManualDispatcher> m_dispatcher;
    std::unique_ptr<RemoteLutLoader> m_loader;
    DefaultsStore m_defaults{std::filesystem::path()};
    std::shared_ptr<RecordingTelemetryProvider> m_recorder = std::make_shared<RecordingTelemetryProvider>();
    TelemetryService m_telemetry{{m_recorder}, {m_recorder}, {m_recorder}};
    std::deque<std::function<void()>> m_jobs;
    // Declared last, so it is destroyed before the loader and services it was given.
    std::unique_ptr<VelistoStore> m_store;
};

inline std::vector<std::string> names(const std::vector<LUTValue>& luts) {
    std::vector<std::string> result;
    for (const auto& lut : luts)
        result.push_back(lut.path.filename().string());
    return result;
}

} // namespace velisto::test
