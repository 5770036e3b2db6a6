// The app's own composition, built as `velisto` builds it: the service
// container over the app store and an editor made with the dependencies the
// dashboard hands every editor. What the grade needs beyond the edit (the
// overlay textures, the layers' base key, the loaded LUTs) must reach the
// preview's renders and the exports from there, not only from tests that
// inject them.
#include "../Presets/LogCapture.h"
#include "CoreFolder/Editor/EditorTestSupport.h"
#include "CoreFolder/Masks/MaskRendererRegistry.h"
#include "Features/VideoDetails/Export/ExportAVideoViewModel.h"
#include "Features/VideoDetails/Export/ExportAnImageViewModel.h"
#include "Features/VideoDetails/Export/VideoExportSettings.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/Media/ImageGenerator.h"
#include "Platform/UI/ErrorAlertViewModel.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Services/Media/BookmarkStore.h"
#include "Services/Media/PhotoPickerDownloader.h"
#include "Services/Projects/ProjectStore.h"
#include "Services/Telemetry/TelemetryService.h"
#include "Shell/ServiceContainer.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/FileUtils.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"
#include "support/TreeSnapshot.h"

#include <QCoreApplication>
#include <QUuid>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>

namespace velisto {
namespace {

namespace fs = std::filesystem;

// The mean absolute difference of two RGBA8 pictures of one size, over the
// colour channels, in 0..255.
double meanDifference(const PixelBuffer& a, const PixelBuffer& b) {
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.height(), b.height());
    if (a.width() != b.width() || a.height() != b.height())
        return 0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const std::uint8_t* ra = a.row<std::uint8_t>(y);
        const std::uint8_t* rb = b.row<std::uint8_t>(y);
        for (int x = 0; x < a.width(); ++x)
            for (int c = 0; c < 3; ++c)
                sum += std::abs(int(ra[4 * x + c]) - int(rb[4 * x + c]));
    }
    return sum / (3.0 * a.width() * a.height());
}

PixelBuffer decoded(const fs::path& file) {
    auto source = ImageSource::open(file);
    EXPECT_TRUE(source) << file;
    if (!source)
        return {};
    auto pixels = source->decode();
    EXPECT_TRUE(pixels) << file;
    if (!pixels)
        return {};
    return test::renderRGBA8(Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels))));
}

class AppComposition : public test::QmlHarness {
protected:
    static constexpr int kWait = 60000;

