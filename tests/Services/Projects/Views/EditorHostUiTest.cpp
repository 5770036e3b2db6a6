/*
 * Drives editor hosts against the app's shared store, from creation and gallery selection through
 * the QML page and share sheet to saving a project and reopening it. The fixture's open() creates
 * a host and keeps it, loadPage() shows it in a small QML scene, and the tests then poll with
 * waitFor, because loads, saves and store answers arrive through the event loop. Hosts, the
 * dispatcher and the shared mask registry outlive single calls, so TearDown has to release them in
 * a set order.
 */
#include "Services/Projects/EditorHost.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "CoreFolder/Masks/MaskRendererRegistry.h"
#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Platform/UI/ToastCenter.h"
#include "Services/Projects/ProjectStore.h"
#include "Services/Projects/Views/EditorHostTestSupport.h"
#include "Services/Telemetry/NotificationCenter.h"
#include "support/QmlHarness.h"
#include "support/QtMessageLog.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <thread>

namespace velisto {
namespace {

namespace fs = std::filesystem;
using Medium = VSModels::PhotoPickerModel;
// The limit handed to every waitFor here; it bounds a wait that fails and is no delay in itself.
constexpr int kWait = 20000;

// A drawing of uniform coverage, as the brush canvas keeps it.
MaskBitmap drawing(int size, std::uint8_t coverage) {
    // The pixels are RGBA8, so pixel x of a row starts at byte 4 * x. Coverage sits in the red
    // byte alone, with green and blue zero and alpha full; the project test below reads that same
    // red byte back after a reopen.
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, size, size, ColorSpaceId::LinearSRGB);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = buffer->row<std::uint8_t>(y) + 4 * x;
            p[0] = coverage;
            p[1] = p[2] = 0;
            p[3] = 255;
        }
    return std::make_shared<const PixelBuffer>(std::move(*buffer));
}

// Owns the hosts for the whole test. They are held by pointer, so a reference returned by open()
// stays valid when a later open() makes the vector grow; it ends with hosts.clear().
class EditorHostUi : public test::QmlHarness {
protected:
    void SetUp() override {
        test::QmlHarness::SetUp();
        // Work posted to the main thread goes through this dispatcher and runs when Qt events are
        // processed, so it has to be in place before a test opens a host.
        setMainDispatcher(std::make_shared<QtMainDispatcher>(QCoreApplication::instance()));
        dir = test::makeTempDir("media");
    }
    void TearDown() override {
        test::QmlHarness::TearDown();
        // The harness is torn down before this, so the hosts go after it. Clearing them must come
        // before the event pass below, which runs what they posted while closing.
        hosts.clear();
        // Posted steps of the closed editors run while the dispatcher exists.
        QCoreApplication::processEvents();
        // The registry is shared by the whole process: a drawing left under an id such as "D7"
        // would still be there for the next test.
        MaskRendererRegistry::shared().removeAll();
        setMainDispatcher(nullptr);
    }

    // Writes a ramp picture of the given size under `name` and describes it as a batch medium. The
    // picker picture stays 120 by 90 whatever the size of the file, so the 900 by 600 photo of the
    // project test still has a small one.
    Medium photo(const std::string& name, int width = 120, int height = 90) {
        Medium m;
        m.id = "id-" + name;
        m.url = test::writePhoto(dir / name, test::rampBuffer(width, height));
        m.mediaType = Medium::MediaType::photo;
        m.ext = "png";
        m.photo = Image::constantColor(Color{0.6f, 0.5f, 0.4f, 1})->cropped(Rect{0, 0, 120, 90});
        return m;
    }
    Medium clip(int frames) { return test::clipMedium(dir, 160, 96, frames); }

    // Creates a host over the selection and stores it in `hosts`. The selection is taken by value,
    // so filling in a missing id leaves the caller's copy alone; a selection that comes from the
    // store with an id keeps it.
    EditorHost& open(VelistoStore::MediaSelection selection, bool compact = true) {
        if (selection.id.empty())
            selection.id = "selection";
        // The authorization stub joins its thread, so the answer has been given, on another
        // thread, by the time the stub returns. An answer that waited for the calling thread would
        // therefore never finish.
        auto host = EditorHost::create(selection, EditorHost::Dependencies{
                                                      .store = &VelistoStore::shared(),
                                                      .projectStore = &VelistoStore::shared().projectStore(),
                                                      .notifications = &notifications,
                                                      .useCompactUI = [compact] { return compact; },
                                                      .projectsEnabled = [] { return true; },
                                                      .requestAddOnlyAuthorization =
                                                          [](std::function<void()> answered) {
                                                              // The library answers on its own thread.
                                                              std::thread(std::move(answered)).join();
                                                          },
                                                  });
        EXPECT_TRUE(host) << (host ? "" : host.error().description);
        hosts.push_back(std::move(*host));
        return *hosts.back();
    }

