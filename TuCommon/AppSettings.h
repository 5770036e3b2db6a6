#pragma once

#include "TuCommon/UserDefault.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velisto {

// The photo LUT thumbnails are rendered on: the bundled demonstration image
// or the user's own uploaded photo. Stored as its raw value.
enum class DashboardImageMode { DefaultDemo, UserUploaded };

inline constexpr std::array<DashboardImageMode, 2> kAllDashboardImageModes{DashboardImageMode::DefaultDemo,
                                                                           DashboardImageMode::UserUploaded};
std::string_view rawValue(DashboardImageMode mode);
std::optional<DashboardImageMode> dashboardImageModeFromRawValue(std::string_view raw);

// The app-wide settings on the standard store, one row each: C++ type,
// accessor, stored key, default. Each is made on first use, once, and lives
// for the process.
#define VELISTO_APP_SETTINGS(X)                                                                              \
    X(double, lastDragOffset, "lastDragOffset", 0.0)                                                         \
    X(std::string, renderVersion, "renderVersion", "")                                                       \
    X(bool, splitMaskOrientationIsVertical, "splitMaskOrientationIsVertical", true)                          \
    X(bool, batchExportSelected, "batch_exportSelected", false)                                              \
    X(bool, lutsStackEnabled, "lutsStackEnabled", true)                                                      \
    X(std::string, dashboardImageMode, "dashboardImageMode", "defaultDemo")                                  \
    X(bool, useCompactUI, "useCompactUI", true)                                                              \
    X(bool, smartCropApplyImmediately, "smartCropApplyImmediately", true)                                    \
    X(std::int64_t, compactUIMigrationVersion, "compactUIMigrationVersion", 0)                               \
    X(std::string, lastSeenFeatureVersion, "lastSeenFeatureVersion", "")                                     \
    X(bool, compactEditorHistogramVisible, "compactEditorHistogramVisible", true)                            \
    X(bool, compactEditorLiftsPreview, "compactEditorLiftsPreview", false)                                   \
    X(bool, compactEditorFullscreenWhileEditing, "compactEditorFullscreenWhileEditing", false)               \
    X(bool, preserveOriginalTimestamp, "preserveOriginalTimestamp", true)                                    \
    X(std::int64_t, totalExportCount, "totalExportCount", 0)                                                 \
    X(std::string, lastVersionPromptedForReview, "lastVersionPromptedForReview", "")                         \
    X(bool, smoothPlayback, "smoothPlayback", true)                                                          \
    X(bool, technicolorLinksChannels, "technicolorLinksChannels", false)                                     \
    X(bool, useLegacyHighlightsShadows, "useLegacyHighlightsShadows", false)                                 \
    X(bool, hlPortTipEvaluated, "hlPortTipEvaluated", false)                                                 \
    X(bool, hlPortTipEligible, "hlPortTipEligible", false)                                                   \
    X(bool, qualifierShowsMatteWhileEditing, "qualifierShowsMatteWhileEditing", true)                        \
    X(bool, useNewDashboard, "useNewDashboard", true)                                                        \
    X(std::string, compactEditorHistogramMode, "compactEditorHistogramMode", "rgb")                          \
    X(std::string, compactEditorHistogramDock, "compactEditorHistogramDock", "bottomTrailing")               \
    X(std::string, projectsSort, "projectsSort", "editedNewest")                                             \
    X(std::string, attributionDeveloperKey, "attributionDeveloperKey", "")                                   \
    X(std::string, appStoreAppID, "appStoreAppID", "")                                                       \
    X(std::string, supportEmailAddress, "supportEmailAddress", "support@velisto.app")                        \
    X(std::string, appStoreWriteReviewURL, "appStoreWriteReviewURL",                                         \
      "https://apps.apple.com/app/velisto?action=write-review")                                              \
    X(std::string, changeLogLastShownVersion, "ChangeLogToolTip_lastVersion", "")                           \
    X(std::string, lutGalleryV2Layout, "lut_gallery_v2_layout", "grid")                                      \
    X(bool, lutGalleryFullShowThumbnailPicker, "lut_gallery_full_show_thumbnail_picker", true)               \
    X(std::string, lutGalleryFullLayoutMode, "lut_gallery_full_layout_mode", "twoByTwo")

namespace AppSettings {
#define VELISTO_DECLARE_APP_SETTING(Type, name, key, defaultValue) UserDefault<Type>& name();
VELISTO_APP_SETTINGS(VELISTO_DECLARE_APP_SETTING)
#undef VELISTO_DECLARE_APP_SETTING
} // namespace AppSettings

// Upgrades the stored markers of older versions and, once, decides whether
// the highlights-and-shadows tip is offered. Runs at every window start,
// before any screen is built; idempotent through its markers.
void runLaunchMigration();
// The first step of runLaunchMigration().
void evaluateHighlightsShadowsTip();
// Whether the file at `relativePath` in the documents folder holds a JSON
// array with at least one element; every failure reads as false.
bool documentJSONArrayHasEntries(std::string_view relativePath);

} // namespace velisto
