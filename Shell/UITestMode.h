#pragma once

#include "Shell/LaunchEnvironment.h"

#include <optional>

namespace velisto {

class DefaultsStore;

// The UI-test markers, in the order they are checked: the arguments
// "-ui-testing" and "-uiTestResetState", VELISTO_UI_TESTING equal to "1",
// and the variables XCTestConfigurationFilePath and XCTestBundlePath (any
// value, empty included).
enum class UITestMarker {
    UITestingArgument,
    ResetStateArgument,
    UITestingVariable,
    TestConfiguration,
    TestBundle
};

// The first marker that holds, if any.
std::optional<UITestMarker> firstUITestMarker(const LaunchEnvironment& environment);

// Whether the dashboards run under UI tests (no launch presentations):
// XCTestConfigurationFilePath set, VELISTO_UI_TESTING "1" or "-ui-testing".
bool isRunningUITests(const LaunchEnvironment& environment);

struct UITestReset {
    bool tookResetBranch = false;
    bool cleared = false;
    bool operator==(const UITestReset&) const = default;
};

// The first launch step. Any marker takes the UI-test branch, but settings
// are cleared only when "-uiTestResetState" comes with another marker and
// VELISTO_HOME is set, and then only `settings` when its file lies inside
// that folder (a test profile, never a user's own settings).
UITestReset resetStateForUITests(const LaunchEnvironment& environment, DefaultsStore& settings);

// With "-ui-testing" and "-uiTestNewProjects" or "-uiTestNewProjectsManualSave",
// switches the new dashboard on; otherwise does nothing.
void applyUITestLaunchArguments(const LaunchEnvironment& environment);

} // namespace velisto
