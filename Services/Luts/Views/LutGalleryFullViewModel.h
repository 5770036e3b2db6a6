#pragma once

#include "Services/Luts/Views/LutGalleryViewModel.h"

#include <functional>

namespace velisto {

// The full-screen LUT gallery's model: a gallery model that also lists the
// folders to browse (the user's folder, the linked folders, then the
// shipped categories) and the selected one.
class LutGalleryFullViewModel : public LutGalleryViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the gallery screen")

public:
    // The shipped categories; the store's bundled load when not given.
    using BundledLoader = std::function<Expected<std::vector<VSModels::LUTFolder>>()>;

    LutGalleryFullViewModel(VelistoStore& store, LUTRender* renderer,
                            std::shared_ptr<const PixelBuffer> inputImage, DefaultsStore& defaults,
                            BundledLoader bundled = {}, QObject* parent = nullptr);

    const std::vector<VSModels::LUTFolder>& folders() const { return m_folders; }
    const std::optional<VSModels::LUTFolder>& selectedLutFolder() const { return m_selectedLutFolder; }

    // folders = user folder (when there is one), linked folders, shipped
    // categories; the first is selected. A failed shipped load changes nothing.
    Expected<void> loadFolders();

signals:
    void foldersChanged();

private:
    BundledLoader m_bundled;
    std::vector<VSModels::LUTFolder> m_folders;
    std::optional<VSModels::LUTFolder> m_selectedLutFolder;
};

} // namespace velisto