    void SetUp() override {
        QmlHarness::SetUp();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(QCoreApplication::instance()));
        services = makeAppServices(VelistoStore::shared());
        downloader = std::make_unique<PhotoPickerDownloader>(TelemetryService::shared(),
                                                             BookmarkStore::shared(), PhotoAssetsService());
    }
    void TearDown() override {
        host.reset();
        downloader.reset();
        services.reset();
        QCoreApplication::processEvents();
        MaskRendererRegistry::shared().removeAll();
        setMainDispatcher(nullptr);
        QmlHarness::TearDown();
    }

    // A medium opened as `velisto --open` opens it: imported, then an editor
    // made with the app's editor dependencies, as the dashboard makes it.
    bool openPhoto() {
        return open(test::writePhoto(test::makeTempDir("photo") / "photo.jpg", test::rampBuffer(320, 240)));
    }
    bool open(const fs::path& file) {
        auto medium = downloader->importFile(file, std::nullopt);
        EXPECT_TRUE(medium) << (medium ? "" : medium.error().description);
        if (!medium)
            return false;
        auto made = EditorHost::create(
            {.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(), .items = {*medium}},
            appEditorHostDependencies(VelistoStore::shared(), *services));
        EXPECT_TRUE(made);
        if (!made)
            return false;
        host = std::move(*made);
        // A photo is ready with its source and graded pictures.
        return waitFor(
            [&] {
                return editor().ready() && (editor().currentIsVideo() ||
                                            (editor().inputOriginalImage() && editor().inputEdited()));
            },
            kWait);
    }
    VideoControllerViewModel& editor() { return *host->videoPlayer(); }
    RenderController& controller() { return editor().renderController(); }
    ImagePtr source() { return editor().inputOriginalImage(); }

    // The preview's next graded picture after `change` of the edit.
    PixelBuffer previewAfter(const std::function<void()>& change) {
        const ImagePtr before = editor().inputEdited();
        change();
        // As the panel's edit report asks for it.
        editor().refreshPreview(false);
        EXPECT_TRUE(
            waitFor([&] { return editor().inputEdited() && editor().inputEdited() != before; }, kWait))
            << "the preview renders again";
        return test::renderRGBA8(editor().inputEdited());
    }

    // The current item exported as a JPEG through the export view model.
    PixelBuffer exported() {
        ExportAnImageViewModel exporter;
        exporter.setExportConfiguration({ImageExportFormat::jpeg, 1.0, ImageBitDepth::eight});
        exporter.exportItems(std::nullopt, editor());
        EXPECT_TRUE(
            waitFor([&] { return exporter.state() != ExportAnImageViewModel::State::loading; }, kWait));
        EXPECT_EQ(exporter.state(), ExportAnImageViewModel::State::exported);
        if (exporter.exportedImages().size() != 1)
            return {};
        return decoded(exporter.exportedImages()[0]);
    }

    // The middle frame of the current clip exported as HEVC through the
    // export view model.
    PixelBuffer exportedMiddleFrame() {
        ExportAVideoViewModel exporter;
        VideoExportSettings settings;
        settings.codec = ExportConfig::Codec::hevc;
        settings.bitRate = ExportConfig::BitRate::maximum();
        exporter.setExportSettings(settings);
        exporter.startVideoExport(host->videoPlayer(), std::nullopt);
        EXPECT_TRUE(waitFor([&] { return !exporter.isRunning(); }, kWait));
        EXPECT_EQ(exporter.viewState(), ExportAVideoViewModel::ViewState::done)
            << (exporter.exportError() ? exporter.exportError()->description() : "");
        if (exporter.exportedURLs().size() != 1)
            return {};
        auto frame = copyStillFrame(exporter.exportedURLs()[0], (kClipFrames / 2 + 0.5) / 30.0);
        EXPECT_TRUE(frame);
        if (!frame)
            return {};
        return test::renderRGBA8(
            Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(frame->image))));
    }
    static constexpr int kClipFrames = 8;

    std::unique_ptr<ServiceContainer> services;
    std::unique_ptr<PhotoPickerDownloader> downloader;
    std::unique_ptr<EditorHost> host;
};

void pickTexture(EditorFilters& filters, GrainOverlayFiltersOptions texture) {
    filters.modify(FilterProperty::textures, [&](FilterSliderConfig& record) {
        payload::Textures value = record.value.texturesValue();
        value.selected = texture;
        value.intensity.currentValue = value.intensity.bounds.upper;
        record.value = value;
    });
}

TEST_F(AppComposition, AnOverlayTextureChangesThePreviewAndTheExportedFile) {
    ASSERT_TRUE(openPhoto());
    const PixelBuffer plainPreview = test::renderRGBA8(editor().inputEdited());
    const PixelBuffer plainExport = exported();

    // A texture at full intensity, as the Textures panel picks it.
    const PixelBuffer texturedPreview =
        previewAfter([&] { pickTexture(*controller().filters(), GrainOverlayFiltersOptions::brightLight); });
    EXPECT_GT(meanDifference(plainPreview, texturedPreview), 1.0) << "the preview shows the texture";
    const PixelBuffer texturedExport = exported();
    EXPECT_GT(meanDifference(plainExport, texturedExport), 1.0) << "the exported file has the texture";
}

TEST_F(AppComposition, AnOverlayTextureChangesAnExportedVideo) {
    ASSERT_TRUE(open(test::writeClip(test::makeTempDir("clip") / "clip.mp4", 320, 192, kClipFrames)));
    const PixelBuffer plain = exportedMiddleFrame();
    pickTexture(*controller().filters(), GrainOverlayFiltersOptions::brightLight);
    const PixelBuffer textured = exportedMiddleFrame();
    EXPECT_GT(meanDifference(plain, textured), 1.0) << "the exported clip has the texture";
}

