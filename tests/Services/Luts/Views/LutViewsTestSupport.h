/*
 * Gives each LUT view test its own library folder and a store, loader and preview renderer that
 * work on it, together with small sample cubes and photos. The renderer and the store share one
 * set of loaded LUTs, so clearing it affects both. Setting up and tearing down follow a fixed
 * order, because the store holds a plain pointer to the renderer and background work still answers
 * through the dispatcher. A LUT added through the loader is unknown to the store until the store
 * is reloaded.
 */
#pragma once

// The LUT views under the QML harness: a fresh documents folder per test, a
// real library, store and preview renderer on their own threads, answering
// through the Qt main dispatcher.

#include "CoreFolder/LUTRender/LUTRender.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Services/Luts/LutFileReader.h"
#include "Services/Luts/RemoteLutLoader.h"
#include "Services/Store/VelistoStore.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/AppFolders.h"
#include "support/QmlHarness.h"
#include "support/RecordingTelemetryProvider.h"
#include "support/TestHome.h"
#include "tests/Services/Luts/Views/LutPicturesShown.h"

#include <QCoreApplication>

#include <cstdlib>
#include <fstream>

namespace velisto::test {

// The smallest 3D cube: two steps per channel, so eight lines, with red changing fastest and blue
// slowest as the .cube format requires. Inverted, the entry for (1, 0, 0) reads "0 1 1", a change
// that is easy to see in a picture.
inline std::string cubeText(bool invert = false) {
    std::string text = "LUT_3D_SIZE 2\n";
    for (int b = 0; b < 2; ++b)
        for (int g = 0; g < 2; ++g)
            for (int r = 0; r < 2; ++r)
                text += invert ? std::to_string(1 - r) + " " + std::to_string(1 - g) + " " +
                                     std::to_string(1 - b) + "\n"
                               : std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + "\n";
    return text;
}

// A small photo: a horizontal colour ramp, `width` x `height`.
inline std::shared_ptr<const PixelBuffer> samplePhoto(int width = 120, int height = 80) {
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = buffer->row<std::uint8_t>(y);
        for (int x = 0; x < width; ++x) {
            // Red runs from 0 in the first column to 255 in the last; `std::max` avoids a division
            // by zero when the photo is one pixel wide.
            row[4 * x] = static_cast<std::uint8_t>(255 * x / std::max(width - 1, 1));
            // Green falls from 180 in the top row to 60 in the bottom one, so the rows differ as
            // well.
            row[4 * x + 1] = static_cast<std::uint8_t>(180 - 120 * y / std::max(height - 1, 1));
            row[4 * x + 2] = 90;
            row[4 * x + 3] = 255;
        }
    }
    return std::make_shared<const PixelBuffer>(std::move(*buffer));
}

class LutViewsTest : public QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        m_previousHome = std::getenv("VELISTO_HOME");
        // Set before the loader and the stores are made, so that the folders they look up belong
        // to this test.
        setenv("VELISTO_HOME", makeTempDir("lutviews").c_str(), 1);
        setMainDispatcher(std::make_shared<QtMainDispatcher>(QCoreApplication::instance()));
        loader = std::make_unique<RemoteLutLoader>();
        lutsStore = std::make_shared<LoadedLutsStore>(lutFileReader());
        caches = makeLutRenderCaches(lutsStore);
        // `.previews` is a plain pointer into `caches`, so the caches have to exist before the
        // store and outlive it.
        store = std::make_unique<VelistoStore>(VelistoStore::Dependencies{
            .loader = *loader,
            .telemetry = telemetry,
            .defaults = defaults,
            .previews = caches.previews.get(),
            .defaultLutsBundle = std::nullopt,
            .applicationDirectory = "/app",
            .lutsStore = lutsStore,
            .runInBackground = {},
        });
    }
    void TearDown() override {
        QmlHarness::TearDown();
        // The store goes before the caches whose renderer it points to.
        store.reset();
        caches = {};
        // Lets work the caches had under way post its last answer before the
        // dispatcher goes: nothing signals the end of that work.
        settle(20);
        setMainDispatcher(nullptr);
        setenv("VELISTO_HOME", m_previousHome.c_str(), 1);
    }

    std::filesystem::path documents() const { return *appDirectory(AppDirectory::Documents); }
    std::filesystem::path storage() const { return documents() / "LutsStorage"; }

    // Writes through the loader only; call `reloadStore` before expecting the LUT in the store's
    // list. A failed store is recorded as a test failure and gives an empty path.
    std::filesystem::path addLut(const std::string& name, bool invert = false) {
        auto stored = loader->store(cubeText(invert), name, LUTType::cube);
        EXPECT_TRUE(stored) << name;
        return stored.value_or(std::filesystem::path());
    }
    // Whether every LUT picture in the window shows its rendered photo.
    bool lutPicturesShown() { return test::lutPicturesShown(window()->contentItem()); }
    // True means that the reload has answered; its result is dropped, so a failed reload gives
    // true as well.
    bool reloadStore() {
        bool done = false;
        store->reloadLUTs([&](Expected<void>) { done = true; });
        return waitFor([&] { return done; }, 20000);
    }

    std::unique_ptr<RemoteLutLoader> loader;
    DefaultsStore defaults{std::filesystem::path()};
    std::shared_ptr<RecordingTelemetryProvider> recorder = std::make_shared<RecordingTelemetryProvider>();
    // One recorder fills all three provider lists, so an event is found in the same place
    // whichever list it is sent through.
    TelemetryService telemetry{{recorder}, {recorder}, {recorder}};
    std::shared_ptr<LoadedLutsStore> lutsStore;
    LutRenderCaches caches;
    std::unique_ptr<VelistoStore> store;

private:
    std::string m_previousHome;
};

} // namespace velisto::test