    // Shows the host in an EditorHostPage. `slotSources` is pasted inside the page's braces, so it
    // can set any property of the page, such as the compactEditor slot. The page gets only a
    // pointer; the host still belongs to the fixture.
    QObject* loadPage(EditorHost& host, const QByteArray& slotSources = {}) {
        return load(QByteArray("import QtQuick\nimport Velisto.Projects\nItem { required property var h\n "
                               "EditorHostPage { host: h\n") +
                        slotSources + " }\n}",
                    {{"h", QVariant::fromValue(&host)}});
    }

    fs::path dir;
    NotificationCenter notifications;
    // Declared after `notifications`, whose address each host is given: members are destroyed in
    // reverse order, so the hosts would go first even without TearDown.
    std::vector<std::unique_ptr<EditorHost>> hosts;
};

TEST_F(EditorHostUi, CreationClampsTheIndexAndRefusesNoMedia) {
    // A default selection has no items, and creation reports an error instead of making an empty
    // editor.
    EXPECT_FALSE(EditorHost::create(
        {}, {.store = &VelistoStore::shared(), .projectStore = &VelistoStore::shared().projectStore()}));
    const std::vector<Medium> three{photo("a.png"), photo("b.png"), photo("c.png")};
    const struct {
        std::int64_t wanted;
        // Three items allow indexes 0 to 2: -3 is raised to 0, 7 is lowered to 2 and 1 stays. Both
        // view models must agree on the result, since each keeps an index of its own.
        int expected;
    } cases[] = {{-3, 0}, {7, 2}, {1, 1}};
    for (const auto& c : cases) {
        EditorHost& host = open({.items = three, .initialIndex = c.wanted});
        EXPECT_EQ(host.viewModel()->currentIndex(), c.expected) << c.wanted;
        EXPECT_EQ(host.videoPlayer()->currentIndex(), c.expected) << c.wanted;
    }
}

// The gallery and the media view model stay on one item: an index outside
// the list changes nothing, the same index again reloads nothing.
TEST_F(EditorHostUi, SelectionFollowsTheGalleryAndDropsRepeats) {
    EditorHost& host = open({.items = {photo("a.png"), photo("b.png"), photo("c.png")}, .initialIndex = 0});
    ViewDetailsViewModel& gallery = *host.viewModel();
    VideoControllerViewModel& media = *host.videoPlayer();
    // The first load has to be over before counting starts, or its own change of readiness could
    // be taken for a reload.
    ASSERT_TRUE(waitFor([&] { return media.ready(); }, kWait));
    QSignalSpy writes(&gallery, &ViewDetailsViewModel::currentIndexWritten);
    int reloads = 0;
    // A reload shows as `ready` changing to false, so only that direction is counted; the later
    // change back to true is the end of the same load. The subscription is kept in a local so that
    // it lasts for the rest of the test.
    const Subscription readiness = media.onChange([&](VideoControllerProperty property) {
        if (property == VideoControllerProperty::ready && !media.ready())
            ++reloads;
    });

    // Index 3 is one past the last of three items, the nearest value that must be refused.
    gallery.select(3);
    EXPECT_EQ(writes.count(), 0);
    EXPECT_EQ(gallery.currentIndex(), 0);
    gallery.select(0);
    EXPECT_EQ(writes.count(), 1) << "the same index is written again";
    EXPECT_EQ(reloads, 0) << "but the media view model reloads nothing";
    // Both checks follow without a wait: the media view model has moved to the new item and
    // dropped its readiness by the time select() returns. Only becoming ready again takes time.
    gallery.select(2);
    EXPECT_EQ(media.currentIndex(), 2);
    EXPECT_EQ(reloads, 1);
    ASSERT_TRUE(waitFor([&] { return media.ready(); }, kWait));
}

