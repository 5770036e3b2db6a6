// The export sheet's batch strip in the real program (offscreen, a fresh
// home): a batch of a photo and a clip opens in the editor, the image export
// sheet lists both, and the clip's play badge shows it full screen, playing
// once shown and silent like the editor (which shows the photo and has no
// player). Driven only through objectNames (support/AppDriverClient.h); a
// crash, a QML warning or an error line fails the test.
#include "support/AppDriverClient.h"
#include "support/JourneySteps.h"
#include "support/TestHome.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace velisto {

namespace {

using test::AppDriverClient;
using test::closeFeatureTourIfShown;
using test::closeWhatsNew;

// A one-second 320x180 H.264 clip with a tone.
bool makeClip(const std::filesystem::path& clip) {
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
                 {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=320x180:rate=30:duration=1",
                  "-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-c:v", "libx264", "-pix_fmt",
                  "yuv420p", "-c:a", "aac", "-shortest", QString::fromStdString(clip.string())});
    return ffmpeg.waitForFinished(60'000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

} // namespace

TEST(JourneyExportPreview, ABatchClipPlaysFullScreenFromTheExportSheet) {
    const auto folder = test::makeTempDir("journey-export-preview");
    std::filesystem::copy_file(test::fixture("photos/coffee.jpg"), folder / "a.jpg");
    ASSERT_TRUE(makeClip(folder / "b.mp4"));

    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(app.click("tab_dashboard.add") && app.waitFor("addMenuSheet"));
    ASSERT_TRUE(app.click("batchEditSwitch") && app.waitForProperty("batchEditSwitch", "checked", true));
    ASSERT_TRUE(app.click("addRow_Files") && app.waitFor("fileDialogListView"));
    ASSERT_TRUE(app.key("Ctrl+L") && app.text(QString::fromStdString(folder.string())) && app.key("Return"));
    ASSERT_TRUE(app.waitForProperty("filePickerPath", "text", QString::fromStdString(folder.string())));
    for (const char* name : {"a.jpg", "b.mp4"}) {
        const QJsonObject row{{"where", QJsonObject{{"fileName", name}}}};
        ASSERT_TRUE(app.waitFor("fileDialogDelegate*", "visible", 10'000, row));
        ASSERT_TRUE(app.click("fileDialogDelegate*", row)) << name;
    }
    ASSERT_TRUE(app.click("*", {{"where", QJsonObject{{"text", "Open"}}}}) &&
                app.waitFor("fileDialogListView", "gone"));
    ASSERT_TRUE(app.waitFor("compactEditorScreen", "visible", 30'000));
    ASSERT_TRUE(closeFeatureTourIfShown(app));

    ASSERT_TRUE(app.click("editor_export_media") && app.waitFor("exportImageSheet"));
    ASSERT_TRUE(app.waitFor("exportBatchPlay_*", "visible", 20'000));
    app.screenshot("export-sheet-batch");
    ASSERT_TRUE(app.click("exportBatchPlay_*"));
    ASSERT_TRUE(app.waitFor("exportBatchVideoPreview", "visible", 20'000));
    EXPECT_TRUE(app.waitForProperty("exportBatchVideoPreview", "model.playing", true, 20'000));
    EXPECT_TRUE(app.waitForProperty("exportBatchVideoPreview", "model.isMuted", true));
    app.screenshot("batch-clip-full-screen");
    ASSERT_TRUE(app.click("exportBatchPreviewClose") && app.waitFor("exportBatchFullScreenPreview", "gone"));
    ASSERT_TRUE(app.waitFor("exportImageSheet"));
    app.finish();
}

} // namespace velisto
