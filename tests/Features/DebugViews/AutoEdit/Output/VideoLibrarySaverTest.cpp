/*
 * Saves small encoded videos through VideoLibrarySaver into a temporary photo library and checks
 * the answer, the number of assets and the source file. Authorization is driven by stored states
 * and a fake prompt. The saver's answers come through a ManualDispatcher, which runs nothing by
 * itself, so save() keeps running its queue until the callback fires. The last test destroys a
 * saver in the middle of a save to check that its callback stays silent.
 */
#include "Features/DebugViews/AutoEdit/Output/VideoLibrarySaver.h"
#include "Platform/Media/VideoWriter.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "TuCommon/ManualDispatcher.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace velisto {

namespace {

namespace fs = std::filesystem;

// A short real video, as a finished recording would be.
fs::path writeVideo(const fs::path& path) {
    VideoWriterSettings settings;
    settings.codec = VideoCodec::H264;
    settings.width = 64;
    settings.height = 48;
    auto writer = VideoWriter::create(path, settings).value();
    auto frame = PixelBuffer::make(PixelFormat::RGBA8, 64, 48).value();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(writer.appendFrame(frame).has_value());
    // An MP4 is complete only once the writer has finished, so this must come before the path is
    // handed out.
    EXPECT_TRUE(writer.finish().has_value());
    return path;
}

class VideoLibrarySaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        PhotoAuthorization::setPrompt({});
        PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::notDetermined);
        PhotoAuthorization::setStatus(PhotoAccessLevel::addOnly, PhotoAuthorizationStatus::notDetermined);
    }
    // The prompts set by the tests capture their local variables by reference, so none may stay
    // installed after the test body returns.
    void TearDown() override { PhotoAuthorization::setPrompt({}); }

    // Saves and runs the main thread's share until the answer comes.
    Expected<void> save(const fs::path& url) {
        std::optional<Expected<void>> result;
        saver.saveVideoToPhotoLibrary(url, [&](Expected<void> saved) { result = std::move(saved); });
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!result && std::chrono::steady_clock::now() < limit) {
            // Zero means that nothing was waiting; the short sleep then gives the worker time to
            // copy instead of spinning.
            if (dispatcher->runReady() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(result.has_value()) << "no answer within 20 s";
        return result.value_or(std::unexpected(Error{}));
    }
    std::size_t assetCount() { return library.allAssets().value().size(); }

    fs::path dir = test::makeTempDir("library-save");
    PhotoLibrary library{dir / "Library"};
    PhotoAssetsService service{library};
    std::shared_ptr<ManualDispatcher> dispatcher = std::make_shared<ManualDispatcher>();
    // Declared last so that it is destroyed first, before the dispatcher and service it points to.
    VideoLibrarySaver saver{{&service, dispatcher.get()}};
};

TEST_F(VideoLibrarySaverTest, DeniedAccessFailsWithThePhotoLibraryErrorAndAddsNothing) {
    const auto video = writeVideo(dir / "recording.mp4");
    struct Case {
        const char* name;
        // Picks the path through the check: with no stored value the state becomes notDetermined
        // and one prompt is expected, while a stored refusal has to fail with no prompt at all.
        std::optional<PhotoAuthorizationStatus> stored; // none: the prompt answers
        PhotoAuthorizationStatus answer;
    };
    for (const Case& c : {Case{"declined at the prompt", std::nullopt, PhotoAuthorizationStatus::denied},
                          Case{"denied before", PhotoAuthorizationStatus::denied, {}},
                          Case{"restricted", PhotoAuthorizationStatus::restricted, {}}}) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, since the answer given in the case before may have been kept as
        // the state.
        PhotoAuthorization::setStatus(PhotoAccessLevel::addOnly,
                                      c.stored.value_or(PhotoAuthorizationStatus::notDetermined));
        int prompts = 0;
        PhotoAuthorization::setPrompt([&](PhotoAccessLevel level, PhotoAuthorization::Answer answer) {
            EXPECT_EQ(level, PhotoAccessLevel::addOnly);
            ++prompts;
            answer(c.answer);
        });
        const auto saved = save(video);
        ASSERT_FALSE(saved.has_value());
        EXPECT_EQ(saved.error().domain, "PhotoLibrary");
        EXPECT_EQ(saved.error().code, 1);
        EXPECT_EQ(saved.error().description, "Photo library access denied");
        // For "declined at the prompt", stored is empty, so one prompt is expected; for the two
        // stored refusals the count stays 0 and their answer field is not used.
        EXPECT_EQ(prompts, c.stored ? 0 : 1);
        EXPECT_EQ(assetCount(), 0u);
        EXPECT_TRUE(fs::exists(video));
    }
}

TEST_F(VideoLibrarySaverTest, GrantedAccessAddsOneVideoAssetAndKeepsTheFile) {
    const auto video = writeVideo(dir / "recording.mp4");
    int prompts = 0;
    PhotoAuthorization::setPrompt([&](PhotoAccessLevel, PhotoAuthorization::Answer answer) {
        ++prompts;
        answer(PhotoAuthorizationStatus::authorized);
    });
    ASSERT_TRUE(save(video).has_value());
    ASSERT_TRUE(save(video).has_value());
    EXPECT_EQ(prompts, 1) << "the second save is answered without asking";
    const auto assets = library.allAssets().value();
    // The same path saved twice gives two assets: a repeated save is not recognised as a
    // duplicate.
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets.front().mediaType, PhotoMediaType::video);
    EXPECT_TRUE(fs::exists(video));
}

TEST_F(VideoLibrarySaverTest, AFileTheLibraryCannotImportPassesItsErrorOn) {
    PhotoAuthorization::setStatus(PhotoAccessLevel::addOnly, PhotoAuthorizationStatus::authorized);
    const auto saved = save(dir / "missing.mp4");
    ASSERT_FALSE(saved.has_value());
    // Access was granted, so the failure has to come from the import and must not be dressed up as
    // the access error.
    EXPECT_NE(saved.error().domain, "PhotoLibrary");
    EXPECT_EQ(assetCount(), 0u);
}

TEST_F(VideoLibrarySaverTest, NoAnswerReachesASaverThatIsGone) {
    PhotoAuthorization::setStatus(PhotoAccessLevel::addOnly, PhotoAuthorizationStatus::authorized);
    const auto video = writeVideo(dir / "recording.mp4");
    bool answered = false;
    {
        VideoLibrarySaver shortLived{{&service, dispatcher.get()}};
        shortLived.saveVideoToPhotoLibrary(video, [&](Expected<void>) { answered = true; });
        dispatcher->runReady(); // the copy begins on the worker; the destructor waits for it
    }
    // A job may queue another one, so several rounds are run to bring out a late answer. The
    // answered variable lives outside the inner scope, so a late callback could still be seen
    // here.
    for (int i = 0; i < 5; ++i)
        dispatcher->runReady();
    EXPECT_FALSE(answered);
}

} // namespace

} // namespace velisto