TEST_F(AppComposition, EditingTheTopLayerReusesTheLayersBelowIt) {
    ASSERT_TRUE(openPhoto());
    // A global filter on, and two linear layers, each with its own grade.
    controller().filters()->modify(FilterProperty::exposure, [](FilterSliderConfig& record) {
        record.value.get<SliderConfig>()->currentValue = 0.4;
    });
    controller().performMaskAction(MaskMenuActionType::make(MaskMenuActionType::Kind::addNewLinearMask));
    controller().performMaskAction(MaskMenuActionType::make(MaskMenuActionType::Kind::addNewLinearMask));
    const auto& layers = controller().maskLayersRender().maskLayers();
    ASSERT_EQ(layers.size(), 2u);
    for (const auto& layer : layers)
        layer.filter->modify(FilterProperty::contrast, [](FilterSliderConfig& record) {
            record.value.get<SliderConfig>()->currentValue = 0.3;
        });
    // The layer added last is the one selected, as after the mask menu's "add".
    ASSERT_EQ(controller().makeRenderSnapshot()->selectedLayerID, layers.back().id);

    // The app's engine of the editor, rendering stills as the preview does.
    EditRenderer renderer(controller().engineFactory()());
    const ImagePtr picture = source();
    ASSERT_TRUE(renderer.render(*controller().makeRenderSnapshot(), picture, std::nullopt));
    const std::size_t first = renderer.engine().layerRenderCount();
    EXPECT_EQ(first, 2u);

    // Only the edited (top) layer is graded again; the one below comes from the cache.
    controller().maskLayersRender().maskLayers().back().filter->modify(
        FilterProperty::contrast,
        [](FilterSliderConfig& record) { record.value.get<SliderConfig>()->currentValue = 0.6; });
    ASSERT_TRUE(renderer.render(*controller().makeRenderSnapshot(), picture, std::nullopt));
    EXPECT_EQ(renderer.engine().layerRenderCount() - first, 1u);

    // A change of the global grade renders both again.
    controller().filters()->modify(FilterProperty::exposure, [](FilterSliderConfig& record) {
        record.value.get<SliderConfig>()->currentValue = -0.2;
    });
    ASSERT_TRUE(renderer.render(*controller().makeRenderSnapshot(), picture, std::nullopt));
    EXPECT_EQ(renderer.engine().layerRenderCount() - first, 3u);
}

TEST_F(AppComposition, ALutLoadedAfterARenderAppearsInTheNextRender) {
    ASSERT_TRUE(openPhoto());
    const fs::path cube = test::fixture("luts/warm_3_crlf.cube");
    const LUTValue lut{.path = cube};
    controller().filters()->modify(FilterProperty::luts, [&](FilterSliderConfig& record) {
        payload::Luts value = record.value.lutsValue();
        payload::Luts::Data entry;
        entry.lut = lut;
        value.luts.push_back(entry);
        record.value = value;
    });
    const ImagePtr picture = source();
    const PixelBuffer plain = test::renderRGBA8(picture);
    const PixelBuffer beforeLoad = test::renderRGBA8(controller().render(picture, std::nullopt, true));
    EXPECT_LT(meanDifference(plain, beforeLoad), 0.5) << "not loaded yet: nothing of it shows";

    ASSERT_TRUE(VelistoStore::shared().lutsStore()->load(lut));
    const PixelBuffer afterLoad = test::renderRGBA8(controller().render(picture, std::nullopt, true));
    EXPECT_GT(meanDifference(plain, afterLoad), 1.0) << "loaded: the next render shows it";
}

// ---- Files of the store that cannot be read ---------------------------------

// The store's errors in the app's alert, as the shell shows them, and the
// log lines from now on.
struct StoreAlert {
    ErrorAlertViewModel alert;
    Subscription shown = showStoreErrors(VelistoStore::shared(), alert);
    test::LogCapture log;
};

