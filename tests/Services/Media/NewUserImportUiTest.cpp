// A new user's first import, offscreen: media dropped into the photo
// library folder are picked in the picker and imported; an export saved
// back to the library then shows in the picker.

#include "MediaTestSupport.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "Platform/UI/PhotoAuthorizationPromptModel.h"
#include "Platform/UI/PhotoPickerController.h"
#include "Platform/UI/PhotoThumbnailProvider.h"
#include "Services/Media/BookmarkStore.h"
#include "Services/Media/PhotoPickerDownloader.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/ManualDispatcher.h"
#include "support/QmlHarness.h"
#include "support/RecordingTelemetryProvider.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace velisto {
namespace {

namespace fs = std::filesystem;
using test::utc;
using Medium = PhotoPickerDownloader::Medium;

// Holds one photo library and the objects that use it: the picker that lists its assets, the
// access prompt and the downloader that imports a selection. SetUp puts access back to undecided
// and installs the prompt, so the test has to get through the prompt before it picks.
class NewUserImportUi : public test::QmlHarness {
protected:
    void SetUp() override {
        test::QmlHarness::SetUp();
        // Status is set through static calls, so a value left by an earlier test would still be
        // there. Undecided is what makes the prompt open later.
        PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::notDetermined);
        PhotoAuthorization::setStatus(PhotoAccessLevel::addOnly, PhotoAuthorizationStatus::notDetermined);
        prompt.install();
        installPhotoThumbnailProvider(engine(), library);
    }
    void TearDown() override {
        // The registration is static while prompt is a member, so it is cleared here, before the
        // member is destroyed.
        PhotoAuthorization::setPrompt({});
        test::QmlHarness::TearDown();
    }
    template <class F>
    auto onWorker(F&& work) {
        // std::launch::async matters: a deferred task would never report ready to the zero-second
        // poll. If the wait times out, the failure is recorded and get() still blocks until the
        // work ends, so references captured by the work stay valid.
        auto future = std::async(std::launch::async, std::forward<F>(work));
        EXPECT_TRUE(waitFor(
            [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000));
        return future.get();
    }
    std::vector<PhotoPickerSelection> pickAll() {
        // The optional tells a callback that never ran from one that ran with an empty selection.
        std::optional<std::vector<PhotoPickerSelection>> picked;
        picker.present({{}, 0}, [&](std::vector<PhotoPickerSelection> s) { picked = std::move(s); });
        EXPECT_TRUE(waitFor([&] { return !picker.loading(); }));
        for (int row = 0; row < picker.assets()->rowCount(); ++row)
            click("photoPickerCell" + QString::number(row));
        // Let the view settle after the last click, so that the screenshot and the click on the
        // add button meet a finished layout.
        waitForStill();
        screenshot("three-picked");
        click("photoPickerAdd");
        EXPECT_TRUE(picked);
        return picked.value_or(std::vector<PhotoPickerSelection>{});
    }

    // Members are built in this order: library needs dir, picker needs library, and engine_ needs
    // telemetry, bookmarks, library and dispatcher. Destruction runs backwards, so users go before
    // what they use.
    fs::path dir = test::makeTempDir("new-user");
    PhotoLibrary library{dir / "Photo Library"};
    PhotoAuthorizationPromptModel prompt;
    PhotoPickerController picker{library};
    std::shared_ptr<RecordingTelemetryProvider> recorder = std::make_shared<RecordingTelemetryProvider>();
    TelemetryService telemetry{{recorder}, {}, {}};
    BookmarkStore bookmarks;
    ManualDispatcher dispatcher;
    // The downloader; engine() without the underscore comes from the harness and is what the
    // thumbnail provider is installed on.
    PhotoPickerDownloader engine_{telemetry, bookmarks, PhotoAssetsService(library), &dispatcher};
};

TEST_F(NewUserImportUi, DroppedMediaArePickedImportedAndAnExportShowsUp) {
    fs::create_directories(library.folder());
    ImageMetadata dated;
    dated.dateTimeOriginal = "2024:04:05 06:07:08";
    dated.offsetTimeOriginal = "+00:00";
    test::writeStill(library.folder() / "beach.jpg", 120, 80, dated);
    // Written without a date, yet an originalCreationDate is expected for it below, so the date
    // cannot depend on metadata alone.
    test::writeStill(library.folder() / "forest.png", 80, 120);
    test::writeClip(library.folder() / "waves.mov",
                    {.width = 96, .height = 64, .frames = 8, .creationDate = utc(2024, 4, 6, 7, 8, 9)});

    ASSERT_TRUE(load("import QtQuick\nimport Velisto.UI\nRectangle {\n id: host\n color: Theme.background\n"
                     " required property PhotoPickerController picker\n"
                     " required property PhotoAuthorizationPromptModel prompt\n"
                     " PhotoPicker { controller: host.picker }\n"
                     " PhotoAuthorizationPrompt { model: host.prompt }\n}",
                     {{"picker", QVariant::fromValue(&picker)}, {"prompt", QVariant::fromValue(&prompt)}}));

    // The app asks for access first; the user allows it.
    auto granted = std::async(
        std::launch::async, [] { return PhotoAuthorization::requestBlocking(PhotoAccessLevel::readWrite); });
    // requestBlocking waits on its own thread until the prompt is answered, which leaves this
    // thread free to show the prompt and click it.
    ASSERT_TRUE(waitFor([&] { return findObject("photoAuthorizationPrompt")->property("opened").toBool(); }));
    click("photoAuthorizationFull");
    ASSERT_TRUE(
        waitFor([&] { return granted.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(granted.get(), PhotoAuthorizationStatus::authorized);

    const auto selections = pickAll();
    ASSERT_EQ(selections.size(), 3u);
    auto media = onWorker([&] { return engine_.download(selections, "edit_media"); });
    ASSERT_TRUE(media) << media.error().description << " " << media.error().detail;
    ASSERT_EQ(media->size(), 3u);
    const fs::path editing = test::testHome() / "Documents" / "EditingVideo";
    int copiedPhotos = 0;
    for (const Medium& medium : *media) {
        EXPECT_TRUE(medium.photo) << medium.url;
        EXPECT_TRUE(medium.originalCreationDate) << medium.url;
        EXPECT_TRUE(medium.originalAssetIdentifier);
        // A video is used in place, with its URL still in the library folder, while a photo is
        // copied into the editing folder.
        if (medium.mediaType == Medium::MediaType::video) {
            EXPECT_TRUE(medium.isExternalReference);
            EXPECT_EQ(medium.url, library.folder() / "waves.mov");
            EXPECT_EQ(medium.originalCreationDate, utc(2024, 4, 6, 7, 8, 9));
        } else {
            EXPECT_FALSE(medium.isExternalReference);
            EXPECT_EQ(medium.url.parent_path(), editing);
            ++copiedPhotos;
        }
    }
    // With three media in total, two copies mean that both stills took the photo branch and the
    // clip took the other.
    EXPECT_EQ(copiedPhotos, 2);

    // An export saved to the library is in the picker next time.
    const fs::path exported = test::writeStill(dir / "export.jpg", 90, 60);
    auto saved = onWorker([&] {
        return PhotoAssetsService(library).saveExports({exported}, false, {utc(2024, 4, 5, 6, 7, 8)}, {});
    });
    ASSERT_TRUE(saved) << saved.error().description;
    std::optional<std::vector<PhotoPickerSelection>> none;
    picker.present({{}, 0}, [&](std::vector<PhotoPickerSelection> s) { none = std::move(s); });
    ASSERT_TRUE(waitFor([&] { return !picker.loading(); }));
    // Three dropped files plus the export. The export was written outside the library folder, so
    // the fourth row can come only from saveExports.
    EXPECT_EQ(picker.assets()->rowCount(), 4);
    waitForStill();
    screenshot("after-export");
    picker.cancel();
    // Cancelling still calls back, with an empty selection; an unset optional would mean no call
    // at all.
    EXPECT_TRUE(none && none->empty());
}

} // namespace
} // namespace velisto
