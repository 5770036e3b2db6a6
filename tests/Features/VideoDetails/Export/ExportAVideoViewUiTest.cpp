/*
 * Exercises the video export sheet end to end: real clips and photos are written to a temporary
 * folder, loaded into an editor, handed to a sheet model and shown in a small QML host window. A
 * fixture builds that chain in a fixed order, editor, then sheet model, then window, and takes it
 * down from the window end. The tests act through clicks on named items or through calls on the
 * model, then wait on view states such as "export", "loading" and "done". They check captions,
 * exported files, the export count, the review prompt, the lifetimes of models against their
 * views, and the fades.
 */
#include "Features/VideoDetails/Export/ExportVideoSheetModel.h"
#include "Features/VideoDetails/Export/MediaExportSheets.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "CoreFolder/Preview/Views/VideoPlayerPageModel.h"
#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/IdleInhibitor.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Platform/UI/ReviewPrompt.h"
#include "Platform/UI/ToastCenter.h"
#include "Services/Telemetry/ReviewManager.h"
#include "TuCommon/AppFolders.h"
#include "support/QmlHarness.h"
#include "support/RecordingTelemetryProvider.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <algorithm>

namespace velisto {
namespace {

using Medium = VSModels::PhotoPickerModel;

// The host the editor screens will be: a window presenting the sheet.
constexpr const char* kSheetHost = R"(
import QtQuick
import Velisto.UI
import Velisto.Export
AppWindow {
    id: host
    visible: true
    property var sheetModel
    property bool showingSheet: true
    ExportAVideoView {
        objectName: "sheet"
        model: host.sheetModel
        deviceTraits: host.deviceTraits
        presented: host.showingSheet
        onDismissRequested: host.showingSheet = false
    }
}
)";

// Holds the services, the editor and the sheet model for one test. The sheet's dependencies and
// the window's properties are plain pointers into this object, so the members must outlive both
// the sheet and the loaded page.
class ExportAVideoViewUi : public test::QmlHarness {
protected:
    // The dispatcher is built on QCoreApplication::instance(), so the harness's own set-up comes
    // first. It is then registered as the main dispatcher before an editor or sheet is made.
    void SetUp() override {
        QmlHarness::SetUp();
        dispatcher = std::make_shared<QtMainDispatcher>(QCoreApplication::instance());
        setMainDispatcher(dispatcher);
    }
    // The harness goes down ahead of the models that its page was given as raw pointers. The sheet
    // goes before the editor it was built on, and the registered dispatcher is cleared last, when
    // neither model is left in the fixture.
    void TearDown() override {
        QmlHarness::TearDown();
        sheet.reset();
        editor.reset();
        setMainDispatcher(nullptr);
    }

