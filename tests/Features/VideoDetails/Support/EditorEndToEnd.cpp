/*
 * Drives the editor from an imported file to checked output, as a shared base for tests. SetUp
 * builds the downloader and the importer; open() or openFromDashboard() then sets m_host, which
 * host() and editor() dereference, so applyLut() and the graded checks need one of them first.
 * Imports end when either a result or an error message appears. The graded checks render the
 * source again through the open editor's controller and compare the export with that, so the edit
 * must still be in place when they run. TearDown destroys the window before the models it shows.
 */
#include "Features/VideoDetails/Support/EditorEndToEnd.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "CoreFolder/Masks/MaskRendererRegistry.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/Media/AssetProbe.h"
#include "Platform/Media/ImageGenerator.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Services/Media/BookmarkStore.h"
#include "Services/Projects/ProjectStore.h"
#include "Services/Telemetry/TelemetryService.h"
#include "Views/CurvesEditor/CurvesEditorPanels.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterSliders/FilterSliderPanels.h"
#include "Views/FilterSliders/ToolPanels.h"
#include "Views/GradingPanels/GradingPanels.h"
#include "Views/LutPicker/LutPickerPanels.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace velisto::test {

namespace {

namespace fs = std::filesystem;
using SharedPixels = std::shared_ptr<const PixelBuffer>;

// Per-channel means of an RGBA8 picture and its differences from another.
struct Comparison {
    double meanAbs[3] = {};
    int maxAbs[3] = {};
};
// Means of red, green and blue in that order, on the scale 0 to 255; the alpha byte at 4 * x + 3
// is left out. The picture needs at least one pixel, since the sums are divided by its area.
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
// Walks the size of the first picture alone, so the second must be at least as large;
// expectWarmerAndClose asserts equal sizes before it calls this. meanAbs holds plain sums until
// the last loop divides them by the area.
Comparison compare(const PixelBuffer& a, const PixelBuffer& b) {
    Comparison result;
    for (int y = 0; y < a.height(); ++y) {
        const std::uint8_t* ra = a.row<std::uint8_t>(y);
        const std::uint8_t* rb = b.row<std::uint8_t>(y);
        for (int x = 0; x < a.width(); ++x)
            for (int c = 0; c < 3; ++c) {
                // Taken as a signed int: 10 against 200 gives -190 and counts as 190.
                const int d = std::abs(int(ra[4 * x + c]) - int(rb[4 * x + c]));
                result.meanAbs[c] += d;
                result.maxAbs[c] = std::max(result.maxAbs[c], d);
            }
    }
    for (double& m : result.meanAbs)
        m /= double(a.width()) * a.height();
    return result;
}
// Moves the pixels into shared ownership, the form Image::fromBuffer is given here, so one decoded
// picture can feed both the reference render and the comparison.
SharedPixels share(PixelBuffer pixels) {
    return std::make_shared<const PixelBuffer>(std::move(pixels));
}
// Any decoded picture as straight RGBA8 sRGB, through the engine's renderer.
PixelBuffer asRGBA8(const SharedPixels& pixels) {
    // channelMeans and compare read four bytes a pixel, so a decoded picture has to pass through
    // here before it reaches them.
    return renderRGBA8(Image::fromBuffer(pixels));
}
void expectWarmerAndClose(const PixelBuffer& original, const PixelBuffer& exported,
                          const PixelBuffer& reference, double meanLimit, int maxLimit) {
    // A failed assert leaves this function but not its caller. Both callers make this their last
    // step, so nothing runs on after a size mismatch.
    ASSERT_EQ(exported.width(), reference.width());
    ASSERT_EQ(exported.height(), reference.height());
    const auto before = channelMeans(original);
    const auto after = channelMeans(exported);
    // At half intensity the grade moves the photo's means by about 2/255.
    EXPECT_GT(after[0], before[0] + 1) << "red up";
    // The margin is a whole level: with source means of 120, red has to end above 121 and blue
    // below 119, so an export equal to its source fails both checks.
    EXPECT_LT(after[2], before[2] - 1) << "blue down";
    const Comparison diff = compare(exported, reference);
    for (int c = 0; c < 3; ++c) {
        // The mean limit is exclusive and the maximum inclusive: with limits of 3.0 and 48, a
        // worst pixel off by 48 passes and one off by 49 fails.
        EXPECT_LT(diff.meanAbs[c], meanLimit) << "channel " << c;
        EXPECT_LE(diff.maxAbs[c], maxLimit) << "channel " << c;
    }
}

} // namespace

