/*
 * Follows the editor through three media and checks, through a per-path balance, that access to
 * files outside the app's storage is started and ended in pairs. Bookmarks stored under the media
 * ids feed the external access object given to the editor. Selecting a medium finishes
 * asynchronously, so each step pumps a manual dispatcher until the new address shows, and only
 * then reads the balances.
 */
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Services/Media/BookmarkStore.h"
#include "Services/Media/ExternalMediaAccessFactory.h"
#include "Services/Media/PhotoAssetsService.h"

#include "MediaTestSupport.h"
#include "TuCommon/ManualDispatcher.h"
#include "TuCommon/SecurityScope.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace velisto {
namespace {

namespace fs = std::filesystem;
using Medium = VideoControllerViewModel::Medium;

// Builds a video medium whose last field marks it as an external reference; the test clears that
// flag for the app's own clip.
Medium external(const std::string& id, const fs::path& url) {
    return Medium{id, nullptr, url, Medium::MediaType::video, "mov", std::nullopt, std::nullopt, true};
}

// Runs queued work on the calling thread until the condition holds or 20 seconds have passed. The
// short sleep leaves time for work on other threads, and the final call counts a condition met in
// the last round.
bool pump(ManualDispatcher& dispatcher, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        dispatcher.runReady();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

// The editor holds access to one medium outside the app's storage at a
// time: opening B ends A's, opening a medium of the app's own ends B's.
TEST(ExternalSourceScope, TheEditorBalancesAccessAcrossMedia) {
    const fs::path outside = fs::canonical(test::makeTempDir("outside"));
    const fs::path a = test::writeClip(outside / "a.mov");
    const fs::path b = test::writeClip(outside / "b.mov");
    const fs::path own = test::writeClip(test::makeTempDir("own") / "own.mov");
    BookmarkStore bookmarks;
    // The key has to equal the id of the medium made below.
    bookmarks.store(*makeBookmark(a), "A");
    bookmarks.store(*makeBookmark(b), "B");
    PhotoLibrary library(test::makeTempDir("library"));
    PhotoAssetsService photos(library);

    ManualDispatcher dispatcher;
    VideoControllerDependencies dependencies;
    dependencies.dispatcher = &dispatcher;
    dependencies.externalMedia = makeExternalMediaAccess(photos, bookmarks);
    Medium sandboxed = external("own", own);
    sandboxed.isExternalReference = false;
    auto vm =
        VideoControllerViewModel::create({external("A", a), external("B", b), sandboxed}, 0, dependencies);

    vm->selectInput(0, true);
    ASSERT_TRUE(pump(dispatcher, [&] { return vm->videoURL() == a; }));
    ASSERT_TRUE(vm->currentExternalSource());
    EXPECT_EQ(vm->currentExternalSource()->url(), a);
    EXPECT_EQ(securityScopeBalance(a), 1);

    vm->selectInput(1, true);
    ASSERT_TRUE(pump(dispatcher, [&] { return vm->videoURL() == b; }));
    EXPECT_EQ(securityScopeBalance(a), 0);
    EXPECT_EQ(securityScopeBalance(b), 1);

    vm->selectInput(2, true);
    ASSERT_TRUE(pump(dispatcher, [&] { return vm->videoURL() == own; }));
    EXPECT_FALSE(vm->currentExternalSource());
    EXPECT_EQ(securityScopeBalance(b), 0);
    // The app's own clip never had access started, so its balance stays at zero.
    EXPECT_EQ(securityScopeBalance(own), 0);
}

} // namespace
} // namespace velisto