    // The id is also the file name, so two photos of one test need different ids or the second
    // overwrites the first.
    Medium photo(const std::string& id) {
        Medium m;
        m.id = id;
        m.url = test::writePhoto(dir / (id + ".jpg"), test::solidBuffer(120, 90, 180, 90, 60));
        m.mediaType = Medium::MediaType::photo;
        m.ext = "jpg";
        return m;
    }
    // A clip small enough to encode quickly. As with photos, the id names the file, and a test may
    // write another clip over it afterwards, as the fade test does to get a longer run.
    Medium video(const std::string& id) {
        Medium m;
        m.id = id;
        m.url = test::writeClip(dir / (id + ".mp4"), 96, 64, 8);
        m.mediaType = Medium::MediaType::video;
        m.ext = "mp4";
        return m;
    }
    // Builds the editor on the first medium and waits until it is ready. A failed ASSERT here
    // returns from this helper alone and the test body goes on, which is why callers look at
    // HasFatalFailure() next.
    void openEditor(std::vector<Medium> media) {
        VideoControllerDependencies deps;
        deps.dispatcher = dispatcher.get();
        editor = VideoControllerViewModel::create(std::move(media), 0, std::move(deps));
        editor->selectInput(0, true);
        ASSERT_TRUE(waitFor([&] { return editor->ready(); }, 20000));
    }
    // Makes the model, shows it in the host window and returns once the sheet reports itself
    // opened, so that a click that follows meets a sheet that is in place.
    void openSheet(std::vector<Medium> media) {
        makeSheet(std::move(media));
        ASSERT_FALSE(HasFatalFailure());
        // The page gets bare pointers to the sheet model, the toasts and the traits. All three are
        // fixture members, so they are still there when the harness takes the page down.
        ASSERT_TRUE(load(kSheetHost, {{"sheetModel", QVariant::fromValue(sheet.get())},
                                      {"toastCenter", QVariant::fromValue(&toasts)},
                                      {"deviceTraits", QVariant::fromValue(&traits)}}));
        ASSERT_TRUE(waitFor([&] { return findObject("sheet")->property("opened").toBool(); }));
    }
    // The sheet's model for an editor of `media`, not yet shown.
    void makeSheet(std::vector<Medium> media) {
        openEditor(std::move(media));
        // Without this check a failed editor would still be passed to the sheet model below.
        ASSERT_FALSE(HasFatalFailure());
        ExportVideoSheetModel::Dependencies sheetDeps;
        sheetDeps.engine.userDefaults = &defaults;
        sheetDeps.engine.telemetry = &telemetry;
        sheetDeps.engine.dispatcher = dispatcher.get();
        sheetDeps.engine.photoAssets = &photoAssets;
        // The machine's desktop is left alone.
        sheetDeps.engine.keepAwake = [] { return std::shared_ptr<void>(); };
        sheetDeps.reviewPrompt = &review;
        // The build number that the review logic records. The tests compare the stored last
        // version with this same "42".
        sheetDeps.bundleVersion = "42";
        // Sharing is recorded in a list instead of reaching the platform, so a test can compare
        // the path it was given.
        sheetDeps.shareExport = [this](const std::filesystem::path& file) { shared.push_back(file); };
        sheet = std::make_unique<ExportVideoSheetModel>(editor, std::move(sheetDeps));
        // Quick encodes for the tests.
        VideoExportSettings settings = sheet->engine().exportSettings();
        // The settings are taken as a copy, changed and set back as a whole, which leaves the
        // other defaults, such as the resolution and the bit rate, as the engine chose them.
        settings.codec = ExportConfig::Codec::h264;
        sheet->engine().setExportSettings(settings);
    }
    bool rootProperty(const char* name) { return root()->property(name).toBool(); }
    // Looks for the item inside one page. Names such as "sheetHeaderClose" occur on both the share
    // page and the still page, so a search of the whole window could return the wrong page's
    // button.
    QQuickItem* inPage(const QString& page, const QString& name) {
        return findItem(page)->findChild<QQuickItem*>(name);
    }
    // A key that has not been written yet reads as 0, so a test can ask before the first export.
    std::int64_t exportCount() {
        return defaults.value<std::int64_t>(ReviewManager::exportCountKey).value_or(0);
    }
    // Counts the review requests: each one presents the prompt, which the test dismisses.
    int reviewRequests() {
        if (review.presented()) {
            ++m_reviewRequests;
            review.dismiss();
        }
        return m_reviewRequests;
    }
    int m_reviewRequests = 0;

