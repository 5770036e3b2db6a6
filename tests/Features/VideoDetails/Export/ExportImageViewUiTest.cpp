#include "Features/VideoDetails/Export/ExportImageSheetModel.h"

#include "CoreFolder/Preview/Views/VideoPlayerPageModel.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Platform/UI/ReviewPrompt.h"
#include "Platform/UI/ToastCenter.h"
#include "Services/Telemetry/ReviewManager.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/AppSettings.h"
#include "support/QmlHarness.h"
#include "support/RecordingTelemetryProvider.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QQuickItem>

#include <QPointer>

#include <gtest/gtest.h>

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
    ExportImageView {
        objectName: "sheet"
        model: host.sheetModel
        deviceTraits: host.deviceTraits
        presented: host.showingSheet
        onDismissRequested: host.showingSheet = false
    }
}
)";

// The footer alone on a share page, as the video export sheet will show it.
constexpr const char* kFooterHost = R"(
import QtQuick
import Velisto.UI
import Velisto.Export
AppWindow {
    id: host
    visible: true
    property var actionsModel
    color: "black"
    ExportGenericShareView {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        actions: host.actionsModel
        subtitle: "Exported"
        Rectangle { width: parent.width; height: 220; color: "#333" }
    }
}
)";

class ExportImageViewUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        dispatcher = std::make_shared<QtMainDispatcher>(QCoreApplication::instance());
        setMainDispatcher(dispatcher);
        std::filesystem::remove_all(*ensureContainerDirectory("EditingVideo"));
    }
    void TearDown() override {
        QmlHarness::TearDown();
        actions.reset();
        sheet.reset();
        editor.reset();
        setMainDispatcher(nullptr);
    }

    Medium photo(const std::string& id, int r, int g, int b) {
        Medium m;
        m.id = id;
        m.url = test::writePhoto(dir / (id + ".jpg"), test::solidBuffer(120, 90, r, g, b));
        m.mediaType = Medium::MediaType::photo;
        m.ext = "jpg";
        return m;
    }
    Medium video(const std::string& id) {
        Medium m;
        m.id = id;
        m.url = test::writeClip(dir / (id + ".mp4"), 96, 64, 15);
        m.mediaType = Medium::MediaType::video;
        m.ext = "mp4";
        return m;
    }
    void openSheet(std::vector<Medium> media) {
        VideoControllerDependencies deps;
        deps.dispatcher = dispatcher.get();
        editor = VideoControllerViewModel::create(std::move(media), 0, std::move(deps));
        editor->selectInput(0, true);
        ExportImageSheetModel::Dependencies sheetDeps;
        sheetDeps.engine.userDefaults = &defaults;
        sheetDeps.engine.telemetry = &telemetry;
        sheetDeps.engine.dispatcher = dispatcher.get();
        sheetDeps.engine.photoAssets = &photoAssets;
        sheetDeps.reviewPrompt = &review;
        sheetDeps.bundleVersion = "42";
        sheetDeps.shareExport = [this](const std::filesystem::path& file) {
            shareExport(onShareVideo, file);
        };
        sheet = std::make_unique<ExportImageSheetModel>(editor, std::move(sheetDeps));
        ASSERT_TRUE(load(kSheetHost, {{"sheetModel", QVariant::fromValue(sheet.get())},
                                      {"toastCenter", QVariant::fromValue(&toasts)},
                                      {"deviceTraits", QVariant::fromValue(&traits)}}));
        ASSERT_TRUE(waitFor([&] { return findObject("sheet")->property("opened").toBool(); }));
    }
    bool rootProperty(const char* name) { return root()->property(name).toBool(); }
    QQuickItem* inPage(const QString& page, const QString& name) {
        return findItem(page)->findChild<QQuickItem*>(name);
    }

    std::shared_ptr<QtMainDispatcher> dispatcher;
    std::filesystem::path dir = test::makeTempDir("sheet");
    DefaultsStore defaults{std::filesystem::path{}};
    std::shared_ptr<RecordingTelemetryProvider> recorder = std::make_shared<RecordingTelemetryProvider>();
    TelemetryService telemetry{{recorder}, {recorder}, {recorder}};
    PhotoLibrary library{test::makeTempDir("library")};
    PhotoAssetsService photoAssets{library};
    ReviewPrompt review{[](const QUrl&) { return true; }};
    ToastCenter toasts;
    DeviceTraits traits{DeviceTraits::Idiom::Phone, false};
    std::shared_ptr<VideoControllerViewModel> editor;
    std::unique_ptr<ExportImageSheetModel> sheet;
    std::unique_ptr<ExportActionsModel> actions;
    PassthroughSubject<std::filesystem::path> onShareVideo;
    std::vector<std::filesystem::path> shared;
    Subscription sharing =
        onShareVideo.subscribe([this](const std::filesystem::path& file) { shared.push_back(file); });
};

