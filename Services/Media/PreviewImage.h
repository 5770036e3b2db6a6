#pragma once

// The photo every LUT preview is rendered over: the user's own
// ("Documents/UserThumbnails/uploaded.jpg", at most 1200 pixels on its
// longer side) while the "dashboardImageMode" setting reads "userUploaded"
// and the file decodes, otherwise the demo picture. This file is the one
// writer of "uploaded.jpg". Any thread; the setting belongs to the main
// thread's callers.

#include "Platform/ImageCore/PixelBuffer.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace velisto {

inline constexpr int kUploadedPreviewBox = 1200;

struct PreviewPixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PreviewPixelSize&) const = default;
};

// A width x height picture fitted to 1200 x 1200 (smaller ones enlarged):
// aspect r = width / height (1 for a zero height); width round(1200 r) when
// that is at most 1200, else 1200 x round(1200 / r).
PreviewPixelSize uploadedPreviewSize(int width, int height);

// The stored mode: userUploaded only for exactly "userUploaded".
DashboardImageMode storedDashboardImageMode();
// Stores the mode; a mode that cannot be saved is not kept (see DefaultsStore).
Expected<void> storeDashboardImageMode(DashboardImageMode mode);

// The demo picture "demo" of the app's interface pictures; none when it is
// not installed.
std::optional<std::filesystem::path> demoPreviewImageURL();

// The user's photo as stored, none when missing or undecodable.
std::shared_ptr<const PixelBuffer> readUploadedPreviewImage();

// The user's photo under userUploaded, else the demo picture, else an empty
// picture. Never fails.
std::shared_ptr<const PixelBuffer> currentPreviewImage();

// Writes the picture, scaled to uploadedPreviewSize exactly, as the best
// JPEG into "uploaded.jpg" (atomically, replacing it; the folder is made).
Expected<void> saveUploadedPreviewImage(const PixelBuffer& picture);
// Deletes "uploaded.jpg" when it exists.
Expected<void> removeUploadedPreviewImage();

} // namespace velisto