    // Members are destroyed in reverse order of declaration, so the sheet goes before the editor,
    // and the services and the dispatcher they point to go after both. Keep the dispatcher and
    // services above the models.
    std::shared_ptr<QtMainDispatcher> dispatcher;
    std::filesystem::path dir = test::makeTempDir("video-sheet");
    DefaultsStore defaults{std::filesystem::path{}};
    std::shared_ptr<RecordingTelemetryProvider> recorder = std::make_shared<RecordingTelemetryProvider>();
    // One recorder stands in all three provider lists, so a flag that a test sets on it is the one
    // the review logic meets.
    TelemetryService telemetry{{recorder}, {recorder}, {recorder}};
    // Declared ahead of the assets service, which is constructed from it.
    PhotoLibrary library{test::makeTempDir("library")};
    PhotoAssetsService photoAssets{library};
    // The callback for opening a link reports success without opening anything.
    ReviewPrompt review{[](const QUrl&) { return true; }};
    ToastCenter toasts;
    DeviceTraits traits{DeviceTraits::Idiom::Phone, false};
    std::shared_ptr<VideoControllerViewModel> editor;
    std::unique_ptr<ExportVideoSheetModel> sheet;
    std::vector<std::filesystem::path> shared;
};

// Walks the whole sheet with two videos and a photo. The photo appears among the three previews
// but is left out of the video export, so the results number two.
TEST_F(ExportAVideoViewUi, MenuSettingsAndTheExportOfTwoVideosAndAPhoto) {
    openSheet({video("first"), photo("still"), video("second")});
    // The strip can hold three entries while their pictures are still being drawn. Both conditions
    // are needed for the screenshot to show finished previews.
    ASSERT_TRUE(
        waitFor([&] { return sheet->batch()->count() == 3 && !sheet->batch()->isRendering(); }, 20000));
    waitForStill();
    screenshot("video-export-menu");

    click("exportVideoTile");
    ASSERT_TRUE(waitFor([&] { return sheet->viewState() == "export"; }));
    EXPECT_TRUE(findItem("exportBatchPreviews")->isVisible());
    EXPECT_TRUE(findItem("exportResolution")->isVisible());
    EXPECT_TRUE(findItem("exportBitRateSection")->isVisible());
    EXPECT_FALSE(findItem("exportCustomBitRate")->isVisible());
    // H.264 is the codec that makeSheet() chose, while the 16 Mbps caption comes from the settings
    // it left alone.
    EXPECT_EQ(findItem("exportCodecTitle")->property("text").toString(), "H.264");
    EXPECT_EQ(findItem("exportBitRateCaption")->property("text").toString(), "16 Mbps target");

    // The resolution menu's five entries; the closed menu names the chosen one.
    EXPECT_EQ(sheet->resolutionTitles(), (QStringList{"Original", "480p", "720p", "HD", "4K"}));
    EXPECT_EQ(findItem("exportResolutionTitle")->property("text").toString(), "Original");
    // Indexes count from 0 in the list above, so 2 is "720p". The index goes back to 0,
    // "Original", before the export below.
    sheet->setResolutionIndex(2);
    EXPECT_EQ(findItem("exportResolutionTitle")->property("text").toString(), "720p");
    sheet->setResolutionIndex(0);

    // Custom: the field appears; typing clamps and the caption follows.
    sheet->selectBitRate(4);
    ASSERT_TRUE(waitFor([&] { return findItem("exportCustomBitRate")->isVisible(); }));
    EXPECT_EQ(findItem("exportCustomBitRateField")->property("text").toString(), "35");
    // Input above the upper limit is brought down to it: 150 becomes 100 in both the field and the
    // caption. An input of 0 is accepted and stands for the encoder's own rate, so it has a
    // caption without a number.
    sheet->setCustomBitRateInput("150");
    EXPECT_EQ(findItem("exportCustomBitRateField")->property("text").toString(), "100");
    EXPECT_EQ(findItem("exportBitRateCaption")->property("text").toString(), "100 Mbps target");
    sheet->setCustomBitRateInput("0");
    EXPECT_EQ(findItem("exportBitRateCaption")->property("text").toString(),
              "Using encoder default bit rate");
    sheet->setCustomBitRateInput("50");
    EXPECT_EQ(findItem("exportBitRateCaption")->property("text").toString(), "50 Mbps target");

    // ProRes: MOV only, no bit rate; back to H.264 keeps MOV.
    sheet->setCodecIndex(3);
    ASSERT_TRUE(waitFor([&] { return !findItem("exportBitRateSection")->isVisible(); }));
    EXPECT_EQ(sheet->fileTypeTitles(), QStringList{"MOV"});
    EXPECT_EQ(findItem("exportCodecTitle")->property("text").toString(), "PRORES 4444");
    sheet->setCodecIndex(1);
    EXPECT_EQ(sheet->fileTypeTitles(), (QStringList{"MP4", "MOV"}));
    // The ProRes choice moved the file type to MOV. H.264 allows MP4 as well, but going back does
    // not undo the move, because MOV is still a valid choice.
    EXPECT_EQ(sheet->engine().exportSettings().fileType, ExportConfig::FileTypes::mov);
    EXPECT_TRUE(waitFor([&] { return findItem("exportBitRateSection")->isVisible(); }));
    // The chosen segment of Format shows as chosen; a tap on the other one switches.
    EXPECT_TRUE(findItem("exportFileTypeMOV")->property("checked").toBool());
    // The sheet grows to the page first; tap once it stands still.
    QQuickItem* mp4 = findItem("exportFileTypeMP4");
    // A value that the item's position is not expected to have, so the first poll counts as a
    // move.
    double lastY = -1;
    int stillPolls = 0;
    ASSERT_TRUE(waitFor([&] {
        const double y = mp4->mapToScene({0, 0}).y();
        // std::exchange returns the previous position and stores the new one in a single step.
        // With positions 400, 380, 380 the counter goes 0, 0, 1, and another move sets it back to
        // 0. Ten equal polls in a row are needed before the click, since a click aimed at a moving
        // item could land beside it.
        stillPolls = y == std::exchange(lastY, y) ? stillPolls + 1 : 0;
        return stillPolls >= 10;
    }));
    click("exportFileTypeMP4");
    EXPECT_EQ(sheet->engine().exportSettings().fileType, ExportConfig::FileTypes::mp4);
    EXPECT_TRUE(findItem("exportFileTypeMP4")->property("checked").toBool());
    EXPECT_FALSE(findItem("exportFileTypeMOV")->property("checked").toBool());
    waitForStill();
    screenshot("video-export-settings");

    // The page is taller than the window: scroll to its end.
    QQuickItem* scroll = findItem("exportVideoSheetScroll");
    // The greatest scroll offset is the content height less the visible height: 900 of content in
    // a view of 600 gives 300. The export button has to be in view to be clicked.
    scroll->setProperty("contentY", scroll->property("contentHeight").toDouble() - scroll->height());
    waitForStill();
    click("exportButton");
    // A short run may already be over when this poll looks, so waiting for "loading" itself could
    // miss it. The branch below therefore runs only if the progress page is still up.
    ASSERT_TRUE(waitFor([&] { return sheet->viewState() != "export"; }));
    if (sheet->viewState() == "loading") {
        // The frames done show under the bar while the video encodes.
        EXPECT_TRUE(waitFor([&] {
            // The run may end during this wait. Leaving "loading" counts as success, otherwise a
            // fast machine would fail the test.
            return sheet->viewState() != "loading" ||
                   findItem("exportFrameProgress")->property("text").toString().startsWith("Frame ");
        }));
        // The page as it stands once its fade-in is over.
        waitFor([&] { return !findObject("exportVideoPageFade")->property("running").toBool(); });
        screenshot("video-export-progress");
    }
    // The sheet's own error title is added to the failure message, so a failed encode can be told
    // from a slow one.
    ASSERT_TRUE(waitFor([&] { return sheet->viewState() == "done"; }, 30000))
        << sheet->errorTitle().toStdString();
    ASSERT_EQ(sheet->resultPlayers().size(), 2);
    EXPECT_EQ(inPage("exportSharePage", "exportCountText")->property("text").toString(), "2 videos exported");
    EXPECT_EQ(findItem("exportedVideoPages")->property("count").toInt(), 2);
    EXPECT_TRUE(findItem("exportedVideosIndicator")->isVisible());
    // The list of pointers is kept to compare identities later. Equal counts alone would not
    // reveal that the players had been replaced.
    const QList<QObject*> players = sheet->resultPlayers();
    // No player is to be made again, and there is no signal for an absence: a fixed window.
    settle(600);
    EXPECT_EQ(sheet->resultPlayers(), players) << "one player per file, not per redraw";
    screenshot("video-export-share");

    // Counted, and the review asked for once for this build.
    EXPECT_EQ(exportCount(), 1);
    EXPECT_EQ(reviewRequests(), 1);
    EXPECT_EQ(defaults.value<std::string>(ReviewManager::lastVersionKey), "42");

    // A second run in the same build counts but does not ask again.
    const auto firstFiles = sheet->engine().exportedURLs();
    sheet->showSettings();
    sheet->startVideoExport();
    ASSERT_TRUE(waitFor([&] { return sheet->viewState() == "done"; }, 30000));
    for (const auto& file : firstFiles)
        EXPECT_FALSE(std::filesystem::exists(file)) << "the second start removes the first files";
    EXPECT_EQ(exportCount(), 2);
    EXPECT_EQ(reviewRequests(), 1);

    const auto files = sheet->engine().exportedURLs();
    // Closing the sheet is what removes the exported files, so their paths are copied just before
    // the click and looked up on disk after it.
    click(inPage("exportSharePage", "sheetHeaderClose"));
    ASSERT_TRUE(waitFor([&] { return !rootProperty("showingSheet"); }));
    for (const auto& file : files)
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(editor->currentIndex(), 0);
}

TEST_F(ExportAVideoViewUi, TheStillPageNeitherCountsNorAsksAndTheFlagSkipsTheReview) {
    // Set before the sheet exists, so the flag is already on whenever the model first asks for it.
    recorder->setBool(std::string(ReviewManager::reviewFlagKey), true);
    openSheet({video("only")});
    click("exportStillTile");
    ASSERT_TRUE(waitFor([&] { return sheet->viewState() == "stillImage"; }, 20000))
        << sheet->errorTitle().toStdString();
    // The title carries the position of the frame, which is the start of the clip here because the
    // test has not moved the editor.
    EXPECT_EQ(inPage("exportStillPage", "sheetHeaderTitle")->property("text").toString(),
              "Still Image @ 00:00");
    EXPECT_TRUE(sheet->hasStillPreview());
    waitForStill();
    screenshot("video-export-still");
    EXPECT_EQ(exportCount(), 0);
    // Dereferencing is allowed because the wait above proved that a still was made. The path is
    // copied, as closing the sheet deletes the file and the check after that needs the name.
    const auto still = *sheet->engine().savedURL();
    click("actionShareButton");
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0], still);

    // With the remote flag on, a finished video run counts but asks nothing here.
    click(inPage("exportStillPage", "sheetHeaderClose"));
    ASSERT_TRUE(waitFor([&] { return !rootProperty("showingSheet"); }));
    EXPECT_FALSE(std::filesystem::exists(still));
    // The run is started on the model while the sheet is hidden. The export and its counting do
    // not depend on the view being shown.
    sheet->startVideoExport();
    ASSERT_TRUE(waitFor([&] { return sheet->viewState() == "done"; }, 30000));
    EXPECT_EQ(exportCount(), 1);
    EXPECT_EQ(reviewRequests(), 0);
}

