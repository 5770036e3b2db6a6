// A camera photo graded as users grade one (a LUT, sliders, wheels, glows,
// grain, an overlay texture, a tone curve and a Color Shift) with four mask
// layers (linear, radial, drawn and an HSL qualifier, each with an exposure
// change of its own), rendered through
// the objects the editor wires: the media view model's RenderController
// makes the edited image and the preview's GpuImageViewModel renders it at
// the editor's preview size and publishes the frame.
//
//   compare masked-grade-preview: one render after a change of the global
//     grade, against the same grade without masks (goal: each layer costs at
//     most half an unmasked render, so <= 1 + 4 x 0.5)
//   compare masked-grade-split-toggle: the before/after split switched on or
//     off and rendered, against one render after a change of the masked
//     grade (goal: <= 1, the toggle reuses what it can)

#include "BenchCases.h"
#include "BenchEditor.h"
#include "PairedTiming.h"
#include "PipelineBench.h"

#include "CoreFolder/Masks/BrushRenderer.h"
#include "CoreFolder/Preview/Views/GpuImageViewModel.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>

namespace velisto::bench {

namespace {

constexpr int kMaskLayers = 4;

// One open editor with its preview view.
struct Preview {
    explicit Preview(const std::filesystem::path& photo) : opened(photo, BenchEditor::MediaType::photo) {
        view.setViewSize(kPreviewViewPoints);
        view.setDevicePixelRatio(kPreviewPixelRatio);
        QObject::connect(&view, &GpuImageViewModel::bufferChanged, [this] { ++frames; });
        ok = opened.ok() && runUntil([&] { return opened.editor()->inputEdited() != nullptr; });
    }
    RenderController& controller() { return opened.editor()->renderController(); }

    // The edited image as the editor makes it, rendered by the preview view.
    bool renderFrame() {
        const int before = frames;
        view.setImage(controller().render(opened.editor()->inputOriginalImage(), std::nullopt, false));
        return runUntil([&] { return frames > before; });
    }
    // A change of the global grade, then its frame.
    bool renderChange() {
        exposure = exposure >= 0.5 ? 0.1 : exposure + 0.01;
        setExposure(*controller().filters(), exposure);
        return renderFrame();
    }
    bool toggleSplit() {
        SplitMaskConfiguration split = controller().splitMaskConfig();
        split.enabled = !split.enabled;
        controller().setSplitMaskConfig(split);
        return renderFrame();
    }

    BenchEditor opened;
    GpuImageViewModel view;
    int frames = 0;
    double exposure = 0.1;
    bool ok = false;
};

// Adds the four mask layers, each raising its own exposure; the drawn one
// gets a stroke across the middle of the picture.
void addMaskLayers(RenderController& controller) {
    using Kind = MaskMenuActionType::Kind;
    for (Kind kind :
         {Kind::addNewLinearMask, Kind::addNewRadialMask, Kind::addNewDrawMask, Kind::addNewLuminanceRangeMask})
        controller.performMaskAction(MaskMenuActionType::make(kind));
    const auto& layers = controller.maskLayersRender().maskLayers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        setExposure(*layers[i].filter, 0.2 + 0.1 * double(i));
    for (const auto& layer : layers)
        for (const auto& mask : layer.masks)
            if (const DrawMaskData* draw = mask.value.draw()) {
                auto renderer = controller.maskRendererRegistry().rendererFor(draw->id, {1008, 756});
                if (!renderer)
                    continue;
                renderer->setViewBounds({1008, 756});
                renderer->setBrushSize(120);
                renderer->beginStroke({200, 378});
                for (int x = 220; x <= 800; x += 20)
                    renderer->drawStroke({double(x), 378});
                renderer->endStroke();
            }
    // No layer selected: the panels edit the global grade.
    controller.maskLayersRender().setSelectedMaskID(std::nullopt);
}

void fail(const char* what) {
    std::fprintf(stderr, "velisto_bench: masked-grade: %s\n", what);
}

} // namespace

void compareMaskedGrade(std::ostream& out) {
    const bool preview = isCompareLineSelected("masked-grade-preview");
    const bool toggle = isCompareLineSelected("masked-grade-split-toggle");
    if (!preview && !toggle)
        return;
    const auto dir = std::filesystem::temp_directory_path() / "velisto-masked-grade-bench";
    const auto photo = dir / "photo-4032x3024.jpg";
    if (auto written = writeSourcePhoto(photo); !written) {
        fail(written.error().detail.c_str());
        return;
    }
    const auto app = ensureApplication();
    {
        // The toggle's editor is one of its own: the other side's changes
        // must not reach it between toggles.
        Preview masked(photo);
        Preview plain(photo);
        Preview toggled(photo);
        if (!masked.ok || !plain.ok || !toggled.ok) {
            fail("the photo did not open");
            return;
        }
        for (Preview* side : {&masked, &plain, &toggled}) {
            writeBenchTypicalGrade(*side->controller().filters(), cubeFile(),
                                   BenchGradeLooks::textureCurveColorShift);
            side->opened.editor()->refreshPreview(true);
        }
        addMaskLayers(masked.controller());
        addMaskLayers(toggled.controller());
        bool ok = masked.renderChange() && plain.renderChange() && toggled.renderChange();
        const auto checked = [&ok](bool rendered) {
            if (!rendered)
                ok = false;
        };
        if (ok && preview) {
            const PairedRatio ratio = pairedRatio([&] { checked(masked.renderChange()); },
                                                  [&] { checked(plain.renderChange()); });
            char extra[160];
            std::snprintf(extra, sizeof extra, " (masked %.1f ms, unmasked %.1f ms, %d layers, goal <= %.1f)",
                          ratio.oursSeconds * 1e3, ratio.theirsSeconds * 1e3, kMaskLayers,
                          1 + 0.5 * kMaskLayers);
            if (ok)
                out << compareLine("masked-grade-preview", ratio, extra) << std::endl;
        }
        if (ok && toggle) {
            const PairedRatio ratio = pairedRatio([&] { checked(toggled.toggleSplit()); },
                                                  [&] { checked(masked.renderChange()); });
            char extra[128];
            std::snprintf(extra, sizeof extra, " (toggle %.1f ms, render %.1f ms, goal <= 1)",
                          ratio.oursSeconds * 1e3, ratio.theirsSeconds * 1e3);
            if (ok)
                out << compareLine("masked-grade-split-toggle", ratio, extra) << std::endl;
        }
        if (!ok)
            fail("a frame did not come");
        // Let the last renders end before the objects go.
        runUntil([] { return false; }, std::chrono::milliseconds(500));
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

} // namespace velisto::bench