TEST_F(ExportImageViewUi, OptionsProgressAndShareOfThreePhotos) {
    openSheet(
        {photo("red", 200, 60, 50), photo("green", 60, 180, 70), video("clip"), photo("blue", 40, 70, 200)});
    ASSERT_TRUE(
        waitFor([&] { return sheet->batch()->count() == 4 && !sheet->batch()->isRendering(); }, 20000));
    EXPECT_TRUE(findItem("exportBatchPreviews")->isVisible());
    EXPECT_EQ(findItem("exportBatchCounter")->property("text").toString(), "4/4 Selected");

    EXPECT_FALSE(findItem("exportFormatChevron")->property("text").toString().isEmpty());

    sheet->setFormatIndex(1); // JPEG
    ASSERT_TRUE(waitFor([&] { return findItem("exportQualitySection")->isVisible(); }));
    EXPECT_FALSE(findItem("exportBitDepthSection")->isVisible());
    sheet->setQuality(0.57);
    EXPECT_EQ(findItem("exportQualityText")->property("text").toString(), "56%");
    waitForStill();
    screenshot("export-options-jpeg");

    sheet->setFormatIndex(2); // PNG
    ASSERT_TRUE(waitFor([&] { return findItem("exportBitDepthSection")->isVisible(); }));
    EXPECT_FALSE(findItem("exportQualitySection")->isVisible());
    click("exportBitDepth1");
    EXPECT_EQ(sheet->bitDepthIndex(), 1);
    waitForStill();
    screenshot("export-options-png");

    // The video is left out by the engine; three photos are written.
    click("exportButton");
    if (sheet->state() == "loading")
        screenshot("export-progress");
    ASSERT_TRUE(waitFor([&] { return sheet->state() == "exported"; }, 20000));
    ASSERT_EQ(sheet->exportedFiles().size(), 3);
    EXPECT_EQ(findItem("exportCountText")->property("text").toString(), "3 images exported");
    // The pictures of the files are read after the files are shown.
    EXPECT_TRUE(
        waitFor([&] { return findItem("exportedImagesPages")->property("count").toInt() == 3; }, 20000));
    EXPECT_TRUE(findItem("exportedImagesIndicator")->isVisible());
    waitForStill();
    screenshot("export-share");

    // One export counted, the review asked for once for this build.
    EXPECT_EQ(defaults.value<std::int64_t>(ReviewManager::exportCountKey), 1);
    EXPECT_TRUE(review.presented());
    EXPECT_EQ(defaults.value<std::string>(ReviewManager::lastVersionKey), "42");

    std::vector<std::filesystem::path> files;
    for (const QUrl& url : sheet->exportedFiles())
        files.push_back(url.toLocalFile().toStdString());
    click(inPage("exportSharePage", "sheetHeaderClose"));
    ASSERT_TRUE(waitFor([&] { return !rootProperty("showingSheet"); }));
    for (const auto& file : files)
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

// Export: the options page, with the batch strip scaling down and fading,
// gives way to the next page while the sheet springs to that page's height.
TEST_F(ExportImageViewUi, ThePagesSpringAndTheBatchStripScalesAndFadesOut) {
    openSheet({photo("red", 200, 60, 50), photo("blue", 40, 70, 200)});
    ASSERT_TRUE(
        waitFor([&] { return sheet->batch()->count() == 2 && !sheet->batch()->isRendering(); }, 20000));
    waitForStill();
    QQuickItem* strip = findItem("exportBatchPreviews");
    QQuickItem* options = findItem("exportOptionsPage");
    QQuickItem* pages = findItem("exportPages");
    EXPECT_EQ(strip->scale(), 1);

    click("exportButton");
    // On its way out, the strip still shows, smaller and fading.
    EXPECT_TRUE(waitFor([&] {
        return strip->isVisible() && strip->scale() > 0 && strip->scale() < 0.9 && strip->opacity() < 1 &&
               options->opacity() < 1;
    }));
    screenshot("export-options-leaving");
    EXPECT_TRUE(waitFor([&] { return !options->isVisible(); }));
    ASSERT_TRUE(waitFor([&] { return sheet->state() == "exported"; }, 20000));
    QQuickItem* share = findItem("exportSharePage");
    EXPECT_TRUE(waitFor([&] { return pages->height() == share->implicitHeight(); }));
}

TEST_F(ExportImageViewUi, OnePhotoHasNoStripAndNoCountTextAndTheFlagSkipsTheReview) {
    recorder->setBool(std::string(ReviewManager::reviewFlagKey), true);
    openSheet({photo("only", 100, 100, 100)});
    EXPECT_FALSE(findItem("exportBatchPreviews")->isVisible());
    EXPECT_TRUE(sheet->canExport());
    click("exportButton");
    ASSERT_TRUE(waitFor([&] { return sheet->state() == "exported"; }, 20000));
    EXPECT_FALSE(findItem("exportCountText")->isVisible());
    EXPECT_FALSE(review.presented());

    // Share of the single file goes to the app's share only, as a copy
    // that outlives the sheet (once the sheet has sprung to the share page).
    waitForStill();
    click("actionShareButton");
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_NE(shared[0], sheet->exportedFiles()[0].toLocalFile().toStdString());
    EXPECT_FALSE(sheet->actions()->sharePresented());
    sheet->close();
    EXPECT_TRUE(std::filesystem::exists(shared[0]));
}

TEST_F(ExportImageViewUi, AFailedExportShowsTheAlertAndOKCloses) {
    openSheet({video("clip")});
    EXPECT_FALSE(sheet->canExport());
    sheet->startExport();
    ASSERT_TRUE(waitFor([&] { return sheet->showError(); }, 20000));
    ASSERT_TRUE(waitFor([&] {
        QObject* alert = findObject("exportFailedAlert", false);
        return alert && alert->property("opened").toBool();
    }));
    screenshot("export-failed");
    click("exportFailedOK");
    ASSERT_TRUE(waitFor([&] { return !rootProperty("showingSheet"); }));
}

TEST_F(ExportImageViewUi, FullScreenPreviewOfAPhotoAndOfAVideo) {
    openSheet({photo("red", 200, 60, 50), video("clip")});
    ASSERT_TRUE(
        waitFor([&] { return sheet->batch()->count() == 2 && !sheet->batch()->isRendering(); }, 20000));
    // The editor's current medium glows; the others do not (once the strip
    // has faded in).
    EXPECT_TRUE(waitFor([&] { return findItem("exportBatchGlow_red")->isVisible(); }));
    EXPECT_FALSE(findItem("exportBatchGlow_clip")->isVisible());
    waitForStill();
    screenshot("export-batch-strip");
    QObject* sheetItem = findObject("sheet");

    QMetaObject::invokeMethod(sheetItem, "presentFullScreenPreview", Q_ARG(QVariant, 0));
    ASSERT_TRUE(waitFor([&] { return findObject("exportBatchFullScreenPreview", false); }));
    waitForStill();
    screenshot("export-preview-photo");
    click("exportBatchPreviewClose");
    ASSERT_TRUE(waitFor([&] { return !findObject("exportBatchFullScreenPreview", false); }));

    click("exportBatchPlay_clip");
    ASSERT_TRUE(waitFor([&] { return findObject("exportBatchVideoPreview", false); }));
    auto* player =
        qobject_cast<QObject*>(findObject("exportBatchVideoPreview")->property("model").value<QObject*>());
    ASSERT_TRUE(player);
    ASSERT_TRUE(waitFor([&] { return player->property("hasVideo").toBool(); }, 20000));
    // Presented, it plays; the editor (on a photo) has no player, so it is silent.
    EXPECT_TRUE(waitFor([&] { return player->property("playing").toBool(); }, 20000));
    EXPECT_TRUE(player->property("isMuted").toBool());
    waitForFrame(); // a playing video draws frames without end
    screenshot("export-preview-video");
    click("exportBatchPreviewClose");

    click("exportBatchPreviewClose");
    ASSERT_TRUE(waitFor([&] { return !findObject("exportBatchFullScreenPreview", false); }));

    // A new page replaces the one the closing cover may still be bound to:
    // that one lasts the turn, then goes.
    const QPointer<QObject> first = sheet->makeVideoPreview(1);
    ASSERT_TRUE(first);
    QObject* second = sheet->makeVideoPreview(1);
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(first) << "deleted under the views bound to it";
    EXPECT_TRUE(waitFor([&] { return first.isNull(); }));
}

TEST_F(ExportImageViewUi, FullScreenVideoSoundsLikeTheEditorAndWaitsToBeShown) {
    openSheet({video("clip"), video("other")});
    ASSERT_TRUE(waitFor([&] { return editor->videoPlayer() != nullptr; }, 20000));
    editor->videoPlayer()->setVolume(0.5f);

    auto* page = qobject_cast<VideoPlayerPageModel*>(sheet->makeVideoPreview(1));
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->isMuted());
    ASSERT_TRUE(page->videoPlayer().player());
    EXPECT_FLOAT_EQ(page->videoPlayer().player()->volume(), 0.5f);
    // Not presented: ready, but it does not play on its own.
    ASSERT_TRUE(waitFor([&] { return page->ready(); }, 20000));
    EXPECT_FALSE(page->playing());

    editor->videoPlayer()->setMuted(true);
    page = qobject_cast<VideoPlayerPageModel*>(sheet->makeVideoPreview(1));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isMuted());
}

