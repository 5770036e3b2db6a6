/*
 * Drives the photo picker, the authorization prompt and the access dialog through real QML against
 * a small library on disk. The fixture writes two images and one movie into a temporary folder,
 * resets the process-wide authorization state and installs the thumbnail provider before a test
 * loads its scene. Taps then travel from the QML items into the C++ controller or model, and the
 * tests read the outcome from a callback, from the model or from PhotoAuthorization. UI changes
 * arrive through the event loop, so most steps wait for a condition before they check it.
 */
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/Media/VideoWriter.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "Platform/UI/PhotoAppAccessModel.h"
#include "Platform/UI/PhotoAuthorizationPromptModel.h"
#include "Platform/UI/PhotoPickerController.h"
#include "Platform/UI/PhotoThumbnailProvider.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <thread>

namespace velisto {
namespace {

namespace fs = std::filesystem;

// Makes an opaque buffer of one flat colour. The result of make is dereferenced without a check,
// so the size must be one that make accepts.
PixelBuffer colour(int w, int h, int r, int g, int b) {
    PixelBuffer buffer = *PixelBuffer::make(PixelFormat::RGBA8, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Four bytes a pixel: x = 2 starts at byte 8 of the row. Going through row() for each
            // y keeps this right when rows are padded.
            auto* p = buffer.row<std::uint8_t>(y) + 4 * x;
            p[0] = static_cast<std::uint8_t>(r);
            p[1] = static_cast<std::uint8_t>(g);
            p[2] = static_cast<std::uint8_t>(b);
            p[3] = 255;
        }
    return buffer;
}

// Writes a three-frame H.264 clip. The frames must have the size given in the settings, 64 by 48.
// The ASSERT macros return from the function they stand in, which therefore has to be void.
void writeMovie(const fs::path& path) {
    VideoWriterSettings settings;
    settings.codec = VideoCodec::H264;
    settings.container = ContainerFormat::MOV;
    settings.width = 64;
    settings.height = 48;
    settings.encoderPreset = "ultrafast";
    auto writer = VideoWriter::create(path, settings);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(writer->appendFrame(colour(64, 48, 30, 160, 200)));
    ASSERT_TRUE(writer->finish());
}

class PhotoPickerUi : public test::QmlHarness {
protected:
    // PhotoAuthorization is static state that outlives a test, so the prompt, the status and the
    // limited selection are all put back here; otherwise one test's answer would decide what the
    // next one sees.
    void SetUp() override {
        test::QmlHarness::SetUp();
        PhotoAuthorization::setPrompt({});
        PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::notDetermined);
        PhotoAuthorization::setLimitedSelection({});
        // The folder has to exist before the three files are written. Their number and kinds
        // matter: the tests count on 3 assets in all, 2 images and 1 video.
        fs::create_directories(library.folder());
        ASSERT_TRUE(writeImage(colour(60, 40, 220, 80, 40), library.folder() / "a.jpg", {}));
        ASSERT_TRUE(writeImage(colour(40, 60, 40, 200, 90), library.folder() / "b.png",
                               {.format = ImageFileFormat::PNG}));
        writeMovie(library.folder() / "c.mov");
        installPhotoThumbnailProvider(engine(), library);
    }
    // The controller is a required property of the host, so it has to be passed as the scene is
    // created. The scene gets a pointer to the fixture's own controller, which pickWith later
    // presents.
    QObject* loadPicker() {
        return load("import QtQuick\nimport Velisto.UI\nRectangle {\n id: host\n color: Theme.background\n"
                    " required property PhotoPickerController controller\n"
                    " PhotoPicker { controller: host.controller }\n}",
                    {{"controller", QVariant::fromValue(&controller)}});
    }
    // Presents the picker and waits until its first cell exists, so the configuration must match
    // at least one asset. The value returned is the state at that moment, before any tap; tests
    // read the result member after they have tapped.
    std::optional<std::vector<PhotoPickerSelection>> pickWith(const PhotoPickerConfiguration& configuration) {
        // Without this reset a later wait for result.has_value() would be met at once by the picks
        // of the previous round.
        result.reset();
        controller.present(configuration,
                           [this](std::vector<PhotoPickerSelection> picked) { result = std::move(picked); });
        EXPECT_TRUE(waitFor([&] { return !controller.loading() && findItem("photoPickerCell0", false); }));
        return result;
    }
    int cellCount() { return controller.assets()->rowCount(); }

