// A slider dragged over a graded photo, through the objects the editor wires:
// the media view model (VideoControllerViewModel, which owns the
// RenderController and its store) publishes each edited image, and the
// preview's GpuImageViewModel renders it on its worker and publishes the
// frame. The drag writes exposure into the store at 60 Hz for 2 s, as a
// slider does; the line compares the median gap between the frames published
// meanwhile with the median time of one preview render of the same grade.
//
//   compare slider-drag: ratio <median gap / median render> frames <published>
//     render <ms> gap <ms> expected-frames <2 s / render>

#include "BenchCases.h"
#include "BenchEditor.h"
#include "PairedTiming.h"
#include "PipelineBench.h"

#include "CoreFolder/Preview/Views/GpuImageViewModel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace velisto::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDragMoves = 120; // 2 s at 60 Hz
constexpr std::chrono::microseconds kMoveInterval{16'667};
constexpr int kRenderSamples = 9;

struct Measured {
    double renderSeconds = 0;
    double gapSeconds = 0;
    int frames = 0;
    bool ok = false;
};

Measured measure(const std::filesystem::path& photo) {
    Measured result;
    BenchEditor opened(photo, BenchEditor::MediaType::photo);
    const auto& vm = opened.editor();
    if (!opened.ok() || !runUntil([&] { return vm->inputEdited() != nullptr; }))
        return result;

    GpuImageViewModel view;
    view.setViewSize(kPreviewViewPoints);
    view.setDevicePixelRatio(kPreviewPixelRatio);
    std::vector<Clock::time_point> frames;
    QObject::connect(&view, &GpuImageViewModel::bufferChanged, [&] { frames.push_back(Clock::now()); });
    const Subscription feed = vm->onInputEdited([&](const ImagePtr& image) { view.setImage(image); });

    EditorFilters& store = *vm->renderController().filters();
    writeBenchTypicalGrade(store, cubeFile());
    vm->refreshPreview(true);

    // One preview render of the grade, alone: the view renders each new
    // edited image while nothing else is asked of it.
    std::vector<double> renders;
    for (int i = 0; i <= kRenderSamples; ++i) {
        setExposure(store, 0.1 + 0.01 * i);
        const std::size_t before = frames.size();
        const auto start = Clock::now();
        view.setImage(vm->renderController().render(vm->inputOriginalImage(), std::nullopt, false));
        if (!runUntil([&] { return frames.size() > before; })) {
            std::fprintf(stderr, "velisto_bench: slider-drag: no frame came\n");
            return result;
        }
        if (i > 0) // the first warms the caches
            renders.push_back(std::chrono::duration<double>(frames.back() - start).count());
    }

    // The drag: a store write every 1/60 s, as a held slider makes them.
    frames.clear();
    const auto dragStart = Clock::now();
    for (int move = 1; move <= kDragMoves; ++move) {
        setExposure(store, 0.1 + 0.8 * move / kDragMoves);
        const auto next = dragStart + move * kMoveInterval;
        runUntil([&] { return Clock::now() >= next; }, std::chrono::seconds(1));
    }
    const auto dragEnd = Clock::now();
    std::vector<double> gaps;
    for (std::size_t i = 1; i < frames.size(); ++i)
        if (frames[i] <= dragEnd)
            gaps.push_back(std::chrono::duration<double>(frames[i] - frames[i - 1]).count());
    result.frames =
        static_cast<int>(std::count_if(frames.begin(), frames.end(), [&](auto t) { return t <= dragEnd; }));
    // Let the last render end before the objects go.
    runUntil([&] { return false; }, std::chrono::milliseconds(500));
    result.renderSeconds = medianOf(renders);
    result.gapSeconds = medianOf(gaps);
    result.ok = true;
    return result;
}

} // namespace

void compareSliderDrag(std::ostream& out) {
    const auto dir = std::filesystem::temp_directory_path() / "velisto-slider-drag-bench";
    const auto photo = dir / "photo-4032x3024.jpg";
    if (auto written = writeSourcePhoto(photo); !written) {
        std::fprintf(stderr, "velisto_bench: slider-drag: %s\n", written.error().detail.c_str());
        return;
    }
    // The preview's view model and the dispatcher need an application.
    const auto app = ensureApplication();
    const Measured m = measure(photo);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    if (!m.ok)
        return;
    const double dragSeconds = std::chrono::duration<double>(kDragMoves * kMoveInterval).count();
    const double ratio = m.renderSeconds > 0 ? m.gapSeconds / m.renderSeconds : 0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "compare slider-drag: ratio %.3f frames %d (gap %.1f ms, render %.1f ms, "
                  "expected-frames %.0f, target ratio <= 1.5, frames >= %.0f)",
                  ratio, m.frames, m.gapSeconds * 1e3, m.renderSeconds * 1e3,
                  dragSeconds / std::max(m.renderSeconds, 1e-9),
                  0.6 * dragSeconds / std::max(m.renderSeconds, 1e-9));
    out << line << std::endl;
}

} // namespace velisto::bench
