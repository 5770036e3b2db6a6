/*
 * Sorts import errors for reporting and checks whether a picture can serve as a LUT. An error's
 * domain decides how its code is read: as an app error kind, or as an errno value. The redacted
 * error takes its reason from the same classification that analytics use. The shape checks all
 * rest on imageLutGeometry, first for either layout and, once the user has chosen, for that layout
 * alone.
 */
#include "Features/Dashboard/Home/ImportChecks.h"

#include "Platform/ImageIO/ImageSource.h"
#include "Services/Luts/ImageLutLayout.h"
#include "TuCommon/AppErrors.h"

#include <array>
#include <cerrno>
#include <utility>

namespace velisto {

namespace {

using Kind = VelistoError::Kind;

// Both copy failures share one reason, as do both LUT failures. The array's size must match the
// list: a larger one would add entries with kind value 0 and an empty reason.
constexpr std::array<std::pair<Kind, std::string_view>, 16> kReasons{{
    {Kind::Custom, "custom"},
    {Kind::InvalidLUTImageSize, "invalid_lut"},
    {Kind::MultiError, "multi_error"},
    {Kind::SourceUnavailable, "source_unavailable"},
    {Kind::ICloudFileNotDownloaded, "icloud_not_downloaded"},
    {Kind::DuplicateLUT, "duplicate_lut"},
    {Kind::CannotAddFile, "cannot_add_file"},
    {Kind::CannotLoadVideo, "cannot_load_video"},
    {Kind::CannotLoadImage, "cannot_load_image"},
    {Kind::NoThumbnail, "no_thumbnail"},
    {Kind::CopyFailedImage, "copy_failed"},
    {Kind::CopyFailedVideo, "copy_failed"},
    {Kind::FailedToCreateFilter, "failed_create_filter"},
    {Kind::InvalidLUT, "invalid_lut"},
    {Kind::InvalidAsset, "invalid_asset"},
    {Kind::RenderImageFailed, "render_image_failed"},
}};

// The file layers report errno values as their codes.
bool isFileDomain(std::string_view domain) {
    return domain == "FileUtils" || domain == "AppFolders" || domain == "PathComponent" ||
           domain == "ImageIO" || domain == "Media";
}

Error invalidLut() {
    return VelistoError(Kind::InvalidLUT).toError();
}

} // namespace

std::string_view importFailureReason(const Error& error) {
    if (error.domain == "Velisto.VelistoError") {
        for (const auto& [kind, reason] : kReasons)
            if (static_cast<int>(kind) == error.code)
                return reason;
        // App errors end here even when their kind is not listed, so a kind whose number happens
        // to equal ECANCELED or ENOSPC is not mistaken for an errno value.
        return "other";
    }
    if (error.code == ECANCELED)
        return "cancelled";
    // ENOSPC counts only in the file domains, since another domain may use the same number for
    // something else.
    if (isFileDomain(error.domain) && error.code == ENOSPC)
        return "out_of_space_os";
    return "other";
}

// A custom error is judged by what it wraps, however deep: one around InvalidLUT gives true, while
// one around a full-disk error, or around nothing, gives false.
bool importFailedOnTheChoice(const Error& error) {
    using enum Kind;
    if (error.domain != "Velisto.VelistoError")
        return false;
    // The store wraps what failed in custom errors.
    if (error.code == static_cast<int>(Custom))
        return error.underlying && importFailedOnTheChoice(*error.underlying);
    for (const Kind kind :
         {InvalidLUTImageSize, SourceUnavailable, ICloudFileNotDownloaded, DuplicateLUT, CannotAddFile,
          CannotLoadVideo, CannotLoadImage, NoThumbnail, InvalidLUT, InvalidAsset})
        if (static_cast<int>(kind) == error.code)
            return true;
    return false;
}

Error redactedImportError(const Error& error) {
    Error redacted{error.domain, error.code, std::string(kRedactedDescription), {}, {}};
    // The reason is worked out from the original error, so it survives although the description
    // does not.
    redacted.userInfo = {{"reason", std::string(importFailureReason(error))}};
    return redacted;
}

Expected<void> checkImageLutShape(int width, int height) {
    for (const ImageLutKind kind : {ImageLutKind::Square, ImageLutKind::Horizontal})
        if (imageLutGeometry(kind, width, height))
            return {};
    return std::unexpected(invalidLut());
}

Expected<void> checkImageLutFile(const std::filesystem::path& file) {
    auto source = ImageSource::open(file);
    if (!source)
        return std::unexpected(invalidLut());
    return checkImageLutShape(source->info().width, source->info().height);
}

// Any type other than horizontalStrip is checked as Square. Unlike the checks before the choice,
// this one passes on imageLutGeometry's own error.
Expected<void> checkImageLutChoice(LUTType type, int width, int height, std::string_view fileName) {
    const ImageLutKind kind =
        type == LUTType::horizontalStrip ? ImageLutKind::Horizontal : ImageLutKind::Square;
    if (auto geometry = imageLutGeometry(kind, width, height, imageLutNameHint(fileName)); !geometry)
        return std::unexpected(geometry.error());
    return {};
}

} // namespace velisto
