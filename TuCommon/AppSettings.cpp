/*
 * Defines the settings accessors and runs the launch migration on top of them, with stored values
 * deciding which steps still apply. The tip decision comes first because it reads markers that the
 * migration then changes. It also looks for saved presets and projects on disk.
 */
#include "TuCommon/AppSettings.h"

#include "TuCommon/AppFolders.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/PathComponent.h"

#include <nlohmann/json.hpp>

namespace velisto {

std::string_view rawValue(DashboardImageMode mode) {
    return mode == DashboardImageMode::UserUploaded ? "userUploaded" : "defaultDemo";
}

// Compares through rawValue(), so the spellings live in one place. The match is exact and
// case-sensitive.
std::optional<DashboardImageMode> dashboardImageModeFromRawValue(std::string_view raw) {
    for (const auto mode : kAllDashboardImageModes) {
        if (rawValue(mode) == raw)
            return mode;
    }
    return std::nullopt;
}

namespace AppSettings {
// Type(defaultValue) converts the row's literal first, so 0 becomes a std::int64_t and "" a
// std::string.
#define VELISTO_DEFINE_APP_SETTING(Type, name, key, defaultValue)                                            \
    UserDefault<Type>& name() {                                                                              \
        static UserDefault<Type> setting(key, Type(defaultValue));                                           \
        return setting;                                                                                      \
    }
VELISTO_APP_SETTINGS(VELISTO_DEFINE_APP_SETTING)
#undef VELISTO_DEFINE_APP_SETTING
} // namespace AppSettings

void runLaunchMigration() {
    // Must run before the marker is stored below, or a new installation would already have that
    // key and pass for an earlier one.
    evaluateHighlightsShadowsTip();
    if (AppSettings::renderVersion().value() == "version1")
        AppSettings::renderVersion().setValue("version2");
    if (AppSettings::compactUIMigrationVersion().value() > 0)
        return;
    // Written before the marker, so an interruption between the two repeats the step. Once the
    // marker is 1, a later choice to turn the compact UI off survives further launches.
    AppSettings::useCompactUI().setValue(true);
    AppSettings::compactUIMigrationVersion().setValue(1);
}

void evaluateHighlightsShadowsTip() {
    if (AppSettings::hlPortTipEvaluated().value())
        return;
    // Set before the outcome is known, so a new installation is settled here too: presets created
    // later do not reopen the decision.
    AppSettings::hlPortTipEvaluated().setValue(true);

    // Presence of the key, not its value, marks an earlier installation.
    const bool usedBefore = !AppSettings::lastSeenFeatureVersion().value().empty() ||
                            !AppSettings::renderVersion().value().empty() ||
                            AppSettings::compactUIMigrationVersion().userDefaults().contains(
                                AppSettings::compactUIMigrationVersion().key());
    if (!usedBefore)
        return;
    const bool hasPresets = documentJSONArrayHasEntries("UserPresets/userFilter.json");
    const bool hasProjects = documentJSONArrayHasEntries("UserProjects/projects.json");
    AppSettings::hlPortTipEligible().setValue(hasPresets || hasProjects);
}

bool documentJSONArrayHasEntries(std::string_view relativePath) {
    const auto documents = appDirectory(AppDirectory::Documents);
    if (!documents)
        return false;
    const auto file = *documents / relativePath;
    if (!isInsideFolder(file, *documents))
        return false;
    const auto content = readWholeFile(file);
    if (!content)
        return false;
    // The false argument turns exceptions off, so malformed text gives a discarded value. "[]" and
    // {"a":1} both yield false, "[{}]" yields true.
    const auto json = nlohmann::json::parse(*content, nullptr, false);
    return !json.is_discarded() && json.is_array() && !json.empty();
}

} // namespace velisto
