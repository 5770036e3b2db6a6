#pragma once

#include "Platform/UI/PhotoPickerController.h"
#include "Platform/UI/PixelBufferHandle.h"
#include "TuCommon/AppSettings.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace velisto {

class ImageCache;
class PhotoLibrary;
class VelistoStore;

// The row that chooses the photo LUT previews render over: the demo
// picture, the user's photo when there is one, and an add tile that picks
// a library photo. Each change stores the mode, empties the preview caches
// (the store's preview renders, the picture cache's memory, then its disk,
// awaited) and then sends the store's onDashboardImageChanged. A photo that
// cannot be saved keeps the previous choice. Main thread; the screen that
// shows the row makes one.
class ThumbnailPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen that shows the row")
    Q_PROPERTY(bool userSelected READ userSelected NOTIFY changed)
    Q_PROPERTY(bool hasUploadedImage READ hasUploadedImage NOTIFY changed)
    Q_PROPERTY(velisto::PixelBufferHandle uploadedImage READ uploadedImage NOTIFY changed)
    Q_PROPERTY(velisto::PixelBufferHandle demoImage READ demoImage CONSTANT)
    Q_PROPERTY(velisto::PhotoPickerController* photoPicker READ photoPicker CONSTANT)

public:
    struct Dependencies {
        VelistoStore* store = nullptr;
        std::shared_ptr<ImageCache> imageCache; // may be null
        PhotoLibrary* library = nullptr;
    };
    explicit ThumbnailPickerModel(Dependencies dependencies, QObject* parent = nullptr);
    ~ThumbnailPickerModel() override;

    bool userSelected() const { return m_mode == DashboardImageMode::UserUploaded; }
    bool hasUploadedImage() const { return m_uploaded != nullptr; }
    PixelBufferHandle uploadedImage() const { return m_uploaded; }
    PixelBufferHandle demoImage() const { return m_demo; }
    PhotoPickerController* photoPicker() const { return m_photoPicker; }

    // On appearance: the mode from the setting and the stored photo; a
    // userUploaded mode without a readable photo falls back to the demo.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void chooseDemo();
    Q_INVOKABLE void chooseUploaded();
    // Opens the photo picker (one image); a picked photo is saved.
    Q_INVOKABLE void addPhoto();
    Q_INVOKABLE void removeUploadedImage();
    // Saves the picture as the user's photo and selects it; on a failed
    // write the choice stays as it was. Returns whether it was saved.
    bool saveImage(std::shared_ptr<const PixelBuffer> picture);

signals:
    void changed();
    // After the caches are empty and onDashboardImageChanged was sent.
    void previewImageChanged();

private:
    void setMode(DashboardImageMode mode);
    void clearCacheAndReload();

    Dependencies m_deps;
    PhotoPickerController* m_photoPicker;
    DashboardImageMode m_mode = DashboardImageMode::DefaultDemo;
    std::shared_ptr<const PixelBuffer> m_uploaded;
    std::shared_ptr<const PixelBuffer> m_demo;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // The newest pick: its decode runs in the background, and only its
    // picture is saved.
    std::uint64_t m_pickGeneration = 0;
};

} // namespace velisto
