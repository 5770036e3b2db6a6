/*
 * Checks RemoteSettingsProvider against real files in temporary folders. Each table row gets the
 * path of a file that does not exist yet, writes the content it needs, creates the provider and
 * compares flag reads before and after a fetch. The helper fetch() turns the asynchronous
 * fetchAndActivate() into a blocking call and also checks which thread completed it. The last test
 * drives several queued fetches by hand to cover their order and the destruction of the provider
 * from inside a completion.
 */
#include "Services/Telemetry/RemoteSettingsProvider.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <atomic>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

namespace velisto {
namespace {

// Replaces the whole content. The stream is a temporary, so it is flushed and closed at the end of
// the statement and a provider that reads the file next sees all the text.
void writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Runs fetchAndActivate() and waits for its completion, which must come
// from another thread.
Expected<void> fetch(RemoteSettingsProvider& provider) {
    std::promise<Expected<void>> done;
    // Taken before the fetch starts, to be compared with the thread on which the completion ran.
    const auto caller = std::this_thread::get_id();
    std::thread::id completionThread;
    provider.fetchAndActivate([&](Expected<void> result) {
        // Must be stored before set_value(): the promise hands over to the waiting thread, which
        // makes this plain variable readable there without a lock.
        completionThread = std::this_thread::get_id();
        done.set_value(std::move(result));
    });
    // Asking for the future after the fetch has started is fine, since the promise keeps a value
    // that was set earlier.
    auto future = done.get_future();
    // A bounded wait turns a completion that never comes into a test failure instead of a hanging
    // run.
    if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the fetch never completed";
        return {};
    }
    auto result = future.get();
    EXPECT_TRUE(completionThread != caller) << "the fetch ran on the caller's thread";
    return result;
}

// One scenario; run receives the path of the settings file and decides itself whether and when
// that file exists.
struct RemoteCase {
    std::string name;
    std::function<void(const std::filesystem::path& file)> run;
};

void PrintTo(const RemoteCase& row, std::ostream* out) {
    *out << row.name;
}

class RemoteSettingsTable : public ::testing::TestWithParam<RemoteCase> {};

TEST_P(RemoteSettingsTable, Holds) {
    // Only the path is built here and no file is created, which the missing-file row depends on.
    GetParam().run(test::makeTempDir("remote") / "RemoteConfig.json");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteSettingsTable,
    ::testing::Values(
        RemoteCase{"MissingFileMeansNoFlags",
                   [](const std::filesystem::path& file) {
                       RemoteSettingsProvider provider(file);
                       EXPECT_FALSE(provider.boolForKey("review_on_dashboard"));
                       EXPECT_EQ(provider.numberForKey("max_batch"), 0.0);
                       // A missing file is not an error: the fetch succeeds and the flags stay at
                       // false and 0.
                       EXPECT_TRUE(fetch(provider).has_value());
                       EXPECT_FALSE(std::filesystem::exists(file)) << "the provider wrote the file";
                   }},
        RemoteCase{"ChangedFileIsReadByFetchAndActivate",
                   [](const std::filesystem::path& file) {
                       writeText(file, R"({"review_on_dashboard": false, "max_batch": 4})");
                       RemoteSettingsProvider provider(file);
                       EXPECT_FALSE(provider.boolForKey("review_on_dashboard"));
                       EXPECT_EQ(provider.numberForKey("max_batch"), 4.0);
                       writeText(file, R"({"review_on_dashboard": true, "max_batch": 2.5})");
                       // The file already says true, but reads come from the values loaded at
                       // creation. Only a completed fetch swaps in the new ones.
                       EXPECT_FALSE(provider.boolForKey("review_on_dashboard")) << "read before the fetch";
                       EXPECT_TRUE(fetch(provider).has_value());
                       EXPECT_TRUE(provider.boolForKey("review_on_dashboard"));
                       EXPECT_EQ(provider.numberForKey("max_batch"), 2.5);
                   }},
        RemoteCase{"MalformedFileKeepsTheOldFlags",
                   [](const std::filesystem::path& file) {
                       writeText(file, R"({"review_on_dashboard": true, "max_batch": 4})");
                       RemoteSettingsProvider provider(file);
                       // Three ways to be malformed: JSON cut off in the middle, valid JSON whose
                       // top level is an array rather than an object, and an empty file.
                       for (const std::string broken : {R"({"review_on_dashboard": fal)", R"([true])", ""}) {
                           writeText(file, broken);
                           const auto result = fetch(provider);
                           // ASSERT because error() is read next, which needs a result without a
                           // value.
                           ASSERT_FALSE(result.has_value()) << broken;
                           EXPECT_EQ(result.error().domain, RemoteSettingsProvider::kErrorDomain);
                           EXPECT_EQ(result.error().code,
                                     static_cast<int>(RemoteSettingsProvider::ErrorCode::Malformed));
                           // The stored flag is true and the number 4, so a provider that reset
                           // itself to the defaults after a failed parse would be caught here.
                           EXPECT_TRUE(provider.boolForKey("review_on_dashboard")) << broken;
                           EXPECT_EQ(provider.numberForKey("max_batch"), 4.0) << broken;
                       }
                       // The last text written in the loop was empty, so a size of 0 shows that
                       // the old flags were not saved back over it.
                       EXPECT_EQ(std::filesystem::file_size(file), 0u) << "the provider rewrote the file";
                   }},
        RemoteCase{"MalformedFileAtCreationGivesNoFlags",
                   [](const std::filesystem::path& file) {
                       writeText(file, "not json");
                       RemoteSettingsProvider provider(file);
                       // The constructor has no result to report through, so a bad file there
                       // shows only as default values; the fetch that follows returns the error.
                       EXPECT_FALSE(provider.boolForKey("review_on_dashboard"));
                       EXPECT_FALSE(fetch(provider).has_value());
                   }},
        RemoteCase{"UnreadableFileIsAnErrorAndKeepsFlags",
                   [](const std::filesystem::path& file) {
                       writeText(file, R"({"review_on_dashboard": true})");
                       RemoteSettingsProvider provider(file);
                       // A folder in the file's place cannot be read, also by root.
                       std::filesystem::remove(file);
                       // The path now exists but is a folder, which has to be told apart from a
                       // missing file: that one succeeds, this one gives Unreadable.
                       std::filesystem::create_directory(file);
                       const auto result = fetch(provider);
                       ASSERT_FALSE(result.has_value());
                       EXPECT_EQ(result.error().code,
                                 static_cast<int>(RemoteSettingsProvider::ErrorCode::Unreadable));
                       EXPECT_TRUE(provider.boolForKey("review_on_dashboard"));
                   }},
        RemoteCase{"WrongTypedKeysReadFalseOrZero",
                   [](const std::filesystem::path& file) {
                       writeText(file, R"({"asNumber": 1, "asString": "true", "asNull": null,
                                           "asBool": true, "asObject": {"x": 1}})");
                       RemoteSettingsProvider provider(file);
                       // No conversion between types: the number 1 does not read as true, nor the
                       // text "true".
                       EXPECT_FALSE(provider.boolForKey("asNumber"));
                       EXPECT_FALSE(provider.boolForKey("asString"));
                       EXPECT_FALSE(provider.boolForKey("asNull"));
                       EXPECT_TRUE(provider.boolForKey("asBool"));
                       // The reverse holds too: true does not read as 1.0, so a key answers only
                       // to the getter of its own type.
                       EXPECT_EQ(provider.numberForKey("asBool"), 0.0);
                       EXPECT_EQ(provider.numberForKey("asString"), 0.0);
                       EXPECT_EQ(provider.numberForKey("asObject"), 0.0);
                       EXPECT_EQ(provider.numberForKey("asNumber"), 1.0);
                   }}),
    [](const ::testing::TestParamInfo<RemoteCase>& info) { return info.param.name; });

