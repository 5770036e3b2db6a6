#include "Views/CompactEditor/Scopes/HistogramStateModel.h"

#include "CoreFolder/RenderController/RenderController.h"

namespace velisto {

namespace {

QList<qreal> toList(const std::vector<float>& values) {
    return QList<qreal>(values.begin(), values.end());
}

} // namespace

HistogramStateModel::HistogramStateModel(RenderController& controller, QObject* parent)
    : QObject(parent), m_controller(controller) {
    read();
    m_subscription = m_controller.onChange([this](RenderControllerProperty property) {
        if (property == RenderControllerProperty::hueHistogram)
            read();
    });
}

void HistogramStateModel::read() {
    const HistogramState& state = m_controller.hueHistogram();
    QString mode =
        QString::fromUtf8(rawValue(state.mode).data(), static_cast<qsizetype>(rawValue(state.mode).size()));
    QList<qreal> hue = toList(state.hueBins);
    QList<qreal> channels[3];
    for (int c = 0; c < 3; ++c)
        channels[c] = state.rgbChannels && state.rgbChannels->size() == 3
                          ? toList((*state.rgbChannels)[static_cast<std::size_t>(c)])
                          : QList<qreal>(256, 0.0);
    PixelBufferHandle scope(state.scopeRender ? state.scopeRender->image : nullptr);
    if (mode == m_mode && hue == m_hueBins && channels[0] == m_channels[0] && channels[1] == m_channels[1] &&
        channels[2] == m_channels[2] && scope == m_scopeImage)
        return;
    m_mode = std::move(mode);
    m_hueBins = std::move(hue);
    for (int c = 0; c < 3; ++c)
        m_channels[c] = std::move(channels[c]);
    m_scopeImage = std::move(scope);
    emit stateChanged();
}

} // namespace velisto