void EditorEndToEnd::SetUp() {
    QmlHarness::SetUp();
    setMainDispatcher(std::make_shared<QtMainDispatcher>(QCoreApplication::instance()));
    // A static local runs its initializer once in the process. The panel registry is shared too,
    // so later tests find the panels already there; the variable exists for that side effect
    // alone.
    [[maybe_unused]] static const bool registered = [] {
        registerCurvesEditorPanels(FilterPanelRegistry::shared());
        registerToolPanels(FilterPanelRegistry::shared());
        registerFilterSliderPanels(FilterPanelRegistry::shared(), nullptr);
        registerGradingPanels(FilterPanelRegistry::shared());
        registerLutPickerPanels(FilterPanelRegistry::shared(), {.store = &VelistoStore::shared()});
        return true;
    }();
    // The downloader comes first because the importer is handed a raw pointer to it; TearDown
    // destroys them the other way round.
    downloader = std::make_unique<PhotoPickerDownloader>(TelemetryService::shared(), BookmarkStore::shared(),
                                                         PhotoAssetsService());
    importer = std::make_unique<PickerControllerModel>(
        PickerControllerModel::Dependencies{.store = &VelistoStore::shared(),
                                            .library = &PhotoLibrary::shared(),
                                            .downloader = downloader.get()});
}

void EditorEndToEnd::TearDown() {
    picker.reset();
    // The window goes while the host, dashboard, toasts and traits that its properties point to
    // are still alive, so its bindings can't reach a destroyed model.
    delete root();
    // The screen's items go by deferred deletion.
    QCoreApplication::sendPostedEvents();
    // A plain sendPostedEvents() leaves deferred deletions queued while control has not returned
    // to an event loop, so they are asked for by type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QmlHarness::TearDown();
    // A borrowed pointer, cleared before its owner goes, be that the dashboard or m_hosts.
    m_host = nullptr;
    // The dashboard was built on references to the projects model and the importer, so it goes
    // before both.
    m_dashboard.reset();
    m_projects.reset();
    m_hosts.clear();
    importer.reset();
    downloader.reset();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MaskRendererRegistry::shared().removeAll();
    // Comes last, because the event processing above may still run work that needs the dispatcher.
    setMainDispatcher(nullptr);
}

