#pragma once

#include "Platform/UI/PixelBufferHandle.h"
#include "Views/LUTGalleryView/LUTGalleryV2ViewModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

// The thumbnail one gallery cell (or the full-screen view) shows: the
// gallery's renderer asked for `path` under the gallery's current input
// key, again whenever the key changes. A new key clears the picture before
// its render, unless the renderer already holds that key and a picture is
// shown, which then stays. Answers for an older key, or arriving after the
// element is gone, are dropped. Main thread.
class LUTGalleryV2Thumbnail : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velisto::LUTGalleryV2ViewModel* gallery READ gallery WRITE setGallery NOTIFY sourceChanged)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY sourceChanged)
    Q_PROPERTY(velisto::PixelBufferHandle image READ image NOTIFY imageChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)

public:
    explicit LUTGalleryV2Thumbnail(QObject* parent = nullptr);
    ~LUTGalleryV2Thumbnail() override;

    LUTGalleryV2ViewModel* gallery() const { return m_gallery; }
    void setGallery(LUTGalleryV2ViewModel* gallery);
    QString path() const { return m_path; }
    void setPath(const QString& path);
    PixelBufferHandle image() const { return m_image; }
    bool hasImage() const { return m_image != nullptr; }

signals:
    void sourceChanged();
    void imageChanged();

private:
    void request();
    void setImage(std::shared_ptr<const PixelBuffer> image);

    QPointer<LUTGalleryV2ViewModel> m_gallery;
    QMetaObject::Connection m_inputConnection;
    QString m_path;
    QString m_requestedKey;
    std::shared_ptr<const PixelBuffer> m_image;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace velisto
