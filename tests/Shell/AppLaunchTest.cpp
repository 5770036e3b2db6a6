/*
 * Checks how AppLaunch sequences a start, how the UI test markers are read and acted on, and what
 * error comes back when the app folders cannot be written. The launch tests build an AppLaunch
 * from a made-up environment, a recording SDK object and optional hooks, call its phases by hand
 * and compare the recorded names with the expected order. Settings and the main dispatcher are
 * process-wide, so the fixture resets them around each of its tests. The tests without the fixture
 * have to undo their own changes.
 */
#include "Shell/AppLaunch.h"
#include "Shell/UITestMode.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/ManualDispatcher.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velisto {

namespace {

// The SDK stand-in of a test: records every call in order.
struct RecordingSdks : LaunchSdks {
    std::vector<std::string> calls;
    // NotDetermined lets the tracking request go ahead; a test that wants it suppressed sets
    // another status before the launch asks.
    TrackingAuthorizationStatus status = TrackingAuthorizationStatus::NotDetermined;
    std::string developerKey;

    void configureAnalytics() override { calls.push_back("configureAnalytics"); }
    // The expectations sit inside the override, so every test that runs startServices with this
    // object also checks that both collection switches are off.
    void setAppEventsSettings(const AppEventsSettings& settings) override {
        EXPECT_FALSE(settings.advertiserIDCollectionEnabled);
        EXPECT_FALSE(settings.autoLogAppEventsEnabled);
        calls.push_back("setAppEventsSettings");
    }
    void appEventsDidFinishLaunching() override { calls.push_back("appEventsDidFinishLaunching"); }
    void appEventsActivateApp() override { calls.push_back("appEventsActivateApp"); }
    // The key arrives as a view that may not outlive the call, so it is copied into a string the
    // test can read later. The second argument is ignored, and a wait other than 60 fails the
    // test.
    void configureAttribution(std::string_view key, std::string_view, int wait) override {
        developerKey = key;
        EXPECT_EQ(wait, 60);
        calls.push_back("configureAttribution");
    }
    void startAttribution() override { calls.push_back("startAttribution"); }
    // Leaves no entry in calls, so a test can expect an empty list even after the launch has
    // looked at the status.
    TrackingAuthorizationStatus trackingAuthorizationStatus() override { return status; }
    void requestTrackingAuthorization() override { calls.push_back("requestTrackingAuthorization"); }
};

// Both containers are taken by value and moved on, so the Case tables below can build their
// environments in place. Leaving out the second argument gives an environment with no variables,
// independent of those the test process really has.
LaunchEnvironment withArguments(std::vector<std::string> arguments,
                                std::map<std::string, std::string, std::less<>> variables = {}) {
    return LaunchEnvironment{std::move(arguments), std::move(variables)};
}

class AppLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before as well as after: the plain TESTs in this program use the same standard
        // store, and a value left there would change which launch steps have an effect.
        DefaultsStore::standard().removeAll();
        // Delayed work goes to the manual dispatcher, so time passes only when a test calls
        // advance and no test really waits.
        setMainDispatcher(dispatcher);
    }
    void TearDown() override {
        setMainDispatcher(nullptr);
        DefaultsStore::standard().removeAll();
    }
    // Handed to startServices by address: the launch takes a function that yields the store and
    // calls it itself, rather than receiving an opened store.
    static DefaultsStore& standard() { return DefaultsStore::standard(); }

    std::shared_ptr<ManualDispatcher> dispatcher = std::make_shared<ManualDispatcher>();
    RecordingSdks sdks;
};

} // namespace

// Both phases run back to back on one launch. The first eleven names belong to startServices,
// which ends with restoreSessionState; the last two come from connectScene.
TEST_F(AppLaunchTest, RunsItsStepsInOrderThenTheSceneSteps) {
    std::vector<std::string> steps;
    std::vector<std::string> sideEffects;
    AppLaunch launch(withArguments({}), sdks,
                     {.fetchRemoteConfig = [&] { sideEffects.push_back("fetch"); },
                      .prepareImageEngine = [&] { sideEffects.push_back("engine"); },
                      .configureTips = [&] { return true; },
                      .restoreSessionState = [&] { sideEffects.push_back("session"); }},
                     [&](std::string_view name) { steps.emplace_back(name); });
    launch.startServices(&AppLaunchTest::standard);
    launch.connectScene();
    // A step is reported even when it has nothing to do: configureAttribution is in this list,
    // while the SDK calls checked below hold no attribution call.
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "appFolders", "openSettings", "resetStateForUITests", "configureAnalytics",
                         "appEventsSettings", "appEventsLaunch", "configureAttribution", "fetchRemoteConfig",
                         "registerCustomFilters", "configureTips", "restoreSessionState",
                         "runLaunchMigration", "applyUITestLaunchArguments"}));
    // The hooks run inside their steps, so the order of their side effects is fixed too: remote
    // config, image engine, session. The tips hook records nothing here; it just reports success.
    EXPECT_EQ(sideEffects, (std::vector<std::string>{"fetch", "engine", "session"}));
    // The attribution key is an empty setting: no attribution call at all.
    EXPECT_EQ(sdks.calls, (std::vector<std::string>{"configureAnalytics", "setAppEventsSettings",
                                                    "appEventsDidFinishLaunching"}));
    launch.sceneDidBecomeActive();
    // Looking at the last call is enough to show that attribution stays off: had it been started
    // on activation, startAttribution would follow this entry.
    EXPECT_EQ(sdks.calls.back(), "appEventsActivateApp");
    EXPECT_FALSE(launch.attributionConfigured());
    EXPECT_TRUE(launch.notices().empty());
}

