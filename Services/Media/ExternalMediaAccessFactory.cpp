/*
 * Builds the editor's access value from three callbacks that forward to the bookmark store and the
 * photo service. They capture both by reference and look the medium up on every call, so a
 * refreshed bookmark is used the next time.
 */
#include "Services/Media/ExternalMediaAccessFactory.h"

#include "Services/Media/BookmarkStore.h"
#include "Services/Media/EditorAssetSource.h"
#include "Services/Media/PhotoAssetsService.h"

namespace velisto {

ExternalMediaAccess makeExternalMediaAccess(PhotoAssetsService& photoAssets, BookmarkStore& bookmarks) {
    ExternalMediaAccess access;
    access.openSource = [&bookmarks](const std::string& mediumID) -> std::shared_ptr<ExternalAssetSource> {
        auto url = bookmarks.resolveURL(mediumID);
        if (!url)
            return nullptr;
        return std::make_shared<EditorAssetSource>(*url);
    };
    access.resolveBookmark = [&bookmarks](const std::string& mediumID) {
        return bookmarks.resolveURL(mediumID);
    };
    access.requestPlayableVideo =
        [&photoAssets](const std::string& identifier) -> Expected<std::optional<std::filesystem::path>> {
        auto result = photoAssets.requestPlayableVideoAsset(identifier);
        if (!result)
            return std::unexpected(result.error());
        // A missing result or one of another kind is no error: the caller gets a success holding
        // nullopt, which means there is no direct file to play.
        if (!*result || (*result)->kind != PhotoAssetsService::PlayableVideoAssetResult::Kind::directAsset)
            return std::optional<std::filesystem::path>();
        return std::optional((*result)->url);
    };
    return access;
}

} // namespace velisto
