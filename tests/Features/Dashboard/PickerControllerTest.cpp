/*
 * Tests the home screen's photo permission banner, its import checks, the picker's imports and the
 * dashboard's clean-up, mostly against a real VelistoStore and real files in temporary folders.
 * The fixture installs a ManualDispatcher as the main dispatcher, and runUntil runs its queue
 * while work on other threads goes on. A failure is recorded in telemetry at once but reaches
 * errorMessage only after 0.3 s, so a test waits for the import to finish, advances the clock by
 * 300 ms and then reads the alert.
 */
#include "Features/Dashboard/Home/ImportChecks.h"
#include "Features/Dashboard/Home/MainDashboardModel.h"
#include "Features/Dashboard/Home/PhotoPermissionBanner.h"
#include "Features/Dashboard/Home/PickerControllerModel.h"
#include "Features/Dashboard/Home/ProjectsViewModel.h"
#include "Features/Dashboard/MockProjectsViewModel.h"
#include "Platform/ImageIO/ImageCache.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Services/Luts/RemoteLutLoader.h"
#include "Services/Media/BookmarkStore.h"
#include "Services/Media/PhotoPickerDownloader.h"
#include "Services/Store/VelistoStore.h"
#include "Services/Telemetry/NotificationCenter.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/AppErrors.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/ManualDispatcher.h"
#include "support/RecordingTelemetryProvider.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QEvent>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

namespace velisto {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(PhotoPermissionBannerTest, TextsAndInsetByStatus) {
    using S = PhotoAuthorizationStatus;
    EXPECT_FALSE(photoPermissionBannerTexts(S::authorized));
    for (S status : {S::notDetermined, S::restricted, S::denied})
        EXPECT_EQ(photoPermissionBannerTexts(status)->title, "Photo access needed");
    EXPECT_EQ(photoPermissionBannerTexts(S::limited)->title, "Limited photo access");
    EXPECT_TRUE(photoPermissionBannerTexts(S::limited)->message.starts_with("Velisto can only see"));

    EXPECT_EQ(projectsGridTopInset(0), 0);
    EXPECT_EQ(projectsGridTopInset(1), 0);
    // The inset is the banner's height plus 16. Heights of 0 and 1 give no inset at all, so a
    // banner that is not really laid out leaves no gap above the grid.
    EXPECT_EQ(projectsGridTopInset(56), 72);
}

// The card follows the stored status: a tap while undetermined asks the
// prompt (and stores its answer on the main thread); otherwise it opens the
// access page, and coming back to the app re-reads the status.
TEST(PhotoPermissionBannerTest, TapAsksOrOpensSettingsAndActivationRereads) {
    auto dispatcher = std::make_shared<ManualDispatcher>();
    setMainDispatcher(dispatcher);
    // The status, the prompt and the main dispatcher are global, so the test sets each one it
    // relies on and doesn't count on what an earlier test left.
    PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::notDetermined);
    int prompts = 0;
    PhotoAuthorization::setPrompt([&](PhotoAccessLevel, PhotoAuthorization::Answer answer) {
        ++prompts;
        answer(PhotoAuthorizationStatus::limited);
    });
    NotificationCenter notifications;
    {
        // The banner lives in a scope of its own, so it is destroyed before the prompt is cleared
        // and the dispatcher removed, and while notifications is still there.
        PhotoPermissionBannerModel banner(notifications);
        int opened = 0;
        banner.setOpenAppSettings([&] { ++opened; });
        EXPECT_TRUE(banner.shown());
        EXPECT_EQ(banner.title(), "Photo access needed");

        banner.tap();
        EXPECT_EQ(prompts, 1);
        EXPECT_EQ(opened, 0);
        // The prompt has already answered, but the answer is stored through the main dispatcher,
        // so the queue has to run before the title is read.
        dispatcher->runReady();
        EXPECT_EQ(banner.title(), "Limited photo access");

        banner.tap();
        // The status is limited now and no longer undetermined, so this tap leaves the prompt
        // count at 1 and goes to the settings page.
        EXPECT_EQ(prompts, 1);
        EXPECT_EQ(opened, 1);

        // Changes the status behind the banner's back, as a change in the system settings would;
        // the notification posted next is what makes the banner read it again.
        PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::authorized);
        notifications.post(NotificationName::applicationDidBecomeActive);
        EXPECT_FALSE(banner.shown());
        EXPECT_TRUE(banner.title().isEmpty());
    }
    // The prompt captures the local counter by reference and would outlive it if it stayed
    // installed.
    PhotoAuthorization::setPrompt({});
    setMainDispatcher(nullptr);
}