TEST_F(AppLaunchTest, AttributionWithAKeyIsConfiguredOnceAndStartedOnEveryActivation) {
    // The key has to be stored before startServices, since that is the phase that configures
    // attribution. SetUp has emptied the store, so this is the one setting that differs from the
    // defaults.
    AppSettings::attributionDeveloperKey().setValue("dev-key");
    // The empty braces leave all hooks unset; the launch has to run its steps without them.
    AppLaunch launch(withArguments({}), sdks, {});
    launch.startServices(&AppLaunchTest::standard);
    EXPECT_TRUE(launch.attributionConfigured());
    EXPECT_EQ(sdks.developerKey, "dev-key");
    // Drops what startServices recorded, so the comparison below covers just the two activations:
    // two calls each, four in all.
    sdks.calls.clear();
    launch.sceneDidBecomeActive();
    launch.sceneDidBecomeActive();
    EXPECT_EQ(sdks.calls, (std::vector<std::string>{"appEventsActivateApp", "startAttribution",
                                                    "appEventsActivateApp", "startAttribution"}));
}

TEST_F(AppLaunchTest, FailedTipsPrintTheirLineAndTheLaunchGoesOn) {
    std::vector<std::string> steps;
    AppLaunch launch(withArguments({}), sdks, {.configureTips = [] { return false; }},
                     [&](std::string_view name) { steps.emplace_back(name); });
    // Capturing begins right before the launch and the text is compared as a whole, so any other
    // output of startServices would fail the test as well.
    testing::internal::CaptureStdout();
    launch.startServices(&AppLaunchTest::standard);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to setup tips\n");
    // The tips step comes before restoreSessionState, so finding the latter at the end shows that
    // the failure did not cut the phase short.
    EXPECT_EQ(steps.back(), "restoreSessionState");
}

// connectScene does both jobs. The old render version must come out as version2, and the dashboard
// switch, false beforehand, must end as the argument asks even though the migration ran in the
// same phase.
TEST_F(AppLaunchTest, TheMigrationRunsBeforeTheUITestArguments) {
    AppSettings::renderVersion().setValue("version1");
    AppSettings::useNewDashboard().setValue(false);
    AppLaunch launch(withArguments({"-ui-testing", "-uiTestNewProjects"}), sdks, {});
    launch.startServices(&AppLaunchTest::standard);
    launch.connectScene();
    EXPECT_EQ(AppSettings::renderVersion().value(), "version2");
    EXPECT_TRUE(AppSettings::useNewDashboard().value());
}

TEST_F(AppLaunchTest, TrackingIsAskedOnceASecondAfterTheFirstAppearance) {
    AppLaunch launch(withArguments({}), sdks, {});
    launch.requestTrackingAuthorizationIfNeeded(1.0);
    dispatcher->advance(std::chrono::milliseconds(500));
    // A second appearance while the first request is still pending. If it scheduled a request of
    // its own, that one would fall due at 1500 ms and show up as a second entry below.
    launch.requestTrackingAuthorizationIfNeeded(1.0);
    dispatcher->advance(std::chrono::milliseconds(499));
    // 500 + 499 = 999 ms have passed, one short of the second asked for.
    EXPECT_TRUE(sdks.calls.empty());
    // Moves on to 2999 ms, beyond the due time of the first request and of any wrongly added
    // second one.
    dispatcher->advance(std::chrono::milliseconds(2000));
    EXPECT_EQ(sdks.calls, (std::vector<std::string>{"requestTrackingAuthorization"}));

    // A fresh recorder and launch are needed, because the first launch has already made its
    // request. With the status already decided, nothing may be asked or left scheduled.
    RecordingSdks determined;
    determined.status = TrackingAuthorizationStatus::Denied;
    AppLaunch second(withArguments({}), determined, {});
    second.requestTrackingAuthorizationIfNeeded(1.0);
    dispatcher->advance(std::chrono::milliseconds(2000));
    EXPECT_TRUE(determined.calls.empty());
    EXPECT_FALSE(second.trackingRequestScheduled());
    // The shipped stand-in answers denied: never a request.
    EXPECT_EQ(LocalLaunchSdks().trackingAuthorizationStatus(), TrackingAuthorizationStatus::Denied);
}

