/*
 * Adds a folder list to the gallery model by joining the user's folder, the linked ones and a
 * shipped set from a replaceable loader into one vector of copies, which stays as it is until
 * loadFolders() runs again.
 */
#include "Services/Luts/Views/LutGalleryFullViewModel.h"

#include "Services/Store/VelistoStore.h"

namespace velisto {

LutGalleryFullViewModel::LutGalleryFullViewModel(VelistoStore& store, LUTRender* renderer,
                                                 std::shared_ptr<const PixelBuffer> inputImage,
                                                 DefaultsStore& defaults, BundledLoader bundled,
                                                 QObject* parent)
    : LutGalleryViewModel(store, renderer, std::move(inputImage), defaults, parent),
      m_bundled(std::move(bundled)) {
    // The default loader keeps a reference to the store, which must outlive it.
    if (!m_bundled)
        m_bundled = [&store]() -> Expected<std::vector<VSModels::LUTFolder>> {
            return store.loadBundledLUTs();
        };
}

Expected<void> LutGalleryFullViewModel::loadFolders() {
    auto shipped = m_bundled();
    if (!shipped)
        return std::unexpected(shipped.error());
    std::vector<VSModels::LUTFolder> folders;
    if (const auto& user = store().userLUTs().value())
        folders.push_back(*user);
    const auto& linked = store().linkedSourceFolders().value();
    folders.insert(folders.end(), linked.begin(), linked.end());
    folders.insert(folders.end(), shipped->begin(), shipped->end());
    m_folders = std::move(folders);
    // Without a user folder the first linked one is selected, then the first shipped one.
    m_selectedLutFolder = m_folders.empty() ? std::nullopt : std::optional(m_folders.front());
    emit foldersChanged();
    return {};
}

} // namespace velisto