// Wrapped errors get the reason "custom" however deep they are, while the question of whose fault
// it was looks through the wrapping. Two custom layers around InvalidLUT count as the user's
// choice, one layer around CopyFailedImage does not. The last row gives InvalidLUT's number to a
// foreign domain and expects "other", so the code alone must not decide; ENOSPC and ECANCELED are
// recognised in the domains used here.
TEST(ImportChecksTest, FailureReasons) {
    using K = VelistoError::Kind;
    // Each error, its reason, and whether it is the user's choice that
    // failed (logged as a warning) rather than the app (an error).
    const struct {
        Error error;
        std::string_view reason;
        bool onTheChoice;
    } cases[] = {
        {VelistoError(K::InvalidLUT).toError(), "invalid_lut", true},
        {VelistoError::invalidLUTImageSize(std::nullopt).toError(), "invalid_lut", true},
        {VelistoError(K::CopyFailedImage).toError(), "copy_failed", false},
        {VelistoError(K::CopyFailedVideo).toError(), "copy_failed", false},
        {VelistoError(K::CannotAddFile).toError(), "cannot_add_file", true},
        {VelistoError(K::DuplicateLUT).toError(), "duplicate_lut", true},
        {VelistoError::custom(VelistoError::custom(VelistoError(K::InvalidLUT).toError()).toError())
             .toError(),
         "custom", true},
        {VelistoError::custom(VelistoError(K::CopyFailedImage).toError()).toError(), "custom", false},
        {VelistoError::sourceUnavailable("gone").toError(), "source_unavailable", true},
        {VelistoError(K::RenderImageFailed).toError(), "render_image_failed", false},
        {Error{"FileUtils", ENOSPC, "The file could not be saved."}, "out_of_space_os", false},
        {Error{"Somewhere", ECANCELED, "Cancelled"}, "cancelled", false},
        {Error{"Somewhere", 640, "other"}, "other", false},
        {Error{"Somewhere", static_cast<int>(K::InvalidLUT), "another domain's code"}, "other", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(importFailureReason(c.error), c.reason) << c.error.domain << " " << c.error.code;
        EXPECT_EQ(importFailedOnTheChoice(c.error), c.onTheChoice) << c.error.domain << " " << c.error.code;
    }

    // Both the description and the last field hold a path from the user's home. Redaction has to
    // remove the two of them but keep the code, which still tells what kind of failure it was.
    const Error detailed{"FileUtils", ENOSPC, "/home/me/secret.cube could not be saved", {}, "/home/me"};
    const Error redacted = redactedImportError(detailed);
    EXPECT_EQ(redacted.description, kRedactedDescription);
    EXPECT_TRUE(redacted.detail.empty());
    EXPECT_EQ(redacted.code, ENOSPC);
}

TEST(ImportChecksTest, ImageLutShapesAndChoices) {
    // Each accepted picture has a cube number of pixels, one per LUT entry: 8 x 8 is 64 = 4³, 64 x
    // 64 is 16³, 512 x 512 is 64³ and the strip of 1024 x 32 is 32³. The refused 100 x 100 has
    // 10000 pixels, which lies between 21³ = 9261 and 22³ = 10648.
    for (auto [w, h] : {std::pair{8, 8}, {64, 64}, {512, 512}, {1024, 32}})
        EXPECT_TRUE(checkImageLutShape(w, h)) << w << "x" << h;
    EXPECT_FALSE(checkImageLutShape(100, 100));

    const fs::path folder = test::makeTempDir("image-luts");
    // Named as a PNG but holding plain text, so the check has to read the content to refuse it.
    std::ofstream(folder / "bytes.png") << "no picture here";
    const auto notAnImage = checkImageLutFile(folder / "bytes.png");
    ASSERT_FALSE(notAnImage);
    EXPECT_EQ(importFailureReason(notAnImage.error()), "invalid_lut");

    // The chosen type and the file name's hint decide after the sheet.
    EXPECT_TRUE(checkImageLutChoice(LUTType::haldclut, 512, 512, "look.png"));
    EXPECT_TRUE(checkImageLutChoice(LUTType::horizontalStrip, 1024, 32, "strip.png"));
    // 512 x 512 holds 64³ entries while the name promises 32, so the same picture that passes as
    // look.png fails here.
    EXPECT_FALSE(checkImageLutChoice(LUTType::haldclut, 512, 512, "LUT_HALD_look 32.png"))
        << "a hint naming another size fails";
}

// The picker over a store of its own, with recorded telemetry.
class PickerControllerTest : public ::testing::Test {
protected:
    // The members are already constructed when SetUp runs, so the store and the picker are built
    // before this dispatcher is installed.
    void SetUp() override { setMainDispatcher(dispatcher); }
    void TearDown() override {
        // An editor the dashboard let go of (deleteLater) goes now, with its
        // media worker, while the store and the dispatcher it uses still
        // live; left to the process's exit, its worker went on loading and
        // logged into a logger already destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The picker holds a plain pointer to the store and so goes first. Both are reset here and
        // not left to the fixture's destructor, which runs only after the main dispatcher has been
        // removed.
        picker.reset();
        store.reset();
        setMainDispatcher(nullptr);
    }
    // Runs the queued main-thread work until the predicate holds, and returns false after 20
    // seconds. The predicate is checked again after each round of tasks, and the short sleep is
    // taken only when nothing was ready, to give worker threads time to post. It doesn't advance
    // the manual clock, so the delayed alerts need dispatcher->advance afterwards.
    template <class Predicate>
    bool runUntil(Predicate done) {
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (!done()) {
            if (dispatcher->runReady() == 0) {
                // The deadline is looked at only when the queue is idle; a false result lets the
                // caller's ASSERT fail with its own message and keeps the test from hanging.
                if (std::chrono::steady_clock::now() > end)
                    return false;
                std::this_thread::sleep_for(2ms);
            }
        }
        return true;
    }
    // Returns copies of the recorded failures in the order they came, so back() is the latest one.
    // The list grows over a whole test, and a loop over several bad files has to read the last
    // entry, not the first.
    std::vector<RecordingTelemetryProvider::Event> failures() const {
        std::vector<RecordingTelemetryProvider::Event> found;
        for (auto& event : recorder->events())
            if (event.name == "media_import_failed")
                found.push_back(event);
        return found;
    }

    // The order of the members matters: the loader, telemetry and defaults are passed to the
    // store, and the store to the picker, so each is declared before what uses it and destroyed
    // after it.
    std::shared_ptr<ManualDispatcher> dispatcher = std::make_shared<ManualDispatcher>();
    std::shared_ptr<RecordingTelemetryProvider> recorder = std::make_shared<RecordingTelemetryProvider>();
    // One recorder serves all three provider lists, so events and errors can be read back from the
    // same object.
    TelemetryService telemetry{{recorder}, {recorder}, {recorder}};
    RemoteLutLoader loader;
    DefaultsStore defaults{fs::path()};
    std::unique_ptr<VelistoStore> store = std::make_unique<VelistoStore>(VelistoStore::Dependencies{
        .loader = loader,
        .telemetry = telemetry,
        .defaults = defaults,
        .applicationDirectory = appDirectory(AppDirectory::ApplicationSupport).value_or(fs::path()),
    });
    // This picker has no downloader. It is enough for LUTs and for the dashboard; the tests that
    // import photos or videos build an importer of their own that has one.
    std::unique_ptr<PickerControllerModel> picker = std::make_unique<PickerControllerModel>(
        PickerControllerModel::Dependencies{.store = store.get(), .library = &PhotoLibrary::shared()});
    fs::path folder = test::makeTempDir("picker");
};

// set(error:): logged, recorded and counted at once without the
// description; closes the confirmation at once; shown 0.3 s later.
TEST_F(PickerControllerTest, AFailureIsReportedAtOnceAndShownAfterADelay) {
    // The number at the end of the name is read as the LUT's size, here 2, while the 8 x 8 picture
    // below holds 64 = 4³ entries.
    const fs::path lut = folder / "LUT_HALD_look 2.png";
    auto picture = PixelBuffer::make(PixelFormat::RGBA8, 8, 8);
    ASSERT_TRUE(writeImage(*picture, lut, ImageWriteOptions{.format = ImageFileFormat::PNG}));
    // Only checks the picture and opens the confirmation sheet; the name is compared with the size
    // when the user confirms.
    picker->importImageLutFile(QUrl::fromLocalFile(QString::fromStdString(lut.string())));
    EXPECT_FALSE(picker->confirmationLutUrl().isEmpty()) << "8 x 8 passes the shape check";

    // The file name says N = 2, the picture holds N = 4: refused after the sheet.
    picker->confirmImageLut("haldclut", {}, picker->confirmationLutUrl());
    EXPECT_TRUE(picker->confirmationLutUrl().isEmpty()) << "closed at once";
    // No queued work has been run since the confirmation, so the failure must have been counted
    // within the call itself.
    ASSERT_EQ(failures().size(), 1u);
    EXPECT_EQ(std::get<std::string>(failures()[0].parameters->at("reason")), "invalid_lut");
    EXPECT_EQ(std::get<std::string>(failures()[0].parameters->at("error")), kRedactedDescription);
    ASSERT_EQ(recorder->errors().size(), 1u);
    // The error log gets the same redacted text as the event, so a file path in the original
    // description reaches neither of them.
    EXPECT_EQ(recorder->errors()[0].description, kRedactedDescription);

    EXPECT_TRUE(picker->errorMessage().isEmpty());
    // One millisecond short of the delay the message must still be empty; the next step completes
    // the 300 ms.
    dispatcher->advance(299ms);
    EXPECT_TRUE(picker->errorMessage().isEmpty());
    dispatcher->advance(1ms);
    EXPECT_FALSE(picker->errorMessage().isEmpty());
}

TEST_F(PickerControllerTest, ConfirmedImageLutIsAddedAndCounted) {
    const fs::path lut = folder / "hald.png";
    auto picture = PixelBuffer::make(PixelFormat::RGBA8, 8, 8);
    ASSERT_TRUE(writeImage(*picture, lut, ImageWriteOptions{.format = ImageFileFormat::PNG}));
    bool completed = false;
    // Connected before the import starts, so the signal can't be missed.
    QObject::connect(picker.get(), &PickerControllerModel::lutImportCompleted, [&] { completed = true; });
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(lut.string()));
    picker->importImageLutFile(url);
    picker->confirmImageLut("haldclut", {}, url);
    ASSERT_TRUE(runUntil([&] { return completed || !picker->errorMessage().isEmpty(); }));
    EXPECT_TRUE(completed) << picker->errorMessage().toStdString();
    EXPECT_TRUE(failures().empty());
    // The choice made in the sheet is spelled "haldclut" but the event says "hald_clut", and the
    // source tells a file from a library photo.
    bool counted = false;
    for (const auto& event : recorder->events())
        if (event.name == "lut_add")
            counted = std::get<std::string>(event.parameters->at("lutType")) == "hald_clut" &&
                      std::get<std::string>(event.parameters->at("source")) == "files";
    EXPECT_TRUE(counted);
}