// The screen choice, the placeholders naming the screens, the share sheet
// opened and closed, and a share after close doing nothing.
TEST_F(EditorHostUi, PageShowsThePlaceholdersAndTheShareSheet) {
    EditorHost& host = open({.items = {photo("IMG_0001.png")}});
    EXPECT_EQ(host.screenName(), "Compact Editor");
    ASSERT_TRUE(loadPage(host));
    // Waits for `opened` and not just for the object, so that the screenshot and the clicks below
    // meet a page that has finished opening.
    ASSERT_TRUE(waitFor([&] { return findObject("editorHost")->property("opened").toBool(); }, kWait));
    ASSERT_TRUE(findItem("compactEditorPlaceholder"));
    EXPECT_EQ(findItem("editorScreenName")->property("text").toString(), "Compact Editor");
    EXPECT_TRUE(findItem("editorMedium_IMG_0001.png"));
    screenshot("editor-host-compact");

    const auto exported = test::writePhoto(dir / "export.jpg", test::rampBuffer(16, 16));
    // A shared URL is presented before send() returns, hence the plain assertion; only the sheet
    // in the scene needs a wait.
    VelistoStore::shared().shareURL.send(exported);
    ASSERT_TRUE(host.sharePresented());
    ASSERT_TRUE(waitFor([&] { return findObject("shareSheet")->property("opened").toBool(); }, kWait));
    EXPECT_EQ(host.shareService()->fileName(), "export.jpg");
    screenshot("editor-host-share");
    host.dismissShare();
    // The sheet must be out of sight before the next share, or the wait for `opened` further down
    // could be met by the sheet of the first one.
    ASSERT_TRUE(waitFor([&] { return !findObject("shareSheet")->property("visible").toBool(); }, kWait));

    // A video shared after the library's answer, which comes on another thread.
    VelistoStore::shared().onShareVideo.send(exported);
    ASSERT_TRUE(waitFor([&] { return host.sharePresented(); }, kWait));
    ASSERT_TRUE(waitFor([&] { return findObject("shareSheet")->property("opened").toBool(); }, kWait));
    host.dismissShare();
    ASSERT_TRUE(waitFor([&] { return !findObject("shareSheet")->property("visible").toBool(); }, kWait));

    click("editorBackButton");
    // The host stops being presented at once with the click, while the page takes until the next
    // wait to disappear. Both shares are sent only after that.
    EXPECT_FALSE(host.presented());
    ASSERT_TRUE(waitFor([&] { return !findObject("editorHost")->property("visible").toBool(); }, kWait));
    VelistoStore::shared().shareURL.send(exported);
    VelistoStore::shared().onShareVideo.send(exported);
    // Nothing is to run, and there is no signal for an absence: a fixed window.
    settle(200);
    EXPECT_FALSE(host.sharePresented()) << "nothing runs after close";
}

// Quitting with an editor open: the host goes before its page, which then
// reads nothing of it.
TEST_F(EditorHostUi, AHostGoneBeforeItsPageLeavesNoTypeErrors) {
    EditorHost& host = open({.items = {photo("a.png")}});
    ASSERT_TRUE(loadPage(host));
    ASSERT_TRUE(waitFor([&] { return findObject("editorHost")->property("opened").toBool(); }, kWait));
    // Started once the page is open, so that it holds only messages logged from the host's
    // destruction on.
    test::QtMessageLog log;
    // Destroys the host while the page is still loaded. `host` dangles from here on and must not
    // be used again.
    hosts.clear();
    // A fault would be logged as the bindings run; no signal says none is coming.
    settle(200);
    EXPECT_EQ(log.matching({"TypeError", "ReferenceError", "Unable to assign"}), std::vector<std::string>{});
}

TEST_F(EditorHostUi, TheClassicScreen) {
    // The false makes useCompactUI answer no, which selects the other screen.
    EditorHost& classic = open({.items = {photo("a.png")}}, false);
    EXPECT_EQ(classic.screenName(), "Classic Editor");
    ASSERT_TRUE(loadPage(classic));
    // The false argument goes with lookups where the item may be absent, here while polling and
    // below where absence is the expected result.
    ASSERT_TRUE(waitFor([&] { return findItem("classicEditorPlaceholder", false) != nullptr; }, kWait));
    ASSERT_TRUE(waitFor([&] { return findObject("editorHost")->property("opened").toBool(); }, kWait));
    EXPECT_FALSE(findItem("compactEditorPlaceholder", false));
    screenshot("editor-host-classic");
}

