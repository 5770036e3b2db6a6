#pragma once

#include "CoreFolder/Editor/EditorMediaTypes.h"

namespace velisto {

class BookmarkStore;
class PhotoAssetsService;

// The editor's access to media outside the app's storage: bookmarks of
// Files media from `bookmarks`, opened as held EditorAssetSources, and the
// playable files of library videos from `photoAssets`. Both must outlive
// the value.
ExternalMediaAccess makeExternalMediaAccess(PhotoAssetsService& photoAssets, BookmarkStore& bookmarks);

} // namespace velisto
