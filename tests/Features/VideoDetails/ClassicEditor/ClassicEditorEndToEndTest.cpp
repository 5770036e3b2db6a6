// The classic editor from import to exported file, with the app's own parts
// only: a medium imported the way the dashboard imports it, a cube LUT
// imported into the library and applied through the editor's LUT picker at
// half intensity, then exported through the export view models and read back.
#include "CoreFolder/Editor/EditorTestSupport.h"
#include "CoreFolder/Masks/MaskRendererRegistry.h"
#include "Features/Dashboard/Home/PickerControllerModel.h"
#include "Features/VideoDetails/ClassicEditor/ClassicEditorSession.h"
#include "Features/VideoDetails/Export/ExportAVideoViewModel.h"
#include "Features/VideoDetails/Export/ExportAnImageViewModel.h"
#include "Features/VideoDetails/Export/VideoExportSettings.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/Media/AssetProbe.h"
#include "Platform/Media/ImageGenerator.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Platform/UI/ToastCenter.h"
#include "Services/Media/BookmarkStore.h"
#include "Services/Media/PhotoPickerDownloader.h"
#include "Services/Projects/EditorHost.h"
#include "Services/Projects/ProjectStore.h"
#include "Services/Store/VelistoStore.h"
#include "Services/Telemetry/NotificationCenter.h"
#include "Services/Telemetry/TelemetryService.h"
#include "Views/CurvesEditor/CurvesEditorPanels.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterSliders/ToolPanels.h"
#include "Views/GradingPanels/GradingPanels.h"
#include "Views/LutPicker/LutPicker.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace velisto {
namespace {

namespace fs = std::filesystem;
using Medium = VSModels::PhotoPickerModel;
constexpr int kWait = 60000;

// Per-channel means of an RGBA8 picture and its differences from another.
struct Comparison {
    double meanAbs[3] = {};
    int maxAbs[3] = {};
};
std::array<double, 3> channelMeans(const PixelBuffer& p) {
    std::array<double, 3> sum{};
    for (int y = 0; y < p.height(); ++y) {
        const std::uint8_t* row = p.row<std::uint8_t>(y);
        for (int x = 0; x < p.width(); ++x)
            for (int c = 0; c < 3; ++c)
                sum[c] += row[4 * x + c];
    }
    for (double& s : sum)
        s /= double(p.width()) * p.height();
    return sum;
}
Comparison compare(const PixelBuffer& a, const PixelBuffer& b) {
    Comparison result;
    for (int y = 0; y < a.height(); ++y) {
        const std::uint8_t* ra = a.row<std::uint8_t>(y);
        const std::uint8_t* rb = b.row<std::uint8_t>(y);
        for (int x = 0; x < a.width(); ++x)
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(int(ra[4 * x + c]) - int(rb[4 * x + c]));
                result.meanAbs[c] += d;
                result.maxAbs[c] = std::max(result.maxAbs[c], d);
            }
    }
    for (double& m : result.meanAbs)
        m /= double(a.width()) * a.height();
    return result;
}
// Any decoded picture as straight RGBA8 sRGB, through the engine's renderer.
using SharedPixels = std::shared_ptr<const PixelBuffer>;
SharedPixels share(PixelBuffer pixels) {
    return std::make_shared<const PixelBuffer>(std::move(pixels));
}
PixelBuffer asRGBA8(const SharedPixels& pixels) {
    return test::renderRGBA8(Image::fromBuffer(pixels));
}
void expectWarmerAndClose(const PixelBuffer& original, const PixelBuffer& exported,
                          const PixelBuffer& reference, double meanLimit, int maxLimit) {
    ASSERT_EQ(exported.width(), reference.width());
    ASSERT_EQ(exported.height(), reference.height());
    const auto before = channelMeans(original);
    const auto after = channelMeans(exported);
    // At half intensity the grade moves the photo's means by about 2/255.
    EXPECT_GT(after[0], before[0] + 1) << "red up";
    EXPECT_LT(after[2], before[2] - 1) << "blue down";
    const Comparison diff = compare(exported, reference);
    for (int c = 0; c < 3; ++c) {
        EXPECT_LT(diff.meanAbs[c], meanLimit) << "channel " << c;
        EXPECT_LE(diff.maxAbs[c], maxLimit) << "channel " << c;
    }
}

