#pragma once

#include "Platform/ImageCore/Image.h"
#include "Services/Luts/Views/LutGalleryViewModel.h"
#include "TuCommon/Error.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace velisto {

class LUTRender;
class LutOnlyRenderEngine;

// The editor's LUT gallery: the stored-LUT strip of LutGalleryViewModel with
// the current picked medium's photo under every preview, and which item of
// the editor's list is current. Its previews render through a detail
// renderer of its own ("EditRendered" cache, its own LUT-only engine over
// the app store's loaded LUTs). Main thread.
class ViewDetailsViewModel : public LutGalleryViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor host")
    Q_PROPERTY(int currentIndex READ currentIndexInt NOTIFY currentIndexWritten)
    Q_PROPERTY(int count READ count CONSTANT)

public:
    using Medium = VSModels::PhotoPickerModel;

    // Refuses an empty list: the model has no meaning without a current
    // item. The index is clamped into the list.
    static Expected<std::unique_ptr<ViewDetailsViewModel>> create(VelistoStore& store,
                                                                  std::vector<Medium> inputs,
                                                                  std::int64_t currentIndex,
                                                                  DefaultsStore& defaults);
    ~ViewDetailsViewModel() override;

    const std::vector<Medium>& inputs() const { return m_inputs; }
    std::int64_t currentIndex() const { return m_currentIndex; }
    int currentIndexInt() const { return static_cast<int>(m_currentIndex); }
    int count() const { return static_cast<int>(m_inputs.size()); }

    // Makes another item current: an index outside the list is ignored; the
    // current index is written again (observers hear it) without a reload.
    Q_INVOKABLE void select(int index);
    // Puts the current item's photo under the previews and reloads them.
    void updateInputImage();

signals:
    // Every write of currentIndex, also of the value it had.
    void currentIndexWritten(int index);

private:
    ViewDetailsViewModel(VelistoStore& store, std::unique_ptr<LUTRender> renderer, std::vector<Medium> inputs,
                         std::int64_t currentIndex, DefaultsStore& defaults);
    void currentIndexDidChange(std::int64_t old);

    // Destroyed before the base model, which only keeps a pointer to it.
    std::unique_ptr<LUTRender> m_detailRender;
    std::vector<Medium> m_inputs;
    std::int64_t m_currentIndex = 0;
};

// The photo of a picked medium as the pixels the LUT previews take (sRGB
// RGBA8, at most the LUT-only engine's input size); null without a photo.
std::shared_ptr<const PixelBuffer> previewPhotoPixels(const ImagePtr& photo);

} // namespace velisto