// The share page's player goes after its page: closing the page (the run
// left for the menu) lets the player's items go before the player itself,
// which is stopped at once and deleted on a later turn.
TEST_F(ExportAVideoViewUi, AResultPlayerOutlivesItsPageAndStopsAtOnce) {
    openSheet({video("only")});
    sheet->startVideoExport();
    ASSERT_TRUE(waitFor([&] { return sheet->viewState() == "done"; }, 30000));
    ASSERT_EQ(sheet->resultPlayers().size(), 1);
    auto* player = qobject_cast<VideoPlayerPageModel*>(sheet->resultPlayers().front());
    ASSERT_TRUE(player);
    ASSERT_TRUE(waitFor([&] { return player->ready(); }, 10000));
    // A QPointer turns null when the item is deleted, which is how the handler below can tell
    // whether the page was already gone.
    QPointer<QQuickItem> page = findItem("exportedVideoPage0");
    ASSERT_TRUE(page);
    // Playback is started first, as "stopped at once" would prove nothing about a player that was
    // standing still.
    player->togglePlayPause();
    ASSERT_TRUE(player->playing());

    bool pageGoneFirst = false;
    bool destroyed = false;
    // The order of the two deletions can be seen only at the moment the player goes, so the
    // handler records it there and the checks run afterwards.
    QObject::connect(player, &QObject::destroyed, [&] {
        destroyed = true;
        pageGoneFirst = page.isNull();
    });
    sheet->showMenu();
    // The list empties in the same turn as showMenu(), but the player object lives on for a later
    // turn. That is why the pointer can still be asked whether it is playing.
    EXPECT_TRUE(sheet->resultPlayers().isEmpty());
    EXPECT_FALSE(destroyed) << "deleted while its page may still be bound to it";
    EXPECT_FALSE(player->playing()) << "stopped at once";
    ASSERT_TRUE(waitFor([&] { return destroyed; }));
    EXPECT_TRUE(pageGoneFirst);
}

