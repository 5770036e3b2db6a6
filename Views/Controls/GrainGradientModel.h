#pragma once

#include "CoreFolder/Preview/Views/EngineImageHandle.h"
#include "Platform/ImageCore/Image.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace velisto {

// The grain gradient fill of a shape `width` x `height` points: the
// grain-gradient kernel (grainGradientStyle()) over the colours with the
// three grain arguments, rendered once into an image. Images are kept for
// the last few inputs, so reopening a view or redrawing it renders nothing
// and a drag through many colours does not pile up images. None for an
// empty size or no colours. Main thread.
ImagePtr grainGradientFill(const std::vector<Color>& colors, double a, float b, float c, double width,
                           double height);

// The fill for QML: grainGradientFill() of the colours, the three grain
// arguments and the shape's size, taken again whenever one of them changes.
class GrainGradientModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QColor> colors READ colors WRITE setColors NOTIFY inputsChanged)
    Q_PROPERTY(double a READ a WRITE setA NOTIFY inputsChanged)
    Q_PROPERTY(double b READ b WRITE setB NOTIFY inputsChanged)
    Q_PROPERTY(double c READ c WRITE setC NOTIFY inputsChanged)
    Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY inputsChanged)
    Q_PROPERTY(velisto::EngineImageHandle image READ image NOTIFY imageChanged)

public:
    explicit GrainGradientModel(QObject* parent = nullptr);

    QList<QColor> colors() const { return m_colors; }
    void setColors(const QList<QColor>& colors);
    double a() const { return m_a; }
    void setA(double a);
    double b() const { return m_b; }
    void setB(double b);
    double c() const { return m_c; }
    void setC(double c);
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size);
    EngineImageHandle image() const { return m_image; }

signals:
    void inputsChanged();
    void imageChanged();

private:
    template <class T>
    void assign(T& field, const T& value);
    void remake();

    QList<QColor> m_colors;
    double m_a = 0.3;
    double m_b = 3;
    double m_c = 8;
    QSizeF m_size;
    EngineImageHandle m_image;
};

} // namespace velisto
