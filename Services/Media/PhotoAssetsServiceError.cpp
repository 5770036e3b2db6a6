#include "Services/Media/PhotoAssetsServiceError.h"

#include "TuCommon/Localization.h"

#include <array>
#include <string_view>

namespace velisto {

namespace {

constexpr std::array<std::string_view, 11> kDescriptions{
    "Velisto needs permission to save exports to your Photos library.",
    "Velisto needs Photos access to edit the original image in place.",
    "The selected Live Photo could not be loaded.",
    "The original photo could not be found in Photos.",
    "This photo cannot be edited in place.",
    "The exported photos no longer match the original Photos assets.",
    "Photos could not prepare the original photo for editing.",
    "Photos does not support saving this export format back to the original photo.",
    "The exported photo could not be read for in-place editing.",
    "Photos could not create an edited output for the original photo.",
    "The edited photo could not be written back to Photos.",
};

} // namespace

std::string errorDescription(PhotoAssetsServiceError error) {
    return localized(kDescriptions[static_cast<std::size_t>(error)]);
}

Error toError(PhotoAssetsServiceError error) {
    return Error{kPhotoAssetsServiceErrorDomain, static_cast<int>(error), errorDescription(error)};
}

bool isPhotoAssetsServiceError(const Error& error, PhotoAssetsServiceError which) {
    return error.domain == kPhotoAssetsServiceErrorDomain && error.code == static_cast<int>(which);
}

} // namespace velisto
