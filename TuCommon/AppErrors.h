#pragma once

#include "TuCommon/Error.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace velisto {

// Media, LUT, project and render failures that reach the user. Each kind has
// a short description (an alert's title) and, for some, a recovery
// suggestion (its message). toError() gives the velisto::Error form, domain
// "Velisto.VelistoError", code the kind's position.
class VelistoError {
public:
    enum class Kind {
        Custom,
        InvalidLUTImageSize,
        MultiError,
        SourceUnavailable,
        ICloudFileNotDownloaded,
        DuplicateLUT,
        CannotAddFile,
        CannotLoadVideo,
        CannotLoadImage,
        NoThumbnail,
        CopyFailedImage,
        CopyFailedVideo,
        FailedToCreateFilter,
        InvalidLUT,
        InvalidAsset,
        RenderImageFailed,
    };
    struct Size {
        double width = 0.0;
        double height = 0.0;
        bool operator==(const Size&) const = default;
    };

    // The kinds without payload; a kind that takes one gets an empty payload.
    explicit VelistoError(Kind kind) : m_kind(kind) {}
    static VelistoError custom(Error wrapped);
    static VelistoError invalidLUTImageSize(std::optional<Size> size);
    static VelistoError multiError(std::vector<Error> errors);
    static VelistoError sourceUnavailable(std::string reason);
    static VelistoError iCloudFileNotDownloaded(std::string fileName);

    Kind kind() const { return m_kind; }
    std::string description() const;
    std::optional<std::string> recoverySuggestion() const;
    // A wrapped error becomes the underlying error.
    Error toError() const;
    std::unexpected<Error> unexpected() const { return std::unexpected(toError()); }
    bool operator==(const VelistoError&) const = default;

private:
    using Payload = std::variant<std::monostate, Error, std::optional<Size>, std::vector<Error>, std::string>;
    VelistoError(Kind kind, Payload payload) : m_kind(kind), m_payload(std::move(payload)) {}

    Kind m_kind;
    Payload m_payload;
};

// Video export failures; every kind has a description and a recovery
// suggestion, all localised. Domain "Velisto.VideoExportError".
class VideoExportError {
public:
    enum class Kind {
        InsufficientStorage,
        Unknown,
        InvalidConfiguration,
        InvalidResolution,
        ExportSessionFailed,
        DamagedSource // the clip could not be read past a time; its error says which
    };

    explicit VideoExportError(Kind kind) : m_kind(kind) {}
    static VideoExportError insufficientStorage(std::optional<std::int64_t> requiredBytes,
                                                std::optional<std::int64_t> availableBytes);
    static VideoExportError unknown(Error wrapped);
    static VideoExportError damagedSource(Error wrapped);

    Kind kind() const { return m_kind; }
    // The kind's name ("insufficientStorage", "unknown", ...).
    std::string id() const;
    std::string description() const;
    std::string recoverySuggestion() const;
    Error toError() const;
    std::unexpected<Error> unexpected() const { return std::unexpected(toError()); }
    bool operator==(const VideoExportError&) const = default;

private:
    Kind m_kind;
    std::optional<std::int64_t> m_requiredBytes;
    std::optional<std::int64_t> m_availableBytes;
    std::optional<Error> m_wrapped;
};

} // namespace velisto
