/*
 * Runs the whole staggered export through the runner, from the opened medium to the share sheet or
 * an alert. The real files are opened again to check format and size, while sharing and errors are
 * read from the fake host's log.
 */
#include "../Runner/RunnerFixture.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "Platform/ImageIO/ImageSource.h"
#include "TuCommon/AppFolders.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

class StaggeredRunTest : public test::RunnerFixture {
protected:
    // Starts the export directly as a task and pumps the dispatcher until onEnd fires; false means
    // the time limit passed first. The callback writes to a local, which outlives the run because
    // it is declared before it.
    bool runToEnd() {
        bool ended = false;
        auto run = MainTaskRun::start(runner->runStaggeredExport(configuration),
                                      {.onEnd = [&] { ended = true; }, .dispatcher = dispatcher.get()});
        return test::pumpUntil(
            *dispatcher, [&] { return ended; }, std::chrono::seconds(60));
    }

    AutoEditConfiguration configuration;
};

TEST_F(StaggeredRunTest, APhotoGivesTwoStillsInTheShareSheet) {
    host->openPhoto();
    host->media[0].url =
        test::writePhoto(test::makeTempDir() / "photo.png", test::solidBuffer(16, 12, 90, 120, 150));
    host->media[0].ext = "png";
    ASSERT_TRUE(runToEnd());
    const auto shared = host->writesOf("share");
    ASSERT_EQ(shared.size(), 1u) << (host->count("runError") ? host->writesOf("runError")[0].value : "");
    const std::string& list = shared[0].value;
    // The host logs both paths as one string with a semicolon between them, the partial still
    // first.
    const auto split = list.find(';');
    ASSERT_NE(split, std::string::npos);
    const std::filesystem::path partial = list.substr(0, split);
    const std::filesystem::path full = list.substr(split + 1);
    // The configuration is untouched here, so by default the partial still leaves out Color Grade.
    EXPECT_TRUE(partial.filename().string().starts_with("Velisto_staggered_without_Color_Grade_"));
    EXPECT_TRUE(full.filename().string().starts_with("Velisto_staggered_full_"));
    for (const auto& file : {partial, full}) {
        auto source = ImageSource::open(file);
        ASSERT_TRUE(source) << file;
        EXPECT_EQ(source->info().type.format, ImageFileFormat::HEIC);
        EXPECT_EQ(source->info().width, 16);
    }
}

TEST_F(StaggeredRunTest, VideosAndUnreadablePhotosAlert) {
    host->openVideo();
    ASSERT_TRUE(runToEnd());
    host->openPhoto();
    host->media[0].url = test::makeTempDir() / "gone.jpg";
    ASSERT_TRUE(runToEnd());
    const auto errors = host->writesOf("runError");
    // Both runs add to one log: the video is turned down first, then the missing photo fails to
    // load.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].value, "Photo Required: Staggered export currently supports photos only.");
    EXPECT_EQ(errors[1].value, "Staggered Export Failed: Failed to load image");
    EXPECT_EQ(host->count("share"), 0u);
}

} // namespace
} // namespace velisto