std::optional<VelistoStore::MediaSelection> EditorEndToEnd::importMedium(const fs::path& file) {
    std::optional<VelistoStore::MediaSelection> selected;
    // Subscribed before the import starts, so a selection made at once is not missed. The handler
    // writes to a local by reference and so may run only while this function does.
    auto subscription = VelistoStore::shared().onSelected.subscribe(
        [&](const VelistoStore::MediaSelection& selection) { selected = selection; });
    importer->importMediaFiles({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
    // Either outcome ends the wait, so a failed import reports its message instead of using up the
    // whole of kWait. The checks are EXPECT because ASSERT does not compile in a function that
    // returns a value; the caller has to look at the optional.
    EXPECT_TRUE(waitFor([&] { return selected.has_value() || !importer->errorMessage().isEmpty(); }, kWait))
        << "the import ends";
    EXPECT_TRUE(importer->errorMessage().isEmpty()) << importer->errorMessage().toStdString();
    return selected;
}

QQuickItem* EditorEndToEnd::open(const VelistoStore::MediaSelection& selection, bool useCompactUI,
                                 const QString& screenName, const std::function<bool(QQuickItem*)>& ready) {
    // The authorization request is answered on a second thread and joined at once: the callback
    // runs off the calling thread, yet has finished when the request returns.
    auto made = EditorHost::create(
        selection, EditorHost::Dependencies{
                       .store = &VelistoStore::shared(),
                       .projectStore = &VelistoStore::shared().projectStore(),
                       .notifications = &notifications,
                       .useCompactUI = [useCompactUI] { return useCompactUI; },
                       .projectsEnabled = [] { return true; },
                       .requestAddOnlyAuthorization =
                           [](std::function<void()> answered) { std::thread(std::move(answered)).join(); },
                   });
    EXPECT_TRUE(made);
    if (!made)
        return nullptr;
    // The vector holds pointers, so a later open() that grows it leaves earlier hosts at their
    // addresses. Each host stays alive until TearDown.
    m_hosts.push_back(std::move(*made));
    m_host = m_hosts.back().get();
    if (!load("import QtQuick\nimport Velisto.UI\nimport Velisto.Projects\n"
              "AppWindow { visible: true; width: 390; height: 844; required property var h\n"
              " EditorHostPage { host: h } }",
              {{"h", QVariant::fromValue(m_hosts.back().get())},
               {"toastCenter", QVariant::fromValue(&toasts)},
               {"deviceTraits", QVariant::fromValue(&traits)}}))
        return nullptr;
    return waitForScreen(screenName, ready);
}

QQuickItem* EditorEndToEnd::openFromDashboard(const fs::path& file, bool useCompactUI,
                                              const QString& screenName,
                                              const std::function<bool(QQuickItem*)>& ready) {
    // Built in order of need, since the dashboard takes references to the projects model and the
    // importer. The host dependencies are set before the import, so they are in place when the
    // dashboard makes its editor host.
    m_projects = std::make_unique<LiveProjectsViewModel>(VelistoStore::shared());
    m_dashboard = std::make_unique<MainDashboardModel>(VelistoStore::shared(), *m_projects, *importer);
    m_dashboard->setEditorHostDependencies({
        .projectStore = &VelistoStore::shared().projectStore(),
        .notifications = &notifications,
        .useCompactUI = [useCompactUI] { return useCompactUI; },
        .projectsEnabled = [] { return true; },
        .requestAddOnlyAuthorization =
            [](std::function<void()> answered) { std::thread(std::move(answered)).join(); },
    });
    m_projects->reload();
    if (!load("import QtQuick\nimport Velisto.UI\nimport Velisto.Dashboard\n"
              "AppWindow { id: w; visible: true; width: 390; height: 844; required property var d\n"
              " MainDashboard { anchors.fill: parent; dashboard: w.d; deviceTraits: w.deviceTraits }\n"
              " EditorExitOnClose { window: w; dashboard: w.d } }",
              {{"d", QVariant::fromValue(m_dashboard.get())},
               {"toastCenter", QVariant::fromValue(&toasts)},
               {"deviceTraits", QVariant::fromValue(&traits)}}))
        return nullptr;
    if (!waitFor([&] { return findItem("tab_dashboard.add", false) != nullptr; }, kWait))
        return nullptr;
    screenshot("dashboard");
    // The selection is tested but not passed on: here the dashboard makes its own host for the
    // imported medium, and the next wait looks for that one.
    if (!importMedium(file))
        return nullptr;
    if (!waitFor([&] { return m_dashboard->editorHost() != nullptr; }, kWait))
        return nullptr;
    m_host = m_dashboard->editorHost();
    return waitForScreen(screenName, ready);
}

QQuickItem* EditorEndToEnd::waitForScreen(const QString& screenName,
                                          const std::function<bool(QQuickItem*)>& ready) {
    QQuickItem* screen = nullptr;
    if (!waitFor([&] { return (screen = findItem(screenName, false)) != nullptr; }, kWait))
        return nullptr;
    // m_host has to be set by now, since editor() goes through it. An empty `ready` counts as met;
    // otherwise it is asked about the item found above until it agrees or the time runs out.
    if (!waitFor([&] { return editor().ready() && (!ready || ready(screen)); }, kWait))
        return nullptr;
    return screen;
}

void EditorEndToEnd::importLut(const fs::path& cube) {
    bool imported = false;
    const auto connection = QObject::connect(importer.get(), &PickerControllerModel::lutImportCompleted,
                                             [&] { imported = true; });
    importer->importCubeFiles({QUrl::fromLocalFile(QString::fromStdString(cube.string()))});
    const bool ended = waitFor([&] { return imported || !importer->errorMessage().isEmpty(); }, kWait);
    // Disconnected before the asserts, which may return early: the slot writes to a local that is
    // gone after that.
    QObject::disconnect(connection);
    ASSERT_TRUE(ended) << "the LUT import ends";
    ASSERT_TRUE(importer->errorMessage().isEmpty()) << importer->errorMessage().toStdString();
}

void EditorEndToEnd::applyLut(const fs::path& cube, double intensity) {
    // An ASSERT inside importLut returns from importLut alone; this wrapper carries the stop over
    // to here.
    ASSERT_NO_FATAL_FAILURE(importLut(cube));
    auto filters = editor().renderController().filters();
    picker = std::make_unique<LutPicker>(LutPicker::Dependencies{.store = VelistoStore::shared()});
    // Gives the picker a read and a write path to the edit's LUT record. Both closures hold their
    // own copy of `filters`, as the picker is a member and lives on after this method.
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
    // The predicate also stores the match. For "warm.cube" it looks for a file stem or display
    // name of "warm"; if several fit, the last one wins.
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
    // The LUT has to be in editing before its intensity binding is taken, which the assert on
    // editingLutId() confirms.
    picker->toggleEditing(picker->value().luts[0].id);
    ASSERT_TRUE(picker->editingLutId());
    // Reads the whole slider record, changes one field and writes it back, so its bounds and
    // default stay as they were.
    Binding<SliderConfig> slider = picker->intensityBinding();
    SliderConfig config = slider.get();
    config.currentValue = intensity;
    slider.set(config);
    picker->finishEditing();
    ASSERT_EQ(picker->value().luts.size(), 1u);
    EXPECT_DOUBLE_EQ(picker->value().luts[0].intensity.currentValue, intensity);
}

// The test:: prefix is needed: unqualified, the name would find this member, which takes no
// arguments, and hide the free function.
fs::path EditorEndToEnd::writeClip() {
    return test::writeClip(makeTempDir("clip") / "clip.mp4", 320, 192, kClipFrames);
}

void EditorEndToEnd::expectGradedPhoto(const fs::path& exported, const fs::path& source) {
    EXPECT_TRUE(exported.string().starts_with(testHome().string())) << exported;
    auto written = ImageSource::open(exported);
    ASSERT_TRUE(written) << exported;
    auto exportedPixels = written->decode();
    ASSERT_TRUE(exportedPixels);
    auto original = ImageSource::open(source)->decode();
    ASSERT_TRUE(original);
    const SharedPixels originalPixels = share(std::move(*original));
    // The reference comes from the open editor's current filters, so they must still be those the
    // export used. A photo has no time, hence nullopt.
    const PixelBuffer reference = renderRGBA8(
        editor().renderController().render(Image::fromBuffer(originalPixels), std::nullopt, true));
    expectWarmerAndClose(asRGBA8(originalPixels), asRGBA8(share(std::move(*exportedPixels))), reference, 3.0,
                         48);
}

void EditorEndToEnd::expectGradedClip(const fs::path& exported, const fs::path& source) {
    EXPECT_TRUE(exported.string().starts_with(testHome().string())) << exported;
    const auto sourceInfo = probeAsset(source);
    ASSERT_TRUE(sourceInfo);
    ASSERT_EQ(sourceInfo->videoTracks.size(), 1u);
    const auto info = probeAsset(exported);
    ASSERT_TRUE(info) << exported;
    ASSERT_EQ(info->videoTracks.size(), 1u);
    const VideoTrackInfo& track = info->videoTracks.front();
    const VideoTrackInfo& sourceTrack = sourceInfo->videoTracks.front();
    // With two frames or more, the middle index frameCount / 2 is at least 1, so the frame
    // compared below is never the first.
    ASSERT_GE(sourceTrack.frameCount, 2);
    EXPECT_EQ(track.codecName, "hevc");
    EXPECT_EQ(track.frameCount, sourceTrack.frameCount);
    // Half a frame at 30 fps, about 0.017 s, so one frame too many or too few shows up.
    EXPECT_NEAR(track.duration, sourceTrack.duration, 0.5 / 30);
    EXPECT_NEAR(info->duration, sourceInfo->duration, 0.5 / 30);

    // The middle frame, at the middle of its display time.
    const double time = (sourceTrack.frameCount / 2 + 0.5) / 30.0;
    // For 8 frames the index is 4 and the time 4.5 / 30 = 0.15 s, halfway between that frame's
    // start at 0.133 s and its end at 0.167 s. Small timestamp rounding thus can't pick a
    // neighbour. The source has to run at 30 fps.
    auto sourceFrame = copyStillFrame(source, time);
    ASSERT_TRUE(sourceFrame);
    auto exportedFrame = copyStillFrame(exported, time);
    ASSERT_TRUE(exportedFrame);
    const SharedPixels sourcePixels = share(std::move(sourceFrame->image));
    const PixelBuffer reference =
        renderRGBA8(editor().renderController().render(Image::fromBuffer(sourcePixels), time, true));
    expectWarmerAndClose(asRGBA8(sourcePixels), asRGBA8(share(std::move(exportedFrame->image))), reference,
                         4.0, 48);
}

QObject* EditorEndToEnd::openQuestion() {
    // Dialogs share one object name, so the `opened` property tells which one is showing.
    for (QObject* dialog : root()->findChildren<QObject*>("confirmationDialog"))
        if (dialog->property("opened").toBool())
            return dialog;
    return nullptr;
}

void EditorEndToEnd::expectCloseAsksThenSavesAndQuits(const std::string& lutName) {
    bool quit = false;
    QObject::connect(&engine(), &QQmlEngine::quit, [&] { quit = true; });
    const auto answer = [&](int action) {
        QObject* dialog = openQuestion();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->property("title").toString(), "Do you want to keep your edits?");
        // The buttons are items of the dialog's popup item, not its children.
        auto* content = dialog->property("contentItem").value<QQuickItem*>();
        ASSERT_TRUE(content && content->parentItem());
        const QString name = QString("confirmationAction%1").arg(action);
        // A std::function, since the lambda calls itself. It goes depth first through
        // childItems(), the visual tree, where findChildren() would follow QObject parents.
        std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* item) -> QQuickItem* {
            if (item->objectName() == name)
                return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* found = find(child))
                    return found;
            return nullptr;
        };
        QQuickItem* button = find(content->parentItem());
        ASSERT_TRUE(button) << name.toStdString();
        click(button);
    };

    window()->close();
    ASSERT_TRUE(waitFor([&] { return openQuestion() != nullptr; }, kWait)) << "the editor's own question";
    waitForFrame();
    screenshot("close-asks-to-keep-edits");
    ASSERT_NO_FATAL_FAILURE(answer(2)); // Cancel
    // The dialog must be gone before the second close, or the next wait would be met by this same
    // question.
    ASSERT_TRUE(waitFor([&] { return openQuestion() == nullptr; }, kWait));
    // The editor is to stay, and there is no signal for an absence: a fixed window.
    settle(300);
    EXPECT_TRUE(m_dashboard->editorPresented());
    EXPECT_FALSE(quit) << "cancelled, the app stays";

    window()->close();
    ASSERT_TRUE(waitFor([&] { return openQuestion() != nullptr; }, kWait));
    ASSERT_NO_FATAL_FAILURE(answer(0)); // Save
    ASSERT_TRUE(waitFor([&] { return quit; }, kWait)) << "quits once the editor has gone";
    EXPECT_FALSE(m_dashboard->editorPresented());

    ProjectStore& projects = VelistoStore::shared().projectStore();
    auto index = projects.loadIndex();
    ASSERT_TRUE(index);
    // Exactly one project is expected, so the store must hold none before the test makes its edit.
    ASSERT_EQ(index->size(), 1u);
    auto file = projects.projectFileURL(index->front().id);
    ASSERT_TRUE(file);
    std::ifstream in(*file);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find(lutName), std::string::npos) << "the saved project keeps the LUT";
}

} // namespace velisto::test