// Two readers with different reach: firstUITestMarker accepts more signs than isRunningUITests.
// For example, -uiTestResetState or XCTestBundlePath alone is a marker but does not count as a UI
// test run, and VELISTO_UI_TESTING counts with the value 1 but not with true or 0.
TEST(UITestMode, MarkersAndTheirReaders) {
    struct Case {
        const char* name;
        LaunchEnvironment environment;
        bool resetBranch;
        bool uiTesting;
    };
    const Case cases[] = {
        {"nothing", withArguments({}), false, false},
        {"-ui-testing", withArguments({"-ui-testing"}), true, true},
        {"-uiTestResetState alone", withArguments({"-uiTestResetState"}), true, false},
        {"VELISTO_UI_TESTING=1", withArguments({}, {{"VELISTO_UI_TESTING", "1"}}), true, true},
        {"VELISTO_UI_TESTING=true", withArguments({}, {{"VELISTO_UI_TESTING", "true"}}), false, false},
        {"VELISTO_UI_TESTING=0", withArguments({}, {{"VELISTO_UI_TESTING", "0"}}), false, false},
        {"XCTestConfigurationFilePath empty", withArguments({}, {{"XCTestConfigurationFilePath", ""}}), true,
         true},
        {"XCTestBundlePath alone", withArguments({}, {{"XCTestBundlePath", "/x"}}), true, false},
        {"-uiTestNewProjects alone", withArguments({"-uiTestNewProjects"}), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firstUITestMarker(c.environment).has_value(), c.resetBranch) << c.name;
        EXPECT_EQ(isRunningUITests(c.environment), c.uiTesting) << c.name;
    }
}

// Clearing needs all of these at once: -uiTestResetState, a further marker, VELISTO_HOME, and a
// settings file inside that folder. In the last case the variable names home/other while the file
// lies under home/Library, so the marker is seen but nothing is cleared.
TEST(UITestMode, TheResetClearsOnlyATestProfileAskedForTwice) {
    const auto home = test::makeTempDir("reset");
    const std::string homeText = home.string();
    struct Case {
        const char* name;
        LaunchEnvironment environment;
        UITestReset expected;
    };
    const Case cases[] = {
        {"no marker", withArguments({}, {{"VELISTO_HOME", homeText}}), {false, false}},
        {"XCTestBundlePath alone clears nothing",
         withArguments({}, {{"XCTestBundlePath", "/x"}, {"VELISTO_HOME", homeText}}),
         {true, false}},
        {"reset without another marker",
         withArguments({"-uiTestResetState"}, {{"VELISTO_HOME", homeText}}),
         {true, false}},
        {"reset and -ui-testing without VELISTO_HOME",
         withArguments({"-uiTestResetState", "-ui-testing"}),
         {true, false}},
        {"reset and -ui-testing in a profile",
         withArguments({"-uiTestResetState", "-ui-testing"}, {{"VELISTO_HOME", homeText}}),
         {true, true}},
        {"settings outside the profile",
         withArguments({"-uiTestResetState", "-ui-testing"}, {{"VELISTO_HOME", (home / "other").string()}}),
         {true, false}},
    };
    for (const Case& c : cases) {
        DefaultsStore settings(home / "Library/Preferences/settings.json");
        // Written anew in each round, since a round that clears the store removes it.
        settings.set("kept", true);
        EXPECT_EQ(resetStateForUITests(c.environment, settings), c.expected) << c.name;
        EXPECT_EQ(settings.contains("kept"), !c.expected.cleared) << c.name;
    }
}

TEST(UITestMode, UITestArgumentsSwitchTheNewDashboardOnlyUnderUITests) {
    struct Case {
        std::vector<std::string> arguments;
        bool newDashboard;
    };
    const Case cases[] = {
        {{"-ui-testing", "-uiTestNewProjects"}, true},
        {{"-ui-testing", "-uiTestNewProjectsManualSave"}, true},
        {{"-uiTestNewProjects"}, false},
        {{"-ui-testing"}, false},
    };
    for (const Case& c : cases) {
        // Put back to false each time; otherwise the true left by the first two cases would carry
        // over into the cases that expect false.
        AppSettings::useNewDashboard().setValue(false);
        applyUITestLaunchArguments(withArguments(c.arguments));
        EXPECT_EQ(AppSettings::useNewDashboard().value(), c.newDashboard) << c.arguments.size();
    }
    DefaultsStore::standard().removeAll();
}

TEST(AppFolders, AFolderThatCannotBeWrittenNamesTheRealCause) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const auto home = test::makeTempDir("readonly");
    // Documents exists before the home is closed to writing, so the refusal has to come from what
    // still must be created in the home itself.
    std::filesystem::create_directories(home / "Documents");
    std::filesystem::permissions(home,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const char* previous = std::getenv("VELISTO_HOME");
    // Copied, because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string saved = previous ? previous : "";
    setenv("VELISTO_HOME", home.c_str(), 1);
    const auto prepared = prepareAppFolders();
    setenv("VELISTO_HOME", saved.c_str(), 1);
    // Write access returns before the first assertion, as a failing ASSERT leaves the test at once
    // and would skip it.
    std::filesystem::permissions(home, std::filesystem::perms::owner_all);
    ASSERT_FALSE(prepared.has_value());
    EXPECT_NE(prepared.error().detail.find("Permission denied"), std::string::npos)
        << prepared.error().detail;
    EXPECT_NE(prepared.error().detail.find(home.string()), std::string::npos);
}

} // namespace velisto
