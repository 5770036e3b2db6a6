#pragma once

// The classic panel over a real editor and a real app store: the store's
// library lives in the test's documents folder, its file work is queued for
// the test to run, and the editor's main thread is a ManualDispatcher the
// test drives (real worker threads post to it).

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Features/VideoDetails/FilterPanel/FiltersPanel.h"
#include "Services/Luts/LutFileReader.h"
#include "Services/Store/StoreTestSupport.h"

#include <chrono>
#include <thread>

namespace velisto::test {

class FilterPanelTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        lutsStore = std::make_shared<LoadedLutsStore>(lutFileReader());
    }
    void TearDown() override {
        panels.clear();
        editors.clear();
        // Timers still waiting (a message's clearing) run now, so the
        // store's drain, which waits for every task, ends.
        m_dispatcher->advance(std::chrono::seconds(10));
        drain();
        StoreTest::TearDown();
    }

    std::shared_ptr<VideoControllerViewModel> makeEditor(std::filesystem::path photo = "/nowhere/none.png") {
        VideoControllerViewModel::Medium medium;
        medium.id = "photo";
        medium.url = std::move(photo);
        medium.mediaType = VideoControllerViewModel::Medium::MediaType::photo;
        medium.ext = "png";
        VideoControllerViewModel::Dependencies dependencies;
        dependencies.dispatcher = m_dispatcher.get();
        dependencies.lutsStore = lutsStore;
        editors.push_back(VideoControllerViewModel::create({medium}, 0, dependencies));
        return editors.back();
    }
    FiltersPanel& makePanel(VideoControllerViewModel& editor, EditScope scope) {
        panels.push_back(
            std::make_unique<FiltersPanel>(FiltersPanel::Dependencies{.player = editor,
                                                                      .store = *m_store,
                                                                      .defaults = m_defaults,
                                                                      .dispatcher = *m_dispatcher,
                                                                      .scope = scope}));
        return *panels.back();
    }

    // Runs the queued file work and the main-thread steps due now (drain()
    // would also wait for timers, such as a sync message's clearing).
    void runWork() {
        do {
            while (!m_jobs.empty()) {
                auto job = std::move(m_jobs.front());
                m_jobs.pop_front();
                job();
                m_dispatcher->runReady();
            }
        } while (m_dispatcher->runReady() > 0 || !m_jobs.empty());
    }

    // Runs queued file work and main-thread steps until `condition` holds;
    // workers of the editor post from their own threads meanwhile.
    bool pumpUntil(const std::function<bool()>& condition,
                   std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            runWork();
            if (!condition())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    static std::string cube(bool invert) {
        std::string text = "LUT_3D_SIZE 2\n";
        for (int b = 0; b < 2; ++b)
            for (int g = 0; g < 2; ++g)
                for (int r = 0; r < 2; ++r)
                    text +=
                        invert ? std::to_string(1 - r) + " " + std::to_string(1 - g) + " " +
                                     std::to_string(1 - b) + "\n"
                               : std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + "\n";
        return text;
    }

    std::shared_ptr<LoadedLutsStore> lutsStore;
    std::vector<std::shared_ptr<VideoControllerViewModel>> editors;
    std::vector<std::unique_ptr<FiltersPanel>> panels;
};

} // namespace velisto::test