TEST_F(ExportImageViewUi, ClosingTheFullScreenVideoStopsIt) {
    Medium longClip = video("clip");
    longClip.url = test::writeClip(dir / "long.mp4", 96, 64, 300);
    openSheet({photo("red", 200, 60, 50), longClip});
    ASSERT_TRUE(waitFor([&] { return sheet->batch()->count() == 2; }, 20000));
    QMetaObject::invokeMethod(findObject("sheet"), "presentFullScreenPreview", Q_ARG(QVariant, 1));
    ASSERT_TRUE(waitFor([&] { return findObject("exportBatchVideoPreview", false); }));
    auto* page = qobject_cast<VideoPlayerPageModel*>(
        findObject("exportBatchVideoPreview")->property("model").value<QObject*>());
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([&] { return page->playing(); }, 20000));
    const auto player = page->videoPlayer().player();
    ASSERT_TRUE(player);
    click("exportBatchPreviewClose");
    ASSERT_TRUE(waitFor([&] { return !findObject("exportBatchFullScreenPreview", false); }));
    // Nothing plays on (or sounds) behind the sheet once the page is closed.
    EXPECT_TRUE(waitFor([&] { return player->rate() == 0; }));

    // Shown and closed while still loading: it never starts later.
    QMetaObject::invokeMethod(findObject("sheet"), "presentFullScreenPreview", Q_ARG(QVariant, 1));
    ASSERT_TRUE(waitFor([&] { return findObject("exportBatchFullScreenPreview", false); }));
    QObject* cover = findObject("exportBatchFullScreenPreview");
    auto* early = qobject_cast<VideoPlayerPageModel*>(cover->property("playerModel").value<QObject*>());
    ASSERT_TRUE(early);
    const auto earlyPlayer = early->videoPlayer().player();
    ASSERT_TRUE(earlyPlayer);
    ASSERT_FALSE(early->ready());
    QMetaObject::invokeMethod(cover, "opened"); // fully shown before the file is ready
    cover->setProperty("presented", false);
    ASSERT_TRUE(waitFor([&] { return !findObject("exportBatchFullScreenPreview", false); }));
    ASSERT_TRUE(waitFor([&] { return earlyPlayer->status() == PlayerStatus::ReadyToPlay; }, 20000));
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(earlyPlayer->rate(), 0);
    EXPECT_FALSE(early->playing());
}