// The editor host with "useCompactUI" off, showing the classic screen, over
// media the dashboard's importer brought in.
class ClassicEditorEndToEnd : public test::QmlHarness {
protected:
    void SetUp() override {
        test::QmlHarness::SetUp();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(QCoreApplication::instance()));
        static const bool registered = [] {
            registerCurvesEditorPanels(FilterPanelRegistry::shared());
            registerToolPanels(FilterPanelRegistry::shared());
            registerGradingPanels(FilterPanelRegistry::shared());
            return true;
        }();
        (void)registered;
        downloader = std::make_unique<PhotoPickerDownloader>(TelemetryService::shared(),
                                                             BookmarkStore::shared(), PhotoAssetsService());
        importer = std::make_unique<PickerControllerModel>(
            PickerControllerModel::Dependencies{.store = &VelistoStore::shared(),
                                                .library = &PhotoLibrary::shared(),
                                                .downloader = downloader.get()});
    }
    void TearDown() override {
        picker.reset();
        delete root();
        settle();
        test::QmlHarness::TearDown();
        hosts.clear();
        importer.reset();
        downloader.reset();
        QCoreApplication::processEvents();
        MaskRendererRegistry::shared().removeAll();
        setMainDispatcher(nullptr);
    }

    // The dashboard's file import; the selection it hands to the editor.
    std::optional<VelistoStore::MediaSelection> importMedium(const fs::path& file) {
        std::optional<VelistoStore::MediaSelection> selected;
        auto subscription = VelistoStore::shared().onSelected.subscribe(
            [&](const VelistoStore::MediaSelection& selection) { selected = selection; });
        importer->importMediaFiles({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
        EXPECT_TRUE(
            waitFor([&] { return selected.has_value() || !importer->errorMessage().isEmpty(); }, kWait))
            << "the import ends";
        EXPECT_TRUE(importer->errorMessage().isEmpty()) << importer->errorMessage().toStdString();
        return selected;
    }

    // Opens the host over the selection and waits for the classic screen.
    bool open(const VelistoStore::MediaSelection& selection) {
        auto host = EditorHost::create(selection, EditorHost::Dependencies{
                                                      .store = &VelistoStore::shared(),
                                                      .projectStore = &VelistoStore::shared().projectStore(),
                                                      .notifications = &notifications,
                                                      .useCompactUI = [] { return false; },
                                                      .projectsEnabled = [] { return true; },
                                                      .requestAddOnlyAuthorization =
                                                          [](std::function<void()> answered) {
                                                              std::thread(std::move(answered)).join();
                                                          },
                                                  });
        EXPECT_TRUE(host);
        if (!host)
            return false;
        hosts.push_back(std::move(*host));
        if (!load("import QtQuick\nimport Velisto.UI\nimport Velisto.Projects\n"
                  "AppWindow { visible: true; width: 390; height: 844; required property var h\n"
                  " EditorHostPage { host: h } }",
                  {{"h", QVariant::fromValue(hosts.back().get())},
                   {"toastCenter", QVariant::fromValue(&toasts)},
                   {"deviceTraits", QVariant::fromValue(&traits)}}))
            return false;
        QQuickItem* screen = nullptr;
        if (!waitFor([&] { return (screen = findItem("classicEditorScreen", false)) != nullptr; }, kWait))
            return false;
        auto* session = screen->property("session").value<ClassicEditorSession*>();
        return session && waitFor([&] { return editor().ready() && session->screen()->ready(); }, kWait);
    }
    VideoControllerViewModel& editor() { return *hosts.back()->videoPlayer(); }

    // Imports the cube into the library and applies it through the editor's
    // LUT picker, bound to the open edit's LUT record, at `intensity`.
    void applyLut(const fs::path& cube, double intensity) {
        bool imported = false;
        QObject::connect(importer.get(), &PickerControllerModel::lutImportCompleted,
                         [&] { imported = true; });
        importer->importCubeFiles({QUrl::fromLocalFile(QString::fromStdString(cube.string()))});
        ASSERT_TRUE(waitFor([&] { return imported || !importer->errorMessage().isEmpty(); }, kWait));
        ASSERT_TRUE(importer->errorMessage().isEmpty()) << importer->errorMessage().toStdString();

        auto filters = editor().renderController().filters();
        picker = std::make_unique<LutPicker>(LutPicker::Dependencies{.store = VelistoStore::shared()});
        picker->setContext(
            {[filters] { return filters->get(FilterProperty::luts).value.lutsValue(); },
             [filters](const payload::Luts& written) {
                 filters->modify(FilterProperty::luts,
                                 [&](FilterSliderConfig& record) { record.value = written; });
             }},
            [](bool) {}, [] { return LutRenderConfig{}; });
        picker->appeared();
        const std::string name = cube.stem().string();
        std::optional<LUTValue> lut;
        ASSERT_TRUE(waitFor(
            [&] {
                for (const LUTValue& candidate : picker->folderLuts())
                    if (candidate.path.stem().string() == name || candidate.displayName() == name)
                        lut = candidate;
                return lut.has_value();
            },
            kWait))
            << "the imported LUT is in the picker's folder";
        picker->handleLutSelection(*lut);
        ASSERT_TRUE(
            waitFor([&] { return picker->value().luts.size() == 1 && picker->loadingLuts().empty(); }, kWait))
            << "the LUT is on the stack";
        picker->toggleEditing(picker->value().luts[0].id);
        ASSERT_TRUE(picker->editingLutId());
        Binding<SliderConfig> slider = picker->intensityBinding();
        SliderConfig config = slider.get();
        config.currentValue = intensity;
        slider.set(config);
        picker->finishEditing();
        ASSERT_EQ(picker->value().luts.size(), 1u);
        EXPECT_DOUBLE_EQ(picker->value().luts[0].intensity.currentValue, intensity);
    }

    // The engine's own grade of `source` with the editor's current edit.
    PixelBuffer engineGrade(const SharedPixels& source, std::optional<double> time = std::nullopt) {
        return test::renderRGBA8(editor().renderController().render(Image::fromBuffer(source), time, true));
    }

    NotificationCenter notifications;
    ToastCenter toasts;
    DeviceTraits traits{DeviceTraits::Idiom::Phone, false};
    std::unique_ptr<PhotoPickerDownloader> downloader;
    std::unique_ptr<PickerControllerModel> importer;
    std::unique_ptr<LutPicker> picker;
    std::vector<std::unique_ptr<EditorHost>> hosts;
};

TEST_F(ClassicEditorEndToEnd, APhotoGradedWithAnImportedLutExportsAsTheEngineRendersIt) {
    const fs::path source = test::fixture("photos/coffee.jpg");
    const auto selection = importMedium(source);
    ASSERT_TRUE(selection);
    ASSERT_EQ(selection->items.size(), 1u);
    ASSERT_TRUE(open(*selection));
    ASSERT_NO_FATAL_FAILURE(applyLut(test::fixture("luts/warm_3_crlf.cube"), 0.5));

    ExportAnImageViewModel exporter;
    exporter.setExportConfiguration({ImageExportFormat::jpeg, 1.0, ImageBitDepth::eight});
    exporter.exportItems(std::nullopt, editor());
    ASSERT_TRUE(waitFor([&] { return exporter.state() != ExportAnImageViewModel::State::loading; }, kWait));
    ASSERT_EQ(exporter.state(), ExportAnImageViewModel::State::exported);
    ASSERT_EQ(exporter.exportedImages().size(), 1u);
    const fs::path file = exporter.exportedImages()[0];
    EXPECT_TRUE(file.string().starts_with(test::testHome().string())) << file;

    auto written = ImageSource::open(file);
    ASSERT_TRUE(written) << file;
    auto exportedPixels = written->decode();
    ASSERT_TRUE(exportedPixels);
    auto original = ImageSource::open(source)->decode();
    ASSERT_TRUE(original);
    const SharedPixels originalPixels = share(std::move(*original));
    const PixelBuffer exported = asRGBA8(share(std::move(*exportedPixels)));
    const PixelBuffer reference = engineGrade(originalPixels);
    expectWarmerAndClose(asRGBA8(originalPixels), exported, reference, 3.0, 48);
}

TEST_F(ClassicEditorEndToEnd, AClipGradedWithAnImportedLutExportsAsHevcAsTheEngineGradesIt) {
    constexpr int kFrames = 8;
    const fs::path source = test::writeClip(test::makeTempDir("clip") / "clip.mp4", 320, 192, kFrames);
    const auto sourceInfo = probeAsset(source);
    ASSERT_TRUE(sourceInfo);
    ASSERT_FALSE(sourceInfo->videoTracks.empty());
    const auto selection = importMedium(source);
    ASSERT_TRUE(selection);
    ASSERT_TRUE(open(*selection));
    ASSERT_NO_FATAL_FAILURE(applyLut(test::fixture("luts/warm_3_crlf.cube"), 0.5));

    ExportAVideoViewModel exporter;
    VideoExportSettings settings;
    settings.codec = ExportConfig::Codec::hevc;
    settings.bitRate = ExportConfig::BitRate::maximum();
    exporter.setExportSettings(settings);
    exporter.startVideoExport(hosts.back()->videoPlayer(), std::nullopt);
    ASSERT_TRUE(waitFor([&] { return !exporter.isRunning(); }, kWait));
    ASSERT_EQ(exporter.viewState(), ExportAVideoViewModel::ViewState::done)
        << (exporter.exportError() ? exporter.exportError()->description() : "");
    ASSERT_EQ(exporter.exportedURLs().size(), 1u);
    const fs::path file = exporter.exportedURLs()[0];
    EXPECT_TRUE(file.string().starts_with(test::testHome().string())) << file;

    const auto info = probeAsset(file);
    ASSERT_TRUE(info) << file;
    ASSERT_EQ(info->videoTracks.size(), 1u);
    const VideoTrackInfo& track = info->videoTracks.front();
    const VideoTrackInfo& sourceTrack = sourceInfo->videoTracks.front();
    EXPECT_EQ(track.codecName, "hevc");
    EXPECT_EQ(track.frameCount, kFrames);
    EXPECT_EQ(track.frameCount, sourceTrack.frameCount);
    EXPECT_NEAR(track.duration, sourceTrack.duration, 0.5 / 30);
    EXPECT_NEAR(info->duration, sourceInfo->duration, 0.5 / 30);

    // The middle frame, at the middle of its display time.
    const double time = (kFrames / 2 + 0.5) / 30.0;
    auto sourceFrame = copyStillFrame(source, time);
    ASSERT_TRUE(sourceFrame);
    auto exportedFrame = copyStillFrame(file, time);
    ASSERT_TRUE(exportedFrame);
    const SharedPixels sourcePixels = share(std::move(sourceFrame->image));
    const PixelBuffer exported = asRGBA8(share(std::move(exportedFrame->image)));
    const PixelBuffer reference = engineGrade(sourcePixels, time);
    expectWarmerAndClose(asRGBA8(sourcePixels), exported, reference, 4.0, 48);
}

} // namespace
} // namespace velisto