// The editor screens' presentation of the sheet: the models of a closed
// sheet go after its items, on a later turn.
constexpr const char* kExportsHost = R"(
import QtQuick
import Velisto.UI
import Velisto.Export
AppWindow {
    id: host
    visible: true
    property var exports
    property bool showingSheet: true
    MediaExportSheetsView {
        exports: host.exports
        deviceTraits: host.deviceTraits
        presented: host.showingSheet
        onDismissRequested: host.showingSheet = false
    }
}
)";

// Uses MediaExportSheets, which makes the sheet model itself in open(). The fixture's own sheet
// stays empty in this test.
TEST_F(ExportAVideoViewUi, AClosedSheetsModelGoesAfterTheSheet) {
    openEditor({video("only")});
    MediaExportSheets exports(nullptr);
    exports.open(editor);
    ASSERT_TRUE(exports.video());
    ASSERT_TRUE(load(kExportsHost, {{"exports", QVariant::fromValue(&exports)},
                                    {"toastCenter", QVariant::fromValue(&toasts)},
                                    {"deviceTraits", QVariant::fromValue(&traits)}}));
    ASSERT_TRUE(waitFor([&] { return findObject("exportVideoSheet")->property("opened").toBool(); }));
    // Taken while the sheet is open, so that it becomes null exactly when the QML object is
    // deleted.
    QPointer<QObject> view = findObject("exportVideoSheet");

    bool viewGoneFirst = false;
    bool destroyed = false;
    QObject::connect(exports.video(), &QObject::destroyed, [&] {
        destroyed = true;
        viewGoneFirst = view.isNull();
    });
    // The view is told to go first and the models are closed in the same turn, with no event loop
    // run between them. The sheet's items therefore still exist when close() is called, which is
    // the case that the later deletion has to cover.
    root()->setProperty("showingSheet", false);
    exports.close();
    ASSERT_TRUE(waitFor([&] { return destroyed; }, 10000));
    EXPECT_TRUE(viewGoneFirst) << "the model was deleted while its sheet was still there";
    EXPECT_EQ(exports.video(), nullptr);
}