// ---- The footer against the folder-backed library ----------------------------

class ExportActionsUi : public ExportImageViewUi {
protected:
    void loadFooter(ExportActionsModel& model) {
        ASSERT_TRUE(load(kFooterHost, {{"actionsModel", QVariant::fromValue(&model)},
                                       {"toastCenter", QVariant::fromValue(&toasts)},
                                       {"deviceTraits", QVariant::fromValue(&traits)}}));
    }
    std::filesystem::path exportFile(const std::string& name) {
        return test::writePhoto(dir / name, test::solidBuffer(32, 24, 150, 90, 60));
    }
    std::vector<std::string> addAssets(int count) {
        auto ids = library.performChanges([&](PhotoLibraryChanges& changes) {
            for (int i = 0; i < count; ++i)
                changes.creationRequestForAsset(PhotoMediaType::image,
                                                exportFile("source" + std::to_string(i) + ".jpg"));
        });
        EXPECT_TRUE(ids);
        return ids ? *ids : std::vector<std::string>{};
    }
    ExportActionsModel::Dependencies deps() { return {&photoAssets, dispatcher.get()}; }
};

TEST_F(ExportActionsUi, EditOriginalsConfirmAndWriteBack) {
    PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::authorized);
    const auto ids = addAssets(3);
    ASSERT_EQ(ids.size(), 3u);
    actions = std::make_unique<ExportActionsModel>(deps());
    ExportActionsModel& model = *actions;
    int saved = 0;
    model.onSavedToPhotos = [&] { ++saved; };
    model.setFiles({{exportFile("e0.jpg"), exportFile("e1.jpg"), exportFile("e2.jpg")},
                    ExportMediaType::photo,
                    {},
                    {},
                    {ids[0], ids[1], ids[2]}});
    loadFooter(model);
    EXPECT_TRUE(findItem("actionEditOriginal")->isVisible());
    EXPECT_EQ(model.editOriginalTitle(), "Edit Originals");
    click("actionEditOriginalButton");
    ASSERT_TRUE(waitFor([&] { return findObject("editOriginalConfirmation")->property("opened").toBool(); }));
    EXPECT_EQ(model.confirmationTitle(), "Edit Original Photos?");
    screenshot("footer-edit-originals-confirmation");
    click("editOriginalConfirm");
    ASSERT_TRUE(waitFor([&] { return saved == 1; }, 20000));
    EXPECT_FALSE(model.alertPresented());

    // One identifier: the singular texts.
    model.setFiles({{exportFile("e0.jpg")}, ExportMediaType::photo, {}, {}, {ids[0]}});
    EXPECT_EQ(model.editOriginalTitle(), "Edit Original");
    EXPECT_EQ(model.confirmationTitle(), "Edit Original Photo?");
    // A video never offers it.
    model.setFiles({{exportFile("e0.jpg")}, ExportMediaType::video, {}, {}, {ids[0]}});
    EXPECT_FALSE(findItem("actionEditOriginal")->isVisible());
}

