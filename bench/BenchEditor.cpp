/*
 * Opens one medium in an editor and turns the Qt event loop on the calling thread while it loads.
 * The constructor gives the editor a dispatcher and a LUT store, selects the input, waits in
 * runUntil() for ready(), and only then loads the cube; m_ok turns true once both steps succeed.
 * The dispatcher takes QCoreApplication::instance(), so an application must exist before a
 * BenchEditor is built and must outlive it.
 */
#include "BenchEditor.h"

#include "BenchCases.h"
#include "PipelineBench.h"

#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace velisto::bench {

std::unique_ptr<QGuiApplication> ensureApplication() {
    if (QCoreApplication::instance())
        return nullptr;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QGuiApplication keeps a reference to argc and uses argv for its whole life, so both are
    // static rather than locals of this call.
    static int argc = 1;
    static char name[] = "velisto_bench";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

void setExposure(EditorFilters& store, double value) {
    store.modify(FilterProperty::exposure, [value](FilterSliderConfig& record) {
        // A record whose value holds something other than a SliderConfig is left unchanged.
        if (SliderConfig* slider = record.value.get<SliderConfig>())
            slider->currentValue = value;
    });
}

bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    // The loop sleeps between events (processEvents() with a time limit
    // never waits, and a spinning main thread would take a core from the
    // work it waits for); the tick wakes it to check.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.start(1);
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return done();
}

BenchEditor::BenchEditor(const std::filesystem::path& file, MediaType type)
    : m_dispatcher(QCoreApplication::instance()) {
    VideoControllerViewModel::Dependencies dependencies;
    dependencies.dispatcher = &m_dispatcher;
    dependencies.lutsStore = std::make_shared<LoadedLutsStore>(benchCubeFileReader());
    VideoControllerViewModel::Medium medium;
    medium.id = "bench";
    medium.url = file;
    medium.mediaType = type;
    // Drops the leading dot, ".mp4" giving "mp4"; the file name must have an extension, since
    // substr(1) throws on an empty string.
    medium.ext = file.extension().string().substr(1);
    m_editor = VideoControllerViewModel::create({medium}, 0, dependencies);
    m_editor->selectInput(0, true);
    if (!runUntil([&] { return m_editor->ready(); })) {
        std::fprintf(stderr, "velisto_bench: %s did not open in the editor\n", file.c_str());
        return;
    }
    if (auto loaded = dependencies.lutsStore->load(LUTValue{.path = cubeFile()}); !loaded) {
        std::fprintf(stderr, "velisto_bench: %s\n", loaded.error().detail.c_str());
        return;
    }
    m_ok = true;
}

BenchEditor::~BenchEditor() {
    // The condition never holds, so the loop runs for the full 200 ms while m_editor and
    // m_dispatcher are still alive.
    runUntil([] { return false; }, std::chrono::milliseconds(200));
}

} // namespace velisto::bench
