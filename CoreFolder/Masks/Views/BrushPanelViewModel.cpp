/*
 * Turns brush settings into display text and preview data for QML, and forwards brush change
 * notices as one signal.
 */
#include "CoreFolder/Masks/Views/BrushPanelViewModel.h"

#include "TuCommon/Localization.h"

namespace velisto {

// The callback ignores which property changed, as one signal serves them all.
BrushPanelViewModel::BrushPanelViewModel(BrushProperties& brush, QObject* parent)
    : QObject(parent), m_brush(brush),
      m_subscription(brush.onChange([this](BrushProperty) { emit brushChanged(); })) {}

QString BrushPanelViewModel::sizeText() const {
    return QString::fromStdString(brushSizeText(m_brush.brushSize()));
}

QString BrushPanelViewModel::opacityText() const {
    return QString::fromStdString(brushPercentText(m_brush.brushOpacity()));
}

QString BrushPanelViewModel::softnessText() const {
    return QString::fromStdString(brushPercentText(m_brush.brushSoftness()));
}

QVariantList BrushPanelViewModel::previewStops() const {
    QVariantList stops;
    // Each pair is wrapped in a QVariant so that it is appended as one nested element; appending
    // the bare list would flatten it.
    for (const auto& stop : BrushPreview::of(m_brush).stops)
        stops.append(QVariant::fromValue(QVariantList{stop.location, stop.opacity}));
    return stops;
}

} // namespace velisto
