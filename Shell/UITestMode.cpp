/*
 * Recognises a launch under UI tests from its arguments and environment variables, and prepares
 * the settings for it. One predicate evaluates a marker, and the others combine it: any marker
 * selects the test branch, a narrower set answers whether tests are running, and clearing settings
 * needs several conditions together. The reset belongs before the launch arguments are applied,
 * because it would wipe the dashboard choice they store.
 */
#include "Shell/UITestMode.h"

#include "TuCommon/AppSettings.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"

#include <array>
#include <functional>

namespace velisto {

namespace {

// An unset variable compares unequal to "1", so VELISTO_UI_TESTING set to "0" or left out does not
// hold. The two XCTest variables count by presence alone.
bool holds(const LaunchEnvironment& environment, UITestMarker marker) {
    switch (marker) {
    case UITestMarker::UITestingArgument:
        return environment.hasArgument("-ui-testing");
    case UITestMarker::ResetStateArgument:
        return environment.hasArgument("-uiTestResetState");
    case UITestMarker::UITestingVariable:
        return environment.variable("VELISTO_UI_TESTING") == "1";
    case UITestMarker::TestConfiguration:
        return environment.variable("XCTestConfigurationFilePath").has_value();
    case UITestMarker::TestBundle:
        return environment.variable("XCTestBundlePath").has_value();
    }
    return false;
}

// The array order decides which marker is reported when several hold; a new marker must be added
// here as well as in the switch.
constexpr std::array kMarkers{UITestMarker::UITestingArgument, UITestMarker::ResetStateArgument,
                              UITestMarker::UITestingVariable, UITestMarker::TestConfiguration,
                              UITestMarker::TestBundle};

} // namespace

std::optional<UITestMarker> firstUITestMarker(const LaunchEnvironment& environment) {
    for (const auto marker : kMarkers) {
        if (holds(environment, marker))
            return marker;
    }
    return std::nullopt;
}

// The reset argument and the test bundle path do not count here, although either one takes the
// reset branch.
bool isRunningUITests(const LaunchEnvironment& environment) {
    return holds(environment, UITestMarker::TestConfiguration) ||
           holds(environment, UITestMarker::UITestingVariable) ||
           holds(environment, UITestMarker::UITestingArgument);
}

// `tookResetBranch` and `cleared` differ on purpose: "-uiTestResetState" alone gives true and
// false, and the settings stay untouched.
UITestReset resetStateForUITests(const LaunchEnvironment& environment, DefaultsStore& settings) {
    UITestReset reset;
    if (!firstUITestMarker(environment))
        return reset;
    reset.tookResetBranch = true;

    // The reset argument is left out of this search, so it cannot serve as its own second marker.
    bool anotherMarker = false;
    for (const auto marker : kMarkers)
        anotherMarker =
            anotherMarker || (marker != UITestMarker::ResetStateArgument && holds(environment, marker));
    const auto home = environment.variable("VELISTO_HOME");
    if (!holds(environment, UITestMarker::ResetStateArgument) || !anotherMarker || !home || home->empty())
        return reset;
    // Last guard before the wipe: a store without a file path, or with its file outside the home
    // folder, is left as it is and a warning is logged.
    if (settings.filePath().empty() || !isInsideFolder(settings.filePath(), *home)) {
        VELISTO_LOG_WARNING("UI-test reset skipped: the settings file is not inside VELISTO_HOME");
        return reset;
    }
    settings.removeAll();
    reset.cleared = true;
    VELISTO_LOG_INFO("UI-test reset: the settings of this profile start empty");
    return reset;
}

void applyUITestLaunchArguments(const LaunchEnvironment& environment) {
    if (!environment.hasArgument("-ui-testing"))
        return;
    if (environment.hasArgument("-uiTestNewProjects") ||
        environment.hasArgument("-uiTestNewProjectsManualSave"))
        AppSettings::useNewDashboard().setValue(true);
}

} // namespace velisto
