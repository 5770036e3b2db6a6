#pragma once

#include "Platform/UI/PixelBufferHandle.h"
#include "Views/LUTGalleryView/LUTGalleryV2ViewModel.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

// The thumbnail one gallery cell (or the full-screen view) shows: the
// gallery's renderer asked for `path` under the gallery's current input
// key, again whenever the key changes. The renderer's memory cache is read
// first: a cached key keeps a picture already shown, or gives an empty
// element the cached one at once, and renders nothing. Any other key clears
// the picture before its render. Renders grade the gallery's input image,
// or with `gradesCurrentPreview` the app's current preview photo. Answers
// for an older key, or arriving after the element is gone, are dropped.
// Main thread. Made by QML: the first request waits for every property
// to be set.
class LUTGalleryV2Thumbnail : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(velisto::LUTGalleryV2ViewModel* gallery READ gallery WRITE setGallery NOTIFY sourceChanged)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY sourceChanged)
    Q_PROPERTY(velisto::PixelBufferHandle image READ image NOTIFY imageChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    Q_PROPERTY(bool gradesCurrentPreview READ gradesCurrentPreview WRITE setGradesCurrentPreview NOTIFY
                   sourceChanged)

public:
    explicit LUTGalleryV2Thumbnail(QObject* parent = nullptr);
    ~LUTGalleryV2Thumbnail() override;

    LUTGalleryV2ViewModel* gallery() const { return m_gallery; }
    void setGallery(LUTGalleryV2ViewModel* gallery);
    QString path() const { return m_path; }
    void setPath(const QString& path);
    PixelBufferHandle image() const { return m_image; }
    bool hasImage() const { return m_image != nullptr; }
    bool gradesCurrentPreview() const { return m_gradesCurrentPreview; }
    void setGradesCurrentPreview(bool grades);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void sourceChanged();
    void imageChanged();

private:
    void request();
    void setImage(std::shared_ptr<const PixelBuffer> image);
    std::shared_ptr<const PixelBuffer> input() const;

    QPointer<LUTGalleryV2ViewModel> m_gallery;
    QMetaObject::Connection m_inputConnection;
    QString m_path;
    QString m_requestedKey;
    std::shared_ptr<const PixelBuffer> m_image;
    bool m_gradesCurrentPreview = false;
    bool m_complete = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace velisto
