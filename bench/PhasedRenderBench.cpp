// The phased render's cost over the plain graded export: both encode the
// same clip with the same grade through VideoMaker (HEVC, MP4, the phased
// length); the phased side adds its per-frame stage choice, six frozen
// grades and the caption and badge overlays.

#include "PhasedRenderBench.h"

#include "PairedTiming.h"

#include "CoreFolder/Core/FrameCompositionCore.h"
#include "CoreFolder/RenderController/PipelineRenderEngine.h"
#include "CoreFolder/RenderController/RenderController.h"
#include "Features/DebugViews/AutoEdit/Phased/PhasedStages.h"
#include "Features/DebugViews/AutoEdit/Phased/PhasedVideoRender.h"
#include "GradingTools/Store/FilterProperty.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace velisto::bench {

namespace {

namespace fs = std::filesystem;

fs::path benchClip() {
    const fs::path dir = fs::temp_directory_path() / "velisto-phased-bench";
    fs::create_directories(dir);
    const fs::path clip = dir / "source-1080p-5s.mp4";
    if (!fs::exists(clip)) {
        const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc2=s=1920x1080:r=30:d=5 "
                                    "-c:v libx264 -preset ultrafast -pix_fmt yuv420p '" +
                                    clip.string() + "'";
        if (std::system(command.c_str()) != 0)
            std::cerr << "could not generate the phased benchmark clip\n";
    }
    return clip;
}

void setSlider(EditorFilters& store, FilterProperty property, double value) {
    store.modify(property, [&](FilterSliderConfig& record) {
        if (SliderConfig* slider = record.value.get<SliderConfig>())
            slider->currentValue = value;
    });
}

// Exposure, contrast, saturation, warmth and a shadow tint, and a radial
// layer that darkens the centre.
std::unique_ptr<RenderController> typicalGrade() {
    RenderController::Dependencies dependencies;
    dependencies.engineFactory = makePipelineEngineFactory(std::make_shared<LoadedLutsStore>(
        [](const LUTValue&, std::optional<ColorSpaceId>) -> Expected<std::shared_ptr<const Filter>> {
            return std::shared_ptr<const Filter>{};
        }));
    auto controller = std::make_unique<RenderController>(std::move(dependencies));
    EditorFilters& grade = *controller->filters();
    setSlider(grade, FilterProperty::exposure, 0.4);
    setSlider(grade, FilterProperty::contrast, 0.2);
    setSlider(grade, FilterProperty::saturation, 0.15);
    setSlider(grade, FilterProperty::temperature, 0.2);
    grade.modify(FilterProperty::colorGrade, [](FilterSliderConfig& record) {
        record.value.get<payload::ColorGrading>()->shadowColor.colorValue = RGB{0.8, 0.9, 1.0};
    });
    ImageLayers::Container layer;
    layer.id = "bench-layer";
    layer.masks.push_back({.id = "bench-radial", .value = MaskType(NormalizedRadialGradientData{})});
    setSlider(*layer.filter, FilterProperty::exposure, -0.5);
    controller->maskLayersRender().setMaskLayers({layer});
    return controller;
}

void removeOutput(const Expected<fs::path>& file) {
    if (!file) {
        std::cerr << "phased-render bench export failed: " << file.error().detail << '\n';
        return;
    }
    std::error_code ignored;
    fs::remove(*file, ignored);
}

} // namespace

void comparePhasedRender(std::ostream& out) {
    // The overlays paint with Qt's fonts.
    if (!QGuiApplication::instance() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "velisto_bench";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance())
        app = std::make_unique<QGuiApplication>(argc, argv);

    const fs::path clip = benchClip();
    auto controller = typicalGrade();
    auto context = std::make_shared<RenderContext>();
    AutoEditConfiguration configuration;
    configuration.phasedVideoInitialDelay = 1.0;
    configuration.phasedVideoPhaseDelay = 0.25; // 1 + 4 x 0.25 + 3 = the clip's 5 s
    auto plan = makePhasedRenderPlan(clip, *controller, phasedStages(), configuration, false, context);
    if (!plan) {
        std::cerr << "phased-render bench: " << plan.error().detail << '\n';
        return;
    }

    // The plain export: the editor's frame filter over the same grade.
    auto channel = std::make_shared<EditSnapshotChannel>();
    channel->publish(controller->makeRenderSnapshot(true));
    auto core =
        FrameCompositionCore::make(clip, makeEditFrameFilter(channel, controller->engineFactory()), context);
    if (!core) {
        std::cerr << "phased-render bench: " << core.error().detail << '\n';
        return;
    }
    std::shared_ptr<FrameCompositionCore> plain(std::move(*core));
    plain->setRenderSize(plan->composition->renderSize());
    plain->setColorTags(plan->composition->colorTags());
    VideoMakerParams plainParams = phasedExportParams(*plan);
    plainParams.videoComposition = plain;

    VideoMaker maker;
    // Each run encodes seconds of 1080p HEVC: few pairs, still a median and a spread.
    const PairedRatio ratio = pairedRatio([&] { removeOutput(exportPhasedVideo(*plan, maker)); },
                                          [&] { removeOutput(maker.exportVideo(plainParams)); }, 3);
    char extra[96];
    std::snprintf(extra, sizeof extra, " (phased %.2f s, plain %.2f s)", ratio.oursSeconds,
                  ratio.theirsSeconds);
    out << compareLine("phased-render", ratio, extra) << '\n';
}

} // namespace velisto::bench