    // Declaration order matters here: the library is built from dir and the controller from the
    // library, and they are destroyed in the reverse order.
    fs::path dir = test::makeTempDir("picker");
    PhotoLibrary library{dir / "Photo Library"};
    PhotoPickerController controller{library};
    // Empty while the picker is still open. A cancelled picker gives an engaged optional holding
    // an empty list, so the two cases can be told apart.
    std::optional<std::vector<PhotoPickerSelection>> result;
};

TEST_F(PhotoPickerUi, FiltersLimitAndPickOrder) {
    ASSERT_TRUE(loadPicker());
    // The configuration is a filter list followed by the pick limit. Only c.mov passes the videos
    // filter, hence one cell.
    pickWith({{PhotoPickerFilter::videos}, 1});
    EXPECT_EQ(cellCount(), 1);
    screenshot("videos-only");
    click("photoPickerCell0"); // a limit of one finishes on the first tap
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    ASSERT_EQ(result->size(), 1u);
    EXPECT_TRUE(result->front().itemProvider->hasItemConformingTo("public.movie"));
    EXPECT_FALSE(controller.presented());

    pickWith({{}, 0}); // images and videos, no limit
    EXPECT_EQ(cellCount(), 3);
    // Picks 2, 0 and 1, then takes 1 back, which leaves 2 and 0 in that order.
    click("photoPickerCell2");
    click("photoPickerCell0");
    click("photoPickerCell1");
    click("photoPickerCell1"); // a second tap un-picks
    ASSERT_TRUE(waitFor([&] { return controller.pickedCount() == 2; }));
    settle(300);
    screenshot("two-picked");
    click("photoPickerAdd");
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    ASSERT_EQ(result->size(), 2u);
    // The result follows the order of the taps, not of the grid: the first entry is the asset in
    // row 2 and the second the one in row 0.
    const auto& assets = controller.assets()->assets();
    EXPECT_EQ((*result)[0].assetIdentifier, assets[2].localIdentifier);
    EXPECT_EQ((*result)[1].assetIdentifier, assets[0].localIdentifier);

    pickWith({{PhotoPickerFilter::images}, 2});
    EXPECT_EQ(cellCount(), 2);
    // The count runs 1, 2, 1, 2: the third tap un-picks cell 0 and the fourth picks it again,
    // which is allowed because a place under the limit has come free.
    click("photoPickerCell0");
    click("photoPickerCell1");
    click("photoPickerCell0");
    click("photoPickerCell0");
    EXPECT_EQ(controller.pickedCount(), 2) << "the limit holds";
}

// The library is a folder on disk: the picker names it, opens it in the
// file manager through a file URL (or says where it is when that fails),
// and shows each file's name and each video's length.
TEST_F(PhotoPickerUi, NamesTheLibraryFolderAndShowsNamesAndDurations) {
    std::vector<QUrl> opened;
    bool opens = true;
    PhotoPickerController picker(library, nullptr, [&](const QUrl& url) {
        opened.push_back(url);
        return opens;
    });
    ASSERT_TRUE(load("import QtQuick\nimport Velisto.UI\nRectangle {\n id: host\n color: Theme.background\n"
                     " required property PhotoPickerController controller\n"
                     " PhotoPicker { controller: host.controller }\n}",
                     {{"controller", QVariant::fromValue(&picker)}}));
    picker.present({{}, 0}, [](std::vector<PhotoPickerSelection>) {});
    // Waiting for the third cell means that all three files are listed before the rows are read.
    ASSERT_TRUE(waitFor([&] { return !picker.loading() && findItem("photoPickerCell2", false); }));

    QStringList names;
    QStringList durations;
    PhotoLibraryAssetsModel& assets = *picker.assets();
    for (int row = 0; row < assets.rowCount(); ++row) {
        names << assets.data(assets.index(row), PhotoLibraryAssetsModel::FileNameRole).toString();
        durations << assets.data(assets.index(row), PhotoLibraryAssetsModel::DurationTextRole).toString();
    }
    // Sorted so that the check does not depend on the order in which the library lists its files.
    names.sort();
    EXPECT_EQ(names, (QStringList{"a.jpg", "b.png", "c.mov"}));
    EXPECT_EQ(durations.count(QString()), 2) << "photos have no duration";
    EXPECT_TRUE(durations.contains("0:00")) << "the 3-frame clip";
    EXPECT_EQ(findItem("photoPickerFolderPath")->property("text").toString(),
              QString::fromStdString(library.folder().string()));
    waitForStill();
    screenshot("library-folder-names-durations");

    click("photoPickerOpenFolder");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(fs::path(opened[0].toLocalFile().toStdString()), library.folder());
    EXPECT_TRUE(picker.folderMessage().isEmpty());
    // From here the opener reports failure, and the picker has to answer with a message that ends
    // in the folder's path.
    opens = false;
    click("photoPickerOpenFolder");
    EXPECT_TRUE(picker.folderMessage().endsWith(QString::fromStdString(library.folder().string())));
    picker.cancel();
}

TEST(PhotoLibraryAssetsModel, DurationTexts) {
    // Seconds are rounded to the nearest whole one before they are split, so 59.6 carries over to
    // 1:00. Hours appear only when needed: 3723 is 3600 + 2 * 60 + 3, giving 1:02:03. Negative
    // input counts as zero.
    const std::vector<std::pair<double, QString>> cases{{0, "0:00"},    {0.4, "0:00"}, {7.2, "0:07"},
                                                        {59.6, "1:00"}, {62, "1:02"},  {3723, "1:02:03"},
                                                        {-3, "0:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(PhotoLibraryAssetsModel::durationText(seconds), text) << seconds;
}

TEST_F(PhotoPickerUi, CancelGivesAnEmptyList) {
    ASSERT_TRUE(loadPicker());
    pickWith({{}, 0});
    // One photo is picked before cancelling, to show that cancelling drops picks already made.
    click("photoPickerCell0");
    click("photoPickerCancel");
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_TRUE(result->empty());
    EXPECT_TRUE(waitFor([&] { return !findObject("photoPicker")->property("visible").toBool(); }));
}

TEST_F(PhotoPickerUi, ThePromptAsksAndStoresTheAnswer) {
    PhotoAuthorizationPromptModel prompt;
    // SetUp cleared the prompt, so the model has to be installed before the request is made.
    prompt.install();
    ASSERT_TRUE(load("import QtQuick\nimport Velisto.UI\nRectangle {\n id: host\n color: Theme.background\n"
                     " required property PhotoAuthorizationPromptModel prompt\n"
                     " PhotoAuthorizationPrompt { model: host.prompt }\n}",
                     {{"prompt", QVariant::fromValue(&prompt)}}));
    // -1 stands for no answer yet; the wait below ends when the worker stores a status.
    std::atomic<int> answered{-1};
    // requestBlocking holds its thread until the user answers, so it runs on a worker while this
    // thread keeps the event loop going and clicks. The jthread is declared after the prompt and
    // the atomic, so it joins before either is destroyed.
    std::jthread worker([&] {
        answered = static_cast<int>(PhotoAuthorization::requestBlocking(PhotoAccessLevel::readWrite));
    });
    ASSERT_TRUE(waitFor([&] { return prompt.presented(); }));
    ASSERT_TRUE(waitFor([&] { return findObject("photoAuthorizationPrompt")->property("opened").toBool(); }));
    EXPECT_TRUE(prompt.offersLimitedAccess());
    screenshot("prompt-read-write");
    click("photoAuthorizationLimited");
    ASSERT_TRUE(waitFor([&] { return answered.load() >= 0; }));
    EXPECT_EQ(answered.load(), static_cast<int>(PhotoAuthorizationStatus::limited));
    EXPECT_EQ(PhotoAuthorization::status(PhotoAccessLevel::readWrite), PhotoAuthorizationStatus::limited);
    EXPECT_FALSE(prompt.presented());
}

TEST_F(PhotoPickerUi, TheAccessDialogEditsTheLimitedSelection) {
    PhotoAppAccessModel access(library);
    ASSERT_TRUE(load("import QtQuick\nimport Velisto.UI\nRectangle {\n id: host\n color: Theme.background\n"
                     " required property PhotoAppAccessModel access\n"
                     " PhotoAppAccessDialog { model: host.access }\n}",
                     {{"access", QVariant::fromValue(&access)}}));
    access.open();
    ASSERT_TRUE(waitFor([&] { return findObject("photoAppAccess")->property("opened").toBool(); }));
    click("photoAppAccess_limited");
    ASSERT_TRUE(waitFor([&] { return access.readWriteAccess() == "limited"; }));
    ASSERT_TRUE(waitFor([&] { return findItem("photoAppAccessCell1", false) != nullptr; }));
    // Cell 1 is tapped twice and so drops out again, leaving only the asset in row 2 selected.
    click("photoAppAccessCell1");
    click("photoAppAccessCell2");
    click("photoAppAccessCell1");
    ASSERT_TRUE(waitFor([&] { return access.selectedCount() == 1; }));
    const auto& assets = access.assets()->assets();
    EXPECT_EQ(PhotoAuthorization::limitedSelection(), (std::vector<std::string>{assets[2].localIdentifier}));
    // The limited selection narrows what the library itself returns, not just what the dialog
    // shows: 1 asset now, and all 3 again once full access is chosen.
    EXPECT_EQ(library.fetchAssets()->size(), 1u);
    waitForStill();
    screenshot("limited-selection");
    click("photoAppAccess_full");
    EXPECT_TRUE(waitFor([&] { return library.fetchAssets()->size() == 3u; }));
    click("photoAppAccessDone");
    EXPECT_TRUE(waitFor([&] { return !access.presented(); }));
}

} // namespace
} // namespace velisto