// The editor opens only once whatever else the window shows has closed, and
// leaves nothing behind it when it closes.
TEST_F(EditorHostUi, OpensAfterTheOtherPresentationsHaveClosed) {
    EditorHost& host = open({.items = {photo("a.png")}});
    ToastCenter toasts;
    DeviceTraits traits{DeviceTraits::Idiom::Phone, false};
    // `shownTogether` is only ever set to true, by the page's own visibility handler. One moment
    // of overlap with the sheet is thus recorded for good, where polling from the test could miss
    // it.
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.UI
import Velisto.Projects
AppWindow {
    id: root
    visible: true
    required property var h
    property bool settingsShown: true
    property bool editorShown: false
    property bool shownTogether: false
    BottomSheet {
        id: settings
        objectName: "settingsSheet"
        presented: root.settingsShown
        onDismissRequested: root.settingsShown = false
    }
    Loader {
        active: root.editorShown
        sourceComponent: Component {
            EditorHostPage {
                host: root.h
                onVisibleChanged: if (visible && settings.visible) root.shownTogether = true
            }
        }
    }
})",
                     {{"h", QVariant::fromValue(&host)},
                      {"toastCenter", QVariant::fromValue(&toasts)},
                      {"deviceTraits", QVariant::fromValue(&traits)}}));
    ASSERT_TRUE(waitFor([&] { return findObject("settingsSheet")->property("opened").toBool(); }, kWait));

    // The Loader creates the page only now, while the settings sheet is fully open, so the page
    // has something to wait for.
    root()->setProperty("editorShown", true);
    ASSERT_TRUE(waitFor([&] {
        // The page may not exist yet on the first polls, hence the null check before its property
        // is read.
        const QObject* page = findObject("editorHost");
        return page && page->property("opened").toBool();
    }, kWait));
    EXPECT_FALSE(root()->property("shownTogether").toBool()) << "the sheet closes before the editor shows";
    // The test never writes this property. It turns false only through the sheet's
    // onDismissRequested, so the sheet was asked to close and was not merely hidden.
    EXPECT_FALSE(root()->property("settingsShown").toBool());
    screenshot("editor-host-after-sheet");

    click("editorBackButton");
    ASSERT_TRUE(waitFor([&] { return !findObject("editorHost")->property("visible").toBool(); }, kWait));
    // An entry left on the stack would mean a presentation that has not let go of the window, even
    // with the page invisible.
    EXPECT_EQ(root()->property("presentationStack").value<QObject*>()->property("count").toInt(), 0)
        << "nothing is left over the screen";
    screenshot("editor-host-closed");
}

// A filled slot shows its screen, which receives the host.
TEST_F(EditorHostUi, AFilledSlotShowsItsScreen) {
    EditorHost& compact = open({.items = {photo("b.png")}}, true);
    // The slot's component declares `property var host` without a value, so a match below can only
    // come from the page having filled it in.
    ASSERT_TRUE(loadPage(compact, "compactEditor: Component { Rectangle { objectName: \"compactScreen\"; "
                                  "property var host; color: \"darkslategray\" } }"));
    ASSERT_TRUE(waitFor([&] { return findItem("compactScreen", false) != nullptr; }, kWait));
    // Compares addresses: the screen must get this very host. The placeholder must give way as
    // well, and not sit beside the screen.
    EXPECT_EQ(findItem("compactScreen")->property("host").value<QObject*>(), &compact);
    EXPECT_FALSE(findItem("compactEditorPlaceholder", false));
}

