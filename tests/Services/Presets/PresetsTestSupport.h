#pragma once

// The app store over a real library in a fresh documents folder, a
// hand-driven main thread, and editors over generated media.

#include "Services/Store/StoreTestSupport.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "CoreFolder/Editor/VideoControllerViewModel.h"

#include <chrono>
#include <thread>

namespace velisto::test {

class PresetsTest : public StoreTest {
protected:
    using Medium = VideoControllerViewModel::Medium;

    // Editors keep timers queued for later, so StoreTest's drain would
    // never end: the editors go first, then what is due now runs.
    void TearDown() override {
        m_editors.clear();
        for (int turn = 0; turn < 3; ++turn) {
            while (!m_jobs.empty()) {
                auto job = std::move(m_jobs.front());
                m_jobs.pop_front();
                job();
            }
            m_dispatcher->runReady();
        }
        m_store.reset();
        setMainDispatcher(nullptr);
        LibraryTest::TearDown();
    }

    // Runs queued file work and main-thread steps (moving the clock by 1 ms
    // a turn) until `done` holds or 20 s of real time pass.
    bool pump(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            while (!m_jobs.empty()) {
                auto job = std::move(m_jobs.front());
                m_jobs.pop_front();
                job();
            }
            m_dispatcher->runReady();
            if (done())
                return true;
            m_dispatcher->advance(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::shared_ptr<VideoControllerViewModel> makeEditor(const Medium& medium) {
        VideoControllerDependencies deps;
        deps.dispatcher = m_dispatcher.get();
        deps.renderPipelineType = [this] { return pipeline; };
        auto vm = VideoControllerViewModel::create({medium}, 0, std::move(deps));
        vm->selectInput(0, true);
        m_editors.push_back(vm);
        return vm;
    }
    Medium photoMedium(int width = 64, int height = 48) {
        Medium m;
        m.id = "photo";
        std::filesystem::create_directories(documents());
        m.url = writePhoto(documents() / "photo.png", solidBuffer(width, height, 120, 110, 100));
        m.mediaType = Medium::MediaType::photo;
        m.ext = "png";
        return m;
    }
    Medium videoMedium() {
        Medium m;
        m.id = "video";
        std::filesystem::create_directories(documents());
        m.url = writeClip(documents() / "clip.mp4", 160, 96, 6);
        m.mediaType = Medium::MediaType::video;
        m.ext = "mp4";
        return m;
    }
    json::Json storedPresets() { return readJson(presetsFile()); }

    RenderPipelineType pipeline = RenderPipelineType::version2;
    std::vector<std::shared_ptr<VideoControllerViewModel>> m_editors;
};

} // namespace velisto::test
