#pragma once

// The gallery model over a real store and library in a fresh home: the
// store's file work queued and run by the test, the main thread driven by
// hand (virtual time for the result messages), the model's own worker real.

#include "Services/Store/StoreTestSupport.h"

#include "Views/LUTGalleryView/LUTGalleryV2ViewModel.h"

#include <chrono>
#include <thread>

namespace velisto::test {

class GalleryTest : public StoreTest {
protected:
    void TearDown() override {
        models.clear();
        drain();
        m_store.reset();
        m_dispatcher->advance(std::chrono::hours(1)); // the messages' timers, now harmless
        StoreTest::TearDown();
    }

    // Runs the store's queued jobs and what is due on the main thread until
    // both are idle; timers due later wait for the test to advance the clock.
    void drain() {
        for (bool ran = true; ran;) {
            ran = false;
            while (!m_jobs.empty()) {
                auto job = std::move(m_jobs.front());
                m_jobs.pop_front();
                job();
                ran = true;
            }
            ran = m_dispatcher->runReady() > 0 || ran;
        }
    }
    // Runs the store's jobs and the main thread until `condition` holds
    // (20 s at most): the model's worker answers on its own thread.
    bool settle(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            drain();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Runs an operation that takes a `done` and waits for it.
    bool run(const std::function<void(std::function<void()>)>& operation) {
        bool done = false;
        operation([&] { done = true; });
        return settle([&] { return done; });
    }

    LUTGalleryV2ViewModel& makeModel(LUTGalleryV2ViewModel::BundledLoader bundled = {}) {
        if (!bundled)
            bundled = [this]() -> Expected<std::vector<VSModels::LUTFolder>> { return shipped; };
        models.push_back(std::make_unique<LUTGalleryV2ViewModel>(
            LUTGalleryV2ViewModel::Dependencies{.store = m_store.get(),
                                                .lutRender = nullptr,
                                                .inputImage = nullptr,
                                                .bundled = std::move(bundled)}));
        return *models.back();
    }
    bool reloadStore() {
        bool done = false;
        m_store->reloadLUTs([&](Expected<void>) { done = true; });
        return settle([&] { return done; });
    }
    bool load(LUTGalleryV2ViewModel& model) {
        return run([&](std::function<void()> done) { model.load(std::move(done)); });
    }

    // A linked folder "name" holding the given relative cube paths, linked
    // through the library (its files copied in).
    std::string link(const std::string& name, const std::vector<std::string>& files) {
        const auto folder = makeTempDir("linked") / name;
        for (const auto& file : files)
            writeText(folder / file, kCube);
        auto linked = m_loader->linkLutFolder(folder);
        EXPECT_TRUE(linked) << (linked ? "" : linked.error().description);
        linkedFolders[name] = folder;
        return linked ? linked->sourceID : std::string();
    }

    static VSModels::LUTFolder folder(const std::string& name, std::vector<std::string> files,
                                      std::vector<VSModels::LUTFolder> subfolders = {}) {
        VSModels::LUTFolder result;
        result.id = "bundled-" + name;
        result.name = name;
        result.path = "/bundle/" + name;
        for (const auto& file : files)
            result.luts.push_back(LUTValue{.path = "/bundle/" + name + "/" + file});
        result.folders = std::move(subfolders);
        return result;
    }

    static std::vector<std::string> ids(const LUTGalleryV2ViewModel& model) {
        std::vector<std::string> result;
        for (const auto& category : model.categories())
            result.push_back(category.id);
        return result;
    }

    static constexpr const char* kCube =
        "LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
    std::vector<VSModels::LUTFolder> shipped;
    std::map<std::string, std::filesystem::path> linkedFolders;
    std::vector<std::unique_ptr<LUTGalleryV2ViewModel>> models;
};

} // namespace velisto::test
