#pragma once

#include "CoreFolder/Preview/Views/EngineImageHandle.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// A stream of optional engine images for the preview views (the editor's
// edited-image subject, say). Images sent are delivered on the main thread
// at its next turn, never inside send(), so a view never redraws in the
// middle of the sender's work; each delivery is one `delivered` signal.
//
// Main thread only, like the subjects it is fed from.
class ImageFeed : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view model that owns the images")

public:
    explicit ImageFeed(QObject* parent = nullptr);

    void send(ImagePtr image);

signals:
    void delivered(const velisto::EngineImageHandle& image);
};

} // namespace velisto
