#include "Views/Controls/GrainGradientModel.h"

#include "GradingTools/Kernels/GrainGradient.h"

namespace velisto {

GrainGradientModel::GrainGradientModel(QObject* parent) : QObject(parent) {}

template <class T>
void GrainGradientModel::assign(T& field, const T& value) {
    if (field == value)
        return;
    field = value;
    emit inputsChanged();
    remake();
}

void GrainGradientModel::setColors(const QList<QColor>& colors) {
    assign(m_colors, colors);
}
void GrainGradientModel::setA(double a) {
    assign(m_a, a);
}
void GrainGradientModel::setB(double b) {
    assign(m_b, b);
}
void GrainGradientModel::setC(double c) {
    assign(m_c, c);
}
void GrainGradientModel::setSize(const QSizeF& size) {
    assign(m_size, size);
}

void GrainGradientModel::remake() {
    std::vector<Color> colors;
    for (const QColor& colour : m_colors)
        colors.push_back({static_cast<float>(colour.redF()), static_cast<float>(colour.greenF()),
                          static_cast<float>(colour.blueF()), static_cast<float>(colour.alphaF())});
    m_image = grainGradientStyle(colors, m_a, static_cast<float>(m_b), static_cast<float>(m_c),
                                 m_size.width(), m_size.height());
    emit imageChanged();
}

} // namespace velisto