TEST_F(ExportActionsUi, DeniedAccessShowsPhotosAccessNeeded) {
    PhotoAuthorization::setStatus(PhotoAccessLevel::addOnly, PhotoAuthorizationStatus::denied);
    PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::denied);
    actions = std::make_unique<ExportActionsModel>(deps());
    ExportActionsModel& model = *actions;
    int saved = 0;
    model.onSavedToPhotos = [&] { ++saved; };
    model.setFiles({{exportFile("a.jpg"), exportFile("b.jpg")}, ExportMediaType::photo, {}, {}, {}});
    loadFooter(model);
    EXPECT_FALSE(findItem("actionEditOriginal")->isVisible());
    click("actionPhotosButton");
    ASSERT_TRUE(
        waitFor([&] { return findObject("exportActionsAlert")->property("opened").toBool(); }, 20000));
    EXPECT_EQ(model.alertTitle(), "Photos Access Needed");
    EXPECT_FALSE(model.alertMessage().isEmpty());
    screenshot("footer-photos-access-needed");
    click("exportActionsAlertOK");
    EXPECT_FALSE(model.alertPresented());
    EXPECT_EQ(saved, 0);

    // Limited access counts as granted for saving.
    PhotoAuthorization::setStatus(PhotoAccessLevel::addOnly, PhotoAuthorizationStatus::limited);
    model.saveToPhotos();
    ASSERT_TRUE(waitFor([&] { return saved == 1; }, 20000));
}