// End to end: a photo edit with a drawn mask and a switched-off filter is
// saved through the host, listed by the store, reopened through the store's
// selection and a new host, and restored equal, mask pixels included; its
// preview is graded and at most 512 pixels.
TEST_F(EditorHostUi, APhotoProjectIsSavedListedAndReopened) {
    VelistoStore& store = VelistoStore::shared();
    EditorHost& first = open({.items = {photo("IMG_0001.png", 900, 600)}});
    VideoControllerViewModel& vm = *first.videoPlayer();
    ASSERT_TRUE(waitFor([&] { return vm.ready(); }, kWait));
    RenderController& controller = vm.renderController();
    controller.filters()->modify(FilterProperty::exposure, [](FilterSliderConfig& record) {
        record.value.get<SliderConfig>()->currentValue = 0.8;
    });
    // The filter's value is derived from the slider's 0.8 and need not equal it, so the derived
    // number is noted here and compared after the reopen.
    const double exposure =
        controller.filters()->get(FilterProperty::exposure).value.sliderValue().filterValue();
    controller.filters()->setDisabled({EditorFilterTypes::saturation});
    // The layer carries only the id "D7"; its pixels are registered apart, under the same id, on
    // the next line. Saving has to bring both along for the mask to come back.
    controller.maskLayersRender().addNewMaskLayer(MaskType{DrawMaskData{"D7"}});
    controller.maskRendererRegistry().restoreRenderers({{"D7", drawing(24, 150)}});

    // Two layers of result: the optional tells whether the callback has run, the Expected inside
    // it whether the save succeeded.
    std::optional<Expected<void>> saved;
    first.projects().saveProject(vm, [&](Expected<void> result) { saved = std::move(result); });
    ASSERT_TRUE(waitFor([&] { return saved.has_value(); }, kWait));
    ASSERT_TRUE(*saved);
    first.projects().enqueueGradedPreviewRender(vm);
    // The preview is rendered by a task after the save, so its URL is asked for only once that
    // task has finished.
    ASSERT_TRUE(waitFor([&] { return vm.currentSaveTask->isFinished(); }, kWait));
    // Copied out before the host is closed, to be compared with the project the second host
    // reports.
    const std::string id = first.projects().currentProject()->id;
    const auto preview = store.projectStore().previewURL(id);
    ASSERT_TRUE(preview);
    first.close();

    bool listed = false;
    store.loadProjects([&] { listed = true; });
    ASSERT_TRUE(waitFor([&] { return listed; }, kWait));
    ASSERT_EQ(store.loadedProjects().value().size(), 1u);
    const ProjectIndexEntry entry = store.loadedProjects().value()[0].project;
    // The project took its name from the photo's file name, without the extension.
    EXPECT_EQ(entry.name, "IMG_0001");

    // Drops the drawing still held in memory. Without this the mask check at the end would pass on
    // the old pixels even if none had been saved.
    MaskRendererRegistry::shared().removeAll();
    std::optional<VelistoStore::MediaSelection> selection;
    // Subscribed before openProject() so that the selection cannot be sent unheard.
    const Subscription selected =
        store.onSelected.subscribe([&](const VelistoStore::MediaSelection& s) { selection = s; });
    store.openProject(entry);
    ASSERT_TRUE(waitFor([&] { return selection.has_value(); }, kWait));
    ASSERT_TRUE(selection->project);
    EditorHost& reopened = open(*selection);
    VideoControllerViewModel& back = *reopened.videoPlayer();
    // Both conditions count: the project id alone may be set while filters and masks are still
    // being restored.
    ASSERT_TRUE(
        waitFor([&] { return back.currentProject == id && !reopened.projects().isRestoring(); }, kWait));
    const RenderController& restored = back.renderController();
    EXPECT_DOUBLE_EQ(restored.filters()->get(FilterProperty::exposure).value.sliderValue().filterValue(),
                     exposure);
    EXPECT_TRUE(restored.filters()->disabled().contains(EditorFilterTypes::saturation));
    ASSERT_EQ(restored.maskLayersRender().maskLayers().size(), 1u);
    const auto images =
        MaskRendererRegistry::shared().drawMaskImages(restored.maskLayersRender().maskLayers());
    ASSERT_TRUE(images.contains("D7") && images.at("D7"));
    // Pixel (12, 12) lies inside the 24 by 24 drawing; its red byte is at 4 * 12 = 48 in row 12
    // and must hold the coverage of 150 drawn before the save.
    EXPECT_EQ(images.at("D7")->row<std::uint8_t>(12)[4 * 12], 150);
    EXPECT_EQ(reopened.projects().currentProject()->id, id);
}

// A video saved at 12.5 s reopens there through the host: the host's rewind
// of the new player does not undo the restore.
TEST_F(EditorHostUi, AVideoProjectReopensAtItsPlayhead) {
    // One medium serves both hosts, so the project reopens over the same file it was saved from.
    const Medium video = clip(420);
    EditorHost& first = open({.items = {video}});
    VideoControllerViewModel& vm = *first.videoPlayer();
    ASSERT_TRUE(waitFor([&] { return vm.ready(); }, kWait));
    bool sought = false;
    // An exact seek, since a tolerant one may stop at a nearby frame and the saved time would no
    // longer be 12.5.
    vm.videoPlayer()->seek(12.5, SeekTolerance::exact(), [&](bool) { sought = true; });
    ASSERT_TRUE(waitFor([&] { return sought; }, kWait));
    std::optional<Expected<void>> saved;
    first.projects().saveProject(vm, [&](Expected<void> result) { saved = std::move(result); });
    ASSERT_TRUE(waitFor([&] { return saved.has_value(); }, kWait));
    ASSERT_TRUE(*saved);
    // A copy, because the first host is closed before the project is used again.
    const SavedProjectValue project = *first.projects().currentProject();
    first.close();

    // Hands the project straight to a new host, leaving out the store's list and selection, which
    // the photo test goes through.
    EditorHost& reopened = open({.items = {video}, .initialIndex = 0, .project = project});
    VideoControllerViewModel& back = *reopened.videoPlayer();
    ASSERT_TRUE(waitFor(
        [&] { return back.ready() && back.currentProject && !reopened.projects().isRestoring(); }, kWait));
    ASSERT_TRUE(back.videoPlayer());
    // A rewind arriving after the restore would leave the time near 0, far outside the 0.05
    // allowed here.
    EXPECT_NEAR(back.videoPlayer()->currentTime(), 12.5, 0.05);
}

} // namespace
} // namespace velisto