// Without a session bus the inhibitor holds nothing and goes quietly.
TEST(IdleInhibitorTest, WithoutASessionBusItHoldsNothing) {
    // The address names a socket that does not exist, so the connection fails even on a machine
    // with a desktop session. It has to be set before the inhibitor is made.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velisto-test-bus");
    IdleInhibitor inhibitor("Exporting video");
    EXPECT_FALSE(inhibitor.isActive());
}

// The photo comes first and is the selected medium, and a still cannot be taken from it although
// the batch also holds a video. Compare the still test above, where the selected medium is a video
// and the same tile succeeds.
TEST_F(ExportAVideoViewUi, AFailedStillShowsTheAlertAndOKReturnsToTheMenu) {
    openSheet({photo("picture"), video("clip")});
    click("exportStillTile");
    ASSERT_TRUE(waitFor(
        [&] {
            // The alert may not exist yet on the first polls. Passing false makes its absence an
            // acceptable answer, so the null check must stay ahead of the property read.
            QObject* alert = findObject("exportVideoFailedAlert", false);
            return alert && alert->property("opened").toBool();
        },
        20000));
    waitForFrame();
    screenshot("video-export-still-failed");
    click("exportVideoFailedOK");
    // Both are needed: the page must be back at the menu and the error flag cleared, or the alert
    // would be shown again.
    ASSERT_TRUE(waitFor([&] { return sheet->viewState() == "menu" && !sheet->showError(); }));
}

// Cancel on the progress page goes to the settings page whether a still or a
// video was being made; a cancelled still's late result moves nothing.
TEST_F(ExportAVideoViewUi, CancelDuringAnExportReturnsToTheSettingsPage) {
    openSheet({video("clip")});
    // Pointers to the two start methods, so that both kinds of run go through the same steps. The
    // second pass starts from the settings page, where the first one's cancel left the sheet.
    const struct {
        const char* name;
        void (ExportVideoSheetModel::*start)();
    } runs[] = {
        {"still", &ExportVideoSheetModel::startStillExport},
        {"video", &ExportVideoSheetModel::startVideoExport},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        (sheet.get()->*run.start)();
        // Read without a wait, because starting an export changes the page in the same call, and
        // so does cancel() below.
        ASSERT_EQ(sheet->viewState(), "loading");
        sheet->cancel();
        EXPECT_EQ(sheet->viewState(), "export");
        // A result that arrives after the cancel gives no signal to wait for, so the test gives it
        // a second to show up and then checks that the page has not moved.
        settle(1000);
        EXPECT_EQ(sheet->viewState(), "export");
    }
}