SavedProjectValue savedProject(const std::string& id, double updated) {
    SavedProjectValue project;
    project.id = id;
    project.name = "Project " + id;
    project.createdAt = json::dateFromReferenceSeconds(updated);
    project.updatedAt = json::dateFromReferenceSeconds(updated);
    project.mediaRef = MediaRef::photoLibraryAsset("asset-" + id);
    project.thumbnailRelativePath = ProjectStore::thumbnailRelativePath(id);
    project.thumbnailSize = {512, 384};
    return project;
}

// How the project folder or its index is made unreadable. The tests run as
// root, whom no permission stops reading, so each form is made by what lies
// on the path instead: a loop of links fails every open (ELOOP) as a
// permission would, and the others are no index a reader can take.
struct UnreadableProjects {
    const char* name;
    std::function<void(const fs::path& root)> make;
    const char* names;  // the file or folder the alert names
    const char* reason; // part of the reason it gives
};

void PrintTo(const UnreadableProjects& form, std::ostream* out) {
    *out << form.name;
}

class AppCompositionProjects : public AppComposition,
                               public ::testing::WithParamInterface<UnreadableProjects> {
protected:
    void TearDown() override {
        // The next test finds a readable, empty project folder again.
        std::error_code error;
        fs::remove_all(root(), error);
        bool loaded = false;
        VelistoStore::shared().loadProjects([&] { loaded = true; });
        EXPECT_TRUE(waitFor([&] { return loaded; }, kWait));
        AppComposition::TearDown();
    }
    static fs::path root() { return *containerDirectoryURL("") / "UserProjects"; }
    // The project folder as it lies on disk, the link itself for a link.
    static std::map<std::string, std::string> onDisk() {
        std::error_code error;
        if (fs::is_symlink(root()))
            return {{"UserProjects", "link -> " + fs::read_symlink(root(), error).string()}};
        return test::snapshotTree(root());
    }
    void loadProjects() {
        bool loaded = false;
        VelistoStore::shared().loadProjects([&] { loaded = true; });
        ASSERT_TRUE(waitFor([&] { return loaded; }, kWait));
    }
};

