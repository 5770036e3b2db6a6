// A new user's paths through the real program: each test starts `velisto`
// in a fresh home, offscreen, and drives it only with the clicks, drags and
// keys a user sends to objectName-ed items (support/AppDriverClient.h). The
// client fails a test when the program crashes, prints a QML warning or logs
// an error line.
#include "Platform/ImageIO/ImageSource.h"
#include "support/AppDriverClient.h"
#include "support/JourneySteps.h"
#include "support/TestHome.h"

#include <OpenImageIO/imageio.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <thread>

namespace velisto {

namespace {

using test::AppDriverClient;
using test::closeFeatureTourIfShown;
using test::closeSortTipIfShown;
using test::closeWhatsNew;
using test::setSlider;
using test::typeIntoFileDialog;

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};

// The window box of the first shown item with this objectName.
std::optional<Box> boxOf(AppDriverClient& app, const QString& name) {
    for (const QJsonValue& entry : app.list()) {
        const QJsonObject item = entry.toObject();
        if (item["name"].toString() == name)
            return Box{item["x"].toDouble(), item["y"].toDouble(), item["w"].toDouble(),
                       item["h"].toDouble()};
    }
    return std::nullopt;
}

// In the open file dialog: the path typed into its location field (Ctrl+L),
// then the file's row and the Open button.
bool chooseInFileDialog(AppDriverClient& app, const std::filesystem::path& file) {
    const QJsonObject row{
        {"where", QJsonObject{{"fileName", QString::fromStdString(file.filename().string())}}}};
    return app.waitFor("fileDialogListView") && app.key("Ctrl+L") &&
           app.text(QString::fromStdString(file.parent_path().string())) && app.key("Return") &&
           app.waitFor("fileDialogDelegate*", "visible", 10'000, row) &&
           app.click("fileDialogDelegate*", row) &&
           app.click("*", {{"where", QJsonObject{{"text", "Open"}}}}) &&
           app.waitFor("fileDialogListView", "gone");
}

// In the open folder picker: the folder's path typed into its location
// field (Ctrl+L), which goes into it, then Choose.
bool chooseFolderInPicker(AppDriverClient& app, const std::filesystem::path& folder) {
    return app.waitFor("fileDialogListView") && app.key("Ctrl+L") &&
           app.text(QString::fromStdString(folder.string())) && app.key("Return") &&
           app.waitForProperty("filePickerPath", "text", QString::fromStdString(folder.string())) &&
           app.click("filePickerAccept") && app.waitFor("fileDialogListView", "gone");
}

// A folder with one cube in it, named as the gallery will show it.
std::filesystem::path makeLutFolder(const std::string& name) {
    const auto folder = test::makeTempDir("journey-linked") / name;
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(test::fixture("luts/warm_3_crlf.cube"), folder / "warm.cube");
    return folder;
}

// Add Media → Files → the file chosen by its row in the dialog, then the
// editor with its feature tour closed.
bool openPickedInEditor(AppDriverClient& app, const std::filesystem::path& file) {
    return test::openFilesDialog(app) && chooseInFileDialog(app, file) && app.waitFor("compactEditorScreen", "visible", 30'000) &&
           closeFeatureTourIfShown(app);
}

// The built-in LUT folder's first LUT applied from the editor's LUT panel.
bool applyFirstBuiltInLut(AppDriverClient& app) {
    return app.click("bottomTabFilters") && app.click("groupButton_LUTs") &&
           app.waitFor("LUTSelectionFilterSlider") && app.click("lutFolderMenuLabel") &&
           app.waitFor("lutFolderMenuPopup") && app.click("menuItem_*", {{"index", 0}}) &&
           app.waitFor("lutCell_0") && closeSortTipIfShown(app) && app.click("lutCell_0") &&
           app.waitFor("lutChip_0");
}

// The files under `root` whose extension (lower case) is one of these.
std::set<std::filesystem::path> filesWithExtension(const std::filesystem::path& root,
                                                   const std::set<std::string>& extensions) {
    std::set<std::filesystem::path> found;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::string extension = it->path().extension().string();
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (it->is_regular_file() && extensions.contains(extension))
            found.insert(it->path());
    }
    return found;
}

// Runs a command-line tool to its end; its standard output, or none.
std::optional<std::string> runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return process.readAllStandardOutput().toStdString();
}

// The mean and the 99th percentile of the per-channel differences, in
// 8-bit levels, of two pictures of the same size, outside `skipped`.
std::pair<double, int> differenceLevels(const QImage& a, const QImage& b, const QRect& skipped) {
    std::vector<int> histogram(256, 0);
    double sum = 0;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (skipped.contains(x, y))
                continue;
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))}) {
                ++histogram[d];
                sum += d;
                ++count;
            }
        }
    }
    int seen = 0;
    int percentile = 0;
    while (percentile < 255 && (seen += histogram[percentile]) < count * 0.99)
        ++percentile;
    return {count ? sum / count : 0, percentile};
}

// A two-second 640×360 H.264 clip with a tone, tagged BT.709, in a fresh folder.
std::filesystem::path makeClip() {
    const auto clip = test::makeTempDir("journey-clip") / "clip.mp4";
    if (!runTool("ffmpeg", {"-loglevel",
                            "error",
                            "-y",
                            "-f",
                            "lavfi",
                            "-i",
                            "testsrc2=size=640x360:rate=30:duration=2",
                            "-f",
                            "lavfi",
                            "-i",
                            "sine=frequency=440:duration=2",
                            "-c:v",
                            "libx264",
                            "-pix_fmt",
                            "yuv420p",
                            "-color_primaries",
                            "bt709",
                            "-color_trc",
                            "bt709",
                            "-colorspace",
                            "bt709",
                            "-c:a",
                            "aac",
                            "-shortest",
                            QString::fromStdString(clip.string())}))
        return {};
    return clip;
}

// The files of an app folder that its app keeps (projects, LUTs, settings,
// its temporary files), each with a digest of its contents; not the log,
// the caches or the half-written temporaries of atomic writes, which a
// running app makes and renames as it likes (one may go while the folder
// is listed).
std::map<std::filesystem::path, std::size_t> keptFiles(const std::filesystem::path& home) {
    std::map<std::filesystem::path, std::size_t> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(
             home, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const auto& entry = *it;
        const auto relative = std::filesystem::relative(entry.path(), home);
        std::error_code kind;
        if (!entry.is_regular_file(kind) || relative == "Documents/Velisto_Log.txt" ||
            relative.string().starts_with("Library/Caches") ||
            relative.filename().string().find(".tmp-") != std::string::npos)
            continue;
        std::ifstream stream(entry.path(), std::ios::binary);
        files[relative] = std::hash<std::string>{}(std::string(std::istreambuf_iterator<char>(stream), {}));
    }
    return files;
}

} // namespace