// Each menu of the settings page, open, hides the rows under it: the
// window's picture of the menu is the same with the page behind it drawn
// and with the page gone (the style's own menu panel does not draw without
// a GPU, so the app draws one).
TEST_F(ExportAVideoViewUi, TheSettingsMenusHideThePageUnderThem) {
    openSheet({video("clip")});
    click("exportVideoTile");
    ASSERT_TRUE(waitFor([&] { return sheet->viewState() == "export"; }));
    QQuickItem* page = findItem("exportSettingsPage");
    for (const QString row : {"exportResolution", "exportCodec"}) {
        SCOPED_TRACE(row.toStdString());
        // The previous pass left the page at opacity 0, and a row that cannot be seen could not be
        // compared.
        page->setOpacity(1);
        waitForStill();
        // The names are built from the row: "exportCodec" gives the button "exportCodecMenu" and
        // the list "exportCodecItems".
        click(row + "Menu");
        QObject* menu = findObject(row + "Items");
        ASSERT_TRUE(waitFor([&] { return menu->property("opened").toBool(); }));
        waitForStill();
        const QImage drawnOver = grabPopupPanel(menu);
        ASSERT_FALSE(drawnOver.isNull());
        screenshot(row.toStdString() + "-menu-open");
        // Opacity removes the page's picture but keeps its layout, so the open menu stays where it
        // is and the two grabs cover the same area.
        page->setOpacity(0);
        waitForStill();
        EXPECT_TRUE(sameCoveringPanel(drawnOver, grabPopupPanel(menu))) << "the page shows through the menu";
        // The menu has to be closed before the next pass, or it would take the click meant for the
        // other row.
        pressKey(Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return !menu->property("opened").toBool(); }));
    }
}

// Every page change fades the new page in over 0.3 s; the progress page's
// Cancel, clicked, fades the settings page in.
TEST_F(ExportAVideoViewUi, APageChangeFadesTheNewPageIn) {
    // The helper supplies the id, type and extension, then the next line writes a larger and
    // longer clip over the same file. The run must outlast the fade for the checks below to see
    // both.
    Medium longClip = video("long");
    longClip.url = test::writeClip(dir / "long.mp4", 320, 240, 900);
    openSheet({longClip});
    waitForStill();
    QObject* fade = findObject("exportVideoPageFade");
    ASSERT_NE(fade, nullptr);
    EXPECT_FALSE(fade->property("running").toBool());
    sheet->showSettings();
    sheet->startVideoExport();
    ASSERT_EQ(sheet->viewState(), "loading");
    // Checked in the same turn as the start, before the animation has had time to end.
    EXPECT_TRUE(fade->property("running").toBool()) << "the progress page fades in";
    settle(120);
    screenshot("video-export-progress-fading");
    ASSERT_TRUE(waitFor([&] { return !fade->property("running").toBool(); }));
    // The opacity belongs to the item that holds the page, so the check goes to the page's parent.
    EXPECT_DOUBLE_EQ(findItem("exportVideoProgressPage")->parentItem()->opacity(), 1.0)
        << "the pages end opaque";
    ASSERT_EQ(sheet->viewState(), "loading") << "the run outlasts the fade";
    screenshot("video-export-progress-faded");
    click("exportCancelButton");
    EXPECT_EQ(sheet->viewState(), "export");
    EXPECT_TRUE(fade->property("running").toBool()) << "the settings page fades in";
}