TEST_P(AppCompositionProjects, AnUnreadableIndexIsSaidOnceAndNeverWrittenOver) {
    for (const char* id : {"A", "B", "C"})
        ASSERT_TRUE(services->projects().save(savedProject(id, id[0])));
    loadProjects();
    ASSERT_EQ(VelistoStore::shared().loadedProjects().value().size(), 3u);

    StoreAlert shown;
    GetParam().make(root());
    const auto before = onDisk();
    loadProjects();
    EXPECT_TRUE(VelistoStore::shared().loadedProjects().value().empty());
    ASSERT_TRUE(shown.alert.presented()) << "the dashboard says it, not just an empty list";
    EXPECT_EQ(shown.alert.title().toStdString(), "Project list unreadable");
    const std::string message = shown.alert.message().toStdString();
    EXPECT_NE(message.find(GetParam().names), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    EXPECT_EQ(shown.log.count("Project list unreadable"), 1) << shown.log.text();

    // Once: the dashboard's next loads say nothing new.
    shown.alert.acknowledge();
    loadProjects();
    loadProjects();
    EXPECT_FALSE(shown.alert.presented());
    EXPECT_EQ(shown.log.count("Project list unreadable"), 1);

    // A save from the editor fails with that error and changes nothing.
    ASSERT_TRUE(openPhoto());
    std::optional<Expected<void>> saved;
    host->projects().saveProject(editor(), [&](Expected<void> result) { saved = result; });
    ASSERT_TRUE(waitFor([&] { return saved.has_value(); }, kWait));
    ASSERT_FALSE(*saved);
    EXPECT_EQ(saved->error().description, "Project list unreadable");
    EXPECT_FALSE(services->projects().deleteProject("A"));
    EXPECT_EQ(onDisk(), before) << "bytes on disk unchanged";
}

INSTANTIATE_TEST_SUITE_P(
    Forms, AppCompositionProjects,
    ::testing::Values(UnreadableProjects{"FolderUnreadable",
                                         [](const fs::path& root) {
                                             fs::remove_all(root);
                                             fs::create_symlink(root.filename(), root);
                                         },
                                         "UserProjects", "symbolic links"},
                      UnreadableProjects{
                          "IndexUnreadable",
                          [](const fs::path& root) {
                              std::ofstream(root / "projects.json", std::ios::binary | std::ios::trunc)
                                  << "[{\"id\": \"A\", \xff";
                          },
                          "projects.json", "not valid JSON"},
                      UnreadableProjects{"IndexAFolder",
                                         [](const fs::path& root) {
                                             fs::remove(root / "projects.json");
                                             fs::create_directory(root / "projects.json");
                                         },
                                         "projects.json", "not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppComposition, OneBadLutRecordHidesNoOtherLutAndIsKept) {
    StoreAlert shown;
    VelistoStore& store = VelistoStore::shared();
    const fs::path documents = *containerDirectoryURL("");
    const auto reloaded = [&] {
        std::optional<Expected<void>> done;
        store.reload([&](Expected<void> result) { done = result; });
        EXPECT_TRUE(waitFor([&] { return done.has_value(); }, kWait));
        return done.value_or(Expected<void>());
    };
    ASSERT_TRUE(reloaded());
    const std::string cube = *readWholeFile(test::fixture("luts/warm_3_crlf.cube"));
    for (const char* name : {"Good.cube", "Later.cube"})
        std::ofstream(documents / "LutsStorage" / name, std::ios::binary) << cube;
    const fs::path lutsFile = documents / "LutsMetadata" / "luts.json";
    const json::Json bad = json::Json::parse(R"({"path":"Later.cube","type":"cube","createdAt":1e12})");
    json::Json records = json::Json::array();
    records.push_back(json::Json::parse(R"({"path":"Good.cube","type":"cube","createdAt":700000000})"));
    records.push_back(bad);
    std::ofstream(lutsFile, std::ios::binary | std::ios::trunc) << records.dump();

    ASSERT_TRUE(reloaded());
    const auto& user = store.userLUTs().value();
    ASSERT_TRUE(user) << "the User LUTs category stays";
    ASSERT_EQ(user->luts.size(), 1u);
    EXPECT_EQ(user->luts[0].path.filename(), "Good.cube");
    ASSERT_TRUE(shown.alert.presented());
    EXPECT_EQ(shown.alert.title().toStdString(), "Records left out");
    const std::string message = shown.alert.message().toStdString();
    EXPECT_NE(message.find("One record of \u201cluts.json\u201d could not be read."), std::string::npos)
        << message;
    EXPECT_NE(message.find("record 2: "), std::string::npos) << message;
    EXPECT_EQ(shown.log.count("luts.json record 2"), 1) << shown.log.text();

    // Importing another LUT writes the list again: the bad record stays.
    shown.alert.acknowledge();
    std::optional<Expected<void>> added;
    store.addluts({{cube, "Imported", LUTType::cube}}, [&](Expected<void> result) { added = result; });
    ASSERT_TRUE(waitFor([&] { return added.has_value(); }, kWait));
    ASSERT_TRUE(*added) << added->error().description;
    EXPECT_EQ(store.userLUTs().value()->luts.size(), 2u);
    const auto written = json::parse(*readWholeFile(lutsFile));
    ASSERT_TRUE(written);
    ASSERT_EQ(written->size(), 3u);
    EXPECT_EQ((*written)[1], bad) << "as it was, in its place";
    EXPECT_FALSE(shown.alert.presented()) << "said once";
    EXPECT_EQ(shown.log.count("luts.json record 2"), 1);

    // The next test finds an empty library again.
    fs::remove_all(documents / "LutsStorage");
    fs::remove_all(documents / "LutsMetadata");
    EXPECT_TRUE(reloaded());
}

} // namespace
} // namespace velisto