// A library photo waits with its bytes for Save; without them Save closes
// the sheet quietly.
TEST_F(PickerControllerTest, APhotoImageLutIsAddedUnderItsTypedName) {
    auto picture = PixelBuffer::make(PixelFormat::RGBA8, 8, 8);
    // The pixels are moved out of picture into a shared constant buffer, which both holdPhotoLut
    // calls and the PNG writer then use.
    auto shared = std::make_shared<const PixelBuffer>(std::move(*picture));
    int completed = 0;
    QObject::connect(picker.get(), &PickerControllerModel::lutImportCompleted, [&] { ++completed; });

    // A photo without its original bytes: the sheet still opens on the pixels, but there is
    // nothing to store.
    picker->holdPhotoLut(std::nullopt, shared);
    EXPECT_TRUE(picker->confirmationPresented());
    picker->confirmImageLut("haldclut", "Gone", {});
    EXPECT_FALSE(picker->confirmationPresented());
    // Closing without bytes also sends the completion signal, which is why the wait further down
    // is for a count of 2.
    EXPECT_EQ(completed, 1);

    const fs::path png = folder / "photo.png";
    ASSERT_TRUE(writeImage(*shared, png, ImageWriteOptions{.format = ImageFileFormat::PNG}));
    // Reads the encoded PNG back, because the bytes held for Save are those of an image file and
    // not raw pixels.
    std::ifstream in(png, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    picker->holdPhotoLut(bytes, shared);
    // The url is empty for a library photo, so the typed name is the one the stored LUT must
    // carry.
    picker->confirmImageLut("haldclut", "Mine", {});
    ASSERT_TRUE(runUntil([&] { return completed == 2 || !picker->errorMessage().isEmpty(); }));
    EXPECT_EQ(completed, 2) << picker->errorMessage().toStdString();
    bool stored = false;
    bool fromPhotos = false;
    // Looks for the stem in the whole test home, so the test depends neither on the folder nor on
    // the extension the store chooses.
    for (const auto& entry : fs::recursive_directory_iterator(test::testHome()))
        stored = stored || entry.path().stem() == "Mine";
    for (const auto& event : recorder->events())
        if (event.name == "lut_add")
            fromPhotos = std::get<std::string>(event.parameters->at("source")) == "photos";
    EXPECT_TRUE(stored);
    EXPECT_TRUE(fromPhotos);
}

// The editor opens on the store's selection and closes on its back event,
// which also ends the editing session; without the review flag no review
// is asked for.
TEST_F(PickerControllerTest, TheEditorFollowsTheStoresSelectionAndBackEvent) {
    MockProjectsViewModel projects;
    // The dashboard works on the fixture's store and picker, and as a local it is gone before
    // TearDown resets them.
    MainDashboardModel dashboard(*store, projects, *picker);
    int reviews = 0;
    dashboard.setRequestReview([&] { ++reviews; });
    // This file is never written: presenting the editor and showing the name need only the url,
    // not a readable picture.
    const fs::path photo = folder / "a.jpg";
    VSModels::PhotoPickerModel medium;
    medium.url = photo;
    store->selectMedia({medium}, 0);
    EXPECT_TRUE(dashboard.editorPresented());
    EXPECT_EQ(dashboard.editorMedia(), QStringList{"a.jpg"});
    EXPECT_TRUE(store->isMediaEditorActive());

    store->onNavigateBack.send();
    EXPECT_FALSE(dashboard.editorPresented());
    EXPECT_FALSE(store->isMediaEditorActive());
    // The editor is already closed, so the repeated event must be harmless and must still not ask
    // for a review.
    store->onNavigateBack.send(); // a second back event in a row
    EXPECT_EQ(reviews, 0);
}

// Every appearance of the home screen with no editor open (the launch, the
// editor closing) empties the picture cache and the temporary files, with
// its console lines; one while the editor is open touches nothing.
TEST_F(PickerControllerTest, TheClosingEditorRunsTheDashboardsCleanUpAgain) {
    const fs::path tmp = *appDirectory(AppDirectory::Temporary);
    const fs::path photo = folder / "cached.png";
    ASSERT_TRUE(writeImage(*PixelBuffer::make(PixelFormat::RGBA8, 16, 16), photo,
                           ImageWriteOptions{.format = ImageFileFormat::PNG}));
    auto cache =
        std::make_shared<ImageCache>(ImageCache::Options{.diskFolder = test::makeTempDir("pictures")});
    // The load is synchronous and leaves the picture both in memory and on disk, so the two halves
    // of the clean-up can be checked separately.
    const auto cachePicture = [&] { ASSERT_TRUE(cache->loadNow(photo, {8, 8}, false)); };
    const auto leaveTemporaryFile = [&] {
        fs::create_directories(tmp);
        std::ofstream(tmp / "export_video_1.mp4") << "x";
    };
    // Counts finished clean-ups of the temporary files. The waits below compare it with an exact
    // number, so an extra clean-up would make them time out.
    int cleanUps = 0;
    QObject::connect(picker.get(), &PickerControllerModel::temporaryFilesCleaned, [&] { ++cleanUps; });
    // The cache and the temporary folder are filled before the dashboard exists, because its
    // construction already counts as the first appearance and must find something to remove.
    cachePicture();
    leaveTemporaryFile();

    MockProjectsViewModel projects;
    MainDashboardModel dashboard(*store, projects, *picker, cache);
    // Waits for both results, since the signal speaks only for the temporary files and the cache's
    // file on disk may disappear at another moment.
    ASSERT_TRUE(runUntil([&] { return cleanUps == 1 && !cache->diskFile(photo, {8, 8}); })) << "at launch";
    EXPECT_EQ(cache->memoryCount(), 0u);
    EXPECT_FALSE(fs::exists(tmp / "export_video_1.mp4"));

    VSModels::PhotoPickerModel medium;
    medium.url = folder / "a.jpg";
    store->selectMedia({medium}, 0);
    ASSERT_TRUE(store->isMediaEditorActive());
    // Fills both places again while the editor is open, so that the appearance below would have
    // something to delete if it wrongly cleaned up.
    cachePicture();
    leaveTemporaryFile();
    dashboard.appeared(); // a sheet over the editor went
    EXPECT_EQ(cache->memoryCount(), 1u) << "the editor still uses the cache";

    // Capturing starts before the back event, because that event starts the clean-up whose console
    // lines are checked below.
    testing::internal::CaptureStderr();
    store->onNavigateBack.send();
    // The result is kept and asserted only after the capture has ended. An ASSERT placed here
    // would leave the test early on a timeout, with stderr still captured.
    const bool cleaned = runUntil([&] { return cleanUps == 2 && !cache->diskFile(photo, {8, 8}); });
    const std::string console = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(cleaned);
    EXPECT_EQ(cache->memoryCount(), 0u);
    EXPECT_FALSE(fs::exists(tmp / "export_video_1.mp4"));
    EXPECT_NE(console.find("Removing temp export: export_video_1.mp4\n"), std::string::npos) << console;
    EXPECT_NE(console.find("Cleared tmp folders\n"), std::string::npos) << console;
}

// The home screen's clean-up also ends the editing session: the detail
// previews and the exported stills go. It waits while the full-screen
// gallery is over the home screen (the app coming back under it).
TEST_F(PickerControllerTest, TheDashboardsCleanUpEndsTheEditingSessionUnlessTheGalleryIsOver) {
    const fs::path documents = *appDirectory(AppDirectory::Documents);
    // Puts a file into each of the two session folders; sessionLeft stays true while either one
    // survives, so the clean-up must empty both.
    const auto leaveSession = [&] {
        for (const char* name : {"EditRendered", "EditingVideo"}) {
            fs::create_directories(documents / name);
            std::ofstream(documents / name / "det-look.jpg") << "x";
        }
    };
    const auto sessionLeft = [&] {
        return fs::exists(documents / "EditRendered" / "det-look.jpg") ||
               fs::exists(documents / "EditingVideo" / "det-look.jpg");
    };
    const fs::path photo = folder / "cached.png";
    ASSERT_TRUE(writeImage(*PixelBuffer::make(PixelFormat::RGBA8, 16, 16), photo,
                           ImageWriteOptions{.format = ImageFileFormat::PNG}));
    auto cache =
        std::make_shared<ImageCache>(ImageCache::Options{.diskFolder = test::makeTempDir("pictures")});
    // Written before the dashboard is built, so that its construction has a session to end.
    leaveSession();

    MockProjectsViewModel projects;
    MainDashboardModel dashboard(*store, projects, *picker, cache);
    // Read straight after construction without running the queue, so the session's files must be
    // removed synchronously.
    EXPECT_FALSE(sessionLeft()) << "at launch";

    // The open gallery must hold back the whole clean-up, so the next lines leave both session
    // files and a cached picture behind as evidence.
    dashboard.lutGallery()->openGalleryFull();
    leaveSession();
    ASSERT_TRUE(cache->loadNow(photo, {8, 8}, false));
    dashboard.appeared(); // the app came back with the gallery open
    EXPECT_TRUE(sessionLeft());
    EXPECT_EQ(cache->memoryCount(), 1u);

    // With the gallery closed the same call to appeared must remove what it left alone a moment
    // ago.
    dashboard.lutGallery()->closeGalleryFull();
    dashboard.appeared();
    EXPECT_FALSE(sessionLeft());
    EXPECT_EQ(cache->memoryCount(), 0u);
}

// An import counts in the store from the pick until its media have been
// handed to the editor, so a closing editor's clean-up deletes nothing of it.
TEST_F(PickerControllerTest, AnImportCountsInTheStoreUntilItsMediaAreHandedOver) {
    // Declared before the importer, which keeps a pointer to it; locals are destroyed in reverse
    // order, so the importer goes first.
    PhotoPickerDownloader downloader(telemetry, BookmarkStore::shared(), PhotoAssetsService(),
                                     dispatcher.get());
    PickerControllerModel importer(PickerControllerModel::Dependencies{
        .store = store.get(), .library = &PhotoLibrary::shared(), .downloader = &downloader});
    const fs::path photo = folder / "shot.png";
    auto picture = PixelBuffer::make(PixelFormat::RGBA8, 8, 8);
    ASSERT_TRUE(writeImage(*picture, photo, ImageWriteOptions{.format = ImageFileFormat::PNG}));
    int selections = 0;
    bool countedAtSelection = false;
    auto subscription = store->onSelected.subscribe([&](const auto&) {
        ++selections;
        // Read inside the callback because the moment matters: the import must still count while
        // the editor receives its media, and afterwards there would be nothing left to see.
        countedAtSelection = store->isMediaImportRunning();
    });

    importer.importMediaFiles({QUrl::fromLocalFile(QString::fromStdString(photo.string()))});
    // True before any queued work has run, so the import is counted within the call and leaves no
    // gap in which a clean-up could start.
    EXPECT_TRUE(store->isMediaImportRunning());
    ASSERT_TRUE(runUntil([&] { return !store->isMediaImportRunning(); }));
    EXPECT_EQ(selections, 1);
    EXPECT_TRUE(countedAtSelection);
}

// The media dialogs offer every image and movie type of the app's one type
// table (both letter cases), among them the containers the media layer
// plays beyond the phone's own.
TEST_F(PickerControllerTest, MediaNameFiltersComeFromTheTypeTable) {
    const QStringList filters = picker->mediaNameFilters();
    // The first filter joins photos and videos, the second has photos only and the third videos
    // only.
    ASSERT_EQ(filters.size(), 3);
    EXPECT_TRUE(filters[0].startsWith("Photos and videos ("));
    for (const std::string& extension : PickerControllerModel::mediaExtensions()) {
        const QString lower = QStringLiteral("*.") + QString::fromStdString(extension);
        // The pattern must be followed by a space or the closing bracket. Otherwise a longer one
        // would satisfy the search, as "*.3gpp" would for "*.3gp".
        EXPECT_TRUE(filters[0].contains(lower + " ") || filters[0].contains(lower + ")")) << extension;
        EXPECT_TRUE(filters[0].contains(lower.toUpper())) << extension;
    }
    // Spelled out here and not taken from mediaExtensions(), so that an entry lost from the table
    // fails the test although the loop above would still agree with it.
    for (const char* extension : {"jpg", "heic", "dng", "cr2", "mov", "mp4", "m4v", "avi", "mkv", "webm",
                                  "mts", "m2ts", "mpg", "3gp"})
        EXPECT_TRUE(filters[0].contains(QStringLiteral("*.") + extension + " ")) << extension;
    EXPECT_FALSE(filters[0].contains("*.txt")) << "not a medium";
    EXPECT_TRUE(filters[1].contains("*.png") && !filters[1].contains("*.avi"));
    EXPECT_TRUE(filters[2].contains("*.avi") && !filters[2].contains("*.png"));
}

// A drop imports what the Files choice imports from the same files: the
// photos and videos among them, at most ten with batch edit (one without),
// under the same names; a drop without any medium says so.
TEST_F(PickerControllerTest, DroppedFilesAreImportedAsTheFilesChoiceImportsThem) {
    PhotoPickerDownloader downloader(telemetry, BookmarkStore::shared(), PhotoAssetsService(),
                                     dispatcher.get());
    PickerControllerModel importer(PickerControllerModel::Dependencies{
        .store = store.get(), .library = &PhotoLibrary::shared(), .downloader = &downloader});
    auto picture = PixelBuffer::make(PixelFormat::RGBA8, 8, 8);
    QList<QUrl> dropped;
    QList<QUrl> media;
    // Twelve files are two more than a batch may hold. Every second one ends in .PNG, which checks
    // that upper case is accepted and that the extension keeps its case.
    for (int i = 0; i < 12; ++i) {
        const fs::path file = folder / ("shot" + std::to_string(i) + (i % 2 ? ".PNG" : ".png"));
        ASSERT_TRUE(writeImage(*picture, file, ImageWriteOptions{.format = ImageFileFormat::PNG}));
        const QUrl url = QUrl::fromLocalFile(QString::fromStdString(file.string()));
        dropped << url;
        media << url;
        // The text file stands between the fourth and the fifth picture, so skipping it must not
        // disturb the numbering of those after it.
        if (i == 3) {
            std::ofstream(folder / "notes.txt") << "not a medium";
            dropped << QUrl::fromLocalFile(QString::fromStdString((folder / "notes.txt").string()));
        }
    }
    // A remote address comes first, so a drop that took its first entry without looking would
    // import the wrong thing or nothing.
    dropped.prepend(QUrl(QStringLiteral("https://example.com/remote.jpg")));

    std::vector<std::vector<std::string>> selections;
    auto subscription = store->onSelected.subscribe([&](const VelistoStore::MediaSelection& selection) {
        std::vector<std::string> names;
        for (const auto& item : selection.items)
            names.push_back(item.url.filename().string());
        selections.push_back(names);
    });
    // Runs one import by either route and returns the file names handed to the editor. The
    // selections are cleared first, so an answer from the previous run can't end the wait.
    const auto importThrough = [&](bool drop, bool batch) {
        store->setBatchEditEnabled(batch);
        selections.clear();
        drop ? importer.importDroppedFiles(dropped) : importer.importMediaFiles(media);
        EXPECT_TRUE(runUntil([&] { return !selections.empty() && !importer.loading(); }));
        return selections.empty() ? std::vector<std::string>() : selections.back();
    };
    for (bool batch : {false, true}) {
        const std::vector<std::string> viaFiles = importThrough(false, batch);
        const std::vector<std::string> viaDrop = importThrough(true, batch);
        EXPECT_EQ(viaDrop, viaFiles) << "batch " << batch;
        ASSERT_EQ(viaDrop.size(), batch ? 10u : 1u);
        // A batch numbers its files from 0, a single file gets no number. The skipped address and
        // text file take no number, so shot0.png becomes edit_media_0.png and the tenth picture,
        // shot9.PNG, becomes edit_media_9.PNG.
        EXPECT_EQ(viaDrop.front(), batch ? "edit_media_0.png" : "edit_media.png");
        if (batch)
            EXPECT_EQ(viaDrop.back(), "edit_media_9.PNG");
    }

    importer.importDroppedFiles(
        {QUrl::fromLocalFile(QString::fromStdString((folder / "notes.txt").string()))});
    // The error follows the usual delay of 300 ms; nothing was imported, so there is no selection
    // to wait for.
    dispatcher->advance(300ms);
    EXPECT_EQ(importer.errorMessage(), "Unable to add file.");
    EXPECT_FALSE(importer.loading());
}

// A file that is named as a video but cannot be read ends in the engine's
// error for a video without a preview, shown in the import alert.
TEST_F(PickerControllerTest, AnUnreadableVideoIsReportedAsSuch) {
    PhotoPickerDownloader downloader(telemetry, BookmarkStore::shared(), PhotoAssetsService(),
                                     dispatcher.get());
    PickerControllerModel importer(PickerControllerModel::Dependencies{
        .store = store.get(), .library = &PhotoLibrary::shared(), .downloader = &downloader});
    for (const char* name : {"broken.avi", "broken.mkv"}) {
        // The extension alone makes the file a video for the importer; its 4096 equal bytes are no
        // container that could be opened.
        std::ofstream(folder / name) << std::string(4096, 'x');
        // Removes the alert of the previous name, which has the same text and would otherwise
        // satisfy the check for this one.
        importer.clearError();
        importer.importMediaFiles({QUrl::fromLocalFile(QString::fromStdString((folder / name).string()))});
        ASSERT_TRUE(runUntil([&] { return !importer.loading(); }));
        dispatcher->advance(300ms);
        EXPECT_EQ(importer.errorMessage(), "No thumbnail available") << name;
        // The failures of both names add up in the recorder, so only the last one belongs to this
        // round.
        EXPECT_EQ(std::get<std::string>(failures().back().parameters->at("reason")), "no_thumbnail") << name;
    }
}

// A photo that does not open is named in the media alert with the reader's
// reason, whatever is wrong with it, and counts as the user's choice failing.
TEST_F(PickerControllerTest, AnUnreadablePhotoIsNamedWithItsReason) {
    PhotoPickerDownloader downloader(telemetry, BookmarkStore::shared(), PhotoAssetsService(),
                                     dispatcher.get());
    PickerControllerModel importer(PickerControllerModel::Dependencies{
        .store = store.get(), .library = &PhotoLibrary::shared(), .downloader = &downloader});
    auto picture = PixelBuffer::make(PixelFormat::RGBA8, 64, 64);
    const fs::path whole = folder / "whole.jpg";
    ASSERT_TRUE(writeImage(*picture, whole, ImageWriteOptions{.format = ImageFileFormat::JPEG}));
    // A whole JPEG is written and read back only to cut its first 40 bytes from it, which gives a
    // file that begins like a photo and ends too early.
    std::string jpeg;
    {
        std::ifstream in(whole, std::ios::binary);
        jpeg.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Three ways of being unreadable: no bytes, the wrong content, and a true beginning without
    // the rest. All of them must give the same title, the same opening words and the same reason
    // in telemetry.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.jpg", ""},
        {"notes.jpg", "these are notes, not a photo\n"},
        {"cut short.jpg", jpeg.substr(0, 40)},
    };
    for (const auto& c : cases) {
        std::ofstream(folder / c.name, std::ios::binary) << c.bytes;
        importer.clearError();
        importer.importMediaFiles({QUrl::fromLocalFile(QString::fromStdString((folder / c.name).string()))});
        ASSERT_TRUE(runUntil([&] { return !importer.loading(); })) << c.name;
        dispatcher->advance(300ms);
        const std::string shown = importer.errorMessage().toStdString();
        EXPECT_EQ(importer.errorTitle(), "Failed to Import Media") << c.name;
        EXPECT_TRUE(shown.starts_with("The photo \"" + std::string(c.name) + "\" could not be read: "))
            << shown;
        // The fixed words have 32 characters. For empty.jpg, a name of 9, the message must be
        // longer than 32 + 5 + 9 = 46, so at least 6 characters of reason have to follow the
        // opening words.
        EXPECT_GT(shown.size(),
                  std::string("The photo \"\" could not be read: ").size() + 5 + std::strlen(c.name))
            << "a reason follows: " << shown;
        EXPECT_EQ(std::get<std::string>(failures().back().parameters->at("reason")), "cannot_load_image")
            << c.name;
    }
}

// A damaged file in a batch is refused alone: the good files open together
// and the alert names each refused one in the words a single damaged photo
// gets; a batch with nothing good opens nothing.
TEST_F(PickerControllerTest, ADamagedFileInABatchIsRefusedAlone) {
    PhotoPickerDownloader downloader(telemetry, BookmarkStore::shared(), PhotoAssetsService(),
                                     dispatcher.get());
    PickerControllerModel importer(PickerControllerModel::Dependencies{
        .store = store.get(), .library = &PhotoLibrary::shared(), .downloader = &downloader});
    auto picture = PixelBuffer::make(PixelFormat::RGBA8, 64, 64);
    for (const char* name : {"good1.jpg", "good2.jpg"})
        ASSERT_TRUE(writeImage(*picture, folder / name, ImageWriteOptions{.format = ImageFileFormat::JPEG}));
    // Holds the bytes of a good picture, from which the damaged cut.jpg is made below.
    std::string jpeg;
    {
        std::ifstream in(folder / "good1.jpg", std::ios::binary);
        jpeg.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(folder / "cut.jpg", std::ios::binary) << jpeg.substr(0, 40);
    std::ofstream(folder / "notes.jpg", std::ios::binary) << "not a photo\n";
    // Stays empty if no selection arrives, which sets "no editor opened" apart from an editor
    // opened with an empty list.
    std::optional<std::vector<std::string>> opened;
    auto subscription = store->onSelected.subscribe([&](const VelistoStore::MediaSelection& selection) {
        opened.emplace();
        for (const auto& item : selection.items)
            opened->push_back(item.url.filename().string());
    });
    // Builds only the beginning of each line; the reason after the colon comes from the image
    // reader and is not compared.
    const auto alertFor = [](std::initializer_list<const char*> names) {
        std::vector<std::string> lines;
        for (const char* name : names)
            lines.push_back("The photo \"" + std::string(name) + "\" could not be read: ");
        return lines;
    };
    // A refused photo keeps its place in the numbering. With cut.jpg in the middle the good files
    // are edit_media_0 and edit_media_2, and with damaged files first and last the only good one
    // is edit_media_1. The refused names are expected in the order in which they were chosen.
    const struct {
        std::vector<const char*> files;
        std::optional<std::vector<std::string>> opened; // none: no editor
        std::vector<std::string> refused;               // the alert's lines, each as it starts
    } cases[] = {
        {{"good1.jpg", "cut.jpg", "good2.jpg"},
         {{"edit_media_0.jpg", "edit_media_2.jpg"}},
         alertFor({"cut.jpg"})},
        {{"cut.jpg", "good1.jpg", "notes.jpg"}, {{"edit_media_1.jpg"}}, alertFor({"cut.jpg", "notes.jpg"})},
        {{"cut.jpg", "notes.jpg"}, std::nullopt, alertFor({"cut.jpg", "notes.jpg"})},
        {{"good1.jpg", "good2.jpg"}, {{"edit_media_0.jpg", "edit_media_1.jpg"}}, {}},
    };
    store->setBatchEditEnabled(true);
    for (const auto& c : cases) {
        QList<QUrl> urls;
        std::string named;
        for (const char* file : c.files) {
            urls << QUrl::fromLocalFile(QString::fromStdString((folder / file).string()));
            named += std::string(file) + " ";
        }
        importer.clearError();
        // Without the reset, the case in which no editor may open would still hold the files of
        // the case before it.
        opened.reset();
        importer.importMediaFiles(urls);
        ASSERT_TRUE(runUntil([&] { return !importer.loading(); })) << named;
        // Advanced in the case without damage too, so that an alert shown there by mistake would
        // have appeared by the time it is checked.
        dispatcher->advance(300ms);
        EXPECT_EQ(opened, c.opened) << named;
        // Skipping empty parts turns an empty message into no lines, which matches the empty list
        // of the last case.
        const QStringList lines = importer.errorMessage().split('\n', Qt::SkipEmptyParts);
        // An ASSERT, because the loop below indexes lines by the number of expected entries.
        ASSERT_EQ(std::size_t(lines.size()), c.refused.size()) << importer.errorMessage().toStdString();
        for (std::size_t i = 0; i < c.refused.size(); ++i)
            EXPECT_TRUE(lines[qsizetype(i)].toStdString().starts_with(c.refused[i]))
                << lines[qsizetype(i)].toStdString();
        if (!c.refused.empty())
            EXPECT_EQ(importer.errorTitle(), "Failed to Import Media") << named;
    }
}

// A cube that does not parse is named in the LUT alert with the line at fault.
TEST_F(PickerControllerTest, ABadCubeIsNamedWithWhatIsWrongInIt) {
    const fs::path cube = folder / "broken look.cube";
    std::ofstream(cube) << "LUT_3D_SIZE 2\n0 0 0\n1 0\n";
    picker->importCubeFiles({QUrl::fromLocalFile(QString::fromStdString(cube.string()))});
    // Waits for the recorded failure as well as for the end of loading, so the clock is advanced
    // only once there is an alert on its way.
    ASSERT_TRUE(runUntil([&] { return !picker->loading() && !failures().empty(); }));
    dispatcher->advance(300ms);
    const std::string shown = picker->errorMessage().toStdString();
    EXPECT_EQ(picker->errorTitle(), "Failed to Import LUT");
    EXPECT_NE(shown.find("Invalid Lookup Table (LUT)"), std::string::npos) << shown;
    // The LUT is named without its extension, in quotes, and the space in its name survives.
    EXPECT_NE(shown.find("\"broken look\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("line 3"), std::string::npos) << shown;
    fs::remove(cube); // the storage test counts every cube of the home
}

// The multiple choice in the file dialog follows the Batch Edit switch at
// once, not at the next import.
TEST_F(PickerControllerTest, TheFileChoiceFollowsBatchEditAtOnce) {
    int changes = 0;
    QObject::connect(picker.get(), &PickerControllerModel::fileSelectionIsMultipleChanged,
                     [&] { ++changes; });
    // Batch edit is off in a fresh store, so the file dialog starts with a single choice.
    EXPECT_FALSE(picker->fileSelectionIsMultiple());
    store->setBatchEditEnabled(true);
    EXPECT_TRUE(picker->fileSelectionIsMultiple());
    EXPECT_EQ(changes, 1);
    // Setting the value it already has must not send the signal again.
    store->setBatchEditEnabled(true);
    EXPECT_EQ(changes, 1) << "no change, no signal";
    store->setBatchEditEnabled(false);
    EXPECT_FALSE(picker->fileSelectionIsMultiple());
    EXPECT_EQ(changes, 2);
}

// More files than open together: the first ones open and the alert says how
// many were left out (and, without Batch Edit, how to open more).
TEST_F(PickerControllerTest, FilesBeyondTheLimitAreCountedOut) {
    PhotoPickerDownloader downloader(telemetry, BookmarkStore::shared(), PhotoAssetsService(),
                                     dispatcher.get());
    PickerControllerModel importer(PickerControllerModel::Dependencies{
        .store = store.get(), .library = &PhotoLibrary::shared(), .downloader = &downloader});
    auto picture = PixelBuffer::make(PixelFormat::RGBA8, 8, 8);
    QList<QUrl> files;
    for (int i = 0; i < 12; ++i) {
        const fs::path file = folder / ("many" + std::to_string(i) + ".png");
        ASSERT_TRUE(writeImage(*picture, file, ImageWriteOptions{.format = ImageFileFormat::PNG}));
        files << QUrl::fromLocalFile(QString::fromStdString(file.string()));
    }
    std::size_t opened = 0;
    auto subscription = store->onSelected.subscribe(
        [&](const VelistoStore::MediaSelection& selection) { opened = selection.items.size(); });
    // Without batch edit one file opens, with it ten: 3 dropped files leave 2 out, and so do 12 in
    // a batch. A single file left out gets its own wording, and exactly 1 or 10 files bring no
    // alert.
    const struct {
        bool batch;
        qsizetype dropped;
        std::size_t opened;
        const char* says; // empty: no alert
    } cases[] = {
        {false, 1, 1, ""},  {false, 3, 1, "2 files were left out"},  {false, 2, 1, "1 file was left out"},
        {true, 10, 10, ""}, {true, 12, 10, "2 files were left out"},
    };
    for (const auto& c : cases) {
        store->setBatchEditEnabled(c.batch);
        importer.clearError();
        // Set back to 0 so that the wait below is for this round's selection and not for an
        // earlier one.
        opened = 0;
        importer.importDroppedFiles(files.first(c.dropped));
        ASSERT_TRUE(runUntil([&] { return opened > 0 && !importer.loading(); }));
        dispatcher->advance(300ms);
        EXPECT_EQ(opened, c.opened) << c.dropped;
        const std::string shown = importer.errorMessage().toStdString();
        // Compared as a string_view because says is a plain pointer, and comparing that with a
        // literal would compare addresses.
        if (std::string_view(c.says).empty()) {
            EXPECT_EQ(shown, "") << c.dropped;
            continue;
        }
        EXPECT_EQ(importer.errorTitle(), "Some Files Left Out");
        EXPECT_NE(shown.find(c.says), std::string::npos) << shown;
        // The hint about batch edit must be there exactly when it is off; with it on the limit is
        // already the larger one, and the hint would be of no use.
        EXPECT_EQ(shown.find("Batch Edit") != std::string::npos, !c.batch) << shown;
    }
}

// LUT names that try to leave the library's folder stay inside it.
TEST_F(PickerControllerTest, LutNamesStayInsideTheStorageFolder) {
    // A valid cube of size 2 needs 2³ = 8 rows, with the first value changing fastest, so neither
    // entry can be refused for its content.
    const std::string cube = "LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
    bool done = false;
    // One name tries to climb out of the folder, the other to make a subfolder. The callback only
    // marks the end; whether both were stored is judged from the files on disk.
    store->addluts({{cube, "../x", LUTType::cube}, {cube, "a/b", LUTType::cube}},
                   [&](Expected<void>) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    const fs::path home = test::testHome();
    int stored = 0;
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        if (entry.path().extension() != ".cube")
            continue;
        ++stored;
        bool inside = false;
        // Iterating a path gives its components, so the folder has to match as a whole name and
        // not just as part of one.
        for (const auto& part : entry.path())
            inside = inside || part == "LutsStorage";
        EXPECT_TRUE(inside) << entry.path();
    }
    // Both files must be found. One written outside the home would not be met by the loop at all,
    // and only this count would show it.
    EXPECT_EQ(stored, 2);
}

} // namespace
} // namespace velisto