// First start → Add Media → Files (the real file dialog) → the editor → a
// built-in LUT at half intensity → exposure +0.5 → JPEG export, read back.
TEST(JourneyPhoto, AFileFromTheDialogIsGradedAndExportedAsThePreviewShowsIt) {
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    const auto photo = test::fixture("photos/coffee.jpg");
    ASSERT_TRUE(openPickedInEditor(app, photo));
    app.screenshot("editor-opened");

    const bool lutApplied = applyFirstBuiltInLut(app);
    app.screenshot("lut-applied");
    ASSERT_TRUE(lutApplied);
    ASSERT_TRUE(app.click("lutChipMenu_0Label") && app.waitFor("lutChipMenu_0Popup") &&
                app.click("menuItem_lutChipEdit_0") && app.waitFor("lutIntensity-slider"));
    const auto intensityTo = app.get("lutIntensity-slider", "to");
    ASSERT_TRUE(intensityTo);
    ASSERT_TRUE(setSlider(app, "lutIntensity-slider", intensityTo->toDouble() / 2));
    const auto intensity = app.get("lutIntensity-slider", "value");
    ASSERT_TRUE(intensity);
    EXPECT_NEAR(intensity->toDouble(), intensityTo->toDouble() / 2, intensityTo->toDouble() * 0.03);
    app.screenshot("lut-at-half");

    ASSERT_TRUE(app.click("groupButton_Light") && app.waitFor("exposure-slider"));
    ASSERT_TRUE(setSlider(app, "exposure-slider", 0.5));
    const auto exposure = app.get("exposure-slider", "value");
    ASSERT_TRUE(exposure);
    EXPECT_NEAR(exposure->toDouble(), 0.5, 0.05);
    app.screenshot("exposure-raised");

    // The preview as drawn, with the panel closed so nothing covers it.
    ASSERT_TRUE(app.click("groupButton_Light"));
    ASSERT_TRUE(app.waitFor("sliderGroupPanel", "gone"));
    // The histogram chip floats over the picture: its box (before and after
    // the grab) is left out, once it has stopped moving with the panel.
    ASSERT_TRUE(app.waitFor("rgbHistogramView", "still"));
    const auto chipBefore = boxOf(app, "rgbHistogramView");
    const auto previewFile = app.screenshot("preview", "previewMedium");
    const auto chipAfter = boxOf(app, "rgbHistogramView");
    const auto previewBox = boxOf(app, "previewMedium");
    ASSERT_TRUE(previewBox);
    QRect chip;
    for (const auto& box : {chipBefore, chipAfter}) {
        if (box)
            chip |= QRect(int(box->x - previewBox->x), int(box->y - previewBox->y), int(box->w), int(box->h));
    }

    ASSERT_TRUE(app.click("editor_export_media") && app.waitFor("exportImageSheet"));
    ASSERT_TRUE(app.click("exportFormatMenu") && app.click("*", {{"where", QJsonObject{{"text", "JPEG"}}}}));
    ASSERT_TRUE(app.waitForProperty("exportFormatMenu", "currentText", "JPEG"));
    app.screenshot("export-sheet");
    ASSERT_TRUE(app.click("exportButton"));
    ASSERT_TRUE(app.waitFor("exportSharePage", "visible", 60'000));
    const auto files = app.get("exportImageSheet", "model.exportedFiles");
    ASSERT_TRUE(files && files->isArray() && files->toArray().size() == 1) << (files ? files->type() : -1);
    const std::filesystem::path exported = QUrl(files->toArray()[0].toString()).toLocalFile().toStdString();
    app.screenshot("after-export");
    ASSERT_TRUE(std::filesystem::exists(exported)) << exported;

    // The file: the photo's size, upright, and the preview's pixels.
    auto input = OIIO::ImageInput::open(exported.string());
    ASSERT_TRUE(input) << OIIO::geterror();
    const OIIO::ImageSpec& spec = input->spec();
    auto source = OIIO::ImageInput::open(photo.string());
    ASSERT_TRUE(source);
    EXPECT_EQ(spec.width, source->spec().width);
    EXPECT_EQ(spec.height, source->spec().height);
    EXPECT_EQ(spec.get_int_attribute("Orientation", 1), 1);

    QImage file(QString::fromStdString(exported.string()));
    QImage preview(QString::fromStdString(previewFile.string()));
    ASSERT_FALSE(file.isNull());
    ASSERT_FALSE(preview.isNull());
    // Both at a quarter of the preview's size, so that the two resamplings
    // of the fine grain (the preview's render, the file's scaling here)
    // average out and what is left is the grade.
    const QSize size = preview.size() / 4;
    const auto reduced = [&size](const QImage& image) {
        return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    };
    // The chip's shadow reaches a little past its box.
    const QRect skipped =
        chip.isEmpty() ? QRect() : QRect(chip.topLeft() / 4, chip.size() / 4).adjusted(-3, -3, 3, 3);
    const QImage fromFile = reduced(file);
    const QImage fromPreview = reduced(preview);
    const auto [mean, p99] = differenceLevels(fromFile, fromPreview, skipped);
    EXPECT_LT(mean, 4.0) << "mean difference in levels";
    EXPECT_LT(p99, 12) << "99th percentile of the differences in levels (mean " << mean << ")";
    app.finish();
}

// The editor's preview of a photo, drawn with nothing over it but the
// histogram chip (whose box comes back in `chip`, in the preview's pixels).
QImage previewOf(AppDriverClient& app, const std::filesystem::path& photo, const std::string& name,
                 QRect& chip) {
    if (!openPickedInEditor(app, photo) || !app.waitFor("rgbHistogramView", "still"))
        return {};
    const auto chipBox = boxOf(app, "rgbHistogramView");
    const auto previewBox = boxOf(app, "previewMedium");
    if (!previewBox)
        return {};
    if (chipBox)
        chip = QRect(int(chipBox->x - previewBox->x), int(chipBox->y - previewBox->y), int(chipBox->w),
                     int(chipBox->h));
    return QImage(QString::fromStdString(app.screenshot(name, "previewMedium").string()));
}

// A photo a camera saved in Adobe RGB, or a raw developer in ProPhoto RGB
// (each converted by LittleCMS's jpgicc, its profile embedded), shows in
// the editor as the same photo in sRGB does.
TEST(JourneyPhoto, APhotoInAWideColourSpaceShowsItsColours) {
    const auto dir = test::makeTempDir("wide-photo");
    const auto photo = test::fixture("photos/coffee.jpg");
    QRect chip;
    QImage reference;
    {
        AppDriverClient app;
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(closeWhatsNew(app));
        reference = previewOf(app, photo, "srgb-preview", chip);
        app.finish();
    }
    ASSERT_FALSE(reference.isNull());
    for (const char* space : {"AdobeRGB1998", "ProPhotoRGB"}) {
        const auto wide = dir / (std::string(space) + ".jpg");
        ASSERT_TRUE(runTool(
            "jpgicc", {"-t1", "-b", "-q100", "-e", QString("-o/usr/share/color/icc/colord/%1.icc").arg(space),
                       QString::fromStdString(photo.string()), QString::fromStdString(wide.string())}));
        AppDriverClient app;
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(closeWhatsNew(app));
        QRect wideChip;
        const QImage shown = previewOf(app, wide, std::string(space) + "-preview", wideChip);
        app.finish();
        ASSERT_FALSE(shown.isNull()) << space;
        ASSERT_EQ(shown.size(), reference.size()) << space;
        const auto [mean, p99] = differenceLevels(shown.convertToFormat(QImage::Format_RGB32),
                                                  reference.convertToFormat(QImage::Format_RGB32),
                                                  (chip | wideChip).adjusted(-12, -12, 12, 12));
        std::printf("[ figures  ] %s preview against sRGB's: mean %.2f p99 %d levels\n", space, mean, p99);
        EXPECT_LT(mean, 1.5) << space << ": mean difference in levels";
        EXPECT_LE(p99, 5) << space << ": 99th percentile of the differences (mean " << mean << ")";
    }
}

// A 4K photo exported with the sheet's defaults (HEIC), and the app quit the
// moment the share page shows, while the sheet's worker still reads the
// exported file's picture for it: the app ends cleanly. (The worker used to
// post its picture to the main dispatcher after the shell had let go of it.)
TEST(JourneyPhoto, QuittingAsTheExportEndsExitsCleanly) {
    const auto dir = test::makeTempDir("journey-4k");
    const auto photo = dir / "noise-3840x2160.png";
    QImage picture(3840, 2160, QImage::Format_RGB888);
    std::uint32_t seed = 1;
    for (int y = 0; y < picture.height(); ++y) {
        std::uint8_t* row = picture.scanLine(y);
        for (int i = 0; i < 3 * picture.width(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            row[i] = static_cast<std::uint8_t>((i + y) / 16 + (seed >> 27));
        }
    }
    ASSERT_TRUE(picture.save(QString::fromStdString(photo.string())));

    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(openPickedInEditor(app, photo));
    ASSERT_TRUE(app.click("editor_export_media") && app.waitFor("exportImageSheet"));
    ASSERT_TRUE(app.waitForProperty("exportFormatMenu", "currentText", "HEIC"));
    ASSERT_TRUE(app.click("exportButton"));
    ASSERT_TRUE(app.waitFor("exportSharePage", "visible", 60'000));
    app.finish();
}

// Quit the moment the LUTs tab shows: its thumbnails are still rendering,
// and the app ends cleanly all the same.
TEST(JourneyLut, QuittingWhileTheThumbnailsRenderEndsCleanly) {
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(app.click("tab_dashboard.luts") && app.waitFor("lutsTab"));
    app.finish();
}

// LUTs tab → Add LUT → Cube LUT → a fixture cube, its path typed into the
// real file dialog → its thumbnail in the gallery → applied in the editor.
TEST(JourneyLut, ACubeFromTheDialogIsImportedShownAndApplied) {
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(app.click("tab_dashboard.luts") && app.waitFor("lutsTab"));
    ASSERT_TRUE(app.click("tab_dashboard.add") && app.waitFor("addMenuSheet"));
    app.screenshot("add-lut-sheet");
    ASSERT_TRUE(app.click("addRow_Cube LUT"));
    ASSERT_TRUE(typeIntoFileDialog(app, test::fixture("luts/warm_3_crlf.cube")));
    // A finished import closes the add sheet.
    ASSERT_TRUE(app.waitFor("addMenuSheet", "gone", 20'000));

    ASSERT_TRUE(app.click("lut_category_User LUTs"));
    ASSERT_TRUE(app.waitForProperty("lutsTab", "viewModel.selectedCategoryID", "User LUTs"));
    ASSERT_TRUE(app.waitFor("lutCell_warm_3_crlf*"));
    // The user folder holds the one cube: its cell's thumbnail is the one.
    ASSERT_TRUE(app.waitFor("lutCellThumbnail", "visible", 20'000));
    ASSERT_TRUE(app.waitForProperty("lutCellThumbnail", "opacity", 1.0));
    app.screenshot("imported-lut");

    ASSERT_TRUE(app.click("tab_dashboard.projects"));
    ASSERT_TRUE(openPickedInEditor(app, test::fixture("photos/coffee.jpg")));
    ASSERT_TRUE(app.click("bottomTabFilters") && app.click("groupButton_LUTs") &&
                app.waitFor("LUTSelectionFilterSlider") && app.click("lutFolderMenuLabel") &&
                app.waitFor("lutFolderMenuPopup") && app.click("menuItem_userLuts"));
    ASSERT_TRUE(app.waitForProperty("lutFolderTitle", "text", "User LUTs"));
    ASSERT_TRUE(closeSortTipIfShown(app) && app.click("lutCell_0") && app.waitFor("lutChip_0"));
    app.screenshot("imported-lut-applied");
    app.finish();
}

// Add Media → Files → a 2 s clip with sound (made here with ffmpeg) → a
// built-in LUT → HEVC export → the file probed: frames, duration, sound and
// colour tags.
TEST(JourneyVideo, AClipIsGradedAndExportedAsHevcWithItsSound) {
    const auto clip = makeClip();
    ASSERT_FALSE(clip.empty());

    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(test::openFilesDialog(app) && typeIntoFileDialog(app, clip));
    ASSERT_TRUE(app.waitFor("compactEditorScreen", "visible", 30'000));
    ASSERT_TRUE(closeFeatureTourIfShown(app));
    ASSERT_TRUE(app.waitFor("videoSurfaceImage", "visible", 20'000));
    ASSERT_TRUE(applyFirstBuiltInLut(app));
    app.screenshot("clip-graded");

    const auto before = filesWithExtension(app.home(), {".mp4", ".mov"});
    ASSERT_TRUE(app.click("editor_export_media") && app.click("exportVideoTile"));
    ASSERT_TRUE(app.waitFor("exportSettingsPage"));
    ASSERT_TRUE(app.click("exportCodecMenu") && app.click("exportCodecItem0"));
    ASSERT_TRUE(app.waitForProperty("exportCodec", "current", "HEVC"));
    app.screenshot("export-settings");
    ASSERT_TRUE(app.click("exportButton"));
    ASSERT_TRUE(app.waitFor("exportSharePage", "visible", 90'000));
    app.screenshot("exported");
    std::filesystem::path exported;
    for (const auto& file : filesWithExtension(app.home(), {".mp4", ".mov"})) {
        if (!before.contains(file))
            exported = file;
    }
    ASSERT_FALSE(exported.empty()) << "no exported video under " << app.home();

    const auto probe = runTool("ffprobe", {"-v", "error", "-count_frames", "-show_streams", "-show_format",
                                           "-of", "json", QString::fromStdString(exported.string())});
    ASSERT_TRUE(probe);
    const QJsonObject info = QJsonDocument::fromJson(QByteArray::fromStdString(*probe)).object();
    QJsonObject video;
    QJsonObject audio;
    for (const QJsonValue& stream : info["streams"].toArray()) {
        const QJsonObject s = stream.toObject();
        (s["codec_type"].toString() == "video" ? video : audio) = s;
    }
    EXPECT_EQ(video["codec_name"].toString(), "hevc");
    EXPECT_EQ(video["nb_read_frames"].toString().toInt(), 60);
    EXPECT_NEAR(info["format"].toObject()["duration"].toString().toDouble(), 2.0, 0.1);
    EXPECT_EQ(audio["codec_type"].toString(), "audio");
    EXPECT_EQ(video["color_primaries"].toString(), "bt709");
    EXPECT_EQ(video["color_transfer"].toString(), "bt709");
    EXPECT_EQ(video["color_space"].toString(), "bt709");
    app.finish();
}

namespace {

// The sanitizer reports on the app's standard error (an ASan + UBSan build
// prints them; a plain build never does).
std::vector<std::string> sanitizerReports(const std::string& text) {
    std::vector<std::string> reports;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (line.find("runtime error:") != std::string::npos ||
            line.find("ERROR: AddressSanitizer") != std::string::npos)
            reports.push_back(line);
        start = end + 1;
    }
    return reports;
}

// A first export asks for a review over the share page: Not Now, as a
// user in a hurry would.
bool declineReview(AppDriverClient& app) {
    if (!app.send({{"cmd", "wait"}, {"target", "reviewPromptNotNow"}, {"timeout", 10'000}}, false))
        return true;
    return app.click("reviewPromptNotNow") && app.waitFor("reviewPromptDialog", "gone");
}

// After a share page has closed: the editor takes the next tap (a panel
// opens and closes), and the app then quits cleanly with no sanitizer report.
void expectEditorWorksAndQuit(AppDriverClient& app, const std::string& screenshot) {
    ASSERT_TRUE(app.waitFor("compactEditorScreen"));
    ASSERT_TRUE(app.click("bottomTabFilters") && app.click("groupButton_Light") &&
                app.waitFor("exposure-slider"));
    app.screenshot(screenshot);
    ASSERT_TRUE(app.click("groupButton_Light") && app.waitFor("sliderGroupPanel", "gone"));
    app.finish();
    for (const auto& report : sanitizerReports(app.standardError()))
        ADD_FAILURE() << "a sanitizer report: " << report;
}

} // namespace

// A 3 s clip exported with the sheet's defaults → on Share Video the result
// plays for 2 s → × → the editor works on. (The result player used to go
// while the page's items were still bound to it: a crash at × or the next tap.)
TEST(JourneyShare, AVideoResultPlayedThenClosedLeavesTheEditorWorking) {
    const auto folder = test::makeTempDir("journey-share-clip");
    const auto clip = folder / "clip.mp4";
    ASSERT_TRUE(runTool("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                   "testsrc2=size=320x180:rate=30:duration=3", "-f", "lavfi", "-i",
                                   "sine=frequency=440:duration=3", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                                   "-c:a", "aac", "-shortest", QString::fromStdString(clip.string())}));

    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(openPickedInEditor(app, clip));
    ASSERT_TRUE(app.click("editor_export_media") && app.click("exportVideoTile"));
    ASSERT_TRUE(app.waitFor("exportSettingsPage"));
    ASSERT_TRUE(app.click("exportButton"));
    ASSERT_TRUE(app.waitFor("exportSharePage", "visible", 90'000));
    ASSERT_TRUE(declineReview(app));
    ASSERT_TRUE(app.waitForProperty("exportedVideoPage0", "model.hasVideo", true, 20'000));
    ASSERT_TRUE(app.waitForProperty("exportedVideoPage0", "model.currentTimeText", "00:00"));
    ASSERT_TRUE(app.click("playerPagePlay"));
    ASSERT_TRUE(app.waitForProperty("exportedVideoPage0", "model.playing", true));
    // Two seconds of play, as the page's clock counts them.
    ASSERT_TRUE(app.waitForProperty("exportedVideoPage0", "model.currentTimeText", "00:02", 20'000));
    app.screenshot("share-video-playing");
    ASSERT_TRUE(app.click("sheetHeaderClose"));
    ASSERT_TRUE(app.waitFor("exportVideoSheet", "gone"));
    expectEditorWorksAndQuit(app, "editor-after-share-video");
}

// Cancel while a video exports → the settings page → back to the menu →
// Export As Still → its page → × → the editor works on.
TEST(JourneyShare, ACancelledExportLeavesTheSheetReadyForAStill) {
    const auto folder = test::makeTempDir("journey-cancel-clip");
    const auto clip = folder / "clip.mp4";
    ASSERT_TRUE(runTool("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                   "testsrc2=size=640x360:rate=30:duration=60", "-c:v", "libx264", "-pix_fmt",
                                   "yuv420p", QString::fromStdString(clip.string())}));

    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(openPickedInEditor(app, clip));
    ASSERT_TRUE(app.click("editor_export_media") && app.click("exportVideoTile"));
    ASSERT_TRUE(app.waitFor("exportSettingsPage"));
    ASSERT_TRUE(app.click("exportButton"));
    ASSERT_TRUE(app.waitFor("exportCancelButton", "visible"));
    app.screenshot("export-progress");
    ASSERT_TRUE(app.click("exportCancelButton"));
    ASSERT_TRUE(app.waitFor("exportSettingsPage", "visible"));
    ASSERT_TRUE(app.waitFor("exportSettingsPage", "still"));
    app.screenshot("export-cancelled");
    ASSERT_TRUE(app.click("sheetHeaderClose"));
    ASSERT_TRUE(app.waitFor("exportStillTile", "visible"));
    ASSERT_TRUE(app.click("exportStillTile"));
    ASSERT_TRUE(app.waitFor("exportStillPage", "visible", 30'000));
    ASSERT_TRUE(app.click("sheetHeaderClose"));
    ASSERT_TRUE(app.waitFor("exportVideoSheet", "gone"));
    expectEditorWorksAndQuit(app, "editor-after-cancelled-export");
}

// A photo exported with the sheet's defaults → Share Image → × → the
// editor works on.
TEST(JourneyShare, AnImageResultClosedLeavesTheEditorWorking) {
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(openPickedInEditor(app, test::fixture("photos/coffee.jpg")));
    ASSERT_TRUE(app.click("editor_export_media") && app.waitFor("exportImageSheet"));
    ASSERT_TRUE(app.click("exportButton"));
    ASSERT_TRUE(app.waitFor("exportSharePage", "visible", 60'000));
    ASSERT_TRUE(declineReview(app));
    ASSERT_TRUE(app.waitFor("exportedImagesPages"));
    app.screenshot("share-image");
    // Photos saves the picture into the library and says so.
    ASSERT_TRUE(app.click("actionPhotosButton"));
    if (app.send({{"cmd", "wait"}, {"target", "photoAuthorizationFull"}, {"timeout", 3'000}}, false))
        ASSERT_TRUE(app.click("photoAuthorizationFull"));
    ASSERT_TRUE(app.waitForProperty("toastText", "text", "Saved to Photo Library", 20'000));
    app.screenshot("share-image-saved");
    ASSERT_TRUE(app.click("sheetHeaderClose"));
    ASSERT_TRUE(app.waitFor("exportImageSheet", "gone"));
    expectEditorWorksAndQuit(app, "editor-after-share-image");
}

// A copy in `keepIn` of the file a sheet's export of the open photo wrote in
// `format` ("JPEG", "HEIC"); the sheet is closed again.
std::optional<std::filesystem::path> exportFromTheSheet(AppDriverClient& app, const QString& format,
                                                        const std::string& screenshot,
                                                        const std::filesystem::path& keepIn) {
    if (!app.click("editor_export_media") || !app.waitFor("exportImageSheet") ||
        !app.click("exportFormatMenu") || !app.click("*", {{"where", QJsonObject{{"text", format}}}}) ||
        !app.waitForProperty("exportFormatMenu", "currentText", format) || !app.click("exportButton") ||
        !app.waitFor("exportSharePage", "visible", 60'000) || !declineReview(app))
        return std::nullopt;
    app.screenshot(screenshot);
    const auto files = app.get("exportImageSheet", "model.exportedFiles");
    if (!files || !files->isArray() || files->toArray().size() != 1)
        return std::nullopt;
    // Closing the sheet removes the file: keep a copy.
    const std::filesystem::path written = QUrl(files->toArray()[0].toString()).toLocalFile().toStdString();
    const auto kept = keepIn / (screenshot + written.extension().string());
    std::error_code error;
    std::filesystem::copy_file(written, kept, std::filesystem::copy_options::overwrite_existing, error);
    if (error || !app.click("sheetHeaderClose") || !app.waitFor("exportImageSheet", "gone"))
        return std::nullopt;
    return kept;
}

// The photo saved in Adobe RGB and in ProPhoto RGB (by jpgicc, as above)
// opens in Rec. 2020; its JPEG and HEIC exports from the sheet are written
// in sRGB, which holds its colours, with sRGB's profile, and show as the
// sRGB photo's exports of the same format do.
TEST(JourneyPhoto, AWideColourPhotoExportsItsColoursInSrgb) {
    const auto dir = test::makeTempDir("wide-export");
    // The exports stay for a person (or LittleCMS's tools) to look at.
    const auto kept = test::outputDir("wide-colour-exports");
    const auto photo = test::fixture("photos/coffee.jpg");
    const auto exportsOf = [&](const std::filesystem::path& file, const std::string& name) {
        std::map<QString, std::filesystem::path> out;
        AppDriverClient app;
        if (!app.start() || !closeWhatsNew(app) || !openPickedInEditor(app, file))
            return out;
        for (const QString format : {QString("JPEG"), QString("HEIC")})
            if (const auto exported =
                    exportFromTheSheet(app, format, name + "-" + format.toStdString(), kept))
                out[format] = *exported;
        app.finish();
        return out;
    };
    const auto pictureOf = [](const std::filesystem::path& file, ColorSpaceId& space) {
        auto source = ImageSource::open(file);
        if (!source)
            return QImage();
        space = source->info().colorSpace;
        auto pixels = source->decode({.format = PixelFormat::RGBA8});
        if (!pixels)
            return QImage();
        return QImage(reinterpret_cast<const uchar*>(pixels->data()), pixels->width(), pixels->height(),
                      static_cast<qsizetype>(pixels->rowBytes()), QImage::Format_RGBA8888)
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto reference = exportsOf(photo, "srgb");
    ASSERT_EQ(reference.size(), 2u);
    for (const char* space : {"AdobeRGB1998", "ProPhotoRGB"}) {
        const auto wide = dir / (std::string(space) + ".jpg");
        ASSERT_TRUE(runTool(
            "jpgicc", {"-t1", "-b", "-q100", "-e", QString("-o/usr/share/color/icc/colord/%1.icc").arg(space),
                       QString::fromStdString(photo.string()), QString::fromStdString(wide.string())}));
        const auto exported = exportsOf(wide, space);
        ASSERT_EQ(exported.size(), 2u) << space;
        for (const auto& [format, file] : exported) {
            ColorSpaceId written = ColorSpaceId::LinearSRGB, referenceSpace = ColorSpaceId::LinearSRGB;
            const QImage shown = pictureOf(file, written);
            const QImage expected = pictureOf(reference.at(format), referenceSpace);
            EXPECT_EQ(written, ColorSpaceId::SRGB) << space << " " << format.toStdString();
            EXPECT_EQ(referenceSpace, ColorSpaceId::SRGB);
            ASSERT_FALSE(shown.isNull() || expected.isNull());
            ASSERT_EQ(shown.size(), expected.size());
            const auto [mean, p99] = differenceLevels(shown, expected, QRect());
            std::printf("[ figures  ] %s %s export against the sRGB photo's: mean %.2f p99 %d levels\n",
                        space, format.toStdString().c_str(), mean, p99);
            EXPECT_LE(mean, 1.0) << space << " " << format.toStdString();
            EXPECT_LE(p99, 4) << space << " " << format.toStdString();
        }
    }
}

// The table of every sheet, dialog, menu and screen, in groups (its format
// is described at its top); scripts/soak walks the same table.
const QJsonObject& presentationGroup(const QString& name) {
    static const std::map<QString, QJsonObject> groups = [] {
        QFile file(VELISTO_PRESENTATIONS);
        std::map<QString, QJsonObject> read;
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << VELISTO_PRESENTATIONS;
            return read;
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError)
            ADD_FAILURE() << VELISTO_PRESENTATIONS << ": " << error.errorString().toStdString() << " at "
                          << error.offset;
        for (const QJsonValue& group : document["groups"].toArray())
            read.emplace(group["name"].toString(), group.toObject());
        return read;
    }();
    static const QJsonObject none;
    const auto found = groups.find(name);
    if (found == groups.end()) {
        ADD_FAILURE() << "no group " << name.toStdString() << " in " << VELISTO_PRESENTATIONS;
        return none;
    }
    return found->second;
}

// One step of the table: a driver command, or a pause; "if" and "unless"
// make it depend on what is shown, "optional" lets it be refused.
bool runStep(AppDriverClient& app, QJsonObject step) {
    const QString onlyIf = step.take("if").toString();
    const QString unless = step.take("unless").toString();
    const bool optional = step.take("optional").toBool();
    if ((!onlyIf.isEmpty() && !app.isShown(onlyIf)) || (!unless.isEmpty() && app.isShown(unless)))
        return true;
    const QString command = step.value("cmd").toString();
    if (command == "sleep") {
        QThread::msleep(step["ms"].toInt());
        return true;
    }
    if (step.contains("text")) {
        const QString fixtures = QString::fromStdString(test::fixture("").parent_path().string());
        step["text"] = step["text"].toString().replace("{fixtures}", fixtures);
    }
    if (command == "click" && !optional) {
        step.remove("cmd");
        return app.click(step.take("target").toString(), step);
    }
    return app.send(step, !optional).has_value() || optional;
}

bool runSteps(AppDriverClient& app, const QJsonValue& steps) {
    for (const QJsonValue& step : steps.toArray()) {
        if (!runStep(app, step.toObject()))
            return false;
    }
    return true;
}

// A row's "before" or one of its closes: an objectName to click, a key, a
// swipe down of the sheet, or steps.
bool runAction(AppDriverClient& app, const QJsonValue& action) {
    if (action.isArray())
        return runSteps(app, action);
    const QString name = action.toString();
    if (name == "Escape")
        return app.key("Escape");
    if (name == "Swipe")
        return app.drag("bottomSheetGrabber", {{"by", QJsonArray{0, 600}}, {"frames", 20}});
    return name.isEmpty() || app.click(name);
}

// Walks a group of the table: its way in, then each row opened, used and
// closed once for each way it closes, with a screenshot of each, then its
// way out. Once a row has closed, what lies over the screens is what lay
// there before it opened (no popup left open, no overlay left behind), and
// the screen behind it is shown.
void openAndCloseEach(AppDriverClient& app, const QString& groupName) {
    const QJsonObject& group = presentationGroup(groupName);
    ASSERT_FALSE(group.isEmpty());
    ASSERT_TRUE(runSteps(app, group["enter"])) << "into " << groupName.toStdString();
    for (const QJsonValue& value : group["rows"].toArray()) {
        const QJsonObject row = value.toObject();
        const QString opener = row["opener"].toString();
        const QString shown = row["shown"].toString();
        const QJsonArray closes = row["closes"].toArray();
        ASSERT_FALSE(closes.isEmpty()) << row["name"].toString().toStdString() << " has no close";
        for (qsizetype i = 0; i < closes.size(); ++i) {
            const std::string name =
                row["name"].toString().toStdString() + (closes.size() > 1 ? "-" + std::to_string(i) : "");
            SCOPED_TRACE(name);
            const QJsonArray overlays = app.overlays();
            ASSERT_TRUE(runAction(app, row["before"]));
            const QString press = row["press"].toString("tap");
            ASSERT_TRUE(app.click(opener, press == "hold"    ? QJsonObject{{"hold", 1200}}
                                          : press == "right" ? QJsonObject{{"button", "right"}}
                                                             : QJsonObject{}));
            // At rest: a screen that fades or slides in has come all the way.
            ASSERT_TRUE(app.waitFor(shown, "visible", row["timeout"].toInt(10'000)) &&
                        app.waitForProperty(shown, "opacity", 1.0) && app.waitFor(shown, "still"));
            app.screenshot(name);
            ASSERT_TRUE(runSteps(app, row["use"]));
            if (row.contains("use"))
                app.screenshot(name + "-used");
            ASSERT_TRUE(runAction(app, closes[i]));
            ASSERT_TRUE(app.waitFor(shown, "gone"));
            // A tab that shows its panel open shows it closed again, once the
            // bar's staged closing has run to its end.
            const auto selected =
                app.send({{"cmd", "get"}, {"target", opener}, {"property", "selected"}}, false);
            if (selected && (*selected)["value"].isBool())
                ASSERT_TRUE(app.waitForProperty(opener, "selected", false));
            ASSERT_TRUE(app.waitForOverlays(overlays));
            ASSERT_TRUE(app.waitFor(row["behind"].toString()));
        }
    }
    ASSERT_TRUE(runSteps(app, group["leave"])) << "out of " << groupName.toStdString();
}

// The table as the journeys and the soak read it: each group starts from a
// place the soak knows (or is the journeys' alone), and each row says what
// opens it, what shows, how it closes and what is behind; each step is a
// command. A row short of one would be passed over by the soak, or walk a
// journey into a bare failure.
TEST(JourneySheets, EachRowOfTheTableIsComplete) {
    QFile file(VELISTO_PRESENTATIONS);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray groups = QJsonDocument::fromJson(file.readAll())["groups"].toArray();
    ASSERT_FALSE(groups.isEmpty());
    const auto stepsAreCommands = [](const QJsonValue& steps) {
        if (!steps.isUndefined() && !steps.isArray())
            return false;
        for (const QJsonValue& step : steps.toArray()) {
            if (step["cmd"].toString().isEmpty())
                return false;
        }
        return true;
    };
    const auto actionIsSound = [&](const QJsonValue& action) {
        return action.isArray() ? stepsAreCommands(action)
                                : action.isString() && !action.toString().isEmpty();
    };
    std::set<QString> names;
    for (const QJsonValue& group : groups) {
        const QString name = group["name"].toString();
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(names.insert(name).second) << "a second group of this name";
        EXPECT_TRUE(
            QStringList({"dashboard", "photo", "video", "journey"}).contains(group["place"].toString()));
        EXPECT_TRUE(stepsAreCommands(group["enter"]) && stepsAreCommands(group["leave"]));
        EXPECT_GT(group["weight"].toDouble(1), 0);
        ASSERT_FALSE(group["rows"].toArray().isEmpty());
        for (const QJsonValue& row : group["rows"].toArray()) {
            SCOPED_TRACE(row["name"].toString().toStdString());
            for (const char* key : {"name", "opener", "shown", "behind"})
                EXPECT_FALSE(row[key].toString().isEmpty()) << key;
            EXPECT_TRUE(QStringList({"", "tap", "hold", "right"}).contains(row["press"].toString()));
            EXPECT_TRUE(row["before"].isUndefined() || actionIsSound(row["before"]));
            EXPECT_TRUE(stepsAreCommands(row["use"]));
            const QJsonArray closes = row["closes"].toArray();
            EXPECT_FALSE(closes.isEmpty());
            for (const QJsonValue& close : closes)
                EXPECT_TRUE(actionIsSound(close));
            if (const QJsonValue otherwise = row["otherwise"]; !otherwise.isUndefined()) {
                EXPECT_FALSE(otherwise["shown"].toString().isEmpty());
                EXPECT_FALSE(otherwise["closes"].toArray().isEmpty());
                for (const QJsonValue& close : otherwise["closes"].toArray())
                    EXPECT_TRUE(actionIsSound(close));
            }
        }
    }
}

// Each sheet, dialog, menu and screen of the dashboard, opened once and
// closed as a user would; the run fails on a crash, a QML warning (a
// missing picture among them) or an error in the log.
TEST(JourneySheets, EachDashboardPresentationOpensAndCloses) {
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));

    openAndCloseEach(app, "dashboard");

    // Over the settings sheet: its mail, its What's New and its question.
    openAndCloseEach(app, "over-settings");

    // Over the add sheet: the pickers of the phone's library.
    openAndCloseEach(app, "over-add-sheet");

    // The file and folder pickers of the add sheets: opened and cancelled.
    const struct {
        const char* tab;
        const char* row;
    } dialogs[] = {
        {"tab_dashboard.projects", "addRow_Files"},
        {"tab_dashboard.luts", "addRow_Cube LUT"},
        {"tab_dashboard.luts", "addRow_Image LUT - Files"},
        {"tab_dashboard.luts", "addRow_LUT Folder"},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.row);
        ASSERT_TRUE(app.click(dialog.tab) && app.click("tab_dashboard.add") && app.click(dialog.row));
        ASSERT_TRUE(app.waitFor("fileDialogListView"));
        app.screenshot(std::string("dialog-") + dialog.row);
        ASSERT_TRUE(app.click("filePickerCancel"));
        ASSERT_TRUE(app.waitFor("fileDialogListView", "gone"));
        ASSERT_TRUE(app.click("sheetHeaderClose") && app.waitFor("addMenuSheet", "gone"));
    }

    // An image LUT from files: the layout choice comes up over the add
    // sheet, and closing it leaves the add sheet.
    ASSERT_TRUE(app.click("tab_dashboard.add") && app.click("addRow_Image LUT - Files"));
    ASSERT_TRUE(typeIntoFileDialog(app, test::fixture("luts/hald_4_rgba.png")));
    ASSERT_TRUE(app.waitFor("confirmImageLutSheet", "visible", 20'000) && app.waitFor("confirmImageLutView"));
    app.screenshot("image-lut-confirmation");
    ASSERT_TRUE(app.click("confirmImageLutClose") && app.waitFor("confirmImageLutSheet", "gone"));
    ASSERT_TRUE(app.waitFor("addMenuSheet"));

    // A LUT of the user's own, imported from the add sheet: its menu adds
    // Rename and Delete, each with its dialog, cancelled.
    openAndCloseEach(app, "user-lut");
    app.finish();
}

// The same for the editor's sheets, menus and screens, over a photo with
// one edit (so that its history has something to offer).
TEST(JourneySheets, EachEditorPresentationOpensAndCloses) {
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(openPickedInEditor(app, test::fixture("photos/coffee.jpg")));
    ASSERT_TRUE(app.click("bottomTabFilters") && app.click("groupButton_Light") &&
                app.waitFor("exposure-slider"));
    ASSERT_TRUE(setSlider(app, "exposure-slider", 0.5));
    ASSERT_TRUE(app.click("groupButton_Light") && app.waitFor("sliderGroupPanel", "gone"));
    ASSERT_TRUE(app.click("bottomTabFilters") && app.waitFor("groupButton_Light", "gone"));

    openAndCloseEach(app, "editor");

    // After an export, the result's share sheet.
    ASSERT_TRUE(app.click("editor_export_media") && app.waitFor("exportImageSheet"));
    ASSERT_TRUE(app.click("exportButton") && app.waitFor("exportSharePage", "visible", 60'000));
    // A first export asks for a review.
    ASSERT_TRUE(app.waitFor("reviewPromptDialog"));
    app.screenshot("review-prompt");
    ASSERT_TRUE(app.click("reviewPromptNotNow") && app.waitFor("reviewPromptDialog", "gone"));
    // Sharing the file asks first for leave to add to the photo library;
    // refused, the share sheet comes up all the same.
    const QJsonArray overSharePage = app.overlays();
    ASSERT_TRUE(app.click("actionShareButton") && app.waitFor("photoAuthorizationPrompt"));
    app.screenshot("export-share-access");
    ASSERT_TRUE(app.click("photoAuthorizationDeny") && app.waitFor("photoAuthorizationPrompt", "gone"));
    ASSERT_TRUE(app.waitFor("shareSheet") && app.waitFor("shareSheet", "still"));
    app.screenshot("export-share");
    ASSERT_TRUE(app.key("Escape") && app.waitFor("shareSheet", "gone"));
    ASSERT_TRUE(app.waitForOverlays(overSharePage) && app.waitFor("exportSharePage"));
    ASSERT_TRUE(app.click("sheetHeaderClose") && app.waitFor("exportImageSheet", "gone"));
    // Later exports: the share page, its file shared, closed.
    openAndCloseEach(app, "photo-share");

    // In the presets panel: a preset's menu, by a right click and by a
    // long press.
    openAndCloseEach(app, "presets");

    // In the filters: a group's help with its tool menu, and the LUT
    // group's folder and sort menus.
    openAndCloseEach(app, "filter-help");
    openAndCloseEach(app, "lut-panel");
    ASSERT_TRUE(app.click("bottomTabFilters") && app.waitForProperty("bottomTabFilters", "selected", false));

    // In the crop editor: its aspect ratios.
    openAndCloseEach(app, "crop");

    // In the masks panel: the add menu, then a radial mask being edited
    // on the picture (its handles drawn over it), with its settings and its
    // layer's menu.
    openAndCloseEach(app, "masks");
    ASSERT_TRUE(app.click("bottomTabMasks") && app.waitFor("compactMaskMenu"));
    ASSERT_TRUE(app.click("maskMenuAddButton") && app.click("maskMenuItem-Radial Mask"));
    ASSERT_TRUE(app.waitFor("photoControlDrawing"));
    app.screenshot("radial-mask");
    openAndCloseEach(app, "radial-mask");
    // Closing the panel leaves the bar; the mask stays chosen, so its
    // handles stay on the picture.
    ASSERT_TRUE(app.click("bottomTabMasks") && app.waitFor("compactMaskMenu", "gone"));
    ASSERT_TRUE(app.waitForProperty("bottomTabMasks", "selected", false));
    ASSERT_TRUE(app.waitFor("compactBottomBar") && app.waitFor("photoControlDrawing"));
    ASSERT_TRUE(app.waitFor("bottomToolBar", "still"));
    app.screenshot("masks-closed");

    // Leaving with a mask added asks whether to keep the edits; Cancel
    // stays, Save leaves, and on the dashboard the photo is a project: its
    // menu, and the question its Delete asks.
    openAndCloseEach(app, "leaving");
    ASSERT_TRUE(app.click("editor_back") && app.waitFor("confirmationDialog"));
    ASSERT_TRUE(app.click("confirmationAction0") && app.waitFor("compactEditorScreen", "gone", 20'000));
    ASSERT_TRUE(app.waitFor("projectMenuButton"));
    openAndCloseEach(app, "project");
    EXPECT_TRUE(app.isShown("projectMenuButton")) << "the project is still there";
    app.finish();
}

// The LUTs tab's linked folder: linked through the app's folder picker, then
// its menu, the review of a sync that found a new file, and the question its
// removal asks. A file that is not a LUT chosen as a cube: the alert that
// says so.
TEST(JourneySheets, EachLinkedFolderPresentationOpensAndCloses) {
    const auto folder = makeLutFolder("Linked Looks");

    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(app.click("tab_dashboard.luts") && app.waitFor("lutsTab"));
    const QJsonArray atRest = app.overlays();

    // A non-LUT file offered as a cube: the alert, and OK leaves the tab.
    ASSERT_TRUE(app.click("tab_dashboard.add") && app.click("addRow_Cube LUT"));
    ASSERT_TRUE(typeIntoFileDialog(app, test::fixture("photos/coffee.jpg")));
    ASSERT_TRUE(app.waitFor("importErrorAlert", "visible", 20'000) &&
                app.waitFor("importErrorAlert", "still"));
    app.screenshot("import-error");
    ASSERT_TRUE(app.click("importErrorOK") && app.waitFor("importErrorAlert", "gone"));
    if (app.isShown("addMenuSheet"))
        ASSERT_TRUE(app.click("sheetHeaderClose") && app.waitFor("addMenuSheet", "gone"));
    ASSERT_TRUE(app.waitForOverlays(atRest) && app.waitFor("lutsTab"));

    // The folder linked: gone into by its typed path, then chosen.
    ASSERT_TRUE(app.click("tab_dashboard.add") && app.click("addRow_LUT Folder"));
    ASSERT_TRUE(chooseFolderInPicker(app, folder));
    ASSERT_TRUE(app.waitFor("addMenuSheet", "gone", 20'000));
    ASSERT_TRUE(app.click("lut_category_Linked Looks") && app.waitFor("linkedFolderMenuButton"));
    app.screenshot("linked-folder");

    // A second cube in the folder gives the sync something to review.
    std::filesystem::copy_file(test::fixture("luts/identity_2.cube"), folder / "identity.cube");
    openAndCloseEach(app, "linked-folder");
    EXPECT_TRUE(app.isShown("linkedFolderMenuButton")) << "the folder is still linked";
    app.finish();
}

// A clip's export sheet, then the Share Video page of its export: its
// preview played, then the page closed (which once crashed the app).
TEST(JourneySheets, EachVideoEditorPresentationOpensAndCloses) {
    const auto clip = makeClip();
    ASSERT_FALSE(clip.empty());
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(openPickedInEditor(app, clip));
    ASSERT_TRUE(app.waitFor("videoSurfaceImage", "visible", 20'000));
    openAndCloseEach(app, "video-editor");
    openAndCloseEach(app, "video-share");
    app.finish();
}

// The classic layouts, switched on in the settings as a user does: the
// classic dashboard's sheets and menus, then a photo in the classic editor
// and each of its menus, panels, sheets and screens.
TEST(JourneySheets, EachClassicPresentationOpensAndCloses) {
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(test::turnOffCompactUi(app));
    // The other dashboard takes the settings sheet's place.
    ASSERT_TRUE(app.click("settingsNewDashboardToggle") && app.waitFor("classicDashboard"));
    ASSERT_TRUE(app.waitFor("settingsSheet", "gone"));
    app.screenshot("classic-dashboard");

    openAndCloseEach(app, "classic-dashboard");

    // The gallery card's own import runs through the add sheet's pickers
    // with the sheet closed: a folder linked, then its menu and the question
    // its removal asks.
    ASSERT_TRUE(app.click("galleryAddMenuButton") && app.click("galleryMenuFolder"));
    ASSERT_TRUE(chooseFolderInPicker(app, makeLutFolder("Card Looks")));
    ASSERT_TRUE(app.click("galleryTitleMenuLabel") && app.waitFor("galleryTitleMenuPopup"));
    // Favorites, the LUTs, then the linked folders.
    ASSERT_TRUE(app.click("menuItem_*", {{"index", 2}}));
    ASSERT_TRUE(app.waitFor("galleryTitleMenuPopup", "gone") && app.waitFor("linkedFolderMenuButton"));
    openAndCloseEach(app, "classic-linked-folder");

    ASSERT_TRUE(app.click("editFilesButton"));
    ASSERT_TRUE(typeIntoFileDialog(app, test::fixture("photos/coffee.jpg")));
    ASSERT_TRUE(app.waitFor("classicEditorScreen", "visible", 30'000) &&
                app.waitFor("classicPreview", "still"));
    app.screenshot("classic-editor");
    // One edit, so that the history and the leaving question have something.
    ASSERT_TRUE(app.click("toneMapping-switch") &&
                app.waitForProperty("toneMapping-switch", "checked", true));

    openAndCloseEach(app, "classic-editor");
    app.finish();
}

// The driver's own answers: a line that is not a command, an unknown
// command, a target that is not there and a click on an item a sheet
// covers each get a failed answer and the app carries on; closing its
// input ends it cleanly.
TEST(JourneyDriver, EveryLineIsAnsweredAndClosedInputQuits) {
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    struct Case {
        QJsonObject command;
        bool ok;
    };
    const Case cases[] = {
        {{{"cmd", "frobnicate"}}, false},
        {{{"cmd", "click"}, {"target", "noSuchItem"}}, false},
        {{{"cmd", "wait"}, {"target", "noSuchItem"}, {"timeout", 50}}, false},
        {{{"cmd", "wait"}, {"target", "noSuchItem"}, {"for", "gone"}}, true},
        {{{"cmd", "key"}, {"key", ""}}, false},
        {{{"cmd", "get"}, {"target", "dashboardRouter"}, {"property", "width"}}, true},
        {{{"cmd", "wait"}, {"target", "dashboardRouter"}, {"for", "still"}}, true},
        {{{"cmd", "wait"}, {"target", "noSuchItem"}, {"for", "still"}}, false},
        {{{"cmd", "overlays"}}, true},
        {{{"cmd", "overlays"}, {"equals", QJsonArray{"noSuchPopup"}}, {"timeout", 50}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QJsonDocument(c.command).toJson(QJsonDocument::Compact).toStdString());
        EXPECT_EQ(app.send(c.command, false).has_value(), c.ok);
    }
    EXPECT_TRUE(app.waitFor("dashboardRouter", "exists"));
    // A click on a tab under the first start's What's New sheet is refused
    // (the sheet would take it), and the tab is not chosen.
    ASSERT_TRUE(app.waitFor("changeLogClose", "visible", 20'000));
    const auto covered = app.send({{"cmd", "click"}, {"target", "tab_dashboard.luts"}}, false);
    EXPECT_FALSE(covered.has_value());
    EXPECT_TRUE(app.waitFor("lutsTab", "gone"));
    EXPECT_TRUE(app.overlays().contains(QJsonValue("launchChangeLogSheet")));
    app.finish();
}

// A second start on the folder of a running app says so and changes nothing
// in it: the first one's imported LUT, its saved project and a file it is
// writing in its temporary folder (as an export does) are all still there,
// and it carries on. Options that never touch the folder still answer.
TEST(JourneyTwoApps, ASecondStartOnTheFolderSaysSoAndChangesNothing) {
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(app.click("tab_dashboard.luts") && app.waitFor("lutsTab"));
    ASSERT_TRUE(app.click("tab_dashboard.add") && app.waitFor("addMenuSheet"));
    ASSERT_TRUE(app.click("addRow_Cube LUT"));
    ASSERT_TRUE(typeIntoFileDialog(app, test::fixture("luts/warm_3_crlf.cube")));
    ASSERT_TRUE(app.waitFor("addMenuSheet", "gone", 20'000));

    ASSERT_TRUE(app.click("tab_dashboard.projects"));
    ASSERT_TRUE(openPickedInEditor(app, test::fixture("photos/coffee.jpg")));
    ASSERT_TRUE(app.click("bottomTabFilters") && app.click("groupButton_Light") &&
                app.waitFor("exposure-slider"));
    ASSERT_TRUE(setSlider(app, "exposure-slider", 0.5));
    ASSERT_TRUE(app.click("groupButton_Light") && app.waitFor("sliderGroupPanel", "gone"));
    ASSERT_TRUE(app.click("editor_back"));
    // Leaving with edits may ask whether to keep them: Save.
    if (app.send({{"cmd", "wait"}, {"target", "confirmationDialog"}, {"timeout", 5'000}}, false))
        ASSERT_TRUE(app.click("confirmationAction0"));
    ASSERT_TRUE(app.waitFor("compactEditorScreen", "gone", 20'000) && app.waitFor("projectMenuButton"));

    const auto home = app.home();
    std::ofstream(home / "tmp" / "export-in-progress.mov", std::ios::binary) << std::string(4096, 'v');
    // The project's last writes may still land after the dashboard shows:
    // the folder is taken once two listings a moment apart agree.
    auto before = keptFiles(home);
    for (int i = 0; i < 40; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        auto again = keptFiles(home);
        if (again == before)
            break;
        before = std::move(again);
    }
    ASSERT_EQ(filesWithExtension(home / "Documents", {".cube"}).size(), 1u);
    ASSERT_FALSE(filesWithExtension(home / "Documents", {".json"}).empty());

    // Its own runtime folder, so that Qt has nothing of its own to say.
    const auto runtime = test::makeTempDir("second-runtime");
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const auto runSecond = [&home, &runtime](const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VELISTO_HOME", QString::fromStdString(home.string()));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
        QProcess second;
        second.setProcessEnvironment(environment);
        second.start(VELISTO_PROGRAM, arguments);
        EXPECT_TRUE(second.waitForFinished(60'000)) << arguments.join(' ').toStdString();
        return std::pair{second.exitCode(), second.readAllStandardError().toStdString()};
    };
    // Given time to do its worst: a start that did not stop would clear the
    // temporary folder, then quit with 0.
    const auto [code, error] = runSecond({"--quit-after", "3000"});
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(error.starts_with("velisto: Velisto is already open with this folder. (" + home.string() +
                                  " is in use by process "))
        << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    const auto after = keptFiles(home);
    for (const auto& [path, hash] : after)
        EXPECT_TRUE(before.contains(path) && before.at(path) == hash) << path << " changed";
    for (const auto& [path, hash] : before)
        EXPECT_TRUE(after.contains(path)) << path << " went";
    EXPECT_EQ(runSecond({"--help"}).first, 0);
    EXPECT_EQ(runSecond({"--frobnicate"}).first, 2);

    EXPECT_TRUE(app.click("tab_dashboard.luts") && app.click("lut_category_User LUTs") &&
                app.waitFor("lutCell_warm_3_crlf*"));
    EXPECT_TRUE(app.click("tab_dashboard.projects") && app.waitFor("projectMenuButton"));
    app.finish();
}

// Escape on every sheet and alert that has a close or cancel button closes
// it as that button would. The table's sheets list Escape among their
// closes; here the ones outside it: the import's error alert and the
// editor's tour of new features.
TEST(JourneyDesktop, EscapeClosesEverySheetWithACloseButton) {
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    // The table's sheets (Add Media, Add LUT, Export LUT, the export sheet)
    // list Escape among their closes, so the sheets journeys press it on each.
    ASSERT_TRUE(app.click("tab_dashboard.luts") && app.waitFor("lutsTab"));

    // A cube that does not read: the import's alert.
    const QJsonArray overLuts = app.overlays();
    ASSERT_TRUE(app.click("tab_dashboard.add") && app.click("addRow_Cube LUT"));
    ASSERT_TRUE(typeIntoFileDialog(app, test::fixture("luts/broken/junk_row.cube")));
    ASSERT_TRUE(app.waitFor("importErrorAlert", "visible", 20'000) &&
                app.waitFor("importErrorAlert", "still"));
    app.screenshot("escape-import-error");
    ASSERT_TRUE(app.key("Escape") && app.waitFor("importErrorAlert", "gone"));
    // The add sheet it came up over is next.
    ASSERT_TRUE(app.waitFor("addMenuSheet") && app.key("Escape") && app.waitFor("addMenuSheet", "gone"));
    ASSERT_TRUE(app.waitForOverlays(overLuts));

    // The tour over a first editor.
    ASSERT_TRUE(app.click("tab_dashboard.projects") && app.click("tab_dashboard.add") &&
                app.click("addRow_Files") && chooseInFileDialog(app, test::fixture("photos/coffee.jpg")));
    ASSERT_TRUE(app.waitFor("compactEditorScreen", "visible", 30'000));
    ASSERT_TRUE(app.waitFor("newFeatureClose", "visible", 15'000) && app.waitFor("newFeatureSheet", "still"));
    app.screenshot("escape-tour");
    ASSERT_TRUE(app.key("Escape") && app.waitFor("newFeatureSheet", "gone"));

    app.finish();
}

// Ctrl+Q is the window's close button: with nothing to lose the app quits
// at once; over unsaved edits it asks first, and a cancelled question
// keeps it running.
TEST(JourneyDesktop, CtrlQQuitsThroughTheCloseButtonsQuestion) {
    {
        AppDriverClient app;
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(closeWhatsNew(app));
        ASSERT_TRUE(app.key("Ctrl+Q"));
        ASSERT_TRUE(app.waitForExit());
        app.finish();
    }
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(openPickedInEditor(app, test::fixture("photos/coffee.jpg")));
    ASSERT_TRUE(app.click("bottomTabFilters") && app.click("groupButton_Light") &&
                app.waitFor("exposure-slider"));
    ASSERT_TRUE(setSlider(app, "exposure-slider", 0.5));
    ASSERT_TRUE(app.key("Ctrl+Q"));
    ASSERT_TRUE(app.waitFor("confirmationDialog") && app.waitFor("confirmationDialog", "still"));
    app.screenshot("ctrl-q-question");
    ASSERT_TRUE(app.key("Escape") && app.waitFor("confirmationDialog", "gone"));
    EXPECT_TRUE(app.waitFor("compactEditorScreen"));
    ASSERT_TRUE(app.key("Ctrl+Q") && app.waitFor("confirmationDialog") &&
                app.waitFor("confirmationDialog", "still"));
    // Save, Exit, Cancel: Exit leaves without the edit.
    ASSERT_TRUE(app.click("confirmationAction1"));
    ASSERT_TRUE(app.waitForExit());
    app.finish();
}

// The window comes back where and as large as it was left; a first start
// is the portrait 390 x 844, and a place off every screen is not restored.
TEST(JourneyDesktop, TheWindowComesBackWhereItWasLeft) {
    const auto window = [](AppDriverClient& app, QJsonArray geometry = {}) {
        QJsonObject command{{"cmd", "window"}};
        if (!geometry.isEmpty())
            command["geometry"] = geometry;
        const auto answer = app.send(command);
        return answer ? QJsonArray{(*answer)["x"], (*answer)["y"], (*answer)["w"], (*answer)["h"]}
                      : QJsonArray{};
    };
    const auto home = test::makeTempDir("journey-window");
    {
        AppDriverClient app({.home = home});
        ASSERT_TRUE(app.start());
        const QJsonArray first = window(app);
        ASSERT_EQ(first.size(), 4);
        EXPECT_EQ(first[2].toInt(), 390);
        EXPECT_EQ(first[3].toInt(), 844);
        window(app, {30, 40, 500, 700});
        app.finish();
    }
    {
        AppDriverClient app({.home = home});
        ASSERT_TRUE(app.start());
        EXPECT_EQ(window(app), (QJsonArray{30, 40, 500, 700}));
        app.screenshot("window-restored");
        window(app, {-9000, -9000, 420, 760});
        app.finish();
    }
    AppDriverClient app({.home = home});
    ASSERT_TRUE(app.start());
    const QJsonArray restored = window(app);
    ASSERT_EQ(restored.size(), 4);
    EXPECT_EQ(restored[2].toInt(), 420);
    EXPECT_EQ(restored[3].toInt(), 760);
    EXPECT_GT(restored[0].toInt(), -420) << "placed on a screen";
    EXPECT_GT(restored[1].toInt(), -760) << "placed on a screen";
    app.finish();
}

} // namespace velisto
