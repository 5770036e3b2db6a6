/*
 * Turns the app's typed errors into the general Error that alerts and logs can show. Each error
 * keeps a kind plus optional details, and its texts are worked out from these only when asked for.
 * The factories pair a kind with the payload type that the text methods later look for, so the two
 * sides must change together. toError() gathers code, description and suggestion, and attaches a
 * wrapped error as the underlying cause.
 */
#include "TuCommon/AppErrors.h"

#include "TuCommon/Localization.h"
#include "TuCommon/StringUtils.h"

#include <array>
#include <utility>

namespace velisto {

namespace {

struct FixedText {
    VelistoError::Kind kind;
    const char* description;
};

// The kinds whose description is a fixed text, used as written.
constexpr std::array kFixedDescriptions{
    FixedText{VelistoError::Kind::DuplicateLUT, "Duplicate Lookup Table (LUT)"},
    FixedText{VelistoError::Kind::CannotAddFile, "Unable to add file."},
    FixedText{VelistoError::Kind::CannotLoadVideo, "Failed to load video"},
    FixedText{VelistoError::Kind::CannotLoadImage, "Failed to load image"},
    FixedText{VelistoError::Kind::NoThumbnail, "No thumbnail available"},
    FixedText{VelistoError::Kind::CopyFailedImage, "Failed to copy image"},
    FixedText{VelistoError::Kind::CopyFailedVideo, "Failed to copy video"},
    FixedText{VelistoError::Kind::FailedToCreateFilter, "Failed to create filter"},
    FixedText{VelistoError::Kind::InvalidLUT, "Invalid Lookup Table (LUT)"},
    FixedText{VelistoError::Kind::InvalidAsset, "Invalid asset"},
    FixedText{VelistoError::Kind::RenderImageFailed, "Unable to export Image"},
};

// A megabyte here is 1024 × 1024 bytes.
constexpr std::int64_t kBytesPerMegabyte = 1'048'576;

// Division rounds down: 1,572,864 bytes gives 1, and anything below 1,048,576 gives 0. An unknown,
// zero or negative amount also gives 0, so no negative figure reaches the user.
std::int64_t wholeMegabytes(std::optional<std::int64_t> bytes) {
    return bytes && *bytes > 0 ? *bytes / kBytesPerMegabyte : 0;
}

// Gives null rather than throwing when the payload holds another type, which lets callers fall
// back to a default text.
template <class T>
const T* payloadAs(const auto& payload) {
    return std::get_if<T>(&payload);
}

} // namespace

VelistoError VelistoError::custom(Error wrapped) {
    return {Kind::Custom, std::move(wrapped)};
}

// The optional itself is the payload, so an unknown size is still stored as an optional<Size>, and
// description() must ask for that exact type.
VelistoError VelistoError::invalidLUTImageSize(std::optional<Size> size) {
    return {Kind::InvalidLUTImageSize, size};
}

VelistoError VelistoError::multiError(std::vector<Error> errors) {
    return {Kind::MultiError, std::move(errors)};
}

VelistoError VelistoError::sourceUnavailable(std::string reason) {
    return {Kind::SourceUnavailable, std::move(reason)};
}

VelistoError VelistoError::iCloudFileNotDownloaded(std::string fileName) {
    return {Kind::ICloudFileNotDownloaded, std::move(fileName)};
}

// Kinds that need their payload or a translation are handled in the switch; the rest fall through
// to the fixed table. A kind found in neither gives an empty string.
std::string VelistoError::description() const {
    switch (m_kind) {
    case Kind::Custom: {
        const auto* wrapped = payloadAs<Error>(m_payload);
        return wrapped ? wrapped->description : std::string();
    }
    case Kind::InvalidLUTImageSize: {
        // Two things can be absent: the payload of this type, and the size inside it. Either way a
        // default Size is printed.
        const auto* size = payloadAs<std::optional<Size>>(m_payload);
        const Size shown = size && *size ? **size : Size{};
        return "Invalid LUT image size: " + doubleDescription(shown.width) + " x " +
               doubleDescription(shown.height);
    }
    case Kind::MultiError: {
        std::string text = "Multiple errors occurred: ";
        if (const auto* errors = payloadAs<std::vector<Error>>(m_payload)) {
            // The separator goes before every entry but the first, so errors "A" and "B" read
            // "Multiple errors occurred: A, B". An empty list leaves just the prefix.
            for (std::size_t i = 0; i < errors->size(); ++i)
                text += (i > 0 ? ", " : "") + (*errors)[i].description;
        }
        return text;
    }
    // The stored reason and file name are not part of these descriptions; recoverySuggestion()
    // shows them.
    case Kind::SourceUnavailable:
        return localized("Source no longer available");
    case Kind::ICloudFileNotDownloaded:
        return localized("File not downloaded from iCloud");
    default:
        break;
    }
    for (const auto& entry : kFixedDescriptions) {
        if (entry.kind == m_kind)
            return entry.description;
    }
    return {};
}

// Only two kinds have a suggestion. For an unavailable source the stored reason is the whole
// suggestion, while for an iCloud file the stored name fills the %@ of a translated sentence.
std::optional<std::string> VelistoError::recoverySuggestion() const {
    const auto* text = payloadAs<std::string>(m_payload);
    if (m_kind == Kind::SourceUnavailable)
        return text ? *text : std::string();
    if (m_kind == Kind::ICloudFileNotDownloaded)
        return fillPlaceholders(
            localized("Open %@ in Files and wait for it to finish downloading, then import again."),
            {text ? std::string_view(*text) : std::string_view()});
    return std::nullopt;
}

// The code is the numeric value of the kind, so reordering the enum changes the codes. A missing
// suggestion becomes an empty string.
Error VelistoError::toError() const {
    Error error{"Velisto.VelistoError", static_cast<int>(m_kind), description(),
                recoverySuggestion().value_or("")};
    // Matches a payload that is a single Error; the list in a multi-error is not attached and
    // survives only in the description.
    if (const auto* wrapped = payloadAs<Error>(m_payload))
        error.underlying = std::make_shared<const Error>(*wrapped);
    return error;
}

// Both amounts may be unknown; recoverySuggestion() picks its wording accordingly.
VideoExportError VideoExportError::insufficientStorage(std::optional<std::int64_t> requiredBytes,
                                                       std::optional<std::int64_t> availableBytes) {
    VideoExportError error(Kind::InsufficientStorage);
    error.m_requiredBytes = requiredBytes;
    error.m_availableBytes = availableBytes;
    return error;
}

VideoExportError VideoExportError::unknown(Error wrapped) {
    VideoExportError error(Kind::Unknown);
    error.m_wrapped = std::move(wrapped);
    return error;
}

VideoExportError VideoExportError::damagedSource(Error wrapped) {
    VideoExportError error(Kind::DamagedSource);
    error.m_wrapped = std::move(wrapped);
    return error;
}

// The kind's numeric value is the index, so the names must stay in the order of the enum, and a
// new kind needs its own entry here.
std::string VideoExportError::id() const {
    static constexpr std::array<const char*, 6> kIds{"insufficientStorage",  "unknown",
                                                     "invalidConfiguration", "invalidResolution",
                                                     "exportSessionFailed",  "damagedSource"};
    return kIds[static_cast<std::size_t>(m_kind)];
}

std::string VideoExportError::description() const {
    switch (m_kind) {
    case Kind::InsufficientStorage:
        return localized("Not enough storage");
    case Kind::InvalidConfiguration:
        return localized("Export configuration error");
    case Kind::InvalidResolution:
        return localized("Unsupported resolution");
    case Kind::DamagedSource:
        // The wrapped error's own description is the more precise text; without one the general
        // "Export failed" below is used.
        if (m_wrapped)
            return m_wrapped->description; // "The clip could not be read after 0:06."
        break;
    case Kind::Unknown:
    case Kind::ExportSessionFailed:
        break;
    }
    return localized("Export failed");
}

std::string VideoExportError::recoverySuggestion() const {
    switch (m_kind) {
    case Kind::InsufficientStorage: {
        const std::string available = std::to_string(wholeMegabytes(m_availableBytes));
        // A requirement that is unknown or under one megabyte would be shown as 0 MB, so the text
        // then names only the available space. With 5,242,880 bytes required and 1,572,864
        // available, the longer text says 5 MB and 1 MB.
        if (!m_requiredBytes || *m_requiredBytes < kBytesPerMegabyte)
            return fillPlaceholders(
                localized("Free up space on your device and try again. Currently available: %d MB."),
                {available});
        return fillPlaceholders(
            localized("Free up space on your device and try again. Required: %d MB, Available: %d MB."),
            {std::to_string(wholeMegabytes(m_requiredBytes)), available});
    }
    case Kind::InvalidConfiguration:
        return localized("Try changing the codec or resolution settings.");
    case Kind::InvalidResolution:
        return localized("Try selecting a lower resolution for export.");
    case Kind::DamagedSource:
        return localized("The video file is damaged from there on. Use a complete copy of the clip.");
    case Kind::Unknown:
    case Kind::ExportSessionFailed:
        break;
    }
    // Reached by the unknown and failed-session kinds, which have no more specific advice.
    return localized("Please try again. If the problem persists, try a different export format.");
}

Error VideoExportError::toError() const {
    Error error{"Velisto.VideoExportError", static_cast<int>(m_kind), description(), recoverySuggestion()};
    // The wrapped error is copied into shared ownership, so the result stays valid after this
    // object is gone.
    if (m_wrapped)
        error.underlying = std::make_shared<const Error>(*m_wrapped);
    return error;
}

} // namespace velisto