TEST_F(ExportActionsUi, KeepOriginalDateDecidesTheFilesDatesAndShareHandsOverCopies) {
    const auto a = exportFile("a.jpg");
    const auto b = exportFile("b.jpg");
    const auto captured = std::chrono::system_clock::time_point(std::chrono::seconds(1'500'000'000));
    actions = std::make_unique<ExportActionsModel>(deps());
    ExportActionsModel& model = *actions;
    model.setFiles({{a, b}, ExportMediaType::photo, {captured, captured}, {}, {}});
    loadFooter(model);
    const auto before = std::filesystem::last_write_time(a);

    AppSettings::preserveOriginalTimestamp().setValue(false);
    click("actionShareButton");
    ASSERT_TRUE(model.sharePresented());
    EXPECT_EQ(std::filesystem::last_write_time(a), before) << "dates left alone";
    const std::filesystem::path copy = model.shareService()->fileUrl().toLocalFile().toStdString();
    EXPECT_NE(copy.parent_path(), a.parent_path());
    EXPECT_TRUE(std::filesystem::exists(copy.parent_path() / "b.jpg"));
    waitForStill();
    screenshot("footer-share");
    model.dismissShare();

    AppSettings::preserveOriginalTimestamp().setValue(true);
    model.share();
    const auto stamped = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(a));
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(stamped), captured);
    model.dismissShare();

    // One file with a single-file handler: only the handler.
    int handled = 0;
    model.onShareSingle = [&](const std::filesystem::path&) { ++handled; };
    model.setFiles({{a}, ExportMediaType::photo, {}, {}, {}});
    model.share();
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(model.sharePresented());
}

TEST_F(ExportActionsUi, FilesKeepTheOriginalDateWhenAskedAndSayWhereTheyWent) {
    const auto captured = std::chrono::system_clock::time_point(std::chrono::seconds(1'500'000'000));
    const auto a = exportFile("a.jpg");
    actions = std::make_unique<ExportActionsModel>(deps());
    ExportActionsModel& model = *actions;
    model.setFiles({{a}, ExportMediaType::photo, {captured}, {}, {}});
    loadFooter(model);
    const auto modified = [](const std::filesystem::path& file) {
        return std::chrono::floor<std::chrono::seconds>(
            std::chrono::file_clock::to_sys(std::filesystem::last_write_time(file)));
    };
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "Keep Original Date on" : "off");
        AppSettings::preserveOriginalTimestamp().setValue(keep);
        const auto target = test::makeTempDir("Chosen Folder");
        ASSERT_TRUE(model.saveToFolder(QUrl::fromLocalFile(QString::fromStdString(target.string()))));
        if (keep)
            EXPECT_EQ(modified(target / "a.jpg"), captured);
        else
            EXPECT_GT(modified(target / "a.jpg"), captured + std::chrono::hours(24 * 365));
        ASSERT_TRUE(toasts.showing());
        EXPECT_EQ(toasts.text(), "Saved to " + QString::fromStdString(target.filename().string()));
        toasts.dismiss();
    }

    PhotoAuthorization::setStatus(PhotoAccessLevel::addOnly, PhotoAuthorizationStatus::authorized);
    int saved = 0;
    model.onSavedToPhotos = [&] { ++saved; };
    click("actionPhotosButton");
    ASSERT_TRUE(waitFor([&] { return saved == 1; }, 20000));
    ASSERT_TRUE(toasts.showing());
    EXPECT_EQ(toasts.text(), "Saved to Photo Library");
    ASSERT_TRUE(waitFor([&] { return findItem("toast")->property("opacity").toReal() == 1.0; }));
    screenshot("footer-saved-to-photos-toast");
}

TEST_F(ExportActionsUi, FilesIntoAFolderThatHoldsTheNamesGivesNumberedCopies) {
    const auto a = exportFile("Velisto_export1a2b3c4d.jpeg");
    const auto target = test::makeTempDir("target");
    std::filesystem::copy_file(a, target / a.filename());
    std::filesystem::copy_file(a, target / "Velisto_export1a2b3c4d 2.jpeg");
    actions = std::make_unique<ExportActionsModel>(deps());
    ExportActionsModel& model = *actions;
    model.setFiles({{a}, ExportMediaType::photo, {}, {}, {}});
    int savedCount = 0;
    QObject::connect(&model, &ExportActionsModel::savedToFolder, [&](int n) { savedCount = n; });
    ASSERT_TRUE(model.saveToFolder(QUrl::fromLocalFile(QString::fromStdString(target.string()))));
    EXPECT_EQ(savedCount, 1);
    EXPECT_TRUE(std::filesystem::exists(target / "Velisto_export1a2b3c4d 3.jpeg"));
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(target), std::filesystem::directory_iterator{}), 3);
}

} // namespace
} // namespace velisto
