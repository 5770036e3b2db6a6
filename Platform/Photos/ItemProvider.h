#pragma once

// What the photo picker hands out for one picked item: its type identifiers,
// the Live Photo test, and loads of its data, its image, its Live Photo and
// a file representation.
//
// A file representation is a temporary copy in the app's "tmp/" folder,
// valid only while the completion runs and removed right after it, so a
// receiver that moves it never moves the library's own file. Loads block on
// file I/O: call them off the main thread. Immutable once made, so a
// provider may be shared between threads.

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/Photos/PhotoTypes.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velisto {

class PhotoLibrary;

class ItemProvider {
public:
    // The item of a library asset: the displayed file (the edit when there is
    // one), with a Live Photo's motion beside it.
    static Expected<std::shared_ptr<ItemProvider>> forAsset(const PhotoLibrary& library,
                                                            const PhotoAsset& asset);
    // A plain file; it registers the type its extension names, if any.
    static std::shared_ptr<ItemProvider> forFile(std::filesystem::path file);

    // The most specific type first (a Live Photo lists its still's type, then
    // kLivePhotoTypeIdentifier).
    const std::vector<std::string>& registeredTypeIdentifiers() const { return m_types; }
    bool hasItemConformingTo(std::string_view typeIdentifier) const;
    bool canLoadLivePhoto() const { return m_pairedVideo.has_value(); }

    Expected<std::string> loadData(std::string_view typeIdentifier) const;
    Expected<PixelBuffer> loadImage() const;
    // Copies the still and the motion into "tmp/live-photo-bundle/<uuid>/";
    // the caller may move or delete them.
    Expected<LivePhoto> loadLivePhoto() const;
    // Calls `completion` once, with the temporary copy or the error.
    void loadFileRepresentation(std::string_view typeIdentifier,
                                const std::function<void(Expected<std::filesystem::path>)>& completion) const;

    const std::filesystem::path& file() const { return m_file; }

private:
    ItemProvider() = default;
    Expected<void> checkType(std::string_view typeIdentifier) const;

    std::filesystem::path m_file;
    std::optional<std::filesystem::path> m_pairedVideo;
    std::string m_originalFilename;
    std::vector<std::string> m_types;
};

// Writes a resource's bytes to `destination` (the resource manager's write).
Expected<void> writeResourceData(const AssetResource& resource, const std::filesystem::path& destination);

} // namespace velisto
