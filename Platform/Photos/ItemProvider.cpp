#include "Platform/Photos/ItemProvider.h"

#include "Platform/ImageIO/ImageFileType.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/Uuid.h"

#include <algorithm>

namespace velisto {

namespace fs = std::filesystem;

namespace {

std::unexpected<Error> providerError(std::string description, std::string detail = {}) {
    return makeError(kPhotosErrorDomain, static_cast<int>(PhotosErrorCode::typeUnavailable),
                     std::move(description), std::move(detail));
}

Expected<fs::path> temporaryFolder(std::string_view name) {
    auto folder = ensureContainerDirectory(name, AppDirectory::Temporary);
    if (!folder)
        return folder;
    const fs::path unique = *folder / makeUUIDString();
    std::error_code ec;
    fs::create_directories(unique, ec);
    if (ec)
        return makeError(kPhotosErrorDomain, static_cast<int>(PhotosErrorCode::writeFailed),
                         "A temporary folder could not be made.", unique.string() + ": " + ec.message());
    return unique;
}

Expected<fs::path> copyTo(const fs::path& source, const fs::path& folder, const std::string& name) {
    const fs::path destination = folder / sanitizedPathComponent(name).value_or(makeUUIDString());
    if (auto copied = copyFileAtomically(source, destination); !copied)
        return makeError(kPhotosErrorDomain, static_cast<int>(PhotosErrorCode::writeFailed),
                         "The picked item could not be copied.", copied.error().detail);
    return destination;
}

} // namespace

Expected<std::shared_ptr<ItemProvider>> ItemProvider::forAsset(const PhotoLibrary& library,
                                                               const PhotoAsset& asset) {
    auto file = library.displayedURL(asset);
    if (!file)
        return std::unexpected(file.error());
    auto provider = std::shared_ptr<ItemProvider>(new ItemProvider());
    provider->m_file = *file;
    provider->m_originalFilename = asset.originalFile;
    if (auto type = typeIdentifierForExtension(fileExtension(*file)))
        provider->m_types.push_back(*type);
    if (asset.isLivePhoto()) {
        auto motion = library.displayedVideoURL(asset);
        if (!motion)
            return std::unexpected(motion.error());
        provider->m_pairedVideo = *motion;
        provider->m_types.emplace_back(kLivePhotoTypeIdentifier);
    }
    return provider;
}

std::shared_ptr<ItemProvider> ItemProvider::forFile(fs::path file) {
    auto provider = std::shared_ptr<ItemProvider>(new ItemProvider());
    provider->m_originalFilename = file.filename().string();
    if (auto type = typeIdentifierForExtension(fileExtension(file)))
        provider->m_types.push_back(*type);
    provider->m_file = std::move(file);
    return provider;
}

bool ItemProvider::hasItemConformingTo(std::string_view typeIdentifier) const {
    return std::ranges::any_of(m_types,
                               [&](const std::string& t) { return typeConforms(t, typeIdentifier); });
}

Expected<void> ItemProvider::checkType(std::string_view typeIdentifier) const {
    if (!hasItemConformingTo(typeIdentifier))
        return providerError("The picked item has no data of the asked type.", std::string(typeIdentifier));
    return {};
}

Expected<std::string> ItemProvider::loadData(std::string_view typeIdentifier) const {
    if (auto checked = checkType(typeIdentifier); !checked)
        return std::unexpected(checked.error());
    return readWholeFile(m_file);
}

Expected<PixelBuffer> ItemProvider::loadImage() const {
    if (auto checked = checkType(UTType::image); !checked)
        return std::unexpected(checked.error());
    auto source = ImageSource::open(m_file);
    if (!source)
        return std::unexpected(source.error());
    return source->decode();
}

Expected<LivePhoto> ItemProvider::loadLivePhoto() const {
    if (!m_pairedVideo)
        return providerError("The picked item is no Live Photo.");
    auto folder = temporaryFolder("live-photo-bundle");
    if (!folder)
        return std::unexpected(folder.error());
    auto still = copyTo(m_file, *folder, m_file.filename().string());
    if (!still)
        return std::unexpected(still.error());
    auto motion = copyTo(*m_pairedVideo, *folder, m_pairedVideo->filename().string());
    if (!motion)
        return std::unexpected(motion.error());
    return LivePhoto{
        {AssetResource{AssetResourceType::photo, m_originalFilename, *still},
         AssetResource{AssetResourceType::pairedVideo, m_pairedVideo->filename().string(), *motion}}};
}

void ItemProvider::loadFileRepresentation(std::string_view typeIdentifier,
                                          const std::function<void(Expected<fs::path>)>& completion) const {
    if (auto checked = checkType(typeIdentifier); !checked) {
        completion(std::unexpected(checked.error()));
        return;
    }
    auto folder = temporaryFolder("item-provider");
    if (!folder) {
        completion(std::unexpected(folder.error()));
        return;
    }
    auto copy = copyTo(m_file, *folder, m_file.filename().string());
    completion(copy);
    const fs::path temporary = appDirectory(AppDirectory::Temporary).value_or(fs::path());
    // A copy left behind is only space; the temporary folder is the system's to clear.
    if (auto removed = removeItemInside(*folder, temporary); !removed)
        VELISTO_LOG_WARNING("Picked item's temporary copy not removed: ", removed.error().detail);
}

Expected<void> writeResourceData(const AssetResource& resource, const fs::path& destination) {
    if (auto copied = copyFileAtomically(resource.file, destination); !copied)
        return makeError(kPhotosErrorDomain, static_cast<int>(PhotosErrorCode::writeFailed),
                         "The Live Photo could not be written.", copied.error().detail);
    return {};
}

} // namespace velisto