TEST(RemoteSettingsProvider, DefaultFileIsInApplicationSupport) {
    EXPECT_EQ(RemoteSettingsProvider::defaultFile(),
              test::testHome() / "Library/Application Support/RemoteConfig.json");
}

// Polls `done` for up to 20 s; true once it holds.
bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 20000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Asks once more after the loop, so a condition that turned true during the last sleep still
    // counts. The condition must therefore be callable repeatedly.
    return done();
}

// Fetches run in the order asked, a completion may ask for the next one,
// and once the provider is gone (here let go inside a completion) the
// fetches still queued deliver nothing.
TEST(RemoteSettingsProvider, NoCompletionRunsOnceTheProviderIsGone) {
    auto provider =
        std::make_unique<RemoteSettingsProvider>(test::makeTempDir("remote") / "RemoteConfig.json");
    std::atomic<bool> allAsked{false};
    // Atomic because completions change the counters on another thread while the test thread reads
    // them.
    std::atomic<int> first{0}, second{0}, late{0};
    auto token = std::make_shared<int>(0); // held by the completions that must not run
    // Watches the captured copies without owning one. It expires when the test's own token and
    // each closure that copied it are destroyed.
    const std::weak_ptr<int> queued = token;
    provider->fetchAndActivate([&](Expected<void> result) {
        EXPECT_TRUE(result.has_value());
        EXPECT_EQ(second.load(), 0);
        ++first;
        // Holds back the queue until the three outer requests are made. Otherwise the second
        // completion could reset the provider while the test thread is still calling it.
        EXPECT_TRUE(waitFor([&] { return allAsked.load(); }));
    });
    provider->fetchAndActivate([&, token](Expected<void>) {
        EXPECT_EQ(first.load(), 1);
        ++second;
        // Asked from inside a completion and then dropped by the reset on the next line, so it
        // must not raise the late count.
        provider->fetchAndActivate([&, token](Expected<void>) { ++late; });
        // Destroys the provider on the thread that is running this completion, so the destructor
        // must not wait for that thread to finish.
        provider.reset();
    });
    provider->fetchAndActivate([&, token](Expected<void>) { ++late; });
    allAsked = true;
    // The test's own copy has to go first, or the weak pointer could never expire.
    token.reset();
    // Once expired, the closures that could raise the late count no longer exist, so the counters
    // read below are final and no fixed delay is needed.
    EXPECT_TRUE(waitFor([&] { return queued.expired(); }));
    EXPECT_EQ(first.load(), 1);
    EXPECT_EQ(second.load(), 1);
    EXPECT_EQ(late.load(), 0);
}

} // namespace
} // namespace velisto