// The batch strip opens and fades in as the media arrive, over 0.2 s; with
// reduced motion it only fades.
TEST_F(ExportAVideoViewUi, TheBatchStripAnimatesWhenItsMediaArrive) {
    // A shown strip's model outlives the strip.
    std::vector<std::unique_ptr<ExportVideoSheetModel>> shownSheets;
    // Each pass makes a new editor, sheet model and window, so the second strip starts empty just
    // like the first.
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduced motion" : "motion");
        DeviceTraits strips{DeviceTraits::Idiom::Phone, reduceMotion};
        makeSheet({photo("one"), photo("two")});
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.UI
import Velisto.Export
AppWindow {
    visible: true
    property var batchModel
    ExportBatchPreviewsView { width: 390; model: batchModel }
})",
                         {{"batchModel", QVariant::fromValue(sheet->batch())},
                          {"toastCenter", QVariant::fromValue(&toasts)},
                          {"deviceTraits", QVariant::fromValue(&strips)}}));
        QQuickItem* tiles = findItem("exportBatchTiles");
        // The model has been made but appear() has not been called, so the batch is still empty.
        // This lets the window see the media arrive and run the animation.
        ASSERT_EQ(sheet->batch()->count(), 0);
        EXPECT_FALSE(tiles->isVisible());
        sheet->appear();
        ASSERT_TRUE(waitFor([&] { return sheet->batch()->count() == 2; }, 20000));
        // A value strictly between 0 and 1 proves that the strip passes through the fade instead
        // of jumping to its end.
        ASSERT_TRUE(waitFor([&] { return tiles->opacity() > 0 && tiles->opacity() < 1; }))
            << "the row fades in";
        // The row's full height is 92. With reduced motion it has that height while still fading,
        // and otherwise it is caught part way open.
        if (reduceMotion)
            EXPECT_DOUBLE_EQ(tiles->height(), 92) << "the row does not grow";
        else
            EXPECT_LT(tiles->height(), 92) << "the row opens";
        screenshot(reduceMotion ? "batch-strip-fading" : "batch-strip-opening");
        ASSERT_TRUE(waitFor([&] { return tiles->opacity() == 1 && tiles->height() == 92; }));
        waitForStill();
        screenshot(reduceMotion ? "batch-strip-faded" : "batch-strip-open");
        // Moving the model out keeps it alive for the strip that is bound to it. Left in place, it
        // would be destroyed by the next pass's makeSheet() while the old window was still up.
        shownSheets.push_back(std::move(sheet));
    }
}

// The settings page's batch strip grows from its centre as it fades in; with
// reduced motion it only fades.
TEST_F(ExportAVideoViewUi, TheSettingsPagesBatchStripGrowsInOrFades) {
    // Keeps the first pass's model alive while the second pass builds its own, since the old
    // window is still bound to it.
    std::vector<std::unique_ptr<ExportVideoSheetModel>> shownSheets;
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduced motion" : "motion");
        DeviceTraits pages{DeviceTraits::Idiom::Phone, reduceMotion};
        makeSheet({photo("one"), photo("two")});
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(load(kSheetHost, {{"sheetModel", QVariant::fromValue(sheet.get())},
                                      {"toastCenter", QVariant::fromValue(&toasts)},
                                      {"deviceTraits", QVariant::fromValue(&pages)}}));
        ASSERT_TRUE(waitFor([&] { return findObject("sheet")->property("opened").toBool(); }));
        // The batch is filled before the settings page is shown, so the animation seen below comes
        // from the page change and not from media arriving.
        ASSERT_TRUE(waitFor([&] { return sheet->batch()->count() == 2; }, 20000));
        waitForStill();
        QQuickItem* strip = findItem("exportBatchPreviews");
        sheet->showSettings();
        ASSERT_TRUE(waitFor([&] { return strip->opacity() > 0 && strip->opacity() < 1; }));
        // Growth is read from the scale here, not from the height as in the strip alone: it starts
        // below 1 and ends at 1, while reduced motion holds it at 1 throughout.
        if (reduceMotion)
            EXPECT_DOUBLE_EQ(strip->scale(), 1) << "no growth";
        else
            EXPECT_LT(strip->scale(), 1) << "it grows";
        screenshot(reduceMotion ? "settings-batch-fading" : "settings-batch-growing");
        ASSERT_TRUE(waitFor([&] { return strip->opacity() == 1 && strip->scale() == 1; }));
        shownSheets.push_back(std::move(sheet));
    }
}

} // namespace
} // namespace velisto
