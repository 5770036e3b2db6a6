#include "CoreFolder/Preview/Views/ImageFeed.h"

#include <QMetaObject>

namespace velisto {

ImageFeed::ImageFeed(QObject* parent) : QObject(parent) {}

void ImageFeed::send(ImagePtr image) {
    // Queued on this object: a feed destroyed before the next turn delivers nothing.
    QMetaObject::invokeMethod(
        this, [this, image = std::move(image)] { emit delivered(EngineImageHandle(image)); },
        Qt::QueuedConnection);
}

} // namespace velisto
