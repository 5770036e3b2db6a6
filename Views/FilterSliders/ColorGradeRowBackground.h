#pragma once

#include "CoreFolder/Preview/Views/EngineImageHandle.h"
#include "Platform/ImageCore/Image.h"

#include <QColor>
#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The grain gradient behind an open colour-grade row: the grain-gradient
// kernel over the seven stops of colorGradeBackgroundColors(tint), with the
// arguments 0.3, 3 and 8, rendered once into an image of `width` x `height`
// points. Images are kept per (tint, size) for the last few combinations,
// so reopening a row or redrawing it renders nothing; a drag through many
// tints does not pile up images. None for an empty size. Main thread.
ImagePtr colorGradeRowBackground(const Color& tint, double width, double height);

// The QML face: the image for the tint and the size the view gives it.
class ColorGradeRowBackgroundModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY inputsChanged)
    Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY inputsChanged)
    Q_PROPERTY(velisto::EngineImageHandle image READ image NOTIFY imageChanged)

public:
    using QObject::QObject;

    QColor tint() const { return m_tint; }
    void setTint(const QColor& tint);
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size);
    EngineImageHandle image() const { return m_image; }

signals:
    void inputsChanged();
    void imageChanged();

private:
    void remake();

    QColor m_tint = Qt::transparent;
    QSizeF m_size;
    EngineImageHandle m_image;
};

} // namespace velisto
